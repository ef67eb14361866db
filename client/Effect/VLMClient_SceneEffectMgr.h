#pragma once
// The live scene effects, by key. Stand-in: AddNormalEffect records the one-off effects
// asked for (file, point, heading); the effects themselves come with the scene effects.
#include <d3dx9math.h>

#include <map>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Skill_PlayParam.h"

class CVLMClient_SceneEffectMgr {
public:
  struct CNormalEffect {
    std::wstring strPath;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};
    float fDir = 0.0f;
  };

  virtual ~CVLMClient_SceneEffectMgr() { ClearObjects(); }
  void Clear() {
    ClearObjects();
    m_Effects.clear();
    m_NormalEffects.clear();
    m_G2CEffects.clear();
    m_BindEffects.clear();
  }
  void Draw(double) {}
  // A one-off effect of the file at the point with the heading (radians), played once.
  void AddNormalEffect(const std::wstring& strPath, const D3DXVECTOR3* pPos, float fDir) {
    CNormalEffect e;
    e.strPath = strPath;
    if (pPos != nullptr) e.vPos = *pPos;
    e.fDir = fDir;
    m_NormalEffects.push_back(e);
  }
  // A server-made effect of a skill-play request kept under its key (a later one of the key
  // replaces it). Stand-in: the request is kept as given.
  void AddG2CEffect(DWORD dwKey, const CVLMClient_Skill_PlayParam& param) { m_G2CEffects[dwKey] = param; }
  // Frees and forgets the server-made effect of the key; an unknown key changes nothing.
  void RemoveEffect(DWORD dwKey) { m_G2CEffects.erase(dwKey); }
  // An effect of the file bound to an actor (a weapon window's effect of an action track).
  // Stand-in: the file and the actor are kept.
  struct CBindEffect {
    std::wstring strPath;
    DWORD dwTypeID = 0;
    DWORD dwID = 0;
  };
  void AddBindEffect(const std::wstring& strPath, DWORD dwTypeID, DWORD dwID) {
    m_BindEffects.push_back(CBindEffect{strPath, dwTypeID, dwID});
  }
  std::vector<CBindEffect> m_BindEffects;
  // A one-shot scene object of a model file at a point, owned by the manager (null when it
  // cannot be made). Stand-in: the newest msc_nObjects are kept (neither stepped nor drawn)
  // until Clear.
  static constexpr size_t msc_nObjects = 16;
  CVLMClient_Core_3DObj* AddObject(const std::wstring& strPath, const D3DXVECTOR3* pPos) {
    CVLMClient_Core_3DObj* obj = RX_NEW(CVLMClient_Core_3DObj, 1);
    obj->m_bAnimated = 0;
    if (obj->Create(strPath.c_str(), L"", 0) == 0) {
      RX_DELETE(obj);
      return nullptr;
    }
    if (pPos != nullptr) obj->SetPos(pPos->x, pPos->y, pPos->z);
    if (m_Objects.size() >= msc_nObjects) {
      RX_DELETE(m_Objects.front());
      m_Objects.erase(m_Objects.begin());
    }
    m_Objects.push_back(obj);
    return obj;
  }
  std::vector<CVLMClient_Core_3DObj*> m_Objects;
  std::map<unsigned, int> m_Effects;
  std::map<DWORD, CVLMClient_Skill_PlayParam> m_G2CEffects;
  std::vector<CNormalEffect> m_NormalEffects;

private:
  void ClearObjects() {
    for (CVLMClient_Core_3DObj* obj : m_Objects) RX_DELETE(obj);
    m_Objects.clear();
  }
};
