#pragma once
// The message plug of the chat and system texts feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugChat : public CVLMCommon_Plug {
public:
  CVLMClient_PlugChat() {}
  ~CVLMClient_PlugChat() override {}
};
