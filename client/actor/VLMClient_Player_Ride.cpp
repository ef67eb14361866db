// Riding of players: their own mount, a vehicle NPC's seat or a rideable creature's saddle,
// and the passenger linked to a partner who rides.
#include <cstdio>

#include "RXKernel.h"
#include "VLMClient_Global.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"

namespace {

// Column 0 of the ride action table holding this value also marks a vehicle with numbered seats
// instead of a saddle; SetBus and UpdateBus both branch on it.
constexpr DWORD kNoAction = CVLMClient_Table_PlayerZuoqiAction::msc_nNoAction;  // 55
// The skill play of getting on and off a mount.
constexpr DWORD kMountSkill = 1101010191;
// The highest seat number that seats the rider (state 18); higher seats keep its state.
constexpr DWORD kSeatedMax = 8;
// The rideable creatures whose rider fidgets between the creature's own states.
constexpr DWORD kFidgetCreatures[] = {700038, 700039};

// The rider pose kind of a state: 1 standing (0), 2 walking (1), 10 fidget (2); -1 none.
int PoseKind(DWORD dwState) {
  switch (dwState) {
    case 1: return 0;
    case 2: return 1;
    case 10: return 2;
    default: return -1;
  }
}

// Returns false for a null row or an action number past the table and leaves both outputs
// untouched, so callers can pass an unchecked Query result but may use the range only on true.
bool ActionFrames(const CVLMClient_Table_PlayerAction* pRow, DWORD dwAction, DWORD& dwFirst, DWORD& dwLast) {
  if (pRow == nullptr || dwAction >= CVLMClient_Table_PlayerAction::msc_dwActions) return false;
  dwFirst = static_cast<DWORD>(pRow->m_Frames[dwAction].first);
  dwLast = static_cast<DWORD>(pRow->m_Frames[dwAction].second);
  return true;
}

CVLMClient_Skill_PlayParam MountSkill(CVLMClient_Player* pPlayer) {
  CVLMClient_Skill_PlayParam param;
  param.dwKind = CVLMClient_Skill_PlayParam::KIND_SKILL;
  param.dwID = kMountSkill;
  param.dwCasterTypeID = pPlayer->m_dwTypeID;
  param.dwCasterID = pPlayer->m_dwID;
  return param;
}

// The NPC base row of a vehicle: by its base key, else by its type id.
const CVLMClient_Table_NPC* VehicleBaseRow(CVLMClient_NPC* pVehicle) {
  // A base key of 0 counts as not set, and the type id takes its place.
  const DWORD key = pVehicle->m_dwNPCTypeID != 0 ? pVehicle->m_dwNPCTypeID : pVehicle->m_dwTypeID;
  return g_Global.m_TableNPCMgr.Query(static_cast<int>(key));
}

// Whether the mount item's row carries more than one rider.
bool CarriesSeveral(DWORD dwItemTypeID) {
  // The cast gives null both for a missing row and for a row of another item kind, so either
  // counts as a mount for one rider.
  const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(dwItemTypeID));
  return pRow != nullptr && pRow->m_dwZuoQiValue > 1;
}

}  // namespace

// With a base row the result does not depend on m_dwResID, so SetBus can put the female model on
// the vehicle without changing the action set that UpdateBus finds later.
DWORD CVLMClient_Player::VehicleActionSet(CVLMClient_NPC* pVehicle) {
  if (const CVLMClient_Table_NPC* pRow = VehicleBaseRow(pVehicle)) return static_cast<DWORD>(pRow->m_nMountID);
  return pVehicle->m_dwResID;
}

