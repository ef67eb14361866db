/*
 * Shows both sides' offers in the trade window and turns clicks, drags and keys into server
 * requests. Changes to items or money wait for the server: SlotCommand and RequestRemoveItem send,
 * and OnItemPut, OnItemRemoved, SetItem and SetMoney later update the controls. The offers
 * themselves live in the hero's trade state, while the window keeps the lock flags, the slot
 * effects and the markup last set. A drag is shared with other windows through m_pDragItem and
 * m_nPickTrade in the GUI chain, and both must be reset when it ends.
 */
#include "VLMClient_GUI_Trade.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_Trade.h"

namespace {

// Own buttons take ids 1 to 21 and so end right below the lock button's 22; a larger slot count
// would run into the other controls.
constexpr WORD kOwnButton = 1, kPartnerButton = 101, kOwnIcon = 1001, kPartnerIcon = 1501, kOwnCount = 2001,
               kPartnerCount = 2501, kOwnFrame = 4001, kPartnerFrame = 4501;
// Lies outside the slots 0 to 20, so m_nPickTrade can hold either a picked slot or this mark.
constexpr BYTE kNoDrag = 255;

CVLMClient_GUI_Chain& TradeChain() { return g_Global.m_GUI_Mgr.m_Chain; }

// Null while there is no hero, so callers test it; a non-null result also proves that m_pHero is
// set.
CVLMClient_Trade* TradeState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Trade : nullptr; }

// Partner icon of slot 4: 1501 + 4 = 1505; the hero's is 1001 + 4 = 1005.
WORD SideID(WORD wOwn, WORD wPartner, BYTE bySlot, int nSide) {
  return static_cast<WORD>((nSide == 0 ? wOwn : wPartner) + bySlot);
}

// The cast of a null pointer or of another control kind gives null, so callers may pass a lookup
// result unchecked.
void SetIconFrame(CRXGUI_Control* pControl, DWORD dwFrame) {
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(pControl)) icon->SetFrame(dwFrame);
}

void EnableControl(CRXGUI_Control* pControl) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(pControl)) button->Disable(0);
}

}  // namespace

CVLMClient_GUI_Trade::CVLMClient_GUI_Trade() : m_bSelfLocked(0), m_bOtherLocked(0), m_wTipControl(0) {}

CVLMClient_GUI_Trade::~CVLMClient_GUI_Trade() = default;

// Without the range test slot 21 would give id 22 and return the lock button as if it were a slot.
CRXGUI_Button* CVLMClient_GUI_Trade::GetSlotButton(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return nullptr;
  return dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(kOwnButton + bySlot)));
}

CRXGUI_ImageList* CVLMClient_GUI_Trade::GetSlotIcon(BYTE bySlot, int nSide) {
  if (bySlot >= msc_bySlots) return nullptr;
  return dynamic_cast<CRXGUI_ImageList*>(Query(SideID(kOwnIcon, kPartnerIcon, bySlot, nSide)));
}

CRXGUI_Cooking* CVLMClient_GUI_Trade::GetSlotCount(BYTE bySlot, int nSide) {
  if (bySlot >= msc_bySlots) return nullptr;
  return dynamic_cast<CRXGUI_Cooking*>(Query(SideID(kOwnCount, kPartnerCount, bySlot, nSide)));
}

CRXGUI_ImageList* CVLMClient_GUI_Trade::GetSlotFrame(BYTE bySlot, int nSide) {
  if (bySlot >= msc_bySlots) return nullptr;
  return dynamic_cast<CRXGUI_ImageList*>(Query(SideID(kOwnFrame, kPartnerFrame, bySlot, nSide)));
}

void CVLMClient_GUI_Trade::SetSlotFrame(BYTE byFrame, BYTE bySlot, int nSide) {
  if (CRXGUI_ImageList* frame = GetSlotFrame(bySlot, nSide)) frame->SetFrame(byFrame);
}

