#pragma once
// A cooldown display (type 9): cell 0 of its texture drawn with the sprite batcher's masked
// multiplying mode, the alpha reference following the elapsed share of the total, so the
// image is covered or revealed as the time runs. A timer posts no events.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Control.h"

class CRXGUI_Timer : public CRXGUI_Control {
public:
  static constexpr DWORD msc_dwType = 9;

  CRXGUI_Timer();
  static CRXGUI_Timer* NewTimer();

  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // The lazy texture load; the elapsed time advances, never past the total.
  virtual void Process(double frameSeconds) override;
  using CRXGUI_Control::Create;
  // The base Create without a window, then one empty cell. 1, or 0 when the base fails.
  virtual int Create(const char* texture, WORD id);

  void SetTotalSec(double seconds) { m_dTotalSec = seconds; }
  void SetNowSec(double seconds) { m_dNowSec = seconds; }
  // trunc(elapsed * 255 / total), held to 0..255; 255 when the total is 0.
  BYTE AlphaRef() const;

  double m_dTotalSec;
  double m_dNowSec;
};
