#pragma once
// The cache of the graphics library's file-backed resources, keyed by lower-cased file
// name. The first request for a name creates the object (kernel allocator) and starts its
// two-phase load: the file is read and parsed on the kernel's loader thread, the Direct3D
// part is made on the game thread in CRXKernel_AsynFileMgr::Process. Later requests share
// the object and count a reference (their callbacks are dropped: poll m_Loaded); the last
// Delete frees it. A name that failed to load stays cached as a failed object.
//
// One table holds every kind; two resources of different kinds must not share a name.
// Destroying the manager frees only its tables: holders give their resources back first.
// Game thread only; onThread callbacks run on the loader thread and must not call here.
#include <windows.h>

#include <set>
#include <string>
#include <unordered_map>

#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Singleton.h"

class CRXGraphics_RC;
class CRXGraphics_A;
class CRXGraphics_C;

class CRXGraphics_Mgr : public Singleton<CRXGraphics_Mgr> {
public:
  class CNode {
  public:
    CNode() : m_Ref(0), m_pObj(nullptr) {}
    virtual ~CNode() {}
    CNode(const CNode&) = default;
    CNode& operator=(const CNode&) = default;

    DWORD m_Ref;   // references beyond the first
    void* m_pObj;  // the cached object
  };

  CRXGraphics_Mgr();
  virtual ~CRXGraphics_Mgr();
  CRXGraphics_Mgr(const CRXGraphics_Mgr&) = delete;
  CRXGraphics_Mgr& operator=(const CRXGraphics_Mgr&) = delete;

  // The cached texture (one more reference), or a new one loading with the type.
  CRXGraphics_Texture* NewTexture(const std::wstring& name, CRXGraphics_Texture::TYPE type,
                                  const CRXGraphics_Texture::Callback& onThread,
                                  const CRXGraphics_Texture::Callback& onProcess);
  // Drops one reference of *ppTexture and nulls it; the last frees the texture. Nothing for
  // null or for a texture this manager does not hold (the pointer is left as it was).
  void DeleteTexture(CRXGraphics_Texture** ppTexture);

  // The cached effect (one more reference), or a new one loading: description 1 reads
  // name + ".define" first, 0 only name + ".hlsl". A new effect's name joins m_FxNames.
  CRXGraphics_Fx* NewFx(const std::wstring& name, int description, const CRXGraphics_Fx::Callback& onThread,
                        const CRXGraphics_Fx::Callback& onProcess);
  // As DeleteTexture, for effects.
  void DeleteFx(CRXGraphics_Fx** ppFx);
  // The cached material (one more reference), or a new one loading its XML file.
  CRXGraphics_Material* NewMaterial(const std::wstring& name, const CRXGraphics_Material::Callback& onThread,
                                    const CRXGraphics_Material::Callback& onProcess);
  // As DeleteTexture, for materials; freeing one gives back its effect and textures.
  void DeleteMaterial(CRXGraphics_Material** ppMaterial);
  // Node-tree models and composites, cached like textures. NewC loads a new composite's
  // plain form, NewCEx its embedded-material form; both share one table entry per name.
  CRXGraphics_A* NewA(const std::wstring& name, const boost::function<void(CRXGraphics_A*)>& onThread,
                      const boost::function<void(CRXGraphics_A*)>& onProcess);
  CRXGraphics_C* NewC(const std::wstring& name, const boost::function<void(CRXGraphics_C*)>& onThread,
                      const boost::function<void(CRXGraphics_C*)>& onProcess);
  CRXGraphics_C* NewCEx(const std::wstring& name, const boost::function<void(CRXGraphics_C*)>& onThread,
                        const boost::function<void(CRXGraphics_C*)>& onProcess);
  // As DeleteTexture.
  void DeleteA(CRXGraphics_A** ppA);
  void DeleteC(CRXGraphics_C** ppC);

  // The object cached under exactly this name (no lower-casing), or null.
  CRXGraphics_Fx* QueryFx(const std::wstring& name);
  // Registers a composite instance for the device signals (once); DeleteRC forgets it.
  void AddRC(CRXGraphics_RC* pRC);
  void DeleteRC(CRXGraphics_RC* pRC);

  // Device-lost and device-reset signals: OnLostDevice / OnResetDevice of the D3DX effect
  // of every effect named in m_FxNames that is still cached (in the set's order).
  void DeviceLost();
  void DeviceRest();

  // name -> node, over every kind
  std::unordered_map<std::wstring, CNode> m_Nodes;
  // names of every effect ever created here (never removed)
  std::set<std::wstring> m_FxNames;
  // registered composite instances (not owned)
  std::set<CRXGraphics_RC*> m_RCs;
  // Direct3D textures created by CRXGraphics_Texture ("N" on the debug line)
  DWORD m_NewCount;
  // CRXGraphics_Texture::Release calls, every one ("R")
  DWORD m_ReleaseCount;

  // Lower-cased with the default locale: the key of a name.
  static std::wstring Key(const std::wstring& name);

private:
  template <class T>
  void Delete(T** ppObj, const std::wstring& (*name)(const T*));
  // The node's object when name is cached (one more reference), else null after inserting a
  // node for the key that the caller fills.
  void* Find(const std::wstring& key);
  CRXGraphics_C* NewComposite(const std::wstring& name, const boost::function<void(CRXGraphics_C*)>& onThread,
                              const boost::function<void(CRXGraphics_C*)>& onProcess, bool embedded);
  // Drops one reference of the object cached under name: -1 when the node does not hold
  // this object, 0 when references remain, 1 when the node is gone and the caller frees it.
  int Drop(const std::wstring& name, const void* pObj);
};

RX_SINGLETON_DECLARE(CRXGraphics_Mgr)
