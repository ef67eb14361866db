/*
 * Runs a refining window with one equipment slot, two counted material slots and a list of worn
 * items, all painted from the hero's m_EquipJianDing state. OnCommand passes user actions to that
 * state or sends messages, and the painting methods then show what the state holds. A refine shows
 * a progress bar whose position Draw takes from the state in each frame. A result can be held as a
 * preview beside the current attributes, and SetMode switches between the two sets of buttons.
 * Unlike in the other two windows, a button's id here equals its slot, with icons at 1000 + slot.
 */
#include "VLMClient_GUI_EquipJianDing.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_EquipJianDing.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"

namespace {

CVLMClient_EquipJianDing* JdState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipJianDing : nullptr; }

void JdClose() {
  CVLMCommon_Msg_CG_EquipJianDingClose msg;
  vlm_sforge::SendBuilt(msg);
}

}  // namespace

// Material slots 1 and 2 show a count. Slot 0 takes its frame and glow from the state's item, so
// the equipment has to be in the state before this call.
bool CVLMClient_GUI_EquipJianDing::SetSlotItem(DWORD dwTypeID, BYTE bySlot, BYTE byCount) {
  if (bySlot > 2) return false;
  ReleaseIcon(static_cast<WORD>(1000 + bySlot));
  CVLMClient_EquipJianDing* state = JdState();
  if (bySlot >= 1) {
    SetButtonCount(bySlot, std::to_wstring(byCount));
  } else if (state != nullptr) {
    const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(state->GetSlotItem(0));
    SetFrame(4000, GetItemStateFrame(equip, 0));
    if (equip != nullptr && equip->GetSlotEffectID() != 0)
      m_EquipEffect.Play(equip->GetSlotEffectID(), ButtonAt(0), 1, 0);
    else
      m_EquipEffect.Stop();
  }
  EnableButton(bySlot, true);
  return SetIcon(static_cast<WORD>(1000 + bySlot), dwTypeID);
}

// Slot 0 also empties the cost text 2001 here, because RefreshInfo returns before touching that
// control when there is no equipment.
void CVLMClient_GUI_EquipJianDing::ClearSlot(BYTE bySlot) {
  if (bySlot > 2) return;
  ReleaseIcon(static_cast<WORD>(1000 + bySlot));
  if (bySlot == 0) {
    m_EquipEffect.Stop();
    SetMarkup(2001, L"", 248, 30);
    SetFrame(4000, 5);
  }
  SetButtonCount(bySlot, L"");
  EnableButton(bySlot, true);
}

// Also enables the button again, which undoes that part of LockEquipSlot.
void CVLMClient_GUI_EquipJianDing::ClearEquipSlot(BYTE byPos) {
  if (byPos > 14) return;
  m_ListEffects[byPos].Stop();
  ReleaseIcon(static_cast<WORD>(1100 + byPos));
  SetFrame(static_cast<WORD>(4100 + byPos), 5);
  EnableButton(static_cast<WORD>(100 + byPos), true);
}

void CVLMClient_GUI_EquipJianDing::LockEquipSlot(BYTE byPos, bool bLock) {
  if (byPos < 1 || byPos > 14) return;
  EnableButton(static_cast<WORD>(100 + byPos), !bLock);
  SetFrame(static_cast<WORD>(1100 + byPos), bLock ? 1 : 0);
}

void CVLMClient_GUI_EquipJianDing::Reset() {
  CVLMClient_EquipJianDing* state = JdState();
  for (BYTE i = 0; i <= 2; ++i) {
    // Bag items are unlocked through the state's index and location, with 255 for an unused slot,
    // so the state must still hold them when Reset is called.
    if (state != nullptr && state->GetIndex(i) != 255 && state->GetLocation(i) == vlm_forge::msc_byBag)
      vlm_forge::LockSource(vlm_forge::msc_byBag, state->GetIndex(i), false);
    ClearSlot(i);
  }
  // The worn list is only emptied here; RefreshEquipList fills it again.
  for (BYTE n = 1; n <= 11; ++n) ClearEquipSlot(n);
  EnableActions();
  RefreshInfo();
}

