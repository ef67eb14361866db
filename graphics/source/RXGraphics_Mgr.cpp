/*
 * Shares loaded resources by name and counts how many holders each one has. A New call lower-cases
 * the name and asks Find, which either adds a reference or reserves an empty node; on a miss the
 * caller creates the object, stores it in the node and then starts its load. The Delete calls go
 * through one template, where Drop lowers the count or removes the node before the object is
 * freed. The device signals use the stored effect names and the registered instances, looking each
 * effect up again because it may have been freed meanwhile.
 */
#include "RXGraphics_Mgr.h"

#include <cstdint>
#include <cwctype>

#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_RC.h"
#include "RXKernel_Memory.h"

RX_SINGLETON_DEFINE(CRXGraphics_Mgr)

CRXGraphics_Mgr::CRXGraphics_Mgr() : m_NewCount(0), m_ReleaseCount(0) {}

// The table holds untyped pointers, so destroying it runs no destructor of a cached object.
CRXGraphics_Mgr::~CRXGraphics_Mgr() {}

// Only letter case is unified. Slashes and relative parts stay, so "a/b" and "a\b" are two
// entries.
std::wstring CRXGraphics_Mgr::Key(const std::wstring& name) {
  std::wstring key(name);
  for (wchar_t& c : key) {
    // Lower-case letters, digits and punctuation of ASCII are their own lower case in every
    // locale: only the others ask the C library (the most of a path's characters skip it).
    const uint32_t u = static_cast<uint32_t>(c);
    if (u >= 0x80 || (u >= L'A' && u <= L'Z')) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return key;
}

// On a miss the new node holds null, and the caller must fill or erase it before the next request
// for that key. Otherwise that request would count a reference and still get null.
void* CRXGraphics_Mgr::Find(const std::wstring& key) {
  auto found = m_Nodes.find(key);
  if (found != m_Nodes.end()) {
    ++found->second.m_Ref;
    return found->second.m_pObj;
  }
  m_Nodes.emplace(key, CNode());
  return nullptr;
}

// The name is looked up as given, so it must already be in key form. The count excludes the first
// holder: after three requests m_Ref is 2, two drops lower it to 0 and the third erases the node.
int CRXGraphics_Mgr::Drop(const std::wstring& name, const void* pObj) {
  auto found = m_Nodes.find(name);
  // The node must hold this very object: another object of the same name is not ours.
  if (found == m_Nodes.end() || found->second.m_pObj != pObj) {
    return -1;
  }
  if (found->second.m_Ref > 0) {
    --found->second.m_Ref;
    return 0;
  }
  m_Nodes.erase(found);
  return 1;
}

CRXGraphics_Texture* CRXGraphics_Mgr::NewTexture(const std::wstring& name, CRXGraphics_Texture::TYPE type,
                                                 const CRXGraphics_Texture::Callback& onThread,
                                                 const CRXGraphics_Texture::Callback& onProcess) {
  const std::wstring key = Key(name);
  // A hit ignores the type, so the texture keeps the one given by its first request. NewFx treats
  // its description the same way.
  if (void* cached = Find(key)) {
    return static_cast<CRXGraphics_Texture*>(cached);
  }
  CRXGraphics_Texture* texture = RX_NEW(CRXGraphics_Texture, 1);
  if (texture == nullptr) {
    m_Nodes.erase(key);
    return nullptr;
  }
  // The node is filled before Load starts, so a request for the same name made during the load
  // finds this object and not an empty node.
  m_Nodes[key].m_pObj = texture;
  texture->Load(key, type, onThread, onProcess);
  return texture;
}

// The getter returns a reference into the object, so Drop has to finish with the name before the
// object is deleted. The type must be complete here for its destructor to run.
template <class T>
void CRXGraphics_Mgr::Delete(T** ppObj, const std::wstring& (*name)(const T*)) {
  if (ppObj == nullptr || *ppObj == nullptr) {
    return;
  }
  T* obj = *ppObj;
  const int dropped = Drop(name(obj), obj);
  if (dropped < 0) {
    return;
  }
  if (dropped > 0) {
    RX_DELETE(obj);
  }
  *ppObj = nullptr;
}

void CRXGraphics_Mgr::DeleteTexture(CRXGraphics_Texture** ppTexture) {
  // The template argument is spelled out because a lambda converts to a function pointer only when
  // the parameter type is already known. The explicit return type keeps the name a reference and
  // not a copy.
  Delete<CRXGraphics_Texture>(ppTexture, [](const CRXGraphics_Texture* t) -> const std::wstring& { return t->m_Name; });
}

CRXGraphics_Fx* CRXGraphics_Mgr::NewFx(const std::wstring& name, int description,
                                       const CRXGraphics_Fx::Callback& onThread,
                                       const CRXGraphics_Fx::Callback& onProcess) {
  const std::wstring key = Key(name);
  if (void* cached = Find(key)) {
    return static_cast<CRXGraphics_Fx*>(cached);
  }
  CRXGraphics_Fx* fx = RX_NEW(CRXGraphics_Fx, 1);
  if (fx == nullptr) {
    m_Nodes.erase(key);
    return nullptr;
  }
  m_Nodes[key].m_pObj = fx;
  // Only an effect whose Load returns non-zero gets the device signals. Otherwise it stays cached
  // but is not listed in m_FxNames.
  if (fx->Load(key, description, onThread, onProcess) != 0) {
    m_FxNames.insert(key);
  }
  return fx;
}

void CRXGraphics_Mgr::DeleteFx(CRXGraphics_Fx** ppFx) {
  Delete<CRXGraphics_Fx>(ppFx, [](const CRXGraphics_Fx* f) -> const std::wstring& { return f->m_Name; });
}

CRXGraphics_Material* CRXGraphics_Mgr::NewMaterial(const std::wstring& name,
                                                   const CRXGraphics_Material::Callback& onThread,
                                                   const CRXGraphics_Material::Callback& onProcess) {
  const std::wstring key = Key(name);
  if (void* cached = Find(key)) {
    return static_cast<CRXGraphics_Material*>(cached);
  }
  CRXGraphics_Material* material = RX_NEW(CRXGraphics_Material, 1);
  if (material == nullptr) {
    m_Nodes.erase(key);
    return nullptr;
  }
  m_Nodes[key].m_pObj = material;
  material->Load(key.c_str(), onThread, onProcess);
  return material;
}

void CRXGraphics_Mgr::DeleteMaterial(CRXGraphics_Material** ppMaterial) {
  // Materials are found by m_FileName, unlike the other kinds, which use m_Name.
  Delete<CRXGraphics_Material>(
      ppMaterial, [](const CRXGraphics_Material* m) -> const std::wstring& { return m->m_FileName; });
}

CRXGraphics_A* CRXGraphics_Mgr::NewA(const std::wstring& name, const boost::function<void(CRXGraphics_A*)>& onThread,
                                     const boost::function<void(CRXGraphics_A*)>& onProcess) {
  const std::wstring key = Key(name);
  if (void* cached = Find(key)) {
    return static_cast<CRXGraphics_A*>(cached);
  }
  CRXGraphics_A* model = RX_NEW(CRXGraphics_A, 1);
  if (model == nullptr) {
    m_Nodes.erase(key);
    return nullptr;
  }
  m_Nodes[key].m_pObj = model;
  model->Load(key.c_str(), onThread, onProcess);
  return model;
}

// The embedded flag counts only for the request that creates the composite. NewCEx after NewC with
// the same name returns the object loaded in plain form.
CRXGraphics_C* CRXGraphics_Mgr::NewComposite(const std::wstring& name,
                                             const boost::function<void(CRXGraphics_C*)>& onThread,
                                             const boost::function<void(CRXGraphics_C*)>& onProcess, bool embedded) {
  const std::wstring key = Key(name);
  if (void* cached = Find(key)) {
    return static_cast<CRXGraphics_C*>(cached);
  }
  CRXGraphics_C* composite = RX_NEW(CRXGraphics_C, 1);
  if (composite == nullptr) {
    m_Nodes.erase(key);
    return nullptr;
  }
  m_Nodes[key].m_pObj = composite;
  if (embedded) {
    composite->LoadEx(key.c_str(), onThread, onProcess);
  } else {
    composite->Load(key.c_str(), onThread, onProcess);
  }
  return composite;
}

CRXGraphics_C* CRXGraphics_Mgr::NewC(const std::wstring& name, const boost::function<void(CRXGraphics_C*)>& onThread,
                                     const boost::function<void(CRXGraphics_C*)>& onProcess) {
  return NewComposite(name, onThread, onProcess, false);
}

CRXGraphics_C* CRXGraphics_Mgr::NewCEx(const std::wstring& name, const boost::function<void(CRXGraphics_C*)>& onThread,
                                       const boost::function<void(CRXGraphics_C*)>& onProcess) {
  return NewComposite(name, onThread, onProcess, true);
}

void CRXGraphics_Mgr::DeleteA(CRXGraphics_A** ppA) {
  Delete<CRXGraphics_A>(ppA, [](const CRXGraphics_A* a) -> const std::wstring& { return a->m_Name; });
}

void CRXGraphics_Mgr::DeleteC(CRXGraphics_C** ppC) {
  Delete<CRXGraphics_C>(ppC, [](const CRXGraphics_C* c) -> const std::wstring& { return c->m_Name; });
}

// Adds no reference and inserts no node. The cast is unchecked, so the name must belong to an
// effect and not to another kind of resource.
CRXGraphics_Fx* CRXGraphics_Mgr::QueryFx(const std::wstring& name) {
  auto found = m_Nodes.find(name);
  return found != m_Nodes.end() ? static_cast<CRXGraphics_Fx*>(found->second.m_pObj) : nullptr;
}

// The set keeps bare pointers that both device signals dereference, so an instance must be taken
// out with DeleteRC before it is destroyed.
void CRXGraphics_Mgr::AddRC(CRXGraphics_RC* pRC) { m_RCs.insert(pRC); }

void CRXGraphics_Mgr::DeleteRC(CRXGraphics_RC* pRC) { m_RCs.erase(pRC); }

// Textures live in the managed pool and survive a reset; materials and models hold nothing
// of the default pool. Names of effects freed since are skipped: QueryFx finds nothing.
void CRXGraphics_Mgr::DeviceLost() {
  for (const std::wstring& name : m_FxNames) {
    CRXGraphics_Fx* fx = QueryFx(name);
    // The effect pointer can still be null, for example when its Direct3D part has not been made
    // yet.
    if (fx != nullptr && fx->m_pEffect != nullptr) {
      fx->m_pEffect->OnLostDevice();
    }
  }
  for (CRXGraphics_RC* rc : m_RCs) rc->DeviceLost();
}

// The counterpart of DeviceLost, for use once the device has been reset. Effects again come before
// instances, so an instance's DeviceReset runs after the effects have been restored.
void CRXGraphics_Mgr::DeviceRest() {
  for (const std::wstring& name : m_FxNames) {
    CRXGraphics_Fx* fx = QueryFx(name);
    if (fx != nullptr && fx->m_pEffect != nullptr) {
      fx->m_pEffect->OnResetDevice();
    }
  }
  for (CRXGraphics_RC* rc : m_RCs) rc->DeviceReset();
}
