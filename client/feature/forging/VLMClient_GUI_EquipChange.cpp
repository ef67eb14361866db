/*
 * Drives a two-slot conversion window and a result panel. Drops and removals are sent as requests,
 * and the slot methods draw what the hero's state holds. ShowResult borrows the shared equipment
 * tip to lay out an item in this window's own controls, then sizes the background and places the
 * star marks from the finished text. Reset returns the slots and panel to their starting look,
 * optionally keeping slot 0. Escape and the close buttons only send a message.
 */
#include "VLMClient_GUI_EquipChange.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_EquipChange.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMCommon_Item.h"

namespace {

const wchar_t* const kChBound = L"所得魂为绑定状态，你确认进行操作吗？";

CVLMClient_EquipChange* ChState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipChange : nullptr; }

void ChClose() {
  CVLMCommon_Msg_CG_EquipChangeClose msg;
  vlm_sforge::SendBuilt(msg);
}

}  // namespace

// For an item of the soul sort, the icon shown is the type stored in the first value of the item
// in slot 0, if that is not 0. The lookup goes through the state, so the state must already hold
// the item when this is called; otherwise the item's own icon appears.
bool CVLMClient_GUI_EquipChange::SetSlotItem(DWORD dwTypeID, BYTE bySlot, BYTE byCount) {
  if (bySlot > 1) return false;
  ReleaseIcon(static_cast<WORD>(1001 + bySlot));
  DWORD shown = dwTypeID;
  if (CVLMCommon_Item::Sort(dwTypeID) == CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN) {
    CVLMClient_EquipChange* state = ChState();
    const auto* soul = state != nullptr ? dynamic_cast<const CVLMClient_ItemEquipHun*>(state->GetSlotItem(0)) : nullptr;
    if (soul != nullptr && soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0] != 0)
      shown = soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0];
    m_SoulEffect.Play(25, ButtonAt(1), 1, 0);
  }
  // Only slot 1 shows a count. The button is enabled again here because taking an item out
  // disables it.
  if (bySlot == 1) SetButtonCount(2, std::to_wstring(byCount));
  EnableButton(static_cast<WORD>(bySlot + 1), true);
  return SetIcon(static_cast<WORD>(1001 + bySlot), shown);
}

void CVLMClient_GUI_EquipChange::ClearSlot(BYTE bySlot) {
  if (bySlot > 1) return;
  ReleaseIcon(static_cast<WORD>(1001 + bySlot));
  if (bySlot == 0) m_SoulEffect.Stop();
  SetButtonCount(static_cast<WORD>(bySlot + 1), L"");
}

// With bWithSoul false the loop starts at 1, so slot 0 keeps its item, its bag lock and its
// effect. Bag places are read from the state, where 255 means empty, so call this before the state
// forgets them.
void CVLMClient_GUI_EquipChange::Reset(bool bWithSoul) {
  CVLMClient_EquipChange* state = ChState();
  for (BYTE i = bWithSoul ? 0 : 1; i <= 1; ++i) {
    if (state != nullptr && state->GetIndex(i) != 255) vlm_forge::LockSource(vlm_forge::msc_byBag, state->GetIndex(i), false);
    ClearSlot(i);
  }
  ShowHelp();
  HidePanel();
}

void CVLMClient_GUI_EquipChange::ShowHelp() {
  SetMarkup(2000, L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(ClientText(2912)) + L"</char></div></Root>", 248, 90);
}

void CVLMClient_GUI_EquipChange::HidePanel() {
  for (WORD id : {50, 52, 55, 51, 53, 54}) ShowControl(id, false);
  SetStars(0);
}

// SetItem must come first, as the Build calls describe the item the tip holds. With no tip or no
// item, only the description effects stop and the panel stays as it was.
void CVLMClient_GUI_EquipChange::ShowResult(const CVLMClient_Item* pItem) {
  for (CVLMClient_GUIEffect& e : m_DescEffects) e.Stop();
  CVLMClient_GUI_EquipTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pEquipTip;
  if (tip == nullptr || pItem == nullptr) return;
  auto* item = const_cast<CVLMClient_Item*>(pItem);
  tip->SetItem(item, pItem->m_dwTypeID, 1, false);
  tip->BuildTitle(TextAt(50), 5);
  tip->BuildRequirements(TextAt(52));
  tip->SetIcon(IconAt(51));
  // Emptied before BuildDescription gets it as the second target, so that no lines of the previous
  // item remain.
  if (CRXGUI_Cooking* extra = TextAt(55)) extra->Release();
  tip->BuildDescription(TextAt(53), TextAt(55), true);
  for (WORD id : {50, 52, 51, 53, 55}) ShowControl(id, true);
  CRXGUI_Control* title = Query(50);
  CRXGUI_Control* desc = Query(53);
  if (CRXGUI_Control* back = Query(54)) {
    // Measured only after title and description are built: heights of 40 and 120 give 40 + 120 +
    // 84 = 244. A missing control counts as 0.
    const int h = (title != nullptr ? static_cast<int>(title->Height()) : 0) + (desc != nullptr ? static_cast<int>(desc->Height()) : 0) + 84;
    back->SetClip(0, 0, 263, static_cast<DWORD>(h));
    back->Show(1);
  }
  tip->PlayStarEffects(TextAt(53), m_PanelEffects, m_DescEffects, 25, 0);
  // The star marks: the first goes to x 24 at the height of the extra description, one mark
  // for each attribute row the description rated full.
  if (CRXGUI_Control* first = Query(56)) {
    const CRXGUI_Control* extra = Query(55);
    first->SetPos(24, extra != nullptr ? extra->m_nY : first->m_nY);
  }
  BYTE full = 0;
  // Adds up the flags the tip holds after BuildDescription, so flags 1, 0, 1 give two stars.
  // SetStars limits the number to three.
  for (BYTE flag : tip->m_bFullStar) full = static_cast<BYTE>(full + (flag != 0 ? 1 : 0));
  SetStars(full);
}

