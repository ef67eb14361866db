#pragma once
// The small tracks of a skill play, each waiting for its description's delay first:
//   3 hit shake   the target trembles: shake time and amplitude from the two parameters
//   8 height      an actor is lifted in a triangle: up to the height at half the duration,
//                 back to 0 at the end (parameters: duration, height)
//   6 camera      the scene camera shakes (parameters: only-for-the-hero flag, duration,
//                 amplitude)
//   7 sound       a sound once, or looping and following its actor (Plug 1); the second
//                 parameter is its volume factor, kept within 0.41 to 1
#include <windows.h>

#include "VLMClient_Skill_BaseTrack.h"

class CRXSound_WAV_Sound;

class CVLMClient_Skill_ShakeTrack : public CVLMClient_Skill_BaseTrack {
public:
  CVLMClient_Skill_ShakeTrack() : CVLMClient_Skill_BaseTrack(3) {}
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;
  int Process(double dt) override;

  DWORD m_nActorTypeID = 0;
  DWORD m_nActorID = 0;
};

class CVLMClient_Skill_OffsetYTrack : public CVLMClient_Skill_BaseTrack {
public:
  CVLMClient_Skill_OffsetYTrack() : CVLMClient_Skill_BaseTrack(8) {}
  // Puts the actor back at offset 0.
  ~CVLMClient_Skill_OffsetYTrack() override;
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;
  int Process(double dt) override;
  // The lift at d seconds after the delay for a duration and a height (0 outside).
  static float Lift(double d, double dDuration, float fHeight);

  DWORD m_nActorTypeID = 0;
  DWORD m_nActorID = 0;
  double m_fDuration = 0.0;
  float m_fHeight = 0.0f;
  int m_bValid = 0;
};

class CVLMClient_Skill_CameraTrack : public CVLMClient_Skill_BaseTrack {
public:
  CVLMClient_Skill_CameraTrack() : CVLMClient_Skill_BaseTrack(6) {}
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;
  int Process(double dt) override;

  int m_bEnabled = 0;
  double m_fDuration = 0.0;
  float m_fAmplitude = 0.0f;
};

class CVLMClient_Skill_MusicTrack : public CVLMClient_Skill_BaseTrack {
public:
  static constexpr float msc_fMinFactor = 0.41f;
  static constexpr float msc_fMaxFactor = 1.0f;

  CVLMClient_Skill_MusicTrack() : CVLMClient_Skill_BaseTrack(7) {}
  // A looping sound, or one whose delay never passed, is killed; a one-shot sound that has
  // started plays on, owned by the sound manager.
  ~CVLMClient_Skill_MusicTrack() override;
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;
  int Process(double dt) override;

  CRXSound_WAV_Sound* m_pSound = nullptr;
  int m_nNodeType = 0;
  int m_nSoundMatch = -1;
  DWORD m_nActorTypeID = 0;
  DWORD m_nActorID = 0;
  int m_bPlayed = 0;
  int m_nStatus = 0;  // 1 created, 2 its delay has passed

private:
  bool Looping() const { return m_Info.m_nPlug == 1; }
};
