// Windows over SDL: classes, creation, geometry, showing, text, destruction, the queue's
// order and the quit rules, display modes.
#include "test_window_fixture.h"

#include <string>
#include <thread>

namespace {

using tzt_window::Behave;
using tzt_window::Calls;
using tzt_window::Exists;
using tzt_window::kClassName;
using tzt_window::kStyle;
using tzt_window::WindowTest;

// The fixture has already registered TzTestWindow, so the lower-case spelling must meet that entry
// and be refused. SetLastError(0) goes first so that the code read afterwards comes from this
// call.
TEST_F(WindowTest, ClassesAreUniqueByNameWithoutCase) {
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = tzt_window::RecordingProc;
  cls.lpszClassName = L"tztestwindow";
  SetLastError(0);
  EXPECT_EQ(RegisterClassExW(&cls), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // TzOther is a new name, which leaves the zero cbSize as the only reason to refuse. With the old
  // name the duplicate check could hide the size check.
  cls.cbSize = 0;
  cls.lpszClassName = L"TzOther";
  EXPECT_EQ(RegisterClassExW(&cls), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));

  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", kStyle, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

// CreateWindowExW sends its messages straight to RecordingProc before it returns, so they are read
// from Calls() without touching the queue. The indices 0 to 3 used below rely on that sending
// order.
TEST_F(WindowTest, CreationSendsItsMessagesAndFramesTheClientArea) {
  Calls().clear();
  int param = 0;
  HWND w = CreateWindowExW(0, kClassName, L"\u300aVellmar\u300b", kStyle, 10, 20, 100, 100, nullptr, nullptr, nullptr,
                           &param);
  ASSERT_NE(w, nullptr);
  const uintptr_t value = reinterpret_cast<uintptr_t>(w);
  // The value has to be even and below 0x80000000, so it stays positive when kept in a signed
  // 32-bit integer.
  EXPECT_EQ(value % 2, 0u);
  EXPECT_LT(value, 0x80000000u);
  EXPECT_NE(w, m_Window);
  ASSERT_NE(tzp::WindowSdlHandle(w), nullptr);
  EXPECT_EQ(tzp::WindowFromSdlId(tzp::WindowSdlId(w)), w);

  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  // Both creation messages must carry the same structure. Only the addresses are compared: the
  // structure belongs to the CreateWindowExW call, which is over, so it must not be read here.
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(Calls()[1].lParam);
  EXPECT_EQ(create, reinterpret_cast<const CREATESTRUCTW*>(Calls()[0].lParam));
  const int frameX = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int frameY = GetSystemMetrics(SM_CYFIXEDFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  // The size passed in is the outer one. The frame comes off on both sides and the caption once at
  // the top: with a frame of 3 and a caption of 20 the client area is 94 by 74, and WM_MOVE
  // reports its corner at 13, 43.
  const int clientW = 100 - 2 * frameX;
  const int clientH = 100 - 2 * frameY - caption;
  EXPECT_EQ(Calls()[2].wParam, static_cast<WPARAM>(SIZE_RESTORED));
  EXPECT_EQ(Calls()[2].lParam, MAKELPARAM(clientW, clientH));
  EXPECT_EQ(Calls()[3].lParam, MAKELPARAM(10 + frameX, 20 + frameY + caption));

  RECT window{}, client{};
  ASSERT_TRUE(GetWindowRect(w, &window));
  ASSERT_TRUE(GetClientRect(w, &client));
  EXPECT_EQ((std::vector<LONG>{window.left, window.top, window.right, window.bottom}),
            (std::vector<LONG>{10, 20, 110, 120}));
  EXPECT_EQ((std::vector<LONG>{client.left, client.top, client.right, client.bottom}),
            (std::vector<LONG>{0, 0, clientW, clientH}));

  wchar_t text[32];
  // The count leaves out the terminator: two brackets and seven letters make 9.
  EXPECT_EQ(GetWindowTextW(w, text, 32), 9);
  EXPECT_EQ(std::wstring(text), L"\u300aVellmar\u300b");
  EXPECT_TRUE(DestroyWindow(w));
}

// When WM_CREATE returns -1 the half-made window is torn down inside CreateWindowExW. The
// procedure still gets the two destroy messages, but no WM_SIZE or WM_MOVE, and the caller gets
// null.
TEST_F(WindowTest, FailedCreationLeavesNoWindow) {
  // This flag is shared by the whole test program. SetUp and TearDown put it back, so it does not
  // reach the next test.
  Behave().failCreate = true;
  Calls().clear();
  EXPECT_EQ(CreateWindowExW(0, kClassName, L"", kStyle, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
  // A child needs a parent that exists.
  EXPECT_EQ(CreateWindowExW(0, kClassName, L"", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr), nullptr);
  // The made-up handle is even and below 0x80000000 like a real one, so it has to be refused
  // because no window has it, not because of its form.
  HWND bogus = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFFFFF0));
  EXPECT_EQ(CreateWindowExW(0, kClassName, L"", WS_CHILD, 0, 0, 5, 5, bogus, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowTest, TextGoesThroughTheWindowProcedure) {
  EXPECT_TRUE(SetWindowTextW(m_Window, L"\u300aVellmar\u300b \u7248\u672c\u53f7\uff1a7"));
  // The messages are compared before any text is read back, so the list holds just what setting
  // the text sent. RecordingProc passes WM_SETTEXT on to DefWindowProcW.
  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_SETTEXT}));
  wchar_t text[64];
  // Nine characters for the bracketed name, one space, three for the word, the wide colon and the
  // digit make 15.
  EXPECT_EQ(GetWindowTextW(m_Window, text, 64), 15);
  EXPECT_EQ(std::wstring(text), L"\u300aVellmar\u300b \u7248\u672c\u53f7\uff1a7");
  EXPECT_EQ(GetWindowTextW(m_Window, text, 4), 3);  // cut to the buffer, terminated
  EXPECT_EQ(std::wstring(text), L"\u300aVe");
  EXPECT_EQ(GetWindowTextW(m_Window, text, 0), 0);
  // A null text empties the title and still counts as success, while a null window is a failure.
  EXPECT_TRUE(SetWindowTextW(m_Window, nullptr));
  EXPECT_EQ(GetWindowTextW(m_Window, text, 64), 0);
  EXPECT_FALSE(SetWindowTextW(nullptr, L"x"));
}

// ShowWindow returns whether the window was visible before the call, not whether the call worked.
// That is why the first show gives FALSE and the second gives TRUE.
TEST_F(WindowTest, ShowingActivatesAndPaints) {
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(ShowWindow(m_Window, SW_SHOW));  // was hidden
  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS}));
  EXPECT_EQ(Calls()[0].wParam, static_cast<WPARAM>(TRUE));
  EXPECT_EQ(LOWORD(Calls()[1].wParam), WA_ACTIVE);
  EXPECT_EQ(GetActiveWindow(), m_Window);
  Calls().clear();
  // Showing a window that is already visible and active changes nothing, so no message may be
  // repeated.
  EXPECT_TRUE(ShowWindow(m_Window, SW_SHOW));
  EXPECT_TRUE(Calls().empty());

  // A shown window waits for painting until it is validated.
  EXPECT_TRUE(UpdateWindow(m_Window));
  // UpdateWindow sends WM_PAINT directly, past the queue. The default procedure validates the
  // window, so the second call finds nothing to paint: the count stays at 1 and PeekMessageW has
  // no paint to give.
  ASSERT_EQ(Messages(), (std::vector<UINT>{WM_PAINT}));
  EXPECT_TRUE(UpdateWindow(m_Window));
  EXPECT_EQ(Calls().size(), 1u);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

  Calls().clear();
  EXPECT_TRUE(ShowWindow(m_Window, SW_HIDE));
  // Hiding runs the showing sequence in the other direction: the window loses activation and then
  // focus, and no active window is left.
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SHOWWINDOW, WM_ACTIVATE, WM_KILLFOCUS}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(ShowWindow(m_Window, SW_HIDE));
  EXPECT_FALSE(ShowWindow(m_Window, 99));
}

