#pragma once
// The message plug of the card draw feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugDrawCard : public CVLMCommon_Plug {
public:
  CVLMClient_PlugDrawCard() {}
  ~CVLMClient_PlugDrawCard() override {}
};
