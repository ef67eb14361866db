/*
 * Runs the updater's main window: it loads the skin, starts the update worker on its own thread,
 * paints the state the worker leaves in shared members and turns clicks into commands. Versions,
 * speed, percentage and button states are read afresh at each paint, and Invalidate both asks for
 * that paint and wakes threads in WaitForChange. Mouse messages go to the buttons, which send
 * WM_COMMAND back to OnCommand. The skin and the zeroed versions must be in place before
 * StartWorker, and the worker must be joined before the dialog goes away.
 */
#include "VLMAutoPatchDlg.h"

#include <tzp_browser.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

#include "VLMAutoPatch_Start.h"

// Set when the worker is started or run, and cleared by the destructor only if it still points to
// that dialog.
CVLMAutoPatchDlg* g_pAutoPatchDlg = nullptr;
// When set, called at the end of each OnPaint, also for a minimised window or a missing
// background.
CVLMAutoPatchDlg::PaintHook CVLMAutoPatchDlg::ms_pfnPainted = nullptr;
std::string CVLMAutoPatchDlg::ms_ClientPath = "./vl_bin";
const CRect CVLMAutoPatchDlg::kManualRect(714, 552, 803, 569);

namespace {

const wchar_t kCaption[] = L"错误！";
// The quit request the worker posts to the window's thread.
const UINT WM_VLDL_QUIT = WM_APP + 0x51;

// The skin pictures: file, position, command (0: none).
struct Skin {
  const char* file;
  int x, y;
  UINT command;
};
const Skin kStart = {"gui/res/进入游戏.png", 802, 565, CVLMAutoPatchDlg::ID_START};
const Skin kProgress = {"gui/res/更新条.png", 546, 571, CVLMAutoPatchDlg::ID_PROGRESS};
const Skin kClose = {"gui/res/关闭.png", 875, 548, CVLMAutoPatchDlg::ID_CLOSE};
// The order matters: entry i supplies the picture, place and command of m_LinkButton[i].
const Skin kLinks[6] = {{"gui/res/官方网站.png", 421, 590, CVLMAutoPatchDlg::ID_SITE},
                        {"gui/res/账号注册.png", 482, 590, CVLMAutoPatchDlg::ID_REGISTER},
                        {"gui/res/账号充值.png", 546, 590, CVLMAutoPatchDlg::ID_RECHARGE},
                        {"gui/res/游戏论坛.png", 612, 590, CVLMAutoPatchDlg::ID_FORUM},
                        {"gui/res/新手指南.png", 678, 590, CVLMAutoPatchDlg::ID_GUIDE},
                        {"gui/res/联系客服.png", 744, 590, CVLMAutoPatchDlg::ID_SERVICE}};

}  // namespace

CVLMAutoPatchDlg::CVLMAutoPatchDlg(const VLMAutoPatch_Config& config)
    : CDialog(IDD), m_Config(config), m_ProgressBar(this), m_StartButton(this), m_CloseButton(this) {
  // A visible popup without caption or border, layered; its size comes from the background.
  m_Template.style = WS_POPUP | WS_SYSMENU | WS_VISIBLE;
  m_Template.exStyle = WS_EX_LAYERED;
  // The array's buttons are built without an owner; until one is set they can neither ask for a
  // repaint nor send their command.
  for (CClient_Button& b : m_LinkButton) b.SetOwner(this);
  m_StartButton.SetDisabled(true);
}

CVLMAutoPatchDlg::~CVLMAutoPatchDlg() {
  // The worker uses this object, and destroying a std::thread that is still joinable would
  // terminate the process.
  if (m_hThread.joinable()) m_hThread.join();
  if (g_pAutoPatchDlg == this) g_pAutoPatchDlg = nullptr;
}

void CVLMAutoPatchDlg::StartWorker() {
  // A worker that has ended but is not yet joined still counts as joinable, so a second call does
  // not start another update.
  if (m_hThread.joinable()) return;
  g_pAutoPatchDlg = this;
  m_hThread = std::thread([this] {
    // The result is stored before the done flag, and the repaint comes last, so a thread woken by
    // it finds both already set.
    m_WorkerResult = UpdateThreadProc(this);
    m_bWorkerDone = true;
    Invalidate();
    if (m_bAutoStart && m_WorkerResult.load() == 0 && m_hWnd) PressStart();
  });
}

