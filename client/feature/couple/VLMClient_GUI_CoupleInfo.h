#pragma once
// The couple's information page (script "CoupleInfo"): the wedding date (1), the hero's name,
// id, class and a value (2-5) and portrait (6), the spouse's name, id and class (12-14) and
// portrait (16), the log text (20), a draggable button (21) with its icon (24) and two
// buttons not open yet (22, 23); 0 closes. Opened by a button of the equipment bag window
// and by the marriage state. Esc hides it while shown. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_CoupleInfo : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CLOSE = 0, C_DATE = 1, C_NAME = 2, C_ID = 3, C_CLASS = 4, C_VALUE = 5, C_PORTRAIT = 6,
    C_SPOUSE_NAME = 12, C_SPOUSE_ID = 13, C_SPOUSE_CLASS = 14, C_SPOUSE_PORTRAIT = 16,
    C_LOG = 20, C_DRAG = 21, C_BUTTON_22 = 22, C_BUTTON_23 = 23, C_ICON = 24,
  };
  static constexpr BYTE msc_byPickSource = 20;

  int IsShow() const { return m_bShow; }
  void Toggle();
  // Shown and refreshed (the marriage state's couple value came with it).
  void Open(BYTE byKind, DWORD dwValue);
  void Refresh();
  // The log text emptied (both values are not used).
  void ResetLog(BYTE, DWORD);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The markup each text was last given, by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

  WORD m_wHovered = 0;

private:
  void PickDrag();
};
