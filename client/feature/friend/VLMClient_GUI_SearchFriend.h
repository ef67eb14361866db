#pragma once
#include "VLMClient_GUI_StandIn.h"

// The friend search window.
class CVLMClient_GUI_SearchFriend : public CVLMClient_GUI_StandIn {
public:
  // Name, class and level of the found player; type id 0 shows text 3202 (no such player).
  void ShowResult(DWORD dwTypeID, WORD wLevel, const std::wstring& strName) {
    Note("ShowResult " + std::to_string(dwTypeID) + " " + std::to_string(wLevel));
    m_strName = strName;
  }
  std::wstring m_strName;
};
