// The scroll bar and the rich view: layout of the parts, button steps with their events,
// the scroll range [0, text height - view height], scrolling by the slider's events,
// SetXML's return to the top and SetSize's re-wrap.
#include "RXGUI_Rich.h"
#include "test_rich_fixture.h"

using tzft::EventCode;
using tzft::Pos;

namespace {

constexpr WORD kRich = 30, kBar = 31, kUp = 32, kDown = 33, kSlider = 34, kText = 35;
constexpr int kScrollX = 10, kScrollY = 10;
constexpr DWORD kButton = 16;  // the buttons are 16 x 16
constexpr DWORD kPixels = 168;  // so the bar is 200 high
constexpr DWORD kTextWidth = 100;

class RichScroll : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_Rich rich;

  void SetUp() override {
    const DWORD wnd = env.Wnd();
    rich.Create(nullptr, kRich, wnd);
    CRXGUI_ScrollBar& bar = rich.m_ScrollBar;
    bar.Create(nullptr, kBar, wnd);
    RECT buttons = {0, 0, 4 * static_cast<LONG>(kButton) - 1, static_cast<LONG>(kButton) - 1};
    bar.m_Button[0].Create(nullptr, kUp, wnd);
    bar.m_Button[0].SetSub(&buttons, 1);
    bar.m_Button[1].Create(nullptr, kDown, wnd);
    bar.m_Button[1].SetSub(&buttons, 1);
    RECT thumb = {0, 0, static_cast<LONG>(kButton) - 1, 9};
    bar.m_Slider.Create(nullptr, kSlider, wnd);
    bar.m_Slider.SetSub(&thumb);
    rich.m_Cooking.Create(kText, wnd);
    rich.m_Cooking.SetDefault("arial", 12, 0xFFFFFFFFu, kTextWidth);
    rich.SetShowType(CRXGUI_Rich::SHOW_RIGHT);
    rich.SetSize(kTextWidth, kPixels);
    rich.SetPos(kScrollX, kScrollY);
    env.Commands();
  }

  // A text of the given height: one spacer line.
  void TextOfHeight(int height, int append = 0) {
    rich.SetXML((L"<Root><div><br Gap = " + std::to_wstring(height) + L"/></div></Root>").c_str(), append, 0);
  }
  CRXGUI_Slider& Slider() { return rich.m_ScrollBar.m_Slider; }
  // (control id, event code) of the events posted since the last call.
  std::vector<std::pair<uint32_t, uint32_t>> Events() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const auto& c : env.Commands()) out.emplace_back(c.first >> 16, EventCode(c.second));
    return out;
  }
  // Clicks a button of the scroll bar through the rich view; the view then takes the
  // commands posted, as its dialog would hand them on.
  void Click(int button) {
    CRXGUI_Button& b = rich.m_ScrollBar.m_Button[button];
    const long at = Pos(b.m_nX + 3, b.m_nY + 3);
    EXPECT_EQ(rich.OnLButtonDown(MK_LBUTTON, at), 1);
    EXPECT_EQ(rich.OnLButtonUp(0, at), 1);
  }
  void Deliver(const std::vector<std::pair<uint32_t, uint32_t>>& events) {
    for (const auto& e : events) rich.OnCommand(e.first << 16, static_cast<long>(e.second << 16));
  }
};

