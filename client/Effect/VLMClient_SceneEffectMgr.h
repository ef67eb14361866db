#pragma once
// The owner of every live scene effect (VLMClient_SceneEffect.h): effects fixed at a point,
// effects following an actor, the three-part projectiles and the skill plays ordered by the
// server, these also by the server's effect id. The frame steps and draws them all in one
// call (Draw) and frees those that are over. Window thread only.
//
// Every effect is owned by m_Effects. m_G2CEffects names server-ordered effects by id; an
// entry goes whenever its effect is freed, however it ends, so an entry always names a live
// effect (a new effect made where a freed one lay is never taken for it).
#include <windows.h>

#include <d3dx9math.h>

#include <map>
#include <set>
#include <string>

class CVLMClient_Base_SceneEffect;
class CVLMClient_Normal_SceneEffect;
class CVLMClient_BindObj_SceneEffect;
class CVLMClient_G2C_SceneEffect;
class CVLMClient_Aoshu_SceneEffect;
class CVLMClient_Skill_PlayParam;
struct CVLMClient_Aoshu_Desc;

class CVLMClient_SceneEffectMgr {
public:
  CVLMClient_SceneEffectMgr() {}
  // Clear.
  virtual ~CVLMClient_SceneEffectMgr();
  CVLMClient_SceneEffectMgr(const CVLMClient_SceneEffectMgr&) = delete;
  CVLMClient_SceneEffectMgr& operator=(const CVLMClient_SceneEffectMgr&) = delete;

  // A point effect of the file played once at the point with the heading (radians); null
  // (nothing kept) when its model cannot be made. A null point is the origin.
  CVLMClient_Normal_SceneEffect* AddNormalEffect(const std::wstring& strPath, const D3DXVECTOR3* pPos, float fDir);
  // An effect of the file following the actor for one play; null when it cannot be made.
  CVLMClient_BindObj_SceneEffect* AddBindEffect(const std::wstring& strPath, DWORD dwTypeID, DWORD dwID);
  // A three-part projectile; null when it cannot be made.
  CVLMClient_Aoshu_SceneEffect* AddAoshuEffect(CVLMClient_Aoshu_Desc desc);
  // A skill play ordered by the server, kept under its effect id (an id already present
  // keeps its earlier effect; both run). Null when it cannot be made.
  CVLMClient_G2C_SceneEffect* AddG2CEffect(int nKey, const CVLMClient_Skill_PlayParam& param);
  // Frees the effect kept under the id and forgets the id; an unknown id does nothing.
  void RemoveG2CEffect(int nKey);
  // Steps and draws every effect in set order; those that report 0 are freed at once.
  void Draw(double dt);
  // Frees every effect and empties both containers.
  void Clear();

  // Whether the effect is one of the live effects.
  bool IsLive(const CVLMClient_Base_SceneEffect* pEffect) const;
  // The effect kept under the id, or null.
  CVLMClient_Base_SceneEffect* FindG2CEffect(int nKey) const;

  std::map<int, CVLMClient_Base_SceneEffect*> m_G2CEffects;  // by the server's id; not owning
  std::set<CVLMClient_Base_SceneEffect*> m_Effects;          // every live effect; owning

private:
  // Keeps an effect whose Init succeeded, frees one whose Init failed (null).
  template <class T>
  T* Keep(T* pEffect, int bInit);
  // Frees a live effect and forgets it in both containers.
  void Free(CVLMClient_Base_SceneEffect* pEffect);
};
