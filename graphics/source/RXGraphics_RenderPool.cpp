/*
 * Records draw requests during a frame and replays them grouped by effect. The Push overloads find
 * each part's material and draw mode and pass them to Queue, which drops what is not ready and
 * picks the solid or the blended queue. Process then walks both queues, puts each item's
 * environment back on the device wrapper and lets DrawItem restore the object's type from its
 * kind.
 */
#include "RXGraphics_RenderPool.h"

#include "RXGraphics.h"
#include "RXGraphics_A.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "RXGraphics_RA.h"
#include "RXGraphics_RC.h"
#include "RXGraphics_RLine.h"
#include "RXGraphics_RPPtcl.h"
#include "RXGraphics_RPtcl.h"

RX_SINGLETON_DEFINE(CRXGraphics_RenderPool)

void CRXGraphics_RenderPool::CQueue::Insert(CRXGraphics_Fx* pFx, const CItem& item) {
  // The map stores a position in m_Groups rather than a pointer, because growing the vector moves
  // the groups. The vector alone decides the drawing order; the map only makes the lookup fast.
  auto found = m_Index.find(pFx);
  if (found == m_Index.end()) {
    found = m_Index.emplace(pFx, m_Groups.size()).first;
    m_Groups.emplace_back(pFx, std::vector<CItem>());
  }
  m_Groups[found->second].second.push_back(item);
  ++m_Size;
}

// Map and groups must be emptied together: a position left in the map would point past the end of
// m_Groups at the next Insert.
void CRXGraphics_RenderPool::CQueue::Clear() {
  m_Index.clear();
  m_Groups.clear();
  m_Size = 0;
}

CRXGraphics_RenderPool::CRXGraphics_RenderPool() {}

CRXGraphics_RenderPool::~CRXGraphics_RenderPool() {
  m_Solid.Clear();
  m_Blend.Clear();
}

bool CRXGraphics_RenderPool::Ready(CRXGraphics_Material* pMaterial) {
  return pMaterial != nullptr && pMaterial->m_Loaded != 0 && pMaterial->m_pFx != nullptr &&
         pMaterial->m_pFx->m_Loaded != 0 && pMaterial->IsAllTexturesLoaded() != 0;
}

namespace {
// The device's current environment, or a default one without the device wrapper.
const CRXGraphics_Envionment& Current() {
  static const CRXGraphics_Envionment fallback;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr ? graphics->m_Envionment : fallback;
}
// No instance at all counts as loaded, so parts can be pushed without one. An instance that has no
// model does not.
bool ModelLoaded(CRXGraphics_RA* pRA) { return pRA == nullptr || (pRA->m_pA != nullptr && pRA->m_pA->m_Loaded != 0); }
}  // namespace

void CRXGraphics_RenderPool::Queue(const CRXGraphics_Envionment& env, DWORD kind, void* pObject,
                                   CRXGraphics_Material* pMaterial, DWORD mode, CRXGraphics_RA* pRA, DWORD part,
                                   DWORD sub) {
  if (pObject == nullptr || !Ready(pMaterial) || mode > CRXGraphics::MODE_MUL) {
    return;
  }
  CItem item;
  // Assigning through the base class replaces just the environment part of the item, so later
  // changes on the device wrapper do not reach items already queued.
  static_cast<CRXGraphics_Envionment&>(item) = env;
  item.m_Kind = kind;
  item.m_pObject = pObject;
  item.m_pRA = pRA;
  item.m_Part = part;
  item.m_Sub = sub;
  // The comparison is exact: an opaque part with alpha 0.999 is blended, and so is one with an
  // alpha above 1.
  const bool solid = mode <= CRXGraphics::MODE_ALPHATEST && env.m_Color.a == 1.0f;
  (solid ? m_Solid : m_Blend).Insert(pMaterial->m_pFx, item);
}

void CRXGraphics_RenderPool::Push(CRXGraphics_Mesh::CSub* pSub, CRXGraphics_RA* pRA) {
  if (pSub == nullptr || !ModelLoaded(pRA)) {
    return;
  }
  Queue(Current(), KIND_SUB, pSub, pSub->m_pMaterial, pSub->m_Mode, pRA, msc_dwNone, msc_dwNone);
}

void CRXGraphics_RenderPool::Push(CRXGraphics_RPPtcl* pPPtcl, CRXGraphics_RA* pRA) {
  if (pPPtcl == nullptr || pPPtcl->m_pPPtcl == nullptr) {
    return;
  }
  Queue(Current(), KIND_PPTCL, pPPtcl, pPPtcl->m_pPPtcl->m_pMaterial, pPPtcl->m_pPPtcl->m_DrawMode, pRA, msc_dwNone,
        msc_dwNone);
}

