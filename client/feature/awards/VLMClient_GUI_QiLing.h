#pragma once
// The spirit-award tab (dialog 9924, made by the interface factory NewClientDlg): the fight
// power the current game server asks for and the time the offer still runs; the claim once
// the hero's fight power reaches it. Its tab radios 10, 11 and 16 switch to the other award
// tabs. Controls: close 0, claim 1, offer text 4.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_QiLing : public CRXGUI_Dialog {
public:
  // Once a second while the offer runs: the hero's offer state and the offer text.
  void UpdateText();
  // Back to the tab group's place, the update timer at 0.
  void Close();
  int IsShow() const { return m_bShow; }
  void Toggle() {
    if (m_bShow != 0)
      Close();
    else
      Show(1);
  }

  void Process(double dFrameSeconds) override;
  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  double m_dUpdate = 0.0;
  DWORD m_bFinished = 0;  // the offer has expired: the text is no longer rewritten
};
