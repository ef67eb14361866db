#pragma once
// The message plug of the meridians feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugJingMai : public CVLMCommon_Plug {
public:
  CVLMClient_PlugJingMai() {}
  ~CVLMClient_PlugJingMai() override {}
};
