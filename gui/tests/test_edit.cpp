// The edit box: styles, the limit, pieces and links, caret, selection, keys, the clipboard
// (password edits never copy), the order of its events, the CDATA form of GetXML, and text
// typed through the window layer.
#include <SDL2/SDL.h>

#include <cstring>

#include "RXGUI_Dialog.h"
#include "RXGUI_Edit.h"
#include "test_rich_fixture.h"
#include "test_sprite_queue.h"
#include "tzp_text.h"
#include "tzp_window_sdl.h"

using tzft::EventCode;
using tzft::Pos;

namespace {

constexpr WORD kId = 5;
constexpr int kX = 10, kY = 20;
constexpr DWORD kViewWidth = 200, kViewHeight = 20;

class EditTest : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_Edit edit;

  void SetUp() override {
    ASSERT_TRUE(tzp::ResetClipboard());
    edit.Create(kId, env.Wnd());
    edit.SetDefault("arial", 12, 0xFFFFFFFFu, 4000);
    edit.SetClip(0, 0, kViewWidth, kViewHeight);
    edit.SetPos(kX, kY);
    edit.Accept(1);
    env.Commands();
  }
  void TearDown() override { tzp::ResetClipboard(); }

  // The event codes posted since the last call (all for this edit, without a dialog).
  std::vector<uint32_t> Codes() {
    std::vector<uint32_t> out;
    for (const auto& c : env.Commands()) {
      EXPECT_EQ(c.first, static_cast<uint32_t>(kId) << 16);
      out.push_back(EventCode(c.second));
    }
    return out;
  }
  // Types the text as WM_CHAR delivers it: UTF-16 units.
  void Type(const std::wstring& text) {
    for (char16_t unit : tzp::WideToUtf16(text)) edit.OnChar(unit, 0);
  }
  static int Advance(wchar_t c) { return tzft::GlyphOf(c)->m_Advance; }
  static int AdvanceOf(const std::wstring& text) {
    int sum = 0;
    for (wchar_t c : text) sum += Advance(c);
    return sum;
  }
  // A point in the left half of character i of the shown text (no scrolling).
  long Before(const std::wstring& text, size_t i) { return Pos(kX + AdvanceOf(text.substr(0, i)) + 1, kY + 5); }

