#pragma once
// The bag window: the hero's 147 bag slots on three pages of 49 (radios 250-252), the three
// currency amounts, the item-lock state and the buttons that split a stack (3600), sort the
// bag (3800), set up a stall (3500), open the VIP shop (3900) and manage the second password
// (3400). One instance, made by the script "gui/script/Bag.lua" ("Bag_Main", factory NewBag)
// and kept by the in-game chain. The window never changes the hero's bag: it shows it, sends
// requests and is refreshed by the game object and the feature plugs when the server answers.
//
// Controls by id (made by the script): 0 close; slot n (0-146): dragable button 1 + n (its
// caption the stack count; disabled while another window or a request holds the item), icon
// 1001 + n (frame 0 normal, 1 greyed), cooldown timer 3001 + n, background 4001 + n, state
// frame 5001 + n (5 = empty), highlight 6001 + n of a locked slot a purchase would open;
// hover hints 200-203; marker 290 on the next locked slot; guide arrow 300; item-lock icons
// 3200-3202; currency texts 3700-3702. Only the slots of the shown page are drawn; the 49
// effect holders of each kind belong to the shown page's slot at their position.
// Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_Control;
class CRXGUI_ImageList;
class CRXGUI_Timer;
class CVLMClient_Hero;
class CVLMClient_Item;

class CVLMClient_GUI_Bag : public CRXGUI_Dialog {
public:
  static constexpr int msc_nSlots = 147;
  static constexpr int msc_nPageSlots = 49;
  static constexpr WORD msc_wSlotButton = 1;
  static constexpr WORD msc_wSlotIcon = 1001;
  static constexpr WORD msc_wSlotTimer = 3001;
  static constexpr WORD msc_wSlotBack = 4001;
  static constexpr WORD msc_wSlotFrame = 5001;
  static constexpr WORD msc_wSlotHighlight = 6001;
  static constexpr WORD msc_wFirstPage = 250;
  static constexpr WORD msc_wMarker = 290;
  static constexpr WORD msc_wArrow = 300;
  static constexpr WORD msc_wLockIcon = 3200;  // 3200-3202
  static constexpr WORD msc_wPWD2 = 3400;
  static constexpr WORD msc_wStall = 3500;
  static constexpr WORD msc_wSplit = 3600;
  static constexpr WORD msc_wMoney = 3700;  // 3700-3702
  static constexpr WORD msc_wSort = 3800;
  static constexpr WORD msc_wVIPShop = 3900;
  // The state frame of an empty or plain slot.
  static constexpr DWORD msc_dwEmptyFrame = 5;

  CVLMClient_GUI_Bag();
  ~CVLMClient_GUI_Bag() override;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }

  // ---- the slots' controls (null for a missing control) ----
  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot);
  CRXGUI_Timer* GetSlotTimer(BYTE bySlot);
  // The page position of a slot (slot modulo 49); 255 above 146.
  static BYTE GetPagePosition(int nSlot) { return nSlot >= 0 && nSlot < msc_nSlots ? static_cast<BYTE>(nSlot % 49) : 255; }
  bool IsOnShownPage(int nSlot) const {
    return nSlot >= 0 && nSlot < msc_nSlots && nSlot / msc_nPageSlots + msc_wFirstPage == m_ShownPage;
  }

  // ---- what the game object and the other windows call ----
  // Shows the hero's item in its slot: icon (frame 1 while the button is disabled), count,
  // cooldown timer (consumables, sort 3: total = the row's cooldown, elapsed 0 = finished),
  // state frame and the item-kind effect; a sound of the resource row when playSound is set.
  void SetItem(CVLMClient_Item* pItem, double dElapsed, int bPlaySound);
  // The slot shows what the hero's bag holds there now (type 0 or no item: cleared): the
  // call of the hero's bag operations after a put, a take or a swap; the remaining cooldown
  // is given in seconds.
  void SetItem(BYTE bySlot, DWORD dwTypeID, double dCooldown);
  // A count of 1 clears the caption, any other is written as "%d"; the main bar refreshes
  // that item type's shortcut counts.
  void SetItemCount(BYTE byCount, BYTE bySlot);
  // Icon released, caption cleared, timer hidden, frame 5, effects stopped.
  void ClearSlot(BYTE bySlot);
  void RefreshSlots();
  void RefreshStatus();
  void NotifyNewItem(DWORD dwItemID, BYTE byFlash);
  void InitPages();
  void HideSlotBackgrounds();
  void ReleaseLockedButton();
  void ResetCooldownOfType(DWORD dwTypeID);
  // A slot held (button disabled, icon greyed) or given back (enabled, frame 0); the request
  // answers release the slots they held.
  void EnableSlot(BYTE bySlot, int bEnable);
  void ReleaseSlot(BYTE bySlot) { EnableSlot(bySlot, 1); }
  // The destroy question was cancelled: the slot's button enabled, its icon frame 0.
  void RestoreSlot(BYTE bySlot) { EnableSlot(bySlot, 1); }
  // The state frame (5001 + slot) of a slot on the shown page.
  void SetSlotFrame(DWORD dwFrame, BYTE bySlot);

  // ---- commands ----
  int OnCommand(DWORD wParam, long lParam) override;
  void TrySplit(CVLMClient_Item* pItem, BYTE bySlot, WORD wControl);
  bool CanSort();
  void RequestOpenSlots(DWORD dwSlot);
  // The dragged item was released over the world: 0 when nothing is dragged; 1 while the
  // item lock refuses (the drag stays); otherwise a worn or stored item goes back to its slot
  // (text 1503), a bag item that may be dropped is offered for destruction (box type 4 with
  // the slot, its button disabled) and one that may not shows box text 1511; the drag ends.
  int DropOutside();
  int DropHeldItem() { return DropOutside(); }

  // ---- the dialog's operations ----
  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double frameSeconds) override;

  WORD m_HoverID = 0;
  int m_SortPending = 0;
  DWORD m_PageValue = 0;
  int m_ShownPage = msc_wFirstPage;
  short m_LockedButton = -1;
  DWORD m_OpenSlotSeconds = 0;
  double m_SecondTimer = 0.0;
  int m_OpenSlotPending = 0;
  double m_ArrowTimer = 0.0;
  int m_ArrowBaseX = 0;
  CVLMClient_GUIEffect m_ItemEffects[msc_nPageSlots];
  CVLMClient_GUIEffect m_AlertEffects[msc_nPageSlots];

private:
  DWORD OpenSlots() const;
  CVLMClient_Item* HeroItem(int nSlot) const;
  void SetSlotIcon(DWORD dwTypeID, BYTE bySlot);
  void SetSlotTimer(DWORD dwCooldownType, BYTE bySlot, double dElapsed);
  void StopEffects(BYTE byPosition);
  void SelectPage();
  void LeftClick(WORD wID, WORD wCode, WORD wDetail);
  void RightClick(WORD wID);
  // A right click while a local forging window is shown: the item goes to that window's
  // state (first free slot, its acceptance rules). False when no such window is shown.
  bool RightClickForging(CVLMClient_Hero& hero, CVLMClient_Item* pItem, BYTE bySlot);
  void Hover(WORD wID);
  // Lock: the slot button disabled, the icon greyed, nothing dragged.
  void Lock(BYTE bySlot);
  bool ReturnPicked(int nSlot);
  void DropOnSlot(int nSlot, WORD wCode);
  void TextTip(CRXGUI_Control& control, const std::wstring& strText, DWORD dwWidth, int nLeft);
  bool m_bPagesBound = false;
};
