#pragma once
// The item icon of a slot: an image list re-created from the item's resource row, with
// 64 x 64 source cells drawn at 32 x 32 (unless a window gives another size), first cell
// twice the row's icon index, the slot's own control id and the game window as owner.
// Frame 0 is the normal picture, frame 1 the greyed one (held by another window, picked up,
// dragged or waiting for the server). An item's resource row is named by its row of the
// shared item table; a mount item (sort 7) by its mount model's level-0 resource id.
#include <windows.h>

class CRXGUI_ImageList;
class CVLMClient_Table_ItemRes;

class CVLMClient_GUI_ItemIcon {
public:
  static constexpr DWORD msc_dwCell = 64;
  static constexpr DWORD msc_dwShown = 32;

  // The first cell of an icon index (a negative index counts as 0).
  static DWORD FirstFrame(int nIconIndex) { return nIconIndex > 0 ? 2u * static_cast<DWORD>(nIconIndex) : 0u; }
  // The item type's resource row, or null (no item row, no resource row).
  static const CVLMClient_Table_ItemRes* ResRow(DWORD dwItemTypeID);
  // Re-creates the icon from the row, shown at dwShown x dwShown, frame 0; false (the icon
  // released and hidden) without a row or its picture.
  static bool Create(CRXGUI_ImageList& icon, const CVLMClient_Table_ItemRes* pRow, WORD wID, DWORD dwWnd,
                     DWORD dwShown = msc_dwShown);
  // Create from the item type's row, with the game window as owner.
  static bool CreateForType(CRXGUI_ImageList& icon, DWORD dwItemTypeID, WORD wID, DWORD dwShown = msc_dwShown);
  // Frame 1 when greyed, else frame 0.
  static void SetGreyed(CRXGUI_ImageList& icon, bool bGreyed);
};
