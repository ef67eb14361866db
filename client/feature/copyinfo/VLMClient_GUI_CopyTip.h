#pragma once
#include <windows.h>

#include <string>

#include "VLMClient_GUI_StandIn.h"

// The dungeon tip: shown for a dungeon or activity id, hidden when that id ends.
class CVLMClient_GUI_CopyTip : public CVLMClient_GUI_StandIn {
public:
  void ShowTip(DWORD dwID) {
    m_dwTipID = dwID;
    Note("ShowTip " + std::to_string(dwID));
  }
  void HideTip(DWORD dwID) {
    Note("HideTip " + std::to_string(dwID));
    if (m_dwTipID == dwID) m_dwTipID = 0;
  }
  DWORD m_dwTipID = 0;
};