// Posts a press and a release at the button's centre, so the start takes the same path as a real
// click on the window's thread, and a disabled button ignores it. A button at 802, 565 measuring
// 100 by 40 is hit at 852, 585.
void CVLMAutoPatchDlg::PressStart() {
  std::printf("vldl: [进入游戏] pressed: starting %s -s\n", ms_ClientPath.c_str());
  std::fflush(stdout);
  const CRect r = m_StartButton.GetRect();
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ::PostMessageW(m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(m_hWnd, WM_LBUTTONUP, 0, at);
}

// Blocks until the worker has ended; later calls return the stored result at once.
DWORD CVLMAutoPatchDlg::JoinWorker() {
  if (m_hThread.joinable()) m_hThread.join();
  return m_WorkerResult.load();
}

// Runs the update on the calling thread instead of a new one and returns its result.
DWORD CVLMAutoPatchDlg::RunWorker() {
  g_pAutoPatchDlg = this;
  m_WorkerResult = UpdateThreadProc(this);
  m_bWorkerDone = true;
  return m_WorkerResult.load();
}

void CVLMAutoPatchDlg::Close(int exitCode) {
  // Waits for whichever thread holds the lock to leave its block, then keeps it until the process
  // ends, so no other thread can enter one meanwhile.
  m_Mutex.Lock();
  PostQuit();
  // _exit neither flushes stdio nor runs destructors, so output is flushed by hand and the worker
  // is not joined.
  std::fflush(nullptr);
  _exit(exitCode);
}

void CVLMAutoPatchDlg::Invalidate(BOOL bErase) {
  {
    // Counting under the lock keeps a waiter from missing a change that falls between its test and
    // its sleep.
    std::lock_guard<std::mutex> lock(m_ChangeLock);
    ++m_Changes;
  }
  m_Change.notify_all();
  CDialog::Invalidate(bErase);
}

void CVLMAutoPatchDlg::PostQuit() {
  // The flag is set before the message and the wake-up, so whoever reacts to either already sees
  // it. Without a window only the flag and the change count carry the request.
  m_bQuit = true;
  if (m_hWnd) ::PostMessageW(m_hWnd, WM_VLDL_QUIT, 0, 0);
  Invalidate();
}

void CVLMAutoPatchDlg::WaitForChange(DWORD milliseconds) {
  std::unique_lock<std::mutex> lock(m_ChangeLock);
  // Only changes after this point end the wait; earlier ones do not count. The predicate also
  // sends spurious wake-ups back to sleep until the time runs out.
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
  if (speed == SPEED_APPLYING) return L"更新资源中...";
  // No measured speed yet (a first sample of 0), or a value no transfer can measure: the
  // waiting text, never a number made from it.
  if (speed == SPEED_WAITING || !std::isfinite(speed) || !(speed > 0) || speed >= 1e10) return L"等待初始化...";
  wchar_t buf[64];
  // 2621440 gives 2.50 MB and 1536 gives 1.50 KB. The 1e10 bound above keeps the number below 9537
  // MB, well within the buffer.
  if (speed >= 1048576) swprintf(buf, 64, L"下载速度：%4.02f MB/秒", speed / 1024 / 1024);
  else if (speed >= 1024) swprintf(buf, 64, L"下载速度：%4.02f KB/秒", speed / 1024);
  else swprintf(buf, 64, L"下载速度：%4.02f B/秒", speed);
  return buf;
}

// Visits the start button, the close button and then the links, and stops at the first for which f
// returns true. A callback that must reach them all returns false.
template <typename F>
bool CVLMAutoPatchDlg::ForEachButton(F f) {
  if (f(m_StartButton)) return true;
  if (f(m_CloseButton)) return true;
  for (CClient_Button& b : m_LinkButton)
    if (f(b)) return true;
  return false;
}

BOOL CVLMAutoPatchDlg::OnInitDialog() {
  // 1. Leftovers of the crash reporter.
  ::unlink("vlmreport.exe");
  ::unlink("vlmreport.dat");
  ::unlink("vlmreport");
  // 2. The screen must hold the window.
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (sw < 1024 || sh < 768) {
    wchar_t text[256];
    swprintf(text, 256, L"自动更新程序启动失败！屏幕分辨率小于（1024 × 768）[%d][%d] 请将分辨率调大后再进行尝试", sw, sh);
    MessageBoxW(nullptr, text, kCaption, MB_OK);
    // Ends before the worker is started, so no update runs on a screen that is too small.
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // 3. Framework set-up, the icon, the layered style.
  CDialog::OnInitDialog();
  m_hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  ModifyStyleEx(0, WS_EX_LAYERED);
  // 4. The skin.
  m_BackgroundImage.Load(std::string("gui/res/界面底.png"));
  // Load results are not checked: a picture that fails has size 0, so its button draws nothing and
  // its empty rectangle cannot be hit.
  m_StartImage.Load(std::string(kStart.file));
  m_ProgressImage.Load(std::string(kProgress.file));
  m_CloseImage.Load(std::string(kClose.file));
  m_StartButton.SetImage(&m_StartImage);
  m_StartButton.SetPos(kStart.x, kStart.y);
  m_StartButton.SetCommand(kStart.command, 0);
  m_CloseButton.SetImage(&m_CloseImage);
  m_CloseButton.SetPos(kClose.x, kClose.y);
  m_CloseButton.SetCommand(kClose.command, 0);
  for (int i = 0; i < 6; ++i) {
    m_LinkImage[i].Load(std::string(kLinks[i].file));
    m_LinkButton[i].SetImage(&m_LinkImage[i]);
    m_LinkButton[i].SetPos(kLinks[i].x, kLinks[i].y);
    m_LinkButton[i].SetCommand(kLinks[i].command, 0);
  }
  m_ProgressBar.SetImage(&m_ProgressImage);
  m_ProgressBar.SetPos(kProgress.x, kProgress.y);
  m_StartButton.SetDisabled(true);
  m_ProgressBar.SetPercent(0);
  // 5. The background's size, centred in the display mode.
  const int w = m_BackgroundImage.GetWidth(), h = m_BackgroundImage.GetHeight();
  // A 1000 by 600 background on a 1920 by 1080 screen is placed at 460, 240.
  SetWindowPos(nullptr, (sw - w) / 2, (sh - h) / 2, w, h, SWP_NOZORDER | SWP_SHOWWINDOW);
  // 6.
  m_LocalVersion = 0;
  // Zero makes the texts say the version is still being fetched. Resetting after StartWorker could
  // wipe a value the worker had already stored.
  m_ServerVersion = 0;
  Invalidate();
  // 7. The worker.
  StartWorker();
  // 8. The news panel over the window.
  if (!m_Config.m_WebSite.empty()) m_IE.SetNewsUrl(m_Config.m_WebSite + "/html/alone/clientpage");
  // The panel is placed in screen coordinates, so the main window must already have its final
  // position. If creation fails, the window simply runs without news.
  if (m_IE.Create(CVLMAutoPatch_IE::IDD, nullptr)) {
    CRect r;
    GetWindowRect(&r);
    m_IE.SetWindowPos(nullptr, r.left + kNewsX, r.top + kNewsY, kNewsWidth, kNewsHeight,
                      SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    m_IE.Invalidate();
  }
  return TRUE;
}

void CVLMAutoPatchDlg::OnPaint() {
  if (IsIconic()) {
    // Minimised: the icon centred in the client area.
    CRect client;
    GetClientRect(&client);
    const tzp::IconImage* icon = tzp::IconPixels(m_hIcon);
    if (icon && client.Width() > 0 && client.Height() > 0) {
      HDC screen = ::GetDC(m_hWnd);
      HDC mem = CreateCompatibleDC(screen);
      BITMAPINFO bi{};
      bi.bmiHeader = {sizeof(BITMAPINFOHEADER), client.Width(), -client.Height(), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
      HGDIOBJ old = SelectObject(mem, bmp);
      // Adding 1 rounds an odd remainder up: a 33 pixel icon in 100 pixels starts at 34.
      DrawIcon(mem, (client.Width() - icon->width + 1) / 2, (client.Height() - icon->height + 1) / 2, m_hIcon);
      BitBlt(screen, 0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
      DeleteObject(bmp);
      DeleteDC(mem);
      ::ReleaseDC(m_hWnd, screen);
    }
    if (ms_pfnPainted) ms_pfnPainted(this);
    return;
  }
  const int w = m_BackgroundImage.GetWidth(), h = m_BackgroundImage.GetHeight();
  // Without a background there is no size to build the bitmap from, so nothing is drawn.
  if (w > 0 && h > 0) {
    HDC screen = ::GetDC(m_hWnd);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    // The negative height makes the rows run from top to bottom.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, bmp);
    {
      // The inner block destroys the Graphics object before the bitmap is handed to the window and
      // its DC is deleted.
      Gdiplus::Graphics g(mem);
      // 1. The background whole; 2. the controls.
      m_BackgroundImage.Draw(g, 0, 0);
      m_StartButton.Draw(g);
      m_ProgressBar.Draw(g);
      m_CloseButton.Draw(g);
      for (const CClient_Button& b : m_LinkButton) b.Draw(g);
      // 3. The texts.
      Gdiplus::Font font(L"宋体", 9, Gdiplus::FontStyleRegular, Gdiplus::UnitPoint);
      Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
      auto text = [&](const std::wstring& s, int x, int y) {
        g.DrawString(s.c_str(), -1, &font, Gdiplus::PointF(static_cast<float>(x), static_cast<float>(y)), &white);
      };
      text(ServerVersionText(), kServerTextX, kServerTextY);
      text(LocalVersionText(), kLocalTextX, kLocalTextY);
      text(SpeedText(), kSpeedTextX, kSpeedTextY);
      text(L"手动补丁包下载", kManualTextX, kManualTextY);
    }
    // 4. The bitmap becomes the layered window's content at the window's place.
    CRect r;
    GetWindowRect(&r);
    POINT dst{r.left, r.top};
    SIZE size{w, h};
    POINT src{0, 0};
    // The constant alpha of 255 adds no fading; each pixel's own alpha decides how much of the
    // desktop shows through.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(m_hWnd, screen, &dst, &size, mem, &src, 0, &blend, ULW_ALPHA);
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // first.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ::ReleaseDC(m_hWnd, screen);
  }
  if (ms_pfnPainted) ms_pfnPainted(this);
}

void CVLMAutoPatchDlg::OpenPage(const std::string& base, const char* path) {
  // A site left empty in the configuration turns its links into no-ops.
  if (base.empty()) return;
  tzp::OpenUrl(base + path);
}

void CVLMAutoPatchDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  if (kManualRect.PtInRect(point)) OpenPage(m_Config.m_WebSite, "/download01.php");
  const bool pressed = ForEachButton([&](CClient_Button& b) { return b.OnLButtonDown(point); });
  // A press that no button took is passed on as a press on the caption, which lets the user drag
  // this window although it has none.
  if (!pressed) PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
  CDialog::OnLButtonDown(nFlags, point);
}

void CVLMAutoPatchDlg::OnLButtonUp(UINT nFlags, CPoint point) {
  CDialog::OnLButtonUp(nFlags, point);
  // Every button gets the release, so one that was pressed and then left by the mouse also drops
  // its pressed mark.
  ForEachButton([&](CClient_Button& b) {
    b.OnLButtonUp(point);
    return false;
  });
}

void CVLMAutoPatchDlg::OnMouseMove(UINT nFlags, CPoint point) {
  CDialog::OnMouseMove(nFlags, point);
  ForEachButton([&](CClient_Button& b) {
    b.OnMouseMove(point);
    return false;
  });
  if (kManualRect.PtInRect(point)) SetCursor(LoadCursorW(nullptr, IDC_HAND));
}

void CVLMAutoPatchDlg::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  // Windows parks minimised windows near -32000, -32000; such positions fail this test and the
  // news panel is not moved along.
  if (x >= -3200 && y > -3200 && m_IE.m_hWnd)
    m_IE.SetWindowPos(nullptr, x + kNewsX, y + kNewsY, kNewsWidth, kNewsHeight, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

HCURSOR CVLMAutoPatchDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

BOOL CVLMAutoPatchDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_START: {
      // A failed start only shows the message; the updater ends in either case.
      if (VLMAutoPatch_Spawn(ms_ClientPath, {"-s"}) < 0) MessageBoxW(m_hWnd, L"启动游戏失败！", kCaption, MB_OK);
      PostQuitMessage(0);
      std::fflush(nullptr);
      _exit(0);
    }
    case ID_CLOSE:
    case ID_SYSCLOSE:
      // Close ends the process, so control never reaches the next case.
      Close(0);
    case ID_SITE: OpenPage(m_Config.m_WebSite, ""); return TRUE;
    case ID_REGISTER: OpenPage(m_Config.m_AccountSite, "/member_register.php"); return TRUE;
    case ID_RECHARGE: OpenPage(m_Config.m_AccountSite, "/index.php/Recharge/recharge"); return TRUE;
    case ID_FORUM: OpenPage(m_Config.m_Forum, ""); return TRUE;
    case IDOK: return TRUE;  // Enter does nothing
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

BOOL CVLMAutoPatchDlg::PreTranslateMessage(MSG* pMsg) {
  // Esc is dropped before the dialog manager would make it the close command.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CVLMAutoPatchDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_VLDL_QUIT) {
    // PostQuitMessage acts on the calling thread's queue, so the request has to arrive here as a
    // message to end the window's own loop.
    PostQuitMessage(0);
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