// The previous picture is released before the new one is created. False means a slot out of range,
// a missing control or a failed Create.
bool CVLMClient_GUI_Trade::SetSlotIcon(DWORD dwResID, BYTE bySlot, int nSide) {
  CRXGUI_ImageList* icon = GetSlotIcon(bySlot, nSide);
  if (icon == nullptr) return false;
  icon->Release();
  const CVLMClient_Table_ItemRes* row = g_Global.m_TableItemResMgr.Query(static_cast<int>(dwResID));
  return CVLMClient_GUI_ItemIcon::Create(*icon, row, SideID(kOwnIcon, kPartnerIcon, bySlot, nSide),
                                         static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
}

// A single item carries no number: a count of 1 releases and hides the text, and other counts are
// written out, so 12 shows "12".
void CVLMClient_GUI_Trade::SetSlotCount(BYTE byCount, BYTE bySlot, int nSide) {
  CRXGUI_Cooking* text = GetSlotCount(bySlot, nSide);
  if (text == nullptr) return;
  if (byCount == 1) {
    text->Release();
    text->Show(0);
    return;
  }
  const std::wstring markup = L"<Root><div Algin = Left><char Stroke = 0xff1c1c1c>" + std::to_wstring(byCount) +
                              L"</char></Root>";
  SetMarkup(text, markup);
  text->SetClip(0, 0, 38, 20);
  text->Show(1);
}

// Needs a non-null text. The copy is stored under the control's id and replaces the earlier one;
// releasing or hiding the text elsewhere leaves the entry in the map.
void CVLMClient_GUI_Trade::SetMarkup(CRXGUI_Cooking* pText, const std::wstring& strMarkup) {
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  m_mapMarkup[static_cast<WORD>(pText->m_wID)] = strMarkup;
}

// Disable takes the opposite sense, 1 for off, so the flag is turned round here.
void CVLMClient_GUI_Trade::EnableButton(WORD wID, bool bEnable) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(wID))) button->Disable(bEnable ? 0 : 1);
}

void CVLMClient_GUI_Trade::ShowControl(WORD wID, bool bShow) {
  if (CRXGUI_Control* control = Query(wID)) control->Show(bShow ? 1 : 0);
}

// Confirm is enabled only while both flags are set, and it is worked out again on each call. With
// both sides locked, SetLock(100, 0) clears both flags, hides both marks, enables the lock button
// and disables confirm, so each side has to lock the changed offer again.
void CVLMClient_GUI_Trade::SetLock(int nSide, DWORD bLocked) {
  if (nSide != 0) {
    m_bOtherLocked = bLocked != 0 ? 1 : 0;
  } else {
    m_bSelfLocked = bLocked != 0 ? 1 : 0;
    EnableButton(msc_wLock, bLocked == 0);
  }
  // Runs for the partner's unlock as well, which is why the own lock button is enabled here and
  // not only in the branch above.
  if (bLocked == 0) {
    m_bSelfLocked = 0;
    m_bOtherLocked = 0;
    EnableButton(msc_wLock, true);
  }
  ShowControl(msc_wOwnMark, m_bSelfLocked != 0);
  ShowControl(msc_wPartnerMark, m_bOtherLocked != 0);
  EnableButton(msc_wConfirm, m_bSelfLocked != 0 && m_bOtherLocked != 0);
}

// Touches the controls only; the entry in the trade state is the caller's to remove.
void CVLMClient_GUI_Trade::ClearSlot(BYTE bySlot, int nSide) {
  if (bySlot >= msc_bySlots) return;
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot, nSide)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Cooking* text = GetSlotCount(bySlot, nSide)) {
    text->Release();
    text->Show(0);
  }
  SetSlotFrame(static_cast<BYTE>(msc_dwEmptyFrame), bySlot, nSide);
  // One array serves both sides: own effects are 0 to 20 and partner effects 21 to 41, so partner
  // slot 3 uses index 24.
  m_SlotEffects[nSide == 0 ? bySlot : msc_bySlots + bySlot].Stop();
  if (nSide == 0) {
    if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
  }
}

// Undoes what a put request did to the bag: SlotCommand disables the source button when it sends,
// and it stays off while the item is on offer.
void CVLMClient_GUI_Trade::UnlockBagSlot(BYTE byBagSlot) {
  CVLMClient_GUI_Bag* bag = TradeChain().m_pBag;
  if (bag == nullptr) return;
  if (CRXGUI_ImageList* icon = bag->GetSlotIcon(byBagSlot)) icon->SetFrame(0);
  if (CRXGUI_Button* button = bag->GetSlotButton(byBagSlot)) button->Disable(0);
}

void CVLMClient_GUI_Trade::Reset() {
  m_bSelfLocked = 0;
  m_bOtherLocked = 0;
  ShowControl(msc_wOwnMark, false);
  ShowControl(msc_wPartnerMark, false);
  EnableButton(msc_wConfirm, false);
  EnableButton(msc_wLock, true);
  for (WORD id : {msc_wMoneyOwn, msc_wMoneyPartner}) {
    if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(id))) {
      text->Release();
      text->Show(0);
    }
  }
  CVLMClient_Trade* state = TradeState();
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) {
    ClearSlot(slot, 0);
    ClearSlot(slot, 1);
    // The bag slot is known only from the own entry, so this must run before the trade state is
    // cleared or completed; otherwise the offered items' buttons would stay disabled.
    if (state != nullptr && state->HasOwnItem(slot)) UnlockBagSlot(state->GetOwnSlot(slot)->byBagSlot);
  }
  Show(0);
  // Bit 3 is the one the plug sets when the trade opens; the mask leaves the other activity bits
  // as they were.
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_ActivityFlags &= ~(1u << 3);
  if (CVLMClient_GUI_Tip* tip = TradeChain().m_pTip) EnableControl(tip->Query(2));
}

