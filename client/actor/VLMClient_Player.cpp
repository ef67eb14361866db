/*
 * Decides how a player looks and how he appears to the hero. SetState and ProcessState settle the
 * state; UpdateStateAction turns it, together with weapon, mount and transformation, into action
 * numbers, which table rows turn into frame windows. Equipment, fashion, hair and wings are loaded
 * from the type id and the values stored in the player, so Rebuild can change the type and put the
 * look back in a fixed order. Name colour, mark and hostility are worked out on demand from buffs,
 * PK value, team, guild and the hero's activities.
 */
#include "VLMClient_Player.h"

#include <boost/format.hpp>

#include <string>

#include "RXKernel.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Team.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"

namespace {

// UpdateStateAction starts from these two markers. A state that leaves them in place keeps the
// current frames of the player and of the transform model, while the mount is still handed the 6.
constexpr DWORD kNoAction = CVLMClient_Table_PlayerZuoqiAction::msc_nNoAction;  // 55
constexpr DWORD kNoPose = 6;

// The fashion outfits of fashion mode 2, by sex.
constexpr DWORD kFixedFashionMale = 542037;
constexpr DWORD kFixedFashionFemale = 543037;

// The buffs that colour a name, first found wins.
struct NameBuff {
  DWORD dwBuffID;
  const wchar_t* pszColor;
};
constexpr NameBuff kNameBuffs[] = {
    {24322001, L"ffff9600"},
    {24322002, L"ff00ff00"},
    {24322003, L"ff377abe"},
    {24322004, L"ffc66def"},
};

// The buff looks of Rebuild: a guild-war banner (own guild 396, other 399), and 588.
constexpr DWORD kBuffGuildBanner = 24928001;
constexpr DWORD kBuffLook588 = 26138001;

// The frame window of an action number in the player's row; false for a number the row
// does not hold.
bool ActionFrames(const CVLMClient_Table_PlayerAction* pRow, DWORD dwAction, DWORD& dwFirst, DWORD& dwLast) {
  // On false the two outputs are left as they were, so callers must test the result before using
  // them.
  if (pRow == nullptr || dwAction >= CVLMClient_Table_PlayerAction::msc_dwActions) return false;
  dwFirst = static_cast<DWORD>(pRow->m_Frames[dwAction].first);
  dwLast = static_cast<DWORD>(pRow->m_Frames[dwAction].second);
  return true;
}

void LoadAnimatedPart(CVLMClient_Core_Animal* pActor, DWORD dwPart, const CVLMClient_Table_PlayerBaseMgr::CPart& part) {
  pActor->LoadPartModel(dwPart, part.m_wstrModel.c_str(), part.m_wstrAnim, 8);
}

}  // namespace

CVLMClient_Player::CVLMClient_Player()
    : m_byHair(0), m_byFace(0), m_dwFashionMode(FASHION_OWN), m_byWingKind(0), m_bWingsEnabled(1), m_dwGuildID(0),
      m_byNameMark(255), m_byTitleID(255), m_byReserved(0), m_byMountGrade(0), m_dwFashionItemTypeID(0),
      m_byFashionGrade(0), m_dwReserved{0, 0, 0}, m_vPeacePoint(0.0f, 0.0f, 0.0f), m_byPeacePoint(0) {}

CVLMClient_Player::~CVLMClient_Player() {}

// ---- states ----

bool CVLMClient_Player::SetState(STATE eState) {
  // States 15 and 16 are the jumps that Jump starts; a walk request is refused so that it cannot
  // cut them short.
  if (eState == STATE_WALK && (m_eState == 15 || m_eState == 16)) return false;
  // Dying dismounts first (an unmounted player goes straight to the new state).
  if ((eState == STATE_DYING || eState == STATE_DEAD) && m_bMounted != 0) SetMount(0);
  return CVLMClient_Core_Player::SetState(eState);
}

