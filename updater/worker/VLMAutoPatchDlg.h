#pragma once
// The updater's main window object as far as the update worker needs it: the update
// state that the worker writes and the window paints, the lock around loose-file and
// version-file writes, the start button and the progress bar, and the worker thread.
// Without a window (the headless run and the tests) repaint requests and the quit
// message are recorded here; a window derives from this class and overrides
// Invalidate and PostQuit.
//
// Every member the painting thread reads is atomic: the worker thread writes them while
// the window paints.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <windows.h>

#include "Client_Controls.h"
#include "Client_Mutex.h"
#include "VLMAutoPatch_Config.h"

typedef void CURL;

class CVLMAutoPatchDlg {
public:
  // The reserved values of m_Speed: whole numbers no measured speed reaches.
  static constexpr double SPEED_WAITING = 1e11;
  static constexpr double SPEED_APPLYING = 2e11;
  static constexpr double SPEED_DONE = 3e11;

  // Commands of the window's buttons that the worker's neighbours send.
  enum { ID_START = 1025, ID_CLOSE = 1028, ID_SYSCLOSE = 2 };

  explicit CVLMAutoPatchDlg(const VLMAutoPatch_Config& config);
  virtual ~CVLMAutoPatchDlg();
  CVLMAutoPatchDlg(const CVLMAutoPatchDlg&) = delete;
  CVLMAutoPatchDlg& operator=(const CVLMAutoPatchDlg&) = delete;

  // Publishes this object in g_pAutoPatchDlg and starts the worker thread (once).
  void StartWorker();
  // Waits for the worker; its result (0 up to date, 1 failure or self-update).
  DWORD JoinWorker();
  bool WorkerFinished() const { return m_bWorkerDone.load(); }
  // Runs the worker on the calling thread (tests, benchmarks); g_pAutoPatchDlg is set.
  DWORD RunWorker();

  // The close button and the system close: takes m_Mutex, so that a loose file or
  // version.ini being written is complete, and ends the process with the exit code.
  // It never returns. Threads cannot be stopped safely one by one; the process ends.
  [[noreturn]] void Close(int exitCode = 0);

  // The window's repaint request; the default counts requests and wakes WaitForChange.
  virtual void Invalidate();
  // The quit message to the window; the default records it.
  virtual void PostQuit();
  bool QuitPosted() const { return m_bQuit.load(); }
  // Waits until a repaint is requested, the quit is posted or the time has passed.
  void WaitForChange(DWORD milliseconds);

  // The texts the window writes: "最新版本：…", "本地版本：…" and the speed or status.
  std::wstring ServerVersionText() const;
  std::wstring LocalVersionText() const;
  std::wstring SpeedText() const;
  static std::wstring SpeedText(double speed);

  HWND m_hWnd = 0;
  VLMAutoPatch_Config m_Config;

  std::atomic<uint32_t> m_LocalVersion{0};
  std::atomic<uint32_t> m_ServerVersion{0};
  std::atomic<double> m_Speed{SPEED_WAITING};
  std::atomic<double> m_SpeedSum{0};
  std::atomic<uint32_t> m_SpeedCount{0};
  CURL* m_pCurl = nullptr;
  CClient_Mutex m_Mutex;
  CClient_ProgressBar m_ProgressBar;
  CClient_Button m_StartButton;

  // Set by WriteToFile when the patch file took fewer bytes than it was given.
  std::atomic<bool> m_bWriteFailed{false};
  // The process started by a self-update (0 when none).
  std::atomic<int> m_SelfUpdatePid{0};

  std::thread m_hThread;

  // The worker thread's routine; its argument is the main window object. 0 when the data
  // is up to date, 1 after a failure (message shown, quit posted) or a self-update start.
  static DWORD UpdateThreadProc(LPVOID pParam);
  // libcurl's progress callback of patch downloads; its data is the window.
  static int OnDownloadProgress(void* pDlg, int64_t dltotal, int64_t dlnow, int64_t ultotal, int64_t ulnow);

private:
  std::atomic<bool> m_bQuit{false};
  std::atomic<bool> m_bWorkerDone{false};
  std::atomic<DWORD> m_WorkerResult{0};
  std::mutex m_ChangeLock;
  std::condition_variable m_Change;
  uint64_t m_Changes = 0;
};

extern CVLMAutoPatchDlg* g_pAutoPatchDlg;

// A test hook called at the named points of an apply ("pack-chunk", "pack-end",
// "file-temp", "file-done", "version-temp", "step-done"); none by default.
typedef void (*VLMAutoPatch_CheckpointHook)(const char* where);
void VLMAutoPatch_SetCheckpointHook(VLMAutoPatch_CheckpointHook hook);
