#pragma once
// The matchmaking window (script "CuoHe"): on request the server proposes up to ten players
// that suit the hero, listed by name, level and class; a right press on a row opens the
// player menu for that player. Shown and hidden by the friend window's button 10. Window
// thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CRXGUI_ListCtrl;

class CVLMClient_GUI_CuoHe : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 1;
  static constexpr WORD C_SEARCH = 2;
  static constexpr WORD C_LIST = 3;
  static constexpr WORD C_NOTE = 15;

  CVLMClient_GUI_CuoHe() {}
  ~CVLMClient_GUI_CuoHe() override {}

  int IsShow() const { return m_bShow; }
  // The chain's set-up call: the list's columns and the explanation (text 4201).
  void Init();
  void InitControls() { Init(); }
  // The rows from the hero's matchmaking state; "未找到符合条件的玩家" when it holds none.
  void Refresh();
  // The search request (C2G 379).
  void Search();
  CRXGUI_ListCtrl* List();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
};