// The item's place has to be right before the call, because it picks the column: 2 is the hero's
// bag, and PutPartnerItem stamps 6, which lands on the partner's side.
void CVLMClient_GUI_Trade::SetItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (pItem == nullptr || bySlot >= msc_bySlots) return;
  const int side = pItem->m_dwPlace == 2 ? 0 : 1;
  SetSlotIcon(pItem->GetResID(), bySlot, side);
  SetSlotCount(pItem->m_byCount, bySlot, side);
  SetSlotFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID), bySlot, side);
  // Played on each call, so a swap, which redraws its slots through here, is heard too.
  if (pItem->m_pItemRes != nullptr && !pItem->m_pItemRes->m_wstrSound.empty())
    g_Global.m_SoundMgr.CreateWaveSound(pItem->m_pItemRes->m_wstrSound, 0, 1);
  CRXGUI_Control* owner = Query(static_cast<WORD>((side == 0 ? kOwnButton : kPartnerButton) + bySlot));
  CVLMClient_GUIEffect& effect = m_SlotEffects[side == 0 ? bySlot : msc_bySlots + bySlot];
  // Zero stands for no effect. It leads to Stop below, so an effect left by the slot's former item
  // does not go on playing over a plain one.
  int id = 0;
  if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP) {
    if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) id = equip->GetSlotEffectID();
  } else if (pItem->Sort() == 8) {
    id = 25;
  }
  if (id != 0)
    effect.Play(id, owner, 1, 0);
  else
    effect.Stop();
}

// The side flag runs opposite to nSide in the slot methods: here non-zero is the hero.
void CVLMClient_GUI_Trade::SetMoney(DWORD dwAmount, BYTE bySide) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(bySide != 0 ? msc_wMoneyOwn : msc_wMoneyPartner));
  // Done before the null test, so changed money drops the locks even when its text control is
  // missing.
  SetLock(0, 0);
  if (text == nullptr) return;
  const std::wstring money = CVLMClient_Hero::FormatMoneyXML(1, dwAmount, L"ffffffff", L"ff1c1c1c");
  const std::wstring markup = L"<Root><div Algin = Right><char>" + money + L"</char></Root>";
  SetMarkup(text, markup);
  text->SetClip(0, 0, 93, 20);
  text->Show(1);
  CVLMClient_Hero::AlignCurrencyIcon(1, dwAmount, text, 0);
}

void CVLMClient_GUI_Trade::SetNames(const std::wstring& strPartner) {
  const std::wstring own = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring();
  // The entries hold references, so both strings must outlive the loop; that is why the hero's
  // name is first copied into a local.
  const struct {
    WORD id;
    const std::wstring& name;
  } names[] = {{msc_wOwnName, own}, {msc_wPartnerName, strPartner}};
  for (const auto& n : names) {
    auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(n.id));
    if (text == nullptr) continue;
    // Names are free text. Inside the CDATA section a character such as < is shown as written and
    // not read as markup.
    const std::wstring markup = 
        L"<Root><div Algin = Left><char><![CDATA[" + vlm_markup::CDataText(n.name) + L"]]></char></Root>";
    SetMarkup(text, markup);
    text->Show(1);
  }
}

void CVLMClient_GUI_Trade::OnItemPut(BYTE byBagSlot, BYTE byTradeSlot) {
  CVLMClient_Trade* state = TradeState();
  // On a refusal the trade state was never changed; only the bag slot that the request had locked
  // is given back.
  if (byTradeSlot == CVLMClient_Trade::msc_byAnySlot) {
    UnlockBagSlot(byBagSlot);
    vlm_plug_text::ShowNotice(1008);
    return;
  }
  if (state == nullptr || byTradeSlot >= msc_bySlots) return;
  // The hero needs no test here, since state is null without one. If the bag slot is empty by now,
  // the offer stays as it was.
  CVLMClient_Item* item = g_Global.m_pHero->GetBagItem(byBagSlot);
  if (item == nullptr) return;
  // The put may replace an earlier offer. If trade slot 2 held bag slot 7 and bag slot 9 arrives,
  // 7 is unlocked and 9 stays locked; for the same bag slot nothing is unlocked.
  if (state->HasOwnItem(byTradeSlot)) {
    const BYTE old = state->GetOwnSlot(byTradeSlot)->byBagSlot;
    if (old != byBagSlot) UnlockBagSlot(old);
  }
  state->SetOwnEntry(item->m_dwTypeID, byBagSlot, byTradeSlot);
  SetItem(item, byTradeSlot);
  SetLock(0, 0);
}

