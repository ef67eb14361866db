// The bag window's commands: clicks, picks and drops on the slots, the right-click routing to
// the open service window, the buttons, the tooltips, the opening of locked slots and the
// release of a dragged item over the world.
#include <algorithm>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_8In1.h"
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_GUI_EquipTL3TOTL4.h"
#include "VLMClient_GUI_AvatarAddAttrs.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipHun.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_VIPShop.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_BagOpenSlot.h"
#include "VLMCommon_Table_ItemEquip.h"

namespace {

CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

void Send(CRXNetwork_Parser_Msg& msg) { g_Global.Send(&msg); }

// A window that does not exist counts as hidden, so callers need no null test of their own.
bool Visible(const CRXGUI_Dialog* pDialog) { return pDialog != nullptr && pDialog->m_bShow != 0; }

// Each activity is one bit: activity 3 tests the value 8. Several may be set together, so the
// order in which callers ask decides which one wins.
bool HasActivity(const CVLMClient_Hero& hero, int nActivity) { return ((hero.m_ActivityFlags >> nActivity) & 1u) != 0; }

// Does nothing for a missing control or one that is not an image, so results of Query and the
// chain can be passed in directly.
void SetFrame(CRXGUI_Control* pControl, DWORD dwFrame) {
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(pControl)) icon->SetFrame(dwFrame);
}

// Disable(0) is called only on a button that is disabled at the moment.
void EnableButton(CRXGUI_Control* pControl) {
  auto* button = dynamic_cast<CRXGUI_Button*>(pControl);
  if (button != nullptr && button->IsDisable() != 0) button->Disable(0);
}

// The dragged item and the picture at the cursor have to end together; otherwise a picture would
// follow the cursor with nothing to drop, or an item would be dropped that no longer shows.
void EndDrag() {
  Chain().m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
}

const wchar_t kStroke[] = L"ff1c1c1c";
const wchar_t kWhite[] = L"ffffffff";

// The slot of a slot button's control id (1-147), or -1 for any other control.
int SlotOfControl(WORD wID) {
  // Control 1 gives slot 0 and control 147 slot 146. The close button, control 0, gives -1 like
  // the other controls outside the slots.
  return wID >= 1 && wID <= CVLMClient_GUI_Bag::msc_nSlots ? static_cast<int>(wID) - 1 : -1;
}

}  // namespace

// The control's id is in the high word of wParam; lParam carries the event code in its high word
// and a detail in its low word. Closing by button is thus control 0 with code 1101. The result is
// 1 even for codes that are not handled.
int CVLMClient_GUI_Bag::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  const WORD detail = LOWORD(static_cast<DWORD>(lParam));
  switch (code) {
    case 1101:
    case 1102:
    case 1103: LeftClick(id, code, detail); break;
    case 1201: RightClick(id); break;
    case 1301: SelectPage(); break;
    case 1001: Hover(id); break;
    // m_HoverID remembers which control the tip belongs to, so Leave can compare it with the
    // control being left.
    case 1002: CVLMClient_GUI_TipPlace::Leave(m_HoverID, id); break;
    default: break;
  }
  return 1;
}

// The radios have already written the chosen id into m_PageValue. Choosing the page that is
// already shown returns early, as a refresh would stop and restart its effects.
void CVLMClient_GUI_Bag::SelectPage() {
  if (m_PageValue < msc_wFirstPage || m_PageValue > msc_wFirstPage + 2u) return;
  if (m_ShownPage == static_cast<int>(m_PageValue)) return;
  m_ShownPage = static_cast<int>(m_PageValue);
  RefreshSlots();
}

// Holds a slot while its request is on the way; ReleaseSlot gives it back. Clearing the dragged
// item keeps it from being dropped somewhere else in the meantime.
void CVLMClient_GUI_Bag::Lock(BYTE bySlot) {
  EnableSlot(bySlot, 0);
  Chain().m_pDragItem = nullptr;
}

// ---- left clicks ----

