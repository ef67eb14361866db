// Attacks from the server: an actor casts (640) or begins (598) a skill, an attack fails
// (202) or is interrupted (214), the hit targets of a player's skill (714), the hero's
// cooldowns (428, 571), the effects of skill-play events (674, 213), the hero's skill
// upgrade (113) and the skill areas (374 to the 457 of their key). Another actor gets a
// command queued behind its walk; the hero's skill state changes at once. Every field is read
// through a bounded cursor, or in place once the message is known to hold it: a message too
// short for its fields, or a hit-target count beyond the entries it holds or the list's room,
// does nothing.
#include <cstring>

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_SkillHelper.h"

namespace {

// The fixed fields of a message from dwFrom; false when the message ends before them.
class CFields {
public:
  CFields(const CRXNetwork_Parser_Msg* pMsg, DWORD dwFrom) : m_Cur(pMsg, 0) { m_Cur.Seek(dwFrom); }
  CFields& U8(BYTE& by) {
    m_Cur.U8(by);
    return *this;
  }
  CFields& U32(DWORD& dw) {
    m_Cur.U32(dw);
    return *this;
  }
  bool Ok() const { return m_Cur.Ok(); }

private:
  CVLMClient_MsgCursor m_Cur;
};

float AsFloat(DWORD dw) {
  float f = 0.0f;
  std::memcpy(&f, &dw, sizeof f);
  return f;
}

bool GroundAimed(DWORD dwSkill) {
  const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwSkill);
  if (pRow == nullptr) return false;
  const DWORD dwLaunch = static_cast<DWORD>(pRow->m_LaunchType);
  return dwLaunch == 2 || dwLaunch == 3;
}

const DWORD msc_dwMountSkill = 1101010191u;
const DWORD msc_dwHitTargetsMax = 30;
const DWORD msc_dwSkillUpgradeText = 2301;

// The three area skills of the configuration row: group 27, three u32 in the order summon
// area, linked area, plain area. An id of 0 names no skill.
enum AREA_SKILL { AREA_SUMMON = 0, AREA_LINKED = 1, AREA_PLAIN = 2, AREA_NONE = 3 };
AREA_SKILL AreaSkillOf(DWORD dwSkill) {
  if (dwSkill == 0) return AREA_NONE;
  const DWORD* pIDs = CVLMCommon::m_TableConfig.m_dwValue27;
  for (int i = AREA_SUMMON; i <= AREA_PLAIN; ++i)
    if (pIDs[i] == dwSkill) return static_cast<AREA_SKILL>(i);
  return AREA_NONE;
}

}  // namespace

void CVLMClient_Global::OnAttack(CRXNetwork_Parser_Msg* pMsg) {
  // u8 sequence at 4, then the skill, two target values, the caster's type and id.
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 21)) return;
  const BYTE bySeq = f.U8(4);
  const DWORD dwSkill = f.U32(5), dwA = f.U32(9), dwB = f.U32(13), dwType = f.U32(17), dwID = f.U32(21);
  CVLMClient_Core_Animal* pActor = FindAnimal(dwType, dwID);
  if (pActor == nullptr) return;
  if (m_pHero != nullptr && pActor == m_pHero) {
    if (dwSkill == msc_dwMountSkill) return;  // the souls' cooldown only (not kept yet)
    const bool bGround = GroundAimed(dwSkill);
    if (m_pHero->m_byAttackSeq == bySeq) m_pHero->m_bAttackPending = 0;
    CVLMClient_Skill_PlayParam& req = m_pHero->m_SkillParam;
    req = CVLMClient_Skill_PlayParam();
    req.dwID = dwSkill;
    req.dwCasterTypeID = dwType;
    req.dwCasterID = dwID;
    if (bGround) {
      const float x = AsFloat(dwA), z = AsFloat(dwB);
      req.vTargetPos = D3DXVECTOR3(x, CVLMClient_Core_Animal::SceneHeight(x, z, 0.0f), z);
      req.dwTargetTypeID = 0;
      req.dwTargetID = 0;
    } else {
      req.dwTargetTypeID = dwA;
      req.dwTargetID = dwB;
    }
    req.vecHits = m_pHero->m_vecHits;
    m_pHero->PlaySkill(&req, 0);
    if (const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwSkill)) {
      m_pHero->m_StatusBits.Set(16);
      m_pHero->m_dAttackTimer = 0.0;
      m_pHero->m_dAttackTime = pRow->m_dValue15;
    }
    return;
  }
  pActor->m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(CVLMClient_Core_Animal::PATHCMD_SKILL), 3,
                            static_cast<unsigned>(dwSkill), static_cast<unsigned>(dwA), static_cast<unsigned>(dwB));
}

