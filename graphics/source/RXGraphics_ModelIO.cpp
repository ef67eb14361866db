/*
 * Moves the primitive fields of model records between memory and disk: 32-bit integers, counts and
 * names. On the way in, Left says how many bytes remain, Read refuses to go beyond them, and
 * ReadU32, ReadCount and ReadName build on those two. On the way out, WriteU32 and WriteName pass
 * their bytes through Write. Nothing is kept between calls except the position of the file.
 */
#include "RXGraphics_ModelIO.h"

#include <vector>

#include "RXKernel_AsynFile.h"
#include "tzp_file.h"
#include "tzp_text.h"

DWORD CRXGraphics_ModelIO::Left(const CRXKernel_AsynFile* pFile) {
  // A null file, one not yet loaded and one already at its end all give 0, so callers need no
  // separate test for them.
  if (pFile == nullptr || pFile->m_nState != CRXKernel_AsynFile::STATE_LOADED || pFile->m_dwPos >= pFile->m_dwSize) {
    return 0;
  }
  return pFile->m_dwSize - pFile->m_dwPos;
}

bool CRXGraphics_ModelIO::Read(CRXKernel_AsynFile* pFile, void* pOut, DWORD n) {
  if (n == 0) {
    return true;
  }
  // Comparing with the remainder avoids adding n to the position, a sum that could wrap around in
  // 32 bits.
  if (n > Left(pFile)) {
    if (pFile != nullptr) pFile->Seek(0, 2);
    return false;
  }
  return pFile->Read(pOut, n) == n;
}

bool CRXGraphics_ModelIO::ReadU32(CRXKernel_AsynFile* pFile, DWORD* pOut) {
  unsigned char bytes[4];
  if (!Read(pFile, bytes, 4)) {
    return false;
  }
  *pOut = static_cast<DWORD>(bytes[0]) | static_cast<DWORD>(bytes[1]) << 8 | static_cast<DWORD>(bytes[2]) << 16 |
          static_cast<DWORD>(bytes[3]) << 24;
  return true;
}

bool CRXGraphics_ModelIO::ReadCount(CRXKernel_AsynFile* pFile, DWORD minBytes, DWORD* pOut) {
  DWORD count = 0;
  if (!ReadU32(pFile, &count)) {
    return false;
  }
  // The product is taken in 64 bits: in 32 bits a count of 0x80000000 with minBytes 2 would wrap
  // to 0 and pass.
  if (static_cast<unsigned long long>(count) * minBytes > Left(pFile)) {
    return false;
  }
  *pOut = count;
  return true;
}

bool CRXGraphics_ModelIO::ReadName(CRXKernel_AsynFile* pFile, std::wstring* pOut) {
  DWORD units = 0;
  if (!ReadCount(pFile, 2, &units)) {
    return false;
  }
  // ReadCount has shown that units * 2 bytes remain, so this size is bounded by the file and fits
  // a DWORD.
  std::vector<unsigned char> bytes(static_cast<size_t>(units) * 2);
  if (!Read(pFile, bytes.data(), static_cast<DWORD>(bytes.size()))) {
    return false;
  }
  std::u16string text(units, u'\0');
  for (DWORD i = 0; i < units; ++i) {
    text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  *pOut = tzp::Utf16ToWide(text);
  return true;
}

bool CRXGraphics_ModelIO::Write(FILE* pFile, const void* pData, size_t n) {
  return n == 0 || (pFile != nullptr && std::fwrite(pData, 1, n, pFile) == n);
}

bool CRXGraphics_ModelIO::WriteU32(FILE* pFile, DWORD value) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  return Write(pFile, bytes, 4);
}

bool CRXGraphics_ModelIO::WriteName(FILE* pFile, const std::wstring& name, DWORD mode) {
  if (mode == 2) {
    return true;
  }
  // The count is in bytes here but in UTF-16 units below: a lone U+00E9 is written with count 2 in
  // this mode and count 1 in mode 0.
  if (mode == 1) {
    const std::string text = tzp::WideToUtf8(name);
    return WriteU32(pFile, static_cast<DWORD>(text.size())) && Write(pFile, text.data(), text.size());
  }
  const std::u16string units = tzp::WideToUtf16(name);
  std::vector<unsigned char> bytes(units.size() * 2);
  for (size_t i = 0; i < units.size(); ++i) {
    bytes[2 * i] = static_cast<unsigned char>(units[i]);
    bytes[2 * i + 1] = static_cast<unsigned char>(units[i] >> 8);
  }
  return WriteU32(pFile, static_cast<DWORD>(units.size())) && Write(pFile, bytes.data(), bytes.size());
}

FILE* CRXGraphics_ModelIO::Create(const wchar_t* pszName) {
  return pszName != nullptr ? _wfopen(pszName, L"wb") : nullptr;
}
