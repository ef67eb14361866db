/*
 * Runs the equipment-soul window, one dialog that serves both attaching a soul to equipment and
 * extracting one. The mode is asked from CVLMClient_EquipHun whenever it matters, and it decides
 * the controls shown, the help text, the effects and the messages sent. Items and cost come from
 * the hero's m_EquipHun state, which has to be filled before SetSlotItem or RefreshCost is called.
 * OnCommand checks user actions against that state and sends requests, greying a slot until
 * SetSlotItem or ClearSlot enables it again.
 */
#include "VLMClient_GUI_EquipHun.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_EquipHun.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMCommon_Item.h"

namespace {

CVLMClient_EquipHun* HnState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipHun : nullptr; }

}  // namespace

// Slots 0 and 2 show the same equipment, one for each mode, so they share m_EquipEffect and differ
// only in the button it is played on.
bool CVLMClient_GUI_EquipHun::SetSlotItem(DWORD dwTypeID, BYTE bySlot) {
  if (bySlot > 2) return false;
  CVLMClient_EquipHun* state = HnState();
  if (bySlot != 1) {
    const auto* equip = state != nullptr ? dynamic_cast<const CVLMClient_ItemEquip*>(state->GetEquipItem()) : nullptr;
    const BYTE effect = equip != nullptr ? equip->GetSlotEffectID() : 0;
    if (effect != 0)
      m_EquipEffect.Play(effect, ButtonAt(static_cast<WORD>(bySlot + 1)), 1, 0);
    else
      m_EquipEffect.Stop();
  }
  DWORD shown = dwTypeID;
  // A soul item whose first value is not 0 is shown with the icon of that type ID instead of its
  // own. The value is read from the state, so without the soul item there the plain icon of
  // dwTypeID is used.
  if (CVLMCommon_Item::Sort(dwTypeID) == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN) {
    const auto* soul = state != nullptr ? dynamic_cast<const CVLMClient_ItemEquipHun*>(state->GetSoulItem()) : nullptr;
    if (soul != nullptr && soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] != 0)
      shown = soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0];
    m_SoulEffect.Play(25, ButtonAt(2), 1, 0);
  }
  EnableButton(static_cast<WORD>(bySlot + 1), true);
  return SetIcon(static_cast<WORD>(1001 + bySlot), shown);
}

void CVLMClient_GUI_EquipHun::SetSlotFrame(BYTE byFrame, BYTE bySlot) {
  if (bySlot <= 2) SetFrame(static_cast<WORD>(4001 + bySlot), byFrame);
}

// Clearing slot 0 also empties the icon and frame of slot 2, the other view of the same equipment.
// The count and button of slot 2 are reset by its own call.
void CVLMClient_GUI_EquipHun::ClearSlot(BYTE bySlot) {
  if (bySlot > 2) return;
  ReleaseIcon(static_cast<WORD>(1001 + bySlot));
  SetFrame(static_cast<WORD>(4001 + bySlot), 5);
  if (bySlot == 0) {
    m_EquipEffect.Stop();
    ReleaseIcon(1003);
    SetFrame(4003, 5);
  }
  if (bySlot == 1) m_SoulEffect.Stop();
  SetButtonCount(static_cast<WORD>(bySlot + 1), L"");
  EnableButton(static_cast<WORD>(bySlot + 1), true);
}

// The state is reset before anything is painted, so that RefreshCost at the end works from the
// emptied state and not from the items just removed.
void CVLMClient_GUI_EquipHun::ClearSlots(bool bBoth) {
  if (CVLMClient_EquipHun* state = HnState()) state->Reset(bBoth);
  ClearSlot(1);
  if (bBoth) {
    ClearSlot(0);
    ClearSlot(2);
  }
  RefreshCost();
}

