#pragma once
// One open file of the file manager: a pack entry (a stretch of the shared pack stream)
// or a loose file (a stream of its own). Created only by CRXKernel_FileMgr::Open and
// destroyed only by CRXKernel_FileMgr::Close; never copied.
#include <cstdio>

#include <windows.h>

class CRXKernel_Mutex;

class CRXKernel_File {
public:
  CRXKernel_File();
  virtual ~CRXKernel_File();
  CRXKernel_File(const CRXKernel_File&) = delete;
  CRXKernel_File& operator=(const CRXKernel_File&) = delete;

  // Moves the read position first, unless offset is 0 and origin is 1 (read on): origin 0
  // sets it to offset, 1 moves it by offset, 2 sets it to the length minus |offset| for a
  // negative offset (a positive one counts as 0), each clamped to [0, length]; any other
  // origin leaves it. Then copies at most length bytes, never past the end of the file,
  // advances the position and returns the number copied (0 at the end or on a read error).
  // A pack entry copies from the mapped pack, or else reads the shared stream's descriptor
  // at its position (no shared seek); so does a loose file's read of 4 KiB or more, while
  // shorter ones go through its stream's buffer.
  unsigned long Read(void* pBuffer, unsigned long length, int offset, int origin);

  // The file's length in bytes.
  DWORD Size() const { return m_dwLength; }
  // The read position, 0 to the length.
  DWORD Pos() const { return m_dwPos; }

  FILE* m_pFile;         // the manager's pack stream, or the loose file's own stream
  __int64 m_i64Base;     // where the file's bytes begin in m_pFile (0 for a loose file)
  DWORD m_dwLength;      // the file's length
  DWORD m_dwPos;         // the read position
  CRXKernel_Mutex* m_pLock;  // the owning manager's pack lock; null for a loose file
  const BYTE* m_pData;       // a pack entry's bytes in the mapped pack, or null
  // Where a loose file's stream stands, as its last seek or read left it; -1 when not known.
  // A read that starts there needs no seek.
  __int64 m_i64StreamPos;
};
