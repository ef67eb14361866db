#pragma once
// The message plug of the equipment soul feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipHun : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipHun() {}
  ~CVLMClient_PlugEquipHun() override {}
};
