/*
 * Turns an item type into the picture of a slot: ResRow goes through the item table to a resource
 * row, Create loads that row's icon into the caller's image list, and SetGreyed later switches
 * between its two frames. Nothing is kept here between calls.
 */
#include "VLMClient_GUI_ItemIcon.h"

#include "RXGUI_Image.h"
#include "VLMClient_Global.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

const CVLMClient_Table_ItemRes* CVLMClient_GUI_ItemIcon::ResRow(DWORD dwItemTypeID) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID);
  if (row == nullptr) return nullptr;
  // A mount still needs its item row above, but the resource id in that row is not used.
  const DWORD resID = CVLMCommon_Item::Sort(dwItemTypeID) == 7 ? GetZuoQiResID(dwItemTypeID, 0) : row->m_dwResID;
  return g_Global.m_TableItemResMgr.Query(static_cast<int>(resID));
}

bool CVLMClient_GUI_ItemIcon::Create(CRXGUI_ImageList& icon, const CVLMClient_Table_ItemRes* pRow, WORD wID,
                                     DWORD dwWnd, DWORD dwShown) {
  // Released before the checks, so that a failed call does not leave the former item's picture in
  // the slot.
  icon.Release();
  if (pRow == nullptr || pRow->m_strIcon.empty()) {
    icon.Show(0);
    return false;
  }
  // Each icon takes two neighbouring cells: index 3 starts at cell 6.
  icon.Create(pRow->m_strIcon.c_str(), msc_dwCell, msc_dwCell, dwShown, dwShown, FirstFrame(pRow->m_nIconIndex), wID,
              dwWnd);
  icon.SetFrame(0);
  icon.Show(1);
  return true;
}

bool CVLMClient_GUI_ItemIcon::CreateForType(CRXGUI_ImageList& icon, DWORD dwItemTypeID, WORD wID, DWORD dwShown) {
  return Create(icon, ResRow(dwItemTypeID), wID, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)),
                dwShown);
}

void CVLMClient_GUI_ItemIcon::SetGreyed(CRXGUI_ImageList& icon, bool bGreyed) { icon.SetFrame(bGreyed ? 1 : 0); }
