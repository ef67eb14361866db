// The local player's skill use: the refusal chain of H_Attack, following a target with a
// skill, ground-target skills (arming, the point's clamping, casting) and the mount toggle.
// The server decides the outcome; the client only sends the attack request (210).
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "RXKernel_Memory.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GroudEffect.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_NPC.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_MiniMap.h"

// Optional hook, null by default. H_Attack calls it before its first check, so refused uses are
// reported as well.
void (*CVLMClient_Hero::ms_pfnAttackTrace)(const CAttackCall& call) = nullptr;

namespace {

constexpr DWORD kWeaponSlot = 11;
constexpr DWORD kMountSlot = 13;
constexpr DWORD kGroundMapIndex = 1500;  // ground skills that show the mini map while armed

// The skill row's cells the skill use reads.
float Range(const CVLMCommon_Table_Skill* r) { return r->m_fValue19; }
double CastTime(const CVLMCommon_Table_Skill* r) { return r->m_dValue20; }
DWORD MPCost(const CVLMCommon_Table_Skill* r) { return static_cast<DWORD>(r->m_nValue22); }
float AreaRadius(const CVLMCommon_Table_Skill* r) { return r->m_fValue23; }
bool Interruptible(const CVLMCommon_Table_Skill* r) { return r->m_nValue24 != 0; }
DWORD RequiredItem(const CVLMCommon_Table_Skill* r) { return static_cast<DWORD>(r->m_nValue26); }
bool ClampsPoint(const CVLMCommon_Table_Skill* r) { return r->m_nValue27 != 0; }
const std::wstring& CursorText(const CVLMCommon_Table_Skill* r) { return r->m_wstrText4; }
double AttackTime(const CVLMCommon_Table_Skill* r) { return r->m_dValue15; }

// ID 0 stands for no skill and gives null without a query; callers must test the result before
// passing it to the cell readers above.
CVLMCommon_Table_Skill* Row(DWORD dwSkillID) {
  return dwSkillID != 0 ? CVLMCommon::m_TableSkillMgr.Query(dwSkillID) : nullptr;
}

// The test for 0 keeps an empty skill ID from counting as the class attack when the hero has no
// default attack skill either.
bool IsClassAttack(CVLMClient_Hero* pHero, DWORD dwSkillID) {
  return dwSkillID != 0 && dwSkillID == pHero->GetDefaultAttackSkill();
}

// Height is ignored, so a target on a slope or ledge is as near as its position on the ground
// plane.
float Horizontal(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  const float dx = a.x - b.x;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

// Runs the refusals in a fixed order, then branches on the launch type: target skills end in
// Follow, ground skills are armed or cast. The order decides which failure number is kept when
// several reasons apply. A result of 1 means the use was handled, which includes merely following
// or arming; 0 means it was refused or had nothing to act on, and some of those returns leave no
// failure number.
int CVLMClient_Hero::H_Attack(DWORD dwSkillID, CVLMCommon_Animal* pTarget, const D3DXVECTOR3* pPos, int nFlag,
                              int bShowText) {
  // The hook runs before the failure fields are reset, so reading them from inside it shows the
  // result of the previous use.
  if (ms_pfnAttackTrace != nullptr) {
    CAttackCall call{dwSkillID, 0, 0, pPos != nullptr ? 1 : 0, D3DXVECTOR3(0.0f, 0.0f, 0.0f), nFlag, bShowText};
    if (pTarget != nullptr) {
      call.dwTargetTypeID = pTarget->GetTypeID();
      call.dwTargetID = pTarget->m_dwID;
    }
    if (pPos != nullptr) call.vPos = *pPos;
    ms_pfnAttackTrace(call);
  }
  m_dwLastFailure = 0;
  m_dwLastFailureText = 0;
  // A refusal: its number (shown in a box for debugging), its text with bShowText (or always).
  auto refuse = [&](DWORD dwNumber, DWORD dwText, bool bAlways = false) {
    // The number is kept even when the text is suppressed; the failure text is stored only if it
    // is really shown.
    m_dwLastFailure = dwNumber;
    if (dwText != 0 && (bShowText != 0 || bAlways)) {
      m_dwLastFailureText = dwText;
      ShowNotice(dwText);
    }
    if (m_bDebugFailure != 0) MessageBoxW(g_Global.m_hWnd, std::to_wstring(dwNumber).c_str(), L"", MB_OK);
    return 0;
  };
  // The class attack is exempt from the pending-attack, status bit 5 and cooldown refusals below.
  const bool bClassAttack = IsClassAttack(this, dwSkillID);

  if (g_Global.HaveNetWork() == 0) return refuse(1, 0);
  if (m_bAttackPending != 0 && !bClassAttack) return refuse(2, 0);
  if (m_StatusBits.Test(12)) return refuse(3, 0);
  switch (static_cast<DWORD>(m_eState)) {
    case 4: case 5: case 6: case 12: case 13: case 17: {
      // In state 13 a class attack on a target turns into a plain follow, with skill 0 instead of
      // the attack.
      if (m_eState == 13 && bClassAttack && pTarget != nullptr) {
        Follow(pTarget->GetTypeID(), pTarget->m_dwID, 0);
        return 1;
      }
      // The target being attacked with this very skill: the attack goes on; as with the
      // target followed with it below, there is nothing to do and nothing to show.
      if (pTarget != nullptr && dwSkillID == m_SkillParam.dwID && pTarget->GetTypeID() == m_SkillParam.dwTargetTypeID &&
          pTarget->m_dwID == m_SkillParam.dwTargetID && !pTarget->IsDead())
        return refuse(7, 0);
      const CVLMCommon_Table_Skill* pCur = Row(m_SkillParam.dwID);
      // A running skill whose row is not found does not block the new one; only a row that forbids
      // interruption does.
      if (pCur != nullptr && !Interruptible(pCur)) return refuse(4, 2511);
      break;
    }
    default: break;
  }
  if (m_bPKRequest != 0) return refuse(5, 2517);
  // Activity 56: its first counter is its flag, the second its count.
  if (const CVLMClient_CopyInfo::CHuoDongInfo* pActivity = g_Global.m_HeroCopyInfo.GetActivity(56)) {
    // Refused only when the flag is 0 and the count has reached 2; a count of 1 still passes.
    if (pActivity->dwCounter[0] == 0 && pActivity->dwCounter[1] >= 2) return refuse(6, 2528);
  }
  // Using the same skill again on the target already being followed would only restart the same
  // approach, so it ends silently. The mount skill is excluded because a repeated use must toggle
  // again.
  if (m_SkillParam.dwID != msc_dwMountSkill && m_SkillParam.dwID == dwSkillID && pTarget != nullptr &&
      pTarget->GetTypeID() == m_dwFollowTypeID && pTarget->m_dwID == m_dwFollowID)
    return refuse(7, 0);
  const CVLMCommon_Table_Skill* pRow = Row(dwSkillID);
  if (pRow == nullptr) return refuse(8, 0);
  if (m_StatusBits.Test(5) && !bClassAttack) return refuse(9, 2503);
  if (static_cast<DWORD>(pRow->m_Index) == 90) {
    // For index 90 the map's permission takes the place of the weapon check, and its text appears
    // even when bShowText is 0.
    if (g_Global.m_Map.m_dwSkillPermission == 0) return refuse(10, 2514, true);
  } else if (pRow->m_bNeedWeapon) {
    CVLMClient_Item* pWeapon = m_Equip.GetItem(static_cast<BYTE>(kWeaponSlot));
    // An item of subsort 25 in the weapon slot counts as no weapon.
    if (pWeapon == nullptr || CVLMCommon_Animal::SubSort(pWeapon->m_dwTypeID) == 25) return refuse(11, 2502);
  }
  if (!HasSkill(dwSkillID)) return refuse(12, 1510);
  bool bCooling = QuerySkill(dwSkillID) != 0.0;
  // A skill is cooling through its own timer or through any shared group it belongs to. The group
  // number is checked against the array size before it is used as an index.
  for (DWORD dwGroup : pRow->m_setCommonCDGroup) {
    if (dwGroup < msc_dwSkillCommonCDGroupMax && m_dSkillCommonCD[dwGroup] != 0.0) bCooling = true;
  }
  if (bCooling) {
    g_Global.CancelMouseSkill();
    // The class attack goes on despite the cooldown, though the mouse skill has been cancelled for
    // it as well.
    if (!bClassAttack) return refuse(13, 0);
  }
  // The mount toggle leaves the chain here, ahead of the mana, item and riding checks. Further
  // down, the riding check could refuse a mounted hero the very skill that dismounts.
  if (dwSkillID == msc_dwMountSkill) {
    ToggleMount();
    return 1;
  }
  if (GetMP() < MPCost(pRow)) return refuse(14, 2505);
  if (RequiredItem(pRow) != 0 && m_Bag.FindItemByType(RequiredItem(pRow)) == nullptr) return refuse(15, 2527);
  if (m_bMounted != 0 && dwSkillID != msc_dwCollectSkill && !pRow->m_bCanOnMount) return refuse(16, 2801);
  const CVLMCommon_Table_Map* pMap = g_Global.m_Map.m_pTableMap;
  // The map bans skills by the row's m_Index, not by the skill ID.
  if (pMap != nullptr && pMap->m_setBanSkill.count(static_cast<DWORD>(pRow->m_Index)) != 0) return refuse(17, 2519);

  const DWORD dwLaunch = static_cast<DWORD>(pRow->m_LaunchType);
  if (dwLaunch == 1 || dwLaunch == 3) {
    g_Global.CancelMouseSkill();
    // A skill usable only on oneself ignores the given target and is handed to Follow with the
    // hero as its own target.
    if (CVLMCommon_Skill::OnlyUse2Self(dwSkillID)) {
      Follow(GetTypeID(), m_dwID, dwSkillID);
      return 1;
    }
    if (pTarget == nullptr) return 0;
    if (pTarget == this) return refuse(18, 2510);
    if (g_Global.m_Buffer.HasBuffType(pTarget, 8) == 1) return refuse(19, 2515);
    bool bCheckNPC = true;
    if (Sort(pTarget->GetTypeID()) == SORT_PLAYER) {
      // Bit 1 of the flags permits players the hero may not attack, bit 2 those it may. With 1 an
      // attackable player is refused, with 2 a protected one is, and 3 takes both. For bit 1 a
      // refusal by CanAttackPlayer is therefore a welcome answer, so it is asked without text.
      const bool bFriendly = (pRow->m_byFlags & 1) != 0;
      if (CanAttackPlayer(pTarget->m_dwID, bFriendly ? 0 : 1) == 0) {
        if (!bFriendly) return 0;
      } else {
        if ((pRow->m_byFlags & 2) == 0) return refuse(20, 2509);
        auto* pPlayer = dynamic_cast<CVLMCommon_Player*>(pTarget);
        const DWORD dwMine = static_cast<DWORD>(GetFightAttackState());
        // The value 6 lies outside the level table, so a failed cast skips the lookup below
        // instead of indexing with a false mode.
        const DWORD dwTheirs = pPlayer != nullptr ? static_cast<DWORD>(pPlayer->GetFightAttackState()) : 6;
        if (pMap != nullptr && dwMine < 6 && dwTheirs < 6 && pTarget->GetLevel() < pMap->m_wAttackLevel[dwMine][dwTheirs])
          return refuse(21, 2506);
      }
      bCheckNPC = false;
    }
    if (bCheckNPC && Sort(pTarget->GetTypeID()) == SORT_NPC) {
      auto it = m_SkillFacts.mapNpcAttackable.find(pTarget->m_dwID);
      // Only an explicit 0 refuses the attack; a creature without an entry counts as attackable.
      if (it != m_SkillFacts.mapNpcAttackable.end() && it->second == 0) return refuse(22, 2518);
    }
    // No attack request is sent from this branch; Follow receives the target together with the
    // skill to use on it.
    Follow(pTarget->GetTypeID(), pTarget->m_dwID, dwSkillID);
    return 1;
  }
  // Launch types other than 1, 2 and 3 count as handled although nothing is done.
  if (dwLaunch != 2) return 1;

  // A ground skill: armed by a use without a point, cast by the next use with one.
  if (g_Global.m_dwPendingPointSkill == dwSkillID && nFlag == 0) return 0;
  if (nFlag == 0) {
    // The cancel comes before the new ID is stored, so it acts on the skill armed earlier and not
    // on this one.
    g_Global.CancelMouseSkill();
    g_Global.m_dwPendingPointSkill = dwSkillID;
    const std::wstring& strCursor = CursorText(pRow);
    // A lone dot means no cursor change, so it has to be ruled out before the search for a dot.
    // Text containing a dot is loaded as a ground effect; text without one is read as a cursor
    // mode, so 7 selects mode 7.
    if (strCursor != L".") {
      if (strCursor.find(L'.') != std::wstring::npos) {
        CVLMClient_GroudEffect* pMarker = RX_NEW(CVLMClient_GroudEffect, 1);
        // The marker is sized by diameter: a radius of 3 gives 6. On success the global pointer
        // takes it over; on failure it is deleted here and the skill remains armed without a
        // marker.
        if (pMarker->Init(strCursor.c_str(), 0.1f, 0.0f, 2.0f * AreaRadius(pRow), 5) != 0) {
          g_Global.m_pMousePlugSkillEffect = pMarker;
        } else {
          RX_DELETE(pMarker);
          MessageBoxW(g_Global.m_hWnd, strCursor.c_str(), strCursor.c_str(), MB_OK);
        }
      } else {
        g_Global.m_GUI_Mgr.m_Cursor.SetMode(static_cast<int>(std::wcstol(strCursor.c_str(), nullptr, 10)), 1);
      }
    }
    if (static_cast<DWORD>(pRow->m_Index) == kGroundMapIndex && g_Global.m_GUI_Mgr.m_Chain.m_pMiniMap != nullptr)
      g_Global.m_GUI_Mgr.m_Chain.m_pMiniMap->Show(1);
    return 1;
  }
  if (pPos == nullptr) return 0;
  D3DXVECTOR3 p = *pPos;
  // Rows that do not ask for clamping keep the chosen point, and one out of range is then turned
  // down by CanCastAt.
  if (ClampsPoint(pRow)) ClampGroundPoint(Range(pRow), p);
  CancelPath();
  // A point that fails sends nothing, yet the use counts as handled. The CancelMouseSkill after
  // the send is not reached, so another point can be chosen.
  if (!CanCastAt(dwSkillID, p)) return 1;
  // The play still running is removed before m_SkillParam is overwritten with the new skill.
  if (m_eState == STATE_ATTACK && m_pCurPlay != nullptr) {
    g_Global.DeleteSkillPlay(m_pCurPlay);
    m_pCurPlay = nullptr;
  }
  m_SkillParam.dwID = dwSkillID;
  // A skill without cast time starts its cooldown at once and raises m_bAttackPending, which makes
  // H_Attack refuse everything but the class attack with number 2. For a skill with cast time
  // neither happens here.
  if (CastTime(pRow) <= 0.0) {
    SetSkillCD(dwSkillID, pRow->m_dCD, -1);
    m_bAttackPending = 1;
  }
  // The number is raised before the message is filled, so each cast carries a new one. As a byte
  // it runs from 255 back to 0.
  ++m_byAttackSeq;
  m_StatusBits.Set(16);
  m_dAttackTimer = 0.0;
  m_dAttackTime = AttackTime(pRow);
  CVLMCommon_Msg_C2G_BeginAttack msg;
  msg.Fill(m_byAttackSeq, dwSkillID, p.x, p.z);
  g_Global.Send(&msg);
  g_Global.CancelMouseSkill();
  // Only a skill with cast time is played locally right away, with the hero entered as caster
  // before PlaySkill reads the parameters.
  if (CastTime(pRow) > 0.0) {
    m_SkillParam.dwID = dwSkillID;
    m_SkillParam.dwCasterID = m_dwID;
    m_SkillParam.dwCasterTypeID = GetTypeID();
    if (m_eState == STATE_ATTACK && m_pCurPlay != nullptr) {
      g_Global.DeleteSkillPlay(m_pCurPlay);
      m_pCurPlay = nullptr;
    }
    PlaySkill(&m_SkillParam, 1);
  }
  if (static_cast<DWORD>(pRow->m_Index) == kGroundMapIndex && g_Global.m_GUI_Mgr.m_Chain.m_pMiniMap != nullptr)
    g_Global.m_GUI_Mgr.m_Chain.m_pMiniMap->Show(0);
  return 1;
}

// Repeats the skill and shared cooldown checks and adds the distance. The comparison is strict: a
// point exactly at the range fails, while one pulled back to the range minus 0.5 passes.
bool CVLMClient_Hero::CanCastAt(DWORD dwSkillID, const D3DXVECTOR3& vPos) {
  const CVLMCommon_Table_Skill* pRow = Row(dwSkillID);
  if (pRow == nullptr || !HasSkill(dwSkillID)) return false;
  for (DWORD dwGroup : pRow->m_setCommonCDGroup) {
    if (dwGroup < msc_dwSkillCommonCDGroupMax && m_dSkillCommonCD[dwGroup] != 0.0) return false;
  }
  return Horizontal(GetPos(), vPos) < Range(pRow);
}

void CVLMClient_Hero::ClampGroundPoint(float fRange, D3DXVECTOR3& vPos) {
  const D3DXVECTOR3 home = GetPos();
  D3DXVECTOR3 d(vPos.x - home.x, 0.0f, vPos.z - home.z);
  const float fDistance = std::sqrt(d.x * d.x + d.z * d.z);
  // A point on the hero has no direction: nothing to pull or walk back.
  if (fDistance > 0.0f) {
    d.x /= fDistance;
    d.z /= fDistance;
    if (fDistance > fRange) {
      // Half a unit is kept back so that the point passes the strict range test. From a hero at
      // (0, 0) with range 10, the point (30, 40) lies 50 away in direction (0.6, 0.8) and becomes
      // (5.7, 7.6).
      vPos.x = home.x + d.x * (fRange - 0.5f);
      vPos.z = home.z + d.z * (fRange - 0.5f);
    }
    float fWalked = 0.0f;
    while (g_Global.m_Map.m_NavigationFinding.IsInBarrier(vPos.x, vPos.z)) {
      // The walk out of a barrier must end somewhere. With range 10 it takes at most 37 steps of
      // 0.25; if the point is still blocked, the hero's own position is used.
      if (fWalked + 0.25f >= fRange - 0.5f) {
        vPos.x = home.x;
        vPos.z = home.z;
        break;
      }
      fWalked += 0.25f;
      vPos.x -= d.x * 0.25f;
      vPos.z -= d.z * 0.25f;
    }
  }
  // The height is looked up last, because only now are x and z final.
  vPos.y = SceneHeight(vPos.x, vPos.z, vPos.y);
}

void CVLMClient_Hero::ToggleMount() {
  if (m_bMounted != 0) {
    Stop();
    // With status bit 2 set the hero has stopped but asks for no dismount. The mounted flag itself
    // is not changed here; the request only goes to the server.
    if (m_StatusBits.Test(2)) return;
    m_StatusBits.Set(8);
    CVLMCommon_Msg_C2G_BeginAttack msg;
    // Dismounting sends the present attack number unchanged, whereas Mount raises it first.
    msg.Fill(m_byAttackSeq, msc_dwMountSkill, GetTypeID(), m_dwID);
    g_Global.Send(&msg);
    return;
  }
  if (m_eState == 9 || m_eState == 13) return;
  // The order counts: a hero who cannot move never reaches Mount, and the standing state is set
  // only after Mount succeeds.
  if (CanMove() != 0 && Mount() != 0) SetState(STATE_STAND);
}

int CVLMClient_Hero::Mount() {
  // The item is looked up before Stop, so a hero without a mount keeps moving and only sees the
  // notice.
  CVLMClient_Item* pItem = m_Equip.GetItem(static_cast<BYTE>(kMountSlot));
  if (pItem == nullptr) {
    ShowNotice(2513);
    return 0;
  }
  Stop();
  ++m_byAttackSeq;
  CVLMCommon_Msg_C2G_BeginAttack msg;
  msg.Fill(m_byAttackSeq, msc_dwMountSkill, GetTypeID(), m_dwID);
  g_Global.Send(&msg);
  // The summon time stays with the hero: the skill-table row is shared by every user.
  auto* pZuoQi = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem);
  m_dMountCastTime = pZuoQi != nullptr ? pZuoQi->LevelValue0() : 0.0;
  // The time is dropped to 0 when the progress fact is off or the item is not of the mount class.
  if (m_SkillFacts.bMountProgress == 0) m_dMountCastTime = 0.0;
  m_SkillParam.dwID = msc_dwMountSkill;
  // The base class comes last, once the cast time and the skill ID it may need are in place. The
  // qualified name prevents this method from calling itself.
  return CVLMClient_Player::Mount();
}

// ---- the target key ----

bool CVLMClient_Hero::IsRecentTarget(DWORD dwID, DWORD dwTypeID) const {
  for (const auto& entry : m_vecRecentTargets) {
    // Entries hold the type ID first and the ID second, the reverse of this method's parameters;
    // swapping them compiles without complaint because both are DWORDs.
    if (entry.first == dwTypeID && entry.second == dwID) return true;
  }
  return false;
}

// Drops entries that are gone, dead, hidden or too far, then appends the new target. The list thus
// runs from oldest to newest, an order FindNextTarget relies on. A target already listed keeps its
// place.
void CVLMClient_Hero::NoteSelectedTarget(DWORD dwID, DWORD dwTypeID, float fRange) {
  const D3DXVECTOR3 home = GetPos();
  for (size_t i = 0; i < m_vecRecentTargets.size();) {
    CVLMClient_Core_Animal* p = g_Global.FindAnimal(m_vecRecentTargets[i].first, m_vecRecentTargets[i].second);
    if (p == nullptr || p->IsDead() || Horizontal(home, p->GetPos()) > fRange || !p->IsVisible()) {
      // After an erase the next entry moves into this index, so i must not advance.
      m_vecRecentTargets.erase(m_vecRecentTargets.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(dwTypeID, dwID);
  if (pTarget == nullptr || pTarget == this || IsRecentTarget(dwID, dwTypeID)) return;
  m_vecRecentTargets.emplace_back(dwTypeID, dwID);
  if (m_vecRecentTargets.size() > msc_dwRecentTargets) m_vecRecentTargets.erase(m_vecRecentTargets.begin());
}

// Looks for the nearest attackable player and the nearest monster not selected recently and
// returns the closer one. The result is not recorded here; it enters the list through
// NoteSelectedTarget, and without that call the next search can return the same target.
CVLMClient_Core_Animal* CVLMClient_Hero::FindNextTarget(float fRange) {
  const D3DXVECTOR3 home = GetPos();
  const float fLimit = std::min(fRange, 999.0f);
  CVLMClient_Core_Animal* pPlayer = nullptr;
  float fPlayer = 0.0f;
  for (auto& entry : g_Global.m_Players) {
    CVLMClient_Player* p = entry.second;
    if (p == nullptr || p == this || p->IsDead() || IsRecentTarget(p->m_dwID, p->GetTypeID())) continue;
    if (CanAttackPlayer(p->m_dwID, 0) == 0) continue;
    const float f = Horizontal(home, p->GetPos());
    if (f < fLimit && (pPlayer == nullptr || f < fPlayer)) {
      pPlayer = p;
      fPlayer = f;
    }
  }
  CVLMClient_Core_Animal* pMonster = nullptr;
  float fMonster = 0.0f;
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* p = entry.second;
    if (p == nullptr || SubSort(p->GetTypeID()) != 1 || p->IsDead() || IsRecentTarget(p->m_dwID, p->GetTypeID())) continue;
    const float f = Horizontal(home, p->GetPos());
    if (f < fLimit && (pMonster == nullptr || f < fMonster)) {
      pMonster = p;
      fMonster = f;
    }
  }
  // At equal distance the monster wins, since the comparison is strict.
  if (pPlayer != nullptr && pMonster != nullptr) return fPlayer < fMonster ? pPlayer : pMonster;
  if (pPlayer != nullptr) return pPlayer;
  if (pMonster != nullptr) return pMonster;
  // Nothing new: the first recent one that still fits comes round again.
  for (size_t i = 0; i < m_vecRecentTargets.size(); ++i) {
    const DWORD dwTypeID = m_vecRecentTargets[i].first;
    const DWORD dwID = m_vecRecentTargets[i].second;
    CVLMClient_Core_Animal* p = g_Global.FindAnimal(dwTypeID, dwID);
    if (p == nullptr) continue;
    // A listed player is tested again because modes, guild or team may have changed since the
    // selection. Distance is not measured in this fallback.
    const bool bFits = Sort(dwTypeID) == SORT_PLAYER ? CanAttackPlayer(dwID, 0) != 0
                                                    : Sort(dwTypeID) == SORT_NPC && SubSort(dwTypeID) == 1;
    if (!bFits) continue;
    // Removing the entry lets NoteSelectedTarget append it at the end. From A, B, C the search
    // returns A, and noting it leaves B, C, A, so repeated use cycles through all of them.
    m_vecRecentTargets.erase(m_vecRecentTargets.begin() + static_cast<long>(i));
    return p;
  }
  return nullptr;
}

// Unlike FindNextTarget this ignores the recent list, so repeated calls can return the same
// monster; null means none is in range.
CVLMClient_NPC* CVLMClient_Hero::FindNearestMonster(float fRange) {
  const D3DXVECTOR3 home = GetPos();
  const float fLimit = std::min(fRange, 999.0f);
  CVLMClient_NPC* pBest = nullptr;
  float fBest = 0.0f;
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* p = entry.second;
    if (p == nullptr || SubSort(p->GetTypeID()) != 1 || p->IsDead()) continue;
    if (p->GetTypeID() == 201019 || p->GetTypeID() == 201020) continue;
    auto attackable = m_SkillFacts.mapNpcAttackable.find(p->m_dwID);
    // The same table decides failure 22 in H_Attack, so a monster that would be refused there is
    // not offered here.
    if (attackable != m_SkillFacts.mapNpcAttackable.end() && attackable->second == 0) continue;
    // Only a monster without an owner, or owned by the hero or a teammate.
    const DWORD dwOwner = static_cast<DWORD>(p->m_nOwnerID);
    if (dwOwner != 0 && dwOwner != m_dwID && m_Team.GetMember(dwOwner) == nullptr) continue;
    const float f = Horizontal(home, p->GetPos());
    // While pBest is null the first monster within the limit is taken; without that test the
    // starting distance of 0 would beat every candidate.
    if (f < fLimit && (pBest == nullptr || f < fBest)) {
      pBest = p;
      fBest = f;
    }
  }
  return pBest;
}