void CVLMClient_Player::ProcessState(double dt) {
  // With m_bBus set and a seat number of 8 or lower, states other than 18 and 23 are pushed to 18
  // at each step. If SetState refuses, the frames are still brought in line with the current
  // state.
  if (m_bBus != 0 && m_eState != 18 && m_eState != 23 && m_dwSeat <= 8) {
    if (!SetState(static_cast<STATE>(18))) UpdateStateAction();
  }
  if (InPeacefulArea()) {
    // Inside the area an unmounted player who stands, or is in state 10, changes to state 22;
    // outside it, state 22 goes back to standing. This comes before the core step, which then
    // works on the corrected state.
    if (m_bMounted == 0 && (m_eState == STATE_STAND || m_eState == 10)) SetState(static_cast<STATE>(22));
  } else if (m_eState == 22) {
    SetState(STATE_STAND);
  }
  CVLMClient_Core_Player::ProcessState(dt);
}

bool CVLMClient_Player::InPeacefulArea() {
  const DWORD map = g_Global.m_Map.m_dwMapTypeID;
  if (map == 20040 || map == 20041) return true;
  // A point of exactly (0, 0, 0) means that no peaceful point is set.
  if (m_vPeacePoint.x == 0.0f && m_vPeacePoint.y == 0.0f && m_vPeacePoint.z == 0.0f) return false;
  // The radius is one unit smaller than the configured value: a setting of 10 counts distances up
  // to 9.
  return Dist(&m_vPeacePoint) <= CVLMCommon::m_TableConfig.m_fValue95D - 1.0f;
}

int CVLMClient_Player::Jump(int bFlag) {
  // Jumping is possible from standing, walking and state 10, and not while mounted, busy or with
  // status bit 4 set. The result 1 tells that these checks passed and the jump state was
  // requested.
  if (m_eState != STATE_STAND && m_eState != STATE_WALK && m_eState != 10) return 0;
  if (m_bMounted != 0 || IsBusy() || m_StatusBits.Test(4)) return 0;
  SetState(static_cast<STATE>(bFlag != 0 ? 16 : 15));
  return 1;
}

// Maps an action number to the animation set that holds it: 12 gives set 0, 16 gives set 1, 42
// gives set 3 and 49 gives set 5. Numbers 52 to 54 give set 7 unless bRide is set; in that case,
// and from 55 up, the current set is kept.
DWORD CVLMClient_Player::AnimationSetOf(DWORD dwAction, bool bRide, DWORD dwCurrent) {
  if (dwAction <= 15) return 0;
  if (dwAction <= 37) return 1;
  if (dwAction <= 40) return 2;
  if (dwAction <= 42) return 3;
  if (dwAction <= 48) return 4;
  if (dwAction == 49) return 5;
  if (dwAction <= 51) return 6;
  if (dwAction <= 54 && !bRide) return 7;
  return dwCurrent;
}

