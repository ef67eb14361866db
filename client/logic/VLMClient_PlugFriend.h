#pragma once
// The message plug of the friends feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugFriend : public CVLMCommon_Plug {
public:
  CVLMClient_PlugFriend() {}
  ~CVLMClient_PlugFriend() override {}
};
