#pragma once
// The assets prompt (dialog 9984, RemoveAssets_Main): laid out whole by its script; the window
// takes every command without action and hides on Esc.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_RemoveAssets : public CRXGUI_Dialog {
public:
  void Hide() { Show(0); }
  int IsShow() const { return m_bShow; }
  int OnKeyDown(DWORD dwKey, long lData) override {
    if (dwKey == VK_ESCAPE && m_bShow != 0) {
      Hide();
      return 1;
    }
    return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
  }
  int OnCommand(DWORD wParam, long lParam) override {
    (void)wParam;
    (void)lParam;
    return 1;
  }
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }
};
