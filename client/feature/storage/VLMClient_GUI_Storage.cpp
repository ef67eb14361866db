/*
 * Runs the hero's storage window: three pages of slots, a money line, and the split, deposit,
 * withdraw and sort buttons. A slot's controls are found by adding its index to a fixed id base,
 * and only slots on the shown page are drawn. OnCommand sorts incoming events into tips, page
 * changes, right releases and clicks; moving an item only sends a request and disables the slots
 * involved, and the contents are drawn from the hero's storage by RefreshSlots. Drag and split
 * state lives in the GUI chain shared with other windows.
 */
#include "VLMClient_GUI_Storage.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXSound_Mgr.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Storage.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_TextFormat.h"

namespace {

const wchar_t* const kStorageCountMarkup = L"<Root><div Algin = Right><char Stroke = 0xff1c1c1c>%d</char></Root>";
const wchar_t* const kStorageMoneyMarkup = L"<Root><div Algin = Left><char Stroke = ff1c1c1c>仓库金钱：%s</char></div></Root>";

// The storage is part of the hero, so this is null without one and has to be fetched again for
// each operation.
CVLMClient_Storage* StorageState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Storage : nullptr; }

// A null control or one of another type is ignored, so callers can pass a lookup result directly.
// Frame 1 is used for an item that is held or waiting, 0 for the normal look.
void StorageFrame(CRXGUI_Control* c, DWORD dwFrame) {
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(c)) icon->SetFrame(dwFrame);
}

}  // namespace

// The three tabs share m_nPageRadio as their pin. That field says which tab is picked and
// m_nShownPage which page is drawn; a difference between them means a page change is due.
void CVLMClient_GUI_Storage::InitPageTabs() {
  for (WORD id = msc_dwFirstPage; id < msc_dwFirstPage + 3; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_nPageRadio);
  if (auto* first = dynamic_cast<CRXGUI_RadioButton*>(Query(msc_dwFirstPage))) first->Check(1);
  // Both start at the first tab's id, so no page change is due until another tab is picked.
  m_nPageRadio = msc_dwFirstPage;
  m_nShownPage = msc_dwFirstPage;
}

// Slots count from 0 and button ids from 1, so slot 0 is control 1. A slot out of range gives
// null, as it does in the three lookups below.
CRXGUI_Button* CVLMClient_GUI_Storage::GetSlotButton(BYTE bySlot) {
  return bySlot < msc_bySlots ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(1 + bySlot))) : nullptr;
}
CRXGUI_ImageList* CVLMClient_GUI_Storage::GetSlotIcon(BYTE bySlot) {
  return bySlot < msc_bySlots ? dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(1001 + bySlot))) : nullptr;
}
CRXGUI_Cooking* CVLMClient_GUI_Storage::GetSlotCount(BYTE bySlot) {
  return bySlot < msc_bySlots ? dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(2001 + bySlot))) : nullptr;
}
CRXGUI_ImageList* CVLMClient_GUI_Storage::GetSlotFrame(BYTE bySlot) {
  return bySlot < msc_bySlots ? dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(3001 + bySlot))) : nullptr;
}

bool CVLMClient_GUI_Storage::IsOnShownPage(BYTE bySlot) const {
  // A shown page outside the three tab ids counts as the first page.
  const DWORD page = m_nShownPage >= msc_dwFirstPage && m_nShownPage < msc_dwFirstPage + 3 ? m_nShownPage - msc_dwFirstPage : 0;
  // Integer division gives the page: slot msc_byPageSlots is the first slot of the second page.
  return bySlot < msc_bySlots && bySlot / msc_byPageSlots == page;
}

void CVLMClient_GUI_Storage::SetSlotFrame(BYTE byFrame, BYTE bySlot) {
  // Frame 5 is also what ClearSlot and RefreshSlots give to empty and hidden slots.
  if (CRXGUI_ImageList* frame = GetSlotFrame(bySlot)) frame->SetFrame(IsOnShownPage(bySlot) ? byFrame : 5);
}

