#pragma once
// The soul attribute strengthening window (9951, "gui/script/soulAddAttr.lua"): one attribute
// (0-8) of one soul raised by one level (0-5). Texts 3 (name and level), 4 (coefficient), 5
// (next level), 6 (next coefficient), 8 (value), 9 (next value), 7 (success chance), 2
// (cost); stone slots 10-14 with icons 20-24 (pick source 19); button 1 strengthens, 0 closes.
// The slots, chance, cost and request are the hero's strengthening state's; this window shows
// them. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_ControlHelpers.h"
#include "VLMClient_GUI_ForgeWindow.h"

class CVLMClient_GUI_AvatarAddAttrs : public CVLMClient_GUI_ForgeWindow {
public:
  static constexpr BYTE msc_byPickSource = 19;
  static constexpr WORD msc_wIconBase = 10;  // icon 20 + slot of button 10 + slot

  CVLMClient_GUI_AvatarAddAttrs();
  ~CVLMClient_GUI_AvatarAddAttrs() override = default;

  // The attribute of a souls-window row (0 1 4 2 3 5 6 7 8); 255 above row 8.
  static BYTE RowToAttr(BYTE byRow);
  // The row's attribute of the soul; a row above 8 stops there.
  void Open(BYTE byRow, BYTE bySoul);
  // Fills and shows the window for the attribute of the soul; from level 5 on only text 17020.
  void ShowFor(BYTE byAttr, BYTE bySoul);
  // The success chance (text 7, empty at 0) and the cost (text 2) of the placed stones.
  void RefreshCost();
  void ClearMaterial(BYTE bySlot);
  void SetMaterial(DWORD dwTypeID, BYTE bySlot);
  // Hides the window and empties the five slots.
  void Close();
  void InitControls() {}

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // What the texts show (by control id), for the window's readers.
  const std::wstring& TextOf(WORD wID) const;

  DWORD m_dwAttr = 0;
  DWORD m_dwLevel = 0;
  BYTE m_bySoul = 0;

private:
  void SetText(WORD wID, const std::wstring& strMarkup);
  vlm_gui_controls::MarkupMap m_Texts;
};