// Each state chooses up to three independent things: the player's action, the mount's pose and the
// transform model's pose. The choices are collected first and applied after the switch, so a case
// only names what it changes.
void CVLMClient_Player::UpdateStateAction() {
  DWORD dwAction = kNoAction;
  DWORD dwMountPose = kNoPose;
  DWORD dwTransformPose = kNoPose;
  const bool bWeapon = m_pPart[11] != nullptr;
  const bool bRiding = m_bMounted != 0;
  const CVLMClient_Table_PlayerZuoqiAction& rider = g_Global.m_PlayerZuoqiActionMgr;
  // The rider's action depends on the mount's item type. If the table answers 55, the player's
  // frames are left alone.
  auto ride = [&](int nKind) { return static_cast<DWORD>(rider.GetAction(static_cast<int>(m_Zuoqi.m_dwItemTypeID), nKind)); };
  switch (static_cast<DWORD>(m_eState)) {
    case 1:
      dwAction = bRiding ? ride(0) : (bWeapon ? 4 : 0);
      if (bRiding) dwMountPose = 0;
      dwTransformPose = 0;
      break;
    case 2:
      dwAction = bRiding ? ride(1) : (bWeapon ? 5 : 1);
      if (bRiding) dwMountPose = 1;
      dwTransformPose = 1;
      break;
    case 3:
      dwAction = 8;
      dwTransformPose = 3;
      break;
    // These states choose no action for the player here, so his frames stay as they are; only a
    // transform model gets a pose.
    case 4:
    case 5:
    case 9:
      dwTransformPose = 2;
      break;
    case 7:
      // A mounted player keeps his current frames in this state, and the mount gets no pose
      // either.
      dwAction = bRiding ? kNoAction : 0;
      dwTransformPose = 0;
      break;
    case 8:
      dwAction = bRiding ? ride(0) : 16;
      if (bRiding) dwMountPose = 0;
      dwTransformPose = 0;
      break;
    case 10:
      dwAction = bRiding ? ride(2) : (bWeapon ? 6 : 2);
      if (bRiding) dwMountPose = 5;
      dwTransformPose = 0;
      break;
    case 11:
      dwAction = 9;
      dwTransformPose = 4;
      break;
    case 14:
      dwAction = bWeapon ? 7 : 3;
      dwTransformPose = 0;
      break;
    case 15: dwAction = 10; break;
    case 16: dwAction = 11; break;
    case 18:
    case 23: dwAction = 12; break;
    case 19: dwAction = 41; break;
    case 20: dwAction = 42; break;
    case 22: dwAction = 49; break;
    default: break;
  }
  m_Zuoqi.SetAction(dwMountPose);
  if (dwAction != kNoAction) {
    // bRide is passed as false, so actions 52 to 54 select set 7 for a rider too.
    SetAnimation(AnimationSetOf(dwAction, false, m_dwAnimation));
    const CVLMClient_Table_PlayerAction* pRow = g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(m_dwTypeID));
    DWORD dwFirst = 0;
    DWORD dwLast = 0;
    // A type id without an action row is reported in a message box, while an action number beyond
    // the row is skipped silently.
    if (pRow == nullptr) {
      const std::wstring text = L"错误的 PLAYER TYPEID: " + std::to_wstring(static_cast<int>(m_dwTypeID));
      CRXKernel::MessageBox(text.c_str());
    } else if (ActionFrames(pRow, dwAction, dwFirst, dwLast)) {
      SetAction(dwFirst, dwLast, 0.1);
    }
  }
  // The transform model has its own action table, looked up by its resource id. The window is
  // stored in the two members, and the 0.1 blend smooths the change.
  if (m_dwTransformState == 1 && dwTransformPose != kNoPose) {
    const CVLMClient_Table_NPCAction* pRow = g_Global.m_TableNPCActionMgr.Query(static_cast<int>(m_dwTransformResID));
    if (pRow != nullptr && dwTransformPose < CVLMClient_Table_NPCAction::msc_dwActions) {
      m_dwTransformFirst = static_cast<DWORD>(pRow->m_Frames[dwTransformPose].first);
      m_dwTransformLast = static_cast<DWORD>(pRow->m_Frames[dwTransformPose].second);
      if (m_pTransform != nullptr) m_pTransform->SetMerge(0.1);
    }
  }
}

// ---- look ----

const CVLMCommon_Table_PlayerBase* CVLMClient_Player::GetPlayerBase() {
  return CVLMCommon::m_TablePlayerBaseMgr.Query(SubSort(), m_wLevel);
}

void CVLMClient_Player::CreateBodyModel() {
  if (m_pPart[0] != nullptr) return;
  const auto* pRow = g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(m_dwTypeID));
  if (pRow == nullptr) return;
  const auto* pPart = g_Global.m_TablePlayerBaseMgr.QueryPart(static_cast<int>(m_dwTypeID), 3, 0, 0);
  if (pPart == nullptr || pPart->m_wstrModel.empty()) return;
  LoadAnimatedPart(this, 3, *pPart);
  SetScale(pRow->m_fScale);
}

