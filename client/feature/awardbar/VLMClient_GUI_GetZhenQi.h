#pragma once
// The true-qi notice panel (9981, "gui/script/GetZhenQi.lua"): a plain panel of the in-game
// chain with one GUI effect drawn over it while it is shown (nothing until the effect is
// started). The script layer shows it; control 0 and Esc hide it. Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_GetZhenQi : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_GetZhenQi() {}
  int IsShow() const { return m_bShow; }
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  CVLMClient_GUIEffect m_Effect;
};
