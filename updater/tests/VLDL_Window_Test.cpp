// The main window: texts and formats, the controls' rules, and the window itself on SDL's
// dummy video driver with screenshots at the start, during a download and at the end (and
// that run again on a virtual X server).
//
// Everything that makes windows runs in a child process (fork), so that each run starts
// its own video and the commands that end the process (start, close) can be watched from
// outside. The child reports its findings through a pipe.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image_write.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>

#include <shellapi.h>
#include <tzp_browser.h>
#include <tzp_cursor.h>

#include "VLDL_Fixture.h"
#include "VLDL_Process.h"
#include "TestSupport.h"

extern char** environ;

namespace vldlt {
namespace {

// --- without a window ---------------------------------------------------------------

TEST(VldlTexts, SpeedAndStatusTextsUseTheirFormats) {
  const struct {
    double speed;
    const wchar_t* text;
  } cases[] = {
      {CVLMAutoPatchDlg::SPEED_WAITING, L"等待初始化..."},
      {CVLMAutoPatchDlg::SPEED_APPLYING, L"更新资源中..."},
      {CVLMAutoPatchDlg::SPEED_DONE, L"更新完成！"},
      {1048575, L"下载速度：1024.00 KB/秒"},
      {1048576, L"下载速度：1.00 MB/秒"},
      {1024, L"下载速度：1.00 KB/秒"},
      {1023, L"下载速度：1023.00 B/秒"},
      {0.5, L"下载速度：0.50 B/秒"},
      {123456789, L"下载速度：117.74 MB/秒"},
      // No number is made of a speed of 0 or of what no transfer measures.
      {0, L"等待初始化..."},
      {-3, L"等待初始化..."},
      {std::numeric_limits<double>::quiet_NaN(), L"等待初始化..."},
      {std::numeric_limits<double>::infinity(), L"等待初始化..."},
      {4e11, L"等待初始化..."},
  };
  for (const auto& c : cases) EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(c.speed), c.text) << c.speed;
  VLMAutoPatch_Config config;
  CVLMAutoPatchDlg dlg(config);
  EXPECT_EQ(dlg.ServerVersionText(), L"最新版本：获取中");
  EXPECT_EQ(dlg.LocalVersionText(), L"本地版本：获取中");
  dlg.m_ServerVersion = 12;
  dlg.m_LocalVersion = 7;
  EXPECT_EQ(dlg.ServerVersionText(), L"最新版本：12");
  EXPECT_EQ(dlg.LocalVersionText(), L"本地版本：7");
  EXPECT_EQ(dlg.SpeedText(), L"等待初始化...");
}

// A picture file of our own: w × h, every pixel from the function (straight RGBA).
std::string Png(int w, int h, const std::function<uint32_t(int, int)>& rgba) {
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t v = rgba(x, y);
      unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = v >> 24;
      p[1] = (v >> 16) & 0xFF;
      p[2] = (v >> 8) & 0xFF;
      p[3] = v & 0xFF;
    }
  std::string out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); }, &out,
      w, h, 4, px.data(), w * 4);
  return out;
}

TEST(VldlControls, ProgressBarSplitsAtTheWholeColumnCount) {
  tzt::ScratchDir dir;
  // Upper half red (empty), lower half green (full).
  ASSERT_TRUE(tzt::WriteFile(dir / "bar.png", Png(200, 20, [](int, int y) { return y < 10 ? 0xFF0000FFu : 0x00FF00FFu; })));
  CClient_Image image;
  ASSERT_TRUE(image.Load(dir / "bar.png"));
  EXPECT_EQ(CClient_ProgressBar::FullColumns(200, 37), 74);
  const struct {
    int percent, full;
  } cases[] = {{0, 0}, {37, 74}, {50, 100}, {99, 198}, {100, 200}};
  for (const auto& c : cases) {
    CClient_ProgressBar bar;
    bar.SetImage(&image);
    bar.SetPos(3, 2);
    bar.SetPercent(static_cast<uint8_t>(c.percent));
    Gdiplus::Bitmap canvas(210, 20);
    Gdiplus::Graphics g(&canvas);
    bar.Draw(g);
    for (int x = 0; x < 210; ++x) {
      const uint32_t p = canvas.Pixels()[5 * 210 + x];
      const uint32_t want = x < 3 || x >= 203 ? 0u : (x - 3 < c.full ? 0xFF00FF00u : 0xFFFF0000u);
      ASSERT_EQ(p, want) << "percent " << c.percent << " column " << x;
    }
    // Half the picture's height tall.
    EXPECT_EQ(canvas.Pixels()[12 * 210 + 50], 0u);
    EXPECT_NE(canvas.Pixels()[11 * 210 + 50], 0u);
  }
  CClient_ProgressBar bar;
  bar.SetPercent(250);
  EXPECT_EQ(bar.GetPercent(), 100);
}