void CVLMClient_Player::LoadDefaultParts() {
  const auto* pRow = g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(m_dwTypeID));
  if (pRow == nullptr) return;
  for (DWORD dwPart = 0; dwPart < msc_dwParts; ++dwPart) {
    const auto* pPart = g_Global.m_TablePlayerBaseMgr.QueryPart(static_cast<int>(m_dwTypeID), static_cast<BYTE>(dwPart), 0, 0);
    if (pPart == nullptr) continue;
    // Part 11 is given as an item type id instead of a model file, and 12 goes along as the second
    // slot; SetHairFace binds these two to the right-hand and left-hand weapon bones.
    if (dwPart == 11) {
      SetEquipPart(static_cast<DWORD>(pPart->m_nItemTypeID), 11, 12);
    } else {
      if (pPart->m_wstrModel.empty()) continue;
      LoadAnimatedPart(this, dwPart, *pPart);
    }
    // The scale is set again after each part, so that the model just loaded takes it too.
    SetScale(pRow->m_fScale);
  }
}

void CVLMClient_Player::SetHairFace(BYTE byHair, BYTE byFace) {
  // Hair is limited to 0 to 3, so 7 becomes 3; face is stored as given. Both are kept even when
  // the rows below are missing, because Rebuild passes them in again.
  m_byHair = byHair > 3 ? 3 : byHair;
  m_byFace = byFace;
  const auto* pRow = g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(m_dwTypeID));
  if (pRow == nullptr) return;
  if (g_Global.m_TablePlayerBaseMgr.QueryPart(static_cast<int>(m_dwTypeID), 0, m_byHair, m_byFace) == nullptr) return;
  SetScale(pRow->m_fScale);
  // The weapon models hang on bones of the part set. Sub-sort 2 carries a second weapon in slot
  // 12, which needs the left-hand bone.
  if (m_pPart[11] != nullptr) {
    m_pPart[11]->BindBone(m_pPart.Data(), L"右手武器");
    if (SubSort() == 2 && m_pPart[12] != nullptr) m_pPart[12]->BindBone(m_pPart.Data(), L"左手武器");
  }
}

void CVLMClient_Player::SetEquipLook(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) {
  // Fashion lives in m_pFashion and not in a part slot, so it must branch off before the slot
  // range is tested.
  if (dwPart == 14) {
    SetFashion(dwItemTypeID, byGrade);
    return;
  }
  // The part index comes from a message: one the actor has no model slot for is ignored.
  if (dwPart >= msc_dwParts) return;
  CVLMClient_Core_Player::SetEquipLook(dwItemTypeID, dwPart, byGrade);
  // Taking an item off sets its grade to 0, which also breaks both full-set flags below.
  m_dwPartGrade[dwPart] = dwItemTypeID != 0 ? byGrade : 0;
  // Both flags start at 1 and a single weak part clears them. Parts 1 and 3 to 11 count, part 2
  // does not: nine parts of grade 12 and one of grade 11 keep the grade 10 flag and lose the grade
  // 12 flag.
  m_bGrade10Set = m_bGrade12Set = 1;
  for (DWORD i = 1; i <= 11; ++i) {
    if (i == 2) continue;
    if (m_dwPartGrade[i] < 10) m_bGrade10Set = 0;
    if (m_dwPartGrade[i] < 12) m_bGrade12Set = 0;
  }
}

