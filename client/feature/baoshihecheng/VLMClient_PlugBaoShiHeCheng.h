#pragma once
// The message plug of the gem synthesis feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugBaoShiHeCheng : public CVLMCommon_Plug {
public:
  CVLMClient_PlugBaoShiHeCheng() {}
  ~CVLMClient_PlugBaoShiHeCheng() override {}
};
