#pragma once
// The message plug of the rankings feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugBillBoard : public CVLMCommon_Plug {
public:
  CVLMClient_PlugBillBoard() {}
  ~CVLMClient_PlugBillBoard() override {}
};
