#pragma once
// The updater's main window: a borderless layered window drawn from skin pictures (the
// background, the start-game and close buttons, six link buttons and the progress bar),
// with the published and the local version and the download speed or status written on
// it, and the news panel beside it. It starts the update worker and shows what the worker
// writes into the update state.
//
// The update state is written by the worker thread while the window paints, so every
// member the painting reads is atomic. Without a window (the headless run and the tests)
// the window's set-up is not run: repaint requests and the quit message are recorded
// here, and a derived class may override Invalidate and PostQuit.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include <afxwin.h>
#include <gdiplus.h>
#include <windows.h>

#include "Client_Controls.h"
#include "Client_Image.h"
#include "Client_Mutex.h"
#include "VLMAutoPatch_Config.h"
#include "VLMAutoPatch_IE.h"

typedef void CURL;

class CVLMAutoPatchDlg : public CDialog {
public:
  // The reserved values of m_Speed: whole numbers no measured speed reaches.
  static constexpr double SPEED_WAITING = 1e11;
  static constexpr double SPEED_APPLYING = 2e11;
  static constexpr double SPEED_DONE = 3e11;

  enum { IDD = 102, IDR_MAINFRAME = 128 };
  // Commands of the window's buttons.
  enum {
    ID_START = 1025,
    ID_PROGRESS = 1026,
    ID_CLOSE = 1028,
    ID_SYSCLOSE = 2,
    ID_SITE = 1030,
    ID_REGISTER = 1031,
    ID_RECHARGE = 1032,
    ID_FORUM = 1033,
    ID_GUIDE = 1034,
    ID_SERVICE = 1035
  };
  // Where the texts are written, and the manual-download link's rectangle.
  static constexpr int kServerTextX = 446, kServerTextY = 554;
  static constexpr int kLocalTextX = 446, kLocalTextY = 573;
  static constexpr int kSpeedTextX = 546, kSpeedTextY = 554;
  static constexpr int kManualTextX = 712, kManualTextY = 554;
  static const CRect kManualRect;
  // The news panel's place relative to the window, and its size.
  static constexpr int kNewsX = 447, kNewsY = 253, kNewsWidth = 422, kNewsHeight = 290;

  explicit CVLMAutoPatchDlg(const VLMAutoPatch_Config& config);
  ~CVLMAutoPatchDlg() override;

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

  // The window's repaint request (any thread); it also counts requests and wakes
  // WaitForChange.
  void Invalidate(BOOL bErase = TRUE) override;
  // The quit message to the window (any thread); it is recorded too.
  virtual void PostQuit();
  bool QuitPosted() const { return m_bQuit.load(); }
  // Waits until a repaint is requested, the quit is posted or the time has passed.
  void WaitForChange(DWORD milliseconds);

  // The texts the window writes: "最新版本：…", "本地版本：…" and the speed or status.
  std::wstring ServerVersionText() const;
  std::wstring LocalVersionText() const;
  std::wstring SpeedText() const;
  static std::wstring SpeedText(double speed);

  // The window.
  BOOL OnInitDialog() override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnMove(int x, int y) override;
  HCURSOR OnQueryDragIcon() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Tests: called at the end of every OnPaint of a window.
  typedef void (*PaintHook)(CVLMAutoPatchDlg* dlg);
  static PaintHook ms_pfnPainted;
  // Where the client program is started from (the working folder by default).
  static std::string ms_ClientPath;
  // An unattended run (VLDL_AUTOSTART=1, the demo): once the worker has ended successfully,
  // the start button is pressed as a player would press it (a click at its middle posted
  // to the window, PressStart); the headless runner gives the start command itself.
  bool m_bAutoStart = false;
  // Says so on stdout and posts a left click at the middle of the start button to the
  // window.
  void PressStart();

  VLMAutoPatch_Config m_Config;

  std::atomic<uint32_t> m_LocalVersion{0};
  std::atomic<uint32_t> m_ServerVersion{0};
  std::atomic<double> m_Speed{SPEED_WAITING};
  std::atomic<double> m_SpeedSum{0};
  std::atomic<uint32_t> m_SpeedCount{0};
  CURL* m_pCurl = nullptr;
  CClient_Mutex m_Mutex;

  // The skin: the background and one picture per control.
  CClient_Image m_BackgroundImage;
  CClient_Image m_StartImage;
  CClient_Image m_ProgressImage;
  CClient_Image m_CloseImage;
  CClient_Image m_LinkImage[6];
  CClient_ProgressBar m_ProgressBar;
  CClient_Button m_StartButton;
  CClient_Button m_CloseButton;
  CClient_Button m_LinkButton[6];
  CVLMAutoPatch_IE m_IE;
  HICON m_hIcon = nullptr;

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
  // The buttons in the order they get the mouse: start, close, the six links.
  template <typename F>
  bool ForEachButton(F f);
  void OpenPage(const std::string& base, const char* path);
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
