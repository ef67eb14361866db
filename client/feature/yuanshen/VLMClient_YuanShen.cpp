/*
 * Keeps the hero's souls on the client: skills with cooldowns, shortcuts, attributes, fate stars
 * and worn items, and sends the requests to switch, change or activate a soul. Type, level and
 * packed items live in the login role record, the rest in m_Souls, and both use the same index.
 * SetCurrent has to name the active soul first; until then the functions for the current soul
 * answer 0, -1 or false. A request changes no soul data itself: the message handlers do that when
 * the server answers.
 */
#include "VLMClient_YuanShen.h"

#include <algorithm>
#include <cstring>

#include "VLMClient_Global.h"
#include "VLMClient_ServerTime.h"
#include "VLMCommon_FeatureRecords.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMCommon_Table_YS_Shortcut.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_Request.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Msg_WindowNames.h"

namespace {

// The basic attack's skill family of classes 0 to 3.
constexpr DWORD kBasicAttack[4] = {38, 23, 54, 69};

const CVLMCommon_Table_Skill* SkillRow(DWORD dwSkillID) { return CVLMCommon::m_TableSkillMgr.Query(dwSkillID); }

// The confirm boxes 78 (a new soul of a class choice) and 79 (soul, class choice) ask the hero's
// souls. Without a hero nothing is asked.
// A request of the activation window went out: its confirm button waits for the answer.
void LockActivation() {
  // The button is locked before the window is hidden, so reopening it during the wait cannot send
  // a second request. The answer to an activation or class change unlocks it.
  if (CVLMClient_GUI_ActivationSoul* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pActivationSoul) {
    wnd->LockConfirm(1);
    wnd->Hide();
  }
}

// This constant exists for its initializer, which hands the two confirm boxes their callbacks at
// program start; the comma expression ends in true and the value itself is not needed. The
// callbacks look up the hero when they run, since there need not be one yet when they are filled
// in.
[[maybe_unused]] const bool kYuanShenSeamsFilled = (BoxSeams().YuanShen_RequestActivateSoul.Fill([](long long choice) {
                                                      CVLMClient_Hero* hero = g_Global.m_pHero;
                                                      // The window is locked only if the request really
                                                      // went out; after a refusal the player can choose
                                                      // again at once.
                                                      if (hero != nullptr && hero->m_YuanShen.RequestActivateSoul(static_cast<DWORD>(choice)))
                                                        LockActivation();
                                                    }),
                                                    BoxSeams().YuanShen_RequestChangeSoul.Fill([](long long soul, long long choice) {
                                                      CVLMClient_Hero* hero = g_Global.m_pHero;
                                                      if (hero != nullptr && hero->m_YuanShen.RequestChangeSoul(static_cast<DWORD>(soul), static_cast<DWORD>(choice)))
                                                        LockActivation();
                                                    }),
                                                    true);

}  // namespace

// ---- CSoul ----

CVLMClient_YuanShen::CSoul::CSoul()
    : m_dwFightPower(0), m_byFateStarCount(0), m_pItems{}, m_dwAttr{}, m_dwFactionSkill{}, m_byExtra{},
      m_bySoulLookShown(1) {
  std::memset(m_byGrowth, 0, sizeof m_byGrowth);
  // The first byte of each growth entry is its number counted from 1, so entry 0 starts with 1 and
  // the rest of its bytes are 0.
  for (DWORD j = 0; j < msc_dwGrowthCount; ++j) m_byGrowth[j][0] = static_cast<BYTE>(j + 1);
  std::memset(m_byAddAttr, 0, sizeof m_byAddAttr);
  std::memset(m_Shortcuts, 0, sizeof m_Shortcuts);
  static_assert(sizeof(NLingJian::CLingJian_GS) == sizeof(CSpirit::m_byLingJian), "spirit record");
  static_assert(sizeof(MingGe::CMingGe_CL) == sizeof(CFateStar), "fate-star record");
  std::memset(m_FateStars, 0, sizeof m_FateStars);
  for (CSpirit& spirit : m_Spirits) {
    std::memset(spirit.m_byLingJian, 0, sizeof spirit.m_byLingJian);
    spirit.m_byValue0 = 0;
    spirit.m_byValue1 = 255;
  }
}

CVLMClient_YuanShen::CSoul::~CSoul() { ClearItems(); }

