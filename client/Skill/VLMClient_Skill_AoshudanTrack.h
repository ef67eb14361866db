#pragma once
// The projectile track (track kind 9): hands a three-part projectile to the scene effects
// when it is made; the projectile flies from the caster to the target on its own, and the
// track only waits for its delay and ends.
#include <windows.h>

#include <d3dx9math.h>

#include "VLMClient_Skill_BaseTrack.h"

class CVLMClient_Core_Animal;

class CVLMClient_Skill_AoshudanTrack : public CVLMClient_Skill_BaseTrack {
public:
  CVLMClient_Skill_AoshudanTrack() : CVLMClient_Skill_BaseTrack(9) {}

  // Before the delay: the time grows, running; from the delay on: finished.
  int Process(double dt) override;
  // The node type is not used.
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;
  // Where the projectile leaves the actor: the effect track's rule for Plug 0 and 1,
  // (0, 0, 0) for any other Plug.
  D3DXVECTOR3 GetStartPos(CVLMClient_Core_Animal* pActor);

  D3DXVECTOR3 m_vStart{0.0f, 0.0f, 0.0f};
  int m_nTargetType = 0;
  int m_nTargetID = 0;
  CVLMClient_Skill_PlayParam m_Desc;
};
