#pragma once
// A scroll bar (control type 15): an up (or left) button, a slider and a down (or right)
// button, laid out in the slider's direction. Width and Height assume the vertical form.
// A click on a button moves the slider by one step (m_dwMoveOffset, or a tenth of the
// slider's maximum when that is 0) and posts 1901 (up) or 1902 (down); the slider posts its
// own 1701 for every value it takes.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Button.h"
#include "RXGUI_Control.h"
#include "RXGUI_Slider.h"

class CRXGUI_ScrollBar : public CRXGUI_Control {
public:
  CRXGUI_ScrollBar();
  virtual ~CRXGUI_ScrollBar();
  CRXGUI_ScrollBar(const CRXGUI_ScrollBar&) = default;
  CRXGUI_ScrollBar& operator=(const CRXGUI_ScrollBar&) = default;

  static CRXGUI_ScrollBar* NewScrollBar();

  virtual void OnPush(CRXGUI_Dialog* pDialog) override;
  virtual void SetPos(int x, int y) override;
  // The largest width of the two buttons and the slider.
  virtual DWORD Width() override;
  // Button 0, the slider and button 1 stacked.
  virtual DWORD Height() override;
  virtual int OnMouseMove(DWORD keys, long pos) override;
  virtual int OnLButtonDown(DWORD keys, long pos) override;
  virtual int OnLButtonUp(DWORD keys, long pos) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;

  // The slider's track length, then the parts placed again at the current position.
  void SetPixels(DWORD pixels);
  void SetMoveOffset(DWORD offset) { m_dwMoveOffset = offset; }
  // Button 0 or 1, else null.
  CRXGUI_Button* GetButton(BYTE index);
  // One button click's step in slider units.
  int Step();

  CRXGUI_Button m_Button[2];
  CRXGUI_Slider m_Slider;
  DWORD m_dwMoveOffset;
};
