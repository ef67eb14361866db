// The effect track.
#include "VLMClient_Skill_EffectTrack.h"

#include <climits>
#include <cmath>

#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXKernel.h"
#include "RXKernel_String.h"
#include "VLMClient_Animal.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Walker.h"

namespace {

// 1 for the binds whose model stays until the node ends it (flights, loops, beams, the
// target-bound effect) rather than after one play.
bool Sustained(int bind) { return bind == 2 || bind == 5 || bind == 6 || bind == 7 || bind == 8; }

// The first part slot among 0 to 10 that holds a model (the main model's slot), or null.
CVLMClient_Core_3DObj* const* MainSlot(CVLMClient_Core_Animal* pActor) {
  // The address of the slot is returned, not the model in it, so a binding made through it finds
  // whatever model the slot holds later.
  for (DWORD i = 0; i <= 10; ++i)
    if (pActor->m_pPart[i] != nullptr) return pActor->m_pPart.Data() + i;
  return nullptr;
}

}  // namespace

// The two frame limits go to m_Model.Process unchanged unless Init reads others for an overlay
// skill.
CVLMClient_Skill_EffectTrack::CVLMClient_Skill_EffectTrack()
    : CVLMClient_Skill_BaseTrack(1), m_nFirstFrame(INT_MAX), m_nLastFrame(INT_MAX) {}

// The model may still be attached to an actor's part slot, so it is detached before it is
// destroyed.
CVLMClient_Skill_EffectTrack::~CVLMClient_Skill_EffectTrack() { m_Model.UnbindBone(); }

// The ids are resolved at every call, so null is a normal result once the actor has left.
CVLMClient_Core_Animal* CVLMClient_Skill_EffectTrack::Follow() {
  return g_Global.FindAnimal(static_cast<DWORD>(m_nFollowType), static_cast<DWORD>(m_nFollowID));
}

CVLMClient_Core_Animal* CVLMClient_Skill_EffectTrack::Other() {
  return g_Global.FindAnimal(static_cast<DWORD>(m_nOtherType), static_cast<DWORD>(m_nOtherID));
}

CVLMClient_Core_Animal* CVLMClient_Skill_EffectTrack::Caster() {
  return g_Global.FindAnimal(m_Desc.dwCasterTypeID, m_Desc.dwCasterID);
}

