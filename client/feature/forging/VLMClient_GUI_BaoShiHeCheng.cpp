/*
 * Shows the gems held in the hero's synthesis state, works out the chance and cost text from them,
 * and sends synthesis requests. RefreshInfo stores the cost it displays in m_Cost, and DoSynthesis
 * checks the balance against that stored value, so RefreshInfo has to run after each change of
 * gems. A synthesis button goes through OnSynthesize, which either asks for confirmation or calls
 * DoSynthesis directly. Closing by key or button only sends a message; the window does not hide
 * itself here.
 */
#include "VLMClient_GUI_BaoShiHeCheng.h"

#include <cmath>
#include <map>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_BaoShiHeCheng.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Func.h"

namespace {

const wchar_t* const kGemBound = L"所得宝石为绑定状态，你确认进行合成操作吗？";

CVLMClient_BaoShiHeCheng* GemState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_BaoShiHeCheng : nullptr; }

int GemClamp(int nPercent) { return nPercent < 0 ? 0 : nPercent > 100 ? 100 : nPercent; }

}  // namespace

// Enabling the button also undoes SetSlotWaiting, so a slot cleared while it was waiting can be
// used again. Slot 0 is button 1 with icon 1001, slot 15 is button 16 with icon 1016.
void CVLMClient_GUI_BaoShiHeCheng::ClearSlot(BYTE bySlot) {
  if (bySlot >= 16) return;
  ReleaseIcon(static_cast<WORD>(1001 + bySlot));
  if (CRXGUI_Button* b = ButtonAt(static_cast<WORD>(1 + bySlot))) {
    b->SetSound(L"", 0);
    b->Disable(0);
  }
}

bool CVLMClient_GUI_BaoShiHeCheng::ShowSlotItem(DWORD dwTypeID, BYTE bySlot) {
  if (bySlot >= 16) return false;
  EnableButton(static_cast<WORD>(1 + bySlot), true);
  return SetIcon(static_cast<WORD>(1001 + bySlot), dwTypeID);
}

// Disables the button and puts its icon on frame 1. ShowSlotItem or ClearSlot enables the button
// again.
void CVLMClient_GUI_BaoShiHeCheng::SetSlotWaiting(BYTE bySlot) {
  if (bySlot >= 16) return;
  EnableButton(static_cast<WORD>(1 + bySlot), false);
  SetFrame(static_cast<WORD>(1001 + bySlot), 1);
}

