#pragma once
// The message plug of the flower gifts feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugFlowers : public CVLMCommon_Plug {
public:
  CVLMClient_PlugFlowers() {}
  ~CVLMClient_PlugFlowers() override {}
};
