#include "RXGraphics_Bone.h"

#include <vector>

#include "RXGraphics_ModelIO.h"
#include "tzp_text.h"

typedef CRXGraphics_ModelIO IO;

bool CRXGraphics_Bone::Load(CRXKernel_AsynFile* pFile) {
  DWORD n = 0;
  if (!IO::ReadCount(pFile, 1, &n)) {
    return false;
  }
  std::vector<unsigned char> bytes(n);
  if (!IO::Read(pFile, bytes.data(), n)) {
    return false;
  }
  // n characters of zeros, the n bytes laid over the start of their UTF-16 form.
  m_Name.assign(n, L'\0');
  for (DWORD i = 0; i < n; ++i) {
    const DWORD unit = i / 2;
    const wchar_t byte = static_cast<wchar_t>(bytes[i]);
    m_Name[unit] = static_cast<wchar_t>(m_Name[unit] | (i % 2 == 0 ? byte : byte << 8));
  }
  return true;
}

void CRXGraphics_Bone::Save(FILE* pFile) {
  const std::u16string units = tzp::WideToUtf16(m_Name);
  const DWORD n = static_cast<DWORD>(units.size());
  std::vector<unsigned char> bytes(static_cast<size_t>(n) * 2);
  for (DWORD i = 0; i < n; ++i) {
    bytes[2 * i] = static_cast<unsigned char>(units[i]);
    bytes[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
  }
  // The stored layout: the character count, then only that many bytes.
  IO::WriteU32(pFile, n);
  IO::Write(pFile, bytes.data(), n);
}
