#pragma once
// The request a skill play is started with: what plays (a skill, or the effect of an item),
// who casts it, at whom or where, and the creatures it hits.
#include <windows.h>

#include <d3dx9math.h>

#include <vector>

// One creature or ground point that an attack hit.
struct CVLMClient_Skill_HitTarget {
  DWORD dwTypeID = 0;  // 0: a ground point
  DWORD dwID = 0;
  D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
};

class CVLMClient_Skill_PlayParam {
public:
  enum KIND : DWORD { KIND_SKILL = 0, KIND_ITEM = 2 };

  DWORD dwKind = KIND_SKILL;
  DWORD dwID = 0xFFFFFFFFu;  // skill or effect id
  DWORD dwCasterTypeID = 0xFFFFFFFFu;
  DWORD dwCasterID = 0xFFFFFFFFu;
  DWORD dwTargetTypeID = 0xFFFFFFFFu;
  DWORD dwTargetID = 0xFFFFFFFFu;
  D3DXVECTOR3 vTargetPos{0.0f, 0.0f, 0.0f};
  // Taken from the skill's row for a skill when the play starts.
  float fFlySpeed = 0.0f;
  double dFlyTimeLimit = 0.0;
  // 1: the effect looks its bones up on the caster's mount model.
  DWORD bMountBones = 0;
  std::vector<CVLMClient_Skill_HitTarget> vecHits;
  DWORD dwGuildID = 0;

  // Back to a skill with no caster, target or point; the flight time limit and the hit list
  // are kept (a caller filling a kept request sets them itself).
  void Reset() {
    dwKind = KIND_SKILL;
    dwID = dwCasterTypeID = dwCasterID = dwTargetTypeID = dwTargetID = 0xFFFFFFFFu;
    vTargetPos = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    fFlySpeed = 0.0f;
    bMountBones = 0;
    dwGuildID = 0;
  }
};
