#pragma once
// The render queue. During a frame the client sets the draw environment on the device
// wrapper and pushes sub-meshes, particle-system instances or whole composite instances;
// each part becomes an item carrying a copy of the environment in force at the push.
// Process (between CRXGraphics::Begin and End) draws the solid queue, then the blended one,
// each grouped by the effect of the part's material so that an effect is begun once per
// group, and empties both.
//
// A part is queued only when its material, the material's effect and all its textures are
// loaded. Draw modes 0 and 1 with an environment colour alpha of exactly 1.0 go to the solid
// queue; modes 2, 3 and 4, or any alpha below 1, to the blended queue; a mode above 4 is
// never queued. Within a group the items keep their push order; groups are drawn in the
// order their effect was first pushed. No depth sorting.
//
// Items hold raw pointers: a pushed part and its animation instance live until the next
// Process. Game thread only.
#include <windows.h>

#include <unordered_map>
#include <vector>

#include "RXGraphics_Envionment.h"
#include "RXGraphics_Mesh.h"
#include "RXKernel_Singleton.h"

class CRXGraphics_Fx;
class CRXGraphics_Material;
class CRXGraphics_RA;
class CRXGraphics_RC;
class CRXGraphics_RPPtcl;

class CRXGraphics_RenderPool : public Singleton<CRXGraphics_RenderPool> {
public:
  enum KIND : DWORD { KIND_SUB = 0, KIND_PTCL = 1, KIND_LINE = 2, KIND_PPTCL = 3 };
  static constexpr DWORD msc_dwNone = 0xFFFFFFFF;

  class CItem : public CRXGraphics_Envionment {
  public:
    CItem() : m_Kind(KIND_SUB), m_pObject(nullptr), m_pRA(nullptr), m_Part(msc_dwNone), m_Sub(msc_dwNone) {}
    virtual ~CItem() {}
    CItem(const CItem&) = default;
    CItem& operator=(const CItem&) = default;

    DWORD m_Kind;
    void* m_pObject;
    CRXGraphics_RA* m_pRA;
    DWORD m_Part;
    DWORD m_Sub;
  };

  // One queue: the items of each effect together, in push order.
  class CQueue {
  public:
    void Insert(CRXGraphics_Fx* pFx, const CItem& item);
    void Clear();
    DWORD Size() const { return m_Size; }

    std::unordered_map<CRXGraphics_Fx*, size_t> m_Index;
    std::vector<std::pair<CRXGraphics_Fx*, std::vector<CItem>>> m_Groups;
    DWORD m_Size = 0;
  };

  CRXGraphics_RenderPool();
  virtual ~CRXGraphics_RenderPool();
  CRXGraphics_RenderPool(const CRXGraphics_RenderPool&) = delete;
  CRXGraphics_RenderPool& operator=(const CRXGraphics_RenderPool&) = delete;

  // One sub-mesh (kind 0), unless the instance is given and its model not loaded.
  void Push(CRXGraphics_Mesh::CSub* pSub, CRXGraphics_RA* pRA);
  // One particle-system instance (kind 3).
  void Push(CRXGraphics_RPPtcl* pPPtcl, CRXGraphics_RA* pRA);
  // Every ready part of the composite instance: its composite's sub-meshes (m, s), then its
  // particle systems, emitters and ribbons (i, none); nothing while the composite or the
  // given instance's model is not loaded.
  void Push(CRXGraphics_RC* pRC, CRXGraphics_RA* pRA);
  // Draws both queues and empties them; the number of items the solid queue held.
  DWORD Process();

  // Whether the material, its effect and its textures are all loaded.
  static bool Ready(CRXGraphics_Material* pMaterial);

  CQueue m_Solid;
  CQueue m_Blend;

private:
  void Queue(const CRXGraphics_Envionment& env, DWORD kind, void* pObject, CRXGraphics_Material* pMaterial,
             DWORD mode, CRXGraphics_RA* pRA, DWORD part, DWORD sub);
  static void DrawItem(const CItem& item);
};

RX_SINGLETON_DECLARE(CRXGraphics_RenderPool)
