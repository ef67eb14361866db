#pragma once
// The message plug of the equipment modification feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipGaiZao : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipGaiZao() {}
  ~CVLMClient_PlugEquipGaiZao() override {}
};
