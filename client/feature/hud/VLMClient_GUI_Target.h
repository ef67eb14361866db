#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Target : public CVLMClient_GUI_StandIn {
public:
  int SetTarget(DWORD dwTypeID, DWORD dwID) {
    Note("SetTarget " + std::to_string(dwTypeID) + " " + std::to_string(dwID));
    return 1;
  }
  // The portrait is drawn anew when it shows that actor.
  void UpdateIfTarget() { Note("UpdateIfTarget"); }
  void UpdateIfTarget(DWORD dwTypeID, DWORD dwID) {
    Note("UpdateIfTarget " + std::to_string(dwTypeID) + " " + std::to_string(dwID));
  }
};
