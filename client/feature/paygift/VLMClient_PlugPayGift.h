#pragma once
// The message plug of the recharge gift feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugPayGift : public CVLMCommon_Plug {
public:
  CVLMClient_PlugPayGift() {}
  ~CVLMClient_PlugPayGift() override {}
};
