// Rich-text lines after layout: start x and baseline, sizes, the view window with partial
// glyphs, underlines and embedded controls, link runs, the mouse with event 1501, and
// re-wrapping. Glyphs are made by hand so that every number is known.
#include "RXGUI_Image.h"
#include "test_rich_fixture.h"

using tzft::AddLine;
using tzft::Char;
using tzft::Lines;
using tzft::Pos;

namespace {

class RichView : public ::testing::Test {
protected:
  tzft::Env env;
  tzft::Glyphs glyphs;
  CRXGUI_Cooking c;
  void SetUp() override { c.Create(7, 0); }

  CRXGUI_Cooking_Control* Colour(DWORD w, DWORD h, int offset = 0) {
    CRXGUI_ImageColor* rect = CRXGUI_ImageColor::NewImageColor();
    rect->Create(w, h, 30, 0);
    CRXGUI_Cooking_Control* e = RX_NEW(CRXGUI_Cooking_Control, 1);
    e->m_pControl = rect;
    e->m_nOffsetX = offset;
    return e;
  }
  CRXGUI_Cooking_LineEnd* End(int gap = 0) {
    CRXGUI_Cooking_LineEnd* e = RX_NEW(CRXGUI_Cooking_LineEnd, 1);
    e->m_nGap = gap;
    return e;
  }
  // n characters of an 8-pixel glyph (10 rows above the baseline) on a 14-pixel line.
  std::vector<CRXGUI_Cooking_Element*> Text(int n, DWORD id = 0, const std::wstring& data = L"") {
    CRXGraphics_Font_Char* g = glyphs.Make(8, 10, 10);
    std::vector<CRXGUI_Cooking_Element*> v;
    for (int i = 0; i < n; ++i) v.push_back(Char(g, 14, id, data));
    return v;
  }
};

}  // namespace

TEST_F(RichView, StartXOnTheExamples) {
  struct Case {
    DWORD align, width;
    int lineWidth, startX;
  } cases[] = {{2, 101, 50, 25}, {2, 50, 101, -25}, {1, 100, 120, -20}, {0, 10, 120, 0}, {1, 100, 30, 70}};
  for (const Case& k : cases) {
    CRXGUI_Cooking_Line* line = AddLine(c, {Char(glyphs.Make(k.lineWidth, 10, 10), 14)}, k.align, 0, k.width);
    EXPECT_EQ(line->m_nStartX, k.startX) << k.align << " " << k.width << " " << k.lineWidth;
  }
  // An unknown alignment leaves the start where it was.
  CRXGUI_Cooking_Line* line = AddLine(c, {Char(glyphs.Make(10, 10, 10), 14)}, 0, 0, 100);
  line->m_nStartX = 33;
  line->m_dwAlign = 7;
  line->Format(100);
  EXPECT_EQ(line->m_nStartX, 33);
}

TEST_F(RichView, BaselineOffsetAndDescent) {
  struct Case {
    int offset;
    DWORD baseline;
  } cases[] = {{-7, 7}, {20, 14}, {13, 27}, {-14, 14}, {-2147483647 - 1, 14}};
  for (const Case& k : cases) {
    CRXGUI_Cooking_Line* line = RX_NEW(CRXGUI_Cooking_Line, 1);
    line->m_dwHeight = 14;
    line->m_nBaseLineOffsetY = k.offset;
    line->m_vElement.Append() = Char(glyphs.Make(8, 10, 10), 14);
    line->Format(100);
    EXPECT_EQ(line->m_dwBaseLine, k.baseline) << k.offset;
    RX_DELETE(line);
  }
  // A glyph with 12 rows of which 10 stand above the baseline reaches 2 below: the line
  // grows by 2, by 3 when the character is underlined.
  CRXGUI_Cooking_Line* plain = AddLine(c, {Char(glyphs.Make(8, 12, 10), 14)}, 0, 0, 100);
  EXPECT_EQ(plain->m_dwHeight, 16u);
  EXPECT_EQ(plain->m_dwBaseLine, 14u);
  CRXGUI_Cooking_Line* under = AddLine(c, {Char(glyphs.Make(8, 12, 10), 14, 0, L"", true)}, 0, 0, 100);
  EXPECT_EQ(under->m_dwHeight, 17u);
}