// Counts the gems by index, has GetResult turn the counts into levels with chances, and writes one
// line for each result. dwCost is set to 0 first, so both early returns report no cost along with
// the plain help text.
std::wstring CVLMClient_GUI_BaoShiHeCheng::InfoMarkup(DWORD& dwCost) {
  dwCost = 0;
  std::wstring text = L"<char>" + vlm_markup::MarkupText(ClientText(2605)) + L"</char><br Gap = 0 />";
  CVLMClient_BaoShiHeCheng* state = GemState();
  if (state == nullptr) return L"<Root><div Algin = Left>" + text + L"</div></Root>";
  CVLMCommon_BaoShiHeCheng::GEMS gems;
  for (BYTE i = 0; i < CVLMClient_BaoShiHeCheng::msc_bySlots; ++i)
    if (const CVLMClient_Item* item = state->GetSlotItem(i)) ++gems[static_cast<uint8_t>(item->Index())];
  CVLMCommon_BaoShiHeCheng::RESULT results;
  const bool ordinary = state->SubSort() == CVLMClient_BaoShiHeCheng::msc_byOrdinary;
  if (CVLMCommon_BaoShiHeCheng::GetResult(&gems, &results) == 0)
    return L"<Root><div Algin = Left>" + text + L"</div></Root>";
  // A chance of exactly 0 marks the result that gets whatever is left over. With chances 0.125 and
  // 0, the cast cuts 12.5 to 12, rest becomes 88, and the two lines add up to 100. Each nonzero
  // chance overwrites rest, so the last one in the list decides it.
  int rest = 0;
  bool capped = false;
  for (const auto& r : results) {
    if (r.second != 0.0f) rest = 100 - static_cast<int>(r.second * 100.0f);
    // Applies to soul gems only: one possible result above level 6 replaces the whole list with a
    // single line for level 6 at 100%, after which the loop ends.
    if (r.first > 6 && !ordinary && r.second != 0.0f) capped = true;
  }
  for (const auto& r : results) {
    int percent = r.second == 0.0f ? rest : static_cast<int>(r.second * 100.0f);
    percent = GemClamp(percent);
    if (ordinary) {
      text += (CVLMClient_TextFormat(L"<char Stroke = ff221f0d Color = ffceba8c>合成%d级宝石的概率</char><char Stroke = ff221f0d "
                                     L"Size = 14 Color = ff00ff00>%d%%</char><br Gap = 0 />") %
               static_cast<uint32_t>(r.first) % static_cast<uint32_t>(percent))
                  .Str();
    } else if (capped) {
      text += L"<char Stroke = ff221f0d Color = ffceba8c>合成6级元神宝石的概率</char><char Stroke = ff221f0d Size = 14 "
              L"Color = ff00ff00>100%</char><br Gap = 0 />";
      break;
    } else {
      text += (CVLMClient_TextFormat(L"<char Stroke = ff221f0d Color = ffceba8c>合成%d级元神宝石的概率</char><char Stroke = "
                                     L"ff221f0d Size = 14 Color = ff00ff00>%d%%</char><br Gap = 0 />") %
               static_cast<uint32_t>(r.first) % static_cast<uint32_t>(percent))
                  .Str();
    }
  }
  // Ordinary gems are priced from the counted gems, soul gems by the state itself. The two
  // branches also differ in the currency shown.
  if (ordinary) {
    uint32_t money = 0;
    CVLMCommon_BaoShiHeCheng::GetNeedMoney(&gems, money);
    dwCost = money;
    return L"<Root><div Algin = Left>" + text + L"<char Stroke = ff221f0d>需要花费金钱：" +
           CVLMClient_Hero::FormatMoney(4, dwCost) + L"</char></div></Root>";
  }
  dwCost = state->GetSoulGemCost();
  // Soul gems are paid in currency 1, in white with the dark stroke.
  return L"<Root><div Algin = Left>" + text + L"<char Stroke = ff221f0d>需要花费：" +
         CVLMClient_Hero::FormatMoneyXML(1, dwCost, L"ffffffff", L"ff1c1c1c") + L"</char></div></Root>";
}

// The text must be set before AlignCurrencyIcon, which works on that control with the new cost.
// Without a hero the window is treated as holding ordinary gems, so button 5000 stays enabled.
void CVLMClient_GUI_BaoShiHeCheng::RefreshInfo() {
  const std::wstring markup = InfoMarkup(m_Cost);
  SetMarkup(3000, markup, 512, 512);
  CVLMClient_BaoShiHeCheng* state = GemState();
  const bool ordinary = state == nullptr || state->SubSort() == CVLMClient_BaoShiHeCheng::msc_byOrdinary;
  if (CRXGUI_Cooking* text = TextAt(3000)) CVLMClient_Hero::AlignCurrencyIcon(ordinary ? 0 : 1, m_Cost, text, 1);
  EnableButton(5000, ordinary);
}

// Unlocks each gem's bag place as well as clearing the view. The places come from the state, where
// index 255 means an empty slot, so the state must still hold its gems when this is called.
void CVLMClient_GUI_BaoShiHeCheng::ClearAll() {
  CVLMClient_BaoShiHeCheng* state = GemState();
  for (BYTE i = 0; i < 16; ++i) {
    if (state != nullptr && state->GetIndex(i) != 255) vlm_forge::LockSource(vlm_forge::msc_byBag, state->GetIndex(i), false);
    ClearSlot(i);
  }
  RefreshInfo();
}

