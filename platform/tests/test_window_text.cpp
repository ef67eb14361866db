// Entered text as the window layer delivers it: WM_CHAR per UTF-16 unit for what the
// keyboard's key-down messages cannot give (an input method's Chinese, characters beyond
// the BMP as surrogate pairs), and the clipboard over SDL's once the video runs.
#include "test_window_fixture.h"

#include <imm.h>

#include <cstring>
#include <string>

namespace {

using tzt_window::WindowTest;

class WindowTextTest : public WindowTest {
protected:
  void Text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = Id();
    strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    Push(e);
  }
  // The WM_CHAR units waiting, after TranslateMessage of every key message.
  std::vector<MSG> Chars() {
    std::vector<MSG> out;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_CHAR)
        out.push_back(msg);
      else
        TranslateMessage(&msg);
    }
    return out;
  }
};

TEST_F(WindowTextTest, EnteredTextArrivesAsUtf16Units) {
  struct Case {
    const char* name;
    const char* utf8;
    std::vector<WPARAM> units;
  };
  const Case cases[] = {
      {"chinese", "中文", {0x4E2D, 0x6587}},
      {"beyond the BMP", "\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
      {"mixed", "a中\xF0\x9F\x98\x80", {L'a', 0x4E2D, 0xD83D, 0xDE00}},
      {"an accented letter", "\xC3\xA9", {0xE9}},
      {"one ascii character is the key's own", "a", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Text(c.utf8);
    std::vector<MSG> got = Chars();
    ASSERT_EQ(got.size(), c.units.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].hwnd, m_Window);
      EXPECT_EQ(got[i].wParam, c.units[i]) << i;
      EXPECT_EQ(got[i].lParam, 1);
    }
  }
}

TEST_F(WindowTextTest, AKeyAndItsTextGiveOneCharacter) {
  // SDL reports a letter key twice: as the key and as its text.
  Key(SDL_SCANCODE_A, true);
  Text("a");
  Key(SDL_SCANCODE_A, false);
  Text("中");
  std::vector<MSG> got = Chars();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(L'a'));
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(0x4E2D));
}

TEST_F(WindowTextTest, ControlKeysCarryTheirModifierState) {
  // Ctrl+A, Ctrl+C and Ctrl+V as the edit box receives them, with GetKeyState telling Ctrl.
  const struct {
    SDL_Scancode key;
    WPARAM character;
  } keys[] = {{SDL_SCANCODE_A, 1}, {SDL_SCANCODE_C, 3}, {SDL_SCANCODE_V, 22}};
  for (const auto& k : keys) {
    Key(SDL_SCANCODE_LCTRL, true);
    Key(k.key, true);
    MSG msg;
    std::vector<WPARAM> chars;
    bool ctrlAtKey = false;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_KEYDOWN && msg.wParam != VK_CONTROL) ctrlAtKey = GetKeyState(VK_CONTROL) < 0;
      if (msg.message == WM_CHAR) chars.push_back(msg.wParam);
      TranslateMessage(&msg);
    }
    EXPECT_TRUE(ctrlAtKey);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0], k.character);
    Key(k.key, false);
    Key(SDL_SCANCODE_LCTRL, false);
    TakeAll();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
  }
}

TEST_F(WindowTextTest, TheClipboardGoesThroughSdlOnTheVideoThread) {
  ASSERT_TRUE(tzp::ResetClipboard());
  // What the program puts on the clipboard reaches SDL's clipboard when it is closed.
  ASSERT_TRUE(OpenClipboard(m_Window));
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardOwner(), m_Window);
  const std::wstring text = L"复制\U0001F600";
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(h);
  ASSERT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  ASSERT_TRUE(CloseClipboard());
  char* sdl = SDL_GetClipboardText();
  ASSERT_NE(sdl, nullptr);
  EXPECT_STREQ(sdl, "复制\xF0\x9F\x98\x80");
  SDL_free(sdl);

  // What another program puts there is taken in at the next open.
  ASSERT_EQ(SDL_SetClipboardText("外来 text"), 0);
  ASSERT_TRUE(OpenClipboard(m_Window));
  HANDLE got = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GlobalLock(got))), L"外来 text");
  GlobalUnlock(got);
  got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "\xCD\xE2\xC0\xB4 text");
  GlobalUnlock(got);
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_TRUE(tzp::ResetClipboard());
}

}  // namespace

namespace {

// Another keyboard layout: the key at the US Y gives "z" (a German keyboard), the key at
// the US minus gives "ß". The layout's characters come through the entered text while text
// input is on, from the key's layout keycode while it is off; the input method's
// association switches it, and its composition is kept for ImmGetCompositionStringW.
TEST_F(WindowTextTest, OtherLayoutsGiveTheirCharactersAndTheInputMethodSwitchesTextInput) {
  auto key = [&](SDL_Scancode code, SDL_Keycode sym, bool down, Uint16 mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = Id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    Push(e);
  };
  HIMC context = ImmGetContext(m_Window);
  ASSERT_NE(context, nullptr);
  // Text input on: the key makes no character itself; its text does.
  key(SDL_SCANCODE_Y, SDLK_z, true, 0);
  Text("z");
  key(SDL_SCANCODE_Y, SDLK_z, false, 0);
  key(SDL_SCANCODE_MINUS, 0xDF, true, 0);
  Text("\xC3\x9F");
  key(SDL_SCANCODE_MINUS, 0xDF, false, 0);
  std::vector<MSG> got = Chars();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(L'z'));
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(0xDF));
  // A composition is kept and announced.
  SDL_Event edit{};
  edit.type = SDL_TEXTEDITING;
  edit.edit.windowID = Id();
  strncpy(edit.edit.text, "ni", sizeof edit.edit.text - 1);
  Push(edit);
  MSG msg;
  bool announced = false;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) announced |= msg.message == WM_IME_COMPOSITION;
  EXPECT_TRUE(announced);
  char16_t composed[4] = {0};
  EXPECT_EQ(ImmGetCompositionStringW(context, GCS_COMPSTR, composed, sizeof composed), 4);
  EXPECT_EQ(std::u16string(composed, 2), u"ni");
  // Text input off: entered text is dropped, the keys give the layout's letters.
  EXPECT_EQ(ImmAssociateContext(m_Window, nullptr), context);
  Text("中");
  key(SDL_SCANCODE_Y, SDLK_z, true, 0);
  key(SDL_SCANCODE_Y, SDLK_z, false, 0);
  key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, KMOD_LSHIFT);
  key(SDL_SCANCODE_Y, SDLK_z, true, KMOD_LSHIFT);
  key(SDL_SCANCODE_Y, SDLK_z, false, KMOD_LSHIFT);
  key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false, 0);
  got = Chars();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(L'z'));
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(L'Z'));
  EXPECT_EQ(ImmAssociateContext(m_Window, context), nullptr);
  Text("中");
  got = Chars();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wParam, static_cast<WPARAM>(0x4E2D));
}

}  // namespace
