/*
 * Presents the hero's merge state as a window: the slot, hint and effect methods draw, while
 * OnCommand turns control events into calls on that state. Control ids run 10 above slot numbers,
 * so button 12 is slot 2. While a hero exists, hiding goes through Close, which hides the dialog,
 * lifts the slot lock and then empties the state. Open sets the hint before the window appears.
 */
#include "VLMClient_GUI_8In1.h"
#include "VLMClient_ForgeSlots.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Merge.h"
#include "VLMClient_8In1.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Table_ItemEquip.h"

namespace {

// The state is a member of the hero, so the pointer lasts only as long as the hero does; it is
// fetched for each use instead of being kept.
CVLMClient_8In1* State8In1() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_8In1 : nullptr; }

}  // namespace

CVLMClient_GUI_8In1::CVLMClient_GUI_8In1() : CVLMClient_GUI_ForgeWindow(CLayout{9, 1000, 4000, 1, 390, 134, 13, 19}) {}

// The caption is removed here because ShowSlotItem writes one only for labelled equipment and does
// not itself clear an old one. The bound of 8 matches the nine entries of m_SlotEffect.
void CVLMClient_GUI_8In1::ClearSlot(BYTE bySlot) {
  if (bySlot > 8) return;
  ClearSlotView(bySlot);
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) {
    button->m_Text.Release();
    button->m_strText.clear();
  }
  m_SlotEffect[bySlot].Stop();
}

int CVLMClient_GUI_8In1::ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (bySlot > 8 || !ShowSlotView(pItem, bySlot)) return 0;
  const std::wstring label = GetEquipTypeLevelText(pItem, false);
  CRXGUI_Button* button = GetSlotButton(bySlot);
  if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP && !label.empty() && button != nullptr) {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    button->SetText(L"</char>" + label + L"<char>", 4, 0xffffffffu, gui.m_strFont, gui.GetClientFontSize(9),
                    button->Width());
    // The offset is added to the position the caption has after SetText, so this must follow it: a
    // caption at y 2 ends at 29 in slot 1 and at 30 elsewhere.
    button->m_Text.SetPos(button->m_Text.m_nX, button->m_Text.m_nY + (bySlot == 1 ? 27 : 28));
    button->m_Text.ChangeCharStyle(2, 0xff1c1c1cu, -1);
  }
  return 1;
}

// The cost is read from slot 1 at the moment of the call, so a new main piece shows its cost only
// after another call with 7802. A piece without an equipment row counts as cost 0.
void CVLMClient_GUI_8In1::SetHint(DWORD dwTextID) {
  std::wstring text = ClientText(dwTextID);
  CVLMClient_8In1* state = State8In1();
  CVLMClient_Item* main = state != nullptr ? state->GetSlotItem(1) : nullptr;
  if (dwTextID == 7802 && main != nullptr) {
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(main->GetTable());
    const uint32_t cost = row != nullptr ? row->m_dwHeCheng8Cost : 0;
    text = (CVLMClient_TextFormat(ClientText(7812)) % CVLMClient_Hero::FormatMoneyXML(1, cost, L"ffffffff", L"ff1c1c1c"))
               .StrChecked();
  }
  SetHintMarkup(L"<Root><div Algin = Left>" + vlm_forge::HintBody(text) + L"</div></Root>");
}

void CVLMClient_GUI_8In1::SetSlotEffect(BYTE bySlot, bool bOn) {
  if (bySlot > 8) return;
  if (bOn)
    m_SlotEffect[bySlot].Play(60, GetSlotButton(bySlot), 1, 0);
  else
    m_SlotEffect[bySlot].Stop();
}

void CVLMClient_GUI_8In1::Init() {
  for (auto& entry : m_mapControl) {
    if (auto* merge = dynamic_cast<CRXGUI_Merge*>(entry.second)) merge->SetDrawOP(static_cast<CRXGraphics_SpriteMgr::DRAWOP>(0));
  }
}

void CVLMClient_GUI_8In1::Open() {
  SetHint(7802);
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->Show(1);
  Show(1);
}

// The base Show is named outright because this class's Show(0) comes back here; with m_bShow still
// set, the two would call each other without end.
void CVLMClient_GUI_8In1::Close() {
  if (m_bShow == 0) return;
  CRXGUI_Dialog::Show(0);
  SetSlotsDisabled(false);
  if (CVLMClient_8In1* state = State8In1()) state->ClearAll();
}

void CVLMClient_GUI_8In1::Show(int show) {
  if (show != 0 || g_Global.m_pHero == nullptr) {
    CRXGUI_Dialog::Show(show);
    return;
  }
  Close();
}

int CVLMClient_GUI_8In1::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_8In1::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  if (code < 1001 || code > 1201) return 1;
  CVLMClient_8In1* state = State8In1();
  switch (code) {
    case 1001:
      if (id >= 10 && id <= 999 && state != nullptr) ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id - 10)), 1);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 0) {
        Close();
      } else if (id == 2) {
        // The slots are disabled only when RequestCombine succeeds, so a refusal leaves them
        // usable; Close enables them again.
        if (state != nullptr && state->RequestCombine()) SetSlotsDisabled(true);
      } else if (id == 3) {
        if (CVLMClient_GUI_CopyTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip) tip->ShowTip(3005);
      } else if (state != nullptr) {
        // The callbacks supply the state's side of a drag: whether an item fits a slot, how to
        // place it, and what a slot holds. PutItem is given the item's place, not its pointer.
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

void CVLMClient_GUI_8In1::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_SlotEffect) e.Draw(dt);
}