// Positions 1 to 11 are painted from the hero. An empty one goes through ClearEquipSlot, so an old
// icon or glow cannot remain after an item was taken off.
void CVLMClient_GUI_EquipJianDing::RefreshEquipList() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE n = 1; n <= 11; ++n) {
    const auto* worn = hero != nullptr ? dynamic_cast<const CVLMClient_ItemEquip*>(hero->GetEquipItem(n)) : nullptr;
    if (worn == nullptr) {
      ClearEquipSlot(n);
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

// Any value but 0 counts as page 1. Page 0 offers 3600 and 3501, page 1 offers 3700 and 3800.
void CVLMClient_GUI_EquipJianDing::SetMode(BYTE byPage) {
  m_byPage = byPage != 0 ? 1 : 0;
  ShowControl(3600, m_byPage == 0);
  ShowControl(3501, m_byPage == 0);
  ShowControl(3700, m_byPage == 1);
  ShowControl(3800, m_byPage == 1);
  RefreshInfo();
}

// Undoes the disabling done by ShowProgress for 3600 and by the click on 3700. HideProgress does
// not do this, so ending a refine needs both calls.
void CVLMClient_GUI_EquipJianDing::EnableActions() {
  EnableButton(3600, true);
  EnableButton(3700, true);
}

void CVLMClient_GUI_EquipJianDing::ShowProgress() {
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(3900))) {
    // The range has to match the factor of 1000 in Draw: a progress of 0.25 becomes position 250,
    // a quarter of the bar.
    bar->SetRange(1000);
    bar->SetPos(static_cast<DWORD>(0));
    bar->Show(1);
  }
  m_ProgressEffect.Play(223, Query(3900), 1, 1);
  // Blocks a second refine while the bar is running.
  EnableButton(3600, false);
}

void CVLMClient_GUI_EquipJianDing::HideProgress() {
  ShowControl(3900, false);
  m_ProgressEffect.Stop();
}

void CVLMClient_GUI_EquipJianDing::PlaySlot1Effect() { m_Effect221.Play(221, this, 1, 1); }
void CVLMClient_GUI_EquipJianDing::PlaySlot2Effect() { m_Effect222.Play(222, this, 1, 1); }
void CVLMClient_GUI_EquipJianDing::PlayEffect220() { m_Effect220.Play(220, this, 1, 1); }

// Collects the texts of attribute indexes 0 to 13 and skips empty ones, so no blank lines appear.
// The title is inserted as it is, while the lines pass through MarkupText, so the title must not
// contain markup characters.
std::wstring CVLMClient_GUI_EquipJianDing::AttrList(const std::wstring& strTitle, CVLMClient_Item* pItem) {
  if (pItem == nullptr) return std::wstring();
  std::wstring lines;
  for (BYTE i = 0; i < 14; ++i) {
    const std::wstring text = GetPlusAttrText(pItem, pItem->m_dwTypeID, i, false);
    if (!text.empty()) lines += L"<char>" + vlm_markup::MarkupText(text) + L"</char><br Gap = 0/>";
  }
  return L"<Root><div Algin = Left Color = ff00ff00 Stroke = ff221f0d><char Color = ffff9600>" + strTitle +
         L"</char><br Gap = 14/>" + lines + L"</div></Root>";
}

// Scales a position to a width. Width 200 at position 250 of 1000 gives 50, and a position of 1500
// is cut to 1000 and gives 200. A range of 0 returns 0 instead of dividing by it.
int CVLMClient_GUI_EquipJianDing::ProgressX(DWORD dwWidth, DWORD dwPos, DWORD dwRange) {
  if (dwRange == 0) return 0;
  // The cast comes before the multiplication, since the product of two DWORD values can exceed 32
  // bits.
  const uint64_t x = static_cast<uint64_t>(dwWidth) * (dwPos > dwRange ? dwRange : dwPos) / dwRange;
  return static_cast<int>(x);
}

// The help text is written in every case; cost and attribute lists need equipment in slot 0. Call
// this again after the equipment, the cost or the preview has changed.
void CVLMClient_GUI_EquipJianDing::RefreshInfo() {
  SetMarkup(2000, L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(ClientText(5305)) + L"</char></div></Root>",
            302, 90);
  CVLMClient_EquipJianDing* state = JdState();
  CVLMClient_Item* equip = state != nullptr ? state->GetSlotItem(0) : nullptr;
  if (equip == nullptr) {
    SetMarkup(2004, L"", 138, 117);
    SetMarkup(2002, L"", 138, 117);
    SetMarkup(2003, L"", 138, 117);
    return;
  }
  SetMarkup(2001,
            L"<Root><div Algin = Left><char>" +
                CVLMClient_Hero::FormatMoneyXML(1, state->GetCost(), L"ffffffff", L"ff1c1c1c") + L"</char></div></Root>",
            248, 30);
  SetMarkup(2002, AttrList(L"当前装备附加属性", equip), 138, 117);
  if (state->HasPreview())
    SetMarkup(2003, AttrList(L"精炼后装备附加属性", const_cast<CVLMClient_ItemEquip*>(&state->Preview())), 138, 117);
  else
    SetMarkup(2003, L"", 138, 117);
}