// Finds where an effect sits on an actor, by m_nPlug: 0 is a point at the actor, 1 the position of
// a bone, and 2 attaches pModel to the bone and returns the actor's own position. No actor, or any
// other plug, gives the origin.
D3DXVECTOR3 CVLMClient_Skill_EffectTrack::BindPos(CVLMClient_Core_Animal* pActor, const CVLMClient_Skill_TrackInfo& info,
                                                  int bOnMount, CVLMClient_Core_Animal* pOwner,
                                                  CVLMClient_Core_3DObj* pModel, float* pDir,
                                                  const std::string* pBone) {
  D3DXVECTOR3 p(0.0f, 0.0f, 0.0f);
  if (pActor == nullptr) return p;
  // The height only matters for an offset (the rule gives 0 for none).
  const float height = info.m_fOffsetY != 0.0f ? ActorHeight(pActor) : 0.0f;
  switch (info.m_nPlug) {
    case 0: {
      // The height is worked out on its own and the point made once: a point stored whole
      // and then changed in y would be read back whole before that store had landed.
      const D3DXVECTOR3 at = pActor->GetPos();
      // The ground height serves only an actor that is not on a bus and has no owner passed in;
      // otherwise the actor's own y is kept. With a height of 2, an offset of 0.5 lifts the point
      // by 1 and an offset of 1.5 by 2.5.
      const float y = pActor->m_bBus == 0 && pOwner == nullptr ? GroundY(at.x, at.z) : at.y;
      return D3DXVECTOR3(at.x, y + HeightRule(info.m_fOffsetY, height), at.z);
    }
    case 1:
    case 2: {
      // A transformed actor is not asked for bones: both bone plugs fall back to its position plus
      // the lift.
      if (pActor->m_dwTransformState != 0) {
        const D3DXVECTOR3 at = pActor->GetPos();
        return D3DXVECTOR3(at.x, at.y + HeightRule(info.m_fOffsetY, height), at.z);
      }
      std::string converted;
      // A caller that has already converted the bone name passes it in, which saves a conversion
      // at each call.
      if (pBone == nullptr) {
        CRXKernel_String::Unicode2Ansi(info.m_wstrBonename.c_str(), converted);
        pBone = &converted;
      }
      const std::string& bone = *pBone;
      if (info.m_nPlug == 1) {
        // Starting from the actor's position gives a usable point when the mount has no model to
        // ask.
        p = pActor->GetPos();
        if (bOnMount != 0) {
          if (pActor->m_Zuoqi.m_pModel != nullptr) pActor->m_Zuoqi.m_pModel->GetBonePos(bone.c_str(), &p);
        } else {
          pActor->GetBonePos(bone.c_str(), &p);
        }
        return p;
      }
      if (pModel == nullptr) return p;
      // For a mount the slot is the address of its model pointer; for the actor it is the first
      // filled part slot. With no filled slot nothing is bound, but the heading and position are
      // still given.
      CVLMClient_Core_3DObj* const* slot = bOnMount != 0 ? &pActor->m_Zuoqi.m_pModel : MainSlot(pActor);
      if (slot != nullptr) pModel->BindBone(slot, info.m_wstrBonename.c_str());
      if (pDir != nullptr) *pDir = pActor->GetDir();
      return pActor->GetPos();
    }
    default:
      return p;
  }
}

D3DXVECTOR3 CVLMClient_Skill_EffectTrack::GetBindPos(CVLMClient_Core_Animal* pActor) {
  const D3DXVECTOR3 p = BindPos(pActor, m_Info, m_bOnMount, m_pOwner, &m_Model, &m_fDir, &m_strBone);
  // Only the ids of the bound actor are kept. CheckBinding uses them to find the actor again
  // before the model is used.
  if (pActor != nullptr && m_Info.m_nPlug == 2 && m_Model.m_bBound != 0) {
    m_nBoundType = static_cast<int>(pActor->GetTypeID());
    m_nBoundID = static_cast<int>(pActor->m_dwID);
  }
  return p;
}

// Renews the parent slot of a bound model from the stored ids, because the actor, and the slot
// with it, may have gone since the binding was made.
void CVLMClient_Skill_EffectTrack::CheckBinding() {
  if (m_Model.m_bBound == 0) return;
  CVLMClient_Core_Animal* pActor = m_pOwner;
  // The owner serves directly while its ids match those of the binding; otherwise the actor is
  // looked up in the scene.
  if (pActor == nullptr || static_cast<int>(pActor->GetTypeID()) != m_nBoundType ||
      static_cast<int>(pActor->m_dwID) != m_nBoundID)
    pActor = g_Global.FindAnimal(static_cast<DWORD>(m_nBoundType), static_cast<DWORD>(m_nBoundID));
  CVLMClient_Core_3DObj* const* slot = nullptr;
  if (pActor != nullptr) slot = m_bOnMount != 0 ? &pActor->m_Zuoqi.m_pModel : MainSlot(pActor);
  if (slot == nullptr) {
    // Without an actor or a filled slot the model is let go rather than left with a slot that may
    // no longer exist.
    m_Model.UnbindBone();
    return;
  }
  // The first filled slot can change with the actor's parts, for example from 0 to 3 when slot 0
  // is emptied, so it is set anew each time.
  m_Model.m_ppParent = slot;
}