bool CVLMClient_GUI_Storage::SetSlotIcon(DWORD dwTypeID, BYTE bySlot) {
  // An item on another page is left undrawn; RefreshSlots draws it when its page is shown.
  if (!IsOnShownPage(bySlot)) return false;
  CRXGUI_ImageList* icon = GetSlotIcon(bySlot);
  if (icon == nullptr) return false;
  icon->Release();
  if (!CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwTypeID, static_cast<WORD>(1001 + bySlot))) return false;
  CRXGUI_Button* button = GetSlotButton(bySlot);
  // A disabled button means a request for this slot is still pending, so the new icon is greyed to
  // match.
  if (button != nullptr && button->IsDisable() != 0) icon->SetFrame(1);
  return true;
}

void CVLMClient_GUI_Storage::SetItemCount(BYTE byCount, BYTE bySlot) {
  if (!IsOnShownPage(bySlot)) return;
  CRXGUI_Cooking* text = GetSlotCount(bySlot);
  if (text == nullptr) return;
  // A single item shows no number. The text is released as well as hidden, so an old count cannot
  // reappear.
  if (byCount == 1) {
    text->Release();
    text->Show(0);
    return;
  }
  text->SetXML((CVLMClient_TextFormat(kStorageCountMarkup) % static_cast<uint32_t>(byCount)).Str().c_str(), 0, 1, 0);
  text->SetClip(0, 0, 38, 20);
  text->Show(1);
}

// Draws an item into the slot named by its own m_byPlaceKind, replacing icon, count, frame and
// effect. The caller does not choose the slot, so the item's place must be up to date before the
// call.
void CVLMClient_GUI_Storage::SetItem(CVLMClient_Item* pItem, int bPlaySound) {
  if (pItem == nullptr || pItem->m_byPlaceKind >= msc_bySlots) return;
  const BYTE slot = pItem->m_byPlaceKind;
  SetSlotIcon(pItem->m_dwTypeID, slot);
  SetItemCount(pItem->m_byCount, slot);
  SetSlotFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID), slot);
  // The sound comes before the page check below, so an item arriving on another page is still
  // heard.
  if (bPlaySound != 0 && pItem->m_pItemRes != nullptr && !pItem->m_pItemRes->m_wstrSound.empty())
    g_Global.m_SoundMgr.CreateWaveSound(pItem->m_pItemRes->m_wstrSound, 0, 1);
  // Effects exist once per position on a page, not once per slot: slot msc_byPageSlots + 2 shares
  // entry 2 with slot 2. Going on for a hidden slot would replace the effect of the visible one.
  if (!IsOnShownPage(slot)) return;
  int effect = 0;
  switch (pItem->Sort()) {
    case CVLMCommon_Item::SORT_EQUIP:
      if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) effect = equip->GetSlotEffectID();
      break;
    case CVLMCommon_Item::SORT_ZUOQI:
      if (auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem)) effect = mount->GetSlotEffectID();
      break;
    case CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN: effect = 25; break;
    default: break;
  }
  CVLMClient_GUIEffect& entry = m_SlotEffects[slot % msc_byPageSlots];
  // With no effect of its own, the item still has to stop the one left by the slot's previous
  // item.
  if (effect != 0) entry.Play(effect, GetSlotButton(slot), 1, 0);
  else entry.Stop();
}

// Empties the slot's icon, count, frame and button text. The effect and the button's disabled
// state stay as they are; ClearSlotEffect and ReleaseSlot handle those.
void CVLMClient_GUI_Storage::ClearSlot(BYTE bySlot) {
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetSlotCount(bySlot)) {
    text->Release();
    text->Show(0);
  }
  if (CRXGUI_ImageList* frame = GetSlotFrame(bySlot)) frame->SetFrame(5);
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
}

void CVLMClient_GUI_Storage::ClearSlotEffect(BYTE bySlot) { m_SlotEffects[bySlot % msc_byPageSlots].Stop(); }

// Undoes the disabled button and grey icon that a slot gets when a request is sent for it.
void CVLMClient_GUI_Storage::ReleaseSlot(BYTE bySlot) {
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->Disable(0);
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) icon->SetFrame(0);
}

void CVLMClient_GUI_Storage::StopEffects() {
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Stop();
}

