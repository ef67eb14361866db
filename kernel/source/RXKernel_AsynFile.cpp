/*
 * Serves a loaded file from memory through one read position shared by Read and Seek. A new object
 * waits with no buffer, and Read returns 0 until the loader has marked it loaded.
 */
#include "RXKernel_AsynFile.h"

#include <cstdlib>
#include <cstring>

#include "RXKernel_Memory.h"

CRXKernel_AsynFile::CRXKernel_AsynFile()
    : m_bNullTerminate(0),
      m_nState(STATE_WAIT),
      m_pBuffer(nullptr),
      m_dwSize(0),
      m_dwPos(0),
      m_bActive(0) {}

CRXKernel_AsynFile::~CRXKernel_AsynFile() {
  RX_FREE(m_pBuffer);
  m_pBuffer = nullptr;
}

unsigned long CRXKernel_AsynFile::Read(void* pBuffer, unsigned long length) {
  if (m_nState != STATE_LOADED || !pBuffer || m_dwPos >= m_dwSize) return 0;
  // The check above has ruled out a position at or past the end, so this unsigned difference
  // cannot wrap.
  const unsigned long left = m_dwSize - m_dwPos;
  const unsigned long count = length < left ? length : left;
  std::memcpy(pBuffer, m_pBuffer + m_dwPos, count);
  m_dwPos += static_cast<DWORD>(count);
  return count;
}

int CRXKernel_AsynFile::Seek(int offset, int origin) {
  long long position;
  switch (origin) {
    case 0:
      position = offset;
      break;
    case 1:
      position = static_cast<long long>(m_dwPos) + offset;
      break;
    case 2:
      // With a size of 100, offset -30 gives 70 and offset 30 gives 100. Widening before the
      // negation keeps the lowest int from overflowing.
      position = static_cast<long long>(m_dwSize) - (offset < 0 ? -static_cast<long long>(offset) : 0);
      break;
    default:
      return 0;
  }
  if (position < 0) position = 0;
  if (position > static_cast<long long>(m_dwSize)) position = m_dwSize;
  m_dwPos = static_cast<DWORD>(position);
  return 0;
}
