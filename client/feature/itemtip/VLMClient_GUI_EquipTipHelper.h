#pragma once
// How every item window shows and hides the item tips: the main tip beside the item's
// control and, for equipment and mounts, one or two comparison tips ("当前装备") for the worn
// pieces the item would replace. The in-game chain holds one helper and the three tip
// windows (2600, 2610, 2620); HideAll reaches the chain's tips.
#include <windows.h>

class CRXGUI_Control;
class CVLMCommon_Item;
class CVLMClient_GUI_EquipTip;

class CVLMClient_GUI_EquipTipHelper {
public:
  CVLMClient_GUI_EquipTipHelper() = default;

  // Hides the main tip and both comparison tips of the game's chain.
  static void HideAll();
  // Shows the tip of an item type (and instance, when given) beside the anchor control;
  // pDialogPos is the x and y of the anchor's dialog. typeLevel is the grade of a type
  // compared without an instance (1-4; 5 none). Nothing for type 0 or a null anchor.
  void ShowItemTip(const int* pDialogPos, CRXGUI_Control* pAnchor, DWORD dwTypeID, CVLMCommon_Item* pItem, int nMode,
                   bool bCompare, BYTE byTypeLevel);
  // The same on the given tips (ShowItemTip above passes the chain's). The main tip takes
  // m_dwPrice as its price in view modes 2, 6 and 14 and no price in any other.
  void ShowItemTip(CVLMClient_GUI_EquipTip* pMain, CVLMClient_GUI_EquipTip* pFirst, CVLMClient_GUI_EquipTip* pSecond,
                   const int* pDialogPos, CRXGUI_Control* pAnchor, DWORD dwTypeID, CVLMCommon_Item* pItem, int nMode,
                   bool bCompare, BYTE byTypeLevel);
  // Hides the given tips.
  static void HideAll(CVLMClient_GUI_EquipTip* pMain, CVLMClient_GUI_EquipTip* pFirst, CVLMClient_GUI_EquipTip* pSecond);

  // The price the next tip shows in view modes 2, 6 and 14 (own stall, another player's
  // stall, cash mall), written by those windows right before ShowItemTip.
  DWORD m_dwPrice = 0;
  // How often HideAll ran.
  static int ms_nHideAll;
};