TEST_F(RichView, SizesOfLinesAndText) {
  std::vector<CRXGUI_Cooking_Element*> row = Text(2);
  row.push_back(Colour(20, 10, 3));
  CRXGUI_Cooking_Line* line = AddLine(c, row, 0, 0, 200);
  EXPECT_EQ(line->GetWidth(0, 3), 8u + 8u + 20u);
  EXPECT_EQ(line->GetWidth(1, 3), 28u);
  EXPECT_EQ(line->GetWidth(0, 4), 0u);
  EXPECT_EQ(c.GetXMLHeight(), 14u + 4u);
  EXPECT_EQ(c.GetXMLMaxWidth(), 36u);
  AddLine(c, Text(5), 0, 0, 200);
  EXPECT_EQ(c.GetXMLHeight(), 28u);
  EXPECT_EQ(c.GetXMLMaxWidth(), 40u);
  c.SetClip(3, 4, 50, 60);
  EXPECT_EQ(c.Width(), 50u);
  EXPECT_EQ(c.Height(), 60u);
  EXPECT_EQ(c.m_rcClip.right, 50);
  EXPECT_EQ(c.m_rcClip.bottom, 60);
}

TEST_F(RichView, PartialGlyphsAndUnderlines) {
  // Glyph box: rows 4 to 16 of the line (baseline 14, 10 rows up, cell 14 high less 2).
  CRXGraphics_Font_Char* g = glyphs.Make(8, 10, 10, 1, 200, 40);
  AddLine(c, {Char(g, 14, 0, L"", true), Char(g, 14, 0, L"", true)}, 0, 0, 100);
  AddLine(c, {Char(g, 14, 0, L"", true)}, 0, 0, 100);
  auto chars = tzft::Chars(c);

  c.SetClip(0, 6, 100, 50);  // cuts two rows off the top of the first line's glyphs
  EXPECT_EQ(chars[0]->m_rcSrc.x, 200u);
  EXPECT_EQ(chars[0]->m_rcSrc.y, 42u);
  EXPECT_EQ(chars[0]->m_rcSrc.width, 10u);
  EXPECT_EQ(chars[0]->m_rcSrc.height, 10u);
  EXPECT_EQ(chars[0]->m_ptDraw.x, 1);
  EXPECT_EQ(chars[0]->m_ptDraw.y, 0);
  EXPECT_EQ(chars[1]->m_ptDraw.x, 9);
  EXPECT_EQ(chars[2]->m_ptDraw.y, 14 + 4 - 6);
  EXPECT_EQ(chars[2]->m_rcSrc.height, 12u);
  // The underline row (baseline + 4) is inside.
  EXPECT_EQ(chars[0]->m_rcUnderLine.x, 0);
  EXPECT_EQ(chars[0]->m_rcUnderLine.y, 18 - 6);
  EXPECT_EQ(chars[0]->m_rcUnderLine.width, 8);
  EXPECT_EQ(chars[0]->m_rcUnderLine.height, 1);

  c.SetClip(4, 16, 100, 50);  // the first line's glyphs are gone; the underline row stays
  EXPECT_EQ(chars[0]->m_rcSrc.width, 0u);
  EXPECT_EQ(chars[0]->m_rcSrc.height, 0u);
  EXPECT_EQ(chars[0]->m_rcUnderLine.width, 4);
  EXPECT_EQ(chars[1]->m_rcUnderLine.x, 8 - 4);
  c.SetClip(0, 19, 100, 50);  // and now the underline row too
  EXPECT_EQ(chars[0]->m_rcUnderLine.width, 0);
  EXPECT_EQ(chars[2]->m_rcSrc.width, 10u);
  c.SetClip(0, 0, 5, 50);  // a glyph cut at the right
  EXPECT_EQ(chars[0]->m_rcSrc.width, 4u);
  EXPECT_EQ(chars[1]->m_rcSrc.width, 0u);
}

TEST_F(RichView, LinkRunsPerLine) {
  // Five characters of one link over two lines: one rectangle on each.
  AddLine(c, Text(3, 5, L"d"), 0, 0, 100);
  AddLine(c, Text(2, 5, L"d"), 0, 0, 100);
  // A character of another link, or without data, splits a run.
  std::vector<CRXGUI_Cooking_Element*> split = Text(2, 5, L"d");
  split.push_back(Text(1, 6, L"e")[0]);
  split.push_back(Text(1, 5, L"d")[0]);
  split.push_back(Text(1)[0]);
  split.push_back(Text(1, 5, L"d")[0]);
  AddLine(c, split, 0, 0, 100);
  c.SetClip(0, 0, 100, 100);
  auto lines = Lines(c);
  ASSERT_EQ(lines[0]->m_vLink.Size(), 1u);
  const RECT r0 = lines[0]->m_vLink.Data()[0].rc;
  EXPECT_EQ(r0.left, 0);
  EXPECT_EQ(r0.right, 24);
  EXPECT_EQ(r0.top, 0);
  EXPECT_EQ(r0.bottom, 14);
  ASSERT_EQ(lines[1]->m_vLink.Size(), 1u);
  EXPECT_EQ(lines[1]->m_vLink.Data()[0].rc.top, 14);
  EXPECT_EQ(lines[1]->m_vLink.Data()[0].rc.right, 16);
  EXPECT_EQ(lines[1]->m_vLink.Data()[0].dwID, 5u);
  ASSERT_EQ(lines[2]->m_vLink.Size(), 4u);
  EXPECT_EQ(lines[2]->m_vLink.Data()[0].rc.right, 16);
  EXPECT_EQ(lines[2]->m_vLink.Data()[1].dwID, 6u);
  EXPECT_EQ(lines[2]->m_vLink.Data()[1].strData, L"e");
  EXPECT_EQ(lines[2]->m_vLink.Data()[3].rc.left, 40);
  // Only the visible part of a run counts, in view coordinates.
  c.SetClip(10, 2, 100, 100);
  EXPECT_EQ(lines[0]->m_vLink.Data()[0].rc.left, 0);
  EXPECT_EQ(lines[0]->m_vLink.Data()[0].rc.right, 14);
  EXPECT_EQ(lines[0]->m_vLink.Data()[0].rc.top, -2);
}

