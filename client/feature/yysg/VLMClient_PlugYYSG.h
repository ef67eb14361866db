#pragma once
// The message plug of the quiz activity feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugYYSG : public CVLMCommon_Plug {
public:
  CVLMClient_PlugYYSG() {}
  ~CVLMClient_PlugYYSG() override {}
};
