#pragma once
// The class-selection dialog with its 3-D previews.
// Its controls come with the interface scripts; the game object shows and hides it and
// runs its per-frame step.
#include <windows.h>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_CreateClassSelect : public CVLMClient_GUI_StandIn {
public:
  // The per-frame step.
  void Process(double dt) override { m_dTime += dt; }
  int m_nChoice = -1;
  double m_dTime = 0.0;
};
