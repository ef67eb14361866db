#pragma once
// The message plug of the newcomer join feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugRookieJoin : public CVLMCommon_Plug {
public:
  CVLMClient_PlugRookieJoin() {}
  ~CVLMClient_PlugRookieJoin() override {}
};
