/*
 * Handles taking one piece of equipment apart, with the server confirming each step.
 * RequestDismantle asks to place the piece, SetItem stores it and shows what its table row yields,
 * and CheckRequest sends the dismantling itself. OnDismantled then resets the piece and empties
 * the slot through Clear. A worn piece also locks its slot in the window, so SetItem and Clear
 * must lift that lock before the stored index is lost.
 */
#include "VLMClient_EquipBack.h"

#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBack.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ZhuangBeiChaiJie.h"

namespace {

CVLMClient_GUI_EquipBack* BackWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipBack; }

}  // namespace

const CVLMCommon_Table_ZhuangBeiChaiJie* CVLMClient_EquipBack::RowOf(const CVLMClient_Item* pItem) {
  if (!vlm_forge::IsEquip(pItem)) return nullptr;
  return CVLMCommon::m_TableZhuangBeiChaiJieMgr.Query(pItem->SubSort(), vlm_forge::EnhanceLevel(pItem));
}

// Stores nothing itself: the item's place and m_byPlaceKind go out as location and slot, and the
// state changes in SetItem.
bool CVLMClient_EquipBack::RequestDismantle(const CVLMClient_Item* pItem) {
  if (pItem == nullptr) return false;
  if (RowOf(pItem) == nullptr) {
    vlm_forge::ShowNotice(5400);
    return false;
  }
  return vlm_request::Send<CVLMCommon_Msg_CG_EquipBackDismantle>(vlm_request::R_NONE, static_cast<BYTE>(pItem->m_dwPlace),
                                                                 pItem->m_byPlaceKind);
}

DWORD CVLMClient_EquipBack::FreeBagSlots() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Without a hero the count is 0, so CheckRequest refuses a row that yields anything.
  if (hero == nullptr) return 0;
  return hero->m_Bag.CountFreeSlots();
}

bool CVLMClient_EquipBack::CheckRequest() {
  if (!vlm_forge::ItemLockAllows()) return false;
  const CVLMCommon_Table_ZhuangBeiChaiJie* row = RowOf(GetItem());
  if (row == nullptr) return false;
  // The whole yield must fit: a row with a total of 5 is refused at 4 free slots and passes at 5.
  if (FreeBagSlots() < row->m_dwTotalCount) {
    vlm_forge::ShowNotice(5402);
    return false;
  }
  CVLMCommon_Msg_CG_EquipBack37 msg;
  vlm_sforge::SendBuilt(msg);
  if (CVLMClient_GUI_EquipBack* wnd = BackWindow()) wnd->EnableButton(21, false);
  return true;
}

void CVLMClient_EquipBack::SetItem(BYTE byLocation, BYTE byIndex) {
  CVLMClient_GUI_EquipBack* wnd = BackWindow();
  // Uses the old index and location, so it must run before Store overwrites them; otherwise the
  // previous worn slot would stay locked.
  if (m_bySlot[0] != vlm_forge::msc_byEmpty && m_byLocation[0] == vlm_forge::msc_byWorn && wnd != nullptr)
    wnd->LockEquipSlot(m_bySlot[0], false);
  Store(0, byIndex, byLocation);
  const CVLMClient_Item* item = GetItem();
  if (wnd == nullptr) return;
  wnd->ClearResults();
  if (item == nullptr) return;
  if (byLocation == vlm_forge::msc_byWorn) wnd->LockEquipSlot(byIndex, true);
  wnd->SetEquipment(item);
  if (const CVLMCommon_Table_ZhuangBeiChaiJie* row = RowOf(item)) {
    // The window's result slots count from 1, and at most 16 outputs are shown even if the row has
    // more.
    BYTE n = 1;
    for (const auto& out : row->m_Items) {
      if (n > 16) break;
      wnd->SetSlotItem(out.first, out.second, n++);
    }
  }
}

void CVLMClient_EquipBack::Clear() {
  CVLMClient_GUI_EquipBack* wnd = BackWindow();
  if (m_bySlot[0] != vlm_forge::msc_byEmpty && m_byLocation[0] == vlm_forge::msc_byWorn && wnd != nullptr)
    wnd->LockEquipSlot(m_bySlot[0], false);
  Release(0);
  if (wnd != nullptr) wnd->ResetView();
}

// Works on the item while the slot still points to it. The level is set to 0 before both
// recalculations so that they no longer see the old enhancement.
void CVLMClient_EquipBack::OnDismantled() {
  if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(GetItem())) {
    equip->m_byReclaimLevel = 0;
    equip->CalReclaimBaseAttr(equip->SubSort());
    equip->CalReclaimPlusAttr(equip->SubSort());
  }
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  // Noted before Clear, which empties the slot this test reads. The attribute display is refreshed
  // just for a worn piece, the bag in either case.
  const bool worn = m_byLocation[0] == vlm_forge::msc_byWorn && m_bySlot[0] != vlm_forge::msc_byEmpty;
  Clear();
  if (worn && chain.m_pEquipBag != nullptr) chain.m_pEquipBag->RefreshAttributes();
  if (chain.m_pBag != nullptr) chain.m_pBag->RefreshSlots();
}

void CVLMClient_EquipBack::OnOpen(BYTE byCurrency) {
  m_byCurrency = byCurrency;
  vlm_sforge::ShowBag();
  if (CVLMClient_GUI_EquipBack* wnd = BackWindow()) {
    wnd->ResetView();
    wnd->Show(1);
  }
  vlm_sforge::SetFlag(msc_nFlag, true);
  g_Global.m_SpecialTask.Trigger(13, 0);
}

void CVLMClient_EquipBack::OnClose() {
  Clear();
  if (CVLMClient_GUI_EquipBack* wnd = BackWindow()) wnd->Show(0);
  vlm_sforge::SetFlag(msc_nFlag, false);
  g_Global.m_SpecialTask.FinishStepOnEvent(10);
}
