/*
 * Refines an equipment with up to two materials, in steps driven by the window, a timer and the
 * server. RequestRefine checks the slots and money, asks about binding if needed, and StartRefine
 * arms the timer that Update runs down before it sends the request. OnPreview then builds a copy
 * of the equipment with the new roll value, which OnApplied clears together with the equipment
 * slot and DropPreview discards. RefreshMaterials brings the material slots in line with the bag
 * after each answer and notes which one ran out, for the next CheckRequest to tell the player.
 */
#include "VLMClient_EquipJianDing.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipJianDing.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_SrvForge.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Request.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_Item.h"

namespace {

constexpr BYTE kJdEquip = 0, kJdFirst = 1, kJdSecond = 2;
const wchar_t* const kJdBound = L"精炼后装备会变为绑定，是否继续？";

// May be null, and each use below tests it, so the slot state is kept up with or without a window.
CVLMClient_GUI_EquipJianDing* JdWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pEquipJianDing; }

// Boxes 41 and 42 (the bound question): their OK starts the refining.
[[maybe_unused]] const bool kJdSeamFilled = (BoxSeams().EquipJianDing_StartRefine.Fill([]() {
  // The hero is looked up when the box is confirmed, not when this function is registered during
  // static initialisation.
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_EquipJianDing.StartRefine();
}), true);

}  // namespace

// Type id 0 means there is no preview; HasPreview tests nothing else.
CVLMClient_EquipJianDing::CVLMClient_EquipJianDing() { m_Preview.m_dwTypeID = 0; }

bool CVLMClient_EquipJianDing::HasMaterial1() const { return GetSlotItem(kJdFirst) != nullptr; }

void CVLMClient_EquipJianDing::Reset() {
  for (BYTE i = 0; i < msc_bySlots; ++i) ClearSlot(i);
  m_Preview.m_dwTypeID = 0;
  m_dwPending = 0;
  m_dwPreviewShown = 0;
  m_dTimer = 0.0;
  // Going back to idle also cancels a running delay, so closing the window within the 1.5 s sends
  // no refining request.
  m_dwTimerState = 0;
}

void CVLMClient_EquipJianDing::SetSlot(BYTE byLocation, BYTE bySlot, BYTE byIndex) {
  if (bySlot >= msc_bySlots) return;
  // Materials are taken from the bag alone, so the location given for slots 1 and 2 is overridden.
  if (bySlot != kJdEquip) byLocation = vlm_forge::msc_byBag;
  CVLMClient_GUI_EquipJianDing* wnd = JdWindow();
  // The window's lock on a worn equipment has to be lifted before Store overwrites the location
  // and index that identify it.
  if (m_bySlot[bySlot] != vlm_forge::msc_byEmpty && m_byLocation[bySlot] == vlm_forge::msc_byWorn && wnd != nullptr)
    wnd->LockEquipSlot(m_bySlot[bySlot], false);
  Store(bySlot, byIndex, byLocation);
  const CVLMClient_Item* item = GetSlotItem(bySlot);
  if (wnd == nullptr) return;
  if (item != nullptr) {
    wnd->SetSlotItem(item->m_dwTypeID, bySlot, item->m_byCount);
    if (byLocation == vlm_forge::msc_byWorn) wnd->LockEquipSlot(byIndex, true);
  }
  wnd->RefreshInfo();
}

void CVLMClient_EquipJianDing::ClearSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  CVLMClient_GUI_EquipJianDing* wnd = JdWindow();
  // Same order as in SetSlot: the worn lock is lifted while the slot still holds its index, and
  // only then is the slot released.
  if (m_bySlot[bySlot] != vlm_forge::msc_byEmpty && m_byLocation[bySlot] == vlm_forge::msc_byWorn && wnd != nullptr)
    wnd->LockEquipSlot(m_bySlot[bySlot], false);
  Release(bySlot);
  // The preview was made from this equipment, so it goes when the equipment does.
  if (bySlot == kJdEquip) {
    m_Preview.m_dwTypeID = 0;
    m_dwPreviewShown = 0;
  }
  if (wnd == nullptr) return;
  wnd->ClearSlot(bySlot);
  if (bySlot == kJdEquip) wnd->SetMode(0);
  wnd->RefreshInfo();
}