void CVLMClient_GUI_Bag::TrySplit(CVLMClient_Item* pItem, BYTE bySlot, WORD wControl) {
  (void)wControl;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_GUI_MsgBoxInput* input = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
  // A split needs at least two pieces and a free slot for the new stack. The count is passed to
  // the box together with the slot, and the slot is held while the box is open.
  if (pItem != nullptr && pItem->m_byCount >= 2 && hero != nullptr && hero->m_Bag.IsFull() == 0 && input != nullptr) {
    BoxHost().m_nSplitSource = 1;
    input->Open(pItem->m_byCount, bySlot, 0);
    EnableSlot(bySlot, 0);
  }
  // The split mode ends with the box open or without it.
  Chain().m_nSplitOwner = 0;
  g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
}

// Gives an item picked up in a service window back when the bag is clicked. It does not matter
// which slot was clicked. True means the click is used up, so LeftClick neither drops nor picks
// anything after it.
bool CVLMClient_GUI_Bag::ReturnPicked(int nSlot) {
  CVLMClient_GUI_Chain& chain = Chain();
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  // Handles one pick source: 255 means nothing is picked there. The callback gets the slot number
  // before the field is reset, and the pick ends even when the callback finds no hero and sends
  // nothing.
  auto named = [&](BYTE& field, auto&& send) {
    if (field == 255) return false;
    send(field);
    field = 255;
    cursor.SetDragIcon(nullptr, 0);
    return true;
  };
  if (named(chain.m_nPickEquipGaiZao, [](BYTE slot) {
        CVLMCommon_Msg_CG_EquipGaiZaoTakeItem msg;
        msg.Fill(slot);
        Send(msg);
      }))
    return true;
  if (named(chain.m_nPickBaoShiHeCheng, [](BYTE slot) {
        if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_BaoShiHeCheng.RemoveSlotItem(slot);
      }))
    return true;
  if (named(chain.m_nPickEquipChange, [](BYTE slot) {
        CVLMCommon_Msg_CG_EquipChangeTakeItem msg;
        msg.Fill(slot);
        Send(msg);
      }))
    return true;
  if (named(chain.m_nPickEquipJianDing, [](BYTE slot) {
        if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_EquipJianDing.SendSlotRequest(slot);
      }))
    return true;
  // This request and the next name no slot, so the picked number only shows that something is
  // picked.
  if (named(chain.m_nPickEquipBack, [](BYTE) {
        CVLMCommon_Msg_CG_EquipBackRequest msg;
        Send(msg);
      }))
    return true;
  if (named(chain.m_nPickZuoQiQiangHua, [](BYTE) {
        CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest msg;
        Send(msg);
      }))
    return true;
  if (named(chain.m_nPickEquipHun, [](BYTE slot) {
        CVLMClient_Hero* hero = g_Global.m_pHero;
        // Activity 11 is the extraction and is tested before the attachment, the same order as in
        // RightClick.
        if (hero != nullptr && ((hero->m_ActivityFlags >> 11) & 1u) != 0) {
          CVLMCommon_Msg_CG_EquipHunExtractTakeItem msg;
          msg.Fill(0);
          Send(msg);
        } else if (hero != nullptr && hero->m_EquipHun.GetSoulItem() != nullptr && slot == 0) {
          // The equipment stays while a soul item is placed: its slot is given back.
          ShowNotice(3116);
          if (CVLMClient_GUI_EquipHun* soul = g_Global.m_GUI_Mgr.m_Chain.m_pEquipHun) {
            soul->EnableButton(1, true);
            if (CRXGUI_ImageList* icon = soul->GetSlotIcon(0)) icon->SetFrame(0);
          }
        } else {
          CVLMCommon_Msg_CG_EquipHunAttachTakeItem msg;
          msg.Fill(slot);
          Send(msg);
        }
      }))
    return true;
  // No request belongs to this source: resetting the field and clearing the cursor picture is all
  // there is to do.
  if (named(chain.m_nPickTaskNeedItem, [](BYTE) {}))
    return true;
  // The pick sources placed back on the bag: 4-in-1 (12), enhancement transfer (15), soul
  // strengthening (19); their windows take their items back when the drag is cancelled.
  for (BYTE source : {BYTE(12), BYTE(15), BYTE(19)}) {
    // These sources have no field of their own here; the chain reports the picked slot. It is read
    // before CancelDrag, which ends the pick.
    const BYTE picked = chain.GetPickedSlot(source);
    if (picked == 255) continue;
    // A stone taken from the soul strengthening leaves its slot.
    if (source == 19 && g_Global.m_pHero != nullptr) g_Global.m_pHero->m_YuanShenQH.ClearSlot(picked);
    chain.CancelDrag();
    cursor.SetDragIcon(nullptr, 0);
    return true;
  }
  (void)nSlot;
  // Nothing was picked, so the click goes on to the drop or pick-up steps of LeftClick.
  return false;
}

