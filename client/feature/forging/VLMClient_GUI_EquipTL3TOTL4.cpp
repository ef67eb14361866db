/*
 * Connects a two-slot window to the hero's m_EquipTL3TOTL4: OnCommand passes drops, picks, slot
 * clearing and the upgrade request to that state, while ShowSlotItem, ClearSlot, SetHint and
 * SetMismatchEffect draw what they are told. Init fills the fixed help once, and Open empties the
 * state for a new start. The slot number is the link between both sides: it is the button id less
 * 10, and it also indexes the effects.
 */
#include "VLMClient_GUI_EquipTL3TOTL4.h"
#include "VLMClient_ForgeSlots.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_EquipTL3TOTL4.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"

namespace {

// Serves both as the text of the fixed help and as the SetHint argument that clears the hint.
constexpr DWORD kTL3NoHint = 10714;

// Null while there is no hero; callers check for it.
CVLMClient_EquipTL3TOTL4* TL3State() {
  return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipTL3TOTL4 : nullptr;
}

}  // namespace

// Two slots give buttons 10 and 11. The drop limit of 28 lies well behind them, so a drop on an id
// from 12 to 27 still reaches CanPutItem, as slot 2 to 17.
CVLMClient_GUI_EquipTL3TOTL4::CVLMClient_GUI_EquipTL3TOTL4()
    : CVLMClient_GUI_ForgeWindow(CLayout{2, 100, 200, 2, 512, 512, 16, 28}) {}

void CVLMClient_GUI_EquipTL3TOTL4::ClearSlot(BYTE bySlot) {
  // Keeps both effect indexes inside the array of four: slot 1 uses 1 and 3.
  if (bySlot > 1) return;
  ClearSlotView(bySlot);
  m_SlotEffect[bySlot].Stop();
  m_SlotEffect[2 + bySlot].Stop();
}

int CVLMClient_GUI_EquipTL3TOTL4::ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot) {
  // The slot is tested before it is used as an effect index; 0 is returned for a bad slot or a
  // null item.
  if (bySlot > 1 || !ShowSlotView(pItem, bySlot)) return 0;
  if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) {
    const int id = equip->GetSlotEffectID();
    if (id != 0) m_SlotEffect[bySlot].Play(id, GetSlotButton(bySlot), 1, 0);
    // Newly shown equipment takes away both mismatch markers, so they have to be set after the
    // slots are filled.
    SetMismatchEffect(false);
  }
  return 1;
}

// Both markers are switched together, whichever slot was the cause.
void CVLMClient_GUI_EquipTL3TOTL4::SetMismatchEffect(bool bOn) {
  if (!bOn) {
    m_SlotEffect[2].Stop();
    m_SlotEffect[3].Stop();
    return;
  }
  m_SlotEffect[2].Play(60, GetSlotButton(0), 1, 0);
  m_SlotEffect[3].Play(60, GetSlotButton(1), 1, 0);
  m_SlotEffect[3].SetOffset(0.0f, 0.0f);
}

// Ids other than 10714 are looked up and wrapped in the left-aligned frame that the hint control
// expects.
void CVLMClient_GUI_EquipTL3TOTL4::SetHint(DWORD dwTextID) {
  if (dwTextID == kTL3NoHint) {
    SetHintMarkup(std::wstring());
    return;
  }
  SetHintMarkup(L"<Root><div Algin = Left>" + vlm_forge::HintBody(ClientText(dwTextID)) + L"</div></Root>");
}

// The help text does not change afterwards, so it is set here and not with each hint.
void CVLMClient_GUI_EquipTL3TOTL4::Init() {
  if (auto* help = dynamic_cast<CRXGUI_Cooking*>(Query(1))) {
    const std::wstring markup = L"<Root><div Algin = Left>" + vlm_forge::HintBody(ClientText(kTL3NoHint)) + L"</div></Root>";
    help->SetXML(markup.c_str(), 0, 1, 0);
    help->SetClip(0, 0, 512, 512);
  }
}

// Show is not overridden in this class, so closing leaves the state filled and it is emptied here,
// at the next opening.
void CVLMClient_GUI_EquipTL3TOTL4::Open() {
  Show(1);
  if (CVLMClient_EquipTL3TOTL4* state = TL3State()) state->ClearAll();
  SetHint(kTL3NoHint);
}

int CVLMClient_GUI_EquipTL3TOTL4::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_EquipTL3TOTL4::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  // Events outside 1001 to 1201 are reported as handled without any action.
  if (code < 1001 || code > 1201) return 1;
  CVLMClient_EquipTL3TOTL4* state = TL3State();
  switch (code) {
    case 1001:
      if ((id == 10 || id == 11) && state != nullptr) ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id - 10)), 3);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 0) {
        Close();
      } else if (id == 3) {
        // The slot buttons are locked once the state has accepted the request, so the items cannot
        // be picked up while it runs.
        if (state != nullptr && state->RequestUpgrade()) SetSlotsDisabled(true);
      } else if (state != nullptr) {
        // The state learns of a dropped item through its place kind alone. The callbacks are used
        // during this call and not stored.
        SlotDrag(
            id, code, [state](CVLMClient_Item* item, BYTE slot) { return state->CanPutItem(item, slot); },
            [state](CVLMClient_Item* item, BYTE slot) { state->PutItem(slot, item->m_byPlaceKind); },
            [state](BYTE slot) { return state->GetSlotItem(slot); });
      }
      break;
    case 1201:
      if ((id == 10 || id == 11) && state != nullptr) state->ClearSlot(static_cast<BYTE>(id - 10));
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_EquipTL3TOTL4::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // Effects get no time while the window is hidden; they are drawn after the controls so that they
  // lie above them.
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_SlotEffect) e.Draw(dt);
}
