// SDL input and window events as Windows messages: virtual keys and lParam packing, the
// characters TranslateMessage makes, mouse parameters, and window-state changes.
#include "test_window_fixture.h"

#include <string>

namespace {

using tzt_window::Calls;
using tzt_window::WindowTest;

// One key event to feed, with the fields in the order of Key()'s parameters. The tables below use
// mod for the Caps Lock and Num Lock states only; Shift, Ctrl and Alt are held by feeding their
// own key events.
struct KeyEvent {
  SDL_Scancode scancode;
  bool down;
  Uint16 mod;
  Uint8 repeat;
};

struct KeyMessage {
  UINT message;
  WPARAM vk;
  // The low word is the repeat count, bits 16 to 23 the scan code, bit 24 marks an extended key,
  // bit 29 Alt held, bit 30 that the key was down before and bit 31 a release. 0xC01E0001 is thus
  // the release of scan code 0x1E, and 0x401E0001 an auto-repeat of it.
  DWORD lParam;
};

// The messages are taken without TranslateMessage or dispatch, so only what the key events
// themselves produce is compared, with no characters in between.
TEST_F(WindowTest, KeysBecomeVirtualKeysWithWindowsParameters) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> events;
    // An empty list means the keys must give no message at all.
    std::vector<KeyMessage> messages;
  };
  const SDL_Scancode A = SDL_SCANCODE_A;
  // Each case releases what it presses, so no modifier leaks into the next. Alt makes system
  // messages, and its own press already has bit 29 while its release has not. F10 is a system key
  // without bit 29. With Ctrl held too, Alt keeps bit 29 but the messages are ordinary ones. Right
  // Ctrl differs from left by bit 24, right Shift by its scan code 0x36. Keypad 1 keeps scan code
  // 0x4F either way; Num Lock changes only the virtual key.
  const Case cases[] = {
      {"letter", {{A, true, 0, 0}, {A, false, 0, 0}}, {{WM_KEYDOWN, 'A', 0x001E0001}, {WM_KEYUP, 'A', 0xC01E0001}}},
      {"auto-repeat",
       {{A, true, 0, 0}, {A, true, 0, 1}, {A, false, 0, 0}},
       {{WM_KEYDOWN, 'A', 0x001E0001}, {WM_KEYDOWN, 'A', 0x401E0001}, {WM_KEYUP, 'A', 0xC01E0001}}},
      {"extended arrow",
       {{SDL_SCANCODE_RIGHT, true, 0, 0}, {SDL_SCANCODE_RIGHT, false, 0, 0}},
       {{WM_KEYDOWN, VK_RIGHT, 0x014D0001}, {WM_KEYUP, VK_RIGHT, 0xC14D0001}}},
      {"alt+f4",
       {{SDL_SCANCODE_LALT, true, 0, 0},
        {SDL_SCANCODE_F4, true, 0, 0},
        {SDL_SCANCODE_F4, false, 0, 0},
        {SDL_SCANCODE_LALT, false, 0, 0}},
       {{WM_SYSKEYDOWN, VK_MENU, 0x20380001},
        {WM_SYSKEYDOWN, VK_F4, 0x203E0001},
        {WM_SYSKEYUP, VK_F4, 0xE03E0001},
        {WM_SYSKEYUP, VK_MENU, 0xC0380001}}},
      {"f10 is a system key",
       {{SDL_SCANCODE_F10, true, 0, 0}, {SDL_SCANCODE_F10, false, 0, 0}},
       {{WM_SYSKEYDOWN, VK_F10, 0x00440001}, {WM_SYSKEYUP, VK_F10, 0xC0440001}}},
      {"ctrl+alt is no system key",
       {{SDL_SCANCODE_LCTRL, true, 0, 0},
        {SDL_SCANCODE_RALT, true, 0, 0},
        {SDL_SCANCODE_RALT, false, 0, 0},
        {SDL_SCANCODE_LCTRL, false, 0, 0}},
       {{WM_KEYDOWN, VK_CONTROL, 0x001D0001},
        {WM_KEYDOWN, VK_MENU, 0x21380001},
        {WM_KEYUP, VK_MENU, 0xC1380001},
        {WM_KEYUP, VK_CONTROL, 0xC01D0001}}},
      {"right shift and right ctrl",
       {{SDL_SCANCODE_RSHIFT, true, 0, 0}, {SDL_SCANCODE_RCTRL, true, 0, 0}, {SDL_SCANCODE_RCTRL, false, 0, 0},
        {SDL_SCANCODE_RSHIFT, false, 0, 0}},
       {{WM_KEYDOWN, VK_SHIFT, 0x00360001},
        {WM_KEYDOWN, VK_CONTROL, 0x011D0001},
        {WM_KEYUP, VK_CONTROL, 0xC11D0001},
        {WM_KEYUP, VK_SHIFT, 0xC0360001}}},
      {"keypad with num lock",
       {{SDL_SCANCODE_KP_1, true, KMOD_NUM, 0}, {SDL_SCANCODE_KP_1, false, KMOD_NUM, 0},
        {SDL_SCANCODE_KP_ENTER, true, KMOD_NUM, 0}, {SDL_SCANCODE_KP_ENTER, false, KMOD_NUM, 0}},
       {{WM_KEYDOWN, VK_NUMPAD1, 0x004F0001}, {WM_KEYUP, VK_NUMPAD1, 0xC04F0001},
        {WM_KEYDOWN, VK_RETURN, 0x011C0001}, {WM_KEYUP, VK_RETURN, 0xC11C0001}}},
      {"keypad without num lock",
       {{SDL_SCANCODE_KP_1, true, 0, 0}, {SDL_SCANCODE_KP_1, false, 0, 0}},
       {{WM_KEYDOWN, VK_END, 0x004F0001}, {WM_KEYUP, VK_END, 0xC04F0001}}},
      {"keys without a virtual key", {{SDL_SCANCODE_MUTE, true, 0, 0}, {SDL_SCANCODE_MUTE, false, 0, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole sequence is queued before anything is read. The Alt bit must therefore follow each
    // event's place in the queue: the release of F4 still has it, although the release of Alt is
    // already waiting.
    for (const KeyEvent& e : c.events) Key(e.scancode, e.down, e.mod, e.repeat);
    std::vector<MSG> got = TakeAll();
    // Stops the test on a wrong count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(got.size(), c.messages.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].hwnd, m_Window);
      EXPECT_EQ(got[i].message, c.messages[i].message) << i;
      EXPECT_EQ(got[i].wParam, c.messages[i].vk) << i;
      // Only the low 32 bits are compared. A release sets bit 31, and a wider LPARAM could hold
      // that value sign-extended.
      EXPECT_EQ(static_cast<DWORD>(got[i].lParam), c.messages[i].lParam) << std::hex << got[i].lParam;
    }
  }
}

TEST_F(WindowTest, TranslateMessageMakesUsLayoutCharacters) {
  struct Case {
    const char* name;
    std::vector<KeyEvent> events;
    UINT message;  // WM_CHAR or WM_SYSCHAR; 0: no character
    wchar_t character;
  };
  const SDL_Scancode LSHIFT = SDL_SCANCODE_LSHIFT;
  // Each case gives at most one character, as modifier keys alone give none. Caps Lock and Shift
  // cancel each other for letters. Ctrl turns a letter into its place in the alphabet, so C gives
  // 3. Alt alone changes the message to WM_SYSCHAR, while Ctrl and Alt together give no character
  // here.
  const Case cases[] = {
      {"a", {{SDL_SCANCODE_A, true, 0, 0}, {SDL_SCANCODE_A, false, 0, 0}}, WM_CHAR, L'a'},
      {"shift+a",
       {{LSHIFT, true, 0, 0}, {SDL_SCANCODE_A, true, 0, 0}, {SDL_SCANCODE_A, false, 0, 0}, {LSHIFT, false, 0, 0}},
       WM_CHAR,
       L'A'},
      {"caps lock+a", {{SDL_SCANCODE_A, true, KMOD_CAPS, 0}, {SDL_SCANCODE_A, false, KMOD_CAPS, 0}}, WM_CHAR, L'A'},
      {"caps lock+shift+a",
       {{LSHIFT, true, KMOD_CAPS, 0},
        {SDL_SCANCODE_A, true, KMOD_CAPS, 0},
        {SDL_SCANCODE_A, false, KMOD_CAPS, 0},
        {LSHIFT, false, KMOD_CAPS, 0}},
       WM_CHAR,
       L'a'},
      {"shift+1",
       {{LSHIFT, true, 0, 0}, {SDL_SCANCODE_1, true, 0, 0}, {SDL_SCANCODE_1, false, 0, 0}, {LSHIFT, false, 0, 0}},
       WM_CHAR,
       L'!'},
      {"shift+quote",
       {{LSHIFT, true, 0, 0},
        {SDL_SCANCODE_APOSTROPHE, true, 0, 0},
        {SDL_SCANCODE_APOSTROPHE, false, 0, 0},
        {LSHIFT, false, 0, 0}},
       WM_CHAR,
       L'"'},
      {"ctrl+c",
       {{SDL_SCANCODE_LCTRL, true, 0, 0},
        {SDL_SCANCODE_C, true, 0, 0},
        {SDL_SCANCODE_C, false, 0, 0},
        {SDL_SCANCODE_LCTRL, false, 0, 0}},
       WM_CHAR,
       0x03},
      {"return", {{SDL_SCANCODE_RETURN, true, 0, 0}, {SDL_SCANCODE_RETURN, false, 0, 0}}, WM_CHAR, L'\r'},
      {"backspace", {{SDL_SCANCODE_BACKSPACE, true, 0, 0}, {SDL_SCANCODE_BACKSPACE, false, 0, 0}}, WM_CHAR, 0x08},
      {"keypad 5", {{SDL_SCANCODE_KP_5, true, KMOD_NUM, 0}, {SDL_SCANCODE_KP_5, false, KMOD_NUM, 0}}, WM_CHAR, L'5'},
      {"alt+x",
       {{SDL_SCANCODE_LALT, true, 0, 0},
        {SDL_SCANCODE_X, true, 0, 0},
        {SDL_SCANCODE_X, false, 0, 0},
        {SDL_SCANCODE_LALT, false, 0, 0}},
       WM_SYSCHAR,
       L'x'},
      {"f1", {{SDL_SCANCODE_F1, true, 0, 0}, {SDL_SCANCODE_F1, false, 0, 0}}, 0, 0},
      {"ctrl+alt+q",
       {{SDL_SCANCODE_LCTRL, true, 0, 0},
        {SDL_SCANCODE_LALT, true, 0, 0},
        {SDL_SCANCODE_Q, true, 0, 0},
        {SDL_SCANCODE_Q, false, 0, 0},
        {SDL_SCANCODE_LALT, false, 0, 0},
        {SDL_SCANCODE_LCTRL, false, 0, 0}},
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KeyEvent& e : c.events) Key(e.scancode, e.down, e.mod, e.repeat);
    std::vector<MSG> chars;
    // Keeps the parameters of the latest key press. Where a modifier is pressed first, the
    // letter's press overwrites it, so at the end this belongs to the key that made the character.
    LPARAM keyDown = 0;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // TranslateMessage puts the character into the queue this loop is reading, so it turns up on
      // a later turn. It is set aside there and not translated again.
      if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        chars.push_back(msg);
        continue;
      }
      // The result says that a key message was handled, not that a character came out: it is TRUE
      // for releases, modifiers and F1 as well.
      EXPECT_TRUE(TranslateMessage(&msg));
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) keyDown = msg.lParam;
    }
    if (c.message == 0) {
      EXPECT_TRUE(chars.empty());
      continue;
    }
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].message, c.message);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>(c.character));
    EXPECT_EQ(chars[0].hwnd, m_Window);
    EXPECT_EQ(chars[0].lParam, keyDown);  // the key's own parameters
  }
  // A message that is not about a key gives FALSE, and so does a null pointer.
  MSG mouse{m_Window, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&mouse));
  EXPECT_FALSE(TranslateMessage(nullptr));
}