// Needs a dragged item, which LeftClick has checked. The dragged item's place decides the request:
// 1 is worn, 2 the bag, 3 the storage. A request only asks for the move; the items stay where they
// are until the server answers.
void CVLMClient_GUI_Bag::DropOnSlot(int nSlot, WORD wCode) {
  CVLMClient_GUI_Chain& chain = Chain();
  CVLMClient_Item* dragged = chain.m_pDragItem;
  // A locked slot counts as having no item, and the open test below then tells it from an empty
  // open slot.
  CVLMClient_Item* item = static_cast<DWORD>(nSlot) < OpenSlots() ? HeroItem(nSlot) : nullptr;
  const BYTE slot = static_cast<BYTE>(nSlot);
  if (dragged == item) {
    if (wCode != 1102) SetFrame(GetSlotIcon(slot), 0);
    return;
  }
  if (static_cast<DWORD>(nSlot) < OpenSlots()) {
    const BYTE from = dragged->m_byPlaceKind;
    bool sent = false;
    switch (dragged->m_dwPlace) {
      case 3:
        // While the item lock refuses, the function returns before EndDrag, so the item stays in
        // hand and its source button is usable again.
        if (!BoxHost().ItemLockAllows()) {
          EnableButton(chain.GetDragSourceButton());
          return;
        }
        {
          CVLMCommon_Msg_CG_StorageTakeItem msg;
          msg.Fill(from, slot);
          Send(msg);
          sent = true;
        }
        break;
      case 1: {
        bool fits = true;
        // Dropping a worn item on an occupied slot swaps the two, so the bag item must be able to
        // take its place: both are equipment, its row lists the slot the worn one leaves, and the
        // hero can wear it. An empty slot needs none of this.
        if (item != nullptr) {
          const auto* row = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(item->GetTable());
          bool listed = false;
          if (row != nullptr)
            for (uint32_t i = 0; i < row->m_Slots.Size(); ++i) listed = listed || row->m_Slots.Data()[i] == from;
          fits = item->Sort() == dragged->Sort() && item->Sort() == CVLMCommon_Item::SORT_EQUIP && listed &&
                 g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Equip.CanEquip(item) != 0;
        }
        // Without a fit no request goes out, and the drag simply ends below.
        if (!fits) break;
        // A mount can get here only with an empty target, since the swap test above accepts
        // nothing but equipment. It cannot be taken off while the hero is riding.
        if (dragged->Sort() == CVLMCommon_Item::SORT_ZUOQI && g_Global.m_pHero != nullptr &&
            g_Global.m_pHero->m_bMounted != 0) {
          ShowNotice(1523);
          break;
        }
        CVLMCommon_Msg_CG_MoveItem msg;
        // Source place and slot come first, then the target's: from the worn items (1) to the bag
        // (2).
        msg.Fill(1, from, 2, slot);
        Send(msg);
        sent = true;
        break;
      }
      case 2: {
        CVLMCommon_Msg_CG_MoveItem msg;
        msg.Fill(2, from, 2, slot);
        Send(msg);
        sent = true;
        break;
      }
      default: break;
    }
    // Both ends are disabled until the answer comes, so neither slot can take part in a second
    // request. The target's icon is greyed only when it holds an item.
    if (sent) {
      if (auto* source = dynamic_cast<CRXGUI_Button*>(chain.GetDragSourceButton())) source->Disable(1);
      if (CRXGUI_Button* button = GetSlotButton(slot)) button->Disable(1);
      if (item != nullptr) SetFrame(GetSlotIcon(slot), 1);
    }
  } else {
    // A locked slot takes nothing: the source gets its normal look back and the drag ends.
    SetFrame(chain.GetDragSourceIcon(), 0);
    EnableButton(chain.GetDragSourceButton());
  }
  EndDrag();
}

