#pragma once
// The achievements window (9000, "gui/script/ChengJiu.lua", hotkey I): every shown row of the
// client achievement table by category in the list view 4 (container 3000 + c holding the
// header check box 1000 + c and its caption 4000 + c; radio 2000 + t for achievement type t),
// the selected one's condition, title, progress and rewards (texts 40, 150, 50, 120, 60, bar
// 110), and the buttons that wear the selected title (5) or take the worn one off (6), both by
// C2G 337. It only reads the hero's achievements; the worn title changes when the server says.
// Window thread only.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_ChengJiu : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wList = 4;
  static constexpr WORD msc_wHeaderBase = 1000;
  static constexpr WORD msc_wRadioBase = 2000;
  static constexpr WORD msc_wContainerBase = 3000;
  static constexpr WORD msc_wCaptionBase = 4000;
  static constexpr BYTE msc_byNoScroll = 255;
  static constexpr BYTE msc_byNoTitle = 255;
  static constexpr DWORD msc_dwMasterTitle = 87;
  static constexpr DWORD msc_dwCoupleTitle = 91;
  static constexpr DWORD msc_dwPlainBonus = 98;

  struct CCategory {
    DWORD dwExpanded = 0;
    std::vector<DWORD> vecTypes;
  };

  CVLMClient_GUI_ChengJiu() : m_HoverID(0), m_SelectedID(0) {}
  ~CVLMClient_GUI_ChengJiu() override {}

  int IsShow() const { return m_bShow; }
  // Shown when hidden, hidden when shown (the hotkey and the HUD's button).
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  // Files every shown row's type under its category; category 1 starts expanded. Once.
  void BuildCategories();
  // Rebuilds the list; the header of category byScrollTo comes to the top when the list is
  // taller than the view (255: no scrolling).
  void RefreshList(BYTE byScrollTo);
  // The detail pane of one achievement (nothing for a type without a shown row).
  void ShowDetail(DWORD dwType);
  // Button 5: sends C2G 337 with the selected type when the hero may wear it.
  void WearSelected();

  void Show(int bShow) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  WORD m_HoverID;
  DWORD m_SelectedID;
  std::map<WORD, CCategory> m_Categories;
  // The markup each detail text (40, 150, 50, 120, 60) was given last.
  std::map<WORD, std::wstring> m_mapDetail;
};