TEST_F(RichView, ClickingALinkPostsItsEventOnce) {
  c.Create(7, env.Wnd());
  AddLine(c, Text(3, 5, L"first"), 0, 0, 100);
  AddLine(c, Text(3, 9, L"second"), 0, 0, 100);
  c.SetClip(0, 0, 100, 100);
  c.SetPos(10, 20);
  env.Commands();
  const long onFirst = Pos(15, 25), onSecond = Pos(15, 39), off = Pos(90, 25);

  struct Case {
    DWORD keys;
    uint32_t detail;
  } cases[] = {{0, 0}, {MK_LBUTTON, 0}, {MK_SHIFT, 2}, {MK_CONTROL, 1}, {MK_LBUTTON | MK_SHIFT, 2}};
  for (const Case& k : cases) {
    EXPECT_EQ(c.OnLButtonDown(k.keys, onFirst), 1);
    EXPECT_EQ(c.m_eState, CRXGUI_Cooking::STATE_DOWN);
    EXPECT_EQ(c.m_dwLinkID, 5u);
    EXPECT_EQ(c.OnLButtonUp(k.keys, onFirst), 1);
    auto posted = env.Commands();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].first, 7u << 16);
    EXPECT_EQ(tzft::EventCode(posted[0].second), 1501u);
    EXPECT_EQ(tzft::Detail(posted[0].second), k.detail) << k.keys;
    EXPECT_EQ(c.m_eState, CRXGUI_Cooking::STATE_NORMAL);
    EXPECT_EQ(c.m_listClickData.back(), L"first");
  }
  // Pressing and releasing elsewhere posts nothing and leaves the state 0.
  EXPECT_EQ(c.OnLButtonDown(0, off), 0);
  EXPECT_EQ(c.OnLButtonUp(0, off), 0);
  EXPECT_TRUE(env.Commands().empty());
  // Pressing on a link and releasing elsewhere resets the state.
  c.OnLButtonDown(0, onFirst);
  EXPECT_EQ(c.OnLButtonUp(0, off), 0);
  EXPECT_EQ(c.m_eState, CRXGUI_Cooking::STATE_NORMAL);
  EXPECT_TRUE(env.Commands().empty());
  // Hover: onto a link, then off all links.
  EXPECT_EQ(c.OnMouseMove(0, onSecond), 1);
  EXPECT_EQ(c.m_eState, CRXGUI_Cooking::STATE_FOCUS);
  EXPECT_EQ(c.m_dwLinkID, 9u);
  EXPECT_EQ(c.OnMouseMove(0, onSecond), 1);
  EXPECT_EQ(c.OnMouseMove(0, off), 0);
  EXPECT_EQ(c.m_eState, CRXGUI_Cooking::STATE_NORMAL);
  // Pressed on one link, moved onto another: hovered, and the release posts nothing.
  c.OnLButtonDown(0, onFirst);
  c.OnMouseMove(MK_LBUTTON, onSecond);
  EXPECT_EQ(c.m_eState, CRXGUI_Cooking::STATE_FOCUS);
  EXPECT_EQ(c.OnLButtonUp(0, onSecond), 1);
  EXPECT_TRUE(env.Commands().empty());
  // Eleven clicks keep the last ten data strings.
  c.m_listClickData.clear();
  for (int i = 0; i < 11; ++i) {
    c.OnLButtonDown(0, i % 2 ? onSecond : onFirst);
    c.OnLButtonUp(0, i % 2 ? onSecond : onFirst);
  }
  EXPECT_EQ(c.m_listClickData.size(), 10u);
  EXPECT_EQ(c.m_listClickData.front(), L"second");
  EXPECT_EQ(env.Commands().size(), 11u);
  // Hidden: nothing is taken.
  c.Show(0);
  EXPECT_EQ(c.OnLButtonDown(0, onFirst), 0);
}

