// The rich view: a rich text scrolled by a scroll bar.
#include "RXGUI_Rich.h"

#include "RXGUI_Dialog.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

// Joins a text and a scroll bar into one control and keeps the two in step. New markup or a new
// size goes through SetSize, which wraps the text, sets the slider's range from the text height
// and clips the text at the slider's value. Later scrolling comes back as events to OnCommand,
// which only moves the clip. Left-button and move input is offered to the bar first and then to
// the text.
CRXGUI_Rich::CRXGUI_Rich() : m_byShowType(SHOW_LEFT), m_nScrollBarOffsetX(0) { m_dwType = 12; }

CRXGUI_Rich::~CRXGUI_Rich() {}

CRXGUI_Rich* CRXGUI_Rich::NewRich() { return RX_NEW(CRXGUI_Rich, 1); }

// The bar and the text are plain members, so the dialog has to be handed on to them here.
void CRXGUI_Rich::OnPush(CRXGUI_Dialog* pDialog) {
  CRXGUI_Control::OnPush(pDialog);
  m_ScrollBar.OnPush(pDialog);
  m_Cooking.OnPush(pDialog);
}

// The offset moves only the bar. At x 10, with a button 16 wide and an offset of 2, the left form
// puts the text at 26 and the bar at 12. An unknown show type leaves both parts where they were.
void CRXGUI_Rich::SetPos(int x, int y) {
  CRXGUI_Control::SetPos(x, y);
  switch (m_byShowType) {
    case SHOW_LEFT:
      m_Cooking.SetPos(x + static_cast<int>(m_ScrollBar.m_Button[0].Width()), y);
      m_ScrollBar.SetPos(x + m_nScrollBarOffsetX, y);
      m_ScrollBar.Show(1);
      break;
    case SHOW_RIGHT:
      m_Cooking.SetPos(x, y);
      m_ScrollBar.SetPos(x + static_cast<int>(m_Cooking.Width()) + m_nScrollBarOffsetX, y);
      m_ScrollBar.Show(1);
      break;
    case SHOW_HIDE:
      m_Cooking.SetPos(x, y);
      m_ScrollBar.Show(0);
      break;
    default:
      break;
  }
}

void CRXGUI_Rich::SetShowType(BYTE type) {
  m_byShowType = type;
  SetPos(m_nX, m_nY);
}

void CRXGUI_Rich::SetXML(const wchar_t* markup, int append, DWORD clickBase) {
  m_Cooking.SetXML(markup, append, 0, clickBase);
  // Done before SetSize, which clips the text at the slider's value. Appending skips it, so the
  // reader's place is not sent back to the top.
  if (!append) m_ScrollBar.m_Slider.SetValue(m_ScrollBar.m_Slider.m_nMin);
  SetSize(m_Cooking.m_dwWidth, m_ScrollBar.m_Slider.m_dwPixels);
}

void CRXGUI_Rich::SetXML(const char* markup, int append, DWORD clickBase) {
  if (!markup) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(markup, wide);
  SetXML(wide.c_str(), append, clickBase);
}

void CRXGUI_Rich::SetSize(DWORD width, DWORD pixels) {
  if (width != m_Cooking.m_dwWidth) {
    m_Cooking.m_dwWidth = width;
    m_Cooking.ReBuild(width, pixels);
  }
  // The track length is set first because the bar's height, read next, includes the slider.
  m_ScrollBar.SetPixels(pixels);
  const DWORD H = m_ScrollBar.Height();
  const DWORD text = m_Cooking.m_dwHeight;
  // Text of 500 rows in a view of 200 scrolls up to 300. Text that fits gives 0, where the plain
  // unsigned difference would wrap.
  const DWORD top = text > H ? text - H : 0;
  m_ScrollBar.m_Slider.SetRange(0, top > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(top));
  m_Cooking.SetClip(0, m_ScrollBar.m_Slider.m_nValue, width, H);
}

DWORD CRXGUI_Rich::Width() { return m_ScrollBar.Width() + m_Cooking.Width(); }

DWORD CRXGUI_Rich::Height() {
  const DWORD a = m_Cooking.Height(), b = m_ScrollBar.Height();
  return a > b ? a : b;
}

void CRXGUI_Rich::KillFocus() {
  CRXGUI_Control::KillFocus();
  m_ScrollBar.KillFocus();
  m_Cooking.KillFocus();
}

void CRXGUI_Rich::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  m_ScrollBar.Draw(seconds, debug, pCache);
  m_Cooking.Draw(seconds, debug, pCache);
  CRXGUI_Control::Draw(seconds, debug, pCache);
}

// Runs while the view is hidden too, unlike Draw.
void CRXGUI_Rich::Process(double seconds) {
  CRXGUI_Control::Process(seconds);
  m_Cooking.Process(seconds);
  m_ScrollBar.Process(seconds);
}

int CRXGUI_Rich::OnMouseMove(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  if (m_ScrollBar.OnMouseMove(keys, pos)) return 1;
  return m_Cooking.OnMouseMove(keys, pos) ? 1 : 0;
}

int CRXGUI_Rich::OnLButtonDown(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  if (m_ScrollBar.OnLButtonDown(keys, pos)) return 1;
  return m_Cooking.OnLButtonDown(keys, pos) ? 1 : 0;
}

int CRXGUI_Rich::OnLButtonUp(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  if (m_ScrollBar.OnLButtonUp(keys, pos)) return 1;
  return m_Cooking.OnLButtonUp(keys, pos) ? 1 : 0;
}

int CRXGUI_Rich::OnLButtonDBClick(DWORD keys, long pos) { return m_bShow ? m_Cooking.OnLButtonDBClick(keys, pos) : 0; }

int CRXGUI_Rich::OnRButtonDown(DWORD keys, long pos) { return m_bShow ? m_Cooking.OnRButtonDown(keys, pos) : 0; }

int CRXGUI_Rich::OnRButtonUp(DWORD keys, long pos) { return m_bShow ? m_Cooking.OnRButtonUp(keys, pos) : 0; }

int CRXGUI_Rich::OnCommand(DWORD /*wParam*/, long lParam) {
  if (!m_bShow) return 0;
  const DWORD code = static_cast<DWORD>(lParam) >> 16;
  if (code != EVENT_SLIDER_SET && code != EVENT_SCROLL_UP && code != EVENT_SCROLL_DOWN) return 0;
  // The scroll bar stores the new value before it posts a step event, so only the clip is left to
  // move.
  m_Cooking.SetClip(0, m_ScrollBar.m_Slider.m_nValue, m_Cooking.Width(), m_ScrollBar.Height());
  return 1;
}