D3DXVECTOR3 CVLMClient_Skill_EffectTrack::GroundPoint(CVLMClient_Core_Animal* pActor, bool bRule) const {
  D3DXVECTOR3 p = pActor->GetPos();
  const float offset = m_Info.m_fOffsetY;
  // With bRule the offset goes through HeightRule, otherwise it is added as it is: for 0.5 and an
  // actor of height 2 the point rises by 1 or by 0.5.
  p.y = GroundY(p.x, p.z) + (!bRule ? offset : offset != 0.0f ? HeightRule(offset, ActorHeight(pActor)) : 0.0f);
  return p;
}

void CVLMClient_Skill_EffectTrack::MakeModel(const std::wstring& strPath) {
  // The old model is detached and released before the new one is created in the same object. For a
  // model attached by plug 2, the next GetBindPos attaches it again.
  m_Model.UnbindBone();
  m_Model.Release();
  m_Model.Create(strPath.c_str(), strPath.c_str(), 1);
  g_Global.m_Effect3DObjMgr.Load(strPath, 1);
}

void CVLMClient_Skill_EffectTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                        const CVLMClient_Skill_TrackInfo& info) {
  // The base copies the description into m_Info, on which the bone name and both switches below
  // depend.
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_bOnMount = param.bMountBones != 0 ? 1 : 0;
  m_Desc = param;
  CRXKernel_String::Unicode2Ansi(m_Info.m_wstrBonename.c_str(), m_strBone);
  CVLMClient_Core_Animal* pCaster = Caster();
  CVLMClient_Core_Animal* pTarget = g_Global.FindAnimal(param.dwTargetTypeID, param.dwTargetID);
  auto follow = [this](DWORD type, DWORD id) {
    m_nFollowType = static_cast<int>(type);
    m_nFollowID = static_cast<int>(id);
  };
  // The bind decides whose ids the track follows: the caster for 0, 5, 6, 8, 9 and 10, the target
  // for 1, 2 and 7. Binds 5, 6, 8 and 9 also keep the target as the other end.
  switch (m_Info.m_nEffectBind) {
    case 0:
    case 10:
      follow(param.dwCasterTypeID, param.dwCasterID);
      break;
    case 1:
      follow(param.dwTargetTypeID, param.dwTargetID);
      break;
    case 2:
    case 7:
      // The request's point is the start only when the caster cannot be found. m_Trace is set up
      // after the start is settled because it is given that position.
      m_vPos = param.vTargetPos;
      if (pCaster != nullptr) m_vPos = GetBindPos(pCaster);
      m_dFlightLimit = param.dFlyTimeLimit;
      m_Trace.Init(&m_vPos, param.fFlySpeed);
      follow(param.dwTargetTypeID, param.dwTargetID);
      // A first destination only: while the target can be found, Process replaces it at each
      // flight step before the trace uses it.
      if (pCaster != nullptr) m_vDest = GroundPoint(pCaster, true);
      break;
    case 3:
      m_vPos = param.vTargetPos;
      m_vPos.y = GroundY(m_vPos.x, m_vPos.z) + m_Info.m_fOffsetY;
      break;
    case 4:
      // Without a caster GetBindPos returns the origin.
      m_vPos = GetBindPos(pCaster);
      if (pCaster != nullptr && pTarget != nullptr) {
        D3DXVECTOR3 d = pTarget->GetPos() - pCaster->GetPos();
        m_fDir = CVLMCommon_Walker::Radian(&d);
      }
      break;
    case 5:
    case 6:
    case 8:
    case 9:
      follow(param.dwCasterTypeID, param.dwCasterID);
      m_nOtherType = static_cast<int>(param.dwTargetTypeID);
      m_nOtherID = static_cast<int>(param.dwTargetID);
      break;
    default:
      break;
  }
  // This comes after the bind switch, so a heading chosen here replaces one that bind 4 or
  // GetBindPos has set.
  switch (m_Info.m_nDir) {
    case 3:
      if (pCaster != nullptr) {
        D3DXVECTOR3 d = param.vTargetPos - pCaster->GetPos();
        m_fDir = CVLMCommon_Walker::Radian(&d);
      }
      break;
    case 4: {
      D3DXVECTOR3 n(0.0f, 1.0f, 0.0f);
      // The normal stays straight up when the map has no height data. It is read at m_vPos, so the
      // bind switch must have placed the effect first.
      if (!g_Global.m_Map.m_GroundData.m_vecHeights.empty()) g_Global.m_Map.GetGroundNormal(&n, m_vPos.x, m_vPos.z);
      m_Model.SetAlignMode(2);
      m_Model.SetNormal(n);
      break;
    }
    case 5:
      if (pCaster != nullptr && pTarget != nullptr) {
        D3DXVECTOR3 d = pTarget->GetPos() - pCaster->GetPos();
        m_fDir = CVLMCommon_Walker::Radian(&d);
      }
      break;
    case 6:
      // The factor turns degrees into radians: a roll of 90 gives about 1.57.
      m_fDir = static_cast<float>(CRXKernel::m_Random.Die(0, 360)) * 0.017453292f;
      break;
    case 7:
      if (pCaster != nullptr) m_fDir = pCaster->GetDir();
      break;
    default:
      break;
  }
  // A flight without a target to chase heads on from where it starts, along its heading,
  // until a target appears.
  if ((m_Info.m_nEffectBind == 2 || m_Info.m_nEffectBind == 7) && pTarget == nullptr)
    m_vDest = m_vPos + HeadingDir(m_fDir);
  // The model.
  std::wstring path = m_Info.m_wstrPath;
  const std::vector<std::wstring>& params = m_Info.m_vecParams;
  if (m_nSkillID == msc_dwGuildSkill) {
    m_nGuildID = static_cast<int>(param.dwGuildID);
    m_bMainPath = 1;
    const CVLMClient_Hero* pHero = g_Global.m_pHero;
    const int heroGuild = pHero != nullptr ? static_cast<int>(pHero->m_dwGuildID) : 0;
    // Someone outside the guild sees the model of the first parameter. Without a hero the guild
    // counts as 0, and without parameters the main model serves everyone.
    if (!params.empty() && heroGuild != m_nGuildID) {
      path = params[0];
      m_bMainPath = 0;
    }
  }
  if (static_cast<int>(CVLMCommon_Skill::Index(m_nSkillID)) == msc_nRandomModelIndex && !params.empty()) {
    // A roll of 0 keeps the main model and a roll of k takes parameter k - 1: with two parameters,
    // 2 picks params[1].
    const int k = CRXKernel::m_Random.Die(0, static_cast<int>(params.size()));
    if (k > 0) path = params[static_cast<size_t>(k) - 1];
  }
  // Making the model unbinds it: an attachment made above is made again.
  const int bBound = static_cast<int>(m_Model.m_bBound);
  m_Model.Create(path.c_str(), path.c_str(), 1);
  if (bBound != 0 && m_Model.m_bBound == 0 && m_Model.m_ppParent != nullptr)
    m_Model.BindBone(m_Model.m_ppParent, m_Info.m_wstrBonename.c_str());
  // Exactly three parameters are needed: the first and last frame for the model, and the height of
  // the overlay above the effect.
  if ((m_nSkillID == msc_dwOverlaySkill1 || m_nSkillID == msc_dwOverlaySkill2) && params.size() == 3) {
    m_nFirstFrame = ParamInt(0);
    m_nLastFrame = ParamInt(1);
    m_fOverlayY = static_cast<float>(ParamReal(2));
    m_GUIEffect.Play(msc_nOverlayEffect, nullptr, 1, 0);
  }
  g_Global.m_Effect3DObjMgr.Load(path, 1);
}

