#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Guild : public CVLMClient_GUI_StandIn {
public:
  void RefreshMembers() { Note("RefreshMembers"); }
  void RefreshInfo() { Note("RefreshInfo"); }
  void SwitchTab() { Note("SwitchTab"); }
  void UpdateButtons() { Note("UpdateButtons"); }
};
