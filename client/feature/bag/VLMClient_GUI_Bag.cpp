#include "VLMClient_GUI_Bag.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Storage.h"

namespace {
void NormalFrame(CRXGUI_ImageList* pIcon) {
  if (pIcon != nullptr) pIcon->SetFrame(0);
}
}  // namespace

BYTE CVLMClient_GUI_Bag::SlotAt(long position) {
  for (BYTE bySlot = 0; bySlot < msc_bySlotButtons; ++bySlot) {
    CRXGUI_Button* pButton = GetSlotButton(bySlot);
    // The controls keep places within the dialog.
    if (pButton != nullptr && pButton->m_bShow != 0 &&
        pButton->HitTest(CRXGUI_Control::PosX(position) - m_nX, CRXGUI_Control::PosY(position) - m_nY))
      return bySlot;
  }
  return msc_bySlotButtons;
}

int CVLMClient_GUI_Bag::OnMouseMove(DWORD keys, long position) {
  if (m_bShow == 0) return 0;
  const BYTE bySlot = SlotAt(position);
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_Item* pItem = pHero != nullptr && bySlot < msc_bySlotButtons ? pHero->m_Bag.GetItem(bySlot) : nullptr;
  if (pItem == nullptr) {
    if (m_byTipSlot != msc_bySlotButtons) CVLMClient_GUI_EquipTipHelper::HideAll();
    m_byTipSlot = msc_bySlotButtons;
  } else if (CVLMClient_GUI_EquipTip* pTip = g_Global.m_GUI_Mgr.m_Chain.m_pEquipTip;
             bySlot != m_byTipSlot || (pTip != nullptr && pTip->m_bShow == 0)) {
    m_byTipSlot = bySlot;
    const int pos[2] = {m_nX, m_nY};
    g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, GetSlotButton(bySlot), pItem->m_dwTypeID, pItem,
                                                       CVLMClient_GUI_EquipTip::MODE_BAG, true, 5);
  }
  return CRXGUI_Dialog::OnMouseMove(keys, position);
}

int CVLMClient_GUI_Bag::OnRButtonDown(DWORD keys, long position) {
  if (m_bShow == 0) return 0;
  if (SlotAt(position) < msc_bySlotButtons) return 1;
  return CRXGUI_Dialog::OnRButtonDown(keys, position);
}

int CVLMClient_GUI_Bag::OnRButtonUp(DWORD keys, long position) {
  if (m_bShow == 0) return 0;
  const BYTE bySlot = SlotAt(position);
  if (bySlot >= msc_bySlotButtons) return CRXGUI_Dialog::OnRButtonUp(keys, position);
  Note("UseSlot " + std::to_string(bySlot));
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero != nullptr && pHero->m_Bag.GetItem(bySlot) != nullptr) pHero->UseBagItem(bySlot, 1, 1);
  return 1;
}

int CVLMClient_GUI_Bag::DropHeldItem() {
  Note("DropHeldItem");
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Item* item = chain.m_pDragItem;
  if (item == nullptr) return 0;
  if (!BoxHost().ItemLockAllows()) return 1;
  const BYTE slot = item->m_byPlaceKind;
  switch (item->m_dwPlace) {
    case 1:
      if (chain.m_pEquipBag != nullptr) NormalFrame(chain.m_pEquipBag->GetSlotIcon(slot));
      ShowNotice(1503);
      break;
    case 3:
      if (chain.m_pStorage != nullptr) NormalFrame(chain.m_pStorage->GetSlotIcon(slot));
      ShowNotice(1503);
      break;
    case 2:
      if (item->CanDrop()) {
        if (CRXGUI_Button* button = GetSlotButton(slot)) button->Disable(1);
        const std::wstring name = vlm_markup::MarkupText(CVLMClient_GUI_ItemLink::LinkName(item));
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(L"你确定要摧毁" + name + L"?", 4, slot);
      } else {
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(ClientText(1511), 2);
        NormalFrame(GetSlotIcon(slot));
      }
      break;
    default: break;
  }
  // The box opened above ended the drag already when it showed; the item may be gone.
  chain.m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  return 1;
}