// Works through the modes by priority, each using up the click: close, pending sort, split,
// repair, chat link, picked item, drop, pick-up, and last the window's buttons. Moving a step
// changes what a click means while two modes are active.
void CVLMClient_GUI_Bag::LeftClick(WORD wID, WORD wCode, WORD wDetail) {
  if (wID == 0) {
    if (wCode == 1101) Show(0);
    return;
  }
  // A sort may give items other slots, so until it is answered a slot number could name the wrong
  // item. Only closing still works.
  if (m_SortPending != 0) return;
  CVLMClient_GUI_Chain& chain = Chain();
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  const int slot = SlotOfControl(wID);
  const bool open = slot >= 0 && static_cast<DWORD>(slot) < OpenSlots();
  CVLMClient_Item* item = open ? HeroItem(slot) : nullptr;
  if (chain.m_nSplitOwner == 1) {
    // A click outside the slots arrives as slot 0 with no item, which makes TrySplit end the split
    // mode without opening the box.
    TrySplit(item, static_cast<BYTE>(std::max(slot, 0)), wID);
    return;
  }
  if (cursor.GetMode() == 6) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    const DWORD cost = item != nullptr && hero != nullptr ? hero->m_Equip.GetRepairCost(item) : 0;
    // A cost of 0 covers a missing item or hero as well as an item with nothing to repair. The
    // repair cursor stays, so another item can be clicked.
    if (cost == 0) return;
    // The question's "%d" takes the number; the currency (bound items pay in silver coins)
    // is the table text's to name.
    const std::wstring text = (CVLMClient_TextFormat(ClientText(1525)) % cost).StrChecked();
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(text, 11, 2, slot);
    cursor.SetMode(0, 1);
    return;
  }
  // Returns even when there is no chat window, so a click with this detail does not start a drag.
  if (wDetail == 2 && item != nullptr) {
    if (chain.m_pChat != nullptr) CVLMClient_GUI_ItemLink::InsertItemLink(item);
    return;
  }
  // Comes before the drop test, because a pick from a service window is kept in its own field and
  // not in m_pDragItem.
  if (slot >= 0 && ReturnPicked(slot)) return;
  if (chain.m_pDragItem != nullptr && slot >= 0) {
    DropOnSlot(slot, wCode);
    return;
  }
  // Codes 1101 and 1102 both pick the item up; 1103 is left out, so a release with nothing in hand
  // does not start a new drag. The icon is greyed here, and the item stays in its slot until a
  // request is answered.
  if (chain.m_pDragItem == nullptr && item != nullptr && wCode != 1103) {
    chain.m_pDragItem = item;
    CRXGUI_ImageList* icon = GetSlotIcon(static_cast<BYTE>(slot));
    if (icon != nullptr) icon->SetFrame(1);
    cursor.SetDragIcon(icon, item->m_dwTypeID);
    return;
  }
  // Only buttons and empty or locked slots get this far, and they react to a plain click alone.
  if (wCode != 1101) return;
  switch (wID) {
    case msc_wPWD2:
      // State 0 opens the index window of the second password, any other state the window that
      // cancels it.
      if (g_Global.m_PWD2.m_nLockState == 0) {
        if (auto* index = g_Global.m_GUI_Mgr.m_ModalChain.m_pPWD2Index) index->Open();
      } else if (auto* cancel = g_Global.m_GUI_Mgr.m_ModalChain.m_pPWD2Cancel) {
        cancel->Open();
      }
      break;
    case msc_wStall: {
      CVLMClient_Hero* hero = g_Global.m_pHero;
      if (hero == nullptr) break;
      if (!BoxHost().ItemLockAllows() || !g_Global.CheckServerFeature(1)) {
        ShowNotice(1610);
        break;
      }
      // A stall can be set up only while the hero stands or is in state 10.
      if (hero->m_eState != CVLMCommon_Animal::STATE_STAND && static_cast<int>(hero->m_eState) != 10) {
        ShowNotice(1601);
        break;
      }
      // Activity 2 means a stall is already running: its hidden window is brought back, and if
      // there is none to bring back the notice is shown.
      if (HasActivity(*hero, 2)) {
        if (chain.m_pBooth != nullptr && chain.m_pBooth->m_bShow == 0)
          chain.m_pBooth->Show(1);
        else
          ShowNotice(1602);
        break;
      }
      // The same input box serves the split, which passes 0 as the last value where the stall
      // passes 1.
      if (auto* input = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) input->Open(0, 0, 1);
      if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(msc_wStall))) button->Disable(1);
      break;
    }
    case msc_wSplit:
      // A full bag is refused before the mode starts. TrySplit tests it again, because the bag may
      // fill up before a stack is clicked.
      if (g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Bag.IsFull() != 0) {
        ShowNotice(1701);
        break;
      }
      // From now on the next left click goes to TrySplit and the next right click cancels.
      chain.m_nSplitOwner = 1;
      cursor.SetMode(1, 0);
      break;
    case msc_wSort:
      if (CanSort()) {
        CVLMCommon_Msg_CG_SortItems msg;
        msg.Fill(2);
        Send(msg);
        // Blocks left clicks, apart from closing, and right clicks until it is reset; this also
        // keeps a second sort from being sent.
        m_SortPending = 1;
      }
      break;
    case msc_wVIPShop:
      if (chain.m_pVIPShop != nullptr) chain.m_pVIPShop->Toggle();
      break;
    default:
      // An open but empty slot does nothing; a locked one starts its opening.
      if (slot >= 0 && !open) RequestOpenSlots(static_cast<DWORD>(slot));
      break;
  }
}