TEST(VldlControls, PicturesThatFailDrawNothing) {
  tzt::ScratchDir dir;
  CClient_Image image;
  EXPECT_FALSE(image.Load(dir / "missing.png"));
  ASSERT_TRUE(tzt::WriteFile(dir / "empty.png", ""));
  EXPECT_FALSE(image.Load(dir / "empty.png"));
  ASSERT_TRUE(tzt::WriteFile(dir / "junk.png", "\x89PNG\r\n\x1a\n not a picture"));
  EXPECT_FALSE(image.Load(dir / "junk.png"));
  // A valid header declaring 16000 × 16000 pixels in a few bytes: refused before decoding.
  std::string huge = Png(1, 1, [](int, int) { return 0xFFFFFFFFu; });
  const unsigned char side[4] = {0, 0, 0x3E, 0x80};
  huge.replace(16, 4, reinterpret_cast<const char*>(side), 4);
  huge.replace(20, 4, reinterpret_cast<const char*>(side), 4);
  ASSERT_TRUE(tzt::WriteFile(dir / "huge.png", huge));
  EXPECT_FALSE(image.Load(dir / "huge.png"));
  EXPECT_EQ(image.GetWidth(), 0);
  EXPECT_EQ(image.GetHeight(), 0);
  Gdiplus::Bitmap canvas(4, 4);
  Gdiplus::Graphics g(&canvas);
  image.Draw(g, 0, 0);
  CClient_Button b;
  b.SetImage(&image);
  b.Draw(g);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(canvas.Pixels()[i], 0u);
  EXPECT_EQ(b.GetRect().Width(), 0);
}

TEST(VldlLinks, OnlyWebAddressesAreOpenedAndNeverThroughAShell) {
  const struct {
    const char* url;
    bool ok;
  } cases[] = {{"http://www.example.com", true},
               {"https://www.example.com/download01.php", true},
               {"HTTPS://www.example.com/a?b=c#d", true},
               {"file:///etc/passwd", false},
               {"/etc/passwd", false},
               {"C:\\Windows\\notepad.exe", false},
               {"vl_bin", false},
               {"javascript:alert(1)", false},
               {"http://", false},
               {"http:///etc/passwd", false},
               {"http://a b", false},
               {"http://a;rm -rf ~", false},
               {"https://example.com/\"$(id)\"", false},
               {"http://example.com/\n", false},
               {"--help", false},
               {"", false}};
  static std::vector<std::string> s_Opened;
  s_Opened.clear();
  tzp::UrlOpenHook old = tzp::SetUrlOpenHook([](const std::string& url) {
    s_Opened.push_back(url);
    return true;
  });
  for (const auto& c : cases) {
    EXPECT_EQ(tzp::IsWebUrl(c.url), c.ok) << c.url;
    EXPECT_EQ(tzp::OpenUrl(std::string(c.url)), c.ok) << c.url;
  }
  // The shell's call opens pages only, and only with the verb "open".
  EXPECT_GT(reinterpret_cast<uintptr_t>(ShellExecuteW(nullptr, L"open", L"https://example.com/x", nullptr, nullptr, 1)), 32u);
  EXPECT_LE(reinterpret_cast<uintptr_t>(ShellExecuteW(nullptr, L"open", L"vl_bin", nullptr, nullptr, 1)), 32u);
  EXPECT_LE(reinterpret_cast<uintptr_t>(ShellExecuteW(nullptr, L"runas", L"https://example.com", nullptr, nullptr, 1)), 32u);
  EXPECT_LE(reinterpret_cast<uintptr_t>(ShellExecuteW(nullptr, L"open", L"https://例子.com", nullptr, nullptr, 1)), 32u);
  tzp::SetUrlOpenHook(old);
  size_t accepted = 0;
  for (const auto& c : cases) accepted += c.ok;
  ASSERT_EQ(s_Opened.size(), accepted + 1);
  EXPECT_EQ(s_Opened.back(), "https://example.com/x");
}

TEST(VldlLinks, TheOpenerGetsTheAddressAsItsOnlyArgument) {
  tzt::ScratchDir dir;
  const std::string script = dir / "opener";
  ASSERT_TRUE(tzt::WriteFile(script, "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.out\"\n"));
  ASSERT_EQ(chmod(script.c_str(), 0755), 0);
  ASSERT_EQ(setenv("TZP_URL_OPENER", script.c_str(), 1), 0);
  EXPECT_TRUE(tzp::OpenUrl(std::string("https://example.com/a?x=1&y=$(id)")));
  unsetenv("TZP_URL_OPENER");
  std::string out;
  tzt::WaitUntil([&] { return !(out = ReadText(script + ".out")).empty(); });
  EXPECT_EQ(out, "1|https://example.com/a?x=1&y=$(id)|");
}