// The soul owns these items. The pointers are emptied after the delete, so LoadSoulItems can clear
// and refill a soul as often as needed.
void CVLMClient_YuanShen::CSoul::ClearItems() {
  for (CVLMClient_Item*& pItem : m_pItems) {
    if (pItem != nullptr) CVLMClient_Core_Global::DeleteClientItem(pItem);
    pItem = nullptr;
  }
}

// Attributes count from 0 but grades from 1, and the levels lie in one flat array with a row of
// grades per attribute: attribute 0 grade 1 is entry 0, attribute 1 grade 1 starts the second row.
// SetAddAttrLevel writes by the same formula, so the two must change together.
BYTE CVLMClient_YuanShen::CSoul::GetAddAttrLevel(DWORD dwAttr, DWORD dwGrade) const {
  if (dwAttr >= msc_dwAddAttrCount || dwGrade < 1 || dwGrade > msc_dwAddAttrGrades) return 0;
  return m_byAddAttr[dwAttr * msc_dwAddAttrGrades + dwGrade - 1];
}

// ---- the store ----

CVLMClient_YuanShen::CVLMClient_YuanShen()
    : m_pCurrentInfo(nullptr), m_pCurrent(nullptr), m_dwCurrent(0), m_dSwitchCDLen(0.0), m_dSwitchCD(0.0) {}

CVLMClient_YuanShen::~CVLMClient_YuanShen() {}

// The role is looked up by the hero's id on each call and can be missing, so callers test for
// null.
CPlayer2Client* CVLMClient_YuanShen::GetRole() {
  if (g_Global.m_pHero == nullptr) return nullptr;
  return g_Global.m_Login.FindPlayer(g_Global.m_pHero->m_dwID);
}

DWORD CVLMClient_YuanShen::GetSoulCount() {
  const CPlayer2Client* pRole = GetRole();
  // The stored count is capped to the array size, which lets callers loop up to it and index
  // m_Souls directly.
  return pRole != nullptr ? std::min<DWORD>(pRole->m_byYuanShenCount, msc_nSouls) : 0;
}

CYuanShen2Client* CVLMClient_YuanShen::GetSoulInfo(DWORD dwIndex) {
  CPlayer2Client* pRole = GetRole();
  // The bound is the array size, not the number of souls the hero has, so an entry not yet in use
  // can be returned.
  return pRole != nullptr && dwIndex < static_cast<DWORD>(msc_nSouls) ? &pRole->m_YuanShen[dwIndex] : nullptr;
}

// Among the known skills whose row names this column the highest level wins: with levels 2 and 5
// in column 3 the level 5 skill comes back. On equal levels the first one in id order stays. 0
// means an empty column or a key outside 1 to 16.
DWORD CVLMClient_YuanShen::GetColumnSkill(DWORD dwKey) {
  constexpr DWORD kColumns = 16;
  if (dwKey == 0 || dwKey > kColumns || m_pCurrent == nullptr) return 0;
  DWORD dwBest = 0, dwBestLevel = 0;
  for (const auto& entry : m_pCurrent->mapSkillCD) {
    const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(entry.first);
    if (row == nullptr || row->m_dwValue45 != dwKey) continue;
    if (dwBest == 0 || row->m_dwLevel > dwBestLevel) {
      dwBest = entry.first;
      dwBestLevel = row->m_dwLevel;
    }
  }
  return dwBest;
}

void CVLMClient_YuanShen::SetCurrent(CYuanShen2Client* pInfo, DWORD dwIndex) {
  m_pCurrentInfo = pInfo;
  m_dwCurrent = dwIndex;
  // The index is capped before the cast to int, because a huge DWORD would turn into a negative
  // number. The cap itself is one past the last soul. The same pattern is used wherever a soul is
  // named by a DWORD.
  m_pCurrent = GetSoul(static_cast<int>(std::min<DWORD>(dwIndex, msc_nSouls)));
}

void CVLMClient_YuanShen::ProcessSwitchCD(double dt) {
  // The clamp makes the cooldown end at exactly 0.0: with 0.05 left and a step of 0.1 it becomes
  // 0, not -0.05. RequestSwitchSoul compares with 0.0 and depends on this.
  if (m_dSwitchCD != 0.0) m_dSwitchCD = std::max(0.0, m_dSwitchCD - dt);
}

