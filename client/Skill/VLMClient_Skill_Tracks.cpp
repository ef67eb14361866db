// The hit-shake, height, camera and sound tracks.
#include "VLMClient_Skill_Tracks.h"

#include <algorithm>

#include "RXSound_Mgr.h"
#include "RXSound_WAV_Sound.h"
#include "VLMClient_Animal.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

// ---- hit shake ----

void CVLMClient_Skill_ShakeTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                       const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_nActorTypeID = param.dwTargetTypeID;
  m_nActorID = param.dwTargetID;
}

int CVLMClient_Skill_ShakeTrack::Process(double dt) {
  if (Waiting(dt)) return RUNNING;
  // The target is looked up by its ids when the delay is over, so one that has gone by then just
  // gets no shake. The cast gives null for no actor as well as for one of another class.
  CVLMClient_Animal* pActor = dynamic_cast<CVLMClient_Animal*>(g_Global.FindAnimal(m_nActorTypeID, m_nActorID));
  if (pActor != nullptr && m_Info.m_vecParams.size() == 2) {
    pActor->m_dShakeTime = ParamReal(0);
    pActor->m_dShakeAmplitude = ParamReal(1);
  }
  return FINISHED;
}

// ---- height ----

void CVLMClient_Skill_OffsetYTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                         const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  // Other binds leave both ids at 0.
  if (m_Info.m_nEffectBind == 0) {
    m_nActorTypeID = param.dwCasterTypeID;
    m_nActorID = param.dwCasterID;
  } else if (m_Info.m_nEffectBind == 1) {
    m_nActorTypeID = param.dwTargetTypeID;
    m_nActorID = param.dwTargetID;
  }
  // With any other number of parameters m_bValid stays 0, and Process finishes at once without
  // waiting for the delay.
  if (m_Info.m_vecParams.size() == 2) {
    m_fDuration = ParamReal(0);
    m_fHeight = static_cast<float>(ParamReal(1));
    m_bValid = 1;
  }
}

float CVLMClient_Skill_OffsetYTrack::Lift(double d, double dDuration, float fHeight) {
  // The negated comparisons also turn a NaN into 0, and they keep the divisions by h below away
  // from zero.
  if (!(d >= 0.0) || !(d < dDuration)) return 0.0f;  // also a duration of 0 or below
  const double h = dDuration / 2.0;
  // For a duration of 2 and a height of 3, h is 1: d = 0.5 gives 0.5 and a lift of 1.5, d = 1
  // gives the full 3, and d = 1.5 gives (2 - 1.5) / 1, so 1.5 again.
  const double c = d <= h ? d / h : (dDuration - d) / h;
  return static_cast<float>(fHeight * c);
}

int CVLMClient_Skill_OffsetYTrack::Process(double dt) {
  if (m_bValid == 0) return FINISHED;
  if (Waiting(dt)) return RUNNING;
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(m_nActorTypeID, m_nActorID);
  // m_dTime includes the delay, while Lift counts from the delay's end.
  const double d = m_dTime - m_Info.m_dDelay;
  if (pActor != nullptr && d < m_fDuration) {
    pActor->m_vModelOffset.y = Lift(d, m_fDuration, m_fHeight);
    m_dTime += dt;
    return RUNNING;
  }
  // The last step may have left a lift above 0, so the end of the duration has to clear it.
  if (pActor != nullptr) pActor->m_vModelOffset.y = 0.0f;
  return FINISHED;
}

CVLMClient_Skill_OffsetYTrack::~CVLMClient_Skill_OffsetYTrack() {
  m_dTime = 0.0;
  // A play can be freed in mid-lift, before Process has reached its own reset. The actor is found
  // by its ids again because it may be gone by now.
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(m_nActorTypeID, m_nActorID);
  if (pActor != nullptr) pActor->m_vModelOffset.y = 0.0f;
}

// ---- camera ----

void CVLMClient_Skill_CameraTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                        const CVLMClient_Skill_TrackInfo& info) {
  // An early return leaves m_bEnabled at 0, so Process finishes at once. The test reads info
  // because m_Info is not filled before the base Init.
  if (info.m_vecParams.size() != 3) return;
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_fDuration = ParamReal(1);
  m_fAmplitude = static_cast<float>(ParamReal(2));
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  const bool byHero = pHero != nullptr && param.dwCasterTypeID == pHero->m_dwTypeID && param.dwCasterID == pHero->m_dwID;
  // This groups as (flag is 0 or the caster is the hero) ? 1 : 0. Whether the caster is the hero
  // is settled here, not when the shake starts.
  m_bEnabled = ParamInt(0) == 0 || byHero ? 1 : 0;
}

