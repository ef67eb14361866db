// The action track.
#include "VLMClient_Skill_ActionTrack.h"

#include "RXKernel_Random.h"
#include "VLMClient_Animal.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Buff.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMCommon_Walker.h"

namespace {

typedef CVLMCommon_Animal::STATE STATE;
// Lets the node code use plain state numbers where SetState wants the enumeration.
STATE S(int n) { return static_cast<STATE>(n); }

// The draws of the window among several.
CRXKernel_Random& Random() {
  // One generator serves the draws of every action track and is constructed at the first draw.
  static CRXKernel_Random random;
  return random;
}

}  // namespace

// Stores type and instance IDs, not pointers, because the actor or the one it faces may vanish
// while the track lives; they are looked up again at each use. Without a skill row, a new track
// keeps duration 0 and charge speed 0.
void CVLMClient_Skill_ActionTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                        const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_bStarted = 0;
  const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(param.dwID);
  if (pRow != nullptr) {
    m_fDuration = SkillDuration(pRow);
    m_fChargeSpeed = SkillSpeed(pRow);
  }
  // A bind of 0 makes the caster perform the action, any other value the target.
  if (m_Info.m_nActionBind == 0) {
    m_nActorTypeID = param.dwCasterTypeID;
    m_nActorID = param.dwCasterID;
  } else {
    m_nActorTypeID = param.dwTargetTypeID;
    m_nActorID = param.dwTargetID;
  }
  switch (m_Info.m_nDir) {
    case 1:
      m_nFaceTypeID = param.dwCasterTypeID;
      m_nFaceID = param.dwCasterID;
      break;
    case 2:
      m_nFaceTypeID = param.dwTargetTypeID;
      m_nFaceID = param.dwTargetID;
      break;
    case 3:
      m_vPoint = param.vTargetPos;
      break;
    default:
      break;
  }
  // Node 6 places the actor at the point, so it needs the point whatever the direction setting is.
  if (nNodeType == 6) m_vPoint = param.vTargetPos;
}

// The two filter fields are read in two ways. With a match of 0 to 3 the actor must be a player
// whose sub-sort is the match and whose index is the sex value. With any other match, a positive
// sex value is a complete type ID to compare; otherwise every actor passes.
bool CVLMClient_Skill_ActionTrack::Matches() const {
  const int match = m_Info.m_nMatch;
  const int sex = m_Info.m_nMatchSex;
  if (match >= 0 && match <= 3) {
    return CVLMCommon_Animal::Sort(m_nActorTypeID) == CVLMCommon_Animal::SORT_PLAYER &&
           CVLMCommon_Animal::SubSort(m_nActorTypeID) == match && CVLMCommon_Animal::Index(m_nActorTypeID) == sex;
  }
  if (sex > 0) return m_nActorTypeID == static_cast<DWORD>(sex);
  return true;
}

// The order matters: the filter ends the track before any delay is spent, and the actor is looked
// up only after the delay. The time added here grows only on calls whose check returns RUNNING.
int CVLMClient_Skill_ActionTrack::Process(double dt) {
  if (!Matches()) return FINISHED;
  if (Waiting(dt)) return RUNNING;
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(m_nActorTypeID, m_nActorID);
  if (pActor == nullptr || pActor->IsDead()) return HELD;
  if (m_bStarted == 0 && Start(pActor) == 0) return HELD;
  // Set before the check, so a node that finishes on its first check still reaches Undo from the
  // destructor. A node 4 without a duration ends at once, yet its state 13 must be turned into 14.
  m_bPlayed = 1;
  const int check = Check(pActor);
  if (check != RUNNING) return check;
  m_dTime += dt;
  return RUNNING;
}

// For the nodes that sustain a state, HELD means that the actor is no longer in it, for instance
// because another action has replaced it.
int CVLMClient_Skill_ActionTrack::Check(CVLMClient_Core_Animal* pActor) {
  const int state = static_cast<int>(pActor->GetState());
  switch (m_nNodeType) {
    case 0:
    case 1:
      return FINISHED;
    case 2:
    case 8:
      return state != 4 ? HELD : RUNNING;
    case 3:
      // The walker, not the duration, decides the end of a charge.
      return pActor->m_Walker.IsPathEmpty() ? FINISHED : RUNNING;
    case 4:
      if (state != 13) return HELD;
      return Expired() ? FINISHED : RUNNING;
    case 5: {
      if (state != 6) return HELD;
      // The facing is renewed at each check, so a channelling actor follows a moving target.
      if (m_Info.m_nDir == 2) {
        CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(m_nFaceTypeID, m_nFaceID);
        if (pTarget == nullptr || pTarget->IsDead()) return HELD;
        if (pTarget != pActor) {
          D3DXVECTOR3 d = pTarget->GetPos() - pActor->GetPos();
          // With no horizontal distance there is no heading to compute, and the actor keeps its
          // present one.
          if (d.x != 0.0f || d.z != 0.0f) pActor->TurnTo(CVLMCommon_Walker::Radian(&d));
        }
      }
      return Expired() ? FINISHED : RUNNING;
    }
    case 6:
      pActor->SetPos(&m_vPoint);
      return FINISHED;
    case 7:
      return state != 9 ? HELD : RUNNING;
    case 9:
      return state != 17 ? HELD : RUNNING;
    case 10:
      // With a delay of 0.5 and a first parameter of 2, the node finishes once m_dTime has reached
      // 2.5.
      return m_dTime >= m_Info.m_dDelay + ParamReal(0) ? FINISHED : RUNNING;
    case 99:
    case 100:
      return BuffHolds(pActor) ? RUNNING : FINISHED;
    default:
      return RUNNING;
  }
}

