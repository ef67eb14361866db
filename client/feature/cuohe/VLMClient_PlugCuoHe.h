#pragma once
// The message plug of the matchmaking feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugCuoHe : public CVLMCommon_Plug {
public:
  CVLMClient_PlugCuoHe() {}
  ~CVLMClient_PlugCuoHe() override {}
};
