#include "VLMClient_Core_Hero.h"

#include <algorithm>
#include <cmath>

#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace {

// The gathering skill, usable while mounted whatever its row says.
constexpr DWORD kGatherSkill = 1101010104;

// The classes' basic attacks: a pending attack only re-chases a target for these.
bool IsBasicAttack(DWORD dwSkillID) {
  switch (static_cast<uint32_t>(CVLMCommon_Skill::Index(dwSkillID))) {
    case 23:
    case 38:
    case 54:
    case 69: return true;
    default: return false;
  }
}

// How near the end of the hero's path a followed target may stand for the path to still
// lead to it: the walk is not planned and sent again while the target stays there.
constexpr float kFollowEndReach = 0.5f;

float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

const CVLMCommon_Table_Skill* SkillRow(DWORD dwSkillID) {
  return dwSkillID != 0 ? CVLMCommon::m_TableSkillMgr.Query(dwSkillID) : nullptr;
}

// The skill row's cast time (0: the attack hits at once; the column the actor core reads) and
// the time the hero keeps its attacking status bit after the request (the row's first
// double, before its mounted-use flag).
double CastTime(const CVLMCommon_Table_Skill* pRow) {
  return pRow != nullptr ? CVLMClient_Core_Animal::SkillCastTime(pRow) : 0.0;
}
double AttackTime(const CVLMCommon_Table_Skill* pRow) { return pRow != nullptr ? pRow->m_dValue15 : 0.0; }

}  // namespace

CVLMClient_Core_Hero::CVLMClient_Core_Hero()
    : m_bMayAttack(0), m_bAttackPending(0), m_dwPathSeed(0), m_byAttackSeq(0), m_dwHeroField{0, 0, 0},
      m_dAttackTimer(0.0), m_dAttackTime(0.0), m_fMoveSpeed(0.0f) {}

CVLMClient_Core_Hero::~CVLMClient_Core_Hero() {}

double CVLMClient_Core_Hero::QuerySkill(uint32_t dwSkillID) {
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  if (pSoul == nullptr) return -1.0;
  auto it = pSoul->mapSkillCD.find(dwSkillID);
  return it != pSoul->mapSkillCD.end() ? it->second : -1.0;
}

bool CVLMClient_Core_Hero::SetSkillCD(DWORD dwSkillID, double dCD, int nSoul) {
  CVLMClient_YuanShen::CSoul* pSoul =
      nSoul < 0 || nSoul >= CVLMClient_YuanShen::msc_nSouls ? m_YuanShen.GetCurrentSoul() : m_YuanShen.GetSoul(nSoul);
  if (pSoul == nullptr) return false;
  auto it = pSoul->mapSkillCD.find(dwSkillID);
  if (it == pSoul->mapSkillCD.end()) return false;
  it->second = dCD;
  return true;
}

double CVLMClient_Core_Hero::GetItemCD(DWORD dwItemTypeID) {
  if (CVLMCommon_Item::Sort(dwItemTypeID) != 3) return 0.0;
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(dwItemTypeID));
  if (pRow == nullptr) return 0.0;
  auto it = m_mapItemCD.find(dwItemTypeID);
  return it != m_mapItemCD.end() ? pRow->m_dCD - it->second : pRow->m_dCD;
}

void CVLMClient_Core_Hero::ProcessItemCD(double dt) {
  for (auto& entry : m_mapItemCD) entry.second = std::max(0.0, entry.second - dt);
}

// ---- paths ----

int CVLMClient_Core_Hero::Go(D3DXVECTOR3* pPos) {
  if (pPos == nullptr) return 0;
  const float fWalked = m_Walker.m_fWalked;
  D3DXVECTOR3 start = GetPos();
  std::vector<D3DXVECTOR3> path;
  if (!g_Global.m_Map.m_NavigationFinding.AStarFinding(&start, pPos, &path) || path.empty()) return 0;
  if (m_eState == 14 || m_eState == STATE_ATTACK2) SetState(STATE_STAND);
  for (size_t i = 1; i < path.size(); ++i) path[i].y = SceneHeight(path[i].x, path[i].z, path[i].y);
  return GoPath(path, fWalked);
}