// --- the window, in a child process ----------------------------------------------------

// What a child found: failures as text, sent to the parent through a pipe.
struct ChildReport {
  std::string failures;
  void Check(bool ok, const std::string& what) {
    if (!ok) failures += what + "\n";
  }
};
ChildReport* g_pReport = nullptr;
int g_ReportFd = -1;
#define CHILD_CHECK(cond) g_pReport->Check((cond), std::string(__FILE__ ":") + std::to_string(__LINE__) + ": " #cond)

void SendReport() {
  const std::string& f = g_pReport->failures;
  size_t done = 0;
  while (done < f.size()) {
    const ssize_t n = write(g_ReportFd, f.data() + done, f.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  close(g_ReportFd);
}

// Runs the body in a child; its exit code, and its failures reported here.
int RunChild(const std::function<void()>& body, int timeoutMs, const std::function<void()>& tick = nullptr) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    close(fds[0]);
    static ChildReport report;
    g_pReport = &report;
    g_ReportFd = fds[1];
    body();
    report.Check(false, "the window's loop ended without a command ending the process");
    SendReport();
    _exit(3);
  }
  close(fds[1]);
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  std::string failures;
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool exited = false;
  for (;;) {
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n > 0) failures.append(buf, static_cast<size_t>(n));
    if (!exited && waitpid(child, &status, WNOHANG) == child) exited = true;
    if (exited && n <= 0) break;
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "the window's process did not end in time";
      break;
    }
    if (tick) tick();
    if (n <= 0) usleep(5000);
  }
  close(fds[0]);
  EXPECT_EQ(failures, "");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A screenshot: the window's pixels as it shows them.
struct Shot {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

bool SaveShot(const std::string& path, const Shot& s) {
  std::string bytes(reinterpret_cast<const char*>(&s.w), 4);
  bytes.append(reinterpret_cast<const char*>(&s.h), 4);
  bytes.append(reinterpret_cast<const char*>(s.px.data()), s.px.size() * 4);
  return tzt::WriteFile(path, bytes);
}

Shot LoadShot(const std::string& path) {
  const std::string bytes = ReadText(path);
  Shot s;
  if (bytes.size() < 8) return s;
  std::memcpy(&s.w, bytes.data(), 4);
  std::memcpy(&s.h, bytes.data() + 4, 4);
  if (s.w <= 0 || s.h <= 0 || bytes.size() != 8 + static_cast<size_t>(s.w) * s.h * 4) return Shot{};
  s.px.resize(static_cast<size_t>(s.w) * s.h);
  std::memcpy(s.px.data(), bytes.data() + 8, s.px.size() * 4);
  return s;
}

int R(uint32_t p) { return (p >> 16) & 0xFF; }
int G(uint32_t p) { return (p >> 8) & 0xFF; }
int B(uint32_t p) { return p & 0xFF; }
int A(uint32_t p) { return p >> 24; }
bool White(uint32_t p) { return R(p) > 170 && G(p) > 170 && B(p) > 170; }

// The bright (text) pixels' bounding box inside a region; false when there are none.
bool TextBox(const Shot& s, const CRect& region, CRect& box) {
  bool any = false;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x) {
      if (!White(s.At(x, y))) continue;
      if (!any) box = CRect(x, y, x + 1, y + 1);
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
      any = true;
    }
  return any;
}

class VldlWindow : public UpdaterTest {
protected:
  void SetUp() override {
    UpdaterTest::SetUp();
    // The project's skin.
    std::filesystem::create_directories(m_Game->Path() + "/gui/res");
    for (const auto& e : std::filesystem::directory_iterator(std::string(tzt::SourceDir()) + "/data/gui/res"))
      std::filesystem::copy_file(e.path(), m_Game->Path() + "/gui/res/" + e.path().filename().string());
    // A stand-in for the client that records its arguments.
    WriteGameFile("vl_bin", "#!/bin/sh\nprintf '%s|' \"$@\" > started.txt\n");
    chmod((m_Game->Path() + "/vl_bin").c_str(), 0755);
    m_Config.m_WebSite = "https://www.example.com";
    m_Config.m_AccountSite = "https://passport.example.com";
    m_Config.m_Forum = "https://bbs.example.com";
  }
  // A game at version 1 whose update to 2 downloads for about the given time; returns the
  // patch's size.
  size_t SlowUpdate(int milliseconds) {
    SetVersion(1, 0);
    // A long list (sent at the same rate) keeps the worker from any version for a while, so
    // the window's first paint shows the state before the worker has learnt anything.
    PublishList(0, VersionList("Ver", "2", "0",
                               "<GS><ID>1</ID><GSID>1</GSID><IP>127.0.0.1</IP><Port>7000</Port></GS>\n  "
                               "<Server><ID>1</ID><Name>demo</Name><GS>1</GS></Server>\n  <!--" +
                                   std::string(20000, '-') + "-->"));
    std::string noise(64 * 1024 * static_cast<size_t>(milliseconds) / 1000, '\0');
    uint32_t x = 777;
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    const std::string patch = Zip({Entry("data/big.bin", noise)});
    PublishPatch(0, 1, patch);
    m_Server.SetRate(64 * 1024);
    return patch.size();
  }
};