// The position is greyed only if the state accepted the item.
void CVLMClient_GUI_EquipJianDing::UseWorn(BYTE byPos) {
  CVLMClient_EquipJianDing* state = JdState();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (state == nullptr || hero == nullptr) return;
  // Only materials go in by the window's own paths: a worn equipment is refused (5300).
  if (state->UseMaterial(hero->GetEquipItem(byPos))) LockEquipSlot(byPos, true);
}

int CVLMClient_GUI_EquipJianDing::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    JdClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Ids 0 to 2 are the work slots themselves, so no offset is taken off as it is for the worn list,
// where id 103 is position 3.
int CVLMClient_GUI_EquipJianDing::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  CVLMClient_EquipJianDing* state = JdState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (state == nullptr || code < 1001 || code > 1201) return 1;
  switch (code) {
    case 1001:
      if (id <= 2)
        ShowTip(id, state->GetSlotItem(static_cast<BYTE>(id)), 1, true);
      else if (id >= 101 && id <= 114 && hero != nullptr)
        ShowTip(id, hero->GetEquipItem(static_cast<BYTE>(id - 100)), 3, false);
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 3500 || id == 3501) {
        JdClose();
      } else if (id == 3600) {
        state->RequestRefine();
      } else if (id == 3700) {
        CVLMCommon_Msg_C2G_EquipJianDing288 msg;
        vlm_sforge::SendBuilt(msg);
        // Stays disabled until EnableActions, so repeated clicks do not send the message again.
        EnableButton(3700, false);
      } else if (id == 3800) {
        state->DropPreview();
      } else if (id <= 2 && chain.m_pDragItem != nullptr) {
        if (code == 1102) break;
        bool elsewhere = false;
        CVLMClient_Item* dragged = DraggedFromBag(&elsewhere);
        if (dragged == nullptr) break;
        // The slot under the cursor is not passed on: UseMaterial gets just the item, so dropping
        // on another of the three slots makes no difference.
        EndDrag(dragged, state->UseMaterial(dragged));
      } else if (chain.m_pDragItem == nullptr && code != 1103 && chain.m_nPickEquipJianDing == 255) {
        if (id >= 100 && id <= 114) {
          UseWorn(static_cast<BYTE>(id - 100));
        } else if (id <= 2) {
          if (const CVLMClient_Item* item = state->GetSlotItem(static_cast<BYTE>(id)))
            StartPick(chain.m_nPickEquipJianDing, static_cast<BYTE>(id), id, static_cast<WORD>(1000 + id), item->m_dwTypeID);
        }
      }
      break;
    case 1201:
      if (id < 100) {
        // The slot is greyed only when the state reports the request as sent; SetSlotItem or
        // ClearSlot enables its button again.
        if (state->SendSlotRequest(static_cast<BYTE>(id))) {
          EnableButton(id, false);
          SetFrame(static_cast<WORD>(1000 + id), 1);
        }
      } else if (id <= 114) {
        UseWorn(static_cast<BYTE>(id - 100));
      }
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_EquipJianDing::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CVLMClient_EquipJianDing* state = JdState();
  auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(3900));
  // Set before the dialog is drawn, so the bar shows this frame's progress and not that of the
  // frame before.
  if (bar != nullptr && state != nullptr && bar->m_bShow != 0)
    bar->SetPos(static_cast<DWORD>(state->Progress() * 1000.0));
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_EquipEffect.Draw(dt);
  m_Effect220.Draw(dt);
  m_Effect221.Draw(dt);
  m_Effect222.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_ListEffects) e.Draw(dt);
  // Tied to the bar's visibility, so the progress effect is never drawn without its bar.
  if (bar != nullptr && bar->m_bShow != 0) m_ProgressEffect.Draw(dt);
}