// GetKeyState describes the keyboard as of the last message taken from the queue, not as of the
// last event fed. A negative result means the key is down; the lowest bit is the toggle state of
// keys such as Caps Lock.
TEST_F(WindowTest, KeyStateFollowsTheMessagesTaken) {
  Key(SDL_SCANCODE_RSHIFT, true, KMOD_CAPS);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);  // not taken yet
  MSG msg;
  // Looking at the message without removing it must not change the key state.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  // Taking a right Shift press sets both the general code and the right-hand one, and leaves the
  // left-hand one up.
  EXPECT_LT(GetKeyState(VK_SHIFT), 0);
  EXPECT_LT(GetKeyState(VK_RSHIFT), 0);
  EXPECT_GE(GetKeyState(VK_LSHIFT), 0);
  // No Caps Lock key was pressed; the toggle comes from the modifier mask of the Shift event. The
  // release below carries an empty mask and so switches it off again.
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  Key(SDL_SCANCODE_RSHIFT, false);
  Button(SDL_BUTTON_LEFT, true, 1, 1);
  TakeAll();
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  Button(SDL_BUTTON_LEFT, false, 1, 1);
  TakeAll();
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
  // Codes outside 0 to 255 read as a key that is up and not toggled.
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetKeyState(256), 0);
}