int CVLMClient_Skill_CameraTrack::Process(double dt) {
  if (m_bEnabled == 0) return FINISHED;
  if (Waiting(dt)) return RUNNING;
  // The camera gets the duration and amplitude in one call, so the track need not stay alive for
  // the shake.
  g_Global.m_Camera.Shake(m_fDuration, m_fAmplitude);
  return FINISHED;
}

// ---- sound ----

void CVLMClient_Skill_MusicTrack::Init(const CVLMClient_Skill_PlayParam& param, int nNodeType,
                                       const CVLMClient_Skill_TrackInfo& info) {
  CVLMClient_Skill_BaseTrack::Init(param, nNodeType, info);
  m_nNodeType = nNodeType;
  // Without parameters the match stays at -1, which still needs an actor below.
  if (!m_Info.m_vecParams.empty()) m_nSoundMatch = ParamInt(0);
  if (m_Info.m_nEffectBind == 0) {
    m_nActorTypeID = param.dwCasterTypeID;
    m_nActorID = param.dwCasterID;
  } else if (m_Info.m_nEffectBind == 1) {
    m_nActorTypeID = param.dwTargetTypeID;
    m_nActorID = param.dwTargetID;
  }
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(m_nActorTypeID, m_nActorID);
  // Sounds of one sex or not of one creature type.
  if (m_nSoundMatch != 0 && pActor == nullptr) return;
  // Here pActor cannot be null, since a match other than 0 without an actor has already returned.
  if ((m_nSoundMatch == 1 || m_nSoundMatch == 2) && CVLMCommon_Animal::Index(pActor->GetTypeID()) != m_nSoundMatch) return;
  // The unsigned comparison takes negative matches in too, so -1 lands here and is compared as
  // 0xFFFFFFFF.
  if (static_cast<unsigned>(m_nSoundMatch) > 2u && pActor->GetTypeID() == static_cast<DWORD>(m_nSoundMatch)) return;
  m_pSound = g_Global.m_SoundMgr.CreateWaveSound(m_Info.m_wstrPath, Looping() ? 1 : 0, 0);
  if (m_pSound == nullptr) return;
  if (m_Info.m_vecParams.size() == 2) {
    // A parameter of 0.2 becomes 0.41 and one of 3 becomes 1.
    m_pSound->m_fMaxVolume = std::clamp(static_cast<float>(ParamReal(1)), msc_fMinFactor, msc_fMaxFactor);
    m_pSound->SetVolume(m_pSound->GetVolume());
  }
  m_nStatus = 1;
  if (pActor != nullptr) {
    m_pSound->Set3DPosition(pActor->GetPos().x, 0.0f, pActor->GetPos().z, m_Info.m_fOffsetY);
  } else if (m_Info.m_nEffectBind == 3) {
    m_pSound->Set3DPosition(param.vTargetPos.x, 0.0f, param.vTargetPos.z, m_Info.m_fOffsetY);
  } else if (m_Info.m_nEffectBind == 4) {
    // The caster's ids are not stored in the track, so this position is set once and not followed.
    CVLMClient_Core_Animal* pCaster = g_Global.FindAnimal(param.dwCasterTypeID, param.dwCasterID);
    if (pCaster != nullptr) m_pSound->Set3DPosition(pCaster->GetPos().x, 0.0f, pCaster->GetPos().z, m_Info.m_fOffsetY);
  }
}

int CVLMClient_Skill_MusicTrack::Process(double dt) {
  if (Waiting(dt)) return RUNNING;
  if (m_pSound == nullptr) return FINISHED;
  // From here on the destructor no longer kills a one-shot sound.
  m_nStatus = 2;
  if (m_bPlayed == 0) {
    // The manager owns the sound, so the pointer is checked with it before each use here.
    // m_bPlayed is set either way, so a failed check is not tried again.
    if (g_Global.m_SoundMgr.IsValidWav(m_pSound)) m_pSound->Play();
    m_bPlayed = 1;
  }
  // A one-shot track ends in the step that starts its sound; a looping one keeps returning
  // RUNNING.
  if (!Looping()) return FINISHED;
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(m_nActorTypeID, m_nActorID);
  if (pActor != nullptr && g_Global.m_SoundMgr.IsValidWav(m_pSound))
    m_pSound->Set3DPosition(pActor->GetPos().x, 0.0f, pActor->GetPos().z, m_Info.m_fOffsetY);
  return RUNNING;
}

CVLMClient_Skill_MusicTrack::~CVLMClient_Skill_MusicTrack() {
  // Process never finishes a loop once it has a sound, so the loop is stopped here.
  if (m_pSound != nullptr && (Looping() || m_nStatus == 1)) g_Global.m_SoundMgr.KillWaveSound(m_pSound);
}