void CVLMClient_Player::SetFashion(DWORD dwItemTypeID, BYTE byGrade) {
  // The old model and effect go first, so each early return below leaves the player without
  // fashion and not with an outdated one.
  DeleteObj(m_pFashion);
  m_pFashion = nullptr;
  if (m_pFashionEffect != nullptr) g_Global.DeleteSkillPlay(m_pFashionEffect);
  m_pFashionEffect = nullptr;
  // Fixed mode swaps a worn outfit for the one of the player's sex but lets 0 still mean none. It
  // does not touch the stored item and grade, so the player's own choice survives.
  if (m_dwFashionMode == FASHION_FIXED) {
    if (dwItemTypeID != 0) dwItemTypeID = Sex() == 1 ? kFixedFashionMale : kFixedFashionFemale;
  } else {
    m_dwFashionItemTypeID = dwItemTypeID;
    m_byFashionGrade = byGrade;
  }
  if (dwItemTypeID == 0) return;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID);
  if (pItem == nullptr) return;
  const CVLMClient_Table_ItemRes* pRes = g_Global.m_TableItemResMgr.Query(static_cast<int>(pItem->m_dwResID));
  if (pRes == nullptr) return;
  const std::wstring& path = Sex() == 1 ? pRes->m_wstrMale : pRes->m_wstrFemale;
  const auto* pPart = g_Global.m_TablePlayerBaseMgr.QueryPart(static_cast<int>(m_dwTypeID), 0, 0, 0);
  if (path.empty() || pPart == nullptr) return;
  // The outfit borrows the eight animation names of part 0, so it is loaded with the same
  // animations as that part. The pointers refer to strings of the table row and are only used for
  // the NewObj call.
  const wchar_t* anims[8];
  for (int i = 0; i < 8; ++i) anims[i] = pPart->m_wstrAnim[i].c_str();
  m_pFashion = NewObj(path.c_str(), anims, 8);
  if (m_pFashion != nullptr) m_pFashion->SetScale(m_fScale);
  if (CVLMClient_Table_SkillPlay::DATA pData = g_Global.m_TableSkillPlay.GetFashionEffect(dwItemTypeID, 4, m_dwTypeID)) {
    CVLMClient_Skill_PlayParam param;
    param.dwID = dwItemTypeID;
    param.dwCasterTypeID = m_dwTypeID;
    param.dwCasterID = m_dwID;
    m_pFashionEffect = g_Global.NewSkillPlay(param, pData);
  }
}

int CVLMClient_Player::Create(DWORD dwTypeID, DWORD dwID) {
  const int n = CVLMClient_Core_Player::Create(dwTypeID, dwID);
  // The pointers to the two members let one loop fill both. Rows 10 and 12 match the grades behind
  // m_bGrade10Set and m_bGrade12Set. Create also runs again from Rebuild, so an existing effect is
  // freed first, and a missing row leaves the member null.
  CVLMClient_Skill_Play** plays[2] = {&m_pGrade10Effect, &m_pGrade12Effect};
  const DWORD rows[2] = {10, 12};
  for (int i = 0; i < 2; ++i) {
    if (*plays[i] != nullptr) g_Global.DeleteSkillPlay(*plays[i]);
    *plays[i] = nullptr;
    CVLMClient_Table_SkillPlay::DATA pData = g_Global.m_TableSkillPlay.GetFashionEffect(rows[i], 4, dwTypeID);
    if (pData == nullptr) continue;
    CVLMClient_Skill_PlayParam param;
    param.dwID = dwTypeID;
    param.dwCasterTypeID = dwTypeID;
    param.dwCasterID = dwID;
    *plays[i] = g_Global.NewSkillPlay(param, pData);
  }
  return n;
}