// The window's run in the child: the paint hook drives it through its phases.
struct Script {
  enum Phase { START, DOWNLOAD, END, CLICKED } phase = START;
  std::string dir;
  std::vector<std::string> opened;
  bool closeTest = false;
  bool download = true;   // the run has patches to download, so a paint must show it
  int lastPercent = 0;    // the bar's value at the previous paint: at most what this one drew
  int heldPercent = -1;   // the bar's value while the mirror holds the patch's transfer
  bool finished = false;  // the worker had ended before this paint began
};
Script* g_pScript = nullptr;

Shot Capture(CVLMAutoPatchDlg* dlg) {
  Shot s;
  CHILD_CHECK(tzp::CaptureWindowPixels(dlg->m_hWnd, s.px, s.w, s.h));
  return s;
}

void Click(CVLMAutoPatchDlg* dlg, int x, int y) {
  dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// What the window does before the download: drag, cursor, links, keys, the disabled start.
void Interact(CVLMAutoPatchDlg* dlg) {
  CRect before;
  dlg->GetWindowRect(&before);
  // The background's size, centred on the screen (the dummy display's 1024 × 768, or the
  // virtual X server's), and the news panel over it: both wholly on the screen.
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  CHILD_CHECK(before.Width() == 960 && before.Height() == 620);
  CHILD_CHECK(before.left == (sw - 960) / 2 && before.top == (sh - 620) / 2);
  CHILD_CHECK(before.left >= 0 && before.top >= 0 && before.right <= sw && before.bottom <= sh);
  CRect news;
  dlg->m_IE.GetWindowRect(&news);
  CHILD_CHECK(news.left == before.left + 447 && news.top == before.top + 253 && news.Width() == 422 && news.Height() == 290);
  CHILD_CHECK(news.left >= 0 && news.top >= 0 && news.right <= sw && news.bottom <= sh);
  CHILD_CHECK(dlg->m_IE.m_Explorer.GetLocationURL() == "https://www.example.com/html/alone/clientpage");

  // A press on the background drags the window; the panel follows.
  SetCursorPos(before.left + 100, before.top + 100);
  dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  MSG msg;
  while (PeekMessageW(&msg, dlg->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) DispatchMessageW(&msg);
  SetCursorPos(before.left + 130, before.top + 110);
  dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(130, 110));
  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(130, 110));
  CRect after;
  dlg->GetWindowRect(&after);
  CHILD_CHECK(after.left == before.left + 30 && after.top == before.top + 10);
  dlg->m_IE.GetWindowRect(&news);
  CHILD_CHECK(news.left == after.left + 447 && news.top == after.top + 253);
  // Moves to the minimised place leave the panel.
  dlg->SendMessage(WM_MOVE, 0, MAKELPARAM(-32000, -32000));
  dlg->m_IE.GetWindowRect(&news);
  CHILD_CHECK(news.left == after.left + 447);

  // The hand over the manual-download text only.
  HCURSOR hand = LoadCursorW(nullptr, IDC_HAND), arrow = LoadCursorW(nullptr, IDC_ARROW);
  SetCursor(arrow);
  dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(700, 560));
  CHILD_CHECK(GetCursor() == arrow);
  dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(720, 560));
  CHILD_CHECK(GetCursor() == hand);

  // A press on the manual-download text opens its page, then drags.
  dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(720, 560));
  CHILD_CHECK(PeekMessageW(&msg, dlg->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE) && msg.wParam == HTCAPTION);
  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(720, 560));
  CHILD_CHECK(!g_pScript->opened.empty() && g_pScript->opened.back() == "https://www.example.com/download01.php");

  // The links: each a press and a release on its button.
  const struct {
    int x;
    const char* url;
  } links[] = {{421, "https://www.example.com"},
               {482, "https://passport.example.com/member_register.php"},
               {546, "https://passport.example.com/index.php/Recharge/recharge"},
               {612, "https://bbs.example.com"},
               {678, nullptr},
               {744, nullptr}};
  for (const auto& l : links) {
    const size_t n = g_pScript->opened.size();
    Click(dlg, l.x + 10, 595);
    if (l.url) CHILD_CHECK(g_pScript->opened.size() == n + 1 && g_pScript->opened.back() == l.url);
    else CHILD_CHECK(g_pScript->opened.size() == n);
  }
  // Pressing a link and releasing outside sends nothing; pressing outside and releasing
  // inside neither.
  size_t n = g_pScript->opened.size();
  dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(430, 595));
  CHILD_CHECK(dlg->m_LinkButton[0].GetState() == CClient_Button::STATE_PRESSED);
  dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, 300));
  CHILD_CHECK(dlg->m_LinkButton[0].GetState() == CClient_Button::STATE_NORMAL);
  dlg->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(431, 596));
  CHILD_CHECK(dlg->m_LinkButton[0].GetState() == CClient_Button::STATE_PRESSED);
  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
  CHILD_CHECK(dlg->m_LinkButton[0].GetState() == CClient_Button::STATE_NORMAL);
  while (PeekMessageW(&msg, dlg->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
  }
  dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(430, 595));
  CHILD_CHECK(g_pScript->opened.size() == n);
  CHILD_CHECK(dlg->m_LinkButton[0].GetState() == CClient_Button::STATE_HOVER);
  while (PeekMessageW(&msg, dlg->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
  }

  // The disabled start button: a press there is taken (no drag) and nothing happens.
  CHILD_CHECK(dlg->m_StartButton.IsDisabled());
  dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(810, 570));
  CHILD_CHECK(!PeekMessageW(&msg, dlg->m_hWnd, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_NOREMOVE));
  dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(810, 570));
  CHILD_CHECK(dlg->m_StartButton.GetState() == CClient_Button::STATE_DISABLED);

  // Esc and Enter do nothing: Esc is dropped before the dialog manager, Enter's command 1
  // is taken. Both go through the modal loop; a close would end the process here.
  dlg->PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  dlg->m_IE.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
  dlg->PostMessage(WM_KEYDOWN, VK_RETURN, 0);
  MSG esc{dlg->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
  CHILD_CHECK(dlg->PreTranslateMessage(&esc));
  CHILD_CHECK(dlg->m_IE.PreTranslateMessage(&esc));

  // A click on the news placeholder opens the news page.
  n = g_pScript->opened.size();
  dlg->m_IE.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
  CHILD_CHECK(g_pScript->opened.size() == n + 1 &&
              g_pScript->opened.back() == "https://www.example.com/html/alone/clientpage");
}

