/*
 * Turns mouse and key events on the window into calls on the hero's m_EquipQiangHuaMove, and draws
 * slots, hint, worn list and effects. OnCommand offers dragged items, clicked worn equipment and
 * transfer requests to that state, which accepts or refuses them. ShowSlotItem, ClearSlot,
 * SetHint, SetMismatchEffect and ShowResult change just the picture, so they must be called in
 * step with the state. Open and hiding both empty the state and enable the slot buttons again,
 * which ends the lock set after an accepted request.
 */
#include "VLMClient_GUI_EquipQiangHuaMove.h"
#include "VLMClient_ForgeSlots.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_EquipQiangHuaMove.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_TextFormat.h"

namespace {

// This id has two uses: its text is the fixed help of rich text 1, and as an argument of SetHint
// it means that no hint is to be shown.
constexpr DWORD kMoveNoHint = 10509;
// The last three are bases to which the equipment position is added: position 3 has button 53,
// icon 153 and frame 253.
constexpr WORD kMoveHelp = 1, kListButton = 50, kListIcon = 150, kListFrame = 250;

// Null while there is no hero, so callers test the result before they use it.
CVLMClient_EquipQiangHuaMove* MoveState() {
  return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipQiangHuaMove : nullptr;
}

std::wstring MoveFrame(const std::wstring& strText) {
  return L"<Root><div Algin = Left>" + vlm_forge::HintBody(strText) + L"</div></Root>";
}

}  // namespace

// 18 slots give buttons 10 to 27, so the drop limit 28 is the first id behind them. With the bases
// 100 and 200, slot 17 has icon 127 and frame 227.
CVLMClient_GUI_EquipQiangHuaMove::CVLMClient_GUI_EquipQiangHuaMove()
    : CVLMClient_GUI_ForgeWindow(CLayout{18, 100, 200, 5, 512, 512, 15, 28}) {}

// Takes back the lock that TakeWorn puts on a list entry; a missing control is passed over.
void CVLMClient_GUI_EquipQiangHuaMove::EnableSlot(BYTE byEntry) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(kListButton + byEntry)))) button->Disable(0);
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(kListIcon + byEntry)))) icon->SetFrame(0);
}

// Slot 0 owns effects 0 and 2, slot 1 owns 1 and 3. For the material slots from 2 on just the view
// is emptied.
void CVLMClient_GUI_EquipQiangHuaMove::ClearSlot(BYTE bySlot) {
  ClearSlotView(bySlot);
  if (bySlot == 0) {
    m_SlotEffect[0].Stop();
    m_SlotEffect[2].Stop();
  } else if (bySlot == 1) {
    m_SlotEffect[1].Stop();
    m_SlotEffect[3].Stop();
  }
}

// Returns 0 for a null item or a slot past the last one, with nothing drawn. A shown piece of
// equipment also removes both mismatch markers, so SetMismatchEffect(true) has to come after the
// slots are shown; an item that is not equipment leaves the markers as they are.
int CVLMClient_GUI_EquipQiangHuaMove::ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (!ShowSlotView(pItem, bySlot)) return 0;
  if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) {
    const int id = equip->GetSlotEffectID();
    if (id != 0) m_SlotEffect[bySlot == 0 ? 0 : 1].Play(id, GetSlotButton(bySlot), 1, 0);
    SetMismatchEffect(false);
  }
  return 1;
}

// The markers go on and off as a pair, one on the button of slot 0 and one on that of slot 1.
void CVLMClient_GUI_EquipQiangHuaMove::SetMismatchEffect(bool bOn) {
  if (!bOn) {
    m_SlotEffect[2].Stop();
    m_SlotEffect[3].Stop();
    return;
  }
  m_SlotEffect[2].Play(60, GetSlotButton(0), 1, 0);
  m_SlotEffect[3].Play(60, GetSlotButton(1), 1, 0);
  m_SlotEffect[3].SetOffset(0.0f, 0.0f);
}