// Only asks for the take; the slot stays filled until ClearSlot is called. An empty slot sends
// nothing.
bool CVLMClient_EquipJianDing::SendSlotRequest(BYTE bySlot) {
  if (bySlot >= msc_bySlots || m_bySlot[bySlot] == vlm_forge::msc_byEmpty) return false;
  if (bySlot == kJdEquip) {
    CVLMCommon_Msg_CG_EquipJianDing31 msg;
    vlm_sforge::SendBuilt(msg);
  } else if (bySlot == kJdFirst) {
    CVLMCommon_Msg_CG_EquipJianDing107 msg;
    vlm_sforge::SendBuilt(msg);
  } else {
    CVLMCommon_Msg_CG_EquipJianDing51 msg;
    vlm_sforge::SendBuilt(msg);
  }
  return true;
}

bool CVLMClient_EquipJianDing::UseMaterial(const CVLMClient_Item* pItem) {
  if (pItem == nullptr) return false;
  if (pItem->m_dwPlace == vlm_forge::msc_byBag && pItem->Sort() == CVLMCommon_Item::SORT_TUZHI) {
    if (pItem->SubSort() == 5) return vlm_request::Send<CVLMCommon_Msg_CG_EquipJianDing1>(vlm_request::R_NONE, pItem->m_byPlaceKind);
    if (pItem->SubSort() == 6)
      return vlm_request::Send<CVLMCommon_Msg_CG_EquipJianDing45>(vlm_request::R_NONE, pItem->m_byPlaceKind);
  }
  vlm_forge::ShowNotice(5300);
  return false;
}

bool CVLMClient_EquipJianDing::CheckBound() const {
  const CVLMClient_Item* equip = GetSlotItem(kJdEquip);
  // An equipment that is already bound loses nothing, so the question is needed only when its flag
  // is 0. A placed material with flag 1 then returns true.
  if (equip == nullptr || equip->m_byBind != 0) return false;
  for (BYTE i = kJdFirst; i <= kJdSecond; ++i)
    if (const CVLMClient_Item* m = GetSlotItem(i); m != nullptr && m->m_byBind != equip->m_byBind) return true;
  return false;
}

DWORD CVLMClient_EquipJianDing::GetCost() const {
  const CVLMCommon_Table_Item* row = vlm_forge::RowOf(GetSlotItem(kJdEquip));
  return row != nullptr ? row->m_dwBuyMoney : 0;
}

bool CVLMClient_EquipJianDing::CheckRequest() {
  if (GetSlotItem(kJdEquip) == nullptr || !HasMaterial1()) {
    vlm_forge::ShowNotice(5303);
    return false;
  }
  if (vlm_forge::Balance(1) < GetCost()) {
    vlm_forge::ShowNotice(5308);
    return false;
  }
  // The pending number is the material slot that RefreshMaterials found used up: 1 shows 5309, 2
  // shows 5310. It is information only, so the request still goes on, and zeroing it keeps the box
  // from coming back on the next click.
  if (m_dwPending == 1 || m_dwPending == 2) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(ClientText(m_dwPending == 1 ? 5309 : 5310), 0);
    m_dwPending = 0;
  }
  return true;
}

bool CVLMClient_EquipJianDing::RequestRefine() {
  // A running timer refuses a second click, so one delay cannot be restarted or doubled.
  if (m_dwTimerState != 0 || !CheckRequest()) return false;
  if (CheckBound()) {
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(kJdBound, 41, 0);
    // False here means not started yet: the box's OK calls StartRefine later.
    return false;
  }
  StartRefine();
  return true;
}

void CVLMClient_EquipJianDing::StartRefine() {
  // Tested again because the player may confirm the box after the equipment was taken out or after
  // another start armed the timer.
  if (m_dwTimerState != 0 || GetSlotItem(kJdEquip) == nullptr) return;
  m_dwTimerState = 1;
  m_dTimer = 0.0;
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) wnd->ShowProgress();
}

double CVLMClient_EquipJianDing::Progress() const {
  if (m_dwTimerState != 1) return 0.0;
  // With the 1.5 s delay, 0.75 s passed gives 0.5. The result is held between 0 and 1.
  const double f = m_dTimer / msc_dDelay;
  return f < 0.0 ? 0.0 : f > 1.0 ? 1.0 : f;
}

