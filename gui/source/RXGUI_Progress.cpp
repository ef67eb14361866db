// Progress bars and timer progress bars.
#include "RXGUI_Progress.h"

#include <cmath>

#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

namespace {
// Draws a bar from two cells of one texture and, in the timer form, moves it by time. The stored
// position and range give FilledWidth, and Draw cuts both cells at that column so that the two
// pieces meet. For the timer, Process adds up the frame time, TimePos turns the sum into a
// position, and Draw stores that position before it calls the plain bar's Draw.
bool Hidden(CRXGUI_Control& c) { return !c.m_bShow || (c.m_pDialog && !c.m_pDialog->m_bShow); }
}  // namespace

// ---------------------------------------------------------------- progress bar

CRXGUI_Progress::CRXGUI_Progress() : m_dwRange(100), m_dwPos(0) { m_dwType = msc_dwType; }

CRXGUI_Progress* CRXGUI_Progress::NewProgress() { return RX_NEW(CRXGUI_Progress, 1); }

int CRXGUI_Progress::Create(const char* texture, WORD id, DWORD wnd) {
  if (!CRXGUI_Control::Create(texture, id, wnd)) return 0;
  // Draw needs two cells before it draws either, so both exist from the start.
  RECT empty = {0, 0, 0, 0};
  SetOneSub(0, &empty);
  SetOneSub(1, &empty);
  return 1;
}

void CRXGUI_Progress::SetSub(RECT* area, int horizontal) { CRXGUI_Control::SetSub(2, area, horizontal); }

void CRXGUI_Progress::SetSub(RECT* empty, RECT* full) {
  SetOneSub(0, empty);
  SetOneSub(1, full);
  if (full) {
    m_rcClip.right = RXGUI_Span(full->left, full->right);
    m_rcClip.bottom = RXGUI_Span(full->top, full->bottom);
  }
}

// Held to the range of the moment, so the range comes first: with the default of 100, SetPos(150)
// stores 100 even when SetRange(200) follows.
void CRXGUI_Progress::SetPos(DWORD position) { m_dwPos = position < m_dwRange ? position : m_dwRange; }

// A cell from 0 to 99 is 100 wide; position 50 in a range of 200 then fills 25 columns. A range of
// 0 is answered before the division.
DWORD CRXGUI_Progress::FilledWidth() const {
  if (m_dwRange == 0 || m_vSub.Size() < 1) return 0;
  const RECT& e = m_vSub.Data()[0];
  const long long width = static_cast<long long>(e.right) - e.left + 1;
  if (width <= 0) return 0;
  const float ratio = static_cast<float>(m_dwPos) / static_cast<float>(m_dwRange);
  const double c = std::trunc(static_cast<double>(width) * ratio);
  return c > 0.0 ? static_cast<DWORD>(c) : 0;
}

void CRXGUI_Progress::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (Hidden(*this) || !m_pTexture || !m_pTexture->m_Loaded) return;
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (sprites && m_vSub.Size() >= 2) {
    typedef CRXGraphics_SpriteMgr SM;
    const RECT e = m_vSub.Data()[0];
    const RECT f = m_vSub.Data()[1];
    const long long c = FilledWidth();
    // A piece without width is dropped here, such as the filled one at position 0. Source and
    // target sizes are equal, so nothing is scaled.
    auto draw = [&](long long sx, long long sy, long long w, long long h, long long dx) {
      if (sx < 0 || sy < 0 || w <= 0 || h <= 0) return;
      sprites->Draw(m_pTexture, static_cast<DWORD>(sx), static_cast<DWORD>(sy), static_cast<DWORD>(w),
                    static_cast<DWORD>(h), static_cast<int>(dx), m_nY, static_cast<DWORD>(w), static_cast<DWORD>(h),
                    0.0f, 255, 255, 255, SM::DRAWOP_ALPHABLEND, SM::FILTER_POINT, SM::STENCILOP_NONE, m_byAlpha, 0);
    };
    // The filled part from the full image, the rest from the empty one beside it.
    draw(f.left, f.top, c, static_cast<long long>(e.bottom) - e.top + 1, m_nX);
    // With both cells 100 wide and 25 columns filled, this takes columns 25 to 99 of the empty
    // cell and puts them at m_nX + 25.
    draw(static_cast<long long>(e.left) + c, e.top, static_cast<long long>(f.right) - f.left + 1 - c,
         static_cast<long long>(f.bottom) - f.top + 1, static_cast<long long>(m_nX) + c);
  }
  CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
  CRXGUI_Control::Draw(frameSeconds, debug, pCache);
}

// ---------------------------------------------------------------- timer progress bar

CRXGUI_TimerProgress::CRXGUI_TimerProgress() : m_dTotalSec(0.0), m_dNowSec(0.0), m_bIsAdd(1) {}

CRXGUI_TimerProgress* CRXGUI_TimerProgress::NewTimerProgress() { return RX_NEW(CRXGUI_TimerProgress, 1); }

void CRXGUI_TimerProgress::Process(double frameSeconds) {
  CRXGUI_Progress::Process(frameSeconds);
  m_dNowSec += frameSeconds;
  if (m_dTotalSec <= m_dNowSec) m_dNowSec = m_dTotalSec;
}

// With a range of 100 and 1.5 of 4 seconds gone, 37.5 is cut to 37; an emptying bar gets 63. A
// total of 0 counts as nothing elapsed, so an emptying bar then shows full.
DWORD CRXGUI_TimerProgress::TimePos() const {
  DWORD pos = 0;
  if (m_dTotalSec != 0.0) {
    const double p = std::trunc(static_cast<double>(m_dwRange) * m_dNowSec / m_dTotalSec);
    // Outside 0..range only when the elapsed time was set outside 0..total.
    if (p >= static_cast<double>(m_dwRange)) pos = m_dwRange;
    else if (p > 0.0) pos = static_cast<DWORD>(p);
  }
  return m_bIsAdd ? pos : m_dwRange - pos;
}

void CRXGUI_TimerProgress::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (Hidden(*this) || !m_pTexture) return;
  // Overwrites m_dwPos at each visible draw, so a position set by hand does not last; change the
  // time instead.
  SetPos(TimePos());
  CRXGUI_Progress::Draw(frameSeconds, debug, pCache);
}
