#pragma once
// The message plug of the marriage feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugCouple : public CVLMCommon_Plug {
public:
  CVLMClient_PlugCouple() {}
  ~CVLMClient_PlugCouple() override {}
};