void OnPainted(CVLMAutoPatchDlg* dlg) {
  Script& s = *g_pScript;
  const double speed = dlg->m_Speed.load();
  const int percent = dlg->m_ProgressBar.GetPercent();
  const bool measured = speed > 0 && speed < 1e10;
  // The worker writes while the window paints, so what this paint drew lies between the
  // state at the previous paint and the state now.
  const int drawnAtLeast = s.lastPercent;
  s.lastPercent = percent;
  if (s.phase == Script::START) {
    Shot shot = Capture(dlg);
    CHILD_CHECK(SaveShot(s.dir + "/start.shot", shot));
    tzt::WriteFile(s.dir + "/start.txt", std::to_string(percent) + "|" + tzp::WideToUtf8(dlg->SpeedText()));
    if (!s.closeTest) Interact(dlg);
    s.phase = Script::DOWNLOAD;
    dlg->Invalidate();
    return;
  }
  // The mirror holds the transfer at a known point until this shot is taken: a paint that
  // began with the bar there and still finds it there drew exactly that value.
  if (s.phase == Script::DOWNLOAD && measured && percent == s.heldPercent && drawnAtLeast == percent) {
    Shot shot = Capture(dlg);
    CHILD_CHECK(SaveShot(s.dir + "/download.shot", shot));
    tzt::WriteFile(s.dir + "/download.txt",
                   std::to_string(drawnAtLeast) + "|" + std::to_string(percent) + "|" + tzp::WideToUtf8(dlg->SpeedText()));
    s.phase = Script::END;
    return;
  }
  if (s.phase != Script::CLICKED && dlg->WorkerFinished() && !s.finished) {
    // One more paint, begun after the worker's last write.
    s.finished = true;
    dlg->Invalidate();
    return;
  }
  if (s.phase != Script::CLICKED && s.finished) {
    CHILD_CHECK(speed == CVLMAutoPatchDlg::SPEED_DONE && !dlg->m_StartButton.IsDisabled());
    if (s.phase == Script::DOWNLOAD && s.download && !s.closeTest) CHILD_CHECK(!"no paint during the download");
    Shot shot = Capture(dlg);
    CHILD_CHECK(SaveShot(s.dir + "/end.shot", shot));
    tzt::WriteFile(s.dir + "/end.txt", std::to_string(percent) + "|" + tzp::WideToUtf8(dlg->SpeedText()));
    s.phase = Script::CLICKED;
    if (s.closeTest) {
      // The system's close waits for the lock the worker holds around its writes.
      std::thread([dlg, dir = s.dir] {
        CClient_MutexGuard guard(dlg->m_Mutex);
        dlg->PostMessage(WM_CLOSE, 0, 0);
        usleep(300000);
        tzt::WriteFile(dir + "/released", "1");
      }).detach();
      SendReport();
      return;
    }
    // The start button, now enabled: hover, press, release.
    dlg->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(810, 570));
    CHILD_CHECK(dlg->m_StartButton.GetState() == CClient_Button::STATE_HOVER);
    dlg->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(810, 570));
    CHILD_CHECK(dlg->m_StartButton.GetState() == CClient_Button::STATE_PRESSED);
    SendReport();  // the release starts the client and ends the process
    dlg->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(810, 570));
  }
}

