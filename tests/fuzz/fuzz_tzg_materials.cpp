// The description readers of the graphics library on arbitrary bytes: a material in its XML
// and binary forms, the five track sets, an effect's vertex description and the effect file
// reader below it (with its annotations and compile arguments). Nothing here needs a device;
// the error boxes are answered at once.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_TrackSet.h"
#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"
#include "tzp_d3dx_effect_parse.h"
#include "tzp_msgbox.h"

namespace {
void Over(const uint8_t* data, size_t size, CRXKernel_AsynFile& file) {
  file.m_pBuffer = static_cast<char*>(RX_ALLOC(size + 1));
  if (size != 0) std::memcpy(file.m_pBuffer, data, size);
  file.m_pBuffer[size] = 0;
  file.m_dwSize = static_cast<DWORD>(size);
  file.m_nState = CRXKernel_AsynFile::STATE_LOADED;
}

template <class Set>
void LoadSet(const uint8_t* data, size_t size) {
  CRXKernel_AsynFile file;
  Over(data, size, file);
  Set set;
  set.Load(&file);
  if (FILE* out = std::tmpfile()) {
    set.Save(out, 0);
    std::fclose(out);
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall&) { return IDIGNORE; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_Material material;
    material.Callback_Thread(&file);
    CRXGraphics_Material* copy = material.Clone();
    (void)(*copy == material);
    RX_DELETE(copy);
  }
  {
    CRXKernel_AsynFile file;
    Over(data, size, file);
    CRXGraphics_Material material;
    material.LoadEx(&file);
    if (FILE* out = std::tmpfile()) {
      for (DWORD mode = 0; mode < 3; ++mode) material.SaveEx(out, mode);
      std::fclose(out);
    }
  }
  LoadSet<CRXGraphics_BoneTrackSet>(data, size);
  LoadSet<CRXGraphics_MeshTrackSet>(data, size);
  LoadSet<CRXGraphics_PtclTrackSet>(data, size);
  LoadSet<CRXGraphics_LineTrackSet>(data, size);
  LoadSet<CRXGraphics_PPtclTrackSet>(data, size);
  {
    std::string text(reinterpret_cast<const char*>(data), size);
    CRXGraphics_Fx fx;
    fx.ParseDefine(text.c_str());
  }
  {
    tzp::dx::FxFile fx;
    std::string error;
    tzp::dx::ParseEffect(reinterpret_cast<const char*>(data), size, fx, error);
  }
  return 0;
}