// The cooldowns of all the hero's souls run on, not just those of the active one, so a skill can
// become ready while its soul is switched out.
void CVLMClient_YuanShen::ProcessSkillCD(double dt) {
  const DWORD dwCount = GetSoulCount();
  for (DWORD i = 0; i < dwCount; ++i)
    for (auto& entry : m_Souls[i].mapSkillCD) entry.second = std::max(0.0, entry.second - dt);
}

// -1 means that the current soul does not know the skill, 0 that it is ready. GetSkillCD gives 0
// in both cases, so it cannot tell them apart.
double CVLMClient_YuanShen::QuerySkill(DWORD dwSkillID) {
  if (m_pCurrent == nullptr) return -1.0;
  auto it = m_pCurrent->mapSkillCD.find(dwSkillID);
  return it != m_pCurrent->mapSkillCD.end() ? it->second : -1.0;
}

double CVLMClient_YuanShen::GetSkillCD(DWORD dwSoul, DWORD dwSkillID) {
  CSoul* pSoul = GetSoul(static_cast<int>(std::min<DWORD>(dwSoul, msc_nSouls)));
  if (pSoul == nullptr) return 0.0;
  auto it = pSoul->mapSkillCD.find(dwSkillID);
  return it != pSoul->mapSkillCD.end() ? it->second : 0.0;
}

bool CVLMClient_YuanShen::SetSkillCD(DWORD dwSkillID, double dCD, DWORD dwSoul) {
  // An index past the last soul stands for the current soul. Only a skill already in the map is
  // changed; adding one is left to AddSkill, which also overwrites the cooldown of a known skill.
  CSoul* pSoul = dwSoul >= static_cast<DWORD>(msc_nSouls) ? m_pCurrent : GetSoul(static_cast<int>(dwSoul));
  if (pSoul == nullptr) return false;
  auto it = pSoul->mapSkillCD.find(dwSkillID);
  if (it == pSoul->mapSkillCD.end()) return false;
  it->second = dCD;
  return true;
}

void CVLMClient_YuanShen::AddSkill(DWORD dwSkillID, double dCD) {
  if (m_pCurrent != nullptr) m_pCurrent->mapSkillCD[dwSkillID] = dCD;
}

void CVLMClient_YuanShen::RemoveSkill(DWORD dwSkillID) {
  if (m_pCurrent != nullptr) m_pCurrent->mapSkillCD.erase(dwSkillID);
}

bool CVLMClient_YuanShen::StartSkillCD(DWORD dwSkillID) {
  if (m_pCurrent == nullptr) return false;
  auto it = m_pCurrent->mapSkillCD.find(dwSkillID);
  if (it == m_pCurrent->mapSkillCD.end()) return false;
  const CVLMCommon_Table_Skill* pRow = SkillRow(dwSkillID);
  if (pRow != nullptr) {
    // The skill's own cooldown belongs to the soul, but the shared group cooldowns are kept on the
    // hero and so still count after a switch. Group numbers come from the table row and are
    // checked before they index the hero's array.
    it->second = pRow->m_dCD;
    if (g_Global.m_pHero != nullptr) {
      for (DWORD dwGroup : pRow->m_setCommonCDGroup) {
        if (dwGroup < CVLMCommon_Animal::msc_dwSkillCommonCDGroupMax)
          g_Global.m_pHero->m_dSkillCommonCD[dwGroup] = CVLMCommon::m_TableConfig.m_dSkillGroupCD[dwGroup];
      }
    }
  }
  // The main window is told even when the skill has no table row; in that case the stored cooldown
  // stays as it was.
  if (g_Global.m_GUI_Mgr.m_Chain.m_pBase != nullptr) g_Global.m_GUI_Mgr.m_Chain.m_pBase->StartSlotCooldown(dwSkillID);
  return true;
}

DWORD CVLMClient_YuanShen::GetDefaultAttackSkill() {
  if (m_pCurrent == nullptr || g_Global.m_pHero == nullptr) return 0;
  const BYTE byClass = CVLMCommon_Animal::SubSort(g_Global.m_pHero->GetTypeID());
  // The family table covers classes 0 to 3, so any other class has no basic attack here and must
  // not index it.
  if (byClass >= 4) return 0;
  for (const auto& entry : m_pCurrent->mapSkillCD) {
    // The comparison uses the family number taken from the id, while the result is the full id the
    // soul knows.
    if (static_cast<DWORD>(CVLMCommon_Skill::Index(entry.first)) == kBasicAttack[byClass]) return entry.first;
  }
  return 0;
}