// Checks for each size command that WM_SIZE, the client rectangle, the window rectangle and the
// active window agree.
TEST_F(WindowTest, SizeStatesSendWmSize) {
  ShowWindow(m_Window, SW_SHOW);
  RECT normal{};
  GetWindowRect(m_Window, &normal);
  struct Step {
    int command;
    WPARAM state;
    bool active;
  };
  // The steps build on each other, each starting in the state the one before left. SW_RESTORE thus
  // has two results: after minimising a normal window it gives the normal size, after minimising a
  // maximised one it gives the maximised size. Reordering or removing a step changes what later
  // ones should expect.
  const Step steps[] = {
      {SW_MAXIMIZE, SIZE_MAXIMIZED, true},  {SW_RESTORE, SIZE_RESTORED, true}, {SW_MINIMIZE, SIZE_MINIMIZED, false},
      {SW_RESTORE, SIZE_RESTORED, true},    {SW_MAXIMIZE, SIZE_MAXIMIZED, true}, {SW_MINIMIZE, SIZE_MINIMIZED, false},
      {SW_RESTORE, SIZE_MAXIMIZED, true},  // back to where it was minimised from
      {SW_SHOWNORMAL, SIZE_RESTORED, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.command);
    Calls().clear();
    ShowWindow(m_Window, step.command);
    // Ends up at the last WM_SIZE of this step. It points into the vector behind Calls(), so
    // nothing below may send the window a message: a new entry could move the vector and leave the
    // pointer dangling.
    const tzt_window::Call* size = nullptr;
    for (const auto& c : Calls()) {
      if (c.message == WM_SIZE) size = &c;
    }
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->wParam, step.state);
    EXPECT_EQ(GetActiveWindow() == m_Window, step.active);
    RECT client{}, window{};
    GetClientRect(m_Window, &client);
    GetWindowRect(m_Window, &window);
    EXPECT_EQ(size->lParam, MAKELPARAM(client.right, client.bottom));
    if (step.state == SIZE_MAXIMIZED) {
      // SM_CYFULLSCREEN already has a caption taken off, so it is added back: with 1060 and a
      // caption of 20 the client area is 1080 high. A maximised window here gives no room to frame
      // or caption.
      EXPECT_EQ(client.right, GetSystemMetrics(SM_CXFULLSCREEN));
      EXPECT_EQ(client.bottom, GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION));
    } else if (step.state == SIZE_MINIMIZED) {
      EXPECT_EQ(size->lParam, 0);
    } else {
      // The normal rectangle has to survive maximising and minimising unchanged, including the
      // detour through both.
      EXPECT_EQ((std::vector<LONG>{window.left, window.top, window.right, window.bottom}),
                (std::vector<LONG>{normal.left, normal.top, normal.right, normal.bottom}));
    }
  }
}