void CVLMClient_GUI_BaoShiHeCheng::DoSynthesis(BYTE byCount, BYTE byCurrency) {
  CVLMClient_BaoShiHeCheng* state = GemState();
  if (state == nullptr) return;
  if (byCount == 0) {
    vlm_forge::ShowNotice(2603);
    return;
  }
  // Only a balance below the cost is refused: with a cost of 500, a balance of 500 passes and 499
  // brings up notice 2604.
  if (vlm_forge::Balance(byCurrency) < m_Cost) {
    vlm_forge::ShowNotice(2604);
    return;
  }
  // Effect and disabling wait for a successful send; after a failed one the buttons stay usable.
  // EnableActions is the counterpart that enables them again.
  if (!state->SendSynthesis(byCurrency)) return;
  m_Effect.Play(21, this, 1, 1);
  EnableButton(5000, false);
  EnableButton(5100, false);
}

// count starts at 0 and is handed to NeedsBindConfirm to be filled in; if it stays 0, DoSynthesis
// stops with notice 2603. The confirmation box is given both count and currency, the two arguments
// DoSynthesis takes.
void CVLMClient_GUI_BaoShiHeCheng::OnSynthesize(BYTE byCurrency) {
  CVLMClient_BaoShiHeCheng* state = GemState();
  if (state == nullptr || !vlm_forge::ItemLockAllows()) return;
  BYTE count = 0;
  if (state->NeedsBindConfirm(count, byCurrency)) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(kGemBound, 18, count, byCurrency);
    return;
  }
  DoSynthesis(count, byCurrency);
}

void CVLMClient_GUI_BaoShiHeCheng::EnableActions() {
  CVLMClient_BaoShiHeCheng* state = GemState();
  EnableButton(5000, state == nullptr || state->SubSort() == CVLMClient_BaoShiHeCheng::msc_byOrdinary);
  EnableButton(5100, true);
}

int CVLMClient_GUI_BaoShiHeCheng::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    CVLMCommon_Msg_CG_BaoShiHeChengClose msg;
    vlm_sforge::SendBuilt(msg);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_BaoShiHeCheng::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  CVLMClient_BaoShiHeCheng* state = GemState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (state == nullptr) return 1;
  // Buttons 1-16 become slots 0-15. Id 0 wraps to 255, which the slot < 16 tests below reject.
  const BYTE slot = static_cast<BYTE>(id - 1);
  switch (code) {
    case 1001:
      if (id >= 1 && id <= 16) ShowTip(id, state->GetSlotItem(slot), 1, true);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 5000 || id == 5100) {
        OnSynthesize(id == 5000 ? 0 : 1);
      } else if (id == 3500 || id == 3501) {
        CVLMCommon_Msg_CG_BaoShiHeChengClose msg;
        vlm_sforge::SendBuilt(msg);
      } else if (id == 5900) {
        if (chain.m_pCopyTip != nullptr) chain.m_pCopyTip->ShowTip(3000);
        g_Global.m_SpecialTask.FinishStepOnEvent(7);
      } else if (chain.m_pDragItem != nullptr) {
        // With an item being dragged, 1102 is ignored while 1101 and 1103 drop it. With none, 1103
        // is ignored and the other two can start a pick.
        if (code == 1102) break;
        bool elsewhere = false;
        CVLMClient_Item* dragged = DraggedFromBag(&elsewhere);
        if (dragged == nullptr) break;
        // A drop on a control that is not a gem slot passes 255 in place of a slot number. PutItem
        // runs only if CanPutItem agrees, and EndDrag is told the outcome either way.
        const bool put = state->CanPutItem(dragged->m_dwTypeID) && state->PutItem(slot < 16 ? slot : 255, dragged->m_byPlaceKind);
        EndDrag(dragged, put);
      } else if (code != 1103 && chain.m_nPickBaoShiHeCheng == 255 && slot < 16) {
        if (const CVLMClient_Item* item = state->GetSlotItem(slot))
          StartPick(chain.m_nPickBaoShiHeCheng, slot, id, static_cast<WORD>(1001 + slot), item->m_dwTypeID);
      }
      break;
    case 1201: state->RemoveSlotItem(slot); break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_BaoShiHeCheng::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow != 0) m_Effect.Draw(dt);
}
