#pragma once
// A scrollable rich-text view (control type 12): a rich text whose visible window is moved
// by a vertical scroll bar, placed left of the text (show type 0), right of it (1) or hidden
// (2). One slider unit is one pixel of text: the slider's range is [0, text height - view
// height] (or [0, 0] when the text fits) and its value is the first content row shown.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Control.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_ScrollBar.h"

class CRXGUI_Rich : public CRXGUI_Control {
public:
  enum SHOWTYPE : BYTE { SHOW_LEFT = 0, SHOW_RIGHT = 1, SHOW_HIDE = 2 };

  CRXGUI_Rich();
  virtual ~CRXGUI_Rich();
  // Copies each part by its own rule (the text part holds no lines).
  CRXGUI_Rich(const CRXGUI_Rich&) = default;
  CRXGUI_Rich& operator=(const CRXGUI_Rich&) = default;

  static CRXGUI_Rich* NewRich();

  virtual void OnPush(CRXGUI_Dialog* pDialog) override;
  virtual void SetPos(int x, int y) override;
  virtual void KillFocus() override;
  // The scroll bar's width (also when hidden) + the text's.
  virtual DWORD Width() override;
  // The larger of the text's and the scroll bar's height.
  virtual DWORD Height() override;
  virtual int OnMouseMove(DWORD keys, long pos) override;
  virtual int OnLButtonDown(DWORD keys, long pos) override;
  virtual int OnLButtonUp(DWORD keys, long pos) override;
  virtual int OnLButtonDBClick(DWORD keys, long pos) override;
  virtual int OnRButtonDown(DWORD keys, long pos) override;
  virtual int OnRButtonUp(DWORD keys, long pos) override;
  // Slider moves (1701) and button steps (1901, 1902) scroll the text.
  virtual int OnCommand(DWORD wParam, long lParam) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;

  void SetShowType(BYTE type);
  // Takes effect at the next SetPos.
  void SetScrollBarOffsetX(int offset) { m_nScrollBarOffsetX = offset; }
  // Replaces (append 0: back to the top) or extends the text, then SetSize with the text's
  // width and the slider's track length.
  void SetXML(const wchar_t* markup, int append, DWORD clickBase);
  // Markup in the ANSI code page (scripts).
  void SetXML(const char* markup, int append, DWORD clickBase);
  // Re-wraps at a new width, sets the track length and the scroll range, shows the text
  // from the slider's value.
  void SetSize(DWORD width, DWORD pixels);

  CRXGUI_ScrollBar m_ScrollBar;
  CRXGUI_Cooking m_Cooking;
  BYTE m_byShowType;
  int m_nScrollBarOffsetX;
};