DWORD CVLMClient_YuanShen::FindSkillByGroup(DWORD dwGroup) {
  if (m_pCurrent == nullptr) return 0;
  for (const auto& entry : m_pCurrent->mapSkillCD) {
    const CVLMCommon_Table_Skill* pRow = SkillRow(entry.first);
    if (pRow != nullptr && pRow->m_dwValue43 == dwGroup) return entry.first;
  }
  return 0;
}

DWORD CVLMClient_YuanShen::GetPassiveSkillPoints() {
  if (m_pCurrent == nullptr) return 0;
  DWORD dwSum = 0;
  for (const auto& entry : m_pCurrent->mapSkillCD) {
    const CVLMCommon_Table_Skill* pRow = SkillRow(entry.first);
    if (pRow != nullptr && pRow->m_nSkillType == 1) dwSum += CVLMCommon_Skill::Level(entry.first);
  }
  // The levels of all known skills of type 1 are summed and the first six do not count: levels 4
  // and 5 give 9 - 6 = 3, and a sum of 6 gives 0. The test keeps a smaller sum from wrapping below
  // zero.
  return dwSum <= 5 ? 0 : dwSum - 6;
}

DWORD CVLMClient_YuanShen::GetFactionSkill(DWORD dwSlot) {
  return m_pCurrent != nullptr && dwSlot < msc_dwFactionSkillCount ? m_pCurrent->m_dwFactionSkill[dwSlot] : 0;
}

DWORD CVLMClient_YuanShen::GetAddAttrTotal(DWORD dwSoul, DWORD dwAttr) {
  CSoul* pSoul = GetSoul(static_cast<int>(std::min<DWORD>(dwSoul, msc_nSouls)));
  const CYuanShen2Client* pInfo = GetSoulInfo(dwSoul);
  if (pSoul == nullptr || pInfo == nullptr || dwAttr >= msc_dwAddAttrCount) return 0;
  // The class is that of the asked soul, not of the hero's present look, because each soul can
  // have its own class.
  const BYTE byClass = CVLMCommon_Animal::SubSort(pInfo->m_dwTypeID);
  if (byClass >= CVLMCommon_Table_AddAttr::msc_dwClassCount) return 0;
  DWORD dwTotal = 0;
  for (DWORD dwGrade = 1; dwGrade <= msc_dwAddAttrGrades; ++dwGrade) {
    const CVLMCommon_Table_AddAttr* pRow =
        CVLMCommon::m_AddAttrMgr.Query(static_cast<AttrDan::E_RoleAttrDanType>(dwAttr), dwGrade);
    // The pill level is a stored value: it counts at most the row's pills.
    const DWORD dwLevel = std::min<DWORD>(pSoul->GetAddAttrLevel(dwAttr, dwGrade), CVLMCommon_Table_AddAttr::msc_dwPillCountMax);
    // A row holds the finished total for each class and level, so one lookup per grade is enough
    // and the sum runs over the grades. A grade without a row adds nothing.
    if (pRow != nullptr) dwTotal += pRow->m_dwTotal[byClass][dwLevel];
  }
  return dwTotal;
}

BYTE CVLMClient_YuanShen::GetAddAttrLevel(DWORD dwAttr, DWORD dwGrade) {
  return m_pCurrent != nullptr ? m_pCurrent->GetAddAttrLevel(dwAttr, dwGrade) : 0;
}

bool CVLMClient_YuanShen::SetAddAttrLevel(DWORD dwAttr, DWORD dwGrade, BYTE byLevel) {
  // A server value names the attribute and grade: both are checked before they index.
  if (m_pCurrent == nullptr || dwAttr >= msc_dwAddAttrCount || dwGrade < 1 || dwGrade > msc_dwAddAttrGrades)
    return false;
  m_pCurrent->m_byAddAttr[dwAttr * msc_dwAddAttrGrades + dwGrade - 1] = byLevel;
  return true;
}

void CVLMClient_YuanShen::SetAddAttrBlock(DWORD dwSoul, const BYTE (&byLevels)[msc_dwAddAttrCount * msc_dwAddAttrGrades]) {
  CSoul* pSoul = GetSoul(static_cast<int>(std::min<DWORD>(dwSoul, msc_nSouls)));
  if (pSoul != nullptr) std::memcpy(pSoul->m_byAddAttr, byLevels, sizeof pSoul->m_byAddAttr);
}

