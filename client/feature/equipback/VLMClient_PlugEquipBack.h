#pragma once
// The message plug of the equipment back operation feature. Messages it does not take go on to the next
// plug (the base's ProcessMsg).
#include "VLMCommon_Plug.h"

class CVLMClient_PlugEquipBack : public CVLMCommon_Plug {
public:
  CVLMClient_PlugEquipBack() {}
  ~CVLMClient_PlugEquipBack() override {}
};
