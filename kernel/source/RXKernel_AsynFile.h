#pragma once
// One whole-file read of the asynchronous loader (see RXKernel_AsynFileMgr.h). Created
// only by CRXKernel_AsynFileMgr::Open and freed only by the manager; never copied.
#include <windows.h>

#include <string>

#include <boost/function.hpp>

#include "RXKernel_Mutex.h"

class CRXKernel_AsynFile {
public:
  // A loaded or done callback; either may be empty.
  typedef boost::function<void(CRXKernel_AsynFile*)> Callback;

  enum STATE {
    STATE_WAIT = 0,      // created, or posted and not yet loaded
    STATE_CLOSE = 1,     // closed by the caller: no further callback
    STATE_NOTFOUND = 2,  // the file manager could not open the name; no buffer
    STATE_LOADED = 3,    // m_pBuffer holds m_dwSize bytes
  };

  // Use CRXKernel_AsynFileMgr::Open.
  CRXKernel_AsynFile();
  // Frees the buffer.
  virtual ~CRXKernel_AsynFile();
  CRXKernel_AsynFile(const CRXKernel_AsynFile&) = delete;
  CRXKernel_AsynFile& operator=(const CRXKernel_AsynFile&) = delete;

  // Copies at most length bytes from the read position, never past the loaded bytes, and
  // advances the position; returns the count. 0 unless the state is STATE_LOADED.
  unsigned long Read(void* pBuffer, unsigned long length);
  // Origin 0 sets the position to offset, 1 moves it by offset, 2 sets it to the size minus
  // |offset| for a negative offset (a positive one counts as 0); each clamped to [0, size].
  // Any other origin leaves it. Returns 0.
  int Seek(int offset, int origin);

  std::wstring m_wstrName;  // the name given to the file manager
  int m_bNullTerminate;     // non-zero: one byte 0 follows the loaded bytes
  int m_nState;             // a STATE
  CRXKernel_Mutex m_Mutex;  // held around every state change and both callbacks
  char* m_pBuffer;          // the loaded bytes (CRXKernel_Memory::Alloc), or null
  DWORD m_dwSize;           // loaded bytes, the extra byte 0 not counted
  DWORD m_dwPos;            // read position
  Callback m_OnLoaded;      // on the loader thread, right after the load
  Callback m_OnDone;        // on the game thread, inside Process
  int m_bActive;            // 1 once the load has been posted to the loader thread
};
