/*
 * Displays one piece of equipment with the items its dismantling yields, beside a list of worn
 * equipment, and turns clicks and drops into requests on the hero's dismantle state. The piece is
 * entry 0 and the yields are entries 1-16 of the same icon and count numbering, so SetSlotItem
 * serves both. ResetView returns the view to empty and is also run by Release. Close controls and
 * Escape only send a message and leave the window showing.
 */
#include "VLMClient_GUI_EquipBack.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_EquipBack.h"
#include "VLMClient_ForgeSlots.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"

namespace {

CVLMClient_EquipBack* BkState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_EquipBack : nullptr; }

void BkClose() {
  CVLMCommon_Msg_CG_EquipBackClose msg;
  vlm_sforge::SendBuilt(msg);
}

}  // namespace

// A count of 1 empties the text, so a number left from an earlier item does not stay. If the icon
// cannot be set, the count is left untouched as well.
void CVLMClient_GUI_EquipBack::SetSlotItem(DWORD dwTypeID, BYTE byCount, BYTE byN) {
  if (byN > 16 || !SetIcon(static_cast<WORD>(100 + byN), dwTypeID, false)) return;
  const WORD text = static_cast<WORD>(300 + byN);
  if (byCount == 1) {
    SetMarkup(text, L"", 38, 20);
    return;
  }
  SetMarkup(text,
            (CVLMClient_TextFormat(L"<Root><div Algin = Right><char Stroke = 0xff1c1c1c>%d</char></div></Root>") %
             static_cast<uint32_t>(byCount))
                .Str(),
            38, 20);
}

// A null item changes nothing; emptying the view is the work of ResetView. An item that is not
// equipment gets effect 0, which stops an effect still playing from the piece before.
void CVLMClient_GUI_EquipBack::SetEquipment(const CVLMClient_Item* pItem) {
  if (pItem == nullptr) return;
  SetSlotItem(pItem->m_dwTypeID, 1, 0);
  SetFrame(200, GetItemStateFrame(pItem, 0));
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  const BYTE effect = equip != nullptr ? equip->GetSlotEffectID() : 0;
  if (effect != 0)
    m_EquipEffect.Play(effect, ButtonAt(0), 1, 0);
  else
    m_EquipEffect.Stop();
}

// Count 300 belongs to the equipment itself and is cleared outside the loop. Its icon 100 and
// frame 200 are left for ResetView.
void CVLMClient_GUI_EquipBack::ClearResults() {
  for (WORD n = 1; n <= 16; ++n) {
    ReleaseIcon(static_cast<WORD>(100 + n));
    SetMarkup(static_cast<WORD>(300 + n), L"", 38, 20);
  }
  SetMarkup(300, L"", 38, 20);
}

// Rebuilds the list from what the hero wears now; without a hero each position is drawn empty. The
// button is enabled before the test for an item, so a lock set by LockEquipSlot is lifted even
// where the piece has since gone.
void CVLMClient_GUI_EquipBack::RefreshEquipList() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE n = 1; n <= 11; ++n) {
    EnableButton(static_cast<WORD>(50 + n), true);
    const auto* worn = hero != nullptr ? dynamic_cast<const CVLMClient_ItemEquip*>(hero->GetEquipItem(n)) : nullptr;
    if (worn == nullptr) {
      m_ListEffects[n].Stop();
      ReleaseIcon(static_cast<WORD>(150 + n));
      // Frame 5 is the state frame for an empty place, as in ResetView.
      SetFrame(static_cast<WORD>(250 + n), 5);
      continue;
    }
    if (worn->GetSlotEffectID() != 0)
      m_ListEffects[n].Play(worn->GetSlotEffectID(), ButtonAt(static_cast<WORD>(50 + n)), 1, 0);
    else
      m_ListEffects[n].Stop();
    SetIcon(static_cast<WORD>(150 + n), worn->m_dwTypeID, false);
    SetFrame(static_cast<WORD>(250 + n), GetItemStateFrame(worn, 0));
  }
}

// The lock shows on the item's icon (150 + n), not on its state frame (250 + n), so the state
// frame keeps its look while the button is disabled.
void CVLMClient_GUI_EquipBack::LockEquipSlot(BYTE byPos, bool bLock) {
  if (byPos < 1 || byPos > 14) return;
  EnableButton(static_cast<WORD>(50 + byPos), !bLock);
  SetFrame(static_cast<WORD>(150 + byPos), bLock ? 1 : 0);
}

