/*
 * Shows the hero's bag in one window and keeps its slots, money texts and lock icons in step with
 * the hero. RefreshSlots redraws the whole shown page from the hero's data, while SetItem,
 * SetItemCount and ClearSlot redo a single slot after a change. The effect holders are indexed by
 * page position and so are shared by the three pages, which is why they are stopped before another
 * page is drawn. New items reported while the window is hidden wait in the hero's list until Show
 * plays their alerts. Process counts the wait for the next locked slot, and InitPages has to run
 * once the controls exist.
 */
#include "VLMClient_GUI_Bag.h"

#include <algorithm>
#include <cstdio>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Timer.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_8In1.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_VIPShop.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_BagOpenSlot.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

// A missing control or one of another class is passed over, since dynamic_cast gives null for
// both.
void EnableButton(CRXGUI_Control* pControl) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(pControl)) button->Disable(0);
}

// Colours as hex text, because they go into the markup that FormatMoneyXML builds.
const wchar_t kStroke[] = L"ff1c1c1c";
const wchar_t kWhite[] = L"ffffffff";

// The waiting seconds and cash price of opening the slot of the row (1-147; 0 for others).
const CVLMCommon_Table_BagOpenSlot* OpenRow(DWORD dwRow) {
  // Rows count from 1 and slots from 0, so slot n has row n + 1. With 20 slots open the next
  // locked slot is 20 and its row 21; with all 147 open the caller asks for row 148 and gets null.
  if (dwRow == 0 || dwRow > CVLMCommon_Table_BagOpenSlotMgr::msc_dwSlotCount) return nullptr;
  return CVLMCommon::m_TableBagOpenSlotMgr.Query(dwRow);
}

}  // namespace

CVLMClient_GUI_Bag::CVLMClient_GUI_Bag() = default;

// The effects play on slot buttons, so both arrays are released here, before the base class
// destructor runs.
CVLMClient_GUI_Bag::~CVLMClient_GUI_Bag() {
  for (CVLMClient_GUIEffect& e : m_ItemEffects) e.Release();
  for (CVLMClient_GUIEffect& e : m_AlertEffects) e.Release();
}

// ---- slots ----

CRXGUI_Button* CVLMClient_GUI_Bag::GetSlotButton(BYTE bySlot) {
  // Slot 0 is control 1 and slot 146 control 147. The range test comes first so that a larger slot
  // number cannot reach a control of another kind.
  return bySlot < msc_nSlots ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wSlotButton + bySlot))) : nullptr;
}

CRXGUI_ImageList* CVLMClient_GUI_Bag::GetSlotIcon(BYTE bySlot) {
  return bySlot < msc_nSlots ? dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wSlotIcon + bySlot))) : nullptr;
}

CRXGUI_Timer* CVLMClient_GUI_Bag::GetSlotTimer(BYTE bySlot) {
  return bySlot < msc_nSlots ? dynamic_cast<CRXGUI_Timer*>(Query(static_cast<WORD>(msc_wSlotTimer + bySlot))) : nullptr;
}

// Without a hero the count is 0, so callers treat each slot as locked and look up no item. The
// upper clamp keeps the result usable as a slot index bound.
DWORD CVLMClient_GUI_Bag::OpenSlots() const {
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr ? std::min<DWORD>(hero->m_Bag.m_dwOpenSlots, msc_nSlots) : 0;
}

// Takes an int so that the -1 of a control that is no slot is rejected before the cast to BYTE. It
// does not test whether the slot is open; callers that care compare with OpenSlots first.
CVLMClient_Item* CVLMClient_GUI_Bag::HeroItem(int nSlot) const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || nSlot < 0 || nSlot >= msc_nSlots) return nullptr;
  return hero->m_Bag.GetItem(static_cast<BYTE>(nSlot));
}

// Expects a page position, not a slot. GetPagePosition gives 255 for an invalid slot, and that
// value is dropped here.
void CVLMClient_GUI_Bag::StopEffects(BYTE byPosition) {
  if (byPosition >= msc_nPageSlots) return;
  m_ItemEffects[byPosition].Stop();
  m_AlertEffects[byPosition].Stop();
}