// The help is written again on each call, whatever the id, so it also appears when the hint itself
// is cleared.
void CVLMClient_GUI_EquipQiangHuaMove::SetHint(DWORD dwTextID) {
  if (auto* help = dynamic_cast<CRXGUI_Cooking*>(Query(kMoveHelp))) {
    const std::wstring markup = MoveFrame(ClientText(kMoveNoHint));
    help->SetXML(markup.c_str(), 0, 1, 0);
    help->SetClip(0, 0, 512, 512);
  }
  if (dwTextID == kMoveNoHint) {
    SetHintMarkup(std::wstring());
    return;
  }
  std::wstring markup = MoveFrame(ClientText(dwTextID));
  // Text 10510 is a format string that takes the cost from the state; without a hero the cost
  // shown is 0. The format runs over the finished markup, so the frame around the text must not
  // hold format characters of its own.
  if (dwTextID == 10510) {
    const CVLMClient_EquipQiangHuaMove* state = MoveState();
    markup = (CVLMClient_TextFormat(markup) % (state != nullptr ? state->GetCost() : 0u)).StrChecked();
  }
  SetHintMarkup(markup);
}

// Rebuilds entries 1 to 11 from what the hero wears. Buttons are enabled before the item is looked
// up, so a lock left by TakeWorn is gone after this call even if the item still lies in a slot.
void CVLMClient_GUI_EquipQiangHuaMove::RefreshEquipList() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE n = msc_byListFirst; n <= msc_byListLast; ++n) {
    if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(kListButton + n)))) button->Disable(0);
    CVLMClient_Item* item = hero != nullptr ? hero->GetEquipItem(n) : nullptr;
    auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(kListIcon + n)));
    auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(kListFrame + n)));
    // An empty position must also stop its effect, or the glow of equipment taken off would stay
    // on the bare button.
    if (item == nullptr) {
      m_ListEffect[n].Stop();
      if (icon != nullptr) icon->Release();
      if (frame != nullptr) frame->SetFrame(msc_dwEmptyFrame);
      continue;
    }
    const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(item);
    const int effect = equip != nullptr ? equip->GetSlotEffectID() : 0;
    if (effect != 0)
      m_ListEffect[n].Play(effect, Query(static_cast<WORD>(kListButton + n)), 1, 0);
    else
      m_ListEffect[n].Stop();
    // The old picture is released before the new one is created in the same control, as
    // ShowSlotView does for the slots.
    if (icon != nullptr) {
      icon->Release();
      CVLMClient_GUI_ItemIcon::Create(*icon, CVLMClient_GUI_ItemIcon::ResRow(item->m_dwTypeID),
                                      static_cast<WORD>(kListIcon + n),
                                      static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
    }
    if (frame != nullptr) frame->SetFrame(GetItemStateFrame(item, 0));
  }
}

// A failed transfer changes nothing here. On success the level effects are stopped first and
// ShowSlotItem starts them again from the items' present effect ids, so an item whose id is now 0
// stays without one.
void CVLMClient_GUI_EquipQiangHuaMove::ShowResult(bool bSuccess) {
  if (!bSuccess) return;
  m_SlotEffect[0].Stop();
  m_SlotEffect[1].Stop();
  m_ResultEffect.Play(230, this, 1, 1);
  m_ResultEffect.SetOffset(-64.0f, -124.0f);
  if (CVLMClient_EquipQiangHuaMove* state = MoveState()) {
    for (BYTE slot : {BYTE{0}, BYTE{1}}) {
      if (CVLMClient_Item* item = state->GetSlotItem(slot)) ShowSlotItem(item, slot);
    }
  }
  RefreshEquipList();
}

void CVLMClient_GUI_EquipQiangHuaMove::Init() {
  // Show tests this flag, so hiding the window before Init has run does not touch the state or the
  // buttons.
  m_Inited = 1;
  // Texts 13 and 14 share their ids with slot buttons 13 and 14: they are found by kind.
  for (const auto& entry : m_mapControl) {
    auto* text = dynamic_cast<CRXGUI_Cooking*>(entry.second);
    if (text == nullptr || (text->m_wID != 13 && text->m_wID != 14)) continue;
    // Rich text 13 gets text 10518 and rich text 14 gets 10519.
    const std::wstring markup = MoveFrame(ClientText(text->m_wID == 13 ? 10518u : 10519u));
    text->SetXML(markup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 512, 512);
  }
}

// The state is emptied after the window is shown, so the window starts with empty slots even if it
// was already open. The bag is opened beside it, since items are dragged from there.
void CVLMClient_GUI_EquipQiangHuaMove::Open() {
  Show(1);
  if (CVLMClient_EquipQiangHuaMove* state = MoveState()) state->ClearAll();
  SetSlotsDisabled(false);
  SetHint(kMoveNoHint);
  RefreshEquipList();
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->Show(1);
}