TEST_F(RichScroll, PartsAreLaidOutDownTheBar) {
  CRXGUI_ScrollBar& bar = rich.m_ScrollBar;
  EXPECT_EQ(bar.m_dwType, 15u);
  EXPECT_EQ(rich.m_dwType, 12u);
  EXPECT_EQ(bar.Height(), 200u);
  EXPECT_EQ(bar.Width(), kButton);
  EXPECT_EQ(rich.Width(), kButton + kTextWidth);
  EXPECT_EQ(rich.Height(), 200u);
  // Show type 1: the text at the position, the bar right of it.
  EXPECT_EQ(rich.m_Cooking.m_nX, kScrollX);
  EXPECT_EQ(bar.m_nX, kScrollX + static_cast<int>(kTextWidth));
  EXPECT_EQ(bar.m_Button[0].m_nY, kScrollY);
  EXPECT_EQ(bar.m_Slider.m_nY, kScrollY + static_cast<int>(kButton));
  EXPECT_EQ(bar.m_Button[1].m_nY, kScrollY + static_cast<int>(kButton + kPixels));
  EXPECT_EQ(bar.GetButton(1), &bar.m_Button[1]);
  EXPECT_EQ(bar.GetButton(2), nullptr);
  // Show type 0: the bar first (with its offset), the text after button 0's width.
  rich.SetScrollBarOffsetX(3);
  rich.SetShowType(CRXGUI_Rich::SHOW_LEFT);
  EXPECT_EQ(bar.m_nX, kScrollX + 3);
  EXPECT_EQ(rich.m_Cooking.m_nX, kScrollX + static_cast<int>(kButton));
  EXPECT_EQ(bar.m_bShow, 1);
  // Show type 2: the bar hidden, not moved, and still counted in the width.
  rich.SetShowType(CRXGUI_Rich::SHOW_HIDE);
  EXPECT_EQ(bar.m_bShow, 0);
  EXPECT_EQ(bar.m_nX, kScrollX + 3);
  EXPECT_EQ(rich.m_Cooking.m_nX, kScrollX);
  EXPECT_EQ(rich.Width(), kButton + kTextWidth);
  // A hidden bar takes no clicks.
  EXPECT_EQ(bar.OnLButtonDown(MK_LBUTTON, Pos(bar.m_Button[0].m_nX + 1, bar.m_Button[0].m_nY + 1)), 0);
  // A horizontal slider puts the parts side by side.
  CRXGUI_ScrollBar across;
  across.m_Button[0].Create(nullptr, 1, 0);
  RECT cells = {0, 0, 63, 15};
  across.m_Button[0].SetSub(&cells, 1);
  across.m_Slider.SetHV(1);
  across.SetPixels(50);
  across.SetPos(5, 7);
  EXPECT_EQ(across.m_Slider.m_nX, 5 + 16);
  EXPECT_EQ(across.m_Slider.m_nY, 7);
  EXPECT_EQ(across.m_Button[1].m_nX, 5 + 16 + 50);
}

TEST_F(RichScroll, TheRangeIsTheTextBelowTheView) {
  struct Case {
    int text;
    int max;
  };
  for (const Case& c : {Case{500, 300}, Case{150, 0}, Case{200, 0}, Case{201, 1}}) {
    SCOPED_TRACE(c.text);
    TextOfHeight(c.text);
    EXPECT_EQ(rich.m_Cooking.m_dwHeight, static_cast<DWORD>(c.text));
    EXPECT_EQ(Slider().m_nMin, 0);
    EXPECT_EQ(Slider().m_nMax, c.max);
    EXPECT_EQ(Slider().m_nValue, 0);
    // The text shows from the top, as high as the bar.
    EXPECT_EQ(rich.m_Cooking.m_rcView.top, 0);
    EXPECT_EQ(rich.m_Cooking.m_rcView.bottom, 200);
    EXPECT_EQ(rich.m_Cooking.Width(), kTextWidth);
  }
}

TEST_F(RichScroll, ButtonsStepByATenthOfTheMaximumAndPostTheirEvents) {
  TextOfHeight(500);
  env.Commands();
  Click(1);
  auto events = Events();
  EXPECT_EQ(events, (std::vector<std::pair<uint32_t, uint32_t>>{{kDown, 1101}, {kSlider, 1701}, {kBar, 1902}}));
  EXPECT_EQ(Slider().m_nValue, 30);
  Deliver(events);
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, 30);
  EXPECT_EQ(rich.m_Cooking.m_rcView.bottom, 230);
  Click(0);
  events = Events();
  EXPECT_EQ(events, (std::vector<std::pair<uint32_t, uint32_t>>{{kUp, 1101}, {kSlider, 1701}, {kBar, 1901}}));
  EXPECT_EQ(Slider().m_nValue, 0);
  Deliver(events);
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, 0);
  // At the bottom a click still posts 1902 and moves nothing.
  Slider().SetValue(300);
  env.Commands();
  Click(1);
  EXPECT_EQ(Slider().m_nValue, 300);
  EXPECT_EQ(Events().back(), (std::pair<uint32_t, uint32_t>{kBar, 1902}));
  // A move offset replaces the tenth.
  rich.m_ScrollBar.SetMoveOffset(7);
  Click(0);
  EXPECT_EQ(Slider().m_nValue, 293);
  // With a maximum below 10 and no offset the step is 0: the events come, nothing moves.
  rich.m_ScrollBar.SetMoveOffset(0);
  TextOfHeight(205);
  ASSERT_EQ(Slider().m_nMax, 5);
  env.Commands();
  Click(1);
  EXPECT_EQ(Slider().m_nValue, 0);
  EXPECT_EQ(Events().back(), (std::pair<uint32_t, uint32_t>{kBar, 1902}));
  // Other codes do not scroll; a hidden view takes none.
  EXPECT_EQ(rich.OnCommand(0, static_cast<long>(1101u << 16)), 0);
  rich.Show(0);
  EXPECT_EQ(rich.OnCommand(0, static_cast<long>(1701u << 16)), 0);
}

