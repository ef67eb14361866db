#pragma once
// The novice award window (9930, "gui/script/rookieAward.lua"): the thirteen newcomer
// awards, listed in code inside rich text 1 the first time it opens. Entry j sits in
// container 100 + j: its description (400 + j, text 21000 + j), the first award item's icon
// (300 + j) and count (500 + j, above 1 only), the claim button (200 + j, enabled while the
// award is claimable; C2G 228 with j) and, once taken, the stamp (600 + j). Control 0 closes.
// Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Rich;

class CVLMClient_GUI_RookieAward : public CRXGUI_Dialog {
public:
  static constexpr WORD C_CLOSE = 0;
  static constexpr WORD C_LIST = 1;
  static constexpr WORD C_ENTRY = 100;
  static constexpr WORD C_CLAIM = 200;
  static constexpr WORD C_ICON = 300;
  static constexpr WORD C_TEXT = 400;
  static constexpr WORD C_COUNT = 500;
  static constexpr WORD C_STAMP = 600;
  static constexpr BYTE msc_byEntries = 13;

  CVLMClient_GUI_RookieAward() : m_bBuilt(0), m_wHovered(0) {}
  int IsShow() const { return m_bShow; }
  // Builds the list the first time, then shows the window.
  void Open();
  // The list's markup and each entry's controls; every entry refreshed.
  void Build();
  // Entry j's claim button enabled only while claimable, the stamp added once taken;
  // nothing before the list is built.
  void RefreshEntry(BYTE j);
  // The markup of the list (thirteen containers, each followed by its separator).
  static std::wstring ListMarkup();
  // The count text of an award item, "" for a count of 1 or less.
  static std::wstring CountMarkup(DWORD dwCount);
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_bBuilt;
  WORD m_wHovered;

private:
  CRXGUI_Rich* List();
  void BuildEntry(BYTE j);
};