void RunWindow(const VLMAutoPatch_Config& config, const std::string& dir, bool closeTest, bool download = true,
               int heldPercent = -1) {
  static Script script;
  script.dir = dir;
  script.heldPercent = heldPercent;
  script.closeTest = closeTest;
  script.download = download;
  g_pScript = &script;
  tzp::SetUrlOpenHook([](const std::string& url) {
    g_pScript->opened.push_back(url);
    return true;
  });
  CVLMAutoPatchDlg::ms_pfnPainted = OnPainted;
  CVLMAutoPatchDlg dlg(config);
  dlg.DoModal();
}

TEST_F(VldlWindow, ScreenshotsAtTheStartDuringTheDownloadAndAtTheEnd) {
  const size_t patchSize = SlowUpdate(2500);
  const std::string dir = m_Game->Path();
  // The transfers wait for the test at the points below: no transfer may give up meanwhile.
  m_Config.m_LowSpeedTime = 3600;
  const VLMAutoPatch_Config config = m_Config;
  // The version lists wait until the window has shown its first state; the patch's transfer
  // stops half-way until the window has been photographed there.
  // (Released from the parent's wait loop: no thread of the parent may run while it forks.)
  m_Server.Hold("sl.dat");
  const size_t half = patchSize / 2;
  m_Server.Pause("/1-2.zip", half);
  const int heldPercent = static_cast<int>(static_cast<double>(half) / static_cast<double>(patchSize) * 100.0);
  bool released = false, resumed = false;
  EXPECT_EQ(RunChild([&] { RunWindow(config, dir, false, true, heldPercent); }, 120000,
                     [&] {
                       if (!released && Exists(dir + "/start.txt")) {
                         m_Server.Hold("");
                         released = true;
                       }
                       if (!resumed && Exists(dir + "/download.txt")) {
                         m_Server.Resume();
                         resumed = true;
                       }
                     }),
            0);
  m_Server.Hold("");
  m_Server.Resume();
  // The start button started the client with "-s", once the update was done.
  std::string started;
  tzt::WaitUntil([&] { return !(started = ReadText(dir + "/started.txt")).empty(); });
  EXPECT_EQ(started, "-s|");
  EXPECT_EQ(ReadText(dir + "/version.ini").substr(0, 2), "2\n");

  const Shot start = LoadShot(dir + "/start.shot"), during = LoadShot(dir + "/download.shot"),
             end = LoadShot(dir + "/end.shot");
  ASSERT_EQ(start.w, 960);
  ASSERT_EQ(start.h, 620);
  // VLDL_TEST_SHOTS=<folder> keeps the screenshots as pictures to look at.
  if (const char* keep = std::getenv("VLDL_TEST_SHOTS")) {
    for (const auto& named : {std::make_pair("start", &start), std::make_pair("download", &during), std::make_pair("end", &end)}) {
      std::vector<unsigned char> rgba;
      for (uint32_t p : named.second->px)
        for (int v : {R(p), G(p), B(p), A(p)}) rgba.push_back(static_cast<unsigned char>(v));
      stbi_write_png((std::string(keep) + "/" + named.first + ".png").c_str(), 960, 620, 4, rgba.data(), 960 * 4);
    }
  }
  ASSERT_EQ(during.w, 960);
  ASSERT_EQ(end.w, 960);
  // The background shapes the window: transparent corners, opaque inside.
  EXPECT_EQ(A(start.At(0, 0)), 0);
  EXPECT_EQ(A(start.At(959, 619)), 0);
  EXPECT_EQ(A(start.At(480, 300)), 255);

  // The progress bar: row 576 through the middle of its 10-pixel half, columns 546 on.
  const std::string info = ReadText(dir + "/download.txt");
  const int low = std::atoi(info.c_str());
  const int percent = std::atoi(info.c_str() + info.find('|') + 1);
  ASSERT_GT(percent, 5);
  ASSERT_LT(percent, 95);
  ASSERT_LE(low, percent);
  auto full = [](uint32_t p) { return G(p) > 100 && G(p) > R(p) + 40; };
  auto empty = [](uint32_t p) { return G(p) < 90 && R(p) < 90 && B(p) < 100; };
  // Full up to 250 × p ÷ 100 columns for a p between the two values.
  const int lowSplit = 250 * low / 100, highSplit = 250 * percent / 100;
  int fullColumns = 0;
  for (int c = 6; c < 244; ++c) {
    EXPECT_TRUE(empty(start.At(546 + c, 576))) << "start, column " << c;
    EXPECT_TRUE(full(end.At(546 + c, 576))) << "end, column " << c;
    if (c < lowSplit) {
      EXPECT_TRUE(full(during.At(546 + c, 576))) << "download at " << low << "%, column " << c;
    }
    if (c >= highSplit) {
      EXPECT_TRUE(empty(during.At(546 + c, 576))) << "download at " << percent << "%, column " << c;
    }
    fullColumns += full(during.At(546 + c, 576));
  }
  // The split lies on a whole column of the formula: 6 + fullColumns = 250 × p ÷ 100.
  bool onFormula = false;
  for (int p = low; p <= percent; ++p) onFormula = onFormula || 6 + fullColumns == 250 * p / 100;
  EXPECT_TRUE(onFormula) << fullColumns << " full columns for " << low << "–" << percent << "%";

  // The start button: grey while disabled, gold (normal) at the end. Its label is white,
  // so the samples are taken beside it.
  auto grey = [](uint32_t p) { return std::abs(R(p) - G(p)) < 8 && std::abs(G(p) - B(p)) < 8 && R(p) > 60; };
  auto gold = [](uint32_t p) { return R(p) > B(p) + 80 && G(p) > B(p) + 30; };
  for (int y : {570, 585, 605}) {
    EXPECT_TRUE(grey(start.At(808, y))) << y;
    EXPECT_TRUE(grey(during.At(808, y))) << y;
    EXPECT_TRUE(gold(end.At(808, y))) << y << " " << std::hex << end.At(808, y);
  }
  // The close and link buttons in their normal state throughout.
  EXPECT_TRUE(gold(start.At(878, 560)));
  EXPECT_TRUE(gold(end.At(424, 600)));

  // The texts: each begins at its place (the face's side bearing and the line's ascent
  // aside) and says what the state is.
  const struct {
    int x, y, w;
  } places[] = {{446, 554, 95}, {446, 573, 95}, {546, 554, 160}, {712, 554, 90}};
  for (const Shot* s : {&start, &during, &end}) {
    for (const auto& p : places) {
      CRect box;
      // The region begins 2 pixels left of the place: "最新版本：获取中" ends at 542.
      ASSERT_TRUE(TextBox(*s, CRect(p.x - 2, p.y - 4, p.x + p.w, p.y + 16), box)) << p.x << "," << p.y;
      EXPECT_GE(box.left, p.x);
      EXPECT_LE(box.left, p.x + 3);
      EXPECT_GE(box.top, p.y);
      EXPECT_LE(box.top, p.y + 5);
      EXPECT_LE(box.bottom, p.y + 14);
    }
  }
  // What changed between the shots is where the texts say it.
  auto region = [](const Shot& s, int x, int y, int w) {
    std::vector<uint32_t> out;
    for (int r = y; r < y + 14; ++r)
      for (int c = x; c < x + w; ++c) out.push_back(White(s.At(c, r)));
    return out;
  };
  EXPECT_NE(region(start, 446, 554, 95), region(end, 446, 554, 95));  // 获取中 → 2
  EXPECT_NE(region(start, 546, 554, 160), region(during, 546, 554, 160));
  EXPECT_NE(region(during, 546, 554, 160), region(end, 546, 554, 160));
  EXPECT_EQ(region(start, 712, 554, 90), region(end, 712, 554, 90));  // the link's text stays
  EXPECT_EQ(ReadText(dir + "/start.txt"), "0|等待初始化...");
  EXPECT_NE(info.find("|下载速度："), std::string::npos) << info;
  EXPECT_NE(info.find("/秒"), std::string::npos) << info;
  EXPECT_EQ(ReadText(dir + "/end.txt"), "100|更新完成！");
}