void CVLMClient_Player::Rebuild(DWORD dwTypeID) {
  // These values are copied before Create and written back afterwards, because a new creation
  // would otherwise lose them. Wings and hair follow once the new type's parts exist.
  const CStatusBits bits = m_StatusBits;
  const DWORD bShown = m_bShow[0];
  const WORD wLevel = m_wLevel;
  Create(dwTypeID, m_dwID);
  UpdateStateAction();
  SetLevel(wLevel);
  m_bShow[0] = bShown;
  m_StatusBits = bits;
  RefreshSoulLook();
  SetHairFace(m_byHair, m_byFace);
  // The look of a buff still running is applied last, on the rebuilt player. With both buffs
  // present the banner wins.
  if (const CVLMClient_Buffer::CBuff* pBanner = g_Global.m_Buffer.FindBuff(this, kBuffGuildBanner)) {
    SetTransform(1, pBanner->dwParam2 == m_dwGuildID ? 396 : 399);
  } else if (g_Global.m_Buffer.FindBuff(this, kBuffLook588) != nullptr) {
    SetTransform(1, 588);
  }
}

// The wing settings and the type id come from this player, but the models go onto pTarget, so a
// preview can wear them. Kind 0 or disabled wings remove what the target has, kind 2 adds the
// second model, and a type without a wing row leaves the target unchanged.
void CVLMClient_Player::LoadWingsOn(CVLMClient_Core_Animal* pTarget) {
  if (m_bWingsEnabled == 0 || m_byWingKind == 0) {
    pTarget->ReleaseWing();
    return;
  }
  const CVLMClient_Table_WingRes* pRow = g_Global.m_TableWingResMgr.Query(static_cast<int>(m_dwTypeID));
  if (pRow == nullptr) return;
  pTarget->LoadWing(pRow->m_wstrModel[0].c_str());
  if (m_byWingKind == 2) pTarget->LoadWing2(pRow->m_wstrModel[1].c_str());
}

void CVLMClient_Player::RefreshSoulLook() {
  LoadWingsOn(this);
  CVLMClient_Modal* pPreview = g_Global.m_GUI_Mgr.m_ModelMgr.FindModel(m_dwID);
  // The preview found by id may be this very object, whose wings were loaded in the line above.
  if (pPreview != nullptr && pPreview != this) LoadWingsOn(pPreview);
}

// ---- names and colours ----

namespace {

bool IsTeammate(DWORD dwID) {
  const CVLMClient_Team* pTeam = CVLMClient_Team::OfHero();
  return pTeam != nullptr && pTeam->GetMember(dwID) != nullptr;
}

bool IsHeroOrTeammate(CVLMClient_Player* pPlayer) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // The id is compared as well as the pointer, so a separate object that carries the hero's id
  // counts as the hero.
  if (pHero != nullptr && (pHero == pPlayer || pHero->m_dwID == pPlayer->m_dwID)) return true;
  return IsTeammate(pPlayer->m_dwID);
}

}  // namespace

std::wstring CVLMClient_Player::GetGuildColor() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Guild 0 is tested first, so two players without a guild are not taken for guild mates. Own
  // guild comes before allied guild, and any other guild takes the last colour.
  if (m_dwGuildID != 0) {
    if (pHero != nullptr && pHero->m_dwGuildID == m_dwGuildID) return L"ff3fdb02";
    if (pHero != nullptr && pHero->m_Guild.IsAllied(m_dwGuildID)) return L"ffaeec18";
    return L"ffe44e81";
  }
  return L"ffffffff";
}

// The order is the rule: a listed buff hides the PK colour, the PK colour hides the team colour,
// and the guild colour is used when none of them applies.
std::wstring CVLMClient_Player::GetNameColor() {
  for (const NameBuff& buff : kNameBuffs) {
    if (g_Global.m_Buffer.FindBuff(this, buff.dwBuffID) != nullptr) return buff.pszColor;
  }
  if (m_dwPK >= 2) return L"ffff0000";
  if (m_dwPK == 1) return L"ffff9600";
  if (IsHeroOrTeammate(this)) return L"ffbead84";
  return GetGuildColor();
}

// A PK value replaces the player's own mark in steps: 1 to 4 give 251, 5 to 9 give 252, 10 to 14
// give 253 and higher values 254. A value of 12 therefore shows 253.
BYTE CVLMClient_Player::GetNameMark() {
  if (m_dwPK == 0) return m_byNameMark;
  if (m_dwPK <= 4) return 251;
  if (m_dwPK <= 9) return 252;
  if (m_dwPK <= 14) return 253;
  return 254;
}