// Readiness is judged part by part in Queue, so a composite can show some of its parts while the
// textures of others are still loading. The part number counts within one kind, so number 0 can
// occur once for each kind.
void CRXGraphics_RenderPool::Push(CRXGraphics_RC* pRC, CRXGraphics_RA* pRA) {
  if (pRC == nullptr || pRC->m_pC == nullptr || pRC->m_pC->m_Loaded == 0 || !ModelLoaded(pRA)) {
    return;
  }
  // One copy of the environment for every item of the call.
  const CRXGraphics_Envionment env = Current();
  CRXGraphics_C* c = pRC->m_pC;
  for (DWORD m = 0; m < c->m_Meshes.Size(); ++m) {
    CRXGraphics_Mesh& mesh = c->m_Meshes.Data()[m];
    for (DWORD s = 0; s < mesh.m_Subs.Size(); ++s) {
      // The queue keeps the address of this array element, so the composite's arrays must not be
      // resized or freed before Process has run.
      CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Data()[s];
      Queue(env, KIND_SUB, &sub, sub.m_pMaterial, sub.m_Mode, pRA, m, s);
    }
  }
  for (DWORD i = 0; i < pRC->m_PPtcls.Size(); ++i) {
    CRXGraphics_RPPtcl& part = pRC->m_PPtcls.Data()[i];
    if (part.m_pPPtcl != nullptr) {
      Queue(env, KIND_PPTCL, &part, part.m_pPPtcl->m_pMaterial, part.m_pPPtcl->m_DrawMode, pRA, i, msc_dwNone);
    }
  }
  for (DWORD i = 0; i < pRC->m_Ptcls.Size(); ++i) {
    CRXGraphics_RPtcl& part = pRC->m_Ptcls.Data()[i];
    if (part.m_pPtcl != nullptr) {
      Queue(env, KIND_PTCL, &part, part.m_pPtcl->m_pMaterial, part.m_pPtcl->m_DrawMode, pRA, i, msc_dwNone);
    }
  }
  for (DWORD i = 0; i < pRC->m_Lines.Size(); ++i) {
    CRXGraphics_RLine& part = pRC->m_Lines.Data()[i];
    if (part.m_pLine != nullptr) {
      Queue(env, KIND_LINE, &part, part.m_pLine->m_pMaterial, part.m_pLine->m_DrawMode, pRA, i, msc_dwNone);
    }
  }
}

// The casts hold only because each kind is always queued with a pointer of the matching type. A
// new kind needs a case here as well as a Push, or its items are silently skipped.
void CRXGraphics_RenderPool::DrawItem(const CItem& item) {
  switch (item.m_Kind) {
    case KIND_SUB: {
      CRXGraphics_Mesh::CSub* sub = static_cast<CRXGraphics_Mesh::CSub*>(item.m_pObject);
      sub->Prepare(item.m_pRA);
      sub->Draw(item.m_pRA, item.m_Part, item.m_Sub);
      break;
    }
    case KIND_PTCL: {
      CRXGraphics_RPtcl* part = static_cast<CRXGraphics_RPtcl*>(item.m_pObject);
      part->Prepare(item.m_pRA);
      part->Draw(item.m_pRA, item.m_Part, item.m_Sub);
      break;
    }
    case KIND_LINE: {
      CRXGraphics_RLine* part = static_cast<CRXGraphics_RLine*>(item.m_pObject);
      part->Prepare(item.m_pRA);
      part->Draw(item.m_pRA, item.m_Part, item.m_Sub);
      break;
    }
    case KIND_PPTCL: {
      CRXGraphics_RPPtcl* part = static_cast<CRXGraphics_RPPtcl*>(item.m_pObject);
      part->Prepare(item.m_pRA);
      part->Draw(item.m_pRA, item.m_Part, item.m_Sub);
      break;
    }
    default:
      break;
  }
}

DWORD CRXGraphics_RenderPool::Process() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  // Carried over from the solid to the blended queue: with solid groups A, B and blended groups B,
  // C, effect B stays begun across the change and there are three Begin calls instead of four.
  CRXGraphics_Fx* begun = nullptr;
  for (CQueue* queue : {&m_Solid, &m_Blend}) {
    for (auto& group : queue->m_Groups) {
      for (const CItem& item : group.second) {
        if (group.first != begun) {
          if (begun != nullptr) begun->End();
          begun = group.first;
          begun->Begin();
        }
        if (graphics != nullptr) {
          // Set before each item, since neighbours in a group may have been pushed under different
          // environments. The last item's environment stays on the wrapper after Process.
          graphics->m_Envionment = static_cast<const CRXGraphics_Envionment&>(item);
        }
        DrawItem(item);
      }
    }
  }
  if (begun != nullptr) {
    begun->End();
  }
  // Read before Clear, which sets the size to zero.
  const DWORD solid = m_Solid.Size();
  m_Solid.Clear();
  m_Blend.Clear();
  return solid;
}