TEST_F(VldlWindow, SystemCloseWaitsForTheWorkersLockThenEnds) {
  SetVersion(3, 0);
  PublishList(0, VersionList("Ver", "3", "0"));
  const std::string dir = m_Game->Path();
  const VLMAutoPatch_Config config = m_Config;
  EXPECT_EQ(RunChild([&] { RunWindow(config, dir, true); }, 30000), 0);
  EXPECT_EQ(ReadText(dir + "/released"), "1");
  EXPECT_FALSE(Exists(dir + "/started.txt"));
}

TEST_F(VldlWindow, AClientThatCannotStartIsReportedAndTheUpdaterEnds) {
  SetVersion(3, 0);
  PublishList(0, VersionList("Ver", "3", "0"));
  std::remove((m_Game->Path() + "/vl_bin").c_str());
  const std::string dir = m_Game->Path();
  const VLMAutoPatch_Config config = m_Config;
  const int rc = RunChild(
      [&] {
        tzp::SetMessageBoxHandler([](const tzp::MessageBoxCall& call) {
          if (call.text == L"启动游戏失败！" && call.caption == L"错误！") tzt::WriteFile("box.txt", "shown");
          return IDOK;
        });
        RunWindow(config, dir, false, false);  // up to date: nothing to download
      },
      30000);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadText(dir + "/box.txt"), "shown");
}

