// Timers, progress bars, timer progress bars and sliders: the timer's alpha reference, the
// split of a bar between its full and empty images, time-driven positions, and the slider's
// value, thumb offset, dragging and event 1701 over ranges that start at, above and below 0.
#include <vector>

#include "RXGUI_Progress.h"
#include "RXGUI_Slider.h"
#include "RXGUI_Timer.h"
#include "test_rich_fixture.h"
#include "test_sprite_queue.h"

using tzft::Pos;
typedef CRXGraphics_SpriteMgr SM;

namespace {

class ValueControls : public ::testing::Test {
protected:
  tzft::Env env;
  tzft::OwnTexture texture{128, 64};
  void SetUp() override {
    ASSERT_TRUE(texture.ok());
    env.Commands();
    tzft::ClearSprites();
  }
  // Event codes and details posted since the last call, as code << 16 | detail.
  std::vector<uint32_t> Events() {
    std::vector<uint32_t> v;
    for (auto& c : env.Commands()) v.push_back(c.second);
    return v;
  }
  static uint32_t E(uint32_t code, uint32_t detail = 0) { return code << 16 | detail; }
  std::vector<tzft::Sprite> Drawn() {
    std::vector<tzft::Sprite> q = tzft::Queued(texture.get());
    tzft::ClearSprites();
    return q;
  }
};

}  // namespace

TEST_F(ValueControls, TimerAlphaReferenceFollowsTheElapsedShare) {
  CRXGUI_Timer timer;
  ASSERT_EQ(timer.Create(nullptr, 3), 1);
  EXPECT_EQ(timer.m_dwType, 9u);
  EXPECT_EQ(timer.m_dwWnd, 0u);
  EXPECT_EQ(timer.m_vSub.Size(), 1u);
  RECT cell = {32, 0, 63, 31};
  timer.SetSub(1, &cell, 1);
  timer.SetPos(4, 6);
  timer.m_pTexture = texture.get();
  timer.SetTotalSec(10.0);
  for (int i = 0; i < 5; ++i) timer.Process(1.0);
  EXPECT_DOUBLE_EQ(timer.m_dNowSec, 5.0);
  timer.Draw(0.0, 0, nullptr);
  std::vector<tzft::Sprite> q = Drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].op, SM::DRAWOP_MASKMUL);
  EXPECT_EQ(q[0].alphaRef, 127);  // trunc(5 * 255 / 10)
  EXPECT_EQ(q[0].x0, 4.0f);
  EXPECT_EQ(q[0].Width(), 32.0f);
  EXPECT_EQ(q[0].sx0, 32);
  // Past the total the elapsed time stops at it.
  timer.Process(7.5);
  EXPECT_DOUBLE_EQ(timer.m_dNowSec, 10.0);
  EXPECT_EQ(timer.AlphaRef(), 255);
  // A total of 0 draws with 255; a time set outside the total stays within a byte.
  struct Case {
    double total, now;
    BYTE ref;
  } cases[] = {{0.0, 3.0, 255}, {10.0, 0.0, 0}, {10.0, 1.0, 25}, {10.0, 20.0, 255}, {10.0, -4.0, 0}};
  for (const Case& k : cases) {
    timer.SetTotalSec(k.total);
    timer.SetNowSec(k.now);
    EXPECT_EQ(timer.AlphaRef(), k.ref) << k.total << " " << k.now;
  }
  // Hidden or without a loaded texture: nothing.
  timer.Show(0);
  timer.Draw(0.0, 0, nullptr);
  timer.Show(1);
  timer.m_pTexture = nullptr;
  timer.Draw(0.0, 0, nullptr);
  EXPECT_TRUE(Drawn().empty());
  CRXGUI_Timer* made = CRXGUI_Timer::NewTimer();
  EXPECT_EQ(made->m_dwType, 9u);
  RX_DELETE(made);
}

