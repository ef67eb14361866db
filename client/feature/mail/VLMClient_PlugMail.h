#pragma once
// The message plug of the mail feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugMail : public CVLMCommon_Plug {
public:
  CVLMClient_PlugMail() {}
  ~CVLMClient_PlugMail() override {}
};
