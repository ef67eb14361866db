#pragma once
// The message plug of the avatar souls feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugYuanShen : public CVLMCommon_Plug {
public:
  CVLMClient_PlugYuanShen() {}
  ~CVLMClient_PlugYuanShen() override {}
};