  // The clipboard's text in a format, or "<none>".
  static std::wstring ClipWide() {
    std::wstring out = L"<none>";
    if (!OpenClipboard(nullptr)) return L"<closed>";
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
      out = static_cast<const wchar_t*>(GlobalLock(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
  }
  static std::string ClipAnsi() {
    std::string out = "<none>";
    if (!OpenClipboard(nullptr)) return "<closed>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
      out = static_cast<const char*>(GlobalLock(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
  }
  static void SetClip(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(h);
    SetClipboardData(CF_UNICODETEXT, h);
    CloseClipboard();
  }
  // The codes of the characters the edit shows.
  std::vector<CRXGraphics_Font_Char*> Shown() {
    std::vector<CRXGraphics_Font_Char*> out;
    for (CRXGUI_Cooking_Char* c : tzft::Chars(edit)) out.push_back(c->m_pChar);
    return out;
  }
};

TEST_F(EditTest, StartsAsTheDefaultsSay) {
  CRXGUI_Edit fresh;
  EXPECT_EQ(fresh.m_dwType, 11u);
  EXPECT_EQ(fresh.m_eStyle, CRXGUI_Edit::STYLE_ALL);
  EXPECT_EQ(fresh.m_dwLimit, 0xFFFFFFFFu);
  EXPECT_EQ(fresh.m_bAccept, 0);
  EXPECT_EQ(fresh.m_bCaretShow, 1);
  EXPECT_EQ(fresh.GetString(), L"");
  // Not accepting: keys and characters are left alone.
  EXPECT_EQ(fresh.OnKeyDown(VK_BACK, 0), 0);
  EXPECT_EQ(fresh.OnKeyUp(VK_BACK, 0), 0);
  fresh.OnChar(L'a', 0);
  EXPECT_EQ(fresh.GetString(), L"");
}

TEST_F(EditTest, StylesFilterTypingButNotPasting) {
  struct Case {
    const char* name;
    CRXGUI_Edit::STYLE style;
    std::vector<DWORD> allow;
    std::wstring typed;
    std::wstring kept;
  };
  const Case cases[] = {
      {"all", CRXGUI_Edit::STYLE_ALL, {}, L"a1-中", L"a1-中"},
      {"password: codes up to 127", CRXGUI_Edit::STYLE_PASSWORD, {}, L"a1-中\x7F", L"a1-\x7F"},
      {"number", CRXGUI_Edit::STYLE_NUMBER, {}, L"a1b2-", L"12"},
      {"number password", CRXGUI_Edit::STYLE_NUMBERPASSWORD, {}, L"x9y8", L"98"},
      {"allow: empty list", CRXGUI_Edit::STYLE_ALLOW, {}, L"a1-", L""},
      {"allow: digits and minus", CRXGUI_Edit::STYLE_ALLOW, {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-'},
       L"a-1b2", L"-12"},
      {"another value behaves as all", static_cast<CRXGUI_Edit::STYLE>(9), {}, L"q中", L"q中"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit.SetStyle(c.style, 1);
    edit.m_vAllowChar = c.allow;
    Type(c.typed);
    EXPECT_EQ(edit.GetString(), c.kept);
  }
  // Pasting and AddString are not filtered.
  edit.SetStyle(CRXGUI_Edit::STYLE_NUMBER, 1);
  SetClip(L"ab");
  edit.OnChar(22, 0);
  edit.AddString(L"c");
  EXPECT_EQ(edit.GetString(), L"abc");
}

TEST_F(EditTest, PasswordStylesShowAsterisksAndKeepTheText) {
  for (CRXGUI_Edit::STYLE style : {CRXGUI_Edit::STYLE_PASSWORD, CRXGUI_Edit::STYLE_NUMBERPASSWORD}) {
    edit.SetStyle(style, 1);
    edit.AddString(L"123");
    const std::vector<CRXGraphics_Font_Char*> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    for (CRXGraphics_Font_Char* g : shown) EXPECT_EQ(g, tzft::GlyphOf(L'*'));
    EXPECT_EQ(edit.GetString(), L"123");
    EXPECT_EQ(edit.GetXML(1), L"<![CDATA[123]]>");
  }
  edit.SetStyle(CRXGUI_Edit::STYLE_ALL, 1);
  edit.AddString(L"abc");
  EXPECT_EQ(Shown(), (std::vector<CRXGraphics_Font_Char*>{tzft::GlyphOf(L'a'), tzft::GlyphOf(L'b'), tzft::GlyphOf(L'c')}));
}

TEST_F(EditTest, TheLimitRefusesWholeTexts) {
  edit.SetLimit(5, 1);
  edit.AddString(L"abcd");
  Codes();
  edit.AddString(L"ef");
  EXPECT_EQ(edit.GetString(), L"abcd");
  EXPECT_TRUE(Codes().empty());  // nothing posted for a refused text
  edit.AddString(L"e");
  EXPECT_EQ(edit.GetString(), L"abcde");
  Type(L"f");
  EXPECT_EQ(edit.GetString(), L"abcde");
  // Replacing a selection counts what goes.
  edit.SetSelect(1, 3);
  edit.AddString(L"XY");
  EXPECT_EQ(edit.GetString(), L"aXYde");
  // A character beyond the BMP takes two of the limit's units, as in the server's fields.
  edit.SetLimit(3, 1);
  edit.AddString(L"a\U0001F600");
  EXPECT_EQ(edit.GetString(), L"a\U0001F600");
  edit.AddString(L"\U0001F600");
  EXPECT_EQ(edit.GetString(), L"a\U0001F600");
  // A link counts its plain text.
  edit.SetLimit(4, 1);
  edit.AddLink(L"</char><char Color=ff00ff00>[ab]</char><char>", L"[ab]");
  EXPECT_EQ(edit.GetString(), L"[ab]");
  edit.AddLink(L"<x/>", L"y");
  EXPECT_EQ(edit.GetString(), L"[ab]");
}

TEST_F(EditTest, PiecesAndLinks) {
  const std::wstring xml = L"</char><char Color=ff00ff00 ClickID=1 Data=123>[sw]</char><char>";
  edit.AddString(L"ab");
  edit.AddLink(xml.c_str(), L"[sw]");
  edit.AddString(L"cd");
  EXPECT_EQ(edit.GetString(), L"ab[sw]cd");
  EXPECT_EQ(edit.GetXML(0), L"ab" + xml + L"cd");
  EXPECT_EQ(edit.GetXML(1), L"<![CDATA[ab]]>" + xml + L"<![CDATA[cd]]>");
  EXPECT_EQ(edit.m_listAtom.Count(), 3u);
  EXPECT_EQ(tzft::Chars(edit).size(), 8u);  // the link's markup lays out its four characters
  EXPECT_EQ(edit.m_dwCaret, 8u);

  // Positions inside the link are not used: the caret jumps over it.
  DWORD offset = 99;
  EXPECT_EQ(edit.QueryByPos(2, offset), edit.m_listAtom.Head());
  EXPECT_EQ(offset, 2u);
  EXPECT_EQ(edit.QueryByPos(3, offset)->m_dwType, static_cast<DWORD>(CRXGUI_Edit::CAtom::TYPE_LINK));
  EXPECT_EQ(offset, 1u);
  EXPECT_EQ(edit.QueryByPos(9, offset), nullptr);
  edit.OnKeyDown(VK_LEFT, 0);
  edit.OnKeyDown(VK_LEFT, 0);
  EXPECT_EQ(edit.m_dwCaret, 6u);
  edit.OnKeyDown(VK_LEFT, 0);
  EXPECT_EQ(edit.m_dwCaret, 2u);  // over the whole link
  edit.OnKeyDown(VK_RIGHT, 0);
  EXPECT_EQ(edit.m_dwCaret, 6u);

  // Typing at a link's end goes into the text after it.
  edit.AddString(L"x");
  EXPECT_EQ(edit.GetString(), L"ab[sw]xcd");
  EXPECT_EQ(edit.m_listAtom.Count(), 3u);

  // Delete right after the link removes the next text's first character; the link stays.
  edit.OnKeyDown(VK_LEFT, 0);
  EXPECT_EQ(edit.m_dwCaret, 6u);
  edit.OnKeyDown(VK_DELETE, 0);
  EXPECT_EQ(edit.GetString(), L"ab[sw]cd");
  EXPECT_EQ(edit.GetXML(0), L"ab" + xml + L"cd");

  // Backspace right after the link removes it whole and merges the texts around it.
  edit.OnKeyDown(VK_BACK, 0);
  EXPECT_EQ(edit.GetString(), L"abcd");
  EXPECT_EQ(edit.m_listAtom.Count(), 1u);
  EXPECT_EQ(edit.m_dwCaret, 2u);

  // A link placed inside a text splits it; one placed at the start goes first.
  edit.AddLink(L"<L1/>", L"#");
  EXPECT_EQ(edit.GetXML(0), L"ab<L1/>cd");
  EXPECT_EQ(edit.m_listAtom.Count(), 3u);
  edit.OnKeyDown(VK_HOME, 0);
  edit.AddLink(L"<L0/>", L"@");
  EXPECT_EQ(edit.GetXML(0), L"<L0/>ab<L1/>cd");
  // Text typed before a leading link is a new first piece.
  edit.OnKeyDown(VK_HOME, 0);
  edit.AddString(L"z");
  EXPECT_EQ(edit.GetXML(0), L"z<L0/>ab<L1/>cd");
  // Links next to each other.
  edit.OnKeyDown(VK_END, 0);
  edit.AddLink(L"<L2/>", L"%");
  edit.AddLink(L"<L3/>", L"&");
  EXPECT_EQ(edit.GetXML(0), L"z<L0/>ab<L1/>cd<L2/><L3/>");
  // Bad links are refused: null markup, null or empty text.
  edit.AddLink(nullptr, L"t");
  edit.AddLink(L"<x/>", nullptr);
  edit.AddLink(L"<x/>", L"");
  EXPECT_EQ(edit.GetString(), L"z@ab#cd%&");
}

TEST_F(EditTest, EraseTakesLinksWholeAndRefusesPositionsPastTheText) {
  edit.AddString(L"ab");
  edit.AddLink(L"<L/>", L"LL");
  edit.AddString(L"cd");
  edit.Erase(3, 5);  // from inside the link: the whole link goes, then "c"
  EXPECT_EQ(edit.GetString(), L"abd");
  EXPECT_EQ(edit.m_dwCaret, 2u);
  EXPECT_EQ(edit.m_listAtom.Count(), 1u);
  edit.Erase(1, 9);  // past the text: nothing
  EXPECT_EQ(edit.GetString(), L"abd");
  edit.Erase(2, 1);
  EXPECT_EQ(edit.GetString(), L"abd");
  edit.Erase(1, 1);  // an empty range moves the caret only
  EXPECT_EQ(edit.m_dwCaret, 1u);
  edit.Erase(0, 3);
  EXPECT_EQ(edit.GetString(), L"");
  EXPECT_EQ(edit.m_listAtom.Count(), 0u);

  // A caret that stands inside a link takes no text, and nothing changes.
  edit.AddLink(L"<L/>", L"LINK");
  env.Commands();
  edit.m_dwCaret = 2;
  edit.AddString(L"x");
  EXPECT_EQ(edit.GetString(), L"LINK");
  EXPECT_EQ(edit.m_dwCaret, 2u);
  EXPECT_TRUE(env.Commands().empty());
  edit.AddLink(L"<M/>", L"m");
  EXPECT_EQ(edit.GetXML(0), L"<L/>");
}

TEST_F(EditTest, CaretKeysAndTheirResults) {
  Type(L"abc");
  EXPECT_EQ(edit.m_dwCaret, 3u);
  EXPECT_EQ(edit.m_nCaretX, AdvanceOf(L"abc"));
  edit.OnKeyDown(VK_END, 0);
  edit.OnKeyDown(VK_BACK, 0);
  EXPECT_EQ(edit.GetString(), L"ab");
  EXPECT_EQ(edit.m_dwCaret, 2u);
  edit.OnKeyDown(VK_HOME, 0);
  EXPECT_EQ(edit.m_dwCaret, 0u);
  EXPECT_EQ(edit.m_nCaretX, 0);
  EXPECT_EQ(edit.OnKeyDown(VK_BACK, 0), 1);  // nothing at caret 0
  EXPECT_EQ(edit.GetString(), L"ab");
  edit.OnKeyDown(VK_DELETE, 0);
  EXPECT_EQ(edit.GetString(), L"b");
  edit.OnKeyDown(VK_END, 0);
  EXPECT_EQ(edit.OnKeyDown(VK_DELETE, 0), 1);  // nothing at the end
  EXPECT_EQ(edit.GetString(), L"b");

  struct Case {
    DWORD key;
    int result;
  };
  const Case keys[] = {{VK_UP, 1},  {VK_DOWN, 1},       {VK_SPACE, 1},        {'0', 1},     {'9', 1},
                       {'A', 1},    {'Z', 1},           {VK_OEM_PLUS, 1},     {VK_OEM_MINUS, 1},
                       {VK_F1, 0},  {VK_TAB, 0},        {VK_OEM_COMMA, 0},    {VK_NUMPAD1, 0}};
  for (const Case& k : keys) EXPECT_EQ(edit.OnKeyDown(k.key, 0), k.result) << k.key;
  EXPECT_EQ(edit.OnKeyUp('A', 0), 1);
  EXPECT_EQ(edit.GetString(), L"b");
  edit.Accept(0);
  EXPECT_EQ(edit.OnKeyDown(VK_HOME, 0), 0);
  EXPECT_EQ(edit.OnKeyUp('A', 0), 0);
}

TEST_F(EditTest, ScrollKeepsTheCaretInView) {
  edit.SetClip(0, 0, 30, kViewHeight);
  const std::wstring text = L"abcdefghijklmnop";
  Type(text);
  const int caretX = AdvanceOf(text);
  ASSERT_GT(caretX, 30);
  EXPECT_EQ(edit.m_nCaretX, caretX);
  EXPECT_EQ(edit.m_nScrollX, caretX - 30);
  EXPECT_EQ(edit.m_rcView.left, caretX - 30);
  EXPECT_EQ(edit.Width(), 30u);
  edit.OnKeyDown(VK_HOME, 0);
  EXPECT_EQ(edit.m_nScrollX, 0);
  EXPECT_EQ(edit.m_rcView.left, 0);
  edit.SetString(L"");
  EXPECT_EQ(edit.m_nScrollX, 0);
  EXPECT_EQ(edit.m_nCaretX, 0);
}

TEST_F(EditTest, DraggingSelectsAndTheClipboardCopiesExactlyThat) {
  const std::wstring text = L"wxyz";
  edit.AddString(text.c_str());
  // From before the second character to after the third.
  EXPECT_EQ(edit.OnLButtonDown(MK_LBUTTON, Before(text, 1)), 1);
  EXPECT_EQ(edit.m_dwCaret, 1u);
  EXPECT_EQ(edit.OnMouseMove(MK_LBUTTON, Before(text, 3)), 1);
  EXPECT_EQ(edit.m_bSelect, 1);
  EXPECT_EQ(edit.m_dwSelStart, 1u);
  EXPECT_EQ(edit.m_dwSelEnd, 3u);
  edit.OnLButtonUp(0, Before(text, 3));
  EXPECT_EQ(edit.m_bSelecting, 0);
  edit.OnChar(3, 0);
  EXPECT_EQ(ClipWide(), L"xy");
  EXPECT_EQ(ClipAnsi(), "xy");
  edit.OnKeyDown(VK_BACK, 0);
  EXPECT_EQ(edit.GetString(), L"wz");
  EXPECT_EQ(edit.m_bSelect, 0);

  // The same with Delete.
  edit.SetString(text.c_str());
  edit.OnLButtonDown(MK_LBUTTON, Before(text, 1));
  edit.OnMouseMove(MK_LBUTTON, Before(text, 3));
  edit.OnKeyDown(VK_DELETE, 0);
  EXPECT_EQ(edit.GetString(), L"wz");

  // Dragging leftwards selects the same way; a point right of the text is its end.
  edit.SetString(text.c_str());
  edit.OnLButtonDown(MK_LBUTTON, Pos(kX + 150, kY + 5));
  EXPECT_EQ(edit.m_dwCaret, 4u);
  edit.OnMouseMove(MK_LBUTTON, Before(text, 2));
  EXPECT_EQ(edit.m_dwSelStart, 2u);
  EXPECT_EQ(edit.m_dwSelEnd, 4u);
  // The right half of a character counts it.
  edit.OnMouseMove(MK_LBUTTON, Pos(kX + AdvanceOf(L"w") + Advance(L'x') - 1, kY + 5));
  EXPECT_EQ(edit.m_dwSelStart, 2u);
  // Back over the press point: an empty range is no selection.
  edit.OnMouseMove(MK_LBUTTON, Pos(kX + 150, kY + 5));
  EXPECT_EQ(edit.m_bSelect, 0);
  edit.OnKeyDown(VK_BACK, 0);
  EXPECT_EQ(edit.GetString(), L"wxy");

  // Keys cancel the selection; a selection that is not drawn any more goes at the next draw.
  edit.SetSelect(0, 2);
  EXPECT_EQ(edit.m_bSelect, 1);
  edit.OnKeyDown(VK_UP, 0);
  EXPECT_EQ(edit.m_bSelect, 0);
  edit.SetSelect(0, 9);
  EXPECT_EQ(edit.m_bSelect, 0);
}

TEST_F(EditTest, CtrlAEmptiesWithBackspaceAndCopiesAsUnicodeAndAnsi) {
  edit.AddString(L"中a\U0001F600");
  edit.OnChar(1, 0);
  EXPECT_EQ(edit.m_dwSelStart, 0u);
  EXPECT_EQ(edit.m_dwSelEnd, 3u);
  // Unicode keeps every character; the ANSI form has what the code page can hold.
  EXPECT_EQ(ClipWide(), L"中a\U0001F600");
  EXPECT_EQ(ClipAnsi(), "\xD6\xD0" "a?");
  edit.OnKeyDown(VK_BACK, 0);
  EXPECT_EQ(edit.GetString(), L"");

  // Copy and paste round-trips what the code page lacks.
  edit.SetString(L"x\U0001F600");
  edit.OnChar(1, 0);
  edit.OnKeyDown(VK_END, 0);  // at the end already: nothing, the selection stays
  EXPECT_EQ(edit.m_bSelect, 1);
  edit.OnKeyDown(VK_DOWN, 0);  // only cancels the selection
  EXPECT_EQ(edit.m_bSelect, 0);
  edit.OnChar(22, 0);
  EXPECT_EQ(edit.GetString(), L"x\U0001F600x\U0001F600");
  // Without a selection Ctrl+C leaves the clipboard alone.
  SetClip(L"kept");
  edit.OnChar(3, 0);
  EXPECT_EQ(ClipWide(), L"kept");
  // Pasting over a selection replaces it.
  edit.SetSelect(1, 4);
  edit.OnChar(22, 0);
  EXPECT_EQ(edit.GetString(), L"xkept");
}

TEST_F(EditTest, PasswordEditsNeverCopy) {
  for (CRXGUI_Edit::STYLE style : {CRXGUI_Edit::STYLE_PASSWORD, CRXGUI_Edit::STYLE_NUMBERPASSWORD}) {
    SCOPED_TRACE(style);
    SetClip(L"before");
    edit.SetStyle(style, 1);
    edit.AddString(L"4711");
    edit.OnChar(1, 0);  // Ctrl+A selects but does not copy
    EXPECT_EQ(edit.m_bSelect, 1);
    EXPECT_EQ(ClipWide(), L"before");
    edit.OnChar(3, 0);
    EXPECT_EQ(ClipWide(), L"before");
    EXPECT_EQ(ClipAnsi(), "before");
    edit.OnKeyDown(VK_BACK, 0);
    EXPECT_EQ(edit.GetString(), L"");
  }
  // The other styles copy.
  edit.SetStyle(CRXGUI_Edit::STYLE_NUMBER, 1);
  edit.AddString(L"4711");
  edit.OnChar(1, 0);
  EXPECT_EQ(ClipWide(), L"4711");
}

TEST_F(EditTest, EventsComeInTheirOrder) {
  // An insertion: 1603, then 1604 from the scroll.
  Type(L"a");
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1603, 1604}));
  edit.AddLink(L"<L/>", L"b");
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1603, 1604}));
  // Erasing keys rebuild and scroll first.
  edit.OnKeyDown(VK_BACK, 0);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1604, 1603}));
  // Enter and Esc once per key-down.
  edit.OnKeyDown(VK_RETURN, 0);
  edit.OnKeyDown(VK_RETURN, 0);
  edit.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1601, 1601, 1602}));
  // SetString starts input even for an empty text.
  edit.Accept(0);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1605}));
  edit.SetString(L"");
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1603, 1604}));
  EXPECT_EQ(edit.m_bAccept, 1);
  // A click outside ends input, unless the edit keeps its focus.
  EXPECT_EQ(edit.OnLButtonDown(MK_LBUTTON, Pos(kX - 5, kY)), 0);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1605}));
  EXPECT_EQ(edit.m_bAccept, 0);
  edit.SetFocus(static_cast<BYTE>(1));
  edit.Accept(1);
  Codes();
  edit.OnLButtonDown(MK_LBUTTON, Pos(kX - 5, kY));
  EXPECT_TRUE(Codes().empty());
  EXPECT_EQ(edit.m_bAccept, 1);
  // A click inside starts input.
  edit.SetFocus(static_cast<BYTE>(0));
  edit.Accept(0);
  Codes();
  EXPECT_EQ(edit.OnLButtonDown(MK_LBUTTON, Pos(kX + 1, kY + 1)), 1);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1604}));
  // Show ends input.
  edit.Show(1);
  EXPECT_EQ(Codes(), (std::vector<uint32_t>{1605}));
  // Without a window nothing is posted and editing still works.
  CRXGUI_Edit quiet;
  quiet.Create(kId, 0);
  quiet.SetDefault("arial", 12, 0xFFFFFFFFu, 4000);
  quiet.SetClip(0, 0, kViewWidth, kViewHeight);
  quiet.SetString(L"q");
  quiet.OnKeyDown(VK_RETURN, 0);
  EXPECT_TRUE(env.Commands().empty());
  EXPECT_EQ(quiet.GetString(), L"q");
}

