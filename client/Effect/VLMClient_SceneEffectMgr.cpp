/*
 * Creates scene effects, steps them and frees them. The Add methods allocate an effect, run its
 * Init and pass both to Keep, which puts successes into the owning set that Draw walks. An effect
 * leaves through Free when its Process returns 0 or its key is removed, or through Clear with all
 * the others. Free also drops the entries in the id map, so the two containers stay in step.
 */
#include "VLMClient_SceneEffectMgr.h"

#include "RXKernel_Memory.h"
#include "VLMClient_SceneEffect.h"

CVLMClient_SceneEffectMgr::~CVLMClient_SceneEffectMgr() { Clear(); }

// An effect enters the set only after its Init has succeeded, so Draw never steps one that is half
// set up.
template <class T>
T* CVLMClient_SceneEffectMgr::Keep(T* pEffect, int bInit) {
  if (pEffect == nullptr) return nullptr;
  if (bInit == 0) {
    RX_DELETE(pEffect);
    return nullptr;
  }
  m_Effects.insert(pEffect);
  return pEffect;
}

CVLMClient_Normal_SceneEffect* CVLMClient_SceneEffectMgr::AddNormalEffect(const std::wstring& strPath,
                                                                          const D3DXVECTOR3* pPos, float fDir) {
  CVLMClient_Normal_SceneEffect* effect = RX_NEW(CVLMClient_Normal_SceneEffect, 1);
  const D3DXVECTOR3 at = pPos != nullptr ? *pPos : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  return Keep(effect, effect != nullptr ? effect->Init(strPath.c_str(), at, fDir, 1) : 0);
}

CVLMClient_BindObj_SceneEffect* CVLMClient_SceneEffectMgr::AddBindEffect(const std::wstring& strPath, DWORD dwTypeID,
                                                                         DWORD dwID) {
  CVLMClient_BindObj_SceneEffect* effect = RX_NEW(CVLMClient_BindObj_SceneEffect, 1);
  return Keep(effect, effect != nullptr ? effect->Init(strPath.c_str(), dwTypeID, dwID, 1) : 0);
}

CVLMClient_Aoshu_SceneEffect* CVLMClient_SceneEffectMgr::AddAoshuEffect(CVLMClient_Aoshu_Desc desc) {
  CVLMClient_Aoshu_SceneEffect* effect = RX_NEW(CVLMClient_Aoshu_SceneEffect, 1);
  return Keep(effect, effect != nullptr ? effect->Init(desc) : 0);
}

CVLMClient_G2C_SceneEffect* CVLMClient_SceneEffectMgr::AddG2CEffect(int nKey, const CVLMClient_Skill_PlayParam& param) {
  CVLMClient_G2C_SceneEffect* effect = RX_NEW(CVLMClient_G2C_SceneEffect, 1);
  effect = Keep(effect, effect != nullptr ? effect->Init(param) : 0);
  // Inserting into a map does not overwrite: a second effect under id 7 goes without an entry, and
  // RemoveG2CEffect(7) frees the first one.
  if (effect != nullptr) m_G2CEffects.insert(std::make_pair(nKey, effect));  // an id already held keeps its effect
  return effect;
}

void CVLMClient_SceneEffectMgr::RemoveG2CEffect(int nKey) {
  auto it = m_G2CEffects.find(nKey);
  if (it == m_G2CEffects.end()) return;
  CVLMClient_Base_SceneEffect* effect = it->second;
  m_G2CEffects.erase(it);
  if (m_Effects.count(effect) != 0) Free(effect);
}

void CVLMClient_SceneEffectMgr::Draw(double dt) {
  for (auto it = m_Effects.begin(); it != m_Effects.end();) {
    CVLMClient_Base_SceneEffect* effect = *it;
    // An effect may add others (a landing projectile its landing effect): a set keeps
    // its iterators through insertions.
    if (effect->Process(dt) != 0) {
      ++it;
      continue;
    }
    // Erased here first to get the next iterator; the erase by value in Free then finds nothing
    // and leaves the iterator valid.
    it = m_Effects.erase(it);
    Free(effect);
  }
}

void CVLMClient_SceneEffectMgr::Free(CVLMClient_Base_SceneEffect* pEffect) {
  m_Effects.erase(pEffect);
  // The map is keyed by id, not by effect, so it is searched from end to end.
  for (auto it = m_G2CEffects.begin(); it != m_G2CEffects.end();) {
    it = it->second == pEffect ? m_G2CEffects.erase(it) : std::next(it);
  }
  RX_DELETE(pEffect);
}

void CVLMClient_SceneEffectMgr::Clear() {
  // Taken out first: nothing an effect's destructor does sees a half-freed manager.
  std::set<CVLMClient_Base_SceneEffect*> effects;
  effects.swap(m_Effects);
  m_G2CEffects.clear();
  for (CVLMClient_Base_SceneEffect* effect : effects) RX_DELETE(effect);
}

bool CVLMClient_SceneEffectMgr::IsLive(const CVLMClient_Base_SceneEffect* pEffect) const {
  // Only the address is compared and nothing is read through the pointer, so it may point to an
  // effect already freed.
  return m_Effects.count(const_cast<CVLMClient_Base_SceneEffect*>(pEffect)) != 0;
}

CVLMClient_Base_SceneEffect* CVLMClient_SceneEffectMgr::FindG2CEffect(int nKey) const {
  auto it = m_G2CEffects.find(nKey);
  return it != m_G2CEffects.end() ? it->second : nullptr;
}
