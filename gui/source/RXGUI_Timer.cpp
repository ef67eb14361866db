// Cooldown timers.
#include "RXGUI_Timer.h"

#include <cmath>

#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

CRXGUI_Timer::CRXGUI_Timer() : m_dTotalSec(0.0), m_dNowSec(0.0) { m_dwType = msc_dwType; }

CRXGUI_Timer* CRXGUI_Timer::NewTimer() { return RX_NEW(CRXGUI_Timer, 1); }

int CRXGUI_Timer::Create(const char* texture, WORD id) {
  if (!CRXGUI_Control::Create(texture, id, 0)) return 0;
  RECT empty = {0, 0, 0, 0};
  SetOneSub(0, &empty);
  return 1;
}

void CRXGUI_Timer::Process(double frameSeconds) {
  CRXGUI_Control::Process(frameSeconds);
  m_dNowSec += frameSeconds;
  // Also pulls the elapsed time back when the total has been lowered below it.
  if (m_dTotalSec <= m_dNowSec) m_dNowSec = m_dTotalSec;
}

BYTE CRXGUI_Timer::AlphaRef() const {
  // Avoids the division by zero; a timer without a total looks the same as one that has run out.
  if (m_dTotalSec == 0.0) return 255;
  // With 3 of 10 seconds elapsed, 76.5 is cut to 76.
  const double ref = std::trunc(m_dNowSec * 255.0 / m_dTotalSec);
  // Outside 0..255 (or not a number) only when the elapsed time was set outside 0..total.
  if (!(ref >= 0.0)) return 0;
  // Holds the value inside a BYTE before the cast, where a larger double would have no defined
  // result.
  if (ref >= 255.0) return 255;
  return static_cast<BYTE>(ref);
}

void CRXGUI_Timer::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow) || !m_pTexture || !m_pTexture->m_Loaded) return;
  RECT* cell = Sub(0);
  // Inclusive edges, so the empty cell from Create still measures 1 by 1. The 64-bit sums cannot
  // overflow.
  const long long w = cell ? static_cast<long long>(cell->right) - cell->left + 1 : 0;
  const long long h = cell ? static_cast<long long>(cell->bottom) - cell->top + 1 : 0;
  // The coordinates are cast to DWORD below, where a negative one would become huge.
  if (cell && cell->left >= 0 && cell->top >= 0 && w > 0 && h > 0) {
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
      sprites->Draw(m_pTexture, static_cast<DWORD>(cell->left), static_cast<DWORD>(cell->top), static_cast<DWORD>(w),
                    static_cast<DWORD>(h), m_nX, m_nY, static_cast<DWORD>(w), static_cast<DWORD>(h),
                    0.0f, 255, 255, 255, CRXGraphics_SpriteMgr::DRAWOP_MASKMUL, CRXGraphics_SpriteMgr::FILTER_POINT,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, AlphaRef());
  }
  // Reached only with a loaded texture, and also when the cell was unfit to draw, so the texture
  // still counts as used this frame.
  CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
  CRXGUI_Control::Draw(frameSeconds, debug, pCache);
}
