#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_FiveDayAward : public CVLMClient_GUI_StandIn {
public:
  // The award bar's award-hall icon.
  void Open() {
    Note("Open");
    Show(1);
  }
  int m_nTab = 0;
};
