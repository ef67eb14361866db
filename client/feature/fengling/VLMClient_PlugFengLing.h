#pragma once
// The message plug of the feng-ling spirits feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugFengLing : public CVLMCommon_Plug {
public:
  CVLMClient_PlugFengLing() {}
  ~CVLMClient_PlugFengLing() override {}
};
