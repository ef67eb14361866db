#pragma once
// The NPC talk (modal chain): two black bars slide in from the top and bottom, the in-game
// windows stop drawing, and the lines of the quest's talk (table/client/npctalk.txt) appear
// one at a time, each after a click or Escape; after the last the bars slide out and the
// talk choice (C2G 352 with the option kind and the quest id) is sent, once per talk.
// Controls of the script: 0 and 1 the bars, 2 and 3 two pictures, 5 the line, 6 the marker.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_NPCTalk : public CRXGUI_Dialog {
public:
  static constexpr WORD C_TOP = 0, C_BOTTOM = 1, C_PIC1 = 2, C_PIC2 = 3, C_LINE = 5, C_NEXT = 6;
  static constexpr int msc_nBar = 123;
  static constexpr double msc_dSlide = 0.5;
  static constexpr int msc_nAlpha = 200;
  enum PHASE : DWORD { P_IDLE = 0, P_SLIDE_IN = 1, P_FIRST = 2, P_WAIT = 3, P_SLIDE_OUT = 4 };

  int IsShow() const { return m_bShow; }
  // A talk of the quest's row from its first line.
  void Open(DWORD dwQuest, BYTE byKind);
  void NextLine();

  void Show(int show) override;
  void Process(double frameSeconds) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD, long) override { return 1; }

  DWORD m_dwPhase = P_IDLE;
  double m_dTimer = 0.0;
  DWORD m_dwQuest = 0;
  BYTE m_byKind = 0;
  BYTE m_byLine = 0;
  // Whether this talk's choice went out (a talk sends it once).
  bool m_bSent = false;
  // The markup of the line shown last.
  std::wstring m_strLine;

private:
  void PlaceBars(int nTop, int nBottom, BYTE byAlpha);
};
