#pragma once
// The message plug of the equipment appraisal feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipJianDing : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipJianDing() {}
  ~CVLMClient_PlugEquipJianDing() override {}
};
