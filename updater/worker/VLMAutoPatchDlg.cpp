#include "VLMAutoPatchDlg.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include <unistd.h>

CVLMAutoPatchDlg* g_pAutoPatchDlg = nullptr;

void CClient_Button::SetDisabled(bool bDisabled) {
  const int state = bDisabled ? STATE_DISABLED : STATE_NORMAL;
  if (m_State.exchange(state) != state && m_pOwner) m_pOwner->Invalidate();
}

void CClient_ProgressBar::SetPercent(uint8_t percent) {
  if (percent > 100) percent = 100;
  if (m_Percent.exchange(percent) != percent && m_pOwner) m_pOwner->Invalidate();
}

CVLMAutoPatchDlg::CVLMAutoPatchDlg(const VLMAutoPatch_Config& config)
    : m_Config(config), m_ProgressBar(this), m_StartButton(this) {
  m_StartButton.SetDisabled(true);
}

CVLMAutoPatchDlg::~CVLMAutoPatchDlg() {
  if (m_hThread.joinable()) m_hThread.join();
  if (g_pAutoPatchDlg == this) g_pAutoPatchDlg = nullptr;
}

void CVLMAutoPatchDlg::StartWorker() {
  if (m_hThread.joinable()) return;
  g_pAutoPatchDlg = this;
  m_hThread = std::thread([this] {
    m_WorkerResult = UpdateThreadProc(this);
    m_bWorkerDone = true;
    Invalidate();
  });
}

DWORD CVLMAutoPatchDlg::JoinWorker() {
  if (m_hThread.joinable()) m_hThread.join();
  return m_WorkerResult.load();
}

DWORD CVLMAutoPatchDlg::RunWorker() {
  g_pAutoPatchDlg = this;
  m_WorkerResult = UpdateThreadProc(this);
  m_bWorkerDone = true;
  return m_WorkerResult.load();
}

void CVLMAutoPatchDlg::Close(int exitCode) {
  m_Mutex.Lock();
  PostQuit();
  std::fflush(nullptr);
  _exit(exitCode);
}

void CVLMAutoPatchDlg::Invalidate() {
  {
    std::lock_guard<std::mutex> lock(m_ChangeLock);
    ++m_Changes;
  }
  m_Change.notify_all();
}

void CVLMAutoPatchDlg::PostQuit() {
  m_bQuit = true;
  Invalidate();
}

void CVLMAutoPatchDlg::WaitForChange(DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_ChangeLock);
  const uint64_t seen = m_Changes;
  m_Change.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return m_Changes != seen; });
}

std::wstring CVLMAutoPatchDlg::ServerVersionText() const {
  const uint32_t v = m_ServerVersion.load();
  if (!v) return L"最新版本：获取中";
  return L"最新版本：" + std::to_wstring(static_cast<int>(v));
}

std::wstring CVLMAutoPatchDlg::LocalVersionText() const {
  const uint32_t v = m_LocalVersion.load();
  if (!v) return L"本地版本：获取中";
  return L"本地版本：" + std::to_wstring(static_cast<int>(v));
}

std::wstring CVLMAutoPatchDlg::SpeedText() const { return SpeedText(m_Speed.load()); }

std::wstring CVLMAutoPatchDlg::SpeedText(double speed) {
  if (speed == SPEED_DONE) return L"更新完成！";
  if (speed == SPEED_WAITING) return L"等待初始化...";
  if (speed == SPEED_APPLYING) return L"更新资源中...";
  wchar_t buf[64];
  if (speed >= 1048576) swprintf(buf, 64, L"下载速度：%4.02f MB/秒", speed / 1024 / 1024);
  else if (speed >= 1024) swprintf(buf, 64, L"下载速度：%4.02f KB/秒", speed / 1024);
  else swprintf(buf, 64, L"下载速度：%4.02f B/秒", speed);
  return buf;
}
