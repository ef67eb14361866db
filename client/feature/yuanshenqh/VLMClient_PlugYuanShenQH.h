#pragma once
// The message plug of the avatar-soul enhancement feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugYuanShenQH : public CVLMCommon_Plug {
public:
  CVLMClient_PlugYuanShenQH() {}
  ~CVLMClient_PlugYuanShenQH() override {}
};
