#pragma once
// The message plug of the storage feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugStorage : public CVLMCommon_Plug {
public:
  CVLMClient_PlugStorage() {}
  ~CVLMClient_PlugStorage() override {}
};
