/*
 * Runs the remodel window as a view of the hero's m_EquipGaiZao state. OnCommand turns clicks,
 * drops and keys into put, take, remodel and close requests; after sending a put or take it merely
 * greys the controls involved. The slots themselves change through SetSlotItem and ClearSlot,
 * which read the state and enable the buttons again. RefreshRate rewrites the help, chance and
 * cost text, and PlayResult shows the outcome of a remodel. The state must therefore be up to date
 * before these painting methods are called.
 */
#include "VLMClient_GUI_EquipGaiZao.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_EquipGaiZao.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Item.h"

namespace {

// The state lives inside the hero, so it is looked up on each use instead of being kept; without a
// hero the result is null and callers have to check it.
CVLMClient_EquipGaiZao* GzState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipGaiZao : nullptr; }

void GzClose() {
  CVLMCommon_Msg_CG_EquipGaiZaoClose msg;
  vlm_sforge::SendBuilt(msg);
}

}  // namespace

// For slot 0 the glow comes from the item in the state, not from dwTypeID. The state has to hold
// the equipment before this call, or the effect is stopped although the icon appears.
bool CVLMClient_GUI_EquipGaiZao::SetSlotItem(DWORD dwTypeID, BYTE bySlot) {
  if (bySlot >= 17) return false;
  if (bySlot == 0) {
    CVLMClient_EquipGaiZao* state = GzState();
    const auto* equip = state != nullptr ? dynamic_cast<const CVLMClient_ItemEquip*>(state->GetSlotItem(0)) : nullptr;
    const BYTE effect = equip != nullptr ? equip->GetSlotEffectID() : 0;
    if (effect != 0)
      m_EquipEffect.Play(effect, ButtonAt(1), 1, 0);
    else
      m_EquipEffect.Stop();
  }
  // Lifts the greying that a take request left on this button.
  EnableButton(static_cast<WORD>(bySlot + 1), true);
  return SetIcon(static_cast<WORD>(1001 + bySlot), dwTypeID);
}

void CVLMClient_GUI_EquipGaiZao::SetSlotFrame(BYTE byFrame, BYTE bySlot) {
  if (bySlot < 17) SetFrame(static_cast<WORD>(4001 + bySlot), byFrame);
}

// Frame 5 is what this window sets wherever a slot holds nothing. The button is left enabled,
// because an empty slot must still accept a drop.
void CVLMClient_GUI_EquipGaiZao::ClearSlot(BYTE bySlot) {
  if (bySlot >= 17) return;
  ReleaseIcon(static_cast<WORD>(1001 + bySlot));
  SetFrame(static_cast<WORD>(4001 + bySlot), 5);
  if (bySlot == 0) m_EquipEffect.Stop();
  EnableButton(static_cast<WORD>(bySlot + 1), true);
  SetButtonCount(static_cast<WORD>(bySlot + 1), L"");
}

// Position 3, for example, disables button 103 and puts icon 1103 on frame 1. The state frame at
// 4100 + position is a separate control and stays as it was.
void CVLMClient_GUI_EquipGaiZao::LockEquipSlot(BYTE byPos, bool bLock) {
  if (byPos < 1 || byPos > 14) return;
  EnableButton(static_cast<WORD>(100 + byPos), !bLock);
  SetFrame(static_cast<WORD>(1100 + byPos), bLock ? 1 : 0);
}

// Repaints icons, state frames and glows from the hero's worn items. Enabling the buttons is left
// to LockEquipSlot and Reset.
void CVLMClient_GUI_EquipGaiZao::RefreshEquipList() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE n = 1; n <= 11; ++n) {
    const auto* worn = hero != nullptr ? dynamic_cast<const CVLMClient_ItemEquip*>(hero->GetEquipItem(n)) : nullptr;
    if (worn == nullptr) {
      m_ListEffects[n].Stop();
      ReleaseIcon(static_cast<WORD>(1100 + n));
      SetFrame(static_cast<WORD>(4100 + n), 5);
      continue;
    }
    if (worn->GetSlotEffectID() != 0)
      m_ListEffects[n].Play(worn->GetSlotEffectID(), ButtonAt(static_cast<WORD>(100 + n)), 1, 0);
    else
      m_ListEffects[n].Stop();
    SetIcon(static_cast<WORD>(1100 + n), worn->m_dwTypeID, false);
    SetFrame(static_cast<WORD>(4100 + n), GetItemStateFrame(worn, 0));
  }
}