TEST_F(RichScroll, DraggingTheSliderScrollsTheText) {
  TextOfHeight(500);
  env.Commands();
  CRXGUI_Slider& s = Slider();
  // Press on the track at its middle.
  const long at = Pos(s.m_nX + 2, s.m_nY + static_cast<int>(kPixels) / 2);
  EXPECT_EQ(rich.OnLButtonDown(MK_LBUTTON, at), 1);
  EXPECT_GT(s.m_nValue, 100);
  EXPECT_LT(s.m_nValue, 200);
  auto events = Events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), (std::pair<uint32_t, uint32_t>{kSlider, 1701}));
  Deliver(events);
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, s.m_nValue);
  // To the end of the track: the bottom of the text.
  rich.OnMouseMove(MK_LBUTTON, Pos(s.m_nX + 2, s.m_nY + static_cast<int>(kPixels) + 20));
  EXPECT_EQ(s.m_nValue, 300);
  Deliver(Events());
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, 300);
  EXPECT_EQ(rich.OnLButtonUp(0, Pos(s.m_nX + 2, s.m_nY + 5)), 1);
}

TEST_F(RichScroll, SetXmlReturnsToTheTopUnlessAppending) {
  TextOfHeight(500);
  Slider().SetValue(120);
  TextOfHeight(100, 1);  // appended: 600 high, the value kept
  EXPECT_EQ(Slider().m_nMax, 400);
  EXPECT_EQ(Slider().m_nValue, 120);
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, 120);
  TextOfHeight(250);  // replaced: back to the top
  EXPECT_EQ(Slider().m_nMax, 50);
  EXPECT_EQ(Slider().m_nValue, 0);
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, 0);
  // An appended text that shortens the range re-clamps the value.
  TextOfHeight(500);
  Slider().SetValue(300);
  rich.m_Cooking.m_dwMaxLines = 2;  // the line limit drops old lines
  TextOfHeight(10, 1);
  EXPECT_LE(Slider().m_nValue, Slider().m_nMax);
  EXPECT_EQ(rich.m_Cooking.m_rcView.top, Slider().m_nValue);
  // The narrow form (scripts) reads the ANSI code page.
  rich.m_Cooking.m_dwMaxLines = 0xFFFFFFFF;
  rich.SetXML("<Root><div><char>\xD6\xD0</char></div></Root>", 0, 0);
  ASSERT_EQ(tzft::Chars(rich.m_Cooking).size(), 1u);
  EXPECT_EQ(tzft::Chars(rich.m_Cooking)[0]->m_pChar, tzft::GlyphOf(L'中'));
}

TEST_F(RichScroll, SetSizeReWrapsOnlyForAnotherWidth) {
  const std::wstring word = L"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
  rich.SetXML((L"<Root><div><char>" + word + L"</char></div></Root>").c_str(), 0, 0);
  const DWORD oneLine = rich.m_Cooking.m_dwHeight;
  const size_t lines = tzft::Lines(rich.m_Cooking).size();
  rich.SetSize(kTextWidth, kPixels);
  EXPECT_EQ(tzft::Lines(rich.m_Cooking).size(), lines);
  EXPECT_EQ(rich.m_Cooking.m_dwHeight, oneLine);
  // A narrow width wraps the text into many lines before the range is made.
  rich.SetSize(20, 40);
  EXPECT_EQ(rich.m_Cooking.m_dwWidth, 20u);
  EXPECT_GT(tzft::Lines(rich.m_Cooking).size(), lines);
  const DWORD H = rich.m_ScrollBar.Height();
  EXPECT_EQ(H, 2 * kButton + 40);
  ASSERT_GT(rich.m_Cooking.m_dwHeight, H);
  EXPECT_EQ(Slider().m_nMax, static_cast<int>(rich.m_Cooking.m_dwHeight - H));
  EXPECT_EQ(rich.m_Cooking.Width(), 20u);
  EXPECT_EQ(rich.m_Cooking.Height(), H);
}

}  // namespace
