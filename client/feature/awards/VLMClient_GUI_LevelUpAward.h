#pragma once
// The level-rush award (9925, made by the GUI manager's factory): two rows of class rewards
// (image lists 100-109 and 200-209), claim buttons 1 and 2 (the daily sign-in's level-rush
// claim), the award hall's tab row and close. Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_EventWnd.h"

class CVLMClient_GUI_LevelUpAward : public CVLMClient_GUI_EventWnd {
public:
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_Effects[2][5];
  WORD m_wHoveredID = 0;
};