void CVLMClient_GUI_Trade::OnItemRemoved(BYTE byTradeSlot) {
  CVLMClient_Trade* state = TradeState();
  if (state == nullptr || byTradeSlot >= msc_bySlots) return;
  // The entry must be read before RemoveItem blanks it, or the bag slot number is lost.
  if (state->HasOwnItem(byTradeSlot)) UnlockBagSlot(state->GetOwnSlot(byTradeSlot)->byBagSlot);
  // Takes back the disabling done by RequestRemoveItem.
  if (CRXGUI_Button* button = GetSlotButton(byTradeSlot)) button->Disable(0);
  state->RemoveItem(byTradeSlot, 0);
  ClearSlot(byTradeSlot, 0);
  SetLock(0, 0);
}

// The slot's button is disabled until OnItemRemoved, so repeated clicks do not repeat the request.
// The item stays on show meanwhile.
void CVLMClient_GUI_Trade::RequestRemoveItem(BYTE bySlot) {
  CVLMClient_Trade* state = TradeState();
  if (state == nullptr || !state->HasOwnItem(bySlot)) return;
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->Disable(1);
  vlm_request::Send<CVLMCommon_Msg_CG_TradeRemoveItem>(vlm_request::R_NONE, bySlot);
}

// The three belong together: a pick left behind would make the next click count as a drop.
void CVLMClient_GUI_Trade::EndDrag() {
  CVLMClient_GUI_Chain& chain = TradeChain();
  chain.m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  chain.m_nPickTrade = kNoDrag;
}

// Works in three stages: finish a pick from a trade slot, finish a drag from elsewhere, or start a
// pick or press a button. A pick sets both m_nPickTrade and m_pDragItem, so it has to be tested
// first or it would be handled as a bag drag. Code 1102 can start a pick but does not drop, and
// 1103 can drop but does not start one.
void CVLMClient_GUI_Trade::SlotCommand(WORD wID, WORD wCode) {
  CVLMClient_GUI_Chain& chain = TradeChain();
  CVLMClient_Trade* state = TradeState();
  // Ids 1 to 21 become slots 0 to 20. For other ids slot falls back to 0, which is used only where
  // own is true.
  const int s = static_cast<int>(wID) - 1;
  const bool own = s >= 0 && s < msc_bySlots;
  const BYTE slot = static_cast<BYTE>(own ? s : 0);
  if (chain.m_nPickTrade != kNoDrag) {
    if (wCode == 1102) return;
    const BYTE p = chain.m_nPickTrade;
    // A drop on a control other than the own slots takes the item out of the offer.
    if (!own) {
      RequestRemoveItem(p);
    } else if (slot == p) {
      // Dropped where it was picked up: the normal frame returns without a request, and the number
      // is shown again unless the count is 1, as in SetSlotCount.
      if (CRXGUI_ImageList* icon = GetSlotIcon(p, 0)) {
        icon->Show(1);
        icon->SetFrame(0);
      }
      if (CRXGUI_Cooking* count = GetSlotCount(p, 0)) {
        if (state != nullptr && state->GetOwnSlotItem(p) != nullptr && state->GetOwnSlotItem(p)->m_byCount != 1)
          count->Show(1);
      }
    } else {
      // Both buttons stay off until the swap answer enables them again.
      if (CRXGUI_Button* button = GetSlotButton(p)) button->Disable(1);
      if (CRXGUI_Button* button = GetSlotButton(slot)) button->Disable(1);
      vlm_request::Send<CVLMCommon_Msg_CG_TradeSwapItem>(vlm_request::R_NONE, p, slot);
    }
    EndDrag();
    return;
  }
  if (chain.m_pDragItem != nullptr) {
    if (wCode == 1102) return;
    CVLMClient_Item* dragged = chain.m_pDragItem;
    if (own && state != nullptr) {
      // The dragged item is already offered in this very slot, so there is nothing to send.
      if (state->HasOwnItem(slot) && state->GetOwnSlotItem(slot) == dragged) {
        SetIconFrame(GetSlotIcon(slot, 0), 0);
      } else if (state->CanTradeItem(dragged)) {
        // The button is disabled until the answer: a refusal or the item's later return frees it
        // through UnlockBagSlot. m_byPlaceKind is sent as the bag slot.
        if (auto* source = dynamic_cast<CRXGUI_Button*>(chain.GetDragSourceButton())) {
          source->Disable(1);
          vlm_request::Send<CVLMCommon_Msg_CG_TradePutItem>(vlm_request::R_NONE, dragged->m_byPlaceKind, slot);
        }
      } else {
        SetIconFrame(chain.GetDragSourceIcon(), 0);
      }
    } else {
      SetIconFrame(chain.GetDragSourceIcon(), 0);
    }
    // m_nPickTrade is already kNoDrag on this path, so only the other two parts of the drag are
    // reset.
    chain.m_pDragItem = nullptr;
    g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
    return;
  }
  if (wCode == 1103) return;
  if (own) {
    CVLMClient_Item* item = state != nullptr ? state->GetOwnSlotItem(slot) : nullptr;
    if (item == nullptr) return;
    chain.m_pDragItem = item;
    CRXGUI_ImageList* icon = GetSlotIcon(slot, 0);
    if (icon != nullptr) icon->SetFrame(1);
    g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(icon, item->m_dwTypeID);
    // Tells the next call that the drag began in this trade slot and not in the bag.
    chain.m_nPickTrade = slot;
    return;
  }
  if (wCode != 1101) return;
  switch (wID) {
    case msc_wLock:
      vlm_request::Send<CVLMCommon_Msg_CG_TradeAction>(vlm_request::R_NONE, static_cast<BYTE>(1));
      // The own lock is shown at once, without waiting for an answer.
      SetLock(0, 1);
      break;
    case msc_wConfirm:
      // Keeps a second click from sending again; a later SetLock works the button's state out
      // anew.
      EnableButton(msc_wConfirm, false);
      vlm_request::Send<CVLMCommon_Msg_CG_TradeAction>(vlm_request::R_NONE, static_cast<BYTE>(2));
      break;
    case msc_wMoneyA:
    case msc_wMoneyB:
      if (g_Global.m_pHero != nullptr && g_Global.m_pHero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1) != 0) {
        if (auto* box = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput) box->Open(4, 255, 255);
      }
      break;
    default: break;
  }
}

