#include "RXKernel_Memory.h"

#include <cstdio>

CRXKernel_Memory::~CRXKernel_Memory() = default;

CRXKernel_Memory& CRXKernel_Memory::Instance() {
  // Never destroyed: the managers of other libraries free their rows through it while
  // their own statics are torn down, which may come after this library's.
  static CRXKernel_Memory* const s_pInstance = new CRXKernel_Memory();
  return *s_pInstance;
}

void* CRXKernel_Memory::Alloc(const char* file, int line, unsigned size) {
  (void)file;
  (void)line;
  return std::malloc(size);
}

void CRXKernel_Memory::Free(void* p) {
  std::free(p);
}

CRXKernel_Memory_Dump::CRXKernel_Memory_Dump() : m_bDump(0) {
  if (FILE* f = std::fopen("dumpswitcher.ini", "rb")) {
    m_bDump = 1;
    std::fclose(f);
  }
}

CRXKernel_Memory_Dump& CRXKernel_Memory_Dump::Instance() {
  static CRXKernel_Memory_Dump instance;
  return instance;
}
