#pragma once
// Private helpers of the map files' readers: the whole file through the kernel file
// manager, and a cursor that never reads past the bytes it was given.
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

class CRXKernel_File;
class CRXKernel_FileMgr;

namespace VLMCommon_MapFile {

// An allocator whose value-less construct leaves the value uninitialised, so that resizing
// a vector of bytes that a read then fills does not clear them first.
template <class T>
struct CUninitAlloc : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = CUninitAlloc<U>;
  };
  CUninitAlloc() = default;
  template <class U>
  CUninitAlloc(const CUninitAlloc<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};

// A file's bytes.
using CBytes = std::vector<uint8_t, CUninitAlloc<uint8_t>>;

// The file's bytes through the application's file manager (or, for tools and tests that
// open no pack, a manager of loose files). False when the file cannot be opened.
bool ReadWhole(const wchar_t* pszPath, CBytes& bytes);

// A file opened through the same manager, read in order straight into the caller's storage
// (no whole-file buffer in between). Its first 4 KiB come in one read (no stream buffer for a
// larger file) that serves the short header reads; what lies beyond is read in place.
// Closed with the object.
class CFilePieces {
public:
  explicit CFilePieces(const wchar_t* pszPath);
  ~CFilePieces();
  CFilePieces(const CFilePieces&) = delete;
  CFilePieces& operator=(const CFilePieces&) = delete;

  bool IsOpen() const { return m_pFile != nullptr; }
  // Bytes of the file not yet read, and how many were.
  size_t Left() const { return m_nSize - m_nOffset; }
  size_t Offset() const { return m_nOffset; }
  // The next n bytes; false (the position left) when fewer remain, or fewer arrive.
  bool Bytes(void* pOut, size_t n);
  bool U32(uint32_t& v) { return Bytes(&v, 4); }

  static constexpr size_t HEAD = 4096;

private:
  CRXKernel_FileMgr* m_pMgr = nullptr;
  CRXKernel_File* m_pFile = nullptr;
  size_t m_nSize = 0;
  size_t m_nOffset = 0;
  size_t m_nHead = 0;  // bytes of m_Head read from the start of the file
  bool m_bHeadRead = false;
  uint8_t m_Head[HEAD];
};

// Little-endian values from a byte range; every read checks the bytes that remain and
// fails (leaving its output alone) when they do not suffice.
class CReader {
public:
  CReader(const uint8_t* p, size_t n) : m_p(p), m_nLeft(n) {}
  explicit CReader(const std::vector<uint8_t>& bytes) : CReader(bytes.data(), bytes.size()) {}
  explicit CReader(const CBytes& bytes) : CReader(bytes.data(), bytes.size()) {}

  size_t Left() const { return m_nLeft; }
  size_t Offset() const { return m_nOffset; }

  bool Bytes(void* pOut, size_t n) {
    if (n > m_nLeft) return false;
    if (n) std::memcpy(pOut, m_p, n);
    m_p += n;
    m_nLeft -= n;
    m_nOffset += n;
    return true;
  }
  bool U32(uint32_t& v) { return Bytes(&v, 4); }
  bool I32(int32_t& v) { return Bytes(&v, 4); }
  bool F32(float& v) { return Bytes(&v, 4); }
  // A u32 count of UTF-16 units, then the units.
  bool WStr(std::wstring& v);

private:
  const uint8_t* m_p;
  size_t m_nLeft;
  size_t m_nOffset = 0;
};

}  // namespace VLMCommon_MapFile
