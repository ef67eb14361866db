// Scroll bars: two step buttons around a slider.
#include "RXGUI_ScrollBar.h"

#include "RXGUI_Dialog.h"
#include "RXKernel_Memory.h"

// Lays two buttons around a slider and turns button clicks into slider moves. SetPos chains the
// parts along the slider's direction, and SetPixels runs it again when the track changes. Mouse
// input goes to the parts directly; a release that a button accepts changes the slider's value by
// Step and then posts an event, by which the owner learns that it should scroll.
CRXGUI_ScrollBar::CRXGUI_ScrollBar() : m_dwMoveOffset(0) { m_dwType = 15; }

CRXGUI_ScrollBar::~CRXGUI_ScrollBar() {}

CRXGUI_ScrollBar* CRXGUI_ScrollBar::NewScrollBar() { return RX_NEW(CRXGUI_ScrollBar, 1); }

void CRXGUI_ScrollBar::OnPush(CRXGUI_Dialog* pDialog) {
  CRXGUI_Control::OnPush(pDialog);
  m_Button[0].OnPush(pDialog);
  m_Button[1].OnPush(pDialog);
  m_Slider.OnPush(pDialog);
}

// With y 20, a button 16 high and 100 pixels of track, the slider starts at 36 and button 1 at
// 136. A slider that runs across applies the same sum to x.
void CRXGUI_ScrollBar::SetPos(int x, int y) {
  CRXGUI_Control::SetPos(x, y);
  m_Button[0].SetPos(x, y);
  const bool across = m_Slider.m_bHV != 0;
  const int sx = across ? x + static_cast<int>(m_Button[0].Width()) : x;
  const int sy = across ? y : y + static_cast<int>(m_Button[0].Height());
  m_Slider.SetPos(sx, sy);
  const int pixels = static_cast<int>(m_Slider.m_dwPixels);
  m_Button[1].SetPos(across ? sx + pixels : sx, across ? sy : sy + pixels);
}

DWORD CRXGUI_ScrollBar::Width() {
  DWORD w = m_Button[1].Width();
  if (m_Button[0].Width() > w) w = m_Button[0].Width();
  if (m_Slider.Width() > w) w = m_Slider.Width();
  return w;
}

DWORD CRXGUI_ScrollBar::Height() { return m_Button[0].Height() + m_Slider.Height() + m_Button[1].Height(); }

void CRXGUI_ScrollBar::SetPixels(DWORD pixels) {
  m_Slider.SetPixels(pixels);
  // Button 1 sits at the end of the track, so a new length has to move it.
  SetPos(m_nX, m_nY);
}

CRXGUI_Button* CRXGUI_ScrollBar::GetButton(BYTE index) { return index < 2 ? &m_Button[index] : nullptr; }

int CRXGUI_ScrollBar::Step() {
  if (m_dwMoveOffset != 0) return static_cast<int>(m_dwMoveOffset > 0x7FFFFFFF ? 0x7FFFFFFF : m_dwMoveOffset);
  // A maximum of 300 gives a step of 30; the division drops any remainder.
  return m_Slider.m_nMax / 10;
}

void CRXGUI_ScrollBar::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  m_Button[0].Draw(seconds, debug, pCache);
  m_Slider.Draw(seconds, debug, pCache);
  m_Button[1].Draw(seconds, debug, pCache);
  CRXGUI_Control::Draw(seconds, debug, pCache);
}

void CRXGUI_ScrollBar::Process(double seconds) {
  m_Button[0].Process(seconds);
  m_Slider.Process(seconds);
  m_Button[1].Process(seconds);
  CRXGUI_Control::Process(seconds);
}

// Each part sees the move even when another part took it. Joining the calls themselves with ||
// would keep it from the later ones.
int CRXGUI_ScrollBar::OnMouseMove(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  const int a = m_Button[0].OnMouseMove(keys, pos);
  const int b = m_Slider.OnMouseMove(keys, pos);
  const int c = m_Button[1].OnMouseMove(keys, pos);
  return a || b || c ? 1 : 0;
}

int CRXGUI_ScrollBar::OnLButtonDown(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  if (m_Button[0].OnLButtonDown(keys, pos)) return 1;
  if (m_Slider.OnLButtonDown(keys, pos)) return 1;
  return m_Button[1].OnLButtonDown(keys, pos) ? 1 : 0;
}

int CRXGUI_ScrollBar::OnLButtonUp(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  const int up = m_Button[0].OnLButtonUp(keys, pos);
  if (up) {
    // In 64 bits: a value near the range's end never wraps.
    const long long v = static_cast<long long>(m_Slider.m_nValue) - Step();
    // Value 5 with a step of 30 hands -25 to SetValue; the limit here only keeps the cast within
    // int.
    m_Slider.SetValue(v < -0x7FFFFFFFLL - 1 ? -0x7FFFFFFF - 1 : static_cast<int>(v));
    // Posted after SetValue, so a handler of the event finds the new value in the slider.
    PostEvent(EVENT_SCROLL_UP);
  }
  // The slider gets the release even when button 0 has already taken it.
  const int slider = m_Slider.OnLButtonUp(keys, pos);
  if (m_Button[1].OnLButtonUp(keys, pos)) {
    const long long v = static_cast<long long>(m_Slider.m_nValue) + Step();
    m_Slider.SetValue(v > 0x7FFFFFFFLL ? 0x7FFFFFFF : static_cast<int>(v));
    PostEvent(EVENT_SCROLL_DOWN);
    return 1;
  }
  return slider || up ? 1 : 0;
}
