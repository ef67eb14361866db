/*
 * Keeps the hero's chosen mount, its bag lock and the enhancement window in step with the server.
 * Nothing is decided locally: RequestEnhance only asks, and the choice is stored when SetMount
 * handles the reply; a confirm likewise changes the mount only when OnResult applies the answer.
 * The choice is kept as source and index in slot 0 of the inherited slots, and the window may be
 * absent, so it is looked up and tested for null before use.
 */
#include "VLMClient_ZuoQiQiangHua.h"

#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ZuoQiQiangHua.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_SpecialTask.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"

namespace {

CVLMClient_GUI_ZuoQiQiangHua* ZQWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pZuoQiQiangHua; }

// Null for a null item, an item of another sort or an object of another class, so callers need to
// test only the result.
CVLMClient_ItemZuoQi* ZQMount(CVLMClient_Item* pItem) {
  if (pItem == nullptr || CVLMCommon_Item::Sort(pItem->m_dwTypeID) != CVLMCommon_Item::SORT_ZUOQI) return nullptr;
  return dynamic_cast<CVLMClient_ItemZuoQi*>(pItem);
}

const CVLMCommon_Table_ItemZuoQi* ZQRow(const CVLMClient_ItemZuoQi* pMount) {
  return dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(vlm_forge::RowOf(pMount));
}

// The row's highest level (its first mount byte; the top level 5 without a row), progress on
// success and on failure (the next two).
BYTE ZQHighest(const CVLMClient_ItemZuoQi* pMount) {
  const CVLMCommon_Table_ItemZuoQi* row = ZQRow(pMount);
  return row != nullptr ? row->m_byZuoQi[0] : CVLMClient_ZuoQiQiangHua::msc_byLevelMax;
}

// Both limits apply: with a row limit of 3, level 2 passes and level 3 does not; a row limit of 7
// would still stop at 5.
bool ZQBelowLimit(const CVLMClient_ItemZuoQi* pMount) {
  return pMount->m_byQiangHuaLevel < CVLMClient_ZuoQiQiangHua::msc_byLevelMax &&
         pMount->m_byQiangHuaLevel < ZQHighest(pMount);
}

void ZQSetActivity(bool bOn) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const DWORD bit = 1u << CVLMClient_ZuoQiQiangHua::msc_byActivity;
  if (bOn)
    hero->m_ActivityFlags |= bit;
  else
    hero->m_ActivityFlags &= ~bit;
}

// Box 56 (the unbound mount's question) sent C2G 314: the window's enhance button waits for
// the answer.
[[maybe_unused]] const bool kZQSeamFilled = (BoxSeams().GUI_ZuoQiQiangHua_DisableButton.Fill([](long long button) {
  // The window is looked up on each call because the seam is filled during static initialization.
  // Button values other than 1 are ignored.
  if (CVLMClient_GUI_ZuoQiQiangHua* wnd = ZQWindow(); wnd != nullptr && button == 1) wnd->EnableEnhance(0);
}), true);

}  // namespace

bool CVLMClient_ZuoQiQiangHua::RequestEnhance(CVLMClient_Item* pItem) {
  CVLMClient_ItemZuoQi* mount = ZQMount(pItem);
  if (mount == nullptr) {
    vlm_forge::ShowNotice(5500);
    return false;
  }
  if (!ZQBelowLimit(mount)) {
    vlm_forge::ShowNotice(5501);
    return false;
  }
  // Any place other than worn is sent as the bag. A mount in bag slot 3 goes out as 2, 3 and the
  // worn one as 1, 13.
  const BYTE byLocation = pItem->m_dwPlace == vlm_forge::msc_byWorn ? vlm_forge::msc_byWorn : vlm_forge::msc_byBag;
  return vlm_request::Send<CVLMCommon_Msg_CG_ZuoQiQiangHua89>(vlm_request::R_NONE, byLocation, pItem->m_byPlaceKind);
}

