#pragma once
// The message plug of the buffs on actors feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugBuffer : public CVLMCommon_Plug {
public:
  CVLMClient_PlugBuffer() {}
  ~CVLMClient_PlugBuffer() override {}
};