// Mounts for a nonzero item type and dismounts for 0; a dead player's mount is not taken off here.
// m_byMountGrade has to be set before the call, because Load2 chooses the model by it.
void CVLMClient_Player::SetMount(DWORD dwItemTypeID) {
  if (dwItemTypeID != 0) {
    if (m_pCurPlay != nullptr) g_Global.StopSkillPlay(m_pCurPlay);
    if (m_Zuoqi.Load2(dwItemTypeID, m_byMountGrade, this) != 0) {
      // Load2 releases the record first, which puts its scale back to 1, so the player's scale
      // must be given again after the load.
      m_Zuoqi.SetScale(m_fScale);
      m_bMounted = 1;
      m_dwAlignMode = m_Zuoqi.m_dwAlignMode;
      if (CarriesSeveral(dwItemTypeID)) m_StatusBits.Set(17);
    }
  } else if (!IsDead() && m_bMounted != 0) {
    m_bMounted = 0;
    m_Zuoqi.Release();
    m_dwAlignMode = 0;
    // In the attack state this block is skipped, so the dismount neither replaces nor stops the
    // attack's play.
    if (m_eState != STATE_ATTACK) {
      CVLMClient_Skill_PlayParam param = MountSkill(this);
      PlaySkill(&param, 0);
      if (m_pCurPlay != nullptr) g_Global.StopSkillPlay(m_pCurPlay);
    }
    m_StatusBits.Clear(17);
  }
  // When SetState returns false the action is chosen again here, so that it is still worked out
  // after the mount has changed.
  if (!IsDead() && !SetState(STATE_STAND)) UpdateStateAction();
  if (SubSort() == 3) m_bShowLeftWeapon = m_bMounted != 0 ? 0 : 1;
}

// Starts only the mounting play; the model and m_bMounted are the work of SetMount. The old play's
// pointer is cleared before PlaySkill, so that nothing there can reach a deleted play.
int CVLMClient_Player::Mount() {
  if (m_pCurPlay != nullptr) g_Global.DeleteSkillPlay(m_pCurPlay);
  m_pCurPlay = nullptr;
  CVLMClient_Skill_PlayParam param = MountSkill(this);
  PlaySkill(&param, 1);
  return 1;
}

// Puts the player on a vehicle NPC, or off it for id 0. The ids are stored before the vehicle is
// looked up, so if it is not found, UpdateBus can still look for it on later calls.
void CVLMClient_Player::SetBus(DWORD dwBusID, DWORD dwSeat) {
  m_bBus = dwBusID != 0 ? 1 : 0;
  if (dwBusID != 0) {
    m_dwBusID = dwBusID;
    m_dwSeat = dwSeat;
    CVLMClient_NPC* pVehicle = g_Global.FindNPC(dwBusID);
    if (pVehicle == nullptr) return;
    const DWORD dwSet = VehicleActionSet(pVehicle);
    if (g_Global.m_PlayerZuoqiActionMgr.GetAction(static_cast<int>(dwSet), 0) != static_cast<int>(kNoAction)) {
      // A rideable creature: the female look of the creature, and its alignment.
      if (Sex() == 2) {
        if (const CVLMClient_Table_NPC* pRow = VehicleBaseRow(pVehicle)) pVehicle->m_dwResID = static_cast<DWORD>(pRow->m_nFemaleResID);
      }
      // Read after the female swap above, so the alignment is that of the model the vehicle now
      // has.
      if (const CVLMClient_Table_NPCRes* pRes = g_Global.m_TableNPCResMgr.Query(static_cast<int>(pVehicle->m_dwResID)))
        m_dwAlignMode = static_cast<DWORD>(pRes->m_nAlign);
      // No state is set for a saddle: UpdateBus copies the creature's state and chooses the pose
      // from it.
      return;
    }
    // Seats 0 to 8 take state 18 and alignment 2. Seat 9 and higher keep both, and UpdateBus gives
    // them a standing or walking action.
    if (dwSeat <= kSeatedMax) {
      m_dwAlignMode = 2;
      SetState(static_cast<STATE>(18));
    }
  } else {
    m_dwAlignMode = 0;
    m_dIdleThreshold = 0.0;
    // m_dwBusID still names the vehicle being left, since only a nonzero id overwrites it above.
    if (CVLMClient_NPC* pVehicle = g_Global.FindNPC(m_dwBusID)) pVehicle->RemoveSeatOf(m_dwID);
    if (!IsDead()) SetState(STATE_STAND);
  }
  UpdateStateAction();
}