void CVLMClient_ZuoQiQiangHua::SetMount(BYTE bySource, BYTE byIndex) {
  if (bySource != vlm_forge::msc_byWorn && bySource != vlm_forge::msc_byBag) return;
  CVLMClient_Item* item = vlm_forge::ResolveItem(bySource, byIndex);
  // Checked before Store, so a bad slot leaves the earlier choice and its lock as they were.
  if (ZQMount(item) == nullptr) return;
  // Store takes the index before the source, the reverse of this method's parameters; both are
  // bytes, so a swap would compile unnoticed.
  Store(0, byIndex, bySource);
  if (CVLMClient_GUI_ZuoQiQiangHua* wnd = ZQWindow()) wnd->SetMount(item);
}

void CVLMClient_ZuoQiQiangHua::Clear() {
  Release(0);
  if (CVLMClient_GUI_ZuoQiQiangHua* wnd = ZQWindow()) wnd->Release();
}

// The first check that fails ends the method, so at most one of its own notices appears. Without a
// chosen mount it refuses silently.
bool CVLMClient_ZuoQiQiangHua::CanEnhance() {
  if (!vlm_forge::ItemLockAllows()) return false;
  CVLMClient_ItemZuoQi* mount = ZQMount(GetSelectedMount());
  if (mount == nullptr) return false;
  if (!ZQBelowLimit(mount)) {
    vlm_forge::ShowNotice(5501);
    return false;
  }
  uint32_t dwCost0 = 0, dwCost1 = 0;
  mount->GetEnhanceCosts(&dwCost0, &dwCost1);
  // A balance equal to the cost is enough: for a cost of 11, 11 passes and 10 gives text 5505.
  if (vlm_forge::Balance(0) < dwCost0) {
    vlm_forge::ShowNotice(5505);
    return false;
  }
  if (vlm_forge::Balance(1) < dwCost1) {
    vlm_forge::ShowNotice(5506);
    return false;
  }
  const DWORD dwStone = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[msc_dwStoneEntry];
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // A configured stone id of 0 counts as having no stone. This refusal shows no text, only the
  // purchase window if it exists.
  if (hero == nullptr || dwStone == 0 || hero->m_Bag.GetItemCount(dwStone) == 0) {
    if (CVLMClient_GUI_BuyRMBShopItem* buy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem)
      buy->Open(msc_byQuickBuyKind, 0, 0);
    return false;
  }
  return true;
}

void CVLMClient_ZuoQiQiangHua::OnResult(BYTE byResult) {
  if (byResult > msc_byResultMax) return;
  CVLMClient_GUI_ZuoQiQiangHua* wnd = ZQWindow();
  // May be null, for example after a clear; the notice and the button below are still handled
  // then.
  CVLMClient_ItemZuoQi* mount = ZQMount(GetSelectedMount());
  if (byResult <= 1 && mount != nullptr) {
    const CVLMCommon_Table_ItemZuoQi* row = ZQRow(mount);
    const uint32_t dwGain = row == nullptr ? 0 : byResult == 0 ? row->m_byZuoQi[1] : row->m_byZuoQi[2];
    // Added in 32 bits so the sum can be capped: 65530 plus 30 becomes 65535 instead of wrapping
    // to 24.
    const uint32_t dwValue = static_cast<uint32_t>(mount->m_wValue) + dwGain;
    mount->m_wValue = static_cast<uint16_t>(dwValue > 0xffffu ? 0xffffu : dwValue);
    if (byResult == 0) {
      if (mount->m_byQiangHuaLevel < msc_byLevelMax) ++mount->m_byQiangHuaLevel;
      // Reaching the row's progress maximum lifts the mount straight to level 5: value 90 plus 30
      // is 120, over a maximum of 100. A maximum of 0 turns this off, and a failure never triggers
      // it, though it adds progress too.
      if (row != nullptr && row->m_wProgressMax != 0 && mount->m_wValue >= row->m_wProgressMax)
        mount->m_byQiangHuaLevel = msc_byLevelMax;
    } else if (mount->m_byQiangHuaLevel > 0) {
      // The condition above keeps level 0 from wrapping to 255.
      --mount->m_byQiangHuaLevel;
    }
    // Success and failure both bind the mount; refusals do not.
    mount->m_byBind = 1;
    // Must follow the level change, since the new level is what it copies to the hero.
    RenewRiddenLook(*mount);
    // Redrawn where it lies: a bag mount's slot takes its new level's effect (still held).
    CVLMClient_GUI_Bag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pBag;
    if (bag != nullptr && mount->m_dwPlace == vlm_forge::msc_byBag) bag->SetItem(mount, 0.0, 0);
    if (wnd != nullptr) {
      wnd->PlayEnhanceEffect();
      wnd->SetMount(mount);
    }
  }
  // Result 3 shows text 5505; the range check at the top keeps the id within 5502 to 5507.
  vlm_forge::ShowNotice(5502 + byResult);
  // Refusals enable the button too, otherwise it would stay disabled after a request that changed
  // nothing.
  if (wnd != nullptr) wnd->EnableEnhance(1);
}

