#pragma once
// The proposal answer window (script "CoupleRequest"): the proposer's text (1), the ring's
// icon (20), accept (2) and refuse (3); 0 and Esc refuse too. Every answer passes the item
// lock first: while it refuses, the window stays. Opened by the marriage state when a
// proposal arrives. Window thread only.
#include <windows.h>

#include <string>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CoupleRequest : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_TEXT = 1, C_ACCEPT = 2, C_REFUSE = 3, C_ICON = 20 };

  int IsShow() const { return m_bShow; }
  // Text 20020 with the proposer's name, the ring of the proposal; shown.
  void Open(const std::wstring& strProposer, DWORD dwRingItemType);
  // The answer (262) after the item lock; the window hides. False while the lock refuses.
  bool Answer(BYTE byAccept);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

  WORD m_wHovered = 0;
};
