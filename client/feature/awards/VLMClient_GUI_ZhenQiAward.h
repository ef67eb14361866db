#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_ZhenQiAward : public CVLMClient_GUI_StandIn {
public:
  // The award panel's true-qi button.
  void Open() {
    Note("Open");
    Show(1);
  }
};
