#pragma once
// The message plug of the equipment tier upgrade feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipTL3TOTL4 : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipTL3TOTL4() {}
  ~CVLMClient_PlugEquipTL3TOTL4() override {}
};