TEST_F(WindowTest, MouseMessagesPackButtonsKeysAndPositions) {
  // The screen position of the client area's corner, needed for the wheel messages only. The other
  // mouse messages give client positions.
  const LONG originX = 10 + GetSystemMetrics(SM_CXFIXEDFRAME);
  const LONG originY = 20 + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
  Motion(30, 40);
  Button(SDL_BUTTON_LEFT, true, 30, 40);
  Motion(31, 41);
  Motion(32, 42);  // coalesces with the move before it
  Button(SDL_BUTTON_LEFT, false, 32, 42);
  Button(SDL_BUTTON_LEFT, true, 32, 42, 2);
  Button(SDL_BUTTON_LEFT, false, 32, 42, 2);
  Button(SDL_BUTTON_LEFT, true, 32, 42, 3);
  Button(SDL_BUTTON_LEFT, false, 32, 42, 3);
  Key(SDL_SCANCODE_LSHIFT, true);
  // A position left of and above the client area. The coordinates travel as 16-bit words, so -5
  // becomes 0xFFFB and -7 becomes 0xFFF9.
  Button(SDL_BUTTON_RIGHT, true, -5, -7);
  Key(SDL_SCANCODE_LSHIFT, false);
  Button(SDL_BUTTON_RIGHT, false, -5, -7);
  Button(SDL_BUTTON_MIDDLE, true, 0, 0, 2);
  Button(SDL_BUTTON_MIDDLE, false, 0, 0);
  Button(SDL_BUTTON_X1, true, 1, 2);
  Button(SDL_BUTTON_X1, false, 1, 2);
  Wheel(1, 30, 40);
  // One wheel step counts 120, and the flipped direction reverses the sign: two steps become -240.
  Wheel(2, 30, 40, SDL_MOUSEWHEEL_FLIPPED);

  struct Expected {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  // Nineteen events give eighteen messages, because two moves merge. The low word of wParam lists
  // what is held after the event, so a press includes its own button and a release does not. For
  // the extra buttons the high word says which one it was, since both share one message.
  const Expected expected[] = {
      {WM_MOUSEMOVE, 0, MAKELPARAM(30, 40)},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)},
      {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(32, 42)},
      {WM_LBUTTONUP, 0, MAKELPARAM(32, 42)},
      {WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(32, 42)},
      {WM_LBUTTONUP, 0, MAKELPARAM(32, 42)},
      {WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(32, 42)},  // a third click starts again
      {WM_LBUTTONUP, 0, MAKELPARAM(32, 42)},
      {WM_KEYDOWN, VK_SHIFT, 0x002A0001},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(0xFFFB, 0xFFF9)},
      {WM_KEYUP, VK_SHIFT, static_cast<LPARAM>(0xC02A0001u)},
      {WM_RBUTTONUP, 0, MAKELPARAM(0xFFFB, 0xFFF9)},
      {WM_MBUTTONDBLCLK, MK_MBUTTON, 0},
      {WM_MBUTTONUP, 0, 0},
      {WM_XBUTTONDOWN, MAKEWPARAM(MK_XBUTTON1, XBUTTON1), MAKELPARAM(1, 2)},
      {WM_XBUTTONUP, MAKEWPARAM(0, XBUTTON1), MAKELPARAM(1, 2)},
      // The wheel gives screen coordinates.
      {WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(originX + 30, originY + 40)},
      {WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(originX + 30, originY + 40)},
  };
  const std::vector<MSG> got = TakeAll();
  ASSERT_EQ(got.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].hwnd, m_Window);
    EXPECT_EQ(got[i].message, expected[i].message);
    EXPECT_EQ(got[i].wParam, expected[i].wParam);
    EXPECT_EQ(static_cast<DWORD>(got[i].lParam), static_cast<DWORD>(expected[i].lParam));
  }
  // The fixed indices 9 and 17 are the right button's press and the second wheel turn; a row added
  // earlier in the table shifts them. The macros read the words as signed, where a plain low word
  // would give 65531 instead of -5.
  EXPECT_EQ(GET_X_LPARAM(got[9].lParam), -5);
  EXPECT_EQ(GET_Y_LPARAM(got[9].lParam), -7);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[17].wParam), -240);
  EXPECT_EQ(got[17].pt.x, originX + 30);
  EXPECT_EQ(got[17].pt.y, originY + 40);
}