TEST_F(EditTest, HidingItsDialogEndsInput) {
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create(nullptr, 40, env.Wnd());
  CRXGUI_Edit* inner = CRXGUI_Edit::NewEdit();
  inner->Create(6, env.Wnd());
  dialog->Push(1, inner);
  inner->Accept(1);
  env.Commands();
  dialog->Show(0);
  auto c = env.Commands();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].first, (6u << 16) | 40u);
  EXPECT_EQ(EventCode(c[0].second), 1605u);
  // Input already off: nothing more.
  dialog->Show(1);
  dialog->Show(0);
  EXPECT_TRUE(env.Commands().empty());
  RX_DELETE(dialog);
}

TEST_F(EditTest, TheCaretBlinksOncePerSecond) {
  edit.AddString(L"a");
  EXPECT_EQ(edit.m_bCaretShow, 1);
  edit.Draw(0.3, 0, nullptr);
  EXPECT_EQ(edit.m_bCaretShow, 1);
  edit.Draw(0.3, 0, nullptr);  // past half a second: hidden
  EXPECT_EQ(edit.m_bCaretShow, 0);
  edit.Draw(0.4, 0, nullptr);
  EXPECT_EQ(edit.m_bCaretShow, 0);
  edit.Draw(0.2, 0, nullptr);
  EXPECT_EQ(edit.m_bCaretShow, 1);
  edit.Draw(0.6, 0, nullptr);
  EXPECT_EQ(edit.m_bCaretShow, 0);
  edit.Accept(1);  // restarts shown
  EXPECT_EQ(edit.m_bCaretShow, 1);
  EXPECT_EQ(edit.m_dBlink, 0.0);
  // A selection with nothing visible is cancelled by the draw.
  edit.SetClip(1000, 0, kViewWidth, kViewHeight);
  edit.SetSelect(0, 1);
  ASSERT_EQ(edit.m_bSelect, 1);
  edit.Draw(0.0, 0, nullptr);
  EXPECT_EQ(edit.m_bSelect, 0);
}

