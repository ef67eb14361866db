#pragma once
// Pack fixtures for the file manager and pack writer tests: segments built byte by byte,
// so a test states exactly what the pack holds.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>

#include "RXKernel_PackIndex.h"
#include "RXKernel_PackWriter.h"

namespace packtest {

inline void PutU32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char(v >> (8 * i));
}
inline void PutU64(std::string& s, uint64_t v) {
  PutU32(s, uint32_t(v));
  PutU32(s, uint32_t(v >> 32));
}
inline void PutU16(std::string& s, uint16_t v) {
  s += char(v);
  s += char(v >> 8);
}
inline void PutKey(std::string& s, const RXKernel_Key& k) {
  for (DWORD w : k.m_dwHash) PutU32(s, w);
  PutU32(s, k.m_dwSize);
}
inline void PutName(std::string& s, const std::u16string& name) {
  PutU32(s, uint32_t(name.size()));
  for (char16_t c : name) PutU16(s, c);
}
inline uint32_t GetU32(const std::string& s, size_t at) {
  return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16 |
         uint32_t(uint8_t(s[at + 3])) << 24;
}
inline uint64_t GetU64(const std::string& s, size_t at) { return GetU32(s, at) | uint64_t(GetU32(s, at + 4)) << 32; }

inline RXKernel_Key KeyOf(const std::string& content) {
  return CRXKernel_PackWriter::KeyOf(reinterpret_cast<const BYTE*>(content.data()), content.size());
}

// One segment: names mapped to contents (identical contents stored once); extra names may
// map to keys without a location.
struct Segment {
  uint32_t version = 1;
  std::vector<std::pair<std::u16string, std::string>> files;
  std::vector<std::pair<std::u16string, RXKernel_Key>> danglingNames;

  std::string Bytes() const {
    std::string data;
    std::vector<std::pair<RXKernel_Key, uint64_t>> keys;
    for (const auto& f : files) {
      const RXKernel_Key key = KeyOf(f.second);
      bool have = false;
      for (const auto& k : keys) have = have || k.first == key;
      if (have) continue;
      keys.emplace_back(key, 12 + data.size());
      data += f.second;
    }
    std::string s;
    PutU32(s, version);
    PutU64(s, data.size());
    s += data;
    PutU32(s, uint32_t(keys.size()));
    for (const auto& k : keys) {
      PutKey(s, k.first);
      PutU64(s, k.second);
      PutU32(s, k.first.m_dwSize);
      PutU32(s, 0xCDCDCDCDu);  // padding: any value
    }
    PutU32(s, uint32_t(files.size() + danglingNames.size()));
    for (const auto& f : files) {
      PutName(s, f.first);
      PutKey(s, KeyOf(f.second));
    }
    for (const auto& d : danglingNames) {
      PutName(s, d.first);
      PutKey(s, d.second);
    }
    return s;
  }
};

inline std::wstring W(const std::string& utf8) { return tzp::Utf8ToWide(utf8); }

// Content of a given size that differs per seed and compresses well.
inline std::string Pattern(size_t size, uint32_t seed) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = char('a' + (i / 64 + seed) % 26);
  return s;
}

// Bytes that do not compress.
inline std::string Noise(size_t size, uint32_t seed) {
  std::string s(size, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    s[i] = char(x);
  }
  return s;
}

// Changes the working folder for a scope.
class Cwd {
public:
  explicit Cwd(const std::string& dir) {
    wchar_t buf[4096];
    if (_wgetcwd(buf, 4096)) m_Old = buf;
    _wchdir(W(dir).c_str());
  }
  ~Cwd() { _wchdir(m_Old.c_str()); }

private:
  std::wstring m_Old;
};

}  // namespace packtest
