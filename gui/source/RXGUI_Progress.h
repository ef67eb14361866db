#pragma once
// Progress bars (type 13): a horizontal bar cut at the position within the range, the
// filled part from the full image (cell 1), the rest from the empty image (cell 0). The
// timer progress bar drives the position by time, filling (or emptying) as time passes.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Control.h"

class CRXGUI_Progress : public CRXGUI_Control {
public:
  static constexpr DWORD msc_dwType = 13;

  CRXGUI_Progress();
  static CRXGUI_Progress* NewProgress();

  // The base Create, then two empty cells. 1, or 0 when the base fails.
  virtual int Create(const char* texture, WORD id, DWORD wnd) override;
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // Cuts the area into the two cells (empty, full).
  void SetSub(RECT* area, int horizontal);
  // Cell 0 empty, cell 1 full; the hit rectangle takes the full cell's size.
  void SetSub(RECT* empty, RECT* full);
  void SetRange(DWORD range) { m_dwRange = range; }
  // Held to the range.
  using CRXGUI_Control::SetPos;
  void SetPos(DWORD position);
  DWORD Pos() const { return m_dwPos; }
  // Width of the filled part for the empty cell's width.
  DWORD FilledWidth() const;

  DWORD m_dwRange;
  DWORD m_dwPos;
};

class CRXGUI_TimerProgress : public CRXGUI_Progress {
public:
  CRXGUI_TimerProgress();
  static CRXGUI_TimerProgress* NewTimerProgress();

  // The position from the time, then the bar.
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // The lazy texture load; the elapsed time advances, never past the total.
  virtual void Process(double frameSeconds) override;

  void SetTotalSec(double seconds) { m_dTotalSec = seconds; }
  void SetNowSec(double seconds) { m_dNowSec = seconds; }
  // 1: fills as time passes; 0: empties.
  void SetIsAdd(int add) { m_bIsAdd = add; }
  // The position for the elapsed time: trunc(range * elapsed / total), 0..range; 0 when
  // the total is 0; counted from the full end when emptying.
  DWORD TimePos() const;

  double m_dTotalSec;
  double m_dNowSec;
  int m_bIsAdd;
};
