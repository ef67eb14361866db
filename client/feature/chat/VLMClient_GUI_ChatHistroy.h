#pragma once
// The chat history window: eight tabs over the lines the hero's chat state recorded, so that
// the player can read back more than the chat panes keep. Opened and closed by the chat
// window's button 65; each opening starts on tab 10 and reads each tab at most once until
// the window is closed again. Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CRXGUI_Rich;

class CVLMClient_GUI_ChatHistroy : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_UP = 1;
  static constexpr WORD C_DOWN = 2;
  static constexpr WORD C_TAB_FIRST = 10;  // tabs 10, 20, ... 80; the pane of tab t is t x 10
  static constexpr DWORD msc_dwTabs = 8;

  CVLMClient_GUI_ChatHistroy();
  ~CVLMClient_GUI_ChatHistroy() override {}

  int IsShow() const { return m_bShow; }
  // Closes when shown; otherwise tab 10, its lines read, shown.
  void Toggle();
  // Binds the tab radios and checks tab 10.
  void Init();
  void InitControls() { Init(); }
  // The pane of the selected tab (null when the script made none).
  CRXGUI_Rich* GetShownPane();
  // Shows the selected tab's pane, and reads its history the first time since the opening.
  void LoadTab();
  // Hidden, every tab to be read afresh at the next opening.
  void Close();
  // The history key a tab shows (255 for another id).
  static BYTE HistoryOfTab(DWORD dwTab);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwTab;
  DWORD m_bLoaded[msc_dwTabs];
};