// The greyed frame is set after the image is made, so a slot held by a pending request stays
// greyed when its item is drawn again.
void CVLMClient_GUI_Bag::SetSlotIcon(DWORD dwTypeID, BYTE bySlot) {
  if (!IsOnShownPage(bySlot)) return;
  CRXGUI_ImageList* icon = GetSlotIcon(bySlot);
  if (icon == nullptr) return;
  CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwTypeID, static_cast<WORD>(msc_wSlotIcon + bySlot));
  CRXGUI_Button* button = GetSlotButton(bySlot);
  if (button != nullptr && button->IsDisable() != 0) icon->SetFrame(1);
}

// The timer counts upwards to its total, and an elapsed time of exactly 0 stands for a finished
// cooldown. With a cooldown of 30 seconds, 12 shows 12 of 30, while 0 shows 30 of 30. Items that
// are not consumables, or have no such row, get no timer.
void CVLMClient_GUI_Bag::SetSlotTimer(DWORD dwCooldownType, BYTE bySlot, double dElapsed) {
  if (!IsOnShownPage(bySlot)) return;
  CRXGUI_Timer* timer = GetSlotTimer(bySlot);
  if (timer == nullptr) return;
  const auto* row = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(CVLMCommon::m_TableItemMgr.Query(dwCooldownType));
  if (CVLMCommon_Item::Sort(dwCooldownType) != CVLMCommon_Item::SORT_EXPEND || row == nullptr) {
    timer->Show(0);
    return;
  }
  timer->SetTotalSec(row->m_dCD);
  timer->SetNowSec(dElapsed == 0.0 ? row->m_dCD : dElapsed);
  timer->Show(1);
}

// Slots of a hidden page are ignored, so callers need no page test; RefreshSlots sets their frames
// when the page is chosen.
void CVLMClient_GUI_Bag::SetSlotFrame(DWORD dwFrame, BYTE bySlot) {
  if (!IsOnShownPage(bySlot)) return;
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wSlotFrame + bySlot)))) {
    frame->SetFrame(dwFrame);
    frame->Show(1);
  }
}

// The slot comes from the item's own m_byPlaceKind, so the item must already have its final place
// in the bag when this is called.
void CVLMClient_GUI_Bag::SetItem(CVLMClient_Item* pItem, double dElapsed, int bPlaySound) {
  if (pItem == nullptr) return;
  const BYTE slot = pItem->m_byPlaceKind;
  if (slot >= msc_nSlots) return;
  SetSlotIcon(pItem->m_dwTypeID, slot);
  SetItemCount(pItem->m_byCount, slot);
  SetSlotTimer(pItem->m_dwTypeID, slot, dElapsed);
  SetSlotFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID), slot);
  if (bPlaySound != 0 && pItem->m_pItemRes != nullptr && !pItem->m_pItemRes->m_wstrSound.empty())
    g_Global.m_SoundMgr.CreateWaveSound(pItem->m_pItemRes->m_wstrSound, 0, 1);
  // The return stands after the count and the sound: an item arriving on a hidden page is still
  // heard and still updates the shortcuts. Its effect must not play, because slot 50 shares
  // position 1 with slot 1 of the first page.
  if (!IsOnShownPage(slot)) return;
  const BYTE position = GetPagePosition(slot);
  CRXGUI_Button* button = GetSlotButton(slot);
  int effect = 0;
  switch (pItem->Sort()) {
    case CVLMCommon_Item::SORT_TASK: effect = 27; break;
    case CVLMCommon_Item::SORT_EQUIP:
      if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) effect = equip->GetSlotEffectID();
      // The equipment's own effect wins; the mark of a new item is used only when there is none.
      if (effect == 0 && g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Bag.IsNewItem(pItem->m_dwID) != 0) effect = 60;
      break;
    case CVLMCommon_Item::SORT_ZUOQI:
      if (auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem)) effect = mount->GetSlotEffectID();
      break;
    case 8: effect = 25; break;
    default: break;
  }
  // An item with an effect replaces only the item holder's effect. For an item without one,
  // StopEffects also ends the alert at that position.
  if (effect != 0)
    m_ItemEffects[position].Play(effect, button, 1, 0);
  else
    StopEffects(position);
}

