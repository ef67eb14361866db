#pragma once
// The special-effect track (track kind 4): one effect model flies on an arc from the caster
// to the request's point in distance / the skill's speed seconds, its height above the
// straight line (0.25 - (t - 0.5)^2) x the arc height at the fraction t of the flight, and
// then stays at the end point. It never ends by itself: its node runs until the play is
// stopped or freed.
//
// Parameters: none, or exactly two: the arc height and the lift of the start point.
#include <windows.h>

#include <d3dx9math.h>

#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Skill_BaseTrack.h"

class CVLMClient_Skill_SpecialEffectTrack : public CVLMClient_Skill_BaseTrack {
public:
  CVLMClient_Skill_SpecialEffectTrack() : CVLMClient_Skill_BaseTrack(4) {}
  ~CVLMClient_Skill_SpecialEffectTrack() override { m_Object.Release(); }

  // Always running.
  int Process(double dt) override;
  void Draw() override;
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;

  D3DXVECTOR3 m_vStart{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vEnd{0.0f, 0.0f, 0.0f};
  double m_fDuration = 0.0;  // 0: no flight (no skill row, no speed), the model stands at the end
  float m_fArcHeight = 0.0f;
  D3DXVECTOR3 m_vCur{0.0f, 0.0f, 0.0f};
  CVLMClient_Core_3DObj m_Object;
};
