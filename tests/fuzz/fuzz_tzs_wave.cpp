// The wave reader over arbitrary bytes: header and data read as the manager does, from a
// file over the input. Anything must give a result without reading past the input, and a
// file read as good must hold all the samples its data chunk announces.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RXKernel_File.h"
#include "RXSound_Mgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 0x100000) return 0;
  std::vector<uint8_t> copy(data, data + size);
  CRXKernel_File file;
  file.m_pFile = fmemopen(copy.data(), copy.size(), "rb");
  if (!file.m_pFile) return 0;
  file.m_dwLength = static_cast<DWORD>(size);
  int format = 0, channels = 0, bits = 0, rate = 0;
  if (CRXSound_Mgr::ParseWavFile(&file, &format, &channels, &bits, &rate)) {
    std::vector<unsigned char> samples;
    const DWORD at = file.Pos();
    if (CRXSound_Mgr::ReadWavData(&file, samples) && at + 4 + samples.size() > size) std::abort();
    CRXSound_Mgr::GetWaveEnum(format, channels, static_cast<unsigned short>(bits));
  }
  if (file.Pos() > size) std::abort();
  std::fclose(file.m_pFile);
  file.m_pFile = nullptr;
  return 0;
}
