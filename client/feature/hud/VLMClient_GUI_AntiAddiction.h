#pragma once
// The play-time notice (9998): the server's notice about the player's play time in the rich
// list 2, closed by the buttons 0 and 1 or by Esc. A second notice replaces the first one's
// text and keeps the window open. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_AntiAddiction : public CRXGUI_Dialog {
public:
  static constexpr WORD C_OK = 0;
  static constexpr WORD C_CLOSE = 1;
  static constexpr WORD C_TEXT = 2;

  CVLMClient_GUI_AntiAddiction() {}
  ~CVLMClient_GUI_AntiAddiction() override {}

  // Nothing to set up beyond what the script made (the chain calls it after the script).
  void InitControls() {}
  // The notice into the list (replacing what it held), and the window shown: a document as
  // it is, an escaped text (the caller escapes the server's text) framed as one line.
  void ShowNotice(const std::wstring& strMarkup);
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wReserved = 0;
  // The markup last shown (what the list holds).
  std::wstring m_strMarkup;
};
