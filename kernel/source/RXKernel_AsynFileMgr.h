#pragma once
// The asynchronous file loader.
//   Open asks for a whole file by name; the loader thread reads it through the file
//   manager (pack entries and loose files alike), then calls the loaded callback on that
//   thread, and the done callback runs on the game thread in the next Process. Loads run
//   one at a time in the order they were posted; completions run in that order too.
//   A name the file manager cannot open shows "File not found ...<name>" in
//   CRXKernel::MessageBox (headless: answered at once) and completes with STATE_NOTFOUND.
//
//   Ownership: the manager frees every file. The caller's pointer stays valid until the
//   done callback has returned (the file is freed right after it) or until the caller
//   calls Close; a file without a done callback is freed by the loader right after its
//   load. A caller therefore nulls its pointer in the done callback and never calls Close
//   on a finished file; debug builds check Close against the files still alive.
//
//   Threads: Open, Active, Close and Process belong to the game thread; each file's mutex
//   is held around its load, both callbacks and Close, so a Close either cancels the load
//   before it starts or waits until it has finished.
#include <windows.h>

#include "RXKernel_AsynFile.h"
#include "RXKernel_Singleton.h"

namespace asio {
class io_context;
}

class CRXKernel_AsynFileMgr : public Singleton<CRXKernel_AsynFileMgr> {
public:
  typedef CRXKernel_AsynFile::Callback Callback;

  // Both queues and the work guard of the loader's queue; no thread yet.
  CRXKernel_AsynFileMgr();
  // Quit.
  virtual ~CRXKernel_AsynFileMgr();
  CRXKernel_AsynFileMgr(const CRXKernel_AsynFileMgr&) = delete;
  CRXKernel_AsynFileMgr& operator=(const CRXKernel_AsynFileMgr&) = delete;

  // Starts the loader thread; non-zero when it runs (also when it ran already). Init after
  // Quit starts a new one. Files posted before stay queued until then.
  int Init();

  // A new file for the name (null pszName counts as an empty name), or null when it cannot
  // be allocated. bActive non-zero posts its load at once; otherwise it waits for Active.
  CRXKernel_AsynFile* Open(const wchar_t* pszName, int bNullTerminate, const Callback& OnLoaded,
                           const Callback& OnDone, int bActive);
  // Posts the load of a file created inactive; nothing for a file already active or null.
  void Active(CRXKernel_AsynFile* pFile);
  // Active file: marked closed (no further callback; the manager frees it later).
  // Inactive file: freed at once. *ppFile is nulled; a null pointer is ignored.
  void Close(CRXKernel_AsynFile** ppFile);

  // Runs, on the calling thread, every completion posted so far and any that arrive
  // meanwhile; returns when none is left. Once per frame on the game thread.
  void Process();

  // Lets the loader run every load still queued, waits for its thread to end, then runs
  // Process once more so that every completion is delivered. Without a thread the queued
  // loads run on the calling thread. A second call does nothing more.
  void Quit();

  // The loader thread's body: runs the loader's queue until Quit; returns 0.
  static DWORD WINAPI Thread(LPVOID pParam);

private:
  struct CWork;

  void PostLoad(CRXKernel_AsynFile* pFile);
  void Load(CRXKernel_AsynFile* pFile);
  static void Complete(CRXKernel_AsynFile* pFile);

  asio::io_context* m_Service[2];  // [0] run by the loader thread, [1] by Process
  CWork* m_Work;                   // keeps the loader waiting for work until Quit
  HANDLE m_hThread;                // the loader thread, or null
};

RX_SINGLETON_DECLARE(CRXKernel_AsynFileMgr);
