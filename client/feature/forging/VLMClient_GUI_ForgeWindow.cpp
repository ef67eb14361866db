/*
 * Does the slot drawing, hint, tooltip and drag work for windows that differ just in their CLayout
 * numbers. Control ids are computed from the layout and looked up on each use, and a control that
 * is not found is skipped. SlotDrag joins the window to the shared chain and cursor: a dragged
 * item is offered to the caller's callbacks, and with no dragged item a filled slot becomes the
 * chain's picked slot.
 */
#include "VLMClient_GUI_ForgeWindow.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Item.h"

void CVLMClient_GUI_ForgeWindow::SetSlotsDisabled(bool bDisable) {
  for (BYTE i = 0; i < m_Layout.bySlots; ++i)
    if (CRXGUI_Button* button = GetSlotButton(i)) button->Disable(bDisable ? 1 : 0);
}

// Takes the button id, not the slot number: with an icon base of 100, slot 3 is button 13 and has
// icon 113. GetSlotFrame counts the same way.
CRXGUI_ImageList* CVLMClient_GUI_ForgeWindow::GetSlotIcon(WORD wButton) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(m_Layout.wIconBase + wButton)));
}

CRXGUI_ImageList* CVLMClient_GUI_ForgeWindow::GetSlotFrame(WORD wButton) {
  return dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(m_Layout.wFrameBase + wButton)));
}

// Takes the slot number and returns null past the layout's count, so callers must check the
// result.
CRXGUI_Button* CVLMClient_GUI_ForgeWindow::GetSlotButton(BYTE bySlot) {
  if (bySlot >= m_Layout.bySlots) return nullptr;
  return dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wFirstButton + bySlot)));
}

void CVLMClient_GUI_ForgeWindow::ClearSlotView(BYTE bySlot) {
  if (bySlot >= m_Layout.bySlots) return;
  const WORD button = static_cast<WORD>(msc_wFirstButton + bySlot);
  if (CRXGUI_ImageList* icon = GetSlotIcon(button)) {
    icon->Release();
    // The frame is reset just when the icon control exists.
    if (CRXGUI_ImageList* frame = GetSlotFrame(button)) frame->SetFrame(msc_dwEmptyFrame);
  }
  // Also lifts the lock that SlotDrag puts on a picked slot.
  if (CRXGUI_Button* b = GetSlotButton(bySlot)) b->Disable(0);
}

// True means that the item and slot were valid, not that the controls were found.
bool CVLMClient_GUI_ForgeWindow::ShowSlotView(CVLMClient_Item* pItem, BYTE bySlot) {
  if (pItem == nullptr || bySlot >= m_Layout.bySlots) return false;
  const WORD button = static_cast<WORD>(msc_wFirstButton + bySlot);
  if (CRXGUI_ImageList* icon = GetSlotIcon(button)) {
    icon->Release();
    CVLMClient_GUI_ItemIcon::Create(*icon, CVLMClient_GUI_ItemIcon::ResRow(pItem->m_dwTypeID),
                                    static_cast<WORD>(m_Layout.wIconBase + button),
                                    static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
  }
  if (CRXGUI_ImageList* frame = GetSlotFrame(button)) frame->SetFrame(GetItemStateFrame(pItem, 0));
  return true;
}

void CVLMClient_GUI_ForgeWindow::SetHintMarkup(const std::wstring& strMarkup) {
  // Stored before the control is looked up, so HintMarkup gives the last markup even if the window
  // has no such control.
  m_strHint = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(m_Layout.wHint));
  if (text == nullptr) return;
  // Released before the test for empty text, which is how an empty string clears the hint.
  text->Release();
  if (strMarkup.empty()) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, m_Layout.dwHintWidth, m_Layout.dwHintHeight);
}

void CVLMClient_GUI_ForgeWindow::ShowTip(WORD wID, CVLMClient_Item* pItem, int nMode) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr || pItem == nullptr) return;
  const int pos[2] = {m_nX, m_nY};
  g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, pItem->m_dwTypeID, pItem, nMode, true, 5);
  // Remembered so that HideTip can tell whose tooltip is showing.
  m_TipID = wID;
}

void CVLMClient_GUI_ForgeWindow::HideTip(WORD wID) {
  // A leave event from another control must not close the current tooltip: with the tip of 11
  // showing, a leave from 10 is ignored.
  if (wID != m_TipID) return;
  CVLMClient_GUI_EquipTipHelper::HideAll();
  m_TipID = 0;
}

void CVLMClient_GUI_ForgeWindow::SlotDrag(WORD wID, WORD wCode,
                                          const std::function<bool(CVLMClient_Item*, BYTE)>& canPut,
                                          const std::function<void(CVLMClient_Item*, BYTE)>& put,
                                          const std::function<CVLMClient_Item*(BYTE)>& get) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  // Ids below 10 wrap round in the byte, so id 5 gives 251. A pick refuses that by the slot count,
  // but for a drop the decision lies with canPut.
  const BYTE slot = static_cast<BYTE>(wID - msc_wFirstButton);
  if (CVLMClient_Item* dragged = chain.m_pDragItem) {
    // These cases keep the item on the cursor: the event 1102 and a control at or past the drop
    // limit.
    if (wCode == 1102 || wID >= m_Layout.wDropLimit) return;
    if (canPut(dragged, slot)) {
      put(dragged, slot);
    } else if (chain.m_pBag != nullptr) {
      // A refused item stays in the bag, so its icon there goes back from the picked look to frame
      // 0.
      if (CRXGUI_ImageList* icon = chain.m_pBag->GetSlotIcon(dragged->m_byPlaceKind)) icon->SetFrame(0);
    }
    // The drag ends here whether the item was taken or refused; put has run by now and could still
    // see the drag item.
    chain.m_pDragItem = nullptr;
    cursor.SetDragIcon(nullptr, 0);
    return;
  }
  // A pick needs an event other than 1103, no pick already open from this source, and a real slot.
  if (wCode == 1103 || chain.IsPicked(m_Layout.byPickSource) != 0 || slot >= m_Layout.bySlots) return;
  CVLMClient_Item* item = get(slot);
  if (item == nullptr) return;
  // The chain records the source and slot, then the button is locked and the icon dimmed until the
  // slot is cleared or shown anew.
  chain.SetPickedSlot(m_Layout.byPickSource, slot);
  if (CRXGUI_Button* button = GetSlotButton(slot)) button->Disable(1);
  CRXGUI_ImageList* icon = GetSlotIcon(wID);
  if (icon != nullptr) icon->SetFrame(1);
  cursor.SetDragIcon(icon, item->m_dwTypeID);
}
