#pragma once
// The true-qi award window (9968, "gui/script/ZhenQiAward.lua"), opened from the award
// panel's true-qi button: how much true qi the hero's equipment score earns (with the VIP
// share), refreshed once a second while shown, and its claim (C2G 292 with 3). Controls: 0
// and 3 close, 1 the award text, 2 claim, 4 the explanation. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_ZhenQiAward : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_ZhenQiAward() : m_dRefresh(0.0) {}
  int IsShow() const { return m_bShow; }
  // The explanation (text 10110), the award text, then shown.
  void Open();
  // Text 10109 with the score, the base award, the VIP award and their sum.
  void RefreshAwardText();
  // The award text for a score and a VIP level.
  static std::wstring AwardText(DWORD dwScore, BYTE byVIP);
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  double m_dRefresh;
  std::wstring m_strAwardText;  // the markup last given to rich text 1
};
