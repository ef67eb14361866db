#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_Menu : public CVLMClient_GUI_StandIn {
public:
  // The player menu for a name (kind 2: a name clicked in a chat line).
  void ShowForName(const std::wstring& strName, int nKind) {
    m_strName = strName;
    Note("ShowForName " + std::to_string(nKind));
  }
  // The player menu for a player id (kind 10: a player in view hostile to the hero; kind 9: a
  // row of the equipment leaderboard).
  void ShowForPlayer(DWORD dwPlayerID, int nKind) {
    m_dwPlayerID = dwPlayerID;
    Note("ShowForPlayer " + std::to_string(dwPlayerID) + " " + std::to_string(nKind));
  }
  std::wstring m_strName;
  DWORD m_dwPlayerID = 0;
};
