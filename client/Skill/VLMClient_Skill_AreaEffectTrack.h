#pragma once
// The area-effect track (track kind 5): small one-off effects of the description's model
// appear at random points inside the skill's radius around the request's point, at random
// intervals between L / (3 r^2 / 5) and L / (2 r^2 / 5) seconds (L the model's animation
// length, r the radius): a larger area rains more often. Effects missed while a long frame
// ran on appear at once, each as far into its animation as it would have been. With
// exactly one parameter, the model of that file stands at the centre.
//
// The timing model is kept far away until its length is known; nothing spawns before. It
// never ends by itself: its node runs until the play is stopped or freed.
#include <windows.h>

#include <d3dx9math.h>

#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Skill_BaseTrack.h"

class CVLMClient_Skill_AreaEffectTrack : public CVLMClient_Skill_BaseTrack {
public:
  // Spawns no nearer the rim than this.
  static constexpr float msc_fRimMargin = 0.85f;
  // The most effects one step spawns (a step far beyond the interval, on a very large
  // area, would otherwise spawn without bound).
  static constexpr int msc_nMaxSpawns = 256;

  CVLMClient_Skill_AreaEffectTrack() : CVLMClient_Skill_BaseTrack(5) {}
  ~CVLMClient_Skill_AreaEffectTrack() override;

  // Always running.
  int Process(double dt) override;
  void Draw() override;
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;

  // The two spawn intervals of an animation length and a radius (false, nothing spawns,
  // for a radius of 0 or below, where the intervals have no end, or values that are not
  // numbers).
  static bool Intervals(double dLength, float fRadius, double* pLong, double* pShort);
  // One effect at a random point of the area, that far into its animation.
  void Spawn(double dHeadStart);

  D3DXVECTOR3 m_vCenter{0.0f, 0.0f, 0.0f};
  float m_fRadius = 1.0f;
  double m_fSpawnTimer = 0.0;
  CVLMClient_Core_3DObj m_Object;
  CVLMClient_Core_3DObj m_Ring;
};