void CVLMClient_Global::OnBeginAttack(CRXNetwork_Parser_Msg* pMsg) {
  // From 5: the skill, the target's type and id, the caster's type and id.
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(5, 20)) return;
  const DWORD dwSkill = f.U32(5), dwTargetType = f.U32(9), dwTargetID = f.U32(13), dwType = f.U32(17), dwID = f.U32(21);
  CVLMClient_Core_Animal* pActor = FindAnimal(dwType, dwID);
  if (pActor == nullptr) return;
  if (pActor->GetState() == CVLMCommon_Animal::STATE_ATTACK && pActor->m_pCurPlay != nullptr) {
    CVLMClient_Skill_Play* pPlay = pActor->m_pCurPlay;
    pActor->m_pCurPlay = nullptr;
    CVLMClient_Core_Animal::DeletePlay(pPlay);
  }
  pActor->m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(CVLMClient_Core_Animal::PATHCMD_PLAY), 3,
                            static_cast<unsigned>(dwSkill), static_cast<unsigned>(dwTargetType),
                            static_cast<unsigned>(dwTargetID));
}

void CVLMClient_Global::OnAttackFail(CRXNetwork_Parser_Msg* pMsg) {
  BYTE bySeq = 0, byReset = 0;
  DWORD dwType = 0, dwID = 0, dwSkill = 0;
  CFields f(pMsg, 4);
  if (!f.U8(bySeq).U32(dwType).U32(dwID).U32(dwSkill).U8(byReset).Ok()) return;
  CVLMClient_Core_Animal* pActor = FindAnimal(dwType, dwID);
  if (pActor == nullptr) return;
  const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwSkill);
  if (m_pHero != nullptr && pActor == m_pHero) {
    m_pHero->m_StatusBits.Clear(16);
    m_pHero->m_bMayAttack = 1;
    if (m_pHero->m_byAttackSeq == bySeq) m_pHero->m_bAttackPending = 0;
    if (byReset == 1) m_pHero->SetSkillCD(dwSkill, 0.0, -1);
    if (pRow == nullptr) return;
    if (CVLMClient_Core_Animal::SkillCastTime(pRow) > 0.0 && m_pHero->m_pCurPlay != nullptr) {
      CVLMClient_Skill_Play* pPlay = m_pHero->m_pCurPlay;
      m_pHero->m_pCurPlay = nullptr;
      CVLMClient_Core_Animal::DeletePlay(pPlay);
    }
  }
  if (pRow == nullptr) return;
  const CVLMCommon_Animal::STATE eState = pActor->GetState();
  if ((CVLMClient_Core_Animal::SkillCastTime(pRow) > 0.0 && eState == CVLMCommon_Animal::STATE_ATTACK) ||
      (CVLMClient_Core_Animal::SkillChannelTime(pRow) > 0.0 && static_cast<DWORD>(eState) == 6))
    pActor->SetState(CVLMCommon_Animal::STATE_STAND);
}

void CVLMClient_Global::OnAttackInterrupt(CRXNetwork_Parser_Msg* pMsg) {
  BYTE bySeq = 0;
  DWORD dwType = 0, dwID = 0, dwSkill = 0;
  CFields f(pMsg, 4);
  if (!f.U8(bySeq).U32(dwType).U32(dwID).U32(dwSkill).Ok()) return;
  CVLMClient_Core_Animal* pActor = FindAnimal(dwType, dwID);
  if (pActor == nullptr) return;
  const bool bHero = m_pHero != nullptr && pActor == m_pHero;
  if (bHero && m_pHero->m_byAttackSeq == bySeq) m_pHero->m_bAttackPending = 0;
  const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwSkill);
  if (pRow == nullptr) return;
  if (!(CVLMClient_Core_Animal::SkillCastTime(pRow) > 0.0) && !(CVLMClient_Core_Animal::SkillChannelTime(pRow) > 0.0))
    return;
  if (bHero) {
    InterruptSkillPlay(m_pHero->m_pCurPlay);
    m_pHero->SetState(CVLMCommon_Animal::STATE_STAND);
    return;
  }
  pActor->m_PathCmd.PushCmd(static_cast<CVLMCommon_PathCmd_Cmd::CMD>(CVLMClient_Core_Animal::PATHCMD_SKILLEND), 1,
                            static_cast<unsigned>(dwSkill));
}

