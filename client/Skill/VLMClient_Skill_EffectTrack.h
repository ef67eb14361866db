#pragma once
// The effect track (track kind 1): one effect model of a skill play, chosen by the
// description's Bind:
//   0, 10    on the caster (10: only on the hero)      1     on the target
//   2        flies to the target and fades out there   3     on the ground at the point
//   4        at the caster where the play starts       5, 9  a beam from caster to target
//   6        a loop on the caster                      7     flies after the target until
//                                                            the flight time limit
//   8        on the target (the caster keeps the track)
// and, on its actor, by Plug: 0 on the ground under it, 1 at a bone, 2 attached to a bone.
// Dir turns the model (3 toward the point, 4 along the ground, 5 from caster to target, 6 a
// random heading, 7 the caster's heading). The node type keeps the effect alive while its
// actor holds a state (3, 4, 5) or a buff (99, 100).
#include <windows.h>

#include <d3dx9math.h>

#include <string>

#include "VLMClient_Core_3DObj.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_Skill_BaseTrack.h"
#include "VLMCommon_Trace.h"

class CVLMClient_Core_Animal;

class CVLMClient_Skill_EffectTrack : public CVLMClient_Skill_BaseTrack {
public:
  // The guild skill whose model depends on the hero's guild, and the two skills with a
  // screen overlay (the GUI effect of msc_nOverlayEffect).
  static constexpr DWORD msc_dwGuildSkill = 24928001u;
  static constexpr DWORD msc_dwOverlaySkill1 = 90002u;
  static constexpr DWORD msc_dwOverlaySkill2 = 90003u;
  static constexpr int msc_nOverlayEffect = 382;
  // The skill family whose model is drawn among the parameters.
  static constexpr int msc_nRandomModelIndex = 66;

  CVLMClient_Skill_EffectTrack();
  ~CVLMClient_Skill_EffectTrack() override;

  int Process(double dt) override;
  void Draw() override;
  int IsOwner(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID) override;
  int IsHeroOwner() override;
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;

  // The point where the effect sits on the actor, by Plug (0, 0, 0 for another Plug or no
  // actor); Plug 2 attaches the model to the actor's bone.
  D3DXVECTOR3 GetBindPos(CVLMClient_Core_Animal* pActor);
  // The same rule for any track: Plug 0 and 1 (and 2 when pModel is given, attaching it).
  // pOwner is the play's owner (its y is kept as it is). *pDir takes the actor's heading
  // when a model is attached.
  // pBone is the bone name in the narrow code page the models use (converted from the
  // description's when null).
  static D3DXVECTOR3 BindPos(CVLMClient_Core_Animal* pActor, const CVLMClient_Skill_TrackInfo& info, int bOnMount,
                             CVLMClient_Core_Animal* pOwner, CVLMClient_Core_3DObj* pModel, float* pDir,
                             const std::string* pBone = nullptr);

  // What every step and draw reads comes first, beside the base's fields, so that a frame
  // of many tracks touches few cache lines of each; the model and what only flights,
  // guild skills and overlays use follow.
  double m_dDuration = 0.0;
  double m_dDrawTime = 0.0;
  double m_dLastStep = 0.0;
  D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vDest{0.0f, 0.0f, 0.0f};
  float m_fDir = 0.0f;
  int m_nFollowType = 0;
  int m_nFollowID = 0;
  int m_nOtherType = 0;
  int m_nOtherID = 0;
  int m_bArrived = 0;
  int m_bOnMount = 0;
  int m_nFirstFrame;
  int m_nLastFrame;
  // The actor whose bone the model is attached to (Plug 2), looked up again before every
  // step of the model: an actor that is gone lets the model go instead of leaving it bound
  // to a model that was freed.
  int m_nBoundType = 0;
  int m_nBoundID = 0;
  // The description's bone name in the models' narrow code page, converted once.
  std::string m_strBone;
  CVLMClient_Core_3DObj m_Model;
  CVLMCommon_Trace m_Trace;
  double m_dFlightLimit = 0.0;
  CVLMClient_Skill_PlayParam m_Desc;
  int m_nGuildID = 0;
  int m_bMainPath = 0;
  float m_fOverlayY = 0.0f;
  CVLMClient_GUIEffect m_GUIEffect;

private:
  CVLMClient_Core_Animal* Follow();
  CVLMClient_Core_Animal* Other();
  CVLMClient_Core_Animal* Caster();
  // Releases the model and makes it again from the path (the file kept resident).
  void MakeModel(const std::wstring& strPath);
  // Binds the model again to the live actor's bone slot, or unbinds it.
  void CheckBinding();
  // The destination of a flight on the actor: its position on the ground lifted by the
  // height rule (bRule) or by the offset alone.
  D3DXVECTOR3 GroundPoint(CVLMClient_Core_Animal* pActor, bool bRule) const;
};
