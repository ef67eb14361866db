// The model readers of the graphics library on arbitrary bytes: a node-tree file (".a3",
// hierarchy and track sets), a mesh record in both forms and a bone record. Without a
// device the meshes keep their bytes in system memory.
#include <cstdint>
#include <cstring>

#include "RXGraphics_A.h"
#include "RXGraphics_Bone.h"
#include "RXGraphics_Mesh.h"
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_A model;
    model.Callback_Thread(&file);
    model.Callback_Process(&file);
  }
  {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_Mesh mesh;
    mesh.Load(&file);
    mesh.Verify();
    mesh.Optimize();
  }
  {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_Mesh mesh;
    mesh.LoadEx(&file);
  }
  {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_Bone bone;
    bone.Load(&file);
  }
  return 0;
}
