#pragma once
// Private helper of the map files' writers: little-endian values gathered in memory and
// written as a whole new file.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tzp_text.h"

namespace VLMCommon_MapFile {

class CWriter {
public:
  void Bytes(const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    m_vecBytes.insert(m_vecBytes.end(), b, b + n);
  }
  void U32(uint32_t v) { Bytes(&v, 4); }
  void I32(int32_t v) { Bytes(&v, 4); }
  void F32(float v) { Bytes(&v, 4); }
  // A u32 count of UTF-16 units, then the units.
  void WStr(const std::wstring& v) {
    const std::u16string units = tzp::WideToUtf16(v);
    U32(static_cast<uint32_t>(units.size()));
    Bytes(units.data(), units.size() * 2);
  }
  const std::vector<uint8_t>& Data() const { return m_vecBytes; }

  // Writes the bytes to a new file, replacing an existing one. False when it cannot be
  // created or written.
  bool Save(const wchar_t* pszPath) const {
    if (!pszPath) return false;
    FILE* f = _wfopen(pszPath, L"wb");
    if (!f) return false;
    const bool ok = m_vecBytes.empty() || std::fwrite(m_vecBytes.data(), 1, m_vecBytes.size(), f) == m_vecBytes.size();
    return std::fclose(f) == 0 && ok;
  }

private:
  std::vector<uint8_t> m_vecBytes;
};

}  // namespace VLMCommon_MapFile
