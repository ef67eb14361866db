// The linked areas of the hero's activity state.
#include "VLMClient_CopyInfo.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMClient_Skill_PlayParam.h"

void CVLMClient_CopyInfo::AddLinkArea(DWORD dwObjectID, const CVLMClient_Skill_PlayParam& param) {
  CLinkArea area;
  area.dwPlayerID[0] = param.dwCasterTypeID;
  area.dwPlayerID[1] = param.dwCasterID;
  area.dwInstanceID = g_Global.m_Map.m_dwValue;
  area.vPos = param.vTargetPos;
  m_mapLinkAreas[dwObjectID] = area;
}

void CVLMClient_CopyInfo::RemoveLinkArea(DWORD dwObjectID) {
  auto it = m_mapLinkAreas.find(dwObjectID);
  if (it == m_mapLinkAreas.end()) return;
  for (DWORD dwID : it->second.dwPlayerID)
    if (CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwID)) pPlayer->SetMark(0);
  m_mapLinkAreas.erase(it);
}

void CVLMClient_CopyInfo::SetActivityNotice(BYTE byID, BYTE byCount, BYTE byValue) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  CVLMClient_GUI_GetAwards* bar = g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards;
  if (byCount != 0) {
    hero->m_mapPendingAwards[byID] = byCount;
    if (bar != nullptr && g_Global.CheckServerFeature(0)) bar->Show(1);
  } else {
    hero->m_mapPendingAwards.erase(byID);
  }
  if (byID == 1) hero->m_mapDailyCount[5] = byValue;
  if (bar != nullptr) {
    bar->RefreshUnclaimedIcon();
    bar->RefreshNoticeIcons();
  }
}