TEST_F(ValueControls, ProgressBarSplitsBetweenFullAndEmptyImages) {
  CRXGUI_Progress bar;
  ASSERT_EQ(bar.Create(nullptr, 4, env.Wnd()), 1);
  EXPECT_EQ(bar.m_dwType, 13u);
  EXPECT_EQ(bar.m_vSub.Size(), 2u);
  EXPECT_EQ(bar.m_dwRange, 100u);
  RECT empty = {0, 0, 99, 9}, full = {0, 10, 99, 19};
  bar.SetSub(&empty, &full);
  EXPECT_EQ(bar.m_rcClip.right, 100);
  EXPECT_EQ(bar.m_rcClip.bottom, 10);
  bar.CRXGUI_Control::SetPos(10, 20);
  bar.CRXGUI_Control::SetAlpha(0x80);
  bar.m_pTexture = texture.get();
  bar.SetPos(30u);
  EXPECT_EQ(bar.Pos(), 30u);
  bar.Draw(0.0, 0, nullptr);
  std::vector<tzft::Sprite> q = Drawn();
  ASSERT_EQ(q.size(), 2u);
  // 30 pixels of the full image, then 70 of the empty one beside them.
  EXPECT_EQ(q[0].x0, 10.0f);
  EXPECT_EQ(q[0].Width(), 30.0f);
  EXPECT_EQ(q[0].sy0, 10);
  EXPECT_EQ(q[0].sx0, 0);
  EXPECT_EQ(q[1].x0, 40.0f);
  EXPECT_EQ(q[1].Width(), 70.0f);
  EXPECT_EQ(q[1].sx0, 30);
  EXPECT_EQ(q[1].sy0, 0);
  EXPECT_EQ(q[0].op, SM::DRAWOP_ALPHABLEND);
  EXPECT_EQ(q[0].colour >> 24, 0x80u);
  // Positions past the range are held to it; a full bar draws only the full image.
  bar.SetPos(150u);
  EXPECT_EQ(bar.Pos(), 100u);
  bar.Draw(0.0, 0, nullptr);
  q = Drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].Width(), 100.0f);
  EXPECT_EQ(q[0].sy0, 10);
  // A range of 0 draws the bar empty.
  bar.SetRange(0);
  bar.Draw(0.0, 0, nullptr);
  q = Drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].sy0, 0);
  EXPECT_EQ(q[0].Width(), 100.0f);
  // One area cut into the two cells.
  RECT area = {0, 0, 99, 19};
  bar.SetSub(&area, 0);
  EXPECT_EQ(bar.Sub(1)->top, 10);
  EXPECT_EQ(bar.Sub(0)->bottom, 9);
  bar.m_pTexture = nullptr;
  // Nothing posted by a progress bar.
  EXPECT_TRUE(Events().empty());
}

TEST_F(ValueControls, TimerProgressFillsOrEmptiesWithTime) {
  CRXGUI_TimerProgress bar;
  ASSERT_EQ(bar.Create(nullptr, 5, 0), 1);
  EXPECT_EQ(bar.m_dwType, 13u);
  RECT empty = {0, 0, 99, 9}, full = {0, 10, 99, 19};
  bar.SetSub(&empty, &full);
  bar.m_pTexture = texture.get();
  bar.SetTotalSec(4.0);
  // Emptying: full at elapsed 0, empty at the total.
  bar.SetIsAdd(0);
  bar.Draw(0.0, 0, nullptr);
  EXPECT_EQ(bar.Pos(), 100u);
  std::vector<tzft::Sprite> q = Drawn();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].sy0, 10);
  bar.Process(1.0);
  bar.Draw(0.0, 0, nullptr);
  EXPECT_EQ(bar.Pos(), 75u);
  bar.Process(10.0);
  EXPECT_DOUBLE_EQ(bar.m_dNowSec, 4.0);
  bar.Draw(0.0, 0, nullptr);
  EXPECT_EQ(bar.Pos(), 0u);
  // Filling.
  bar.SetIsAdd(1);
  bar.SetNowSec(1.0);
  bar.Draw(0.0, 0, nullptr);
  EXPECT_EQ(bar.Pos(), 25u);
  // A total of 0 is position 0; elapsed times outside the total stay within the range.
  struct Case {
    double total, now;
    int add;
    DWORD pos;
  } cases[] = {{0.0, 1.0, 1, 0}, {0.0, 1.0, 0, 100}, {4.0, 9.0, 1, 100}, {4.0, 9.0, 0, 0}, {4.0, -1.0, 1, 0},
               {4.0, -1.0, 0, 100}};
  for (const Case& k : cases) {
    bar.SetTotalSec(k.total);
    bar.SetNowSec(k.now);
    bar.SetIsAdd(k.add);
    EXPECT_EQ(bar.TimePos(), k.pos) << k.total << " " << k.now << " " << k.add;
  }
  bar.m_pTexture = nullptr;
  tzft::ClearSprites();
}

