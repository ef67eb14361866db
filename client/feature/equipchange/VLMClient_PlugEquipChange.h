#pragma once
// The message plug of the equipment conversion feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipChange : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipChange() {}
  ~CVLMClient_PlugEquipChange() override {}
};
