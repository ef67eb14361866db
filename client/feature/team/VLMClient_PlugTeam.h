#pragma once
// The message plug of the team feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugTeam : public CVLMCommon_Plug {
public:
  CVLMClient_PlugTeam() {}
  ~CVLMClient_PlugTeam() override {}
};