// Every early return leaves m_dTime and m_dDrawTime as they are, apart from the guild restart and
// the delay, so a held effect stays at the same point of its animation.
int CVLMClient_Skill_EffectTrack::Process(double dt) {
  const std::vector<std::wstring>& params = m_Info.m_vecParams;
  const int bind = m_Info.m_nEffectBind;
  // 1. The guild skill's model follows the hero's membership.
  if (m_nSkillID == msc_dwGuildSkill && !params.empty()) {
    const CVLMClient_Hero* pHero = g_Global.m_pHero;
    const int member = pHero != nullptr && static_cast<int>(pHero->m_dwGuildID) == m_nGuildID ? 1 : 0;
    // The model is rebuilt only when membership changes. Setting the time to 0 starts the effect
    // over, delay included.
    if (member != m_bMainPath) {
      m_bMainPath = member;
      m_dTime = 0.0;
      MakeModel(member != 0 ? m_Info.m_wstrPath : params[0]);
    }
  }
  // 2. A creature's effect may be meant for one creature type only.
  if (!params.empty() && CVLMCommon_Animal::Sort(m_Desc.dwCasterTypeID) != CVLMCommon_Animal::SORT_PLAYER) {
    // For a caster that is not a player, the first parameter must equal its type id, or the track
    // ends at once.
    if (static_cast<DWORD>(ParamInt(0)) != m_Desc.dwCasterTypeID) return FINISHED;
    if (CVLMClient_Core_Animal* pFollow = Follow()) m_Model.SetScale(pFollow->m_fScale);
  }
  // 3. The delay.
  if (m_Info.m_dDelay > m_dTime) {
    // m_dDrawTime is left alone here, which keeps Draw from showing anything before the delay has
    // passed.
    m_dTime += dt;
    return RUNNING;
  }
  // 4, 5. One play of the model for the one-shot binds.
  if (m_dDuration == 0.0) m_dDuration = m_Model.GetAnimLength();
  const int node = m_nNodeType;
  // These nodes keep a one-shot effect past its length. For the rest, a delay of 0.5 and a length
  // of 2 end the track once its time reaches 2.5.
  const bool nodeHolds = node == 2 || node == 3 || node == 4 || node == 5 || node == 99;
  if (!Sustained(bind) && !nodeHolds && m_dDuration != 0.0 && m_Info.m_dDelay + m_dDuration <= m_dTime) return FINISHED;
  // 6. The actor.
  CVLMClient_Core_Animal* pActor = m_pOwner != nullptr ? m_pOwner : Follow();
  // 7. By bind.
  switch (bind) {
    case 0:
    case 1:
    case 10:
      if (bind == 1 && g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS] == 0) return FINISHED;
      if (pActor == nullptr) return FINISHED;
      if (bind == 10 && pActor != g_Global.m_pHero) return FINISHED;
      // Node 3 ends as soon as the actor is not in state 12, whereas node 4 holds until the actor
      // reaches state 13, with the effect's time standing still.
      if (node == 3 && static_cast<int>(pActor->GetState()) != 12) return FINISHED;
      if (node == 4 && static_cast<int>(pActor->GetState()) != 13) return HELD;
      break;
    case 2:
      if (m_bArrived == 0) {
        // If the target disappears in flight, the last destination stays and the flight goes on to
        // it.
        if (pActor != nullptr) m_vDest = GroundPoint(pActor, true);
        // The pitch is taken from the position before this step, so it must be set before the
        // trace moves on.
        m_Model.SetRotX(Pitch(m_vPos, m_vDest));
        // A nonzero result means still flying, with m_vStep giving the heading. Zero is arrival:
        // no new particles are made, and those in the air are left to finish.
        if (m_Trace.Process(dt, &m_vDest) != 0) {
          m_vPos = m_Trace.m_vPos;
          m_fDir = CVLMCommon_Walker::Radian(&m_Trace.m_vStep);
        } else {
          m_vPos = m_Trace.m_vPos;
          m_bArrived = 1;
          m_Model.m_RC.StopPPtclCreate();
        }
      }
      break;
    case 3:
      m_vPos.y = GroundY(m_vPos.x, m_vPos.z) + m_Info.m_fOffsetY;
      break;
    case 5:
    case 9: {
      // The followed actor is the caster unless an owner stands in for it.
      CVLMClient_Core_Animal* pCaster = m_pOwner == nullptr ? pActor : Caster();
      // A beam needs both ends. While one is missing the track holds, and it goes on from the same
      // time when both are back.
      if (pCaster == nullptr || Other() == nullptr) return HELD;
      break;
    }
    case 7:
      if (pActor != nullptr) m_vDest = GroundPoint(pActor, false);
      m_Trace.Process(dt, &m_vDest);
      m_vPos = m_Trace.m_vPos;
      // This bind does not end by arriving. With a delay of 0.2 and a limit of 1 it is held from
      // 1.2 on, and since the time then stops growing it remains held.
      if (m_Info.m_dDelay + m_dFlightLimit <= m_dTime) return HELD;
      break;
    default:
      break;
  }
  // 8. By node type.
  switch (node) {
    case 5:
      // Node 5 lasts only while the actor is in state 6.
      if (pActor == nullptr || static_cast<int>(pActor->GetState()) != 6) return FINISHED;
      break;
    case 99:
      // Node 99 lives as long as the actor has a buff of this skill.
      if (g_Global.m_Buffer.FindBuff(pActor, m_nSkillID) == nullptr) return FINISHED;
      break;
    case 100: {
      const CVLMClient_Buffer::CBuff* pBuff = g_Global.m_Buffer.FindBuff(pActor, m_nSkillID);
      // Node 100 also ends when the buff is still there but its dwParam2 has dropped to 0.
      if (pBuff == nullptr || pBuff->dwParam2 == 0) return FINISHED;
      break;
    }
    default:
      break;
  }
  // 9. An arrived flight fades while its particles live.
  if (m_bArrived != 0) return m_Model.m_RC.IsPPtclPlay() != 0 ? RELEASE : FINISHED;
  // 10.
  m_dDrawTime = m_dTime;
  m_dLastStep = dt;
  m_dTime += dt;
  return RUNNING;
}

