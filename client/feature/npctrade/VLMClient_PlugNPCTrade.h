#pragma once
// The message plug of the NPC shop feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugNPCTrade : public CVLMCommon_Plug {
public:
  CVLMClient_PlugNPCTrade() {}
  ~CVLMClient_PlugNPCTrade() override {}
};