// Carries the player along with the vehicle: on a seat it follows the seat's bone, on a saddle the
// creature's position, state and clock. When the vehicle is not found, the player stays as it was.
void CVLMClient_Player::UpdateBus(D3DXVECTOR3* pUp) {
  if (m_bBus == 0) return;
  CVLMClient_NPC* pVehicle = g_Global.FindNPC(m_dwBusID);
  if (pVehicle == nullptr) return;
  const DWORD dwSet = VehicleActionSet(pVehicle);
  if (g_Global.m_PlayerZuoqiActionMgr.GetAction(static_cast<int>(dwSet), 0) == static_cast<int>(kNoAction)) {
    // A vehicle with seats: the rider sits on the seat's bone.
    char bone[24];
    std::snprintf(bone, sizeof bone, "test_%02d", static_cast<int>(m_dwSeat));
    if (m_dwSeat > kSeatedMax) {
      pVehicle->AddSeat(m_dwSeat, m_dwID);
      // The action number is 4 with part 11 present, else 0, plus 1 while the vehicle walks: with
      // the part on a walking vehicle it is 4 + 1 = 5.
      const DWORD n = (m_pPart[11] != nullptr ? 4 : 0) + (pVehicle->GetState() == STATE_WALK ? 1 : 0);
      DWORD dwFirst = 0;
      DWORD dwLast = 0;
      if (ActionFrames(g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(m_dwTypeID)), n, dwFirst, dwLast)) {
        m_dwActionFirst = dwFirst;
        m_dwActionLast = dwLast;
      }
    }
    m_fDisplayDir = pVehicle->m_fDisplayDir;
    D3DXVECTOR3 pos;
    // A bone that is not found leaves the last position in place; the direction below follows the
    // same rule.
    if (pVehicle->GetBonePos(bone, &pos)) m_Walker.m_vPos = pos;
    D3DXVECTOR3 up;
    if (pVehicle->GetBoneDir(bone, &up)) {
      m_vSeatUp = up;
      if (pUp != nullptr) *pUp = up;
    }
    return;
  }
  // A rideable creature: the rider follows the creature's state, fidgeting now and then.
  bool bFidgets = false;
  for (DWORD id : kFidgetCreatures) bFidgets = bFidgets || id == dwSet;
  if (bFidgets) {
    if (m_eState == 23) {
      if (m_dStateTime >= ActionLength()) {
        m_dIdleThreshold = 0.0;
        m_eState = pVehicle->GetState();
      } else {
        m_eState = static_cast<STATE>(10);
      }
    } else {
      // A threshold of 0 means that no wait is drawn yet; once drawn it is kept between calls.
      // With a wait of 4.0 the rider copies the creature's state at time 3.9 and takes state 10
      // from 4.0 on.
      if (m_dIdleThreshold == 0.0) m_dIdleThreshold = CRXKernel::m_Random.Die(0.0, m_dIdleLimit);
      m_eState = m_dStateTime >= m_dIdleThreshold ? static_cast<STATE>(10) : pVehicle->GetState();
    }
  } else {
    m_eState = pVehicle->GetState();
  }
  // The pose comes before the clock: SetAction is given time 0.0, and copying the vehicle's state
  // time afterwards keeps the rider in step with the creature.
  SetRiderPose(dwSet);
  m_dStateTime = pVehicle->m_dStateTime;
  m_fDisplayDir = pVehicle->m_fDisplayDir;
  m_Walker.m_vPos = pVehicle->GetPos();
}