// The type only serves as a test for zero; what is drawn comes from the hero's bag. The bag must
// therefore be changed before this call, or the old content appears again.
void CVLMClient_GUI_Bag::SetItem(BYTE bySlot, DWORD dwTypeID, double dCooldown) {
  if (bySlot >= msc_nSlots) return;
  CVLMClient_Item* item = HeroItem(bySlot);
  if (dwTypeID == 0 || item == nullptr) {
    ClearSlot(bySlot);
    return;
  }
  // The timer's elapsed time: what is left of the cooldown counted from its total.
  double elapsed = 0.0;
  // A total of 30 seconds with 12 left gives 18 elapsed. With nothing left, elapsed stays 0, which
  // SetSlotTimer shows as finished.
  if (const auto* row = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(item->GetTable()))
    if (dCooldown > 0.0 && dCooldown < row->m_dCD) elapsed = row->m_dCD - dCooldown;
  SetItem(item, elapsed, 0);
}

// The caption is written only on the shown page, but the shortcut counts are refreshed for slots
// of any page. That refresh needs the item's type, so it is skipped when the bag no longer holds
// an item there.
void CVLMClient_GUI_Bag::SetItemCount(BYTE byCount, BYTE bySlot) {
  if (bySlot >= msc_nSlots) return;
  if (IsOnShownPage(bySlot)) {
    if (CRXGUI_Button* button = GetSlotButton(bySlot)) {
      if (byCount == 1) {
        button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
      } else {
        // At the slot's lower right, in the client font of text style 9.
        button->SetText(std::to_wstring(byCount), 5, 0xffffffffu, g_Global.m_GUI_Mgr.m_strFont,
                        g_Global.m_GUI_Mgr.GetClientFontSize(9), 0);
      }
    }
  }
  CVLMClient_Item* item = HeroItem(bySlot);
  if (item != nullptr && Chain().m_pBase != nullptr) Chain().m_pBase->RefreshItemCount(item->m_dwTypeID);
}

void CVLMClient_GUI_Bag::ClearSlot(BYTE bySlot) {
  if (bySlot >= msc_nSlots) return;
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) {
    icon->Release();
    icon->Show(0);
  }
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
  if (CRXGUI_Timer* timer = GetSlotTimer(bySlot)) timer->Show(0);
  SetSlotFrame(msc_dwEmptyFrame, bySlot);
  // The page test is needed because positions are shared: clearing slot 50 while the first page is
  // shown would otherwise stop the effects of slot 1.
  if (IsOnShownPage(bySlot)) StopEffects(GetPagePosition(bySlot));
  // Only the slot number is known here, not the type that left, so the main bar updates its item
  // slots as a whole.
  if (Chain().m_pBase != nullptr) Chain().m_pBase->UpdateItemSlots();
}

// Works on hidden pages too. RefreshSlots reads the button's disabled state to grey the icon, so a
// held slot still looks held after a page change.
void CVLMClient_GUI_Bag::EnableSlot(BYTE bySlot, int bEnable) {
  if (bySlot >= msc_nSlots) return;
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->Disable(bEnable != 0 ? 0 : 1);
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) icon->SetFrame(bEnable != 0 ? 0 : 1);
}