void CVLMClient_GUI_EquipQiangHuaMove::Show(int show) {
  CRXGUI_Dialog::Show(show);
  // m_bShow is read after the base call and so holds the new value. Close and the Escape key pass
  // through here, which makes this the one place where hiding clears the state.
  if (m_bShow == 0 && m_Inited != 0) {
    if (CVLMClient_EquipQiangHuaMove* state = MoveState()) state->ClearAll();
    SetSlotsDisabled(false);
  }
}

int CVLMClient_GUI_EquipQiangHuaMove::OnKeyDown(DWORD key, long data) {
  // Escape is consumed just while the window is visible; otherwise the key goes on to the base
  // dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Moves a worn item into the slot that FindFreeSlot picks for it. Nothing happens without a hero,
// for an empty position or when no slot is free. The item is handed over by its place kind and
// place, not by pointer.
void CVLMClient_GUI_EquipQiangHuaMove::TakeWorn(BYTE byEntry) {
  CVLMClient_EquipQiangHuaMove* state = MoveState();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (state == nullptr || hero == nullptr || byEntry >= 15) return;
  CVLMClient_Item* item = hero->GetEquipItem(byEntry);
  BYTE slot = 0;
  if (item == nullptr || !state->FindFreeSlot(item, slot)) return;
  state->PutItem(slot, item->m_byPlaceKind, static_cast<BYTE>(item->m_dwPlace));
  // The dimmed icon and the disabled button show that the entry is in use; EnableSlot or
  // RefreshEquipList lifts this.
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(kListIcon + byEntry)))) icon->SetFrame(1);
  if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(kListButton + byEntry)))) button->Disable(1);
}

int CVLMClient_GUI_EquipQiangHuaMove::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  if (code < 1001 || code > 1201) return 1;
  CVLMClient_EquipQiangHuaMove* state = MoveState();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  switch (code) {
    case 1001:
      // Control ids are turned into indexes by their base: id 12 asks for slot 2, id 53 for
      // equipment position 3.
      if (id >= 10 && id <= 49 && state != nullptr)
        ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id - 10)), 3);
      else if (id >= 50 && id <= 64 && hero != nullptr)
        ShowTip(id, hero->GetEquipItem(static_cast<DWORD>(id - 50)), 1);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 0) {
        Close();
      } else if (id == 2 || id == 3) {
        // Button 2 passes 0 and button 3 passes 1. The slots are locked just when the state
        // accepts the request, so a refused one leaves them usable.
        if (state != nullptr && state->RequestTransfer(static_cast<BYTE>(id - 2))) SetSlotsDisabled(true);
      } else if (id == 4) {
      } else if (id >= 51 && id <= 64 && g_Global.m_GUI_Mgr.m_Chain.m_pDragItem == nullptr) {
        // A click takes worn equipment just while nothing is dragged and no slot of this window is
        // picked. With an item on the cursor the id goes to SlotDrag instead, which ignores it
        // because 51 and up lie past the drop limit.
        if (code != 1103 && g_Global.m_GUI_Mgr.m_Chain.IsPicked(15) == 0) TakeWorn(static_cast<BYTE>(id - 50));
      } else if (state != nullptr) {
        // The callbacks hold the raw state pointer, which is fine because SlotDrag calls them
        // before it returns and does not keep them.
        SlotDrag(
            id, code, [state](CVLMClient_Item* item, BYTE slot) { return state->CanPutItem(item, slot); },
            [state](CVLMClient_Item* item, BYTE slot) {
              state->PutItem(slot, item->m_byPlaceKind, static_cast<BYTE>(item->m_dwPlace));
            },
            [state](BYTE slot) { return state->GetSlotItem(slot); });
      }
      break;
    case 1201:
      // This event empties a slot through the state rather than the view, and on a worn entry it
      // does the same as a click.
      if (id >= 10 && id <= 49 && state != nullptr)
        state->ClearSlot(static_cast<BYTE>(id - 10));
      else if (id >= 50 && id <= 64)
        TakeWorn(static_cast<BYTE>(id - 50));
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_EquipQiangHuaMove::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // The controls are drawn first so that the effects lie on top of them.
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_SlotEffect) e.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_ListEffect) e.Draw(dt);
  m_ResultEffect.Draw(dt);
}