void CVLMClient_Global::OnAttackObjs(CRXNetwork_Parser_Msg* pMsg) {
  // From 5: the player's id, the count, then the count's entries of 12 bytes from 13.
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(5, 8)) return;
  const DWORD dwPlayerID = f.U32(5), dwCount = f.U32(9);
  if (dwCount > msc_dwHitTargetsMax || (f.Size() - 13) / 12 < dwCount) return;
  CVLMClient_Player* pPlayer = GetPlayer(dwPlayerID);
  if (pPlayer == nullptr) return;
  pPlayer->m_vecHits.clear();
  pPlayer->m_vecHits.reserve(dwCount);  // held to the maximum above
  for (DWORD i = 0; i < dwCount; ++i) {
    const DWORD at = 13 + 12 * i;
    const DWORD dwKind = f.U32(at), a = f.U32(at + 4), b = f.U32(at + 8);
    CVLMClient_Skill_HitTarget hit;
    if (dwKind == 0) {
      hit.dwTypeID = a;
      hit.dwID = b;
    } else {
      const float x = AsFloat(a), z = AsFloat(b);
      hit.vPos = D3DXVECTOR3(x, CVLMClient_Core_Animal::SceneHeight(x, z, 0.0f), z);
    }
    pPlayer->m_vecHits.push_back(hit);
  }
}

void CVLMClient_Global::OnSkillCD(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwSkill = 0, dwSoul = 0;
  CFields f(pMsg, 4);
  if (!f.U32(dwSkill).U32(dwSoul).Ok() || m_pHero == nullptr) return;
  m_pHero->SetSkillCD(dwSkill, 0.0, static_cast<int>(dwSoul > 0x7FFFFFFFu ? 0x7FFFFFFFu : dwSoul));
  if (m_GUI_Mgr.m_Chain.m_pBase != nullptr) m_GUI_Mgr.m_Chain.m_pBase->StartSlotCooldown(dwSkill);
  m_GUI_Mgr.m_Chain.m_SkillHelper.StartCooldown(dwSkill);
}

void CVLMClient_Global::OnSkillCommonCD(CRXNetwork_Parser_Msg* pMsg) {
  BYTE byGroup = 0;
  CFields f(pMsg, 4);
  if (!f.U8(byGroup).Ok() || m_pHero == nullptr) return;
  if (byGroup < CVLMCommon_Animal::msc_dwSkillCommonCDGroupMax) m_pHero->m_dSkillCommonCD[byGroup] = 0.0;
}

void CVLMClient_Global::OnSkillPlayEvent(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwCasterID = 0, dwCasterType = 0, dwEffect = 0;
  CFields f(pMsg, 4);
  if (!f.U32(dwCasterID).U32(dwCasterType).U32(dwEffect).Ok()) return;
  // Effects 8 to 10 are screen effects of the scene-effect window, which does not exist yet.
  if (dwEffect >= 8 && dwEffect <= 10) return;
  CVLMClient_Skill_PlayParam param;
  param.dwKind = 2;
  param.dwID = dwEffect;
  param.dwCasterTypeID = dwCasterType;
  param.dwCasterID = dwCasterID;
  NewSkillPlay(param);
}

void CVLMClient_Global::OnPlayerNpcEffect(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwPlayerID = 0, dwNPCID = 0, dwEffect = 0;
  CFields f(pMsg, 4);
  if (!f.U32(dwPlayerID).U32(dwNPCID).U32(dwEffect).Ok()) return;
  CVLMClient_Player* pPlayer = GetPlayer(dwPlayerID);
  CVLMClient_NPC* pNPC = FindNPC(dwNPCID);
  CVLMClient_Skill_PlayParam param;
  param.dwKind = 1;
  param.dwID = dwEffect;
  param.dwCasterTypeID = pPlayer != nullptr ? pPlayer->GetTypeID() : 0;
  param.dwCasterID = dwPlayerID;
  param.dwTargetTypeID = pNPC != nullptr ? pNPC->GetTypeID() : 0;
  param.dwTargetID = dwNPCID;
  m_SceneMgr.AddG2CEffect(static_cast<int>(dwEffect), param);
}