// Returns the markup and, through dwCost, the amount for the currency icon. The help text follows
// the mode, the money label follows the state's currency.
std::wstring CVLMClient_GUI_EquipHun::CostMarkup(DWORD& dwCost) {
  CVLMClient_EquipHun* state = HnState();
  const bool attach = CVLMClient_EquipHun::Attaching();
  const std::wstring help = L"<char>" + vlm_markup::MarkupText(ClientText(attach ? 3121 : 3120)) + L"</char>";
  dwCost = state != nullptr ? state->GetCost() : 0;
  // Both 0 and 0xFFFFFFFF mean there is no cost to show. The value is set to 0 so that the caller
  // never passes 0xFFFFFFFF on to the icon alignment.
  if (dwCost == 0 || dwCost == 0xFFFFFFFFu || state == nullptr) {
    dwCost = 0;
    return L"<Root><div Algin = Left>" + help + L"</div></Root>";
  }
  const std::wstring money = CVLMClient_Hero::FormatMoneyXML(state->m_byCurrency, dwCost, L"ffffffff", L"ff1c1c1c");
  return L"<Root><div Algin = Left>" + help + L"<br Gap = 0/><char Stroke = ff221f0d>" +
         (state->m_byCurrency != 0 ? L"需要花费银两：" : L"需要花费银币：") + money + L"</char></div></Root>";
}

// The icon must get the same currency that CostMarkup used for the text, and the cost is known
// only after that call.
void CVLMClient_GUI_EquipHun::RefreshCost() {
  DWORD cost = 0;
  SetMarkup(2000, CostMarkup(cost), 248, 103);
  CVLMClient_EquipHun* state = HnState();
  if (CRXGUI_Cooking* text = TextAt(2000)) CVLMClient_Hero::AlignCurrencyIcon(state != nullptr ? state->m_byCurrency : 0, cost, text, 1);
}

// Each effect is played on the anchor that ApplyMode shows for the current mode, 3901 for
// attaching and 3900 for extracting.
void CVLMClient_GUI_EquipHun::PlayResultEffect() {
  if (CVLMClient_EquipHun::Attaching())
    m_ResultEffect.Play(111, Query(3901), 1, 1);
  else
    m_ResultEffect.Play(110, Query(3900), 1, 1);
}

// The two lists share no control, so each listed one is set by exactly one loop. A mode change
// while the window is open needs another call.
void CVLMClient_GUI_EquipHun::ApplyMode() {
  const bool attach = CVLMClient_EquipHun::Attaching();
  for (WORD id : {1, 1001, 4001, 2, 1002, 4002, 3001, 3901, 3700}) ShowControl(id, attach);
  for (WORD id : {3, 1003, 4003, 3000, 3900, 3600}) ShowControl(id, !attach);
}

// The mode is read at opening, so the hero's flags have to be set before the window is shown.
void CVLMClient_GUI_EquipHun::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show != 0) ApplyMode();
}

// Each mode has its own close message, so this must run while the mode still stands.
void CVLMClient_GUI_EquipHun::SendClose() {
  if (CVLMClient_EquipHun::Extracting()) {
    CVLMCommon_Msg_CG_EquipHunExtractClose msg;
    vlm_sforge::SendBuilt(msg);
  } else {
    CVLMCommon_Msg_CG_EquipHunAttachClose msg;
    vlm_sforge::SendBuilt(msg);
  }
}

