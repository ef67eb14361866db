#pragma once
#include "VLMClient_GUI_StandIn.h"

// The 2v2 bracket panel.
class CVLMClient_GUI_PK2V2 : public CVLMClient_GUI_StandIn {
public:
  // Redraws the bracket from the activity state.
  void DrawBracket() { Note("DrawBracket"); }
  void Open() {
    Note("Open");
    Show(1);
  }
};