void CVLMClient_GUI_EquipBack::ShowHelp() {
  // The help row is data: it fills the frame as text, never as a number.
  SetMarkup(23,
            L"<Root><div Algin = Left><char Stroke = 0xff1c1c1c>" + vlm_markup::MarkupText(ClientText(5401)) +
                L"</char></div></Root>",
            257, 95);
}

void CVLMClient_GUI_EquipBack::ResetView() {
  ReleaseIcon(100);
  SetFrame(200, 5);
  ClearResults();
  EnableButton(21, true);
  m_EquipEffect.Stop();
  RefreshEquipList();
}

// ResetView works on the dialog's controls, so it has to come before the base class releases the
// dialog.
void CVLMClient_GUI_EquipBack::Release() {
  ResetView();
  CRXGUI_Dialog::Release();
}

int CVLMClient_GUI_EquipBack::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    BkClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_EquipBack::OnCommand(DWORD wParam, long lParam) {
  const WORD id = IdOf(wParam);
  const WORD code = CodeOf(lParam);
  CVLMClient_EquipBack* state = BkState();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Without a hero the event is swallowed whole, close buttons included.
  if (state == nullptr || code < 1001 || code > 1201) return 1;
  switch (code) {
    case 1001:
      if (id == 100) {
        ShowTip(id, state->GetItem(), 1, true);
      } else if (id >= 101 && id <= 150) {
        // The preview tip is looked up in the table row of the current equipment: icon 103 is
        // entry 2 of m_Items. The size test covers icons beyond the row's last item.
        const CVLMCommon_Table_ZhuangBeiChaiJie* row = CVLMClient_EquipBack::RowOf(state->GetItem());
        const size_t n = static_cast<size_t>(id - 101);
        CRXGUI_Control* control = Query(id);
        if (row != nullptr && n < row->m_Items.size() && control != nullptr) {
          const int pos[2] = {m_nX, m_nY};
          chain.m_TipHelper.ShowItemTip(pos, control, row->m_Items[n].first, nullptr, 1, true, 5);
          // The tip helper is called directly here, not through ShowTip, so the control whose tip
          // is up is recorded by hand.
          m_TipID = id;
        }
      } else if (id >= 151 && id <= 164 && hero != nullptr) {
        ShowTip(id, hero->GetEquipItem(static_cast<BYTE>(id - 150)), 3, false);
      }
      break;
    case 1002: HideTip(id); break;
    case 1101:
    case 1102:
    case 1103:
      if (id == 0) {
        if (chain.m_pDragItem != nullptr) {
          if (code == 1102) break;
          bool elsewhere = false;
          CVLMClient_Item* dragged = DraggedFromBag(&elsewhere);
          if (dragged == nullptr) break;
          // The request's result goes straight to EndDrag, so the drag is ended whether or not the
          // request was made.
          EndDrag(dragged, state->RequestDismantle(dragged));
        } else if (code != 1103 && chain.m_nPickEquipBack == 255) {
          if (const CVLMClient_Item* item = state->GetItem()) StartPick(chain.m_nPickEquipBack, 0, 0, 100, item->m_dwTypeID);
        }
      } else if (id == 20 || id == 22) {
        BkClose();
      } else if (id == 21) {
        state->CheckRequest();
      } else if (id == 40) {
        if (chain.m_pCopyTip != nullptr) chain.m_pCopyTip->ShowTip(3003);
        g_Global.m_SpecialTask.FinishStepOnEvent(10);
      } else if (id >= 51 && id <= 64 && hero != nullptr) {
        // Button 53 is worn position 3. The position is locked only once RequestDismantle
        // succeeds; after a refusal it can be clicked again. Event 1201 on the same buttons does
        // the same.
        const BYTE pos = static_cast<BYTE>(id - 50);
        if (state->RequestDismantle(hero->GetEquipItem(pos))) LockEquipSlot(pos, true);
      }
      break;
    case 1201:
      if (id == 0 && state->GetItem() != nullptr) {
        CVLMCommon_Msg_CG_EquipBackRequest msg;
        vlm_sforge::SendBuilt(msg);
      } else if (id >= 51 && id <= 64 && hero != nullptr) {
        const BYTE pos = static_cast<BYTE>(id - 50);
        if (state->RequestDismantle(hero->GetEquipItem(pos))) LockEquipSlot(pos, true);
      }
      break;
    default: break;
  }
  return 1;
}

// The effects are drawn after the dialog, so they lie on top of its controls.
void CVLMClient_GUI_EquipBack::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_EquipEffect.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_ListEffects) e.Draw(dt);
}