// Turns the current state into an action through the ride table, then sets its animation set and
// frames. States other than 1, 2 and 10, or a set without that action, leave the pose unchanged.
void CVLMClient_Player::SetRiderPose(DWORD dwActionSet) {
  const int nKind = PoseKind(m_eState);
  if (nKind < 0) return;
  const int nAction = g_Global.m_PlayerZuoqiActionMgr.GetAction(static_cast<int>(dwActionSet), nKind);
  if (nAction < 0 || nAction == static_cast<int>(kNoAction)) return;
  SetAnimation(AnimationSetOf(static_cast<DWORD>(nAction), true, m_dwAnimation));
  const CVLMClient_Table_PlayerAction* pRow = g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(m_dwTypeID));
  if (pRow == nullptr) {
    const std::wstring text = L"错误的 PLAYER TYPEID: " + std::to_wstring(static_cast<int>(m_dwTypeID));
    CRXKernel::MessageBox(text.c_str());
    return;
  }
  DWORD dwFirst = 0;
  DWORD dwLast = 0;
  if (ActionFrames(pRow, static_cast<DWORD>(nAction), dwFirst, dwLast)) SetAction(dwFirst, dwLast, 0.0);
}

// Does the same lookup as SetRiderPose, but passes over an unknown player type id without a
// message, through the null test in ActionFrames.
void CVLMClient_Player::SetRideAction(DWORD dwMountID) {
  const int nKind = PoseKind(m_eState);
  if (nKind < 0) return;
  const int nAction = g_Global.m_PlayerZuoqiActionMgr.GetAction(static_cast<int>(dwMountID), nKind);
  if (nAction < 0 || nAction == static_cast<int>(kNoAction)) return;
  SetAnimation(AnimationSetOf(static_cast<DWORD>(nAction), true, m_dwAnimation));
  DWORD dwFirst = 0;
  DWORD dwLast = 0;
  if (ActionFrames(g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(m_dwTypeID)), static_cast<DWORD>(nAction), dwFirst,
                   dwLast))
    SetAction(dwFirst, dwLast, 0.0);
}

// The link fields are set before the state change, so code run by it already sees the partner. On
// unlinking, the partner id and alignment are cleared only after it.
void CVLMClient_Player::SetLinkedPlayer(DWORD dwPartnerID) {
  if (dwPartnerID != 0) {
    m_bLinked = 1;
    m_dwLinkedID = dwPartnerID;
    m_StatusBits.Set(18);
    if (!SetState(static_cast<STATE>(21))) UpdateStateAction();
    return;
  }
  m_bLinked = 0;
  if (!IsDead() && !SetState(STATE_STAND)) UpdateStateAction();
  m_dwAlignMode = 0;
  m_dwLinkedID = 0;
  m_StatusBits.Clear(18);
}

// Places the passenger at the partner's position, direction and alignment, with a pose chosen by
// the partner's state and mount model, not its own. A missing partner or a link to itself changes
// nothing.
void CVLMClient_Player::UpdateLinked() {
  if (m_bLinked == 0) return;
  CVLMClient_Player* pPartner = g_Global.GetPlayer(m_dwLinkedID);
  if (pPartner == nullptr || pPartner == this) return;
  m_fDisplayDir = pPartner->m_fDisplayDir;
  m_Walker.m_vPos = pPartner->GetPos();
  m_dwAlignMode = pPartner->m_dwAlignMode;
  const int nKind = PoseKind(pPartner->GetState());
  const int nAction =
      nKind < 0 ? static_cast<int>(kNoAction)
                : g_Global.m_PlayerZuoqiActionMgr.GetAction(static_cast<int>(pPartner->m_Zuoqi.m_dwResID), nKind);
  if (nAction >= 0 && nAction != static_cast<int>(kNoAction)) {
    // For action 20 the animation set is that of 20 but the frames are those of entry 17. The test
    // for at least 3 keeps the unsigned subtraction from wrapping.
    const DWORD b = static_cast<DWORD>(nAction);
    if (b <= 51) SetAnimation(AnimationSetOf(b, true, m_dwAnimation));
    DWORD dwFirst = 0;
    DWORD dwLast = 0;
    // The linked rider's row holds the pose three numbers below the rider action.
    if (b >= 3 && ActionFrames(g_Global.m_TablePlayerActionMgr.Query(static_cast<int>(m_dwTypeID)), b - 3, dwFirst, dwLast)) {
      SetAction(dwFirst, dwLast, 0.0);
      m_dStateTime = pPartner->m_dStateTime;
    }
  }
  ProcessMove(0.0, nullptr);
}
