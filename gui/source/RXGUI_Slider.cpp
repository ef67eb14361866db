// Sliders.
#include "RXGUI_Slider.h"

#include <algorithm>
#include <cmath>

#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

CRXGUI_Slider::CRXGUI_Slider()
    : m_bDrag(0), m_dwPixels(0), m_bHV(0), m_nOffset(0), m_nMin(0), m_nMax(0), m_nValue(0) {
  m_dwType = msc_dwType;
}

CRXGUI_Slider::~CRXGUI_Slider() {}

CRXGUI_Slider* CRXGUI_Slider::NewSlider() { return RX_NEW(CRXGUI_Slider, 1); }

int CRXGUI_Slider::Create(const char* texture, WORD id, DWORD wnd) {
  if (!CRXGUI_Control::Create(texture, id, wnd)) return 0;
  RECT empty = {0, 0, 0, 0};
  SetOneSub(0, &empty);
  return 1;
}

void CRXGUI_Slider::SetSub(RECT* thumb) { CRXGUI_Control::SetSub(1, thumb, 0); }

// Follows m_bHV at the moment of the call, and SetHV only stores the flag, so set the orientation
// before anything that measures the thumb.
DWORD CRXGUI_Slider::ThumbLength() { return m_bHV ? CRXGUI_Control::Width() : CRXGUI_Control::Height(); }

// Uses the current orientation and thumb size and leaves m_nOffset alone. Call SetHV and SetSub
// first, and SetRange or SetValue afterwards, or the thumb keeps an offset worked out for the old
// length.
void CRXGUI_Slider::SetPixels(DWORD pixels) {
  m_dwPixels = pixels;
  const DWORD w = m_bHV ? pixels : CRXGUI_Control::Width();
  const DWORD h = m_bHV ? CRXGUI_Control::Height() : pixels;
  m_BKImage.m_dwDestWidth = w;
  m_BKImage.m_dwDestHeight = h;
  // The image draws stretched over the whole size (not as if clipped).
  m_BKImage.m_rcClip = RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)};
}

void CRXGUI_Slider::SetRange(int minimum, int maximum) {
  m_nMin = minimum;
  m_nMax = maximum;
  SetValue(m_nValue);
}

void CRXGUI_Slider::SetValue(int value) {
  // The maximum is applied last and so wins when it lies below the minimum: SetRange(10, 0) ends
  // with the value 0.
  value = std::max(value, m_nMin);
  m_nValue = std::min(value, m_nMax);
  // A range of one value would divide by zero below.
  if (m_nMin == m_nMax) {
    m_nOffset = 0;
  } else {
    // Signed 64-bit arithmetic, so a thumb longer than the track gives 0 and not a wrapped DWORD.
    // For 100 pixels, a thumb of 20, range 0 to 10 and value 5, free is 80 and the offset 40.
    const long long free = std::max(0LL, static_cast<long long>(m_dwPixels) - ThumbLength());
    const double steps = static_cast<double>(m_nMax) - m_nMin;
    const double offset = std::floor(static_cast<double>(free) / steps * (static_cast<double>(m_nValue) - m_nMin));
    // Only a range whose maximum lies below its minimum leaves the track.
    m_nOffset = static_cast<int>(std::min(std::max(offset, 0.0), static_cast<double>(free)));
  }
  PostEvent(EVENT_SLIDER_SET);
}

void CRXGUI_Slider::SetPos(int x, int y) {
  // The track image has its own position and keeps its distance: slider at 10, image at 12, a move
  // to 30 puts the image at 32. The shift needs the old m_nX and m_nY, so it precedes the base
  // call.
  m_BKImage.SetPos(m_BKImage.m_nX + (x - m_nX), m_BKImage.m_nY + (y - m_nY));
  CRXGUI_Control::SetPos(x, y);
}

void CRXGUI_Slider::Show(int show) {
  m_BKImage.Show(show);
  CRXGUI_Control::Show(show);
}

