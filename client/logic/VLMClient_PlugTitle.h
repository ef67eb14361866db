#pragma once
// The message plug of the titles feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugTitle : public CVLMCommon_Plug {
public:
  CVLMClient_PlugTitle() {}
  ~CVLMClient_PlugTitle() override {}
};
