#pragma once
// The message plug of the the Six activity feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugSix : public CVLMCommon_Plug {
public:
  CVLMClient_PlugSix() {}
  ~CVLMClient_PlugSix() override {}
};