// The hero's activities decide, and the first matching group settles the answer, so the order of
// the tests matters when several are active. Without a hero, or for the hero himself, the answer
// is false.
bool CVLMClient_Player::IsHostileToHero() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || pHero == this || pHero->m_dwID == m_dwID) return false;
  const CVLMClient_CopyInfo& info = g_Global.m_HeroCopyInfo;
  auto any = [&](std::initializer_list<DWORD> ids) {
    for (DWORD id : ids)
      if (info.HasActivity(id)) return true;
    return false;
  };
  if (any({4, 34})) return true;
  // Here only members of the hero's guild are spared. Guild 0 does not count as a shared guild, so
  // players without one are hostile to each other.
  if (any({40, 49, 1013})) return !(m_dwGuildID != 0 && m_dwGuildID == pHero->m_dwGuildID);
  if (any({48, 55})) return !IsTeammate(m_dwID);
  if (any({46})) return true;
  // Outside the team a player is hostile as long as the first counter of the activity's record is
  // 0; a missing record counts the same way.
  if (any({56})) {
    if (IsTeammate(m_dwID)) return false;
    const CVLMClient_CopyInfo::CHuoDongInfo* pRecord = info.GetActivity(56);
    return pRecord == nullptr || pRecord->dwCounter[0] == 0;
  }
  return false;
}

std::wstring CVLMClient_Player::GetExtraName() {
  if (m_strExtraName.empty()) return std::wstring();
  const CVLMClient_Table_ChengJiu* pRow = g_Global.m_TableChengJiuMgr.Query(87);
  if (pRow == nullptr) return std::wstring();
  boost::wformat text(pRow->m_wstrTitle);
  // This must come before the name is fed in: by default a title without a placeholder would make
  // the format object throw for the surplus argument.
  text.exceptions(boost::io::no_error_bits);
  return (text % m_strExtraName).str();
}

// The image edges are inclusive: left 36 to right 71 is 36 pixels, the DestWidth of kind 2. Kind 3
// is an animated control running frames 0 to 5, and an unlisted kind gives an empty string.
std::wstring GetVIPIconXML(DWORD dwKind) {
  switch (dwKind) {
    case 1:
      return L"<control Type = image ID = 9001 Left = 0 Right = 35 Top = 38 Bottom = 54 DestWidth = 36 DestHeight = 17 "
             L"Path = \"gui/image/VIP.tga\" />";
    case 2:
      return L"<control Type = image ID = 9002 Left = 36 Right = 71 Top = 38 Bottom = 54 DestWidth = 36 DestHeight = 17 "
             L"Path = \"gui/image/VIP.tga\" />";
    case 3:
      return L"<control Type = smiles ID = 9003 IFS = 0.1 DestWidth = 35 DestHeight = 19 SFrame = 0 EFrame = 5 "
             L"Path = \"gui/image/VIP.tga\" />";
    case 255:
      return L"<control Type = image ID = 9002 Left = 72 Right = 97 Top = 38 Bottom = 52 DestWidth = 26 DestHeight = 15 "
             L"Path = \"gui/image/VIP.tga\" />";
    default:
      return std::wstring();
  }
}

std::wstring GetSexName(DWORD dwTypeID) {
  switch (CVLMCommon_Player::GetSex(dwTypeID)) {
    case 1: return L"男";
    case 2: return L"女";
    default: return std::wstring();
  }
}

std::wstring GetFactionName(DWORD dwClass) {
  switch (dwClass) {
    case 0: return L"琼华";
    case 1: return L"仙灵";
    case 2: return L"暗影";
    case 3: return L"鬼舞";
    // Any number above 3 reads as "all classes", so a wrong class number is not shown as an error.
    default: return L"全职业";
  }
}