namespace {

// A horizontal slider at (20, 30): a 10 x 10 thumb on 110 pixels of track, range 0 to 10.
void MakeSlider(CRXGUI_Slider& s, DWORD wnd) {
  ASSERT_EQ(s.Create(nullptr, 6, wnd), 1);
  RECT thumb = {0, 0, 9, 9};
  s.SetSub(&thumb);
  s.SetHV(1);
  s.SetPixels(110);
  s.SetRange(0, 10);
  s.SetPos(20, 30);
}

}  // namespace

TEST_F(ValueControls, SliderValueOffsetAndDrag) {
  CRXGUI_Slider s;
  MakeSlider(s, env.Wnd());
  EXPECT_EQ(s.m_dwType, 14u);
  EXPECT_EQ(s.Width(), 110u);
  EXPECT_EQ(s.Height(), 10u);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1701)}));  // SetRange sets the value again
  s.SetValue(5);
  EXPECT_EQ(s.Value(), 5);
  EXPECT_EQ(s.m_nOffset, 50);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1701)}));
  // A press on the track makes the thumb jump: x + 60 is trunc(11 * 55 / 100) = 6.
  EXPECT_EQ(s.OnLButtonDown(MK_LBUTTON, Pos(80, 35)), 1);
  EXPECT_EQ(s.m_bDrag, 1);
  EXPECT_EQ(s.Value(), 6);
  EXPECT_EQ(s.m_nOffset, 60);
  // Dragging posts once per move; past the ends the value stops at the range.
  EXPECT_EQ(s.OnMouseMove(MK_LBUTTON, Pos(500, 90)), 1);
  EXPECT_EQ(s.Value(), 10);
  EXPECT_EQ(s.m_nOffset, 100);
  EXPECT_EQ(s.OnMouseMove(MK_LBUTTON, Pos(0, 35)), 1);
  EXPECT_EQ(s.Value(), 0);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1701), E(1701), E(1701)}));
  // Release: 1 on the track, 0 elsewhere; afterwards moves change nothing.
  EXPECT_EQ(s.OnLButtonUp(0, Pos(500, 35)), 0);
  EXPECT_EQ(s.m_bDrag, 0);
  EXPECT_EQ(s.OnLButtonUp(0, Pos(25, 35)), 1);
  EXPECT_EQ(s.OnMouseMove(0, Pos(80, 35)), 0);
  EXPECT_EQ(s.Value(), 0);
  // A press off the track (right of it, below it) is not taken.
  EXPECT_EQ(s.OnLButtonDown(0, Pos(130, 35)), 0);
  EXPECT_EQ(s.OnLButtonDown(0, Pos(25, 40)), 0);
  EXPECT_EQ(s.m_bDrag, 0);
  // Beyond the maximum: held to it, and still posted.
  Events();
  s.SetValue(99);
  EXPECT_EQ(s.Value(), 10);
  EXPECT_EQ(s.m_nOffset, 100);
  EXPECT_EQ(Events(), (std::vector<uint32_t>{E(1701)}));
  // Hidden: no input.
  s.Show(0);
  EXPECT_EQ(s.OnLButtonDown(0, Pos(80, 35)), 0);
  EXPECT_FALSE(s.m_BKImage.m_bShow);
  // Without a window nothing is posted.
  CRXGUI_Slider quiet;
  MakeSlider(quiet, 0);
  quiet.SetValue(3);
  EXPECT_TRUE(Events().empty());
}