DWORD CRXGUI_Slider::Width() { return m_bHV ? m_dwPixels : CRXGUI_Control::Width(); }
DWORD CRXGUI_Slider::Height() { return m_bHV ? CRXGUI_Control::Height() : m_dwPixels; }

bool CRXGUI_Slider::OnTrack(long position) {
  const long long px = PosX(position), py = PosY(position);
  const long long w = m_bHV ? m_dwPixels : CRXGUI_Control::Width();
  const long long h = m_bHV ? CRXGUI_Control::Height() : m_dwPixels;
  // The far edges are excluded: at m_nX 10 with a width of 100, 10 to 109 hit.
  return px >= m_nX && px < m_nX + w && py >= m_nY && py < m_nY + h;
}

int CRXGUI_Slider::OnLButtonDown(DWORD keys, long position) {
  if (!m_bShow || !OnTrack(position)) return 0;
  // Set before the call below, since OnMouseMove ignores a pointer that is not dragging.
  m_bDrag = 1;
  OnMouseMove(keys, position);
  return 1;
}

int CRXGUI_Slider::OnLButtonUp(DWORD, long position) {
  if (!m_bShow) return 0;
  // Cleared wherever the pointer is, so a release off the track also ends the drag.
  m_bDrag = 0;
  return OnTrack(position) ? 1 : 0;
}

int CRXGUI_Slider::OnMouseMove(DWORD, long position) {
  if (!m_bShow || !m_bDrag) return 0;
  const long long half = ThumbLength() / 2;
  long long p = m_bHV ? PosX(position) - static_cast<long long>(m_nX) - half
                      : PosY(position) - static_cast<long long>(m_nY) - half;
  p = std::max(p, 0LL);
  const long long span = static_cast<long long>(m_dwPixels) - 2 * half;
  const long long count = static_cast<long long>(m_nMax) - m_nMin + 1;
  // Guards the division against a track no longer than the thumb, and skips an inverted range. The
  // move still counts as handled.
  if (span > 0 && count > 0) {
    p = std::min(p, span);
    // With span 80 and range 0 to 10, p = 40 gives 11 * 40 / 80 = 5. At p = 80 the result is 11,
    // which is why the next line holds it to the maximum.
    const long long value = static_cast<long long>(m_nMin) + count * p / span;
    SetValue(static_cast<int>(std::min(value, static_cast<long long>(m_nMax))));
  }
  return 1;
}

void CRXGUI_Slider::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow) || !m_pTexture || !m_pTexture->m_Loaded) return;
  // Refreshed on each draw so the image follows the slider's current dialog. It is drawn first and
  // lies under the thumb.
  m_BKImage.m_pDialog = m_pDialog;
  m_BKImage.Draw(frameSeconds, debug, pCache);
  RECT* cell = Sub(0);
  // Cell edges are inclusive: left 0 and right 15 make 16 pixels.
  const long long w = cell ? static_cast<long long>(cell->right) - cell->left + 1 : 0;
  const long long h = cell ? static_cast<long long>(cell->bottom) - cell->top + 1 : 0;
  if (cell && cell->left >= 0 && cell->top >= 0 && w > 0 && h > 0) {
    const int x = m_bHV ? m_nX + m_nOffset : m_nX;
    const int y = m_bHV ? m_nY : m_nY + m_nOffset;
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
      sprites->Draw(m_pTexture, static_cast<DWORD>(cell->left), static_cast<DWORD>(cell->top), static_cast<DWORD>(w),
                    static_cast<DWORD>(h), x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0.0f, 255, 255, 255,
                    CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
  }
  CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
  CRXGUI_Control::Draw(frameSeconds, debug, pCache);
}

void CRXGUI_Slider::Process(double frameSeconds) {
  CRXGUI_Control::Process(frameSeconds);
  m_BKImage.m_pDialog = m_pDialog;
  m_BKImage.Process(frameSeconds);
}