// Sorts the slots of the shown page by the open count. With 60 open, slots 0-59 show their items,
// slot 60 shows the waiting time and the marker, and the slots from 61 on show only an empty
// frame.
void CVLMClient_GUI_Bag::RefreshSlots() {
  for (int i = 0; i < msc_nPageSlots; ++i) StopEffects(static_cast<BYTE>(i));
  CRXGUI_Control* marker = Query(msc_wMarker);
  if (marker != nullptr) marker->Show(0);
  const DWORD open = OpenSlots();
  for (int n = 0; n < msc_nSlots; ++n) {
    const BYTE slot = static_cast<BYTE>(n);
    CRXGUI_Control* back = Query(static_cast<WORD>(msc_wSlotBack + n));
    CRXGUI_Button* button = GetSlotButton(slot);
    CRXGUI_ImageList* icon = GetSlotIcon(slot);
    CRXGUI_Timer* timer = GetSlotTimer(slot);
    auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wSlotFrame + n)));
    // A hidden slot keeps its button's disabled state; only its visibility and frame change.
    if (!IsOnShownPage(n)) {
      if (back != nullptr) back->Show(0);
      if (button != nullptr) button->Show(0);
      if (icon != nullptr) icon->Show(0);
      if (timer != nullptr) timer->Show(0);
      if (frame != nullptr) frame->SetFrame(msc_dwEmptyFrame), frame->Show(0);
      continue;
    }
    if (button != nullptr) button->Show(1);
    if (frame != nullptr) frame->Show(1);
    if (static_cast<DWORD>(n) < open) {
      if (back != nullptr) back->Show(1);
      CVLMClient_Item* item = HeroItem(n);
      if (item != nullptr) {
        // The timer's own reading is handed back in, so turning the page does not restart a
        // running cooldown.
        SetItem(item, timer != nullptr ? timer->m_dNowSec : 0.0, 0);
        if (icon != nullptr) {
          // SetItem greys an icon only for a disabled button. Picking an item up leaves its button
          // enabled, so the dragged item needs its own test.
          const bool greyed = item == Chain().m_pDragItem || (button != nullptr && button->IsDisable() != 0);
          icon->SetFrame(greyed ? 1 : 0);
        }
      } else {
        if (icon != nullptr) icon->Release(), icon->Show(0);
        if (timer != nullptr) timer->Show(0);
        if (button != nullptr) button->SetText(std::wstring(), 0, 0xffffffffu, "", 12, 0);
        SetSlotFrame(msc_dwEmptyFrame, slot);
      }
    } else if (static_cast<DWORD>(n) == open) {
      if (back != nullptr) back->Show(0);
      if (icon != nullptr) icon->Show(0);
      SetSlotFrame(msc_dwEmptyFrame, slot);
      const CVLMCommon_Table_BagOpenSlot* row = OpenRow(open + 1);
      if (timer != nullptr) {
        // The same timer control serves the opening of a slot: its total is the row's waiting time
        // and its reading the seconds waited so far.
        timer->SetTotalSec(row != nullptr ? row->m_dwTime : 0.0);
        timer->SetNowSec(m_OpenSlotSeconds);
        timer->Show(1);
      }
      if (marker != nullptr && button != nullptr) {
        marker->SetPos(back != nullptr ? back->m_nX : button->m_nX, back != nullptr ? back->m_nY : button->m_nY);
        marker->Show(1);
      }
      const BYTE position = GetPagePosition(n);
      // The wait is over, so the slot gets the same alert that Process starts when the time runs
      // out while the page is in view. The playing test keeps a running animation from starting
      // again.
      if (row != nullptr && m_OpenSlotSeconds >= row->m_dwTime && m_AlertEffects[position].m_bPlaying == 0)
        m_AlertEffects[position].Play(410, button, 1, 0);
    } else {
      if (back != nullptr) back->Show(0);
      if (icon != nullptr) icon->Show(0);
      if (timer != nullptr) timer->Show(0);
      SetSlotFrame(msc_dwEmptyFrame, slot);
    }
  }
}

void CVLMClient_GUI_Bag::RefreshStatus() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const uint64_t amounts[3] = {hero != nullptr ? hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_0) : 0u,
                               hero != nullptr ? hero->GetMoney(CVLMCommon_Player::MONEY_TYPE_1) : 0u,
                               g_Global.m_dwCashBalance};
  // Currency codes matching the amounts above by index. The third amount is cash, code 3, and
  // comes from the global state instead of the hero; it is also the one whose icon is not aligned
  // below.
  const BYTE currencies[3] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(msc_wMoney + i)));
    if (text == nullptr) continue;
    const std::wstring money = CVLMClient_Hero::FormatMoneyXML(currencies[i], amounts[i], kWhite, kStroke);
    text->SetXML((L"<Root><div Algin = Right><char>" + money + L"</char></div></Root>").c_str(), 0, 1, 0);
    text->SetClip(0, 0, 85, 28);
    text->Show(1);
    if (i < 2) CVLMClient_Hero::AlignCurrencyIcon(currencies[i], amounts[i], text, 0);
  }
  // Redoes only the state frames of the shown page: on page 251 that is slots 49 to 97.
  for (int n = (m_ShownPage - msc_wFirstPage) * msc_nPageSlots, end = n + msc_nPageSlots; n < end && n < msc_nSlots; ++n)
    if (CVLMClient_Item* item = HeroItem(n)) SetSlotFrame(GetItemStateFrame(item, item->m_dwTypeID), static_cast<BYTE>(n));
  const int state = g_Global.m_PWD2.m_nLockState;
  // At most one icon stays visible; a state outside 0-2 hides all three.
  for (int i = 0; i < 3; ++i)
    if (CRXGUI_Control* lock = Query(static_cast<WORD>(msc_wLockIcon + i))) lock->Show(state == i ? 1 : 0);
}