// An unattended run (VLDL_AUTOSTART=1): once the worker has ended successfully the window
// clicks its own start button, which starts the client with "-s" and ends the updater.
TEST_F(VldlWindow, AnUnattendedWindowPressesItsStartButtonAfterTheUpdate) {
  SetVersion(3, 0);
  PublishList(0, VersionList("Ver", "3", "0"));
  const std::string dir = m_Game->Path();
  const VLMAutoPatch_Config config = m_Config;
  EXPECT_EQ(RunChild(
                [&] {
                  CVLMAutoPatchDlg::ms_pfnPainted = nullptr;
                  CVLMAutoPatchDlg dlg(config);
                  dlg.m_bAutoStart = true;
                  dlg.DoModal();
                },
                30000),
            0);
  std::string started;
  for (int i = 0; i < 500 && (started = ReadText(dir + "/started.txt")).empty(); ++i) usleep(10000);
  EXPECT_EQ(started, "-s|");
}

// The same window on a real X server (a virtual one): SDL's X11 driver places a shaped
// window differently from the dummy driver, and the window must still open centred on the
// screen with its panel over it. The window's run above repeats in a child under xvfb-run.
TEST(VldlWindowOnX, OpensCentredWithItsPanelOnTheScreen) {
  if (std::getenv("VLDL_ON_X") != nullptr) GTEST_SKIP() << "the run inside the X server";
  if (access("/usr/bin/xvfb-run", X_OK) != 0) GTEST_SKIP() << "no xvfb-run";
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  const std::string dir = std::filesystem::temp_directory_path() / ("vldl_on_x_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The X11 driver's D-Bus client keeps a buffer to the end of the process.
  ASSERT_TRUE(tzt::WriteFile(dir + "/lsan.supp", std::string("leak:libdbus-1.so\n")));
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("SDL_VIDEODRIVER=", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("LSAN_OPTIONS=", 0) == 0 ||
        entry.rfind("XDG_RUNTIME_DIR=", 0) == 0)
      continue;
    env.push_back(entry);
  }
  const char* lsan = std::getenv("LSAN_OPTIONS");
  env.push_back("LSAN_OPTIONS=" + std::string(lsan != nullptr && *lsan != '\0' ? std::string(lsan) + ":" : "") +
                "suppressions=" + dir + "/lsan.supp");
  env.push_back("SDL_VIDEODRIVER=x11");
  env.push_back("XDG_RUNTIME_DIR=" + dir);  // its single-instance lock apart
  env.push_back("VLDL_ON_X=1");
  std::vector<std::string> args = {"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self,
                                   "--gtest_filter=VldlWindow.ScreenshotsAtTheStartDuringTheDownloadAndAtTheEnd"};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(&a[0]);
  argv.push_back(nullptr);
  for (std::string& e : env) envp.push_back(&e[0]);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());  // its scratch folders apart
  const std::string out = dir + "/out.txt";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(240);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the run under X did not end";
      break;
    }
    usleep(20000);
  }
  const std::string report = ReadText(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  EXPECT_NE(report.find("[  PASSED  ] 1 test"), std::string::npos) << report;
  std::error_code error;
  std::filesystem::remove_all(dir, error);
}

}  // namespace
}  // namespace vldlt
