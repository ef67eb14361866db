#pragma once
// The buy-spirit window (script "buyfengling"): the quality-3 spirits whose required stage
// the hero's tower stage reaches, by id (buttons 1-12, icons 1001-1012, texts 2001-2012;
// m_Entries keeps every qualifying id, the first twelve shown). A click or right release
// asks the box (type 89), whose OK sends C2G 233 and hides this window; 3500 and Esc hide
// it. Rebuilt at every Show. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMCommon_Table_LingJian;

class CVLMClient_GUI_BuyFengLing : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwShown = 12;

  CVLMClient_GUI_BuyFengLing() {}
  ~CVLMClient_GUI_BuyFengLing() override {}

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  void Show(int bShow) override;
  void Refresh();
  void ClearEntry(DWORD j);
  void ShowEntry(const CVLMCommon_Table_LingJian& row, DWORD j);
  static WORD GetEntryIcon(DWORD j) { return static_cast<WORD>(1001 + j); }
  static WORD GetEntryText(DWORD j) { return static_cast<WORD>(2001 + j); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // Entry index to spirit id (the index is wide: every qualifying row gets one).
  std::map<DWORD, WORD> m_Entries;
  std::map<WORD, std::wstring> m_mapMarkup;
};