void CVLMClient_ZuoQiQiangHua::RenewRiddenLook(const CVLMClient_ItemZuoQi& mount) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Compared by pointer, so only the very item now in the worn slot can change the hero's look.
  if (hero == nullptr || GetSource() != vlm_forge::msc_byWorn || hero->GetEquipItem(msc_byWornSlot) != &mount) return;
  // Set even when the hero is not riding; only the reload below depends on that.
  hero->m_byMountGrade = mount.m_byQiangHuaLevel;
  // Shown by the hero: the mount under him is made again at its new level.
  if (hero->m_bMounted != 0 && hero->m_Zuoqi.Load2(mount.m_dwTypeID, mount.m_byQiangHuaLevel, hero) != 0)
    hero->m_Zuoqi.SetScale(hero->m_fScale);
}

// Text 5509 takes the player's name first, then the mount's. An unknown type id leaves the mount's
// name empty.
std::wstring CVLMClient_ZuoQiQiangHua::AnnounceText(DWORD dwTypeID, const std::wstring& strPlayer) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  CVLMClient_TextFormat format(vlm_plug_text::QueryText(5509));
  format % strPlayer % (row != nullptr ? row->m_wstrName : std::wstring());
  return format.StrChecked();
}

void CVLMClient_ZuoQiQiangHua::OnOpen() {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (chain.m_pBag != nullptr) chain.m_pBag->Show(1);
  if (CVLMClient_GUI_ZuoQiQiangHua* wnd = ZQWindow()) wnd->OnOpen();
  ZQSetActivity(true);
  g_Global.m_SpecialTask.Trigger(SRT_ZQQHSHOW, 0);
}

void CVLMClient_ZuoQiQiangHua::OnClose() {
  // Runs while the choice is still stored, so the bag slot it locked can be released.
  Clear();
  ZQSetActivity(false);
  // The server closed it: hidden without asking the server again.
  if (CVLMClient_GUI_ZuoQiQiangHua* wnd = ZQWindow()) wnd->CloseFromServer();
  g_Global.m_SpecialTask.FinishStepOnEvent(11);
}

// The message names no mount, so the server has to use the one chosen earlier. The result is true
// whatever becomes of the message.
bool CVLMClient_ZuoQiQiangHua::SendConfirm() {
  CVLMCommon_Msg_C2G_ZuoQiQiangHuaConfirm msg;
  vlm_request::SendBuilt(&msg);
  return true;
}

bool CVLMClient_ZuoQiQiangHua::SendClose() {
  CVLMCommon_Msg_CG_ZuoQiQiangHuaClose msg;
  vlm_request::SendBuilt(&msg);
  return true;
}
