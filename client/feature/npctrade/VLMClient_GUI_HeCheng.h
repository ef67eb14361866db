#pragma once
#include "VLMClient_GUI_StandIn.h"

// The synthesis window, opened with a bag item.
class CVLMClient_GUI_HeCheng : public CVLMClient_GUI_StandIn {
public:
  void OpenWithItem(DWORD dwItemID) {
    Note("OpenWithItem " + std::to_string(dwItemID));
    Show(1);
  }
};
