#pragma once
// The typewriter text: one centred line typed a character at a time (one character a frame
// at most, one every tenth of a second), hidden five seconds after its last character. The
// core's system texts of that presentation and the dungeon, buff and attribute handlers
// show their announcements with it. Built by the in-game chain from gui/script/ShowText.lua
// (control 0: the rich text). The text is plain: it is shown literally whatever it holds.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_ShowText : public CRXGUI_Dialog {
public:
  static constexpr double msc_dStep = 0.1;
  static constexpr double msc_dStay = 5.0;

  CVLMClient_GUI_ShowText() = default;
  ~CVLMClient_GUI_ShowText() override = default;

  // Starts typing the line from its first character and shows the dialog.
  void SetText(const std::wstring& strText);
  // Hides the dialog and forgets the line.
  void Close();
  // The first nCount characters into control 0; 0 empties control 0 and forgets the line.
  void RenderPrefix(int nCount);
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  std::wstring m_strText;
  double m_dElapsed = 0.0;
  int m_nShown = 0;
};
