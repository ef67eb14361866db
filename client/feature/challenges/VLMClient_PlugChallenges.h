#pragma once
// The message plug of the challenges feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugChallenges : public CVLMCommon_Plug {
public:
  CVLMClient_PlugChallenges() {}
  ~CVLMClient_PlugChallenges() override {}
};
