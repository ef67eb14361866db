#pragma once
#include "VLMClient_GUI_StandIn.h"

// The elixir window: its attribute tabs are the radio buttons 400-404, bound to the
// selected-type field.
class CVLMClient_GUI_DanYao : public CVLMClient_GUI_StandIn {
public:
  // Tabs 400-404 and their attributes 0-4 ("力量", "智力", "敏捷", "精神", "体质", the names
  // used in texts); other ids give 255 and an empty name.
  static BYTE TabToType(DWORD dwTab) { return dwTab >= 400 && dwTab <= 404 ? static_cast<BYTE>(dwTab - 400) : 255; }
  static std::wstring GetDanYaoAttrName(DWORD dwTab) {
    static const wchar_t* const s_pszNames[] = {L"力量", L"智力", L"敏捷", L"精神", L"体质"};
    const BYTE type = TabToType(dwTab);
    return type < 5 ? s_pszNames[type] : std::wstring();
  }
  void InitTabs() { Note("InitTabs"); }
  void SelectTab(WORD wTabID) {
    Note("SelectTab " + std::to_string(wTabID));
    m_dwSelected = wTabID;
  }
  // The window for its selected attribute.
  void Refresh() { Note("Refresh"); }
  // The window's part of merging an attribute's grades (the levels are the hero's,
  // CVLMClient_Hero::MergeAddAttrGrades): the attribute's tab is selected and the window
  // refreshed.
  void MergeGrades(BYTE byAttr) {
    Note("MergeGrades " + std::to_string(byAttr));
    m_dwSelected = 400u + byAttr;
    Refresh();
  }
  // UI effect 60 on the icon of the elixir just taken (grade 1-6, at the old level) when
  // the attribute is the selected one.
  void PlayTakenEffect(BYTE byAttr, BYTE byGrade, BYTE byOldLevel) {
    Note("PlayTakenEffect " + std::to_string(byAttr) + " " + std::to_string(byGrade) + " " + std::to_string(byOldLevel));
  }
  DWORD m_dwSelected = 400;
  // The usable marks of the bag's pills.
  void RefreshUsable() { Note("RefreshUsable"); }
};