void CVLMClient_EquipJianDing::Update(double dSeconds) {
  if (m_dwTimerState != 1) return;
  // Zero and negative steps do not move the timer. From 1.4 s a step of 0.2 gives 1.6, which is
  // past 1.5, and the request goes out.
  if (dSeconds > 0.0) m_dTimer += dSeconds;
  if (m_dTimer <= msc_dDelay) return;
  // The timer returns to idle before sending, so each start leads to one request.
  m_dwTimerState = 0;
  m_dTimer = 0.0;
  CVLMCommon_Msg_C2G_EquipJianDingTick msg;
  vlm_sforge::SendBuilt(msg);
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) wnd->HideProgress();
}

void CVLMClient_EquipJianDing::RefreshMaterials(bool bSetPending) {
  CVLMClient_GUI_EquipJianDing* wnd = JdWindow();
  for (BYTE i = kJdFirst; i <= kJdSecond; ++i) {
    // A slot that was never filled is skipped, so it cannot be mistaken for a material that ran
    // out.
    if (m_bySlot[i] == vlm_forge::msc_byEmpty) continue;
    const CVLMClient_Item* item = GetSlotItem(i);
    // The item is still in the bag, perhaps with a smaller stack, so its count is drawn again.
    if (item != nullptr) {
      if (wnd != nullptr) wnd->SetSlotItem(item->m_dwTypeID, i, item->m_byCount);
      continue;
    }
    ClearSlot(i);
    // The slot number doubles as the pending notice. If both materials are gone, slot 2 is visited
    // last and its number remains.
    if (bSetPending) m_dwPending = i;
  }
}

void CVLMClient_EquipJianDing::OnApplied() {
  // Clearing the equipment slot also removes the preview. The materials are then refreshed without
  // noting a used-up one.
  ClearSlot(kJdEquip);
  RefreshMaterials(false);
  vlm_forge::ShowNotice(5307);
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) wnd->EnableActions();
}

void CVLMClient_EquipJianDing::OnDiscarded() {
  // Passing true records a material that ran out, so the next CheckRequest can name it.
  RefreshMaterials(true);
  CVLMClient_GUI_EquipJianDing* wnd = JdWindow();
  if (wnd != nullptr && !HasPreview()) {
    wnd->PlaySlot1Effect();
    wnd->PlaySlot2Effect();
  }
  if (wnd != nullptr) wnd->SetMode(0);
  vlm_forge::ShowNotice(5306);
}

void CVLMClient_EquipJianDing::OnPreview(const CRXNetwork_Parser_Msg* pMsg) {
  const auto* equip = dynamic_cast<const CVLMClient_ItemEquip*>(GetSlotItem(kJdEquip));
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD value = 0;
  // Without an equipment in slot 0, or with a message too short for the value, the previous
  // preview and the window stay as they are.
  if (equip == nullptr || !cur.U32(value)) return;
  // The refined item is the equipment's own record with the message's roll value.
  CItem2Client record;
  equip->Fill(&record);
  record.m_dwValue = value;
  m_Preview.Init(&record);
  m_Preview.m_dwID = equip->m_dwID;
  // This nonzero id is what makes HasPreview true from here on.
  m_Preview.m_dwTypeID = equip->m_dwTypeID;
  m_Preview.m_dwPlace = 0;
  m_dwPreviewShown = 1;
  RefreshMaterials(true);
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) {
    wnd->PlayEffect220();
    wnd->SetMode(1);
  }
}

// Purely local: nothing is sent, and the equipment and materials stay in their slots.
void CVLMClient_EquipJianDing::DropPreview() {
  m_Preview.m_dwTypeID = 0;
  m_dwPreviewShown = 0;
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) wnd->SetMode(0);
}

void CVLMClient_EquipJianDing::OnOpen() {
  vlm_sforge::ShowBag();
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) {
    wnd->Show(1);
    wnd->SetMode(0);
    wnd->RefreshEquipList();
  }
  vlm_sforge::SetFlag(msc_nFlag, true);
}

void CVLMClient_EquipJianDing::OnClose() {
  // Slots are released first, while ClearSlot can still find the worn equipment whose window lock
  // it has to lift.
  Reset();
  if (CVLMClient_GUI_EquipJianDing* wnd = JdWindow()) {
    wnd->HideProgress();
    wnd->Show(0);
    wnd->Reset();
  }
  vlm_sforge::SetFlag(msc_nFlag, false);
}
