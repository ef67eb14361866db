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

void CRXGraphics_RC::Build(double time, CRXGraphics_RA* pOwner) {
  (void)time;
  if (m_pC == nullptr || m_pC->m_Loaded == 0) {
    return;
  }
  if (pOwner != nullptr && (pOwner->m_pA == nullptr || pOwner->m_pA->m_Loaded == 0)) {
    return;
  }
  // No emitters, particle systems or ribbons to create or advance (see the header).
}

void CRXGraphics_RC::StopPPtclCreate() {}

int CRXGraphics_RC::IsPPtclPlay() { return 0; }

void CRXGraphics_RC::DeviceLost() {}

void CRXGraphics_RC::DeviceReset() {}

void CRXGraphics_RC::Release() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr != nullptr) {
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