// Shows the same notice for each reason to refuse. The 4-in-1 and 8-in-1 windows count among them
// because their states were given bag slot numbers, which a sort would make point at other items.
bool CVLMClient_GUI_Bag::CanSort() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->m_Bag.IsEmpty() != 0 || hero->IsBusy() != 0 || Visible(Chain().m_p4In1) ||
      Visible(Chain().m_p8In1)) {
    ShowNotice(1512);
    return false;
  }
  return true;
}

// A locked slot opens in one of two ways: the next one without payment once its waiting time has
// passed, or all slots up to the clicked one for cash after a question. While a request is
// pending, further clicks are ignored.
void CVLMClient_GUI_Bag::RequestOpenSlots(DWORD dwSlot) {
  if (m_OpenSlotPending != 0) return;
  // The highlights of an earlier click go first, since the new click may cover fewer slots.
  HideSlotBackgrounds();
  const DWORD open = OpenSlots();
  if (dwSlot < open || dwSlot >= static_cast<DWORD>(msc_nSlots)) return;
  const CVLMCommon_Table_BagOpenSlot* row = CVLMCommon::m_TableBagOpenSlotMgr.Query(dwSlot + 1);
  if (dwSlot == open && m_OpenSlotSeconds >= row->m_dwTime) {
    CVLMCommon_Msg_C2G_BagOpenSlot msg;
    // The message takes the row number, which is one more than the slot.
    msg.Fill(0, static_cast<BYTE>(dwSlot + 1));
    Send(msg);
    m_OpenSlotPending = 1;
    return;
  }
  const int first = (m_ShownPage - msc_wFirstPage) * msc_nPageSlots;
  // Highlights the slots the purchase would open, as far as they are on the shown page. On page
  // 251 with 50 open, a click on slot 52 lights 50, 51 and 52; if the open slots end on an earlier
  // page, the light starts at the page's first slot.
  for (int k = std::max<int>(first, static_cast<int>(open)); k < first + msc_nPageSlots && k <= static_cast<int>(dwSlot); ++k)
    if (CRXGUI_Control* c = Query(static_cast<WORD>(msc_wSlotHighlight + k))) c->Show(1);
  if (!BoxHost().ItemLockAllows()) {
    HideSlotBackgrounds();
    return;
  }
  // With 50 open and slot 52 clicked, this is 3 slots, and the price covers rows 51 to 53.
  const DWORD count = dwSlot - open + 1;
  const DWORD cost = CVLMCommon::m_TableBagOpenSlotMgr.GetRMB(open, dwSlot + 1);
  const std::wstring money = CVLMClient_Hero::FormatMoneyXML(3, cost, kWhite, kStroke);
  const std::wstring text = (CVLMClient_TextFormat(ClientText(1806)) % money % count).StrChecked();
  // The box checks the balance against what the request charges: the sum over every row it
  // opens, not the clicked row's price alone.
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(text, 63, static_cast<int>(dwSlot), static_cast<int>(cost));
}