void CVLMClient_GUI_Storage::RefreshSlots() {
  const CVLMClient_Storage* pStorage = StorageState();
  // Without a hero no slot is open, so each pass below takes the hiding branch and the null
  // storage is not read.
  const BYTE open = pStorage != nullptr ? pStorage->OpenSlots() : 0;
  for (BYTE n = 0; n < msc_bySlots; ++n) {
    CRXGUI_Control* background = Query(static_cast<WORD>(601 + n));
    CRXGUI_Button* button = GetSlotButton(n);
    CRXGUI_ImageList* icon = GetSlotIcon(n);
    if (!IsOnShownPage(n) || n >= open) {
      if (CRXGUI_Cooking* text = GetSlotCount(n)) text->Show(0);
      if (button != nullptr) button->Show(0);
      if (icon != nullptr) icon->Show(0);
      if (background != nullptr) background->Show(0);
      if (CRXGUI_ImageList* frame = GetSlotFrame(n)) frame->SetFrame(5);
      continue;
    }
    if (background != nullptr) background->Show(1);
    if (button != nullptr) button->Show(1);
    CVLMClient_Item* pItem = pStorage->GetItem(n);
    if (pItem == nullptr) {
      ClearSlot(n);
      continue;
    }
    // The sound is off because a redraw is not an arrival; otherwise each page change would play
    // the sound of every item.
    SetItem(pItem, 0);
    // Has to follow SetItem, which rebuilds the icon. The item on the cursor stays grey across a
    // redraw.
    if (icon != nullptr) icon->SetFrame(pItem == g_Global.m_GUI_Mgr.m_Chain.m_pDragItem ? 1 : 0);
  }
}

void CVLMClient_GUI_Storage::Refresh() {
  RefreshSlots();
  RefreshMoney();
}

void CVLMClient_GUI_Storage::RefreshMoney() {
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(msc_wMoney));
  const CVLMClient_Storage* pStorage = StorageState();
  if (text == nullptr || pStorage == nullptr) return;
  const std::wstring strMoney = CVLMClient_Hero::FormatMoneyXML(1, pStorage->m_dwMoney, L"ffffffff", L"ff1c1c1c");
  text->SetXML((CVLMClient_TextFormat(kStorageMoneyMarkup) % strMoney).Str().c_str(), 0, 1, 0);
  text->Show(1);
  CVLMClient_Hero::AlignCurrencyIcon(1, pStorage->m_dwMoney, text, 1);
}

void CVLMClient_GUI_Storage::RefreshPageIfChanged() {
  if (m_nShownPage == m_nPageRadio) return;
  // Set before the redraw, because IsOnShownPage reads it for each slot.
  m_nShownPage = m_nPageRadio;
  RefreshSlots();
}

// Sorting needs a living hero and at least one stored item. The refusal notice is shown here, so
// the caller only has to stop.
bool CVLMClient_GUI_Storage::CanSort() {
  const CVLMClient_Storage* pStorage = StorageState();
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pStorage != nullptr && !pStorage->IsEmpty() && pHero != nullptr && pHero->IsDead() == 0) return true;
  vlm_plug_text::ShowNotice(1513);
  return false;
}

// Ends the block that OnCommand puts on clicks and right releases while m_bSorting is set. The
// redraw also restarts the effects that were stopped when sorting began.
void CVLMClient_GUI_Storage::EndSorting() {
  m_bSorting = 0;
  RefreshSlots();
}