int CVLMClient_Core_Hero::GoPath(const std::vector<D3DXVECTOR3>& vecPath, float fWalked) {
  m_vecPathRest.clear();
  if (vecPath.empty()) return 0;
  const DWORD dwCount = static_cast<DWORD>(std::min<size_t>(vecPath.size(), msc_dwPathPointsMax));
  // The rest starts at the last point of the leg, so that each leg begins where the one
  // before it ended.
  if (vecPath.size() > msc_dwPathPointsMax) m_vecPathRest.assign(vecPath.begin() + (dwCount - 1), vecPath.end());
  SendLeg(vecPath.data(), dwCount, fWalked);
  return 1;
}

void CVLMClient_Core_Hero::SendNextLeg() {
  if (m_vecPathRest.size() < 2) {
    m_vecPathRest.clear();
    return;
  }
  std::vector<D3DXVECTOR3> leg;
  leg.swap(m_vecPathRest);
  const DWORD dwCount = static_cast<DWORD>(std::min<size_t>(leg.size(), msc_dwPathPointsMax));
  if (leg.size() > msc_dwPathPointsMax) m_vecPathRest.assign(leg.begin() + (dwCount - 1), leg.end());
  SendLeg(leg.data(), dwCount, m_Walker.m_fWalked);
}

void CVLMClient_Core_Hero::SendLeg(const D3DXVECTOR3* pPoints, DWORD dwCount, float fWalked) {
  std::vector<D3DXVECTOR3> points(pPoints, pPoints + dwCount);
  m_Walker.m_listPath.clear();
  m_Walker.ChangePath(points.data(), dwCount, fWalked);
  CVLMCommon_Msg_C2G_Path_Player msg;
  for (const D3DXVECTOR3& p : points) msg.PushPoint(p.x, p.z);
  msg.Fill_P(m_dwPathSeed, fWalked);
  g_Global.Send(&msg);
}

// ---- following ----

bool CVLMClient_Core_Hero::CheckFollow(DWORD dwTargetTypeID, DWORD dwTargetID, DWORD dwSkillID) {
  if (!CanAttack()) return false;
  const SORT eSort = Sort(dwTargetTypeID);
  if (eSort == SORT_PLAYER || (eSort == SORT_NPC && SubSort(dwTargetTypeID) != 2))
    return CVLMCommon_Skill::CheckSkillObj(this, dwSkillID, dwTargetTypeID, dwTargetID);
  return false;
}

void CVLMClient_Core_Hero::Follow(uint32_t dwTargetTypeID, uint32_t dwTargetID, uint32_t dwSkillID) {
  if (dwSkillID != 0) {
    if (!CheckFollow(dwTargetTypeID, dwTargetID, dwSkillID)) return;
    if (m_eState == STATE_ATTACK || m_eState == 6) {
      if (CVLMCommon_Skill::LaunchType(dwSkillID) != 2 && dwTargetTypeID == m_SkillParam.dwTargetTypeID &&
          dwTargetID == m_SkillParam.dwTargetID && dwSkillID == m_SkillParam.dwID)
        return;
      SetState(STATE_STAND);
      if (m_pCurPlay != nullptr) g_Global.DeleteSkillPlay(m_pCurPlay);
      m_pCurPlay = nullptr;
    }
  }
  m_bMayAttack = 1;
  CVLMClient_Player::Follow(dwTargetTypeID, dwTargetID, dwSkillID);
}

bool CVLMClient_Core_Hero::PathLeadsTo(const D3DXVECTOR3& vPos) const {
  const D3DXVECTOR3* pEnd = nullptr;
  if (!m_vecPathRest.empty()) pEnd = &m_vecPathRest.back();
  else if (!m_Walker.IsPathEmpty()) pEnd = &m_Walker.GetPath().back();
  return pEnd != nullptr && Horizontal(*pEnd, vPos) <= kFollowEndReach;
}

void CVLMClient_Core_Hero::CancelFollow() {
  CVLMCommon_Animal::CancelFollow();
  m_bMayAttack = 1;
}

int CVLMClient_Core_Hero::Create(DWORD dwTypeID, DWORD dwID) {
  const int n = CVLMClient_Player::Create(dwTypeID, dwID);
  m_bAttackPending = 0;
  return n;
}

