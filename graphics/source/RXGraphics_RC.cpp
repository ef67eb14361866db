/*
 * Runs one playing instance of a composite effect, which is either shared through the manager or
 * owned privately. Create obtains the composite and registers the instance; Build waits until it
 * is loaded, matches the three lists of part instances to its parts and advances them. Release
 * undoes this in reverse, with m_Shared deciding how the composite is given back.
 */
#include "RXGraphics_RC.h"

#include "RXGraphics_A.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RA.h"
#include "RXKernel_Memory.h"

CRXGraphics_RC::CRXGraphics_RC() : m_Shared(0), m_pC(nullptr) {}

CRXGraphics_RC::~CRXGraphics_RC() { Release(); }

int CRXGraphics_RC::Create(const wchar_t* pszName, const CRXGraphics_C::Callback& onThread,
                           const CRXGraphics_C::Callback& onProcess, int shared) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr || pszName == nullptr) {
    return 0;
  }
  // A composite held before is given back, not leaked.
  Release();
  // Set only after Release, which needs the old flag to give back the old composite the right way.
  m_Shared = shared;
  if (shared != 0) {
    m_pC = mgr->NewCEx(pszName, onThread, onProcess);
    if (m_pC == nullptr) {
      return 0;
    }
  } else {
    m_pC = RX_NEW(CRXGraphics_C, 1);
    if (m_pC == nullptr) {
      return 0;
    }
    m_pC->LoadEx(pszName, onThread, onProcess);
  }
  mgr->AddRC(this);
  return 1;
}

namespace {
// Makes the instances again when their count differs from the parts', then advances them.
template <class I, class P, class Advance>
void BuildParts(CRXKernel_Vector<I>& instances, CRXKernel_Vector<P>& parts, Advance advance) {
  // Matching first lets newly made instances advance in this same call.
  CRXGraphics_RC::MatchParts(instances, parts);
  for (DWORD k = 0; k < instances.Size(); ++k) advance(instances.Data()[k]);
}
}  // namespace

void CRXGraphics_RC::Build(double time, CRXGraphics_RA* pOwner) {
  if (m_pC == nullptr || m_pC->m_Loaded == 0) {
    return;
  }
  // A null owner is allowed, but an owner whose model is not loaded holds back all the parts.
  if (pOwner != nullptr && (pOwner->m_pA == nullptr || pOwner->m_pA->m_Loaded == 0)) {
    return;
  }
  BuildParts(m_PPtcls, m_pC->m_PPtcls, [time, pOwner](CRXGraphics_RPPtcl& part) { part.Build(time, pOwner); });
  BuildParts(m_Ptcls, m_pC->m_Ptcls, [pOwner](CRXGraphics_RPtcl& part) { part.Build(pOwner); });
  BuildParts(m_Lines, m_pC->m_Lines, [pOwner](CRXGraphics_RLine& part) { part.Build(pOwner); });
}

void CRXGraphics_RC::StopPPtclCreate() {
  for (DWORD k = 0; k < m_PPtcls.Size(); ++k) m_PPtcls.Data()[k].m_StopEmit = 1;
}

// Also 0 while no instances exist, so before the first Build it does not mean the effect has
// finished.
int CRXGraphics_RC::IsPPtclPlay() {
  for (DWORD k = 0; k < m_PPtcls.Size(); ++k) {
    if (!m_PPtcls.Data()[k].m_Particles.empty()) return 1;
  }
  return 0;
}

void CRXGraphics_RC::DeviceLost() {
  for (DWORD k = 0; k < m_PPtcls.Size(); ++k) m_PPtcls.Data()[k].DeviceLost();
  for (DWORD k = 0; k < m_Ptcls.Size(); ++k) m_Ptcls.Data()[k].DeviceLost();
  for (DWORD k = 0; k < m_Lines.Size(); ++k) m_Lines.Data()[k].DeviceLost();
}

void CRXGraphics_RC::DeviceReset() {
  for (DWORD k = 0; k < m_PPtcls.Size(); ++k) m_PPtcls.Data()[k].DeviceReset();
  for (DWORD k = 0; k < m_Ptcls.Size(); ++k) m_Ptcls.Data()[k].DeviceReset();
  for (DWORD k = 0; k < m_Lines.Size(); ++k) m_Lines.Data()[k].DeviceReset();
}

void CRXGraphics_RC::Release() {
  // The part instances point into the composite: they go first.
  m_PPtcls.Clear();
  m_Ptcls.Clear();
  m_Lines.Clear();
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr != nullptr) {
    // Create reaches this through Release before its AddRC, so DeleteRC must accept an
    // unregistered instance.
    mgr->DeleteRC(this);
  }
  if (m_pC != nullptr) {
    if (m_Shared != 0) {
      if (mgr != nullptr) mgr->DeleteC(&m_pC);
    } else {
      RX_DELETE(m_pC);
    }
    m_pC = nullptr;
  }
}

// Without an owner the node is ignored and the result is identity. An index out of range, as with
// an owner not yet built, returns 0 and leaves *pOut unchanged.
int CRXGraphics_RC::OwnerMatrix(const CRXGraphics_RA* pOwner, DWORD node, D3DXMATRIX* pOut) {
  if (pOut == nullptr) {
    return 0;
  }
  if (pOwner == nullptr) {
    D3DXMatrixIdentity(pOut);
    return 1;
  }
  if (node >= pOwner->m_Matrices.Size()) {
    return 0;
  }
  *pOut = pOwner->m_Matrices.Data()[node];
  return 1;
}
