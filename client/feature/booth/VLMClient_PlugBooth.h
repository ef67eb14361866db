#pragma once
// The message plug of the player booths feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugBooth : public CVLMCommon_Plug {
public:
  CVLMClient_PlugBooth() {}
  ~CVLMClient_PlugBooth() override {}
};