// The blocks must lie back to back, one for each soul in dwCount, with soul i starting at i times
// the block size. Blocks past the last soul are not read. The copy also replaces the leading
// numbers set by the constructor.
void CVLMClient_YuanShen::SetGrowthBlock(DWORD dwCount, const BYTE* pBlocks) {
  if (pBlocks == nullptr) return;
  dwCount = std::min<DWORD>(dwCount, msc_nSouls);
  for (DWORD i = 0; i < dwCount; ++i)
    std::memcpy(m_Souls[i].m_byGrowth, pBlocks + i * sizeof m_Souls[i].m_byGrowth, sizeof m_Souls[i].m_byGrowth);
}

// Both arrays must hold msc_dwShortcutCount entries. The slot number is not taken from the caller
// but follows from the position.
void CVLMClient_YuanShen::SetShortcuts(DWORD dwSoul, const BYTE* pKinds, const DWORD* pIDs) {
  CSoul* pSoul = GetSoul(static_cast<int>(std::min<DWORD>(dwSoul, msc_nSouls)));
  if (pSoul == nullptr || pKinds == nullptr || pIDs == nullptr) return;
  for (DWORD i = 0; i < msc_dwShortcutCount; ++i) {
    pSoul->m_Shortcuts[i].m_byType = pKinds[i];
    pSoul->m_Shortcuts[i].m_dwID = pIDs[i];
    pSoul->m_Shortcuts[i].m_bySlot = static_cast<BYTE>(i);
  }
}

void CVLMClient_YuanShen::SetSkillMaps(const std::vector<std::map<DWORD, double>>& vecMaps) {
  // Maps beyond the last soul are ignored, and a soul for which no map came keeps the one it has.
  for (size_t i = 0; i < vecMaps.size() && i < static_cast<size_t>(msc_nSouls); ++i) m_Souls[i].mapSkillCD = vecMaps[i];
}

void CVLMClient_YuanShen::SetFateStars(const BYTE (&byCounts)[msc_nSouls], const std::vector<CFateStar>& vecEntries) {
  size_t next = 0;
  for (int i = 0; i < msc_nSouls; ++i) {
    CSoul& soul = m_Souls[i];
    soul.m_byFateStarCount = byCounts[i];
    // The entries of all souls stand in one list, split by the counts: counts 2, 1 and 0 give
    // entries 0 and 1 to the first soul and entry 2 to the second. A dropped entry still moves the
    // position on, which keeps the later souls in step. Slots without an entry keep their old
    // star.
    for (DWORD n = 0; n < byCounts[i] && next < vecEntries.size(); ++n, ++next) {
      const CFateStar& entry = vecEntries[next];
      // The entry's first byte names its slot; slots past the eighth are dropped.
      const BYTE bySlot = entry.m_byData[0];
      if (bySlot < msc_dwFateStarCount) soul.m_FateStars[bySlot] = entry;
    }
  }
}

void CVLMClient_YuanShen::SetShortcut(DWORD dwSoul, BYTE byType, DWORD dwSlot, DWORD dwID) {
  CSoul* pSoul = GetSoul(static_cast<int>(std::min<DWORD>(dwSoul, msc_nSouls)));
  if (pSoul == nullptr || dwSlot >= msc_dwShortcutCount) return;
  pSoul->m_Shortcuts[dwSlot].m_byType = byType;
  pSoul->m_Shortcuts[dwSlot].m_dwID = dwID;
  pSoul->m_Shortcuts[dwSlot].m_bySlot = static_cast<BYTE>(dwSlot);
}

void CVLMClient_YuanShen::ResetShortcuts(DWORD dwSoul, DWORD dwTypeID, DWORD dwList) {
  CSoul* pSoul = GetSoul(static_cast<int>(std::min<DWORD>(dwSoul, msc_nSouls)));
  if (pSoul == nullptr) return;
  std::memset(pSoul->m_Shortcuts, 0, sizeof pSoul->m_Shortcuts);
  // Clearing the array also wiped the slot numbers, so they are written again even for shortcuts
  // that stay empty.
  for (DWORD i = 0; i < msc_dwShortcutCount; ++i) pSoul->m_Shortcuts[i].m_bySlot = static_cast<BYTE>(i);
  // The defaults for this class and list go through SetShortcut, which drops a table slot outside
  // the bar.
  for (const auto& entry : CVLMCommon::m_Table_YS_ShortcutMgr.Query(dwTypeID, dwList))
    SetShortcut(dwSoul, static_cast<BYTE>(entry.m_dwType), entry.m_bySlot, entry.m_dwID);
}

