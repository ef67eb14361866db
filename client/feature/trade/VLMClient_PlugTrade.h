#pragma once
// The message plug of the player trade feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugTrade : public CVLMCommon_Plug {
public:
  CVLMClient_PlugTrade() {}
  ~CVLMClient_PlugTrade() override {}
};
