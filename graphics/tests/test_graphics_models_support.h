#pragma once
// Shared by the model tests: loaded requests over bytes, what a writer writes, little-endian
// byte builders and the files of the game's data folder copied beside the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "RXKernel_AsynFile.h"
#include "RXKernel_Memory.h"
#include "tzp_text.h"
#include "TestSupport.h"

namespace tzmt {

typedef std::vector<unsigned char> Bytes;

// A loaded request over the bytes, as the loader leaves it.
struct MemoryFile {
  explicit MemoryFile(const Bytes& bytes) {
    file.m_pBuffer = static_cast<char*>(RX_ALLOC(bytes.size() + 1));
    if (!bytes.empty()) std::memcpy(file.m_pBuffer, bytes.data(), bytes.size());
    file.m_pBuffer[bytes.size()] = 0;
    file.m_dwSize = static_cast<DWORD>(bytes.size());
    file.m_nState = CRXKernel_AsynFile::STATE_LOADED;
  }
  CRXKernel_AsynFile file;
};

// What a writer puts into a FILE*, through a memory stream.
template <class F>
Bytes Written(F write) {
  char* data = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&data, &size);
  write(stream);
  std::fclose(stream);
  Bytes bytes(data, data + size);
  std::free(data);
  return bytes;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::string& path, const Bytes& bytes) {
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
}

inline void PutU32(Bytes& out, DWORD v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void PutName(Bytes& out, const std::wstring& name) {
  const std::u16string units = tzp::WideToUtf16(name);
  PutU32(out, static_cast<DWORD>(units.size()));
  for (char16_t u : units) {
    out.push_back(static_cast<unsigned char>(u));
    out.push_back(static_cast<unsigned char>(u >> 8));
  }
}
template <class T>
void Put(Bytes& out, const T& value) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), p, p + sizeof value);
}
inline DWORD U32At(const Bytes& bytes, size_t at) {
  DWORD v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | bytes.at(at + i);
  return v;
}
inline float FloatAt(const Bytes& bytes, size_t at) {
  float f = 0;
  std::memcpy(&f, &bytes.at(at), 4);
  return f;
}

// Copies the named files of the data folder (e.g. "fx/skin.hlsl") into the working folder.
inline void CopyData(std::initializer_list<const char*> names) {
  ::mkdir("fx", 0755);
  for (const char* name : names) {
    WriteFile(name, ReadFile(std::string(tzt::SourceDir()) + "/data/" + name));
  }
}

}  // namespace tzmt
