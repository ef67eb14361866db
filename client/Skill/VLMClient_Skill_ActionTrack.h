#pragma once
// The action track (track kind 0): one actor performs the action of a skill. The node type
// chooses the actor state and how the track ends:
//   0, 1   state 5 (cast), ends at once after the start
//   2, 8   state 4, held unless in state 4, never ends by itself; undone to 1, weapons shown
//   3      state 12, charges to the point; ends when the walker has no path left; undone:
//          walker reset, speed rate 1, 12 -> 14
//   4      state 13 until the skill's duration has passed; 13 -> 14
//   5      state 6 (channel) until the duration has passed, with Dir 2 turning to the
//          target and held while the target is missing or dead; 6 -> 14
//   6      state 1, placed at the point, ends at once
//   7      state 9, never ends by itself; 9 -> 1, weapons shown
//   9      state 17, never ends by itself; 17 -> 14
//   10     the hero's point-target marker: hidden until the delay plus the first parameter
//          (seconds) have passed; undone: shown again, the mouse skill cancelled
//   99,100 stealth buff plays: run while the actor has the buff (buff type 14)
// The undo runs in the destructor, only after a successful start and while the actor
// exists, so freeing the node or the play ends the actor's sustained state.
#include <windows.h>

#include <d3dx9math.h>

#include "VLMClient_Skill_BaseTrack.h"

class CVLMClient_Core_Animal;

class CVLMClient_Skill_ActionTrack : public CVLMClient_Skill_BaseTrack {
public:
  // The gathering skill, which plays no action on a mount, and the family that does not.
  static constexpr DWORD msc_dwGatherSkill = 1101010104u;
  static constexpr DWORD msc_dwMountlessIndex = 1100u;
  // The buff type of the stealth buffs the buff nodes watch.
  static constexpr int msc_nStealthBuff = 14;

  CVLMClient_Skill_ActionTrack() : CVLMClient_Skill_BaseTrack(0) {}
  ~CVLMClient_Skill_ActionTrack() override;

  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;
  int Process(double dt) override;

  DWORD m_nActorTypeID = 0;
  DWORD m_nActorID = 0;
  int m_bStarted = 0;
  float m_fChargeSpeed = 0.0f;
  double m_fDuration = 0.0;
  DWORD m_nFaceTypeID = 0;
  DWORD m_nFaceID = 0;
  D3DXVECTOR3 m_vPoint{0.0f, 0.0f, 0.0f};
  int m_bPlayed = 0;

private:
  // Whether the track's class and sex filter lets the actor play.
  bool Matches() const;
  // The one start attempt; 1 when it succeeded (or the track has no windows).
  int Start(CVLMClient_Core_Animal* pActor);
  // The check of a started track by node type: HELD, FINISHED or RUNNING.
  int Check(CVLMClient_Core_Animal* pActor);
  // Whether the timed action is over: its elapsed time exceeds the skill's duration, or the
  // skill has none (no row), which ends it at the first check.
  bool Expired() const { return m_fDuration <= 0.0 || m_dTime > m_fDuration; }
  // The buff nodes' check: the actor shown as stealthed while it has the buff.
  bool BuffHolds(CVLMClient_Core_Animal* pActor);
  void PlayAction(CVLMClient_Core_Animal* pActor);
  void Undo(CVLMClient_Core_Animal* pActor);
};
