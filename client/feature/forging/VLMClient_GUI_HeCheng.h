#pragma once
// The item synthesis window (8900, "gui/script/HeCheng.lua"): opened by using a recipe item
// (sort 3, sub-sort 17) from the bag, it shows the recipe's result (icon 101), up to six
// materials (icons 400 + n, counts 500 + n as have / need), the substitute line (600) and
// the help (700). Substitutes make up for missing materials in material order. The
// synthesise button (200) uses the recipe item once more (C2G 72) when the bag has room and
// enough substitutes; the game server does the rest through the ordinary item messages.
// Close button 300. A recipe item whose recipe, result or materials have no rows does not
// open the window. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMCommon_Item;
class CVLMCommon_Table_ItemHeCheng;

class CVLMClient_GUI_HeCheng : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wResult = 101, msc_wIcon = 400, msc_wCount = 500, msc_wSubstitute = 600,
                        msc_wHelp = 700, msc_wSynthesise = 200, msc_wClose = 300;
  static constexpr WORD msc_wResultSlot = 100;
  static constexpr BYTE msc_byShown = 6;

  CVLMClient_GUI_HeCheng() = default;
  ~CVLMClient_GUI_HeCheng() override = default;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  // Fills and shows the window for a recipe item; ignores anything else.
  void Open(CVLMCommon_Item* pItem);
  void Close();
  void ClearSlot(WORD wSlot);
  void ShowSlot(DWORD dwTypeID, BYTE byNeed, DWORD* pLeft, WORD wSlot);
  // The total shortage of the recipe's materials in the bag (all of them).
  static DWORD GetMissingCount(const CVLMCommon_Table_ItemHeCheng* pRecipe);
  // The bag slot of the recipe item when the synthesis may be asked for, else 255.
  BYTE CheckSynthesis();
  // The markup each rich text was last given, by control id.
  std::wstring Markup(WORD wID) const;

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  WORD m_TipID = 0;
  DWORD m_RecipeItemID = 0;
  const CVLMCommon_Table_ItemHeCheng* m_pRecipe = nullptr;

private:
  void SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight);
  std::wstring m_strMarkup[8];
};