void CVLMClient_Global::OnSkillUpgrade(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwOld = 0;
  CFields f(pMsg, 4);
  if (!f.U32(dwOld).Ok() || m_pHero == nullptr) return;
  // A skill the table does not know, or one without a next level, keeps the hero's skills.
  const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwOld);
  if (pRow == nullptr || pRow->m_dwLevel == 0xFFFFFFFFu) return;
  const DWORD dwNew = CVLMCommon_Skill::GetSkillTypeID(dwOld, CVLMCommon_Skill::Level(dwOld) + 1);
  if (dwNew == 0 || dwNew == dwOld) return;
  // The hero's skills are those of its active soul; the new level starts ready.
  if (CVLMClient_YuanShen::CSoul* pSoul = m_pHero->m_YuanShen.GetCurrentSoul()) pSoul->mapSkillCD.erase(dwOld);
  // Learned as every skill is: its column in the skill window shows the new level.
  m_pHero->AddSkill(dwNew, 0.0, true);
  if (m_GUI_Mgr.m_Chain.m_pBase != nullptr) m_GUI_Mgr.m_Chain.m_pBase->ReplaceShortcutSkill(dwOld, dwNew);
  const CVLMClient_Table_ShowInfo* pText = m_TableShowInfoMgr.Query(static_cast<int>(msc_dwSkillUpgradeText));
  CVLMClient_GUI_Rolling* pRolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (pText != nullptr && pRolling != nullptr) pRolling->AddText(pText->m_wstrText, static_cast<BYTE>(pText->m_nKind), 1);
}

void CVLMClient_Global::OnSkillAreaEffect(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwSkill = 0, dwKey = 0, dwV12 = 0, dwV16 = 0, dwV20 = 0, dwV24 = 0, dwX = 0, dwZ = 0;
  CFields f(pMsg, 4);
  if (!f.U32(dwSkill).U32(dwKey).U32(dwV12).U32(dwV16).U32(dwV20).U32(dwV24).U32(dwX).U32(dwZ).Ok()) return;
  const float x = AsFloat(dwX), z = AsFloat(dwZ);
  const D3DXVECTOR3 vPoint(x, CVLMClient_Core_Animal::SceneHeight(x, z, 0.0f), z);
  CVLMClient_Skill_PlayParam req;
  req.dwKind = CVLMCommon::m_TableSkillMgr.Query(dwSkill) != nullptr ? 1 : 2;
  req.dwID = dwSkill;
  req.dwCasterTypeID = dwV12;
  req.dwCasterID = dwV16;
  req.dwTargetTypeID = dwV20;
  req.dwTargetID = dwV24;
  req.vTargetPos = vPoint;
  m_SceneMgr.AddG2CEffect(static_cast<int>(dwKey), req);
  switch (AreaSkillOf(dwSkill)) {
    case AREA_SUMMON:
      if (m_pHero != nullptr && (m_pHero->m_Master.IsMaster(dwV16) || dwV16 == m_pHero->m_dwID)) {
        CVLMClient_Master::CSummon& summon = m_pHero->m_Master.m_Summon;
        summon.dwAreaKey = dwKey;
        summon.dwPlayerID = dwV16;
        summon.dwInstanceID = m_Map.m_dwValue;
        summon.vPos = vPoint;
      }
      return;
    case AREA_LINKED:
      m_HeroCopyInfo.AddLinkArea(dwKey, req);
      [[fallthrough]];  // a linked area is also a plain one
    case AREA_PLAIN:
      for (DWORD dwID : {dwV16, dwV12})
        if (CVLMClient_Player* pPlayer = GetPlayer(dwID)) pPlayer->m_vPeacePoint = vPoint;
      m_SkillAreas[dwKey] = std::make_pair(dwV16, dwV12);
      return;
    case AREA_NONE: return;
  }
}

void CVLMClient_Global::OnSkillAreaEnd(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwKey = 0;
  CFields f(pMsg, 4);
  if (!f.U32(dwKey).Ok()) return;
  m_SceneMgr.RemoveG2CEffect(static_cast<int>(dwKey));
  if (m_pHero != nullptr) {
    CVLMClient_Master::CSummon& summon = m_pHero->m_Master.m_Summon;
    if (summon.dwAreaKey == dwKey) {
      summon.dwAreaKey = 0;
      summon.dwPlayerID = 0;
      summon.dwInstanceID = 0;
    }
  }
  m_HeroCopyInfo.RemoveLinkArea(dwKey);
  auto it = m_SkillAreas.find(dwKey);
  if (it == m_SkillAreas.end()) return;
  for (DWORD dwID : {it->second.first, it->second.second})
    if (CVLMClient_Player* pPlayer = GetPlayer(dwID)) pPlayer->m_vPeacePoint = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  m_SkillAreas.erase(it);
}