TEST_F(WindowTest, DestroyingDeactivatesAndForgetsTheWindow) {
  ShowWindow(m_Window, SW_SHOW);
  HWND child = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE, 5, 6, 20, 20, m_Window, nullptr, nullptr,
                               nullptr);
  ASSERT_NE(child, nullptr);
  // A child has no SDL window of its own; its place is worked out from the parent.
  EXPECT_EQ(tzp::WindowSdlHandle(child), nullptr);
  RECT r{};
  ASSERT_TRUE(GetWindowRect(child, &r));
  // Child positions count from the parent's client corner. With a frame of 3 and a caption of 20
  // that corner is at 13, 43 on the screen, so the child at 5, 6 covers 18, 49 to 38, 69.
  const LONG originX = 10 + GetSystemMetrics(SM_CXFIXEDFRAME);
  const LONG originY = 20 + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
            (std::vector<LONG>{originX + 5, originY + 6, originX + 25, originY + 26}));
  EXPECT_EQ(GetActiveWindow(), m_Window);  // a child takes no activation

  // One message is left waiting for each window, to see below that destruction removes both from
  // the queue.
  ASSERT_TRUE(PostMessageW(m_Window, WM_USER, 1, 2));
  ASSERT_TRUE(PostMessageW(child, WM_USER, 3, 4));
  Calls().clear();
  EXPECT_TRUE(DestroyWindow(m_Window));
  std::vector<std::pair<HWND, UINT>> seen;
  for (const auto& c : Calls()) seen.emplace_back(c.hwnd, c.message);
  // Activation and focus go first, while the window is still whole. WM_DESTROY then runs from
  // parent to child, and WM_NCDESTROY from child to parent, so the parent's last message comes
  // when its child is already finished.
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{{m_Window, WM_ACTIVATE},
                                                     {m_Window, WM_KILLFOCUS},
                                                     {m_Window, WM_DESTROY},
                                                     {child, WM_DESTROY},
                                                     {child, WM_NCDESTROY},
                                                     {m_Window, WM_NCDESTROY}}));
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(Exists(m_Window));
  EXPECT_FALSE(Exists(child));
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));  // their messages went with them
  SetLastError(0);
  EXPECT_FALSE(PostMessageW(m_Window, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  // A handle whose window is gone must make these calls fail, not reach the old procedure.
  EXPECT_FALSE(DestroyWindow(m_Window));
  EXPECT_FALSE(ShowWindow(m_Window, SW_SHOW));
  EXPECT_FALSE(UpdateWindow(m_Window));
  EXPECT_EQ(DispatchMessageW(&msg), 0);
}

// The events are made in a mixed order, and reading sorts them by kind: posted messages, then
// quit, then input, then paint. Within one kind the order of arrival is kept.
TEST_F(WindowTest, QueueOrderPostedThenQuitThenInputThenPaint) {
  ShowWindow(m_Window, SW_SHOW);  // leaves a paint pending
  Key(SDL_SCANCODE_A, true);
  ASSERT_TRUE(PostMessageW(m_Window, WM_USER + 1, 0, 0));
  PostQuitMessage(7);
  ASSERT_TRUE(PostMessageW(nullptr, WM_USER + 2, 0, 0));
  PostQuitMessage(9);  // coalesces with the first; the last code wins
  Key(SDL_SCANCODE_A, false);

  struct Expected {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
  };
  // The key press was queued first but is read fourth. WM_QUIT waits until both posted messages
  // are out, although it was asked for before the second one, and carries 9 instead of 7.
  const Expected expected[] = {
      {m_Window, WM_USER + 1, 0}, {nullptr, WM_USER + 2, 0}, {nullptr, WM_QUIT, 9},
      {m_Window, WM_KEYDOWN, 'A'}, {m_Window, WM_KEYUP, 'A'},  {m_Window, WM_PAINT, 0},
      {m_Window, WM_PAINT, 0},  // not removed by taking it
  };
  MSG msg;
  for (const Expected& e : expected) {
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, e.hwnd);
    EXPECT_EQ(msg.message, e.message);
    EXPECT_EQ(msg.wParam, e.wParam);
  }
  // msg still holds the WM_PAINT read last. Until it is dispatched the paint would be offered
  // again and again; afterwards the queue is empty.
  DispatchMessageW(&msg);  // the default procedure validates
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowTest, FiltersAndTheQuitMessage) {
  ASSERT_TRUE(PostMessageW(m_Window, WM_USER + 1, 0, 0));
  ASSERT_TRUE(PostMessageW(nullptr, WM_USER + 2, 0, 0));
  ASSERT_TRUE(PostMessageW(m_Window, WM_USER + 3, 0, 0));
  MSG msg;
  struct Case {
    HWND window;
    UINT min, max;
    UINT message;  // 0: nothing
  };
  // The cases share one queue and each match is removed. The first takes WM_USER + 3, the second
  // WM_USER + 2, the third the remaining WM_USER + 1, so the order of the rows matters. A range of
  // 0 to 0 means no limit.
  const Case cases[] = {
      {nullptr, WM_USER + 3, WM_USER + 3, WM_USER + 3},            // range skips earlier messages
      {reinterpret_cast<HWND>(-1), 0, 0, WM_USER + 2},             // messages to no window only
      {m_Window, 0, 0, WM_USER + 1},                               // this window only
      {m_Window, WM_KEYFIRST, WM_KEYLAST, 0},
  };
  for (const Case& c : cases) {
    const BOOL got = PeekMessageW(&msg, c.window, c.min, c.max, PM_REMOVE);
    EXPECT_EQ(got != FALSE, c.message != 0);
    if (got) {
      EXPECT_EQ(msg.message, c.message);
    }
  }
  HWND bogus = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFFFFF0));
  EXPECT_FALSE(PeekMessageW(&msg, bogus, 0, 0, PM_REMOVE));
  // GetMessageW reports a failure as -1, apart from the 0 it gives for WM_QUIT. As -1 is not zero,
  // a loop that only tests for nonzero would keep running on it. PeekMessageW has just FALSE for
  // both a failure and an empty queue.
  EXPECT_EQ(GetMessageW(&msg, bogus, 0, 0), -1);
  EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
  EXPECT_FALSE(PeekMessageW(nullptr, nullptr, 0, 0, PM_REMOVE));

  // The quit message passes every filter, stays while only peeked and ends GetMessageW.
  PostQuitMessage(3);
  ASSERT_TRUE(PeekMessageW(&msg, m_Window, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.hwnd, nullptr);
  // The mouse range does not match WM_QUIT, yet it is delivered with the exit code 3 in wParam.
  // This call also removes it, so the next peek finds nothing.
  EXPECT_EQ(GetMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST), 0);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

