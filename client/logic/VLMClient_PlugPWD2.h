#pragma once
// The message plug of the second password feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugPWD2 : public CVLMCommon_Plug {
public:
  CVLMClient_PlugPWD2() {}
  ~CVLMClient_PlugPWD2() override {}
};