void CVLMClient_GUI_Bag::NotifyNewItem(DWORD dwItemID, BYTE byFlash) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // A hidden window queues the item's id and not its slot, because the item may move or vanish
  // before the window is opened. Show looks the id up again.
  if (m_bShow == 0) {
    hero->m_Bag.m_NewItems.push_back(dwItemID);
    if (byFlash != 0 && Chain().m_pBase != nullptr) Chain().m_pBase->FlashButton(14, 0);
    return;
  }
  CVLMClient_Item* item = hero->m_Bag.FindItemByID(dwItemID);
  if (item == nullptr || !IsOnShownPage(item->m_byPlaceKind)) return;
  m_AlertEffects[GetPagePosition(item->m_byPlaceKind)].Play(60, GetSlotButton(item->m_byPlaceKind), 1, 1);
}

// The three radios write into the same m_PageValue, which SelectPage reads later. It and
// m_ShownPage are set before RefreshSlots, since the page test depends on m_ShownPage.
void CVLMClient_GUI_Bag::InitPages() {
  for (WORD id = msc_wFirstPage; id < msc_wFirstPage + 3; ++id)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_PageValue);
  m_bPagesBound = true;
  if (auto* first = dynamic_cast<CRXGUI_RadioButton*>(Query(msc_wFirstPage))) first->Check(1);
  m_PageValue = msc_wFirstPage;
  m_ShownPage = msc_wFirstPage;
  RefreshSlots();
}

// Hides the highlights at 6001 and up that RequestOpenSlots shows, not the slot backgrounds at
// 4001.
void CVLMClient_GUI_Bag::HideSlotBackgrounds() {
  for (int n = 0; n < msc_nSlots; ++n)
    if (CRXGUI_Control* c = Query(static_cast<WORD>(msc_wSlotHighlight + n))) c->Show(0);
}

// m_LockedButton holds a control id, not a slot. It is set to -1 afterwards, so a second call does
// nothing.
void CVLMClient_GUI_Bag::ReleaseLockedButton() {
  if (m_LockedButton >= 0) EnableButton(Query(static_cast<WORD>(m_LockedButton)));
  m_LockedButton = -1;
}

// Covers the stacks of this type on all pages. It sets the timer directly, because SetSlotTimer
// would read an elapsed time of 0 as finished.
void CVLMClient_GUI_Bag::ResetCooldownOfType(DWORD dwTypeID) {
  for (int n = 0; n < msc_nSlots; ++n) {
    CVLMClient_Item* item = HeroItem(n);
    if (item == nullptr || item->m_dwTypeID != dwTypeID) continue;
    if (CRXGUI_Timer* timer = GetSlotTimer(static_cast<BYTE>(n))) timer->SetNowSec(0.0);
  }
}

// ---- the dialog ----

