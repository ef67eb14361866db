#pragma once
// The message plug of the login session feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugLogin : public CVLMCommon_Plug {
public:
  CVLMClient_PlugLogin() {}
  ~CVLMClient_PlugLogin() override {}
};
