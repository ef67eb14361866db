// What the start-up and the frame need of world entry, the connection's end, skill plays,
// items and downloads; each feature's own Part completes its part here.
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_Records.h"

void CVLMClient_Global::LoadMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  m_dwPendingMapID = dwMapID;
  m_dwPendingInstanceID = dwInstanceID;
  m_fPendingX = x;
  m_fPendingZ = z;
  SetState(F_WAITMAPLOADING);
}

void CVLMClient_Global::EnterMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) {
  CVLMClient_Core_Global::EnterMap(dwMapID, dwInstanceID, x, z);
  switch (dwMapID) {
    case 6666:
      m_bFrontEndScene = 1;
      SetState(F_LOGIN);
      break;
    case 6667:
      m_bFrontEndScene = 1;
      SetState(F_SELECTROLE);
      break;
    default:
      m_bFrontEndScene = 0;
      SetState(F_GAME);
      // The in-game dialogs for this stay in the world (the hero's information of the
      // server asks for them too; nothing is made twice).
      m_GUI_Mgr.ReloadChain();
      break;
  }
}

void CVLMClient_Global::OnSwitchMap(CRXNetwork_Parser_Msg* pMsg) {
  (void)pMsg;
  m_bFrontEndScene = 0;
}

void CVLMClient_Global::OnConnectUnresolved() { m_GUI_Mgr.MsgBoxInfo().ShowTextByID(2125); }

CVLMClient_Skill_Play* CVLMClient_Global::NewSkillPlay(const CVLMClient_Skill_PlayParam& param) {
  CVLMClient_Skill_Play* pPlay = RX_NEW(CVLMClient_Skill_Play, 1);
  if (pPlay == nullptr) return nullptr;
  if (!pPlay->Init(param)) {
    RX_DELETE(pPlay);
    return nullptr;
  }
  m_SkillPlays.insert(pPlay);
  return pPlay;
}

CVLMClient_Skill_Play* CVLMClient_Global::NewSkillPlay(const CVLMClient_Skill_PlayParam& param,
                                                       CVLMClient_Table_SkillPlay::DATA pData) {
  CVLMClient_Skill_Play* pPlay = RX_NEW(CVLMClient_Skill_Play, 1);
  if (pPlay == nullptr) return nullptr;
  if (!pPlay->Init(param, pData)) {
    RX_DELETE(pPlay);
    return nullptr;
  }
  m_SkillPlays.insert(pPlay);
  return pPlay;
}

void CVLMClient_Global::ProcessSkillPlay(double dt) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end();) {
    CVLMClient_Skill_Play* pPlay = *it;
    if (pPlay->Process(dt) != 0) {
      ++it;
      continue;
    }
    it = m_SkillPlays.erase(it);
    RX_DELETE(pPlay);
  }
}

void CVLMClient_Global::DrawSkillPlay() {
  for (CVLMClient_Skill_Play* pPlay : m_SkillPlays) pPlay->Draw();
}

int CVLMClient_Global::StopSkillPlay(CVLMClient_Skill_Play* pPlay) {
  if (!IsSkillPlay(pPlay)) return 0;
  pPlay->StopSustained();
  return 1;
}

int CVLMClient_Global::InterruptSkillPlay(CVLMClient_Skill_Play* pPlay) {
  if (!IsSkillPlay(pPlay)) return 0;
  pPlay->StopAll();
  return 1;
}

bool CVLMClient_Global::DeleteSkillPlay(CVLMClient_Skill_Play* pPlay) {
  if (pPlay == nullptr || m_SkillPlays.erase(pPlay) == 0) return false;
  RX_DELETE(pPlay);
  return true;
}

void CVLMClient_Global::RemoveMatchingSkillPlay(int a, DWORD dwObjectID, int b) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end(); ++it) {
    if ((*it)->IsBuffPlayOf(static_cast<DWORD>(a), dwObjectID, static_cast<DWORD>(b)) == 0) continue;
    CVLMClient_Skill_Play* pPlay = *it;
    m_SkillPlays.erase(it);
    RX_DELETE(pPlay);
    return;
  }
}

bool CVLMClient_Global::IsSkillPlay(const CVLMClient_Skill_Play* pPlay) const {
  return pPlay != nullptr && m_SkillPlays.count(const_cast<CVLMClient_Skill_Play*>(pPlay)) != 0;
}

void CVLMClient_Global::ClearSkillPlays(DWORD bKeep) {
  for (auto it = m_SkillPlays.begin(); it != m_SkillPlays.end();) {
    if (bKeep != 0 && (*it)->HasHeroTrack() != 0) {
      ++it;
      continue;
    }
    RX_DELETE(*it);
    it = m_SkillPlays.erase(it);
  }
}