// The plain class was registered without CS_DBLCLKS. An SDL event with a click count of 2 must
// then arrive as an ordinary press, not as WM_LBUTTONDBLCLK.
TEST_F(WindowTest, DoubleClicksOnlyForClassesThatAskForThem) {
  HWND plain = CreateWindowExW(0, tzt_window::kPlainClassName, L"", tzt_window::kStyle, 0, 0, 50, 50, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(plain, nullptr);
  // Clears what creating the second window may have queued, so that the two button messages are
  // the only ones counted.
  tzt_window::Drain();
  Button(SDL_BUTTON_LEFT, true, 3, 3, 2, plain);
  Button(SDL_BUTTON_LEFT, false, 3, 3, 2, plain);
  const std::vector<MSG> got = TakeAll();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].hwnd, plain);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
  // TearDown destroys only m_Window, so this test has to remove its own window.
  EXPECT_TRUE(DestroyWindow(plain));
}

// Focus, size and position changes reach the procedure as sent messages, so they are looked up in
// Calls() and not in the queue.
TEST_F(WindowTest, WindowEventsAreSentToTheProcedure) {
  ShowWindow(m_Window, SW_SHOW);
  Calls().clear();
  const int frameX = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int frameTop = GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION);
  struct Case {
    Uint8 event;
    int data1, data2;
    std::vector<UINT> sent;
    WPARAM lastWParam;
    LPARAM lastLParam;
  };
  // The rows continue from each other's state. A repeated event sends nothing. Maximising alone
  // keeps the known 200 by 150 size, a size change while maximised is still reported as maximised,
  // and restoring after minimising brings back 300 by 250, not the zero size sent in between.
  const Case cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, {WM_ACTIVATE, WM_KILLFOCUS}, 0, 0},
      {SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, {}, 0, 0},  // not active any more
      {SDL_WINDOWEVENT_FOCUS_GAINED, 0, 0, {WM_ACTIVATE, WM_SETFOCUS}, 0, 0},
      {SDL_WINDOWEVENT_SIZE_CHANGED, 200, 150, {WM_SIZE}, SIZE_RESTORED, MAKELPARAM(200, 150)},
      {SDL_WINDOWEVENT_SIZE_CHANGED, 200, 150, {}, 0, 0},  // no change
      {SDL_WINDOWEVENT_MOVED, 50, 60, {WM_MOVE}, 0, MAKELPARAM(50, 60)},
      {SDL_WINDOWEVENT_MAXIMIZED, 0, 0, {WM_SIZE}, SIZE_MAXIMIZED, MAKELPARAM(200, 150)},
      {SDL_WINDOWEVENT_SIZE_CHANGED, 300, 250, {WM_SIZE}, SIZE_MAXIMIZED, MAKELPARAM(300, 250)},
      {SDL_WINDOWEVENT_RESTORED, 0, 0, {WM_SIZE}, SIZE_RESTORED, MAKELPARAM(300, 250)},
      {SDL_WINDOWEVENT_MINIMIZED, 0, 0, {WM_SIZE}, SIZE_MINIMIZED, 0},
      {SDL_WINDOWEVENT_RESTORED, 0, 0, {WM_SIZE}, SIZE_RESTORED, MAKELPARAM(300, 250)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.event));
    Calls().clear();
    WindowEvent(c.event, c.data1, c.data2);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // sent while the queue is read
    EXPECT_EQ(Messages(), c.sent);
    if (!c.sent.empty()) {
      // Only WM_SIZE and WM_MOVE have their wParam compared. For the focus messages 0 is put in
      // its place, as their wParam names another window.
      EXPECT_EQ(Calls().back().message == WM_SIZE || Calls().back().message == WM_MOVE ? Calls().back().wParam : 0,
                c.lastWParam);
      // A zero in the table means that lParam is not compared.
      if (c.lastLParam != 0) {
        EXPECT_EQ(Calls().back().lParam, c.lastLParam);
      }
    }
  }
  EXPECT_EQ(GetActiveWindow(), m_Window);
  RECT r{};
  GetWindowRect(m_Window, &r);
  // SDL's position and size describe the client area, and the frame is added around it. With a
  // frame of 3 and a caption of 20, the client area at 50, 60 with 300 by 250 gives a window from
  // 47, 37 to 353, 313.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
            (std::vector<LONG>{50 - frameX, 60 - frameTop, 50 + 300 + frameX, 60 + 250 + frameX}));
}

