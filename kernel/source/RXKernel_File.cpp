#include "RXKernel_File.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "RXKernel_Mutex.h"

CRXKernel_File::CRXKernel_File()
    : m_pFile(nullptr),
      m_i64Base(0),
      m_dwLength(0),
      m_dwPos(0),
      m_pLock(nullptr),
      m_pData(nullptr),
      m_i64StreamPos(-1) {}

CRXKernel_File::~CRXKernel_File() {}

unsigned long CRXKernel_File::Read(void* pBuffer, unsigned long length, int offset, int origin) {
  if (!(offset == 0 && origin == 1)) {
    int64_t pos = m_dwPos;
    switch (origin) {
      case 0: pos = offset; break;
      case 1: pos = int64_t(m_dwPos) + offset; break;
      case 2: pos = int64_t(m_dwLength) - (offset < 0 ? -int64_t(offset) : 0); break;
      default: break;
    }
    if (pos < 0) pos = 0;
    if (pos > int64_t(m_dwLength)) pos = m_dwLength;
    m_dwPos = static_cast<DWORD>(pos);
  }
  DWORD n = m_dwLength - m_dwPos;
  if (length < n) n = static_cast<DWORD>(length);
  if (n == 0 || !pBuffer || !m_pFile) return 0;

  size_t got = 0;
  if (m_pData) {
    // A pack entry of a mapped pack: its bytes lie inside the mapping (the index checked
    // every location against the pack's length).
    std::memcpy(pBuffer, m_pData + m_dwPos, n);
    got = n;
  } else if (m_pLock || ((n >= 4096 || m_dwPos + n == m_dwLength) && fileno(m_pFile) >= 0)) {
    // A pack entry, or a large read of a loose file with a descriptor, or one that takes the
    // rest of the file (nothing is left for a stream buffer to serve): positioned reads,
    // which move no shared position (so need no lock) and fill the caller's buffer
    // directly (no seek, no stream buffer, whose allocation asks for the file's status).
    const int fd = fileno(m_pFile);
    char* out = static_cast<char*>(pBuffer);
    while (got < n) {
      const ssize_t r = ::pread(fd, out + got, n - got, static_cast<off_t>(m_i64Base + m_dwPos + got));
      if (r > 0) {
        got += static_cast<size_t>(r);
      } else if (r < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the end of the file (a pack cut short) or a read error
      }
    }
  } else {
    const __int64 at = m_i64Base + m_dwPos;
    if (m_i64StreamPos == at || _fseeki64(m_pFile, at, SEEK_SET) == 0) {
      got = std::fread(pBuffer, 1, n, m_pFile);
      m_i64StreamPos = at + static_cast<__int64>(got);
    } else {
      m_i64StreamPos = -1;
    }
  }
  m_dwPos += static_cast<DWORD>(got);
  return static_cast<unsigned long>(got);
}
