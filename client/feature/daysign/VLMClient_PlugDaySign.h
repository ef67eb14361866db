#pragma once
// The message plug of the daily sign-in feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugDaySign : public CVLMCommon_Plug {
public:
  CVLMClient_PlugDaySign() {}
  ~CVLMClient_PlugDaySign() override {}
};