// The client's loop: peek until WM_QUIT, system keys aside, translate and dispatch.
TEST_F(WindowTest, CloseBoxEndsTheMessageLoop) {
  // Makes WM_DESTROY post the quit message. Without it the loop below would never see WM_QUIT and
  // would run through all its turns.
  tzt_window::Behave().quitOnDestroy = true;
  ShowWindow(m_Window, SW_SHOW);
  Key(SDL_SCANCODE_B, true);
  Key(SDL_SCANCODE_B, false);
  WindowEvent(SDL_WINDOWEVENT_CLOSE);
  // The events fed above are not turned into messages until the queue is read, so clearing here
  // drops only what ShowWindow sent.
  Calls().clear();
  std::vector<UINT> systemKeys;
  MSG msg{};
  // The limit lets the test fail instead of hanging if WM_QUIT never comes; empty peeks use up
  // turns too.
  for (int idle = 0; idle < 100000; ++idle) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    if (msg.message == WM_QUIT) break;
    if (msg.message == WM_SYSKEYDOWN) {
      systemKeys.push_back(static_cast<UINT>(msg.wParam));
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  ASSERT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 0u);
  EXPECT_TRUE(systemKeys.empty());
  // WM_CHAR comes before WM_KEYUP although TranslateMessage made it after the release was fed,
  // because posted messages go ahead of input. The close event then passes through the default
  // procedure, from WM_SYSCOMMAND to WM_CLOSE to destruction. The paint left by ShowWindow never
  // appears: it ranks last, and the window is gone by then.
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSCOMMAND, WM_CLOSE,
                                           WM_ACTIVATE, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}));
  EXPECT_FALSE(tzt_window::Exists(m_Window));
}

TEST_F(WindowTest, AltF4ThroughTheDefaultProcedureCloses) {
  ShowWindow(m_Window, SW_SHOW);
  Calls().clear();
  // The default procedure is called directly, so WM_SYSKEYDOWN itself is not recorded. The
  // parameter has the Alt bit and the scan code of F4. The whole chain down to WM_NCDESTROY runs
  // inside this call, without reading the queue.
  DefWindowProcW(m_Window, WM_SYSKEYDOWN, VK_F4, 0x203E0001);
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_ACTIVATE, WM_KILLFOCUS, WM_DESTROY,
                                           WM_NCDESTROY}));
  EXPECT_FALSE(tzt_window::Exists(m_Window));
}

}  // namespace