void CVLMClient_Skill_EffectTrack::Draw() {
  // Tests the draw time, not m_dTime, which may already have passed the delay before a full step
  // has been made.
  if (m_Info.m_dDelay > m_dDrawTime) return;
  const int bind = m_Info.m_nEffectBind;
  switch (bind) {
    case 0:
    case 1:
    case 10: {
      CVLMClient_Core_Animal* pActor = m_pOwner;
      if (pActor == nullptr) {
        pActor = Follow();
        // Visibility is asked only of an actor found by its ids; one set as owner is drawn
        // regardless.
        if (pActor == nullptr || !pActor->IsVisible()) return;
      }
      m_vPos = GetBindPos(pActor);
      const int dir = m_Info.m_nDir;
      // Directions 0, 3, 5 and 6 keep the heading they have; the others turn with the actor at
      // each draw.
      if (dir != 0 && dir != 3 && dir != 5 && dir != 6) m_fDir = pActor->GetDir();
      break;
    }
    case 5:
    case 9: {
      CVLMClient_Core_Animal* pA = m_pOwner != nullptr ? m_pOwner : Follow();
      CVLMClient_Core_Animal* pB = Other();
      if (pA == nullptr || pB == nullptr) return;
      const D3DXVECTOR3 start = GetBindPos(pA);
      D3DXVECTOR3 end = pB->GetPos();
      // This end is lifted by the plain product, not by HeightRule: an offset of 0.5 on a height
      // of 2 adds 1.
      if (m_Info.m_fOffsetY != 0.0f) end.y += m_Info.m_fOffsetY * ActorHeight(pB);
      D3DXVECTOR3 v = end - start;
      float length = D3DXVec3Length(&v);
      // Ends that coincide get a small length, so that the pitch below does not divide by 0.
      if (!(length > 0.0f)) length = 0.1f;
      // The model is stretched along z by the distance, so ends 6 units apart give a z scale of 6.
      m_Model.SetScale(1.0f, 1.0f, length);
      m_fDir = CVLMCommon_Walker::Radian(&v);
      m_Model.SetRotX(std::asin(std::fmax(-1.0f, std::fmin(1.0f, (end.y - start.y) / length))));
      m_vPos = start;
      break;
    }
    case 6: {
      // This bind uses the followed actor even when an owner is set, and takes its heading
      // whatever m_nDir says.
      CVLMClient_Core_Animal* pActor = Follow();
      if (pActor == nullptr) return;
      m_vPos = GetBindPos(pActor);
      m_fDir = pActor->GetDir();
      break;
    }
    case 8: {
      CVLMClient_Core_Animal* pB = Other();
      if (pB == nullptr) return;
      // The effect sits on the other actor without any bone, and its heading stays as Init left
      // it.
      m_vPos = pB->GetPos();
      if (m_Info.m_fOffsetY != 0.0f) m_vPos.y += m_Info.m_fOffsetY * ActorHeight(pB);
      break;
    }
    default:
      break;
  }
  float a, r, g, b;
  EffectTint(g_Global.m_Compositor.m_Enabled[0], &a, &r, &g, &b);
  m_Model.SetColor(a, r, g, b);
  // Must come before the model is stepped and drawn, so that neither works through an outdated
  // parent slot.
  CheckBinding();
  m_Model.SetDir(m_fDir);
  m_Model.SetPos(m_vPos.x, m_vPos.y, m_vPos.z);
  // The animation starts when the delay ends: a draw time of 0.6 with a delay of 0.5 shows it at
  // 0.1.
  m_Model.Process(m_dDrawTime - m_Info.m_dDelay, m_nFirstFrame, m_nLastFrame);
  m_Model.SetScale(m_Info.m_fScale);
  // An arrived flight shows only its remaining particles, no longer the model itself.
  if (bind == 2 && m_bArrived != 0) m_Model.DrawParticles();
  else m_Model.Draw();
  if (m_nSkillID == msc_dwOverlaySkill1 || m_nSkillID == msc_dwOverlaySkill2) {
    if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
    D3DXVECTOR3 p = m_vPos;
    p.y += m_fOverlayY;
    float x = 0.0f, y = 0.0f;
    // The overlay is drawn in screen coordinates, so the lifted world point is projected first.
    g_Global.m_Camera.Project(&p, &x, &y);
    CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
    const float w = graphics != nullptr ? static_cast<float>(graphics->m_Present.BackBufferWidth) : 0.0f;
    const float h = graphics != nullptr ? static_cast<float>(graphics->m_Present.BackBufferHeight) : 0.0f;
    // Nothing is drawn when the point falls outside the back buffer. Without a graphics object
    // both sizes are 0, which leaves only the point (0, 0).
    if (x >= 0.0f && x <= w && y >= 0.0f && y <= h) {
      m_GUIEffect.SetOffset(x, y);
      // Draw is given no time step, so the overlay advances by the one Process stored.
      m_GUIEffect.Draw(m_dLastStep);
    }
  }
}

int CVLMClient_Skill_EffectTrack::IsOwner(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID) {
  // The track belongs to whomever it follows, which for binds 1, 2 and 7 is the target and not the
  // caster.
  return static_cast<int>(dwTypeID) == m_nFollowType && static_cast<int>(dwID) == m_nFollowID &&
                 dwSkillID == m_nSkillID
             ? 1
             : 0;
}

int CVLMClient_Skill_EffectTrack::IsHeroOwner() {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Compares the same followed ids with the hero's, without regard to the skill; with no hero the
  // answer is 0.
  return pHero != nullptr && static_cast<int>(pHero->m_dwTypeID) == m_nFollowType &&
                 static_cast<int>(pHero->m_dwID) == m_nFollowID
             ? 1
             : 0;
}
