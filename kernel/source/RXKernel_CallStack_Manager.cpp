/*
 * Starts with a zeroed symbol buffer; if calloc fails the pointer stays null, which free accepts.
 */
#include "RXKernel_CallStack_Manager.h"

#include <windows.h>

#include <cstdlib>

CRXKernel_CallStack_Manager::CRXKernel_CallStack_Manager() : m_pSymbol(std::calloc(1, msc_dwSymbolBuffer)) {}

CRXKernel_CallStack_Manager::~CRXKernel_CallStack_Manager() {
  std::free(m_pSymbol);
  m_pSymbol = nullptr;
  SymCleanup(GetCurrentProcess());
}
