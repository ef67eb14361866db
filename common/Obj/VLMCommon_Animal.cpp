// The creature aspect.
#include "VLMCommon_Animal.h"

#include <cmath>

#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace {

// The skill-table cells the follow reads.
float CastRange(const CVLMCommon_Table_Skill* row) { return row->m_fValue19; }
// When false, ReadyToCast drops skill and target after a single cast.
bool KeepFollowing(const CVLMCommon_Table_Skill* row) { return row->m_dwValue43 != 0; }

// Null for id 0 and possibly for an id the table lacks, so callers test the result before use.
const CVLMCommon_Table_Skill* SkillRow(uint32_t dwSkillID) {
  return dwSkillID ? CVLMCommon::m_TableSkillMgr.Query(dwSkillID) : nullptr;
}

float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// The re-path interval is copied from the configuration here, so the configuration has to be
// loaded before a creature is built.
CVLMCommon_Animal::CVLMCommon_Animal()
    : m_dwID(0),
      m_dwHP(0),
      m_eState(STATE_NONE),
      m_fSpeed(0.0f),
      m_dSkillCommonCD(),
      m_dwMaxHP(1),
      m_wAttrPair{1, 1},
      m_wAttr{1, 1, 1, 1},
      m_wBaoJi(1),
      m_wBaoJiKang(1),
      m_dwFollowTypeID(0),
      m_dwFollowID(0),
      m_dFollowTime(0.0),
      m_dRePathInterval(CVLMCommon::m_TableConfig.m_dFollowC),
      m_dRePathDelay(0.0),
      m_fCastRangeReduce(0.0f),
      m_fSpare{0.0f, 0.0f},
      m_dwFollowSkill(0),
      m_fStep(0.0f),
      m_dFollowStamp(0.0) {}

CVLMCommon_Animal::~CVLMCommon_Animal() {}

// Stores nothing itself; it decides whether the new skill may come in. With level 3 known, levels
// 2 and 3 are refused, while level 4 passes after the old skill has gone through OnSkillUsed.
bool CVLMCommon_Animal::AddSkill(uint32_t dwSkillID, double, bool bFlag) {
  const uint32_t old = FindSkillByIndex(CVLMCommon_Skill::Index(dwSkillID));
  if (!old) return true;
  // Levels are compared only between rows of the skill table.
  if (!SkillRow(old) || !SkillRow(dwSkillID)) return false;
  if (CVLMCommon_Skill::Level(old) >= CVLMCommon_Skill::Level(dwSkillID)) return false;
  OnSkillUsed(old, bFlag);
  return true;
}

bool CVLMCommon_Animal::CanAttack() {
  if (IsDead()) {
    CVLMCommon::Log(CVLMCommon::LOG_DEBUG, L"CVLMCommon_Animal::CanAttack Dead\n");
    return false;
  }
  if (IsYun()) {
    CVLMCommon::Log(CVLMCommon::LOG_DEBUG, L"CVLMCommon_Animal::CanAttack IsYun\n");
    return false;
  }
  return true;
}

void CVLMCommon_Animal::Force2Pos(D3DXVECTOR3* pPos) {
  PathCmdPopAll();
  m_Walker.SetPos(pPos);
  CancelFollow();
}

int CVLMCommon_Animal::Go(D3DXVECTOR3* pPos) {
  m_Walker.LineDest(pPos);
  return 1;
}

// Repeating the same order changes nothing, so calling this every tick does not disturb the timer.
// A new order presets the timer to the configured interval, so that the first Process_Follow need
// not wait a full interval for a path.
void CVLMCommon_Animal::Follow(uint32_t dwTargetTypeID, uint32_t dwTargetID, uint32_t dwSkillID) {
  if (dwTargetTypeID == m_dwFollowTypeID && dwTargetID == m_dwFollowID && dwSkillID == m_dwFollowSkill) return;
  m_dwFollowTypeID = dwTargetTypeID;
  m_dwFollowID = dwTargetID;
  m_dwFollowSkill = dwSkillID;
  m_dFollowTime = CVLMCommon::m_TableConfig.m_dFollowC;
}

// The share of the own value in the sum: 30 against 70 gives 0.3. Two zeros give 0 instead of a
// division by zero.
double CVLMCommon_Animal::GetBaoJiLv(uint32_t dwResistance) const {
  const double c = m_wBaoJi;
  const double sum = c + dwResistance;
  return sum > 0.0 ? c / sum : 0.0;
}

double CVLMCommon_Animal::GetBaoJiLv(const CVLMCommon_Animal* pTarget) const {
  return GetBaoJiLv(static_cast<uint32_t>(pTarget->m_wBaoJiKang));
}

// At 95 of 100, a request for 10 yields 5. The full check comes first because the unsigned
// subtraction would wrap if HP were above the maximum.
uint32_t CVLMCommon_Animal::CanIncHP(uint32_t n) const {
  if (m_dwHP >= m_dwMaxHP) return 0;
  const uint32_t room = m_dwMaxHP - m_dwHP;
  return n < room ? n : room;
}