TEST_F(ValueControls, SliderRangesThatDoNotStartAtZero) {
  CRXGUI_Slider s;
  MakeSlider(s, 0);
  // 10 to 20: the current value 0 comes up to the minimum, the thumb at the start.
  s.SetRange(10, 20);
  EXPECT_EQ(s.Value(), 10);
  EXPECT_EQ(s.m_nOffset, 0);
  struct Case {
    int value, offset;
  } upper[] = {{10, 0}, {15, 50}, {16, 60}, {20, 100}, {5, 0}, {25, 100}};
  for (const Case& k : upper) {
    s.SetValue(k.value);
    EXPECT_EQ(s.m_nOffset, k.offset) << k.value;
  }
  // Dragging to x + 60 gives 10 + trunc(11 * 55 / 100) = 16, back to the start 10.
  s.OnLButtonDown(0, Pos(80, 35));
  EXPECT_EQ(s.Value(), 16);
  EXPECT_EQ(s.m_nOffset, 60);
  s.OnMouseMove(0, Pos(20, 35));
  EXPECT_EQ(s.Value(), 10);
  s.OnLButtonUp(0, Pos(20, 35));
  // A range around 0.
  s.SetRange(-10, 10);
  s.SetValue(0);
  EXPECT_EQ(s.m_nOffset, 50);
  s.OnLButtonDown(0, Pos(20 + 5 + 50, 35));
  EXPECT_EQ(s.Value(), 0);  // -10 + trunc(21 * 50 / 100)
  s.OnLButtonUp(0, Pos(0, 0));
  // One value: the thumb stays at the start.
  s.SetRange(7, 7);
  s.SetValue(9);
  EXPECT_EQ(s.Value(), 7);
  EXPECT_EQ(s.m_nOffset, 0);
  // A track no longer than the thumb: dragging leaves the value alone.
  s.SetRange(0, 10);
  s.SetValue(4);
  s.SetPixels(10);
  s.OnLButtonDown(0, Pos(25, 35));
  EXPECT_EQ(s.Value(), 4);
}

TEST_F(ValueControls, VerticalSliderAndItsTrackImage) {
  CRXGUI_Slider s;
  ASSERT_EQ(s.Create(nullptr, 7, 0), 1);
  RECT thumb = {0, 0, 9, 19};  // 10 wide, 20 high
  s.SetSub(&thumb);
  s.SetHV(0);
  s.SetPixels(120);
  s.SetRange(0, 10);
  EXPECT_EQ(s.Width(), 10u);
  EXPECT_EQ(s.Height(), 120u);
  EXPECT_EQ(s.m_BKImage.Width(), 10u);
  EXPECT_EQ(s.m_BKImage.Height(), 120u);
  s.SetValue(5);
  EXPECT_EQ(s.m_nOffset, 50);  // (120 - 20) / 10 * 5
  s.SetPos(40, 10);
  s.OnLButtonDown(0, Pos(45, 10 + 10 + 30));  // p = 30 of a span of 100
  EXPECT_EQ(s.Value(), 3);
  s.OnLButtonUp(0, Pos(45, 50));
  // The track image moves with the slider and is drawn first, the thumb over it.
  RECT track = {0, 32, 9, 63};
  s.m_BKImage.Create(nullptr, 10, 120, 0, 0);
  s.m_BKImage.SetSub(&track, 0);
  s.m_BKImage.SetPos(40, 10);
  s.SetPixels(120);
  s.SetPos(50, 20);
  EXPECT_EQ(s.m_BKImage.m_nX, 50);
  EXPECT_EQ(s.m_BKImage.m_nY, 20);
  s.m_pTexture = texture.get();
  s.m_BKImage.m_pTexture = texture.get();
  s.Draw(0.0, 0, nullptr);
  std::vector<tzft::Sprite> q = Drawn();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].y0, 20.0f);
  EXPECT_EQ(q[0].Height(), 120.0f);
  EXPECT_EQ(q[0].sy0, 32);
  EXPECT_EQ(q[1].x0, 50.0f);
  EXPECT_EQ(q[1].y0, 20.0f + s.m_nOffset);
  EXPECT_EQ(q[1].Height(), 20.0f);
  // Without the thumb's texture neither is drawn.
  s.m_pTexture = nullptr;
  s.Draw(0.0, 0, nullptr);
  EXPECT_TRUE(Drawn().empty());
  s.m_BKImage.m_pTexture = nullptr;
  // Copies take every member.
  CRXGUI_Slider copy(s);
  EXPECT_EQ(copy.Value(), 3);
  EXPECT_EQ(copy.m_dwPixels, 120u);
  EXPECT_EQ(copy.m_BKImage.m_nX, 50);
}
