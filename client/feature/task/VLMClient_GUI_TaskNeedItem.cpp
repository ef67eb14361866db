/*
 * Runs the window in which the player hands a bag item to a quest. An item dropped on the slot
 * goes to the quest manager, which holds the choice; the window itself remembers only the bag slot
 * it has disabled and the hovered control. SetItem shows an item and holds its bag slot, and
 * ClearSlot undoes both. ClearSlot also runs whenever the window is hidden and at the start of
 * SetItem.
 */
#include "VLMClient_GUI_TaskNeedItem.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {

CVLMClient_TaskMgr* Mgr() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_TaskMgr : nullptr; }

void Notice(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row != nullptr && rolling != nullptr) rolling->AddText(row->m_wstrText, static_cast<BYTE>(row->m_nKind), 1);
}

// Slot 255 means no slot and is ignored. Disable takes the opposite flag, so bEnable 1 becomes
// Disable(0).
void EnableBagSlot(BYTE bySlot, int bEnable) {
  CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
  if (bag == nullptr || bySlot == 255) return;
  if (CRXGUI_Button* button = bag->GetSlotButton(bySlot)) button->Disable(bEnable != 0 ? 0 : 1);
}

}  // namespace

void CVLMClient_GUI_TaskNeedItem::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show == 0) {
    // Hiding gives the held bag slot back, since it would otherwise stay disabled with the window
    // gone.
    ClearSlot();
    return;
  }
  CVLMClient_TaskMgr* mgr = Mgr();
  const CVLMClient_TaskMgr::CTask* task = mgr != nullptr ? mgr->GetTask(mgr->m_dwHandInQuest) : nullptr;
  if (task == nullptr) return;
  if (CRXGUI_Cooking* goal = dynamic_cast<CRXGUI_Cooking*>(Query(C_GOAL))) {
    goal->SetXML((L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(task->m_strTrack) +
                  L"</char></div></Root>")
                     .c_str(),
                 0, 1, 0);
    goal->SetClip(0, 0, 302, 127);
    goal->Show(1);
  }
  if (CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag) bag->Show(1);
}

int CVLMClient_GUI_TaskNeedItem::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_TaskNeedItem::ClearSlot() {
  if (CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON))) {
    icon->ReleaseTexture();
    icon->Show(0);
  }
  CVLMClient_TaskMgr* mgr = Mgr();
  // The manager's slot and the one this window disabled can differ, so both are enabled: with 7 in
  // the manager and 4 here, 7 and then 4 are freed. The own number is reset to 255 only after its
  // use.
  EnableBagSlot(mgr != nullptr ? mgr->m_byHandInSlot : m_byDisabledSlot, 1);
  if (m_byDisabledSlot != 255) EnableBagSlot(m_byDisabledSlot, 1);
  m_byDisabledSlot = 255;
  if (CRXGUI_Button* slot = dynamic_cast<CRXGUI_Button*>(Query(C_SLOT))) slot->Disable(0);
}

int CVLMClient_GUI_TaskNeedItem::SetItem(CVLMClient_Item* pItem) {
  if (pItem == nullptr) return 0;
  // This has to come before m_byDisabledSlot is overwritten, or the number of the earlier item's
  // bag slot would be lost. It also has to come before the new slot is disabled, because it
  // enables the manager's slot, which may be the same one.
  ClearSlot();
  // The item waits in the slot: its bag slot is held (disabled) until the slot is emptied.
  m_byDisabledSlot = pItem->m_byPlaceKind;
  EnableBagSlot(m_byDisabledSlot, 0);
  CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON));
  // The result speaks only of the icon; the bag slot is already held when 0 is returned here.
  if (icon == nullptr) return 0;
  return CVLMClient_GUI_ItemIcon::CreateForType(*icon, pItem->m_dwTypeID, C_ICON) ? 1 : 0;
}

int CVLMClient_GUI_TaskNeedItem::OnCommand(DWORD wParam, long lParam) {
  const WORD wControl = HIWORD(wParam);
  // The event is in the high word of lParam and the control in that of wParam: lParam 0x044D0000
  // is event 1101.
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_TaskMgr* mgr = Mgr();
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (wEvent == 1001 && wControl == C_SLOT) {
    CVLMClient_Item* item = mgr != nullptr ? mgr->GetNeedItem() : nullptr;
    if (item != nullptr) {
      const int pos[2] = {m_nX, m_nY};
      chain.m_TipHelper.ShowItemTip(pos, Query(C_SLOT), item->m_dwTypeID, item, 0, true, 5);
      m_wHovered = C_SLOT;
    }
  } else if (wEvent == 1002 && wControl == m_wHovered) {
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHovered = 0;
  } else if (wEvent >= 1101 && wEvent <= 1103) {
    if (wControl == C_CLOSE || wControl == C_CLOSE2) {
      Show(0);
    } else if (wControl == C_SUBMIT) {
      if (mgr != nullptr) mgr->SubmitNeedItem();
    } else if (wControl == C_SLOT && chain.m_pDragItem != nullptr) {
      // During a drag 1102 is consumed without effect, so only 1101 and 1103 drop the item.
      if (wEvent == 1102) return 1;
      CVLMClient_Item* dragged = chain.m_pDragItem;
      if (dragged->m_dwPlace == 2) {
        // The drag ends only once the manager has accepted the item. After a refusal, or for an
        // item whose place is not 2, a notice appears and the item stays on the cursor.
        if (mgr != nullptr && mgr->SetNeedItem(dragged)) {
          chain.m_pDragItem = nullptr;
          g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
        } else {
          Notice(3801);
        }
      } else {
        Notice(3802);
      }
    } else if (wControl == C_SLOT) {
      CVLMClient_Item* item = mgr != nullptr ? mgr->GetNeedItem() : nullptr;
      // Picking the item up needs a pick state of 255 and an item in the manager, and 1103 does
      // not start it. The slot is disabled while the icon is on the cursor; ClearSlot enables it
      // again.
      if (chain.m_nPickTaskNeedItem == 255 && wEvent != 1103 && item != nullptr) {
        chain.m_nPickTaskNeedItem = 0;
        if (CRXGUI_Button* slot = dynamic_cast<CRXGUI_Button*>(Query(C_SLOT))) slot->Disable(1);
        if (CRXGUI_ImageList* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON))) {
          icon->SetFrame(1);
          g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(icon, item->m_dwTypeID);
        }
      }
    }
  } else if (wEvent == 1201 && wControl == C_SLOT) {
    if (mgr != nullptr) mgr->ClearNeedItem();
  }
  return 1;
}