void CVLMClient_YuanShen::SetCurrentLevel(WORD wLevel) {
  // The pointer leads into the role record, so the new level is at once what GetSoulInfo shows for
  // this soul.
  if (m_pCurrentInfo != nullptr) m_pCurrentInfo->m_wLevel = wLevel;
}

CVLMClient_YuanShen::CSoul* CVLMClient_YuanShen::FindSoulByItemID(DWORD dwItemID) {
  const DWORD dwCount = GetSoulCount();
  for (DWORD i = 0; i < dwCount; ++i) {
    for (const CVLMClient_Item* pItem : m_Souls[i].m_pItems)
      if (pItem != nullptr && pItem->m_dwID == dwItemID) return &m_Souls[i];
  }
  return nullptr;
}

void CVLMClient_YuanShen::LoadSoulItems() {
  CPlayer2Client* pRole = GetRole();
  if (pRole == nullptr) return;
  const DWORD dwCount = std::min<DWORD>(pRole->m_byYuanShenCount, msc_nSouls);
  // The time is taken once, so all items of this run are measured against the same moment.
  const DWORD dwNow = CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
  for (DWORD i = 0; i < dwCount; ++i) {
    CSoul& soul = m_Souls[i];
    // Freeing the old items first allows the function to run again without doubling or losing any.
    soul.ClearItems();
    for (CItem2Client& packed : pRole->m_YuanShen[i].m_Items) {
      if (packed.m_dwTypeID == 0) continue;
      // The packed slot is a stored value: one outside the 15 places leaves the item out.
      const BYTE bySlot = packed.m_byValue1;
      if (bySlot >= msc_dwEquipCount) continue;
      // The work is done on a copy, so the packed record keeps its stored time and a later load
      // can start from it again.
      CItem2Client record = packed;
      record.m_dwTime = TimeLeft(record.m_dwTime, dwNow);
      record.m_byValue0 = 1;  // worn
      CVLMClient_Item* pItem = g_Global.NewClientItem(&record);
      if (pItem == nullptr) continue;
      pItem->m_byPlaceKind = 1;
      pItem->m_dwPlace = bySlot;
      // Two packed items can name the same slot. The later one takes it and the earlier is freed,
      // since nothing else would hold it.
      if (soul.m_pItems[bySlot] != nullptr) CVLMClient_Core_Global::DeleteClientItem(soul.m_pItems[bySlot]);
      soul.m_pItems[bySlot] = pItem;
    }
  }
}

void CVLMClient_YuanShen::PackSoulItems() {
  CPlayer2Client* pRole = GetRole();
  if (pRole == nullptr) return;
  const DWORD dwCount = std::min<DWORD>(pRole->m_byYuanShenCount, msc_nSouls);
  for (DWORD i = 0; i < dwCount; ++i) {
    CYuanShen2Client& entry = pRole->m_YuanShen[i];
    // A zero type id marks an entry as unused, and LoadSoulItems skips it; the fields not cleared
    // here therefore do not matter.
    for (CItem2Client& packed : entry.m_Items) {
      packed.m_dwTypeID = 0;
      packed.m_dwTime = 0;
    }
    DWORD dwNext = 0;
    for (DWORD slot = 0; slot < msc_dwEquipCount; ++slot) {
      const CVLMClient_Item* pItem = m_Souls[i].m_pItems[slot];
      if (pItem == nullptr) continue;
      // Items are packed without gaps and carry their slot with them: items in slots 2 and 7 go to
      // entries 0 and 1 with m_byValue1 set to 2 and 7. The time is not written back and stays 0.
      CItem2Client& packed = entry.m_Items[dwNext++];
      packed.m_dwID = pItem->m_dwID;
      packed.m_dwTypeID = pItem->m_dwTypeID;
      packed.m_byValue0 = 1;
      packed.m_byValue1 = static_cast<BYTE>(slot);
      packed.m_byCount = pItem->m_byCount;
      packed.m_dwValue = pItem->m_dwValue;
      packed.m_byFlag = pItem->m_byBind != 0 ? 1 : 0;
    }
  }
}

