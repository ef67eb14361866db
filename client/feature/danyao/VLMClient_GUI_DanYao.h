#pragma once
// The elixir window (8700 the hero's, 8710 an inspected player's; "gui/script/DanYao.lua"): for
// the attribute of the tab (radios 400-404) six grades of elixir slots, 2 3 4 5 6 7 of them
// (slots 0-26, buttons; icons 200-226 of the taken ones, usable marks 300-326 on the next free
// slot of a grade the bag holds an elixir for), the attribute's bonus 415, the completion of
// every attribute 410-414, the free take 419 with its note 420, the advance 417 of the sixth
// grade once grades 1-5 hold 20, close 416. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_ControlHelpers.h"

class CVLMCommon_Table_AddAttr;

class CVLMClient_GUI_DanYao : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwGrades = 6;
  static constexpr DWORD msc_dwSlots = 27;
  static constexpr DWORD msc_dwFirstFive = 20;  // elixirs of grades 1-5 when full

  CVLMClient_GUI_DanYao();
  ~CVLMClient_GUI_DanYao() override = default;

  // Tabs 400-404 and their attributes 0-4 ("力量", "智力", "敏捷", "精神", "体质", the names
  // used in texts); other ids give 255 and an empty name.
  static BYTE TabToType(DWORD dwTab) { return dwTab >= 400 && dwTab <= 404 ? static_cast<BYTE>(dwTab - 400) : 255; }
  static std::wstring GetDanYaoAttrName(DWORD dwTab) {
    static const wchar_t* const s_pszNames[] = {L"力量", L"智力", L"敏捷", L"精神", L"体质"};
    const BYTE type = TabToType(dwTab);
    return type < 5 ? s_pszNames[type] : std::wstring();
  }
  // The first slot of a grade (1-6): 0 2 5 9 14 20.
  static DWORD GradeStart(DWORD dwGrade);
  // The grade index (0-5) and index in the grade of a slot; false beyond slot 26.
  static bool SlotToGrade(DWORD dwSlot, BYTE& byGrade, BYTE& byIndex);
  // The bonus of a row for a class at a count taken (the row's running total, the count cut to
  // the row's pills); 0 without a row or for another class.
  static DWORD RowBonus(const CVLMCommon_Table_AddAttr* pRow, BYTE byClass, DWORD dwCount);
  // The completion in percent of counts (grades 1-6) for a class: the bonus taken over the
  // bonus of every grade full, 0 when the full bonus is 0.
  static DWORD Completion(BYTE byType, BYTE byClass, const BYTE (&byCounts)[msc_dwGrades]);
  // The sum over grades 1-6 of the bonus of the hero's class at the active soul's counts.
  static DWORD GetHeroAddAttrTotal(BYTE byType);

  void InitTabs();
  void InitControls() { InitTabs(); }
  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void SelectTab(WORD wTabID);
  void Refresh();
  void RefreshOther();
  void RefreshUsable();
  // A successful advance (459): grades 1-5 of the type emptied, grade 6 one more, shown anew.
  void OnAdvanced(BYTE byType);
  // Effect 60 on the slot of the elixir just taken (grade 1-6, the count before) on its tab.
  void PlayTakeEffect(BYTE byType, BYTE byGrade, BYTE byCountBefore);
  // Item lock first; true when grades 1-5 of the tab's attribute hold 20; else, with
  // bShowText, fly text 7300 in red.
  bool IsFull(int bShowText);

  // Showing the own window fills it first.
  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  const std::wstring& TextOf(WORD wID) const;

  DWORD m_dwTab = 400;
  DWORD m_dwGradeSizes[msc_dwGrades] = {2, 3, 4, 5, 6, 7};
  std::map<WORD, DWORD> m_mapUsable;  // slot -> elixir type id in the bag (0: the advance)
  WORD m_wHovered = 0;
  CVLMClient_GUIEffect m_TakeEffect;
  int m_nTakeEffectSlot = -1;  // the slot the take effect was last played on
  DWORD m_dwRefreshes = 0;     // own-window refreshes so far

private:
  void ShowSlots(BYTE byType, BYTE byClass, const BYTE (&byCounts)[msc_dwGrades]);
  void ShowCompletion(BYTE byClass, const BYTE (&byCounts)[5][msc_dwGrades]);
  void SetRich(WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h);
  vlm_gui_controls::MarkupMap m_Texts;
};
