#pragma once
// The message plug of the recharge award feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugPayAward : public CVLMCommon_Plug {
public:
  CVLMClient_PlugPayAward() {}
  ~CVLMClient_PlugPayAward() override {}
};