// Marks 57 and 58 are placed relative to mark 56, so ShowResult moves that one before calling:
// with 56 at y 100 they go to 117 and 134. Marks from byCount upwards have their effects stopped,
// so 0 turns the stars off.
void CVLMClient_GUI_EquipChange::SetStars(BYTE byCount) {
  m_StarCount = byCount > 3 ? 3 : byCount;
  const CRXGUI_Control* first = Query(56);
  for (BYTE i = 0; i < 3; ++i) {
    // Marks 57 and 58 stand below the first, 17 apart.
    if (i > 0 && first != nullptr)
      if (CRXGUI_Control* mark = Query(static_cast<WORD>(56 + i))) mark->SetPos(first->m_nX, first->m_nY + 17 * i);
    if (i < m_StarCount)
      m_StarEffects[i].Play(26, Query(static_cast<WORD>(56 + i)), 0, 1);
    else
      m_StarEffects[i].Stop();
  }
}

void CVLMClient_GUI_EquipChange::PlayResultEffect() { m_ResultEffect.Play(111, Query(1100), 1, 1); }

// CheckRequest can end the attempt before any question is asked. If the result would be bound, the
// box is shown and nothing is sent from here; otherwise the request goes out at once.
void CVLMClient_GUI_EquipChange::OnConvert() {
  CVLMClient_EquipChange* state = ChState();
  if (state == nullptr || !state->CheckRequest()) return;
  if (state->NeedsBoundConfirm()) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(kChBound, 23, 0);
    return;
  }
  CVLMCommon_Msg_C2G_EquipChange msg;
  vlm_sforge::SendBuilt(msg);
}

// The test is on the current visibility, not on the new one, so showing an already visible window
// stops these effects too. The soul and result effects are not stopped; Draw merely skips them
// while the window is hidden.
void CVLMClient_GUI_EquipChange::Show(int show) {
  if (m_bShow != 0) {
    for (CVLMClient_GUIEffect& e : m_StarEffects) e.Stop();
    for (CVLMClient_GUIEffect& e : m_PanelEffects) e.Stop();
    for (CVLMClient_GUIEffect& e : m_DescEffects) e.Stop();
  }
  CRXGUI_Dialog::Show(show);
}

int CVLMClient_GUI_EquipChange::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    ChClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_EquipChange::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  CVLMClient_EquipChange* state = ChState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (state == nullptr) return 1;
  // Buttons 1 and 2 become slots 0 and 1; the cases below check the id before they use slot.
  const BYTE slot = static_cast<BYTE>(id - 1);
  switch (code) {
    case 1001:
      if (id == 1 || id == 2) ShowTip(id, state->GetSlotItem(slot), 1, true);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 3500 || id == 3501) {
        ChClose();
      } else if (id == 3600) {
        OnConvert();
      } else if (id == 1 || id == 2) {
        if (chain.m_pDragItem != nullptr) {
          if (code == 1102) break;
          bool elsewhere = false;
          CVLMClient_Item* dragged = DraggedFromBag(&elsewhere);
          if (dragged == nullptr) break;
          // Nothing is placed in the window here: the item's place and the slot are sent, and
          // EndDrag learns whether the request went out.
          const bool sent = state->CanPutItem(dragged, slot) &&
                            vlm_request::Send<CVLMCommon_Msg_CG_EquipChangePutItem>(vlm_request::R_NONE, dragged->m_byPlaceKind, slot);
          EndDrag(dragged, sent);
        } else if (code != 1103 && chain.m_nPickEquipChange == 255) {
          // An occupied slot is picked; dropped on the bag it is taken out (39).
          if (const CVLMClient_Item* item = state->GetSlotItem(slot))
            StartPick(chain.m_nPickEquipChange, slot, id, static_cast<WORD>(1001 + slot), item->m_dwTypeID);
        }
      }
      break;
    case 1201:
      if ((id == 1 || id == 2) && state->GetIndex(slot) != 255) {
        for (CVLMClient_GUIEffect& e : m_PanelEffects) e.Stop();
        for (CVLMClient_GUIEffect& e : m_DescEffects) e.Stop();
        // The button is disabled and the icon set to frame 1 only if the request was sent, which
        // keeps a second removal from being started by the same button. For button 2 the icon is
        // 1002, the same one SetSlotItem fills for slot 1.
        if (vlm_request::Send<CVLMCommon_Msg_CG_EquipChangeTakeItem>(vlm_request::R_NONE, slot)) {
          EnableButton(id, false);
          SetFrame(static_cast<WORD>(1000 + id), 1);
        }
      }
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_EquipChange::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_SoulEffect.Draw(dt);
  m_ResultEffect.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_DescEffects) e.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_PanelEffects) e.Draw(dt);
  // Only the first m_StarCount marks are drawn, the same ones SetStars started.
  for (BYTE i = 0; i < m_StarCount; ++i) m_StarEffects[i].Draw(dt);
}
