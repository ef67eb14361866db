#pragma once
// The item tips' one entry for every item window (a member of the in-game chain): HideAll
// hides the main tip and both comparison tips; ShowItemTip shows the tip of an item type
// (and instance, when given) beside an anchor control; m_dwPrice is the price the next tip
// shows in the view modes of the own stall (2), another player's stall (6) and the cash
// mall (14), written by those windows right before they call ShowItemTip.
//
// A stand-in until the item tips come: HideAll counts its calls (ms_nHideAll); ShowItemTip
// hides the tips, then records what it was asked to show (m_nShown, m_Last), and does
// nothing for type 0 or without an anchor.
#include <windows.h>

class CRXGUI_Control;
class CVLMCommon_Item;

class CVLMClient_GUI_EquipTipHelper {
public:
  static void HideAll() { ++ms_nHideAll; }
  // pDialogPos points to the x and y of the anchor's dialog (the anchor's own position is
  // relative to it); byTypeLevel is the grade prefix of a type without an instance (1-4; 5
  // none).
  void ShowItemTip(const int* pDialogPos, CRXGUI_Control* pAnchor, DWORD dwTypeID, CVLMCommon_Item* pItem, int nMode,
                   bool bCompare, BYTE byTypeLevel) {
    if (dwTypeID == 0 || pAnchor == nullptr) return;
    HideAll();
    ++m_nShown;
    m_Last = {pDialogPos != nullptr ? pDialogPos[0] : 0, pDialogPos != nullptr ? pDialogPos[1] : 0, pAnchor, dwTypeID,
              pItem, nMode, bCompare, byTypeLevel, m_dwPrice};
  }
  DWORD m_dwPrice = 0;
  static int ms_nHideAll;
  // What the last ShowItemTip was asked to show.
  struct CShown {
    int nDialogX = 0, nDialogY = 0;
    CRXGUI_Control* pAnchor = nullptr;
    DWORD dwTypeID = 0;
    CVLMCommon_Item* pItem = nullptr;
    int nMode = 0;
    bool bCompare = false;
    BYTE byTypeLevel = 5;
    DWORD dwPrice = 0;
  };
  int m_nShown = 0;
  CShown m_Last;
};
