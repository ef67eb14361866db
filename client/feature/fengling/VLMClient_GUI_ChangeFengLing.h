#pragma once
// The spirit re-roll window (script "changefengling"): re-rolls the attribute values of one
// worn spirit (the active soul's grid entry at m_Column, m_RowIndex, read anew at every
// step), paid in soul stones (3) or yuanbao (7), with up to all but one of its activated
// attributes locked (check boxes 10-12, markers 20-22, labels 50-52); activates the next
// position with an item (30-32: C2G 238, or the quick purchase of kind 11 without the
// item). The cost line 2 follows the number of locks. The box (type 88) confirms and
// calls ConfirmReroll, which sends C2G 237; m_Busy holds further requests until the
// plug's result (G2C 300). Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_ChangeFengLing : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_ChangeFengLing() {}
  ~CVLMClient_GUI_ChangeFengLing() override {}

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  // Refused while shown, for a column above 5 or a row above 9, without a spirit or its
  // resource row; else the window shows that spirit.
  bool Open(BYTE byColumn, BYTE byRow);
  void RefreshAttrs(bool bOpening);
  void RefreshCost();
  // Check boxes 10-12 both checked and shown.
  BYTE CountLocked();
  BYTE* GetSpirit() const;
  WORD GetSpiritID() const;
  // The confirmed re-roll: C2G 237 (spirit id, row, column, three re-roll flags,
  // currency); not enough soul stones gives text 20611 and sends nothing.
  void ConfirmReroll();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  BYTE m_Column = 0;
  BYTE m_RowIndex = 0;
  DWORD m_Busy = 0;
  BYTE m_PayYuanbao = 0;
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetText(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight);
  bool IsLocked(DWORD dwPos);
  void AskReroll(BYTE byYuanbao);
};
