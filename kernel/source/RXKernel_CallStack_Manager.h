#pragma once
// The call-stack manager: the symbol buffer and lock used to resolve recorded frames.
// Its destructor frees the buffer and cleans up the process's debug-help symbol handler.
#include "RXKernel_Mutex.h"

class CRXKernel_CallStack_Manager {
public:
  // Bytes of the symbol buffer: a symbol record with room for a long name.
  static const unsigned msc_dwSymbolBuffer = 4096;

  CRXKernel_CallStack_Manager();
  // Frees the symbol buffer and cleans up the symbol handler of the current process.
  virtual ~CRXKernel_CallStack_Manager();
  CRXKernel_CallStack_Manager(const CRXKernel_CallStack_Manager&) = delete;
  CRXKernel_CallStack_Manager& operator=(const CRXKernel_CallStack_Manager&) = delete;

  void* m_pSymbol;  // the symbol buffer (C heap), or null when it could not be had
  CRXKernel_Mutex m_Mutex;
};