// With false, slot 0 keeps its equipment and the worn list is painted anew; with true, slot 0 and
// the list are emptied too. The state itself is not emptied here.
void CVLMClient_GUI_EquipGaiZao::Reset(bool bWithEquipment) {
  CVLMClient_EquipGaiZao* state = GzState();
  for (BYTE i = bWithEquipment ? 0 : 1; i < 17; ++i) {
    // Index 255 marks a slot without a source. The bag lock is found through the state's index and
    // location, so Reset has to run while the state still has them, or the bag item stays locked.
    if (state != nullptr && state->GetIndex(i) != 255 && state->GetLocation(i) == vlm_forge::msc_byBag)
      vlm_forge::LockSource(vlm_forge::msc_byBag, state->GetIndex(i), false);
    ClearSlot(i);
  }
  for (BYTE n = 1; n <= 11; ++n) {
    EnableButton(static_cast<WORD>(100 + n), true);
    if (bWithEquipment) {
      ReleaseIcon(static_cast<WORD>(1100 + n));
      SetFrame(static_cast<WORD>(4100 + n), 5);
      m_ListEffects[n].Stop();
    } else {
      SetFrame(static_cast<WORD>(1100 + n), 0);
    }
  }
  if (!bWithEquipment) RefreshEquipList();
  RefreshRate();
}

// Builds the text and hands the cost back through dwCost, which stays 0 when there is no chance to
// show. A chance of 35 is printed as "35%".
std::wstring CVLMClient_GUI_EquipGaiZao::RateMarkup(DWORD& dwCost) {
  dwCost = 0;
  std::wstring help = L"<char>" + vlm_markup::MarkupText(ClientText(2711)) + L"</char><br Gap = 0 />";
  CVLMClient_EquipGaiZao* state = GzState();
  // A missing state also counts as -1, so the early return below covers both cases and state can
  // be used freely after it.
  const int chance = state != nullptr ? state->GetChance() : -1;
  if (chance < 0) return L"<Root><div Algin = Left>" + help + L"</div></Root>";
  help += (CVLMClient_TextFormat(L"<char Stroke = ff221f0d Color = ffceba8c>装备强化成功概率是</char><char Stroke = ff221f0d "
                                 L"Size = 14 Color = ff00ff00>%d%%</char><br Gap = 0 />") %
           static_cast<uint32_t>(chance))
              .Str();
  dwCost = state->GetCost();
  return L"<Root><div Algin = Left>" + help + L"<char Stroke = ff221f0d>需要花费金钱：" +
         CVLMClient_Hero::FormatMoney(4, dwCost) + L"</char></div></Root>";
}

// RateMarkup has to run first, because it fills the cost that AlignCurrencyIcon needs.
void CVLMClient_GUI_EquipGaiZao::RefreshRate() {
  DWORD cost = 0;
  SetMarkup(3000, RateMarkup(cost), 512, 512);
  if (CRXGUI_Cooking* text = TextAt(3000)) CVLMClient_Hero::AlignCurrencyIcon(0, cost, text, 1);
}

// Success restarts the glow of slot 0 from the state's item, since a remodel can change its effect
// ID; the state must already hold the new values.
void CVLMClient_GUI_EquipGaiZao::PlayResult(bool bSucceeded) {
  m_ResultEffect.Play(bSucceeded ? 20 : 21, this, 1, 1);
  if (!bSucceeded) return;
  CVLMClient_EquipGaiZao* state = GzState();
  const auto* equip = state != nullptr ? dynamic_cast<const CVLMClient_ItemEquip*>(state->GetSlotItem(0)) : nullptr;
  if (equip != nullptr && equip->GetSlotEffectID() != 0) m_EquipEffect.Play(equip->GetSlotEffectID(), ButtonAt(1), 1, 0);
}

void CVLMClient_GUI_EquipGaiZao::OnRemodel(BYTE byCurrency) {
  CVLMClient_EquipGaiZao* state = GzState();
  if (state == nullptr || !state->CanRemodel(byCurrency)) return;
  if (state->ResultBound(byCurrency)) {
    // The box's OK sends the request with the first parameter, the currency.
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(vlm_forge::msc_pszMergeBound, 19, byCurrency, 0);
    return;
  }
  state->SendRemodel(byCurrency);
}

// The request's first byte is 1 for a worn item, where the drag path in OnCommand sends 2 for a
// bag item; the last byte is the target, slot 0. The position is locked only once the request has
// gone out, otherwise it would stay grey with no answer to wait for.
void CVLMClient_GUI_EquipGaiZao::PutWorn(BYTE byPos) {
  CVLMClient_EquipGaiZao* state = GzState();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_Item* worn = hero != nullptr ? hero->GetEquipItem(byPos) : nullptr;
  if (state == nullptr || worn == nullptr || !state->CanPutItem(worn)) return;
  if (!vlm_request::Send<CVLMCommon_Msg_CG_EquipGaiZaoPutItem>(vlm_request::R_NONE, BYTE{1}, byPos, BYTE{0})) return;
  LockEquipSlot(byPos, true);
}

