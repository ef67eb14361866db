#pragma once
#include <map>
#include <utility>

#include "VLMClient_GUI_StandIn.h"

// The automatic-fight settings window: its script's table of novice quests, by quest id,
// with the NPC to report to and its map.
class CVLMClient_GUI_AutoFight : public CVLMClient_GUI_StandIn {
public:
  void SetAutoRookieTask(DWORD dwQuest, DWORD dwNpcType, DWORD dwMap) { m_mapRookieTasks[dwQuest] = {dwNpcType, dwMap}; }
  std::map<DWORD, std::pair<DWORD, DWORD>> m_mapRookieTasks;
};