// The control id is in the high word of wParam and the notification code in the high word of
// lParam.
int CVLMClient_GUI_Trade::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Trade* state = TradeState();
  switch (code) {
    case 1001: {
      CVLMClient_Item* item = nullptr;
      // The hero's tips hang on the slot buttons, the partner's on the icons: id 1504 is partner
      // slot 3.
      if (state != nullptr && id >= kOwnButton && id < kOwnButton + msc_bySlots)
        item = state->GetOwnSlotItem(static_cast<BYTE>(id - kOwnButton));
      else if (state != nullptr && id >= kPartnerIcon && id < kPartnerIcon + msc_bySlots)
        item = state->GetPartnerItem(static_cast<BYTE>(id - kPartnerIcon));
      CRXGUI_Control* control = Query(id);
      if (control != nullptr && item != nullptr) {
        const int pos[2] = {m_nX, m_nY};
        TradeChain().m_TipHelper.ShowItemTip(pos, control, item->m_dwTypeID, item, 5, true, 5);
        m_wTipControl = id;
      }
      break;
    }
    case 1002:
      // Only the control that opened the tip may close it, so a late 1002 from one slot leaves the
      // tip of the next slot alone.
      if (id == m_wTipControl) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_wTipControl = 0;
      }
      break;
    case 1101:
    case 1102:
    case 1103:
      // Handled ahead of SlotCommand, where a drag under way would take the click as a drop.
      if (id == msc_wCancel)
        vlm_request::Send<CVLMCommon_Msg_CG_TradeAction>(vlm_request::R_NONE, static_cast<BYTE>(3));
      else
        SlotCommand(id, code);
      break;
    case 1201:
      if (id >= kOwnButton && id < kOwnButton + msc_bySlots) RequestRemoveItem(static_cast<BYTE>(id - kOwnButton));
      break;
    default: break;
  }
  return 1;
}

int CVLMClient_GUI_Trade::OnKeyDown(DWORD key, long data) {
  // Escape asks the server to cancel; the window stays open until the answer leads to Reset.
  if (key == 27 && m_bShow != 0) {
    vlm_request::Send<CVLMCommon_Msg_CG_TradeAction>(vlm_request::R_NONE, static_cast<BYTE>(3));
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_Trade::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog so that the effects lie over the slots.
  for (CVLMClient_GUIEffect& e : m_SlotEffects) e.Draw(dt);
}