TEST_F(RichView, EmbeddedControlsSitOnTheLineBottomAndClipToTheView) {
  std::vector<CRXGUI_Cooking_Element*> row = Text(1);
  row.push_back(Colour(20, 10, 2));
  row.push_back(Text(1)[0]);
  CRXGUI_Cooking_Line* line = AddLine(c, row, 0, 0, 200);
  ASSERT_EQ(line->m_dwHeight, 14u);
  CRXGUI_Control* rect = line->m_vControl.Data()[0]->m_pControl;
  c.SetClip(0, 0, 200, 100);
  EXPECT_EQ(rect->m_nX, 10);
  EXPECT_EQ(rect->m_nY, 4);
  EXPECT_TRUE(rect->m_bShow);
  auto chars = tzft::Chars(c);
  EXPECT_EQ(chars[1]->m_ptDraw.x, 8 + 2 + 20);
  // Half of it outside: clipped to its visible half, still shown.
  c.SetClip(0, 0, 20, 100);
  EXPECT_EQ(rect->m_rcClip.left, 0);
  EXPECT_EQ(rect->m_rcClip.right, 10);
  EXPECT_EQ(rect->m_rcClip.bottom, 10);
  EXPECT_TRUE(rect->m_bShow);
  c.SetClip(0, 9, 100, 100);
  EXPECT_EQ(rect->m_nY, 4 - 9);
  EXPECT_EQ(rect->m_rcClip.top, 5);
  EXPECT_EQ(rect->m_rcClip.bottom, 5);
  c.SetClip(0, 30, 100, 100);
  EXPECT_FALSE(rect->m_bShow);
  EXPECT_EQ(c.Query(30), rect);
  EXPECT_EQ(c.Query(31), nullptr);
}

TEST_F(RichView, ReBuildWrapsAgainAndKeepsBreakGaps) {
  std::vector<CRXGUI_Cooking_Element*> first = Text(4);
  first.push_back(End());
  AddLine(c, first, 2, 0, 100);
  CRXGUI_Cooking_Line* spacer = AddLine(c, {End(5)}, 2, 5, 100);
  spacer->m_dwHeight = 5;
  std::vector<CRXGUI_Cooking_Element*> last = Text(2);
  last.push_back(End());
  AddLine(c, last, 0, 0, 100);

  c.ReBuild(16, 0);
  auto lines = Lines(c);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->m_vElement.Size(), 2u);
  EXPECT_EQ(lines[1]->m_vElement.Size(), 3u);  // two characters and the line end
  EXPECT_EQ(lines[2]->m_vElement.Size(), 1u);
  EXPECT_EQ(lines[2]->SignedHeight(), 5);
  EXPECT_EQ(lines[3]->m_vElement.Size(), 3u);
  EXPECT_EQ(lines[1]->m_dwAlign, 2u);  // the old spacer line now holds text, centred
  EXPECT_EQ(lines[3]->m_dwAlign, 0u);  // a new line takes the alignment of the one before
  EXPECT_EQ(lines[0]->m_nStartX, 0);   // centred in 16: the two characters fill it
  EXPECT_EQ(c.m_dwWidth, 16u);
  EXPECT_EQ(c.m_dwHeight, 14u * 3 + 5);

  c.ReBuild(100, 0);
  lines = Lines(c);
  ASSERT_EQ(lines.size(), 3u);  // the line no longer needed is gone
  EXPECT_EQ(lines[0]->m_vElement.Size(), 5u);
  EXPECT_EQ(lines[0]->m_nStartX, (100 - 32) / 2);
  EXPECT_EQ(lines[1]->SignedHeight(), 5);
  EXPECT_EQ(lines[2]->m_dwAlign, 0u);  // reused lines keep their alignment
  EXPECT_EQ(c.m_dwHeight, 14u * 2 + 5);
}

TEST_F(RichView, NegativeSpacerLinesPullTheNextLineUp) {
  AddLine(c, Text(1), 0, 0, 100);
  CRXGUI_Cooking_Line* spacer = AddLine(c, {End(-4)}, 0, 0, 100);
  spacer->m_dwHeight = static_cast<DWORD>(-4);
  AddLine(c, Text(1, 3, L"x"), 0, 0, 100);
  c.m_dwHeight = 24;
  c.SetClip(0, 0, 100, 100);
  auto lines = Lines(c);
  ASSERT_EQ(lines[2]->m_vLink.Size(), 1u);
  EXPECT_EQ(lines[2]->m_vLink.Data()[0].rc.top, 10);
  EXPECT_EQ(tzft::Chars(c)[1]->m_ptDraw.y, 10 + 4);
  c.ReBuild(100, 0);
  EXPECT_EQ(c.m_dwHeight, 24u);
}