// Turns the actor first, then asks for the state of the node, and plays the action only if the
// state was taken.
int CVLMClient_Skill_ActionTrack::Start(CVLMClient_Core_Animal* pActor) {
  // Facing.
  if (m_Info.m_nDir == 1 || m_Info.m_nDir == 2) {
    CVLMClient_Core_Animal* pFace = g_Global.FindAnimal(m_nFaceTypeID, m_nFaceID);
    if (pFace != nullptr && pFace != pActor) {
      D3DXVECTOR3 d = pFace->GetPos() - pActor->GetPos();
      if (d.x != 0.0f || d.z != 0.0f) pActor->TurnTo(CVLMCommon_Walker::Radian(&d));
    }
  } else if (m_Info.m_nDir == 3) {
    D3DXVECTOR3 d = m_vPoint - pActor->GetPos();
    if (d.x != 0.0f || d.z != 0.0f) pActor->TurnTo(CVLMCommon_Walker::Radian(&d));
  }
  // Set before the outcome is known, so a failed attempt is not repeated on the next call.
  m_bStarted = 1;
  bool ok = false;
  bool wasCasting = false;
  switch (m_nNodeType) {
    case 0:
    case 1:
      // Has to be read before SetState, since afterwards state 5 no longer tells a new cast from a
      // running one.
      wasCasting = pActor->GetState() == 5;
      pActor->SetState(S(5));
      // The resulting state decides here, not SetState's return value, so an actor that was
      // already casting counts as well.
      ok = pActor->GetState() == 5;
      break;
    case 2:
    case 8:
      ok = pActor->SetState(S(4));
      break;
    case 5:
      ok = pActor->SetState(S(6));
      break;
    case 6:
      ok = pActor->SetState(S(1));
      break;
    case 7:
      ok = pActor->SetState(S(9));
      break;
    case 4:
      pActor->SetState(S(13));
      ok = pActor->GetState() == 13;
      break;
    case 9:
      pActor->SetState(S(17));
      ok = pActor->GetState() == 17;
      break;
    case 3: {
      pActor->SetState(S(12));
      // Leaves at once, because Go and the speed rate must not touch an actor that did not enter
      // the charge.
      if (pActor->GetState() != 12) return 0;
      // Clears the old path first; the check ends the charge when the path is empty. The rate set
      // below scales the base speed to the charge speed: 12 over a base of 4 gives 3.
      pActor->m_Walker.Reset();
      D3DXVECTOR3 dest = m_vPoint;
      pActor->Go(&dest);
      // A creature without a base speed charges at its usual pace.
      pActor->m_fSpeedRate = pActor->m_fSpeed > 0.0f ? m_fChargeSpeed / pActor->m_fSpeed : 1.0f;
      ok = true;
      break;
    }
    default:
      break;
  }
  // A lower-priority cast does not cut into a running one.
  CVLMClient_Animal* pAnimal = dynamic_cast<CVLMClient_Animal*>(pActor);
  if (ok && wasCasting && pAnimal != nullptr && m_Info.m_nPriority < static_cast<int>(pAnimal->m_dwActionPriority))
    ok = false;
  if (ok) {
    // Such a skill on a mounted actor skips only the animation; ok stays true and the start still
    // succeeds.
    const bool mountless = m_nSkillID == msc_dwGatherSkill ||
                           static_cast<DWORD>(CVLMCommon_Skill::Index(m_nSkillID)) == msc_dwMountlessIndex;
    if (!(pActor->m_bMounted != 0 && mountless)) PlayAction(pActor);
  }
  if (m_nNodeType == 10 && pActor == g_Global.m_pHero) {
    // The hero is hidden and held while its point skill is aimed; the ground marker of the
    // aim comes with the ground decals.
    pActor->m_bShow[0] = 0;
    if (CVLMCommon::m_TableSkillMgr.Query(m_nSkillID) != nullptr) g_Global.CancelMouseSkill();
  }
  // Without entries in m_vecRepeat the start counts as successful even if ok is false. Nodes 10,
  // 99 and 100 never set ok and depend on this.
  return ok || m_Info.m_vecRepeat.empty() ? 1 : 0;
}

