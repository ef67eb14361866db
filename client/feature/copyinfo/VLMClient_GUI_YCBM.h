#pragma once
#include "VLMClient_GUI_StandIn.h"

// The remote sign-up dialog.
class CVLMClient_GUI_YCBM : public CVLMClient_GUI_StandIn {
public:
  void ShowPage(int nPage) {
    Note("ShowPage " + std::to_string(nPage));
    Show(1);
  }
};
