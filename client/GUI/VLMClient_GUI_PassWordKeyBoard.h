#pragma once
// The on-screen password keyboard (id 9979, "gui/script/PassWordKeyBoard.lua"): buttons 0 to
// 47 are the keys (13 Backspace), check box 48 is Shift, and the label k + 500 lies on top of
// key k. Its keys change places at every opening and after every typed character: digits
// among the digit places, symbols among the symbol places, letters among the letter places.
// It types into the login dialog's password edit.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_PassWordKeyBoard : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wKeys = 49;  // keys 0 to 47 and the Shift box 48
  static constexpr WORD msc_wBackspace = 13;
  static constexpr WORD msc_wShift = 48;
  static constexpr WORD msc_wLabel = 500;

  // Puts each label on its key and sorts the keys into their classes (Backspace and Shift
  // into none).
  void Init();
  // A new random order in each class (the C library's rand), laid on the four rows.
  void Shuffle();
  // Shown next to the login dialog (its position plus the account edit's, minus 75 and
  // 120), then shuffled.
  void ShowAtLogin();
  // The letter number of a letter key (14 types a, 44 types z); 255 for other ids.
  static BYTE LetterIndex(WORD wID);
  // The character a key types with Shift off or on; 0 for Backspace, Shift and unknown ids.
  static wchar_t KeyChar(WORD wID, bool bShift);
  // Whether the Shift box is checked.
  bool ShiftOn();
  // A click on a key: Backspace is a Backspace key press in the password edit, Shift changes
  // nothing, another key appends its character there and reshuffles.
  void OnKey(WORD wID);

  int IsShow() const { return m_bShow; }
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  std::vector<WORD> m_Digits;
  std::vector<WORD> m_Symbols;
  std::vector<WORD> m_Letters;
  unsigned m_nShuffles = 0;
};