// ---- right clicks ----

bool CVLMClient_GUI_Bag::RightClickForging(CVLMClient_Hero& hero, CVLMClient_Item* pItem, BYTE bySlot) {
  // In the order of the windows without an activity flag; the VIP shop lies between the
  // 8-in-1 and the enhancement transfer.
  CVLMClient_GUI_Chain& chain = Chain();
  // Each finder writes the free slot here when it accepts the item. True is returned even when the
  // item is refused, because a visible window must keep the click from equipping or using the
  // item.
  BYTE target = 0;
  if (Visible(chain.m_p4In1)) {
    if (hero.m_4In1.FindSlotFor(pItem, target)) hero.m_4In1.PutItem(target, bySlot);
    return true;
  }
  if (Visible(chain.m_p8In1)) {
    if (hero.m_8In1.FindSlotFor(pItem, target)) hero.m_8In1.PutItem(target, bySlot);
    return true;
  }
  if (Visible(chain.m_pVIPShop)) {
    ShowNotice(1930);
    return true;
  }
  if (Visible(chain.m_pEquipQiangHuaMove)) {
    if (hero.m_EquipQiangHuaMove.FindFreeSlot(pItem, target))
      hero.m_EquipQiangHuaMove.PutItem(target, bySlot, static_cast<BYTE>(pItem->m_dwPlace));
    return true;
  }
  if (Visible(chain.m_pEquipTL3TOTL4)) {
    if (hero.m_EquipTL3TOTL4.FindSlotFor(pItem, target)) hero.m_EquipTL3TOTL4.PutItem(target, bySlot);
    return true;
  }
  // This window's items are kept by the hero's m_YuanShenQH state, which also chooses the slot
  // itself.
  if (Visible(chain.m_pAvatarAddAttrs)) {
    if (hero.m_YuanShenQH.CanPutItem(pItem->m_dwTypeID)) hero.m_YuanShenQH.PutItemAuto(pItem);
    return true;
  }
  return false;
}