// Returns the amount really taken, and SetHP is not called when that is 0.
uint32_t CVLMCommon_Animal::DecHP(uint32_t n) {
  const uint32_t a = CanDecHP(n);
  if (a) SetHP(m_dwHP - a);
  return a;
}

uint32_t CVLMCommon_Animal::IncHP(uint32_t n) {
  const uint32_t a = CanIncHP(n);
  if (a) SetHP(m_dwHP + a);
  return a;
}

float CVLMCommon_Animal::Dist(const D3DXVECTOR3* pPos) const { return Horizontal(m_Walker.GetPos(), *pPos); }

float CVLMCommon_Animal::Dist(const CVLMCommon_Animal* pOther) const { return Dist(&pOther->m_Walker.GetPos()); }

// Clears the order only; a path already being walked goes on until CancelPath.
void CVLMCommon_Animal::CancelFollow() {
  m_dwFollowTypeID = 0;
  m_dwFollowID = 0;
  m_dwFollowSkill = 0;
  m_dFollowStamp = 0.0;
}

bool CVLMCommon_Animal::CancelPath() {
  // Must be read before the commands are dropped. Only a creature that had a path is sent to its
  // own position, which ends its current leg.
  const bool hadPath = !m_Walker.IsPathEmpty();
  PathCmdPopAll();
  m_fStep = 0.0f;
  if (hadPath) {
    D3DXVECTOR3 here = m_Walker.GetPos();
    Go(&here);
  }
  return hadPath;
}

// A negative answer from QuerySkill gives up skill and target, a positive one means wait, and zero
// lets the shared cooldowns decide. For a skill that does not keep following, both ids are already
// 0 when PFR_CAST is returned, so a caller that needs them must read them beforehand.
CVLMCommon_Animal::PROCESSFOLLOWRET CVLMCommon_Animal::ReadyToCast(const CVLMCommon_Table_Skill* pRow) {
  const double q = QuerySkill(m_dwFollowSkill);
  if (q < 0.0) {
    m_dwFollowSkill = 0;
    m_dwFollowID = 0;
    return PFR_WAIT;
  }
  if (q > 0.0) return PFR_WAIT;
  // The bound keeps a group number from the table inside the cooldown array; larger numbers are
  // ignored.
  for (uint32_t group : pRow->m_setCommonCDGroup)
    if (group < msc_dwSkillCommonCDGroupMax && m_dSkillCommonCD[group] != 0.0) return PFR_WAIT;
  if (!KeepFollowing(pRow)) {
    m_dwFollowSkill = 0;
    m_dwFollowID = 0;
  }
  return PFR_CAST;
}

CVLMCommon_Animal::PROCESSFOLLOWRET CVLMCommon_Animal::Process_Follow(double dSeconds, CVLMCommon_Animal* pTarget) {
  const CVLMCommon_Table_Skill* row = SkillRow(m_dwFollowSkill);
  if (row && CVLMCommon_Skill::LaunchType(m_dwFollowSkill) == 2) {
    // Cast where the creature stands: no approach.
    CancelPath();
    return ReadyToCast(row);
  }
  // Time also counts while IsYun holds the creature, so a path may be asked for as soon as that
  // ends.
  m_dFollowTime += dSeconds;
  if (!pTarget) {
    CancelFollow();
    return PFR_NO_TARGET;
  }
  if (pTarget->IsDead()) {
    CancelFollow();
    return PFR_TARGET_DEAD;
  }
  if (IsYun()) return PFR_WAIT;

  float range = 0.0f;
  if (row) {
    range = CastRange(row) - m_fCastRangeReduce;
  } else if (Sort(m_dwFollowTypeID) == SORT_NPC && SubSort(m_dwFollowTypeID) == 2) {
    range = CVLMCommon::m_TableConfig.m_fFollowA - 0.25f;
  } else {
    range = CVLMCommon::m_TableConfig.m_fFollowB;
  }

  // In range the creature stops even if the skill is not ready yet, and waits there for it.
  if (Dist(pTarget) <= range) {
    CancelPath();
    if (!row) return PFR_ARRIVED;
    const PROCESSFOLLOWRET ret = ReadyToCast(row);
    if (ret == PFR_CAST) m_dFollowTime = 0.0;
    return ret;
  }

  // The longer of the two waits applies, and the delay counts once. With interval 0.5 and delay 2,
  // the next check comes after 2 seconds and later ones after 0.5.
  const double threshold = m_dRePathInterval > m_dRePathDelay ? m_dRePathInterval : m_dRePathDelay;
  if (m_dFollowTime < threshold) return PFR_WAIT;
  m_dFollowTime = 0.0;
  m_dRePathDelay = 0.0;
  // No path is computed here; PFR_REPATH asks the caller for one. The empty check must precede
  // back(), which needs an element. A path that still ends exactly at the target's position is
  // kept.
  if (m_Walker.IsPathEmpty()) return PFR_REPATH;
  if (m_Walker.GetPath().back() != pTarget->m_Walker.GetPos()) return PFR_REPATH;
  return PFR_WAIT;
}
