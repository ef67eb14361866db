#pragma once
// The message plug of the dice activity feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugMSYBS : public CVLMCommon_Plug {
public:
  CVLMClient_PlugMSYBS() {}
  ~CVLMClient_PlugMSYBS() override {}
};
