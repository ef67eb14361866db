#pragma once
#include "VLMClient_GUI_StandIn.h"

// The durability warning.
class CVLMClient_GUI_EquipDurable : public CVLMClient_GUI_StandIn {
public:
  void Refresh() { Note("Refresh"); }
};