bool CVLMClient_YuanShen::CanActivateSoul(DWORD dwIndex) {
  // Only the second soul can be activated, and only while the hero has no more than one. The level
  // needed comes from the configuration.
  if (dwIndex != 1 || g_Global.m_pHero == nullptr) return false;
  const CPlayer2Client* pRole = GetRole();
  if (pRole == nullptr || pRole->m_byYuanShenCount > 1) return false;
  return g_Global.m_pHero->GetLevel() >= CVLMCommon::m_TableConfig.m_dwParam[12];
}

bool CVLMClient_YuanShen::CanChangeSoul(DWORD dwIndex) {
  // Besides refusing a soul the hero does not have, this keeps the index within m_Souls for the
  // loop below. The first check that fails picks the text shown.
  if (dwIndex >= GetSoulCount()) {
    g_Global.ShowRollingText(16035);
    return false;
  }
  if (m_pCurrent != nullptr && dwIndex == m_dwCurrent) {
    g_Global.ShowRollingText(16036);
    return false;
  }
  for (const CVLMClient_Item* pItem : m_Souls[dwIndex].m_pItems) {
    if (pItem != nullptr) {
      g_Global.ShowRollingText(16038);
      return false;
    }
  }
  // The bag is the items feature's; until it answers, the needed item counts as missing.
  g_Global.ShowRollingText(16037);
  return false;
}

bool CVLMClient_YuanShen::RequestSwitchSoul(DWORD dwIndex) {
  // A running cooldown is reported before the other checks, so asking for the active soul during
  // it shows 16007 and not 16009.
  if (m_dSwitchCD != 0.0) {
    g_Global.ShowRollingText(16007);
    return false;
  }
  if (m_pCurrent != nullptr && dwIndex == m_dwCurrent) {
    g_Global.ShowRollingText(16009);
    return false;
  }
  if (dwIndex >= GetSoulCount()) return false;
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoFight.Stop();
  // The flag is raised before the message goes out and is lowered by the handlers of the finished
  // or refused switch.
  g_Global.m_bSoulSwitching = 1;
  return vlm_request::Send<CVLMCommon_Msg_C2G_YuanShenSwitch277>(vlm_request::R_NONE, static_cast<BYTE>(dwIndex));
}

// The choice counts only the rows that share the hero's index number, starting at 0 and in table
// order: choice 1 is the second such row. When there are fewer rows the result is 0, which the
// request functions take as no class.
DWORD CVLMClient_YuanShen::ChoiceTypeID(DWORD dwChoice) {
  if (g_Global.m_pHero == nullptr) return 0;
  const uint16_t wIndex = CVLMCommon_Animal::Index(g_Global.m_pHero->GetTypeID());
  DWORD n = 0;
  for (const auto* pRow : g_Global.m_TablePlayerBaseMgr.Rows()) {
    if (pRow == nullptr || CVLMCommon_Animal::Index(static_cast<uint32_t>(pRow->m_nTypeID)) != wIndex) continue;
    if (n++ == dwChoice) return static_cast<DWORD>(pRow->m_nTypeID);
  }
  return 0;
}

bool CVLMClient_YuanShen::RequestChangeSoul(DWORD dwIndex, DWORD dwChoice) {
  // The item lock comes before the soul's checks here.
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  CYuanShen2Client* pInfo = GetSoulInfo(dwIndex);
  const DWORD dwTypeID = ChoiceTypeID(dwChoice);
  if (pInfo == nullptr || dwTypeID == 0) return false;
  // Choosing the class the soul already has is refused here with a text, without asking the
  // server.
  if (pInfo->m_dwTypeID == dwTypeID) {
    g_Global.ShowRollingText(16039);
    return false;
  }
  return vlm_request::Send<CVLMCommon_Msg_C2G_YuanShenChange>(vlm_request::R_NONE, static_cast<BYTE>(dwIndex), dwTypeID);
}

bool CVLMClient_YuanShen::RequestActivateSoul(DWORD dwChoice) {
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return false;
  const DWORD dwTypeID = ChoiceTypeID(dwChoice);
  if (dwTypeID == 0) return false;
  // Only the class is sent. Where the soul goes is settled when the answer arrives, by the count
  // of souls at that time.
  return vlm_request::Send<CVLMCommon_Msg_C2G_YuanShenActivate>(vlm_request::R_NONE, dwTypeID);
}

// The window reads the store anew, so this belongs after the data has been written. Without an
// open souls window there is nothing to do.
void CVLMClient_YuanShen::RefreshWindows() {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pAvatarSouls != nullptr) chain.m_pAvatarSouls->Refresh();
}
