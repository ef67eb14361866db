#pragma once
// The message plug of the fate stars feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugMingGe : public CVLMCommon_Plug {
public:
  CVLMClient_PlugMingGe() {}
  ~CVLMClient_PlugMingGe() override {}
};