TEST_F(EditTest, TypedMarkupStaysTextInTheCdataForm) {
  // A player types the end of a CDATA section followed by a control.
  const std::wstring typed = L"hi]]><control Type = Button ID = 9/>x";
  Type(typed);
  EXPECT_EQ(edit.GetString(), typed);
  const std::wstring xml = edit.GetXML(1);
  EXPECT_EQ(xml.find(L"]]><control"), std::wstring::npos);
  // What a reader lays out of it is the typed text, character for character, and no control.
  CRXGUI_Cooking reader;
  tzft::Ready(reader);
  reader.SetXML((L"<Root><div><char>" + xml + L"</char></div></Root>").c_str(), 0, 0, 0);
  EXPECT_EQ(tzft::Count(reader, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u);
  std::vector<CRXGraphics_Font_Char*> laid, expected;
  for (CRXGUI_Cooking_Char* c : tzft::Chars(reader)) laid.push_back(c->m_pChar);
  for (wchar_t c : typed) expected.push_back(tzft::GlyphOf(c));
  EXPECT_EQ(laid, expected);
  // The edit shows it the same way.
  EXPECT_EQ(tzft::Count(edit, CRXGUI_Cooking_Element::TYPE_CONTROL), 0u);
  EXPECT_EQ(Shown(), expected);
  // Text without "]]>" keeps the one section.
  edit.SetString(L"plain <b>");
  EXPECT_EQ(edit.GetXML(1), L"<![CDATA[plain <b>]]>");
}

TEST_F(EditTest, SurrogateHalvesAloneAreDropped) {
  edit.OnChar(0xDE00, 0);  // a low half without its high one
  edit.OnChar(0xD83D, 0);  // a high half followed by no low one
  edit.OnChar(L'a', 0);
  edit.OnChar(0xD83D, 0);
  edit.OnChar(0xDE00, 0);
  EXPECT_EQ(edit.GetString(), L"a\U0001F600");
}

// Chinese and a character beyond the BMP typed through the window layer: SDL's text input
// becomes WM_CHAR units, a letter key becomes WM_KEYDOWN and, through TranslateMessage,
// WM_CHAR; the window's messages reach the edit as the client's window procedure routes them.
TEST_F(EditTest, TypingThroughTheWindowLayer) {
  HWND window = env.m_Engine.m_hWnd;
  auto text = [&](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = tzp::WindowSdlId(window);
    strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    ASSERT_TRUE(tzp::PushSdlEvent(&e));
  };
  auto key = [&](SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = tzp::WindowSdlId(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    ASSERT_TRUE(tzp::PushSdlEvent(&e));
  };
  auto pump = [&] {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      if (msg.hwnd != window) continue;
      if (msg.message == WM_CHAR) edit.OnChar(static_cast<DWORD>(msg.wParam), static_cast<long>(msg.lParam));
      if (msg.message == WM_KEYDOWN) edit.OnKeyDown(static_cast<DWORD>(msg.wParam), static_cast<long>(msg.lParam));
      if (msg.message == WM_KEYUP) edit.OnKeyUp(static_cast<DWORD>(msg.wParam), static_cast<long>(msg.lParam));
    }
  };
  ASSERT_NE(tzp::WindowSdlId(window), 0u);
  text("中文");
  key(SDL_SCANCODE_A, true);
  text("a");  // the key's own text
  key(SDL_SCANCODE_A, false);
  text("\xF0\x9F\x98\x80");
  pump();
  EXPECT_EQ(edit.GetString(), L"中文a\U0001F600");
  EXPECT_EQ(edit.m_dwCaret, 4u);
  EXPECT_EQ(tzft::Chars(edit).size(), 4u);
  // Backspace takes the whole character beyond the BMP.
  key(SDL_SCANCODE_BACKSPACE, true);
  key(SDL_SCANCODE_BACKSPACE, false);
  pump();
  EXPECT_EQ(edit.GetString(), L"中文a");
  // Ctrl+A, Ctrl+C from the keyboard: the clipboard holds the text as typed.
  key(SDL_SCANCODE_LCTRL, true);
  key(SDL_SCANCODE_A, true);
  key(SDL_SCANCODE_A, false);
  key(SDL_SCANCODE_C, true);
  key(SDL_SCANCODE_C, false);
  key(SDL_SCANCODE_LCTRL, false);
  pump();
  EXPECT_EQ(ClipWide(), L"中文a");
  EXPECT_EQ(edit.GetString(), L"中文a");
  EXPECT_EQ(edit.GetXML(1), L"<![CDATA[中文a]]>");
}

TEST_F(EditTest, SelectionUnderTheTextAndTheCaretOnTop) {
  const std::wstring text = L"wxyz";
  edit.AddString(text.c_str());
  edit.SetSelect(1, 3);
  tzft::ClearSprites();
  edit.Draw(0.0, 0, nullptr);
  const std::vector<tzft::Sprite> drawn = tzft::Queued(nullptr);
  ASSERT_EQ(drawn.size(), 2u + text.size());
  // First the selection: opaque blue over the selected characters, as high as the view.
  const tzft::Sprite& sel = drawn.front();
  EXPECT_EQ(sel.op, CRXGraphics_SpriteMgr::DRAWOP_OPAQUE);
  EXPECT_EQ(sel.colour, 0xFF0000FFu);
  EXPECT_FLOAT_EQ(sel.Width(), static_cast<float>(Advance(L'x') + Advance(L'y')));
  EXPECT_FLOAT_EQ(sel.Height(), static_cast<float>(kViewHeight));
  const float selX = static_cast<float>(kX + tzft::Chars(edit)[1]->m_ptDraw.x);
  EXPECT_NEAR(sel.x0, selX, 0.5f);
  // Last the caret: 2 pixels wide, half-transparent white, from 2 pixels below the top.
  const tzft::Sprite& caret = drawn.back();
  EXPECT_EQ(caret.op, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND);
  EXPECT_EQ(caret.colour, 0x80FFFFFFu);
  EXPECT_FLOAT_EQ(caret.Width(), 2.0f);
  EXPECT_FLOAT_EQ(caret.Height(), static_cast<float>(kViewHeight - 2));
  EXPECT_NEAR(caret.x0, static_cast<float>(kX + AdvanceOf(text)), 0.5f);
  EXPECT_NEAR(caret.y0, static_cast<float>(kY + 2), 0.5f);
  EXPECT_NEAR(sel.y0, static_cast<float>(kY), 0.5f);
  tzft::ClearSprites();
  // Not accepting: no caret.
  edit.Accept(0);
  edit.Draw(0.0, 0, nullptr);
  EXPECT_EQ(tzft::Queued(nullptr).size(), 1u + text.size());
  tzft::ClearSprites();
}

}  // namespace
