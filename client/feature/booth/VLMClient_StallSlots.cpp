/*
 * Finds a stall window's slot controls and fills them with icons, effects, prices and tips. Each
 * control id is a base plus the slot number, and the finders return null for a slot past 27 or a
 * control of another class, so callers must check. The functions keep no state of their own: the
 * caller owns the dialog, the effect and wTipControl, which ShowSlotTip writes and HideSlotTip
 * reads and resets.
 */
#include "VLMClient_StallSlots.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Table_ActorModels.h"

namespace vlm_stall {

CRXGUI_Button* SlotButton(CRXGUI_Dialog& dialog, BYTE bySlot) {
  return bySlot < 28 ? dynamic_cast<CRXGUI_Button*>(dialog.Query(static_cast<WORD>(kButton + bySlot))) : nullptr;
}

CRXGUI_ImageList* SlotIcon(CRXGUI_Dialog& dialog, BYTE bySlot) {
  return bySlot < 28 ? dynamic_cast<CRXGUI_ImageList*>(dialog.Query(static_cast<WORD>(kIcon + bySlot))) : nullptr;
}

CRXGUI_Cooking* SlotCount(CRXGUI_Dialog& dialog, BYTE bySlot) {
  return bySlot < 28 ? dynamic_cast<CRXGUI_Cooking*>(dialog.Query(static_cast<WORD>(kCount + bySlot))) : nullptr;
}

CRXGUI_ImageList* SlotFrame(CRXGUI_Dialog& dialog, BYTE bySlot) {
  return bySlot < 28 ? dynamic_cast<CRXGUI_ImageList*>(dialog.Query(static_cast<WORD>(kFrame + bySlot))) : nullptr;
}

bool SetIcon(CRXGUI_Dialog& dialog, DWORD dwResID, BYTE bySlot) {
  CRXGUI_ImageList* icon = SlotIcon(dialog, bySlot);
  if (icon == nullptr) return false;
  // The old icon is released before the new row is looked up, so it is gone even when Create
  // fails.
  icon->Release();
  const CVLMClient_Table_ItemRes* row = g_Global.m_TableItemResMgr.Query(static_cast<int>(dwResID));
  return CVLMClient_GUI_ItemIcon::Create(*icon, row, static_cast<WORD>(kIcon + bySlot),
                                         static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
}

int SlotEffectID(CVLMClient_Item* pItem) {
  if (pItem == nullptr) return 0;
  switch (pItem->Sort()) {
    case CVLMCommon_Item::SORT_EQUIP:
      // If the object's class does not match its sort, the cast gives null and the item counts as
      // having no effect.
      if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) return equip->GetSlotEffectID();
      return 0;
    case CVLMCommon_Item::SORT_ZUOQI:
      if (auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem)) return mount->GetSlotEffectID();
      return 0;
    case CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN: return 25;
    default: return 0;
  }
}

// An id of 0, which a null item also gives, stops the effect, so a slot that is emptied or
// refilled does not keep the previous item's glow.
void PlayEffect(CVLMClient_GUIEffect& effect, CVLMClient_Item* pItem, CRXGUI_Control* pOwner) {
  const int id = SlotEffectID(pItem);
  if (id != 0)
    effect.Play(id, pOwner, 1, 0);
  else
    effect.Stop();
}

// Both pointers must be non-null, since the concatenation reads them.
std::wstring PriceMarkup(const wchar_t* pszBefore, DWORD dwPrice, const wchar_t* pszAfter) {
  return pszBefore + CVLMClient_Hero::FormatMoneyXML(1, dwPrice, L"ffffffff", L"ff1c1c1c") + pszAfter;
}

void ShowPriceText(CRXGUI_Cooking* pText, const std::wstring& strMarkup, DWORD dwPrice) {
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 90, 20);
  pText->Show(1);
  // Must follow SetXML, and dwPrice must be the price used in the markup, because the icon is
  // aligned from the number and not from the text.
  CVLMClient_Hero::AlignCurrencyIcon(1, dwPrice, pText, 0);
}

void UnlockBagSlot(BYTE byBagSlot) {
  CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
  if (bag == nullptr) return;
  if (CRXGUI_ImageList* icon = bag->GetSlotIcon(byBagSlot)) icon->SetFrame(0);
  if (CRXGUI_Button* button = bag->GetSlotButton(byBagSlot)) button->Disable(0);
}

void ShowSlotTip(CRXGUI_Dialog& dialog, WORD wID, CVLMClient_Item* pItem, DWORD dwPrice, int nMode, WORD& wTipControl) {
  CRXGUI_Control* control = dialog.Query(wID);
  if (pItem == nullptr || control == nullptr) return;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // ShowItemTip has no price argument; the helper's field has to be set before the call.
  chain.m_TipHelper.m_dwPrice = dwPrice;
  const int pos[2] = {dialog.m_nX, dialog.m_nY};
  chain.m_TipHelper.ShowItemTip(pos, control, pItem->m_dwTypeID, pItem, nMode, true, 5);
  wTipControl = wID;
}

// Leaving a control that is not the tipped one does nothing. If the mouse enters control 5 before
// the leave of 3 arrives, wTipControl is already 5 and the new tip stays.
void HideSlotTip(WORD wID, WORD& wTipControl) {
  if (wID != wTipControl || wTipControl == 0) return;
  CVLMClient_GUI_EquipTipHelper::HideAll();
  wTipControl = 0;
}

}  // namespace vlm_stall
