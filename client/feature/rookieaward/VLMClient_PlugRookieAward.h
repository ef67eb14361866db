#pragma once
// The message plug of the newcomer rewards feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugRookieAward : public CVLMCommon_Plug {
public:
  CVLMClient_PlugRookieAward() {}
  ~CVLMClient_PlugRookieAward() override {}
};