// m_OpenTransfer is cleared on opening, not on closing, so the wish set by button 300 outlives the
// close and can still be read afterwards.
void CVLMClient_GUI_EquipGaiZao::Show(int show) {
  if (show != 0) {
    m_EquipEffect.Stop();
    m_ResultEffect.Stop();
    m_OpenTransfer = 0;
  }
  CRXGUI_Dialog::Show(show);
}

// Escape does not hide the window itself; it sends the close request, as buttons 3500 and 3501 do.
int CVLMClient_GUI_EquipGaiZao::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    GzClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Button ids are one above the slot: id 5 is slot 4 with icon 1005. Codes 1101 to 1103 share one
// branch, in which fixed buttons come first, then a running drag, then the start of a pick.
int CVLMClient_GUI_EquipGaiZao::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  CVLMClient_EquipGaiZao* state = GzState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (state == nullptr) return 1;
  switch (code) {
    case 1001:
      if (id >= 1 && id <= 17)
        ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id - 1)), 11, true);
      else if (id >= 101 && id <= 114 && hero != nullptr)
        ShowTip(id, hero->GetEquipItem(static_cast<BYTE>(id - 100)), 3, false);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 3700 || id == 3800) {
        OnRemodel(id == 3700 ? 0 : 1);
      } else if (id == 3500 || id == 3501) {
        GzClose();
      } else if (id == 200) {
        if (chain.m_pCopyTip != nullptr) chain.m_pCopyTip->ShowTip(3002);
        g_Global.m_SpecialTask.FinishStepOnEvent(8);
      } else if (id == 300) {
        GzClose();
        m_OpenTransfer = 1;
      } else if (chain.m_pDragItem != nullptr) {
        if (code == 1102) break;
        bool elsewhere = false;
        CVLMClient_Item* dragged = DraggedFromBag(&elsewhere);
        if (dragged == nullptr) break;
        const BYTE slot = static_cast<BYTE>(id - 1);
        // Slot 0 takes equipment; slots 1 to 16 take materials of sub sort 1. An item that fits
        // but is refused by CanPutItem gets no notice from here, while a wrong item gets notice
        // 2701 unless it was dropped on the worn list.
        const bool fits = (slot == 0 && dragged->Sort() == CVLMCommon_Item::SORT_EQUIP) ||
                          (slot >= 1 && slot <= 16 && dragged->Sort() == CVLMCommon_Item::SORT_CAILIAO && dragged->SubSort() == 1);
        bool sent = false;
        if (fits && state->CanPutItem(dragged))
          sent = vlm_request::Send<CVLMCommon_Msg_CG_EquipGaiZaoPutItem>(vlm_request::R_NONE, BYTE{2}, dragged->m_byPlaceKind, slot);
        else if (!fits && id < 101)
          vlm_forge::ShowNotice(2701);
        // Runs whether or not a request was sent, so a refused drop ends the drag as well.
        EndDrag(dragged, sent);
      } else if (code != 1103 && chain.m_nPickEquipGaiZao == 255) {
        if (id >= 101 && id <= 114) {
          PutWorn(static_cast<BYTE>(id - 100));
        } else if (id >= 1 && id <= 17) {
          const BYTE slot = static_cast<BYTE>(id - 1);
          if (const CVLMClient_Item* item = state->GetSlotItem(slot))
            StartPick(chain.m_nPickEquipGaiZao, slot, id, static_cast<WORD>(1001 + slot), item->m_dwTypeID);
        }
      }
      break;
    case 1201:
      if (id >= 1 && id <= 17 && state->GetIndex(static_cast<BYTE>(id - 1)) != 255) {
        // Button and icon are greyed only after the request was sent; SetSlotItem or ClearSlot
        // enables the button again.
        if (vlm_request::Send<CVLMCommon_Msg_CG_EquipGaiZaoTakeItem>(vlm_request::R_NONE, static_cast<BYTE>(id - 1))) {
          EnableButton(id, false);
          SetFrame(static_cast<WORD>(1000 + id), 1);
        }
      } else if (id >= 101 && id <= 114) {
        PutWorn(static_cast<BYTE>(id - 100));
      }
      break;
    default: break;
  }
  return 1;
}

// Effects are drawn after the dialog so that they lie on top of its controls. The loop covers the
// whole array, although RefreshEquipList plays just entries 1 to 11.
void CVLMClient_GUI_EquipGaiZao::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_EquipEffect.Draw(dt);
  m_ResultEffect.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_ListEffects) e.Draw(dt);
}