void CVLMClient_Skill_ActionTrack::PlayAction(CVLMClient_Core_Animal* pActor) {
  CVLMClient_Animal* pAnimal = dynamic_cast<CVLMClient_Animal*>(pActor);
  // Stored before the early returns below, so that a later cast is compared with this priority
  // even if no window is played.
  if (pAnimal != nullptr) pAnimal->m_dwActionPriority = static_cast<DWORD>(m_Info.m_nPriority);
  const bool player = CVLMCommon_Animal::Sort(pActor->GetTypeID()) == CVLMCommon_Animal::SORT_PLAYER;
  // Only a player with part 11 present uses the weapon windows; everyone else draws from
  // m_vecRepeat.
  const bool weapon = player && pActor->m_pPart[11] != nullptr;
  const std::vector<CVLMClient_Skill_TrackInfo::WINDOW>& windows = weapon ? m_Info.m_vecRepeatW : m_Info.m_vecRepeat;
  if (windows.empty()) return;
  int index = 0;
  if (windows.size() > 1) index = Random().Die(0, static_cast<int>(windows.size()) - 1);
  const CVLMClient_Skill_TrackInfo::WINDOW& w = windows[static_cast<size_t>(index)];
  // A window starting at -1 stands for no action and leaves the state time and animation
  // untouched.
  if (w.first == -1) return;
  const double blend = m_nNodeType == 4 || m_nNodeType == 9 ? 0.0 : 0.1;
  pActor->m_dStateTime = 0.0;
  if (player) {
    const size_t params = m_Info.m_vecParams.size();
    const DWORD set = params > 0 ? static_cast<DWORD>(ParamInt(0)) : 0u;
    // Parameter 0 is the animation set. Exactly one parameter more than there are weapon windows
    // means that each window has its own effect: with two windows and three parameters, window 1
    // takes parameter 2.
    if (weapon && params > 0 && m_Info.m_vecRepeatW.size() + 1 == params) {
      g_Global.m_SceneMgr.AddBindEffect(m_Info.m_vecParams[static_cast<size_t>(index) + 1], pActor->GetTypeID(),
                                        pActor->m_dwID);
    }
    pActor->SetAnimation(set);
  }
  pActor->SetAction(static_cast<DWORD>(w.first), static_cast<DWORD>(w.second), blend);
}

// Besides answering, it applies the stealthed look again at each check: a colour for the hero, a
// cleared show flag for others. A skill that is not of the stealth type returns false, which
// finishes the node.
bool CVLMClient_Skill_ActionTrack::BuffHolds(CVLMClient_Core_Animal* pActor) {
  if (CVLMCommon_Buff::Type(m_nSkillID) != msc_nStealthBuff) return false;
  if (pActor == g_Global.m_pHero) {
    pActor->SetColor(0.5f, 1.0f, 1.0f, 1.0f);
  } else {
    pActor->m_bShow[1] = 0;
  }
  return g_Global.m_Buffer.FindBuff(pActor, m_nSkillID) != nullptr;
}

// A state is changed back only while the actor is still in the one this node set, so a state
// entered since then is not overwritten. Show flags, walker and speed rate are restored regardless
// of the state.
void CVLMClient_Skill_ActionTrack::Undo(CVLMClient_Core_Animal* pActor) {
  const int state = static_cast<int>(pActor->GetState());
  switch (m_nNodeType) {
    case 2:
    case 8:
      if (state == 4) pActor->SetState(S(1));
      pActor->m_bShowWeapons = 1;
      break;
    case 3:
      pActor->m_Walker.Reset();
      pActor->m_fSpeedRate = 1.0f;
      if (state == 12) pActor->SetState(S(14));
      break;
    case 4:
      if (state == 13) pActor->SetState(S(14));
      break;
    case 5:
      if (state == 6) pActor->SetState(S(14));
      break;
    case 7:
      if (state == 9) pActor->SetState(S(1));
      pActor->m_bShowWeapons = 1;
      break;
    case 9:
      if (state == 17) pActor->SetState(S(14));
      break;
    case 10:
      if (pActor == g_Global.m_pHero) {
        pActor->m_bShow[0] = 1;
        g_Global.CancelMouseSkill();
      }
      break;
    case 99:
      if (CVLMCommon_Buff::Type(m_nSkillID) != msc_nStealthBuff) break;
      // Reverses what BuffHolds applied, with the same split between the hero and other actors.
      if (pActor == g_Global.m_pHero) pActor->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
      else pActor->m_bShow[1] = 1;
      break;
    default:
      break;
  }
}

CVLMClient_Skill_ActionTrack::~CVLMClient_Skill_ActionTrack() {
  if (m_bPlayed == 0) return;
  // The actor may have left the scene by now, in which case there is nothing to undo.
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(m_nActorTypeID, m_nActorID);
  if (pActor != nullptr) Undo(pActor);
}
