#pragma once
// The message plug of the item recovery feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugItemGetBack : public CVLMCommon_Plug {
public:
  CVLMClient_PlugItemGetBack() {}
  ~CVLMClient_PlugItemGetBack() override {}
};
