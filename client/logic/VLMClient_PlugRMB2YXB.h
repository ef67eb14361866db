#pragma once
// The message plug of the currency exchange orders feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugRMB2YXB : public CVLMCommon_Plug {
public:
  CVLMClient_PlugRMB2YXB() {}
  ~CVLMClient_PlugRMB2YXB() override {}
};