// Offers the item to the first service that is active and stops there: shops and storage by their
// visible window, then the activities by their flags, then the local forging windows. Only when
// none is active is the item equipped or used.
void CVLMClient_GUI_Bag::RightClick(WORD wID) {
  if (m_SortPending != 0) return;
  CVLMClient_GUI_Chain& chain = Chain();
  if (chain.m_nSplitOwner == 1) {
    chain.m_nSplitOwner = 0;
    g_Global.m_GUI_Mgr.m_Cursor.SetMode(0, 1);
    return;
  }
  const int nSlot = SlotOfControl(wID);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_Item* item = nSlot >= 0 && static_cast<DWORD>(nSlot) < OpenSlots() ? HeroItem(nSlot) : nullptr;
  if (item == nullptr || hero == nullptr) return;
  const BYTE slot = static_cast<BYTE>(nSlot);
  if (Visible(chain.m_pShop)) {
    if (!hero->m_Shop.CanSell(item) || hero->m_Shop.m_MysteryMode != 0) return;
    auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(item);
    // Valuable equipment is not sold at once: the question gets the slot and count, and neither a
    // request nor a hold is made here.
    if (item->Sort() == CVLMCommon_Item::SORT_EQUIP && equip != nullptr && equip->IsValuable()) {
      g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(ClientText(1909), 26, slot, item->m_byCount);
      return;
    }
    CVLMCommon_Msg_CG_ShopSellItem msg;  // 74: the sale of the whole stack
    msg.Fill(slot, item->m_byCount);
    Send(msg);
    Lock(slot);
    return;
  }
  // While this shop is shown a right click does nothing, so the item is not used or equipped by
  // accident.
  if (Visible(chain.m_pShopShenmi)) return;
  if (Visible(chain.m_pStorage)) {
    if (hero->m_Storage.CanPutItem(item)) {
      CVLMCommon_Msg_CG_StoragePutItem msg;
      msg.Fill(slot, 255);
      Send(msg);
      Lock(slot);
    }
    return;
  }
  if (HasActivity(*hero, 3)) {
    if (!hero->m_Trade.CanTradeItem(item)) return;
    // Tested before sending, so the player gets a notice and the slot is not held for an item the
    // trade has no room for.
    if (!hero->m_Trade.HasFreeSlot()) {
      ShowNotice(1008);
      return;
    }
    CVLMCommon_Msg_CG_TradePutItem msg;
    msg.Fill(slot, 255);
    Send(msg);
    Lock(slot);
    return;
  }
  if (HasActivity(*hero, 2)) {
    if (!hero->m_Booth.CanPutItem(item)) return;
    // The stall needs a price first, so the money box opens in place of a request, and the slot is
    // held while the price is entered.
    if (auto* money = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgMoneyInput) money->Open(2, slot, 255);
    Lock(slot);
    return;
  }
  if (HasActivity(*hero, 6)) {
    // The state takes the whole decision here, including any request, and this window does not
    // hold the slot.
    hero->m_BaoShiHeCheng.OnBagClick(item);
    return;
  }
  if (HasActivity(*hero, 7)) {
    if (!hero->m_EquipGaiZao.CanPutItem(item)) return;
    CVLMCommon_Msg_CG_EquipGaiZaoPutItem msg;
    msg.Fill(2, slot, 255);
    Send(msg);
    EnableSlot(slot, 0);
    return;
  }
  if (HasActivity(*hero, 9)) {
    if (!hero->m_EquipChange.CanPutItem(item, 255)) return;
    CVLMCommon_Msg_CG_EquipChangePutItem msg;
    msg.Fill(slot, 255);
    Send(msg);
    EnableSlot(slot, 0);
    return;
  }
  // Tested before activity 10, so extraction wins if both flags are set. Both ask the same state
  // whether the item fits and differ in the message they send.
  if (HasActivity(*hero, 11)) {
    if (!hero->m_EquipHun.CanPutItem(item)) return;
    // The extract put names the window's one equipment slot (0), as the state's own put does.
    CVLMCommon_Msg_CG_EquipHunExtractPutItem msg;
    msg.Fill(slot, 0);
    Send(msg);
    EnableSlot(slot, 0);
    return;
  }
  if (HasActivity(*hero, 10)) {
    if (!hero->m_EquipHun.CanPutItem(item)) return;
    CVLMCommon_Msg_CG_EquipHunAttachPutItem msg;
    msg.Fill(slot, 255);
    Send(msg);
    EnableSlot(slot, 0);
    return;
  }
  if (HasActivity(*hero, 13)) {
    // From here on the hero's state makes the request and reports whether it did; the slot is held
    // only then.
    if (hero->m_EquipJianDing.UseMaterial(item)) EnableSlot(slot, 0);
    return;
  }
  if (HasActivity(*hero, 14)) {
    if (hero->m_EquipBack.RequestDismantle(item)) EnableSlot(slot, 0);
    return;
  }
  if (HasActivity(*hero, CVLMClient_ZuoQiQiangHua::msc_byActivity)) {
    if (hero->m_ZuoQiQiangHua.RequestEnhance(item)) EnableSlot(slot, 0);
    return;
  }
  // The local forging windows place the item through their states.
  if (RightClickForging(*hero, item, slot)) return;
  int result = 0;
  if (item->Sort() == CVLMCommon_Item::SORT_EQUIP || item->Sort() == CVLMCommon_Item::SORT_SHENQI)
    result = hero->RequestEquipChange(2, slot, 1);
  else
    result = hero->UseBagItem(slot, 1, 1);
  // Without a request there would be no answer to release the slot, so it is held only when the
  // call reports success.
  if (result != 0) Lock(slot);
}

// ---- tooltips ----