int CVLMClient_Core_Hero::Process(double dt, float* pDistance) {
  // What is followed now: the follow step may forget the skill when it is cast.
  const DWORD dwTargetTypeID = m_dwFollowTypeID;
  const DWORD dwTargetID = m_dwFollowID;
  const DWORD dwSkillID = m_dwFollowSkill;
  CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(dwTargetTypeID, dwTargetID);
  // A monster the hero fights whose HP the server has taken to 0 is killed: the attack ends
  // there, even before its death shows.
  if (pTarget != nullptr && dwSkillID != 0 && Sort(dwTargetTypeID) == SORT_NPC && pTarget->GetHP() == 0) {
    CancelFollow();
    pTarget = nullptr;
  }
  switch (Process_Follow(dt, pTarget)) {
    case PFR_REPATH:
      if (m_bAttackPending == 0 || IsBasicAttack(dwSkillID)) {
        m_bMayAttack = 1;
        // A walk is planned and sent only when the path no longer leads to the target.
        if (pTarget != nullptr && !PathLeadsTo(pTarget->GetPos())) {
          D3DXVECTOR3 pos = pTarget->GetPos();
          Go(&pos);
        }
      }
      break;
    case PFR_ARRIVED:
      if (pTarget != nullptr && Sort(dwTargetTypeID) == SORT_NPC && SubSort(dwTargetTypeID) == 2 && dwSkillID == 0) {
        CVLMCommon_Msg_C2G_NpcTalkRequest msg;
        msg.Fill(pTarget->m_dwID);
        g_Global.Send(&msg);
        // A nameless NPC (column 14) keeps its fixed facing; so does one without a row.
        const CVLMClient_Table_NPC* pRow = g_Global.m_TableNPCMgr.Query(static_cast<int>(pTarget->m_dwTypeID));
        if (pRow != nullptr && pRow->m_nNoName == 0) {
          D3DXVECTOR3 dir = GetPos() - pTarget->GetPos();
          pTarget->TurnTo(CVLMCommon_Walker::Radian(&dir));
        }
        Stop();
      }
      break;
    case PFR_CAST: {
      if (m_eState == STATE_YUN || m_eState == 12 || m_eState == 13) break;
      if (m_eState == STATE_ATTACK && m_SkillParam.dwID == dwSkillID) break;
      const CVLMCommon_Table_Skill* pRow = SkillRow(dwSkillID);
      if (m_bMounted != 0 && dwSkillID != kGatherSkill && (pRow == nullptr || !pRow->m_bCanOnMount)) break;
      if (m_bMayAttack == 0 || m_bAttackPending != 0) break;
      CVLMClient_Skill_PlayParam param;
      param.dwKind = CVLMClient_Skill_PlayParam::KIND_SKILL;
      param.dwID = dwSkillID;
      param.dwCasterTypeID = m_dwTypeID;
      param.dwCasterID = m_dwID;
      param.dwTargetTypeID = dwTargetTypeID;
      param.dwTargetID = dwTargetID;
      param.vecHits = m_vecHits;
      m_SkillParam = param;
      if (CastTime(pRow) <= 0.0) {
        SetSkillCD(dwSkillID, pRow != nullptr ? pRow->m_dCD : 0.0, -1);
        m_bAttackPending = 1;
      } else {
        if (m_eState == STATE_ATTACK && m_pCurPlay != nullptr) {
          g_Global.DeleteSkillPlay(m_pCurPlay);
          m_pCurPlay = nullptr;
        }
        PlaySkill(&m_SkillParam, 1);
      }
      m_bMayAttack = 0;
      ++m_byAttackSeq;
      m_StatusBits.Set(16);
      m_dAttackTimer = 0.0;
      m_dAttackTime = AttackTime(pRow);
      CVLMCommon_Msg_C2G_BeginAttack msg;
      msg.Fill(m_byAttackSeq, dwSkillID, dwTargetTypeID, dwTargetID);
      g_Global.Send(&msg);
      break;
    }
    default:
      break;
  }
  const CVLMCommon_Walker::GORESULT eGo = m_Walker.Go(dt, m_fMoveSpeed * m_fSpeedRate);
  if (eGo == CVLMCommon_Walker::GR_WALKING || eGo == CVLMCommon_Walker::GR_ARRIVED) {
    D3DXVECTOR3& pos = m_Walker.m_vPos;
    pos.y = SceneHeight(pos.x, pos.z, pos.y);
    if (eGo == CVLMCommon_Walker::GR_WALKING && m_eState != 12 && m_eState != 13) SetState(STATE_WALK);
    // The end of a leg of a long path: the next leg is sent and walked.
    if (eGo == CVLMCommon_Walker::GR_ARRIVED && !m_vecPathRest.empty()) SendNextLeg();
  }
  const int nResult = ProcessMove(dt, pDistance);
  ProcessState(dt);
  if (m_pCurPlay != nullptr && !g_Global.IsSkillPlay(m_pCurPlay)) m_pCurPlay = nullptr;
  return nResult;
}
