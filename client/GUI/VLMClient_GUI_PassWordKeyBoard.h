#pragma once
// The on-screen password keyboard: 48 keys (13 Backspace) and the Shift box 48, each key's
// label k + 500 on top of key k. Its keys change places at every opening and after every
// typed character: digits among the digit places, symbols among the symbol places, letters
// among the letter places. The layout and the typing are kept here; the key controls come
// with the stand-in dialog, and the caller moves them to m_Pos.
#include <windows.h>

#include <string>
#include <vector>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_PassWordKeyBoard : public CVLMClient_GUI_StandIn {
public:
  static constexpr WORD msc_wKeys = 49;  // keys 0 to 47 and the Shift box 48
  static constexpr WORD msc_wBackspace = 13;
  static constexpr WORD msc_wShift = 48;
  struct CPos {
    int x = 0;
    int y = 0;
  };

  // Sorts the keys into their classes (Backspace and Shift into none).
  void Init();
  // A new random order in each class (the C library's rand), laid on the four rows.
  void Shuffle();
  // Shown next to the login dialog (its position plus the account edit's, minus 75 and
  // 120), then shuffled.
  void ShowAtLogin(int nLoginX, int nLoginY, int nAccountX, int nAccountY);
  // The letter number of a letter key (14 types a, 44 types z); 255 for other ids.
  static BYTE LetterIndex(WORD wID);
  // The character a key types with Shift off or on; 0 for Backspace, Shift and unknown ids.
  static wchar_t KeyChar(WORD wID, bool bShift);
  // A click on a key: Backspace deletes the password's last character, Shift changes
  // nothing, another key appends its character and reshuffles.
  void OnKey(WORD wID, std::wstring& strPassword);

  int m_nX = 0;
  int m_nY = 0;
  bool m_bShift = false;
  std::vector<WORD> m_Digits;
  std::vector<WORD> m_Symbols;
  std::vector<WORD> m_Letters;
  // Each key's place relative to the keyboard; the label k + 500 follows key k.
  CPos m_Pos[msc_wKeys];
  unsigned m_nShuffles = 0;
};
