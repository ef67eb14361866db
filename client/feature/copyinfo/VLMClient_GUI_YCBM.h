#pragma once
#include "VLMClient_GUI_StandIn.h"

// The remote sign-up dialog.
class CVLMClient_GUI_YCBM : public CVLMClient_GUI_StandIn {
public:
  // Opens the sign-up page of an activity.
  void Open(int nActivity) {
    Note("Open " + std::to_string(nActivity));
    Show(1);
  }
};