int CVLMClient_GUI_Storage::OnKeyDown(DWORD dwKey, long lData) {
  // Escape only asks for the storage to be closed; nothing is hidden here. While the window is
  // hidden the key goes on to the base dialog.
  if (dwKey == 27 && m_bShow != 0) {
    CVLMCommon_Msg_CG_StorageClose msg;
    g_Global.Send(&msg);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

void CVLMClient_GUI_Storage::Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog so the effects lie on top of the slots.
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Draw(dFrameSeconds);
}

void CVLMClient_GUI_Storage::OnRightRelease(WORD wID) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // Owner 2 is this window's split mode. A right release on any control cancels it and does
  // nothing else.
  if (chain.m_nSplitOwner == 2) {
    chain.m_nSplitOwner = 0;
    g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
    return;
  }
  CVLMClient_Storage* pStorage = StorageState();
  if (wID < 1 || wID > msc_bySlots || pStorage == nullptr) return;
  const BYTE slot = static_cast<BYTE>(wID - 1);
  // Taking an item out by right release works only while the bag window is open.
  if (pStorage->GetItem(slot) == nullptr || chain.m_pBag == nullptr || chain.m_pBag->m_bShow == 0) return;
  if (g_Global.m_PWD2.CheckLock() == 0) return;
  if (g_Global.m_pHero->m_Bag.IsFull() != 0) {
    vlm_plug_text::ShowNotice(1802);
    return;
  }
  // Disabled while the request is pending, until ReleaseSlot enables it again.
  if (CRXGUI_Button* button = GetSlotButton(slot)) button->Disable(1);
  CVLMCommon_Msg_CG_StorageTakeItem msg;
  // msc_byNone names no particular slot as the target.
  msg.Fill(slot, CVLMClient_Storage::msc_byNone);
  g_Global.Send(&msg);
}

// The order of the checks matters: close comes first, then a running split, then a running drag,
// and only then a new pick-up or the window's own buttons. With an item on the cursor, a click on
// the sort or split button is therefore ignored and the drag goes on.
void CVLMClient_GUI_Storage::OnSlotClick(WORD wID, WORD wCode) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  CVLMClient_Storage* pStorage = StorageState();
  if (pStorage == nullptr) return;
  if (wID == msc_wClose) {
    CVLMCommon_Msg_CG_StorageClose msg;
    g_Global.Send(&msg);
    return;
  }
  const bool bSlot = wID >= 1 && wID <= msc_bySlots;
  // Outside the slots s is msc_byNone and pItem is null; the branches below use s only after
  // checking pItem or bSlot.
  const BYTE s = bSlot ? static_cast<BYTE>(wID - 1) : CVLMClient_Storage::msc_byNone;
  CVLMClient_Item* pItem = bSlot ? pStorage->GetItem(s) : nullptr;
  if (chain.m_nSplitOwner == 2) {
    CVLMClient_GUI_MsgBoxInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
    // A split needs a stack of at least 2 and a free slot for the new part. Fullness was checked
    // when the mode was started, but the storage may have filled since then. On failure the mode
    // simply ends.
    if (pItem == nullptr || pItem->m_byCount < 2 || pStorage->IsFull() || box == nullptr) {
      chain.m_nSplitOwner = 0;
    } else {
      BoxHost().m_nSplitSource = 2;
      box->Open(pItem->m_byCount, s, 0);
      if (CRXGUI_Button* button = GetSlotButton(s)) button->Disable(1);
      StorageFrame(GetSlotIcon(s), 1);
      chain.m_nSplitOwner = 0;
    }
    cursor.SetMode(0, 1);
    return;
  }
  CVLMClient_Item* pDrag = chain.m_pDragItem;
  if (pDrag != nullptr && pDrag == pItem) {
    if (wCode != 1102) StorageFrame(GetSlotIcon(s), 0);
    return;
  }
  if (pDrag != nullptr) {
    if (!bSlot) return;
    CRXGUI_Control* sourceButton = chain.GetDragSourceButton();
    if (s < pStorage->OpenSlots()) {
      // The item's place tells where the drag began: 2 leads to a put request into the storage, 3
      // to a move between storage slots. In both, m_byPlaceKind is the source slot and s the
      // target.
      if (pDrag->m_dwPlace == 2) {
        if (pStorage->CanPutItem(pDrag) && sourceButton != nullptr) {
          // Source and target are both disabled, so neither can be used again while the request is
          // pending.
          if (auto* b = dynamic_cast<CRXGUI_Button*>(sourceButton)) b->Disable(1);
          if (CRXGUI_Button* target = GetSlotButton(s)) target->Disable(1);
          CVLMCommon_Msg_CG_StoragePutItem msg;
          msg.Fill(pDrag->m_byPlaceKind, s);
          g_Global.Send(&msg);
        } else {
          StorageFrame(chain.GetDragSourceIcon(), 0);
        }
      } else if (pDrag->m_dwPlace == 3 && sourceButton != nullptr) {
        if (auto* b = dynamic_cast<CRXGUI_Button*>(sourceButton)) b->Disable(1);
        if (CRXGUI_Button* target = GetSlotButton(s)) target->Disable(1);
        CVLMCommon_Msg_CG_StorageMoveItem msg;
        msg.Fill(pDrag->m_byPlaceKind, s);
        g_Global.Send(&msg);
      }
    } else {
      // The target slot is not open, so nothing is sent and the source gets back its normal look.
      StorageFrame(chain.GetDragSourceIcon(), 0);
      if (auto* b = dynamic_cast<CRXGUI_Button*>(sourceButton)) b->Disable(0);
    }
    // The drag ends here whether or not a request was sent.
    chain.m_pDragItem = nullptr;
    cursor.SetDragIcon(nullptr, 0);
    return;
  }
  // Events 1101 and 1102 pick an item up, 1103 does not.
  if (pItem != nullptr && wCode != 1103) {
    chain.m_pDragItem = pItem;
    CRXGUI_ImageList* icon = GetSlotIcon(s);
    StorageFrame(icon, 1);
    cursor.SetDragIcon(icon, pItem->m_dwTypeID);
    return;
  }
  if (wID == msc_wSplit) {
    if (pStorage->IsFull()) {
      vlm_plug_text::ShowNotice(1704);
    } else {
      // Only the mode is set here; the next click, on whichever slot, is handled by the split
      // branch above.
      chain.m_nSplitOwner = 2;
      cursor.SetMode(1, 0);
    }
  } else if (wID == msc_wDeposit || wID == msc_wWithdraw) {
    // The money box sends the amount: 53 in, 91 out.
    if (CVLMClient_GUI_MsgMoneyInput* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput)
      box->Open(wID == msc_wDeposit ? 0 : 1, 255, 255);
  } else if (wID == msc_wSort) {
    if (CanSort()) {
      CVLMCommon_Msg_CG_SortItems msg;
      msg.Fill(3);
      g_Global.Send(&msg);
      // Clicks and right releases are ignored from here until EndSorting, since the items are
      // about to change slots.
      m_bSorting = 1;
      StopEffects();
    }
  }
}

