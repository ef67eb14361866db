// Synthetic input of scripted runs: what it queues arrives as the messages a keyboard and a
// mouse would give the window.
#include "test_window_fixture.h"

#include <string>

namespace {

using tzt_window::Calls;
using tzt_window::Drain;
using tzt_window::WindowTest;

class WindowInjectTest : public WindowTest {
protected:
  // The characters of the messages waiting, after TranslateMessage of every key message.
  std::wstring Typed() {
    std::wstring out;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_CHAR) out += static_cast<wchar_t>(msg.wParam);
      else TranslateMessage(&msg);
    }
    return out;
  }
};

TEST_F(WindowInjectTest, TypedCharactersArriveAsTheKeyboardWouldGiveThem) {
  const std::wstring text = L"Demo-pass_1:中文 ~Z";
  for (wchar_t c : text) ASSERT_TRUE(tzp::InjectChar(m_Window, c)) << static_cast<int>(c);
  EXPECT_EQ(Typed(), text);
  // Shift was let go again: a plain letter afterwards is small.
  ASSERT_TRUE(tzp::InjectChar(m_Window, L'q'));
  EXPECT_EQ(Typed(), L"q");
}

TEST_F(WindowInjectTest, KeysAndButtonsGiveTheirMessages) {
  ASSERT_TRUE(tzp::InjectKey(m_Window, VK_RETURN, true));
  ASSERT_TRUE(tzp::InjectKey(m_Window, VK_RETURN, false));
  ASSERT_TRUE(tzp::InjectMouseMove(m_Window, 30, 40));
  ASSERT_TRUE(tzp::InjectMouseButton(m_Window, 0, true, 30, 40, 1));
  ASSERT_TRUE(tzp::InjectMouseButton(m_Window, 0, false, 30, 40, 1));
  ASSERT_TRUE(tzp::InjectMouseButton(m_Window, 0, true, 30, 40, 2));
  ASSERT_TRUE(tzp::InjectMouseButton(m_Window, 1, true, 31, 41, 1));
  Drain();
  std::vector<tzt_window::Call> input;
  for (const tzt_window::Call& c : Calls()) {
    if (c.message == WM_KEYDOWN || c.message == WM_KEYUP || (c.message >= WM_MOUSEMOVE && c.message <= WM_RBUTTONDOWN))
      input.push_back(c);
  }
  const UINT expected[] = {WM_KEYDOWN,    WM_KEYUP,        WM_MOUSEMOVE,     WM_LBUTTONDOWN,
                           WM_LBUTTONUP,  WM_LBUTTONDBLCLK, WM_RBUTTONDOWN};
  ASSERT_EQ(input.size(), sizeof expected / sizeof expected[0]);
  for (size_t i = 0; i < input.size(); ++i) EXPECT_EQ(input[i].message, expected[i]) << i;
  EXPECT_EQ(input[0].wParam, static_cast<WPARAM>(VK_RETURN));
  EXPECT_EQ(input[3].lParam, MAKELPARAM(30, 40));
  EXPECT_EQ(input[6].lParam, MAKELPARAM(31, 41));
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(m_Window, &cursor);
  EXPECT_EQ(cursor.x, 31);
  EXPECT_EQ(cursor.y, 41);
  // Release the right button again for the tests after this one.
  ASSERT_TRUE(tzp::InjectMouseButton(m_Window, 1, false, 31, 41, 1));
  Drain();
}

TEST_F(WindowInjectTest, WhatTheDevicesCannotGiveIsRefused) {
  EXPECT_FALSE(tzp::InjectKey(m_Window, 0xE8, true));  // no key gives this code
  EXPECT_FALSE(tzp::InjectMouseButton(m_Window, 3, true, 0, 0, 1));
  EXPECT_FALSE(tzp::InjectChar(nullptr, L'a'));
  EXPECT_FALSE(tzp::InjectMouseMove(nullptr, 1, 1));
  EXPECT_FALSE(tzp::InjectChar(m_Window, L'\x7F'));
}

}  // namespace
