/*
 * Shows the six slots of a merge window and turns its button events into calls on the hero's merge
 * state. The state is looked up on each use and is null without a hero, so the window keeps no
 * item data of its own here. Opening sets the hint and shows the bag beside it; closing enables
 * the slots and empties the state.
 */
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_ForgeSlots.h"

#include <string>

#include "RXGUI_Button.h"
#include "VLMClient_4In1.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Table_ItemEquip.h"

namespace {

constexpr int k4In1OpenTrigger = 11;
constexpr int k4In1GuideEvent = 9;

CVLMClient_4In1* State4In1() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_4In1 : nullptr; }

}  // namespace

CVLMClient_GUI_4In1::CVLMClient_GUI_4In1() : CVLMClient_GUI_ForgeWindow(CLayout{6, 1000, 4000, 1, 268, 134, 12, 16}) {}

void CVLMClient_GUI_4In1::ClearSlot(BYTE bySlot) {
  if (bySlot > 5) return;
  ClearSlotView(bySlot);
  m_SlotEffect[bySlot].Stop();
  // Slots 0 and 1 are treated as a pair: emptying either one stops the effects on both.
  if (bySlot <= 1) {
    m_SlotEffect[0].Stop();
    m_SlotEffect[1].Stop();
  }
}

int CVLMClient_GUI_4In1::ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot) {
  return bySlot <= 5 && ShowSlotView(pItem, bySlot) ? 1 : 0;
}

void CVLMClient_GUI_4In1::SetHint(DWORD dwTextID) {
  std::wstring text = ClientText(dwTextID);
  CVLMClient_4In1* state = State4In1();
  CVLMClient_Item* main = state != nullptr ? state->GetSlotItem(1) : nullptr;
  // With an item in slot 1, text 6402 gives way to 6424, filled with the merge cost from that
  // item's equipment row, or 0 if it has no such row. Other text ids are shown as they are.
  if (dwTextID == 6402 && main != nullptr) {
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(main->GetTable());
    text = (CVLMClient_TextFormat(ClientText(6424)) % (row != nullptr ? row->m_dwHeCheng4Cost : 0u)).StrChecked();
  }
  SetHintMarkup(L"<Root><div Algin = Left>" + vlm_forge::HintBody(text) + L"</div></Root>");
}

void CVLMClient_GUI_4In1::PlaySlotEffect(BYTE bySlot) {
  if (bySlot >= 6) return;
  m_SlotEffect[bySlot].Play(60, GetSlotButton(bySlot), 1, 0);
}

void CVLMClient_GUI_4In1::Open() {
  SetHint(6402);
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->Show(1);
  g_Global.m_SpecialTask.Trigger(k4In1OpenTrigger, 0);
  Show(1);
}

void CVLMClient_GUI_4In1::Close() {
  Show(0);
  SetSlotsDisabled(false);
  if (CVLMClient_4In1* state = State4In1()) state->ClearAll();
  g_Global.m_SpecialTask.FinishStepOnEvent(k4In1GuideEvent);
}

int CVLMClient_GUI_4In1::OnKeyDown(DWORD key, long data) {
  // Escape is taken only while the window is shown; otherwise the key goes on to the dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_4In1::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  if (code < 1001 || code > 1201) return 1;
  CVLMClient_4In1* state = State4In1();
  switch (code) {
    case 1001:
      // Slot buttons start at id 10, so id 12 stands for slot 2.
      if (id >= 10 && id <= 999 && state != nullptr) ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id - 10)), 1);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 0) {
        Close();
      } else if (id == 2 || id == 3) {
        // Ids 2 and 3 become arguments 0 and 1. The slots are disabled only if the request reports
        // true, so a refused one leaves them usable.
        if (state != nullptr && state->RequestMerge(static_cast<BYTE>(id - 2))) SetSlotsDisabled(true);
      } else if (id == 4) {
        if (CVLMClient_GUI_CopyTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip) tip->ShowTip(3001);
        // The same event as in Close, so reading the tip or closing the window can each finish the
        // step.
        g_Global.m_SpecialTask.FinishStepOnEvent(k4In1GuideEvent);
      } else if (state != nullptr) {
        // The drag code is shared; these callbacks supply this feature's acceptance test, its
        // storing and its item lookup. They hold the state pointer tested just above.
        SlotDrag(
            id, code, [state](CVLMClient_Item* item, BYTE slot) { return state->CanPutItem(item, slot); },
            [state](CVLMClient_Item* item, BYTE slot) { state->PutItem(slot, item->m_byPlaceKind); },
            [state](BYTE slot) { return state->GetSlotItem(slot); });
      }
      break;
    case 1201:
      if (id >= 10 && state != nullptr) state->ClearSlot(static_cast<BYTE>(id - 10));
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_4In1::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog so that the effects lie on top of the slot buttons.
  for (CVLMClient_GUIEffect& e : m_SlotEffect) e.Draw(dt);
}
