#pragma once
// The scene effects: short-lived effect objects that live in the world rather than in a
// node of a skill play. A model played a number of times at a point, a model following an
// actor, a skill play ordered by the server, and the three-part projectile flying to its
// target. The scene-effect manager (VLMClient_SceneEffectMgr.h) makes them, calls each
// one's Process once a frame in the scene's draw pass and frees those whose Process
// returns 0.
#include <windows.h>

#include <d3dx9math.h>

#include <string>

#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Skill_PlayParam.h"
#include "VLMCommon_Trace.h"

class CVLMClient_Core_Animal;
class CVLMClient_Skill_Play;

class CVLMClient_Base_SceneEffect {
public:
  CVLMClient_Base_SceneEffect() {}
  virtual ~CVLMClient_Base_SceneEffect() {}
  CVLMClient_Base_SceneEffect(const CVLMClient_Base_SceneEffect&) = delete;
  CVLMClient_Base_SceneEffect& operator=(const CVLMClient_Base_SceneEffect&) = delete;

  // Advances and draws the effect: 1 while it goes on, 0 when it is over.
  virtual int Process(double dt) = 0;

  // Whether the light effect of the settings (the compositor's effect 0) is on, and the
  // client's effect colour scale (1.0, or 0.2 in simple display with simple effects).
  static int IsLightOn();
  static float EffectScale();
  // The tint of the point and bound effects: (1, a, a, a), a = 0.5 with the light effect
  // on and the effect scale otherwise (alpha first, as SetColor takes it).
  static void TintModel(CVLMClient_Core_3DObj* pModel);
  // A model that cannot be made: a box on the game window with the path as its text and
  // caption.
  static void ShowModelError(const wchar_t* pszPath);

  double m_dTime = 0.0;      // seconds since the effect began
  double m_dDuration = 0.0;  // one play of the model, 0 until the model is known
};

// A model played m_nCount times at a point (0: until removed), then over. Its creator may
// set m_dTime after creation to start it part-way into its animation.
class CVLMClient_Normal_SceneEffect : public CVLMClient_Base_SceneEffect {
public:
  CVLMClient_Normal_SceneEffect() {}
  ~CVLMClient_Normal_SceneEffect() override {}

  // Keeps the model file resident, creates the model (the same file as mesh and
  // animation) and places it: 1; a model that cannot be made shows its box: 0.
  int Init(const wchar_t* pszPath, const D3DXVECTOR3& vPos, float fDir, int nCount);
  int Process(double dt) override;

  int m_nCount = 0;
  D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
  float m_fDir = 0.0f;
  CVLMClient_Core_3DObj m_Model;
};

// A model that follows an actor (type id, object id) for m_nCount plays; over at once in
// the first frame the actor cannot be found.
class CVLMClient_BindObj_SceneEffect : public CVLMClient_Base_SceneEffect {
public:
  CVLMClient_BindObj_SceneEffect() {}
  ~CVLMClient_BindObj_SceneEffect() override {}

  // As the point effect, without placing the model.
  int Init(const wchar_t* pszPath, DWORD dwTypeID, DWORD dwID, int nCount);
  int Process(double dt) override;

  int m_nCount = 0;
  DWORD m_nActorType = 0;
  DWORD m_nActorID = 0;
  CVLMClient_Core_3DObj m_Model;
};

// A skill play ordered by the server, registered with the game object (which steps and
// draws it). The effect lives until the manager removes it by its key; freeing it stops
// the play's sustained nodes.
class CVLMClient_G2C_SceneEffect : public CVLMClient_Base_SceneEffect {
public:
  CVLMClient_G2C_SceneEffect() {}
  // Stops the play's sustained nodes when the play is still the one it made.
  ~CVLMClient_G2C_SceneEffect() override;

  // Starts the play of the request; 1 also when no play could be made.
  int Init(const CVLMClient_Skill_PlayParam& param);
  // Only counts the time: 1.
  int Process(double dt) override;

  CVLMClient_Skill_Play* m_pPlay = nullptr;  // may be null; owned by the game object
  DWORD m_dwPlaySerial = 0;                 // the play's registration number
  CVLMClient_Skill_PlayParam m_Param;       // the request as given
};

// What a projectile is launched with (the projectile track hands it over).
struct CVLMClient_Aoshu_Desc {
  std::wstring strPath;                       // the model of the three parts
  D3DXVECTOR3 vStart{0.0f, 0.0f, 0.0f};       // launch point
  DWORD dwTargetTypeID = 0;
  DWORD dwTargetID = 0;
  float fSpeed = 0.0f;                        // units per second
  float fOffsetY = 0.0f;                      // aim point on the target, fraction of its height
  std::wstring strEndEffect;                  // played once where it lands; may be empty
  D3DXVECTOR3 vDir{0.0f, 0.0f, -1.0f};        // the launch direction, used without a target
};

// The three-part projectile: a main model flying from the launch point to the target
// (following it while it exists) and two side models that open out, narrow in and close
// onto the target beside it. Over once it has landed and the main model's particles have
// died.
class CVLMClient_Aoshu_SceneEffect : public CVLMClient_Base_SceneEffect {
public:
  CVLMClient_Aoshu_SceneEffect();
  ~CVLMClient_Aoshu_SceneEffect() override {}

  // 1. A target that does not exist at launch gives the launch point plus the launch
  // direction as destination.
  int Init(const wchar_t* pszPath, const D3DXVECTOR3& vStart, DWORD dwTargetType, DWORD dwTargetID, float fSpeed,
           float fOffsetY, const wchar_t* pszEndEffect);
  int Init(const CVLMClient_Aoshu_Desc& desc);
  int Process(double dt) override;

  D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};
  D3DXVECTOR3 m_vDest{0.0f, 0.0f, 0.0f};
  CVLMCommon_Trace m_Trace;
  float m_fDir = 0.0f;
  float m_fSpread = 0.0f;
  float m_fMaxSpread = 0.0f;
  float m_fTravelled = 0.0f;
  float m_fOffsetY = 0.0f;
  DWORD m_nTargetType = 0;
  DWORD m_nTargetID = 0;
  CVLMClient_Core_3DObj m_Model;
  CVLMClient_Core_3DObj m_ModelLeft;
  CVLMClient_Core_3DObj m_ModelRight;
  std::wstring m_strEndEffect;
  int m_bArrived = 0;
  const float m_fRampLen;     // 1.5: opening and closing length
  const float m_fMinSpread;   // 0.05
  const float m_fWideSpread;  // 1.5
  const float m_fNarrowLen;   // 6.0: flight over which the sides narrow to 2 x m_fMinSpread
  // The launch direction (from the description; the heading's direction otherwise).
  D3DXVECTOR3 m_vLaunchDir{0.0f, 0.0f, -1.0f};

private:
  // The sideways distance of the two outer parts at the current point of the flight;
  // opening and narrowing keep it in m_fSpread.
  float NextSpread();
  void Land();
  // The target's aim point: its position at ground height plus m_fOffsetY of its height.
  bool TargetPoint(D3DXVECTOR3* pOut);
};
