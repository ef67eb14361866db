#pragma once
#include "VLMClient_GUI_StandIn.h"

// The item tip window with the builders the item-link popup fills its controls with: the
// title is the item's link name in the title colour, the icon is shown; requirements,
// description and the gem and star effects come with the item descriptions.
class CVLMClient_GUI_EquipTip : public CVLMClient_GUI_StandIn {
public:
  void InitLayout() { Note("InitLayout"); }
  void SetSubject(const CVLMClient_Item* pItem, DWORD dwTypeID, int nMode, int nFlag) {
    Note("SetSubject " + std::to_string(dwTypeID) + " " + std::to_string(nMode) + " " + std::to_string(nFlag));
    m_pSubject = pItem;
  }
  void FillIcon(CRXGUI_ImageList* pIcon);
  void FillTitle(CRXGUI_Cooking* pText, int nMode);
  void FillRequirements(CRXGUI_Cooking* pText) {
    (void)pText;
    Note("FillRequirements");
  }
  void BuildDescription(CRXGUI_Cooking* pText, CRXGUI_Cooking* pExtra, int nFlag) {
    (void)pText;
    (void)pExtra;
    Note("BuildDescription " + std::to_string(nFlag));
  }
  void PlaceEffects(CRXGUI_Cooking* pExtra, CVLMClient_GUIEffect* pStars, CVLMClient_GUIEffect* pGems, int a, int b) {
    (void)pExtra;
    (void)pStars;
    (void)pGems;
    Note("PlaceEffects " + std::to_string(a) + " " + std::to_string(b));
  }
  const CVLMClient_Item* m_pSubject = nullptr;
  DWORD m_dwBackgroundHeight = 0;
};
