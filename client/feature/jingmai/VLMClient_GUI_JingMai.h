#pragma once
// The meridian window (script "JingMai", dialog 9958, hotkey J): the thirteen meridians of
// the active soul as a board (button n, icon 100 + n, name 200 + n, edge images 300/400/
// 500/600 + n for left, top, right, bottom), the sixteen links between neighbours (images
// 2000 + 16a + b, frame = the shared colour, blinking while lit), the bonuses by colour
// (texts 1400-1405 and 1700-1705), the set marks (1500-1504, 1600-1604) and the set bonus
// (1130). A meridian is picked (pick source 17) and dropped on another to swap them; 1120
// opens the edge-refining window. Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <utility>

#include "RXGUI_Dialog.h"

class CRXGUI_ImageList;

class CVLMClient_GUI_JingMai : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_byPickSource = 17;
  static constexpr double msc_dBlinkPeriod = 1.2;
  // The sixteen links (a, b) of the board.
  static const BYTE msc_byLinks[16][2];

  CVLMClient_GUI_JingMai();
  ~CVLMClient_GUI_JingMai() override {}

  int IsShow() const { return m_bShow; }
  void Toggle();
  void Close() { Show(0); }
  void Init();
  void InitControls() { Init(); }
  void RefreshAll();
  void RefreshMeridians();
  void ShowMeridian(const BYTE* pRecord, BYTE byIndex);
  void SetLinkFrame(BYTE byA, BYTE byB, BYTE byColour);
  // The frame of an edge image list (kind 0-3: left, top, right, bottom): a null list or a
  // kind above 3 does nothing.
  static void SetJingMaiFrame(CRXGUI_ImageList* pBar, BYTE byKind, BYTE byFrame);
  void RefreshAttributes();
  std::wstring GetSetBonusText();
  // The link image id of two meridians.
  static WORD LinkID(BYTE byA, BYTE byB);
  // The blink alpha of a lit link at a time of the blink clock.
  static BYTE BlinkAlpha(double t);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_TipID = 0;
  DWORD m_Tab = 0;
  std::map<WORD, std::pair<BYTE, BYTE>> m_Links;
  double m_BlinkTimer = 0.0;
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetText(WORD wID, const std::wstring& strMarkup);
};

// The frame of a meridian edge image (kind 0-3) for a colour.
void SetJingMaiFrame(CRXGUI_ImageList* pBar, BYTE byKind, BYTE byFrame);
