#pragma once
// A slider (type 14): a thumb (cell 0 of the texture) on a horizontal or vertical track of
// a given length in pixels, over a track image, with an integer value in [minimum,
// maximum]. Every SetValue posts 1701 (detail 0) to the owner window; a press on the track
// makes the thumb jump to the pointer and dragging moves it, one event per move.
//
// Value and thumb offset map the range onto the free track linearly from the minimum:
//   offset = floor((pixels - thumb length) / (maximum - minimum) * (value - minimum)),
//   value  = minimum + (maximum - minimum + 1) * p / span  (held to the maximum),
// with p the pointer's place along the track less half the thumb and span the track less
// the thumb.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Control.h"
#include "RXGUI_Image.h"

class CRXGUI_Slider : public CRXGUI_Control {
public:
  static constexpr DWORD msc_dwType = 14;

  CRXGUI_Slider();
  virtual ~CRXGUI_Slider();
  CRXGUI_Slider(const CRXGUI_Slider&) = default;
  CRXGUI_Slider& operator=(const CRXGUI_Slider&) = default;

  static CRXGUI_Slider* NewSlider();

  // The base Create, then one empty thumb cell. 1, or 0 when the base fails.
  virtual int Create(const char* texture, WORD id, DWORD wnd) override;
  // Moves the track image along.
  virtual void SetPos(int x, int y) override;
  // Shows or hides the track image along.
  virtual void Show(int show) override;
  // The track length along the track, the thumb's size across it.
  virtual DWORD Width() override;
  virtual DWORD Height() override;
  virtual int OnMouseMove(DWORD keys, long position) override;
  virtual int OnLButtonDown(DWORD keys, long position) override;
  virtual int OnLButtonUp(DWORD keys, long position) override;
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // The thumb's and the track image's lazy texture loads.
  virtual void Process(double frameSeconds) override;

  // The thumb cell.
  void SetSub(RECT* thumb);
  // 1 horizontal, 0 vertical.
  void SetHV(int horizontal) { m_bHV = horizontal; }
  // The track length; the track image is stretched over it.
  void SetPixels(DWORD pixels);
  // The range, then SetValue with the current value.
  void SetRange(int minimum, int maximum);
  // Held to the range; places the thumb; posts 1701.
  void SetValue(int value);
  int Value() const { return m_nValue; }
  // Thumb length along the track (cell 0's width or height).
  DWORD ThumbLength();

  int m_bDrag;
  DWORD m_dwPixels;
  int m_bHV;
  int m_nOffset;
  int m_nMin;
  int m_nMax;
  int m_nValue;
  CRXGUI_Image m_BKImage;

private:
  // Whether the point lies on the track.
  bool OnTrack(long position);
};
