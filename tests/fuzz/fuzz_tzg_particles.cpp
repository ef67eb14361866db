// The records of the graphics library's effect parts on arbitrary bytes: baked emitters,
// particle systems and ribbons, in the plain and the embedded-material form, and a whole
// composite of both forms. Without a device nothing is created on it.
#include <cstdint>
#include <cstring>

#include "RXGraphics_C.h"
#include "RXGraphics_Line.h"
#include "RXGraphics_PPtcl.h"
#include "RXGraphics_Ptcl.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"

namespace {
void Over(const uint8_t* data, size_t size, CRXKernel_AsynFile& file) {
  file.m_pBuffer = static_cast<char*>(RX_ALLOC(size + 1));
  if (size != 0) std::memcpy(file.m_pBuffer, data, size);
  file.m_pBuffer[size] = 0;
  file.m_dwSize = static_cast<DWORD>(size);
  file.m_nState = CRXKernel_AsynFile::STATE_LOADED;
}

template <class T>
void Both(const uint8_t* data, size_t size) {
  for (int embedded = 0; embedded < 2; ++embedded) {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    T part;
    if (embedded != 0) {
      part.LoadEx(&file);
    } else {
      part.Load(&file);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Both<CRXGraphics_Ptcl>(data, size);
  Both<CRXGraphics_PPtcl>(data, size);
  Both<CRXGraphics_Line>(data, size);
  for (int embedded = 0; embedded < 2; ++embedded) {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_C composite;
    composite.Parse(&file, embedded != 0);
  }
  return 0;
}
