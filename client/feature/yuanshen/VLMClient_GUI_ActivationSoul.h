#pragma once
#include <string>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_ActivationSoul : public CVLMClient_GUI_StandIn {
public:
  // Shows the window in the mode (1: activation paid from the cash shop).
  void ShowWithMode(int nMode) {
    Note("ShowWithMode " + std::to_string(nMode));
    Show(1);
  }
};