int CVLMClient_GUI_EquipHun::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    SendClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_EquipHun::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  CVLMClient_EquipHun* state = HnState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (state == nullptr || code < 1001 || code > 1201) return 1;
  // Meaningful for ids 1 to 3 only; id 0 would wrap to 255. Each use below comes after a check of
  // the id.
  const BYTE slot = static_cast<BYTE>(id - 1);
  switch (code) {
    case 1001:
      if (id >= 1 && id <= 3) ShowTip(id, state->GetSlotItem(slot), 1, true);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 3500 || id == 3501) {
        SendClose();
      } else if (id == 3600) {
        if (!state->CanExtract()) break;
        const CVLMClient_Item* equip = state->GetEquipItem();
        // Bound equipment gives a bound soul, so the player is asked first through box 22;
        // otherwise the request goes out directly.
        if (equip != nullptr && equip->m_byBind != 0) {
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(L"所得魂为绑定状态，你确认进行操作吗？", 22, 0);
        } else {
          CVLMCommon_Msg_C2G_EquipHunExtract msg;
          vlm_sforge::SendBuilt(msg);
        }
      } else if (id == 3700) {
        if (!state->CanAttach()) break;
        const CVLMClient_Item* equip = state->GetEquipItem();
        const CVLMClient_Item* soul = state->GetSoulItem();
        // Asks only when one item is bound and the other is not: bound equipment with an unbound
        // soul opens box 24, two bound items do not. Both pointers are used without a null check,
        // so CanAttach must return true only when both items are present.
        if ((equip->m_byBind != 0) == (soul->m_byBind != 0)) {
          CVLMCommon_Msg_C2G_EquipHunAttach msg;
          vlm_sforge::SendBuilt(msg);
        } else {
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(L"所得装备为绑定状态，你确认进行操作吗？", 24, 0);
        }
      } else if (id >= 1 && id <= 3 && chain.m_pDragItem != nullptr) {
        if (code == 1102) break;
        bool elsewhere = false;
        CVLMClient_Item* dragged = DraggedFromBag(&elsewhere);
        if (dragged == nullptr) break;
        const bool equip = dragged->Sort() == CVLMCommon_Item::SORT_EQUIP;
        const bool fits = ((slot == 0 || slot == 2) && equip) ||
                          (slot == 1 && dragged->Sort() == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN && CVLMClient_EquipHun::Attaching());
        // RequestPut is reached only for an item that fits the slot, and its result tells EndDrag
        // whether a request is pending.
        EndDrag(dragged, fits && state->RequestPut(dragged, slot));
      } else if (id >= 1 && id <= 3 && code != 1103 && chain.m_nPickEquipHun == 255) {
        // An occupied slot is picked (the equipment in slots 0 and 2, the soul item in slot
        // 1); dropped on the bag it is taken out.
        const CVLMClient_Item* item = slot == 1 ? state->GetSoulItem() : state->GetEquipItem();
        // Keeps the hidden view from being picked. While extracting, slot 2 gives true == true and
        // counts as shown, slot 0 gives false == true and does not.
        const bool shown = slot == 1 ? CVLMClient_EquipHun::Attaching() : (slot == 2) == CVLMClient_EquipHun::Extracting();
        if (item != nullptr && shown)
          StartPick(chain.m_nPickEquipHun, slot, id, static_cast<WORD>(1001 + slot), item->m_dwTypeID);
      }
      break;
    case 1201:
      if (id == 2 && state->GetSoulItem() != nullptr) {
        if (vlm_request::Send<CVLMCommon_Msg_CG_EquipHunAttachTakeItem>(vlm_request::R_NONE, BYTE{1})) {
          EnableButton(id, false);
          SetFrame(1002, 1);
        }
      } else if ((id == 1 || id == 3) && state->GetEquipItem() != nullptr) {
        bool sent = false;
        // Extracting sends 0 although the button is that of slot 2. When attaching, the soul item
        // has to be taken out first; until then the equipment stays and notice 3116 is shown.
        if (CVLMClient_EquipHun::Extracting()) {
          sent = vlm_request::Send<CVLMCommon_Msg_CG_EquipHunExtractTakeItem>(vlm_request::R_NONE, BYTE{0});
        } else if (state->GetSoulItem() != nullptr) {
          vlm_plug_text::ShowNotice(3116);
        } else {
          sent = vlm_request::Send<CVLMCommon_Msg_CG_EquipHunAttachTakeItem>(vlm_request::R_NONE, slot);
        }
        // No greying without a request, or the slot would stay disabled with nothing to answer it.
        if (sent) {
          EnableButton(id, false);
          SetFrame(static_cast<WORD>(1000 + id), 1);
        }
      }
      break;
    default: break;
  }
  return 1;
}

// The dialog is drawn first so that the effects lie over it; a hidden window draws no effects.
void CVLMClient_GUI_EquipHun::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_EquipEffect.Draw(dt);
  m_SoulEffect.Draw(dt);
  m_ResultEffect.Draw(dt);
}
