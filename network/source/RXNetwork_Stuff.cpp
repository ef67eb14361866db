/*
 * Keeps the owned blocks and their byte total in step: Push extends both, Release resets both.
 */
#include "RXNetwork_Stuff.h"

#include "RXKernel_Memory.h"
#include "RXNetwork_Dg.h"

CRXNetwork_Stuff::CRXNetwork_Stuff() : m_dwTotal(0) {}

CRXNetwork_Stuff::~CRXNetwork_Stuff() { Release(); }

void CRXNetwork_Stuff::Push(CRXNetwork_Dg* dg) {
  if (dg == nullptr) return;
  m_Dgs.Append() = dg;
  // Sampled once: a later change of the block's length would not reach the total.
  m_dwTotal += dg->DataLen();
}

void CRXNetwork_Stuff::Release() {
  const DWORD count = m_Dgs.Size();
  for (DWORD i = 0; i < count; ++i) {
    CRXNetwork_Dg*& dg = m_Dgs[i];
    if (dg != nullptr) CRXKernel_Memory::Instance().Delete(dg);
    dg = nullptr;
  }
  m_Dgs.Clear();
  m_dwTotal = 0;
}