// A message goes to the queue of the thread that owns the window. Without a window it goes to the
// posting thread's own queue, so the second post must not show up here.
TEST_F(WindowTest, PostFromAnotherThreadWakesGetMessage) {
  std::thread poster([this] {
    PostMessageW(m_Window, WM_APP, 42, 43);
    PostMessageW(nullptr, WM_APP + 1, 0, 0);  // to the poster's own queue
  });
  MSG msg;
  ASSERT_EQ(GetMessageW(&msg, nullptr, 0, 0), 1);
  // Joining before the last peek makes sure the second post has already happened; otherwise an
  // empty queue would prove nothing.
  poster.join();
  EXPECT_EQ(msg.hwnd, m_Window);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(msg.wParam, 42u);
  EXPECT_EQ(msg.lParam, 43);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  std::thread other([this] { EXPECT_FALSE(DestroyWindow(m_Window)); });  // not the owner
  other.join();
  EXPECT_TRUE(Exists(m_Window));
}

TEST_F(WindowTest, DisplayModesAndMetrics) {
  DEVMODEW current{};
  current.dmSize = sizeof current;
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current));
  EXPECT_EQ(static_cast<int>(current.dmPelsWidth), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(static_cast<int>(current.dmPelsHeight), GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GE(current.dmBitsPerPel, 16u);
  EXPECT_EQ(current.dmFields & (DM_PELSWIDTH | DM_PELSHEIGHT), DM_PELSWIDTH | DM_PELSHEIGHT);
  EXPECT_EQ(std::wstring(current.dmDeviceName), L"\\\\.\\DISPLAY1");

  DEVMODEW mode{};
  DWORD count = 0;
  // Mode indices run from 0 without gaps until the call fails, so count ends as the number of
  // modes and is itself the first invalid index. The limit of 1000 stops the loop if the call
  // never fails.
  while (count < 1000 && EnumDisplaySettingsW(nullptr, count, &mode)) {
    EXPECT_GT(mode.dmPelsWidth, 0u);
    ++count;
  }
  EXPECT_GE(count, 1u);
  EXPECT_FALSE(EnumDisplaySettingsW(nullptr, count, &mode));
  EXPECT_TRUE(EnumDisplaySettingsW(L"\\\\.\\DISPLAY1", 0, &mode));
  // A device name has to match in full: an unknown number, the number 0, an extra character at the
  // end and a missing prefix are each refused.
  for (const wchar_t* device : {L"\\\\.\\DISPLAY99", L"\\\\.\\DISPLAY0", L"\\\\.\\DISPLAY1x", L"DISPLAY1"}) {
    EXPECT_FALSE(EnumDisplaySettingsW(device, 0, &mode)) << std::wstring(device).size();
  }
  EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 0, nullptr));
  EXPECT_GE(GetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(GetSystemMetrics(12345), 0);
}

}  // namespace