void CVLMClient_GUI_Bag::Show(int show) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Opening plays an alert for the queued items on the shown page; closing stops those alerts.
  if (hero != nullptr && !hero->m_Bag.m_NewItems.empty()) {
    const DWORD open = OpenSlots();
    for (DWORD id : hero->m_Bag.m_NewItems) {
      CVLMClient_Item* item = hero->m_Bag.FindItemByID(id);
      if (item == nullptr) continue;
      // An item at or beyond the open count has no usable slot: the fact is recorded as text and
      // the item is skipped.
      if (item->m_byPlaceKind >= open) {
        g_Global.m_strCrashReason = (CVLMClient_TextFormat(L"有物品的格子号%d超过正常范围") % DWORD(item->m_byPlaceKind)).Str();
        continue;
      }
      if (!IsOnShownPage(item->m_byPlaceKind)) continue;
      CVLMClient_GUIEffect& alert = m_AlertEffects[GetPagePosition(item->m_byPlaceKind)];
      if (show != 0) {
        if (alert.m_bPlaying == 0) alert.Play(60, GetSlotButton(item->m_byPlaceKind), 1, 0);
      } else {
        alert.Stop();
      }
    }
    // The list survives opening and is emptied only on closing, after the loop that walks it.
    if (show == 0) hero->m_Bag.m_NewItems.clear();
  }
  if (show != 0) {
    if (Chain().m_pBase != nullptr) Chain().m_pBase->FlashButton(14, -1);
    // Hint 1033 is the one Process raises when the next slot can be opened.
    g_Global.m_SpecialTask.HideHint(1033);
  }
  CRXGUI_Dialog::Show(show);
}

int CVLMClient_GUI_Bag::OnKeyDown(DWORD key, long data) {
  if (m_bShow != 0 && key == VK_ESCAPE) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The effects are drawn after the dialog, so they lie over the slots.
void CVLMClient_GUI_Bag::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_ItemEffects) e.Draw(frameSeconds);
  for (CVLMClient_GUIEffect& e : m_AlertEffects) e.Draw(frameSeconds);
  g_Global.m_SpecialTask.ProcessHints(this, frameSeconds, debug, pCache);
  CRXGUI_Control* arrow = Query(msc_wArrow);
  if (arrow == nullptr || arrow->m_bShow == 0) return;
  // The arrow was placed anew (by the novice guide): it bobs around its new place.
  if (arrow->m_nX != m_ArrowBaseX && arrow->m_nX != m_ArrowBaseX - 2) m_ArrowBaseX = arrow->m_nX;
  m_ArrowTimer += frameSeconds;
  // Every 0.3 seconds the arrow switches between its base and 2 to the left, for example 100 and
  // 98. That is why both positions count as its own above and do not move the base.
  if (m_ArrowTimer >= 0.3) {
    arrow->SetPos(arrow->m_nX == m_ArrowBaseX ? m_ArrowBaseX - 2 : m_ArrowBaseX, arrow->m_nY);
    m_ArrowTimer = 0.0;
  }
}

// Does not ask whether the window is shown, so the wait for the next slot goes on while the bag is
// closed. One call counts at most one second.
void CVLMClient_GUI_Bag::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  m_SecondTimer += frameSeconds;
  if (m_SecondTimer < 1.0) return;
  m_SecondTimer = 0.0;
  const DWORD open = OpenSlots();
  // With all slots open, or no hero, there is nothing to wait for.
  if (g_Global.m_pHero == nullptr || open >= static_cast<DWORD>(msc_nSlots)) return;
  ++m_OpenSlotSeconds;
  const CVLMCommon_Table_BagOpenSlot* row = OpenRow(open + 1);
  if (row != nullptr && m_OpenSlotSeconds >= row->m_dwTime) {
    g_Global.m_SpecialTask.ShowHint(1033, -1, this);
    if (IsOnShownPage(static_cast<int>(open))) {
      CVLMClient_GUIEffect& alert = m_AlertEffects[GetPagePosition(static_cast<int>(open))];
      if (alert.m_bPlaying == 0) alert.Play(410, GetSlotButton(static_cast<BYTE>(open)), 1, 0);
    }
  }
  CRXGUI_Control* marker = Query(msc_wMarker);
  CRXGUI_Button* next = GetSlotButton(static_cast<BYTE>(open));
  // Brings the marker back when it is hidden although the next slot's button is in view.
  if (marker != nullptr && marker->m_bShow == 0 && next != nullptr && next->m_bShow != 0) {
    marker->SetPos(next->m_nX, next->m_nY);
    marker->Show(1);
  }
}
