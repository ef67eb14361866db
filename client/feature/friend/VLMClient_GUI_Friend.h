#pragma once
#include "VLMClient_GUI_StandIn.h"

// The friend window: the list of its selected tab (list controls 100, 200, 300, 400).
class CVLMClient_GUI_Friend : public CVLMClient_GUI_StandIn {
public:
  void RefreshList() { Note("RefreshList"); }
  // 1 when the current tab lists friends of that group.
  int ShowsGroup(BYTE byGroup) {
    Note("ShowsGroup " + std::to_string(byGroup));
    return static_cast<int>(byGroup) == m_nTabGroup ? 1 : 0;
  }
  // 1 when the first list (control 100) is visible.
  int IsFirstListShown() const { return m_bFirstListShown; }
  int m_nTabGroup = 0;
  int m_bFirstListShown = 1;
};