void CVLMClient_GUI_Bag::TextTip(CRXGUI_Control& control, const std::wstring& strText, DWORD dwWidth, int nLeft) {
  // The text goes into the markup as it is, so it may carry markup of its own and has to be well
  // formed.
  const std::wstring markup = L"<Root><div Algin = Left><char Stroke = ff221f0d>" + strText + L"</char></Root>";
  m_HoverID = CVLMClient_GUI_TipPlace::Show(*this, control, markup, dwWidth);
  // Moves the tip to the left of the control after Show has placed it. With the window at 600, the
  // control at 200 and nLeft 150 the tip starts at 650; passing the tip's width makes it end where
  // the slot begins.
  if (nLeft != 0 && Chain().m_pToolTip != nullptr) {
    Chain().m_pToolTip->SetPos(m_nX + control.m_nX - nLeft, m_nY + control.m_nY);
  }
}

// Checks in order for an item, the hint controls, a locked slot and the item-lock icons. An open
// slot without an item shows no tip.
void CVLMClient_GUI_Bag::Hover(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr) return;
  const int slot = SlotOfControl(wID);
  const DWORD open = OpenSlots();
  CVLMClient_Item* item = slot >= 0 && static_cast<DWORD>(slot) < open ? HeroItem(slot) : nullptr;
  if (item != nullptr) {
    const int pos[2] = {m_nX, m_nY};
    Chain().m_TipHelper.ShowItemTip(pos, control, item->m_dwTypeID, item, 1, true, 5);
    m_HoverID = wID;
    return;
  }
  if (wID >= 200 && wID <= 203) {
    // The text number follows from the control: 200 gives 3301 and 203 gives 3304.
    TextTip(*control, ClientText(3101u + wID), 110, 0);
    return;
  }
  if (slot >= 0 && static_cast<DWORD>(slot) >= open && dynamic_cast<CRXGUI_DButton*>(control) != nullptr) {
    if (static_cast<DWORD>(slot) == open) {
      const CVLMCommon_Table_BagOpenSlot* row = CVLMCommon::m_TableBagOpenSlotMgr.Query(open + 1);
      // The comparison comes first because the values are unsigned: with 100 seconds required and
      // 130 waited the difference would wrap to a huge number instead of showing 0.
      const DWORD left = row->m_dwTime > m_OpenSlotSeconds ? row->m_dwTime - m_OpenSlotSeconds : 0;
      TextTip(*control, CVLMClient_TextFormat::Fill(ClientText(1808), g_Global.FormatHourMinSec(left)), 150, 150);
    } else {
      TextTip(*control, ClientText(1809), 150, 150);
    }
    return;
  }
  if (wID >= msc_wLockIcon && wID <= msc_wLockIcon + 2) TextTip(*control, ClientText(9018), 150, 0);
}

// ---- a drag released over the world ----

int CVLMClient_GUI_Bag::DropOutside() {
  CVLMClient_GUI_Chain& chain = Chain();
  CVLMClient_Item* item = chain.m_pDragItem;
  if (item == nullptr) return 0;
  if (!BoxHost().ItemLockAllows()) return 1;
  // Read now, while the item is known to exist; the code below works with this copy.
  const BYTE slot = item->m_byPlaceKind;
  switch (item->m_dwPlace) {
    // The worn item never left its place, so no request is needed and only its icon is set back to
    // normal.
    case 1:
      if (chain.m_pEquipBag != nullptr) SetFrame(chain.m_pEquipBag->GetSlotIcon(slot), 0);
      ShowNotice(1503);
      break;
    case 3:
      if (chain.m_pStorage != nullptr) SetFrame(chain.m_pStorage->GetSlotIcon(slot), 0);
      ShowNotice(1503);
      break;
    case 2:
      if (item->CanDrop()) {
        // The button stays disabled while the question is open, so the item cannot be moved or
        // used before the answer. RestoreSlot enables it again after a cancel.
        if (CRXGUI_Button* button = GetSlotButton(slot)) button->Disable(1);
        const std::wstring name = vlm_markup::MarkupText(CVLMClient_GUI_ItemLink::LinkName(item));
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(CVLMClient_TextFormat::Fill(L"你确定要摧毁%s?", name), 4, slot);
      } else {
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(ClientText(1511), 2);
        SetFrame(GetSlotIcon(slot), 0);
      }
      break;
    default: break;
  }
  // The box opened above may have ended the drag already; the item may be gone.
  EndDrag();
  return 1;
}