int CVLMClient_GUI_Storage::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  // The high word of wParam is the control id and that of lParam the event.
  const WORD c = HIWORD(wParam);
  const WORD e = HIWORD(static_cast<DWORD>(lParam));
  const CVLMClient_Storage* pStorage = StorageState();
  switch (e) {
    case 1001:
      if (c >= 1 && c <= 2 * msc_bySlots + 1000 && pStorage != nullptr) {
        // Both a slot's button and its icon can raise the tip: controls 3 and 1003 each give slot
        // 2.
        const BYTE s = static_cast<BYTE>(c > 1000 ? c - 1001 : c - 1);
        CVLMClient_Item* pItem = s < msc_bySlots ? pStorage->GetItem(s) : nullptr;
        CRXGUI_Control* control = Query(c);
        if (pItem != nullptr && control != nullptr) {
          const int pos[2] = {m_nX, m_nY};
          g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, pItem->m_dwTypeID, pItem, 4, true, 5);
          m_wTipControl = c;
        }
      }
      break;
    case 1002:
      // Only the control that raised the tip may hide it, so a late leave from the previous slot
      // does not close the new slot's tip.
      if (c == m_wTipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_wTipControl = 0;
      }
      break;
    case 1301:
      if (m_nShownPage != m_nPageRadio) {
        // Effects belong to positions, and an empty slot on the new page does not stop one, so the
        // old page's effects have to end before the switch.
        StopEffects();
        RefreshPageIfChanged();
      }
      break;
    case 1201:
      if (m_bSorting == 0) OnRightRelease(c);
      break;
    case 1101:
    case 1102:
    case 1103:
      if (m_bSorting == 0) OnSlotClick(c, e);
      break;
    default: break;
  }
  return 1;
}
