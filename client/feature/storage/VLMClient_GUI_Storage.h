#pragma once
// The warehouse window (dialog 2000, "gui/script/Storage.lua", Storage_Main): 84 slots on
// three pages of 28, of which the hero's opened ones are usable. Items are dragged between
// the bag and the warehouse (42, 60), moved inside it (104), taken out with a right click
// (60), split (the count box's 86) and sorted (17 with container 3); Esc and the close
// button ask the server to close it (63). While a request waits, its slots are greyed and
// disabled; the storage plug frees them with the answer.
//
// Controls (n = slot 0..83): button 1 + n, icon 1001 + n, count 2001 + n, state frame
// 3001 + n, background 601 + n; page radios 500-502; close 3500, split 3600, sort 3800;
// money: deposit 3700 and withdrawal 3701 (the money box's purposes 0 and 1, which send 53
// and 91), the money kept 3702.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_Storage : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 84;
  static constexpr BYTE msc_byPageSlots = 28;
  static constexpr DWORD msc_dwFirstPage = 500;
  static constexpr WORD msc_wClose = 3500, msc_wSplit = 3600, msc_wSort = 3800;
  static constexpr WORD msc_wDeposit = 3700, msc_wWithdraw = 3701, msc_wMoney = 3702;

  // The page radios 500-502 pinned to m_nPageRadio; radio 500 checked.
  void InitPageTabs();
  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot);
  CRXGUI_Cooking* GetSlotCount(BYTE bySlot);
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot);
  bool IsOnShownPage(BYTE bySlot) const;
  void SetSlotFrame(BYTE byFrame, BYTE bySlot);
  bool SetSlotIcon(DWORD dwTypeID, BYTE bySlot);
  void SetItemCount(BYTE byCount, BYTE bySlot);
  // Shows an item in its own storage slot.
  void SetItem(CVLMClient_Item* pItem, int bPlaySound);
  void ClearSlot(BYTE bySlot);
  void ClearSlotEffect(BYTE bySlot);
  // A slot's button enabled and its icon at frame 0 (an answered or refused request).
  void ReleaseSlot(BYTE bySlot);
  void RefreshSlots();
  // The slots and the money kept (text 3702).
  void Refresh();
  void RefreshMoney();
  void RefreshPageIfChanged();
  // The warehouse holds an item and the hero lives; else text 1513.
  bool CanSort();
  // The sorted content has arrived: clicks are taken again.
  void EndSorting();
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wTipControl = 0;
  DWORD m_bSorting = 0;
  DWORD m_nPageRadio = msc_dwFirstPage;
  DWORD m_nShownPage = msc_dwFirstPage;
  CVLMClient_GUIEffect m_SlotEffects[msc_byPageSlots];

private:
  void StopEffects();
  void OnSlotClick(WORD wID, WORD wCode);
  void OnRightRelease(WORD wID);
};
