// The hero's bag, equipment and shortcut actions: using a bag item by its sort's rule,
// wearing and taking off equipment, putting items into the hero's containers with their
// windows, and the shortcut bar. The client checks what it can (state, level, class,
// cooldown, the item lock, free room) and sends one request; the server's item messages
// then move the items.
#include <windows.h>

#include <boost/format.hpp>
#include <cmath>
#include <string>

#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_Skill.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Booth.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_GaiZaoDlg.h"
#include "VLMClient_GUI_HeCheng.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_Progress.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_Storage.h"
#include "VLMClient_GUI_Trade.h"
#include "VLMClient_GUI_Vendor.h"

namespace {

constexpr DWORD kGaiZaoItem = 610062;  // the material that opens the modification hub
constexpr int kGaiZaoPage = 104;
constexpr BYTE kStorageSlotsMax = CVLMClient_Storage::msc_byOpenMax;

// Gives the chain that holds the window pointers. A window pointer in it can be null, so each use
// below tests the pointer before calling through it.
CVLMClient_GUI_Chain& Chain() { return g_Global.m_GUI_Mgr.m_Chain; }

// A client text filled with an item's name (a format from the text table goes through
// boost::format with its errors off).
std::wstring TextWithName(DWORD dwTextID, const CVLMClient_Item* pItem) {
  // By default boost::format throws on a malformed text or on a wrong number of arguments. The
  // errors must be off before parse, so that a table text without a placeholder still gives a
  // string. A null item, or one without a table row, fills in an empty name.
  boost::wformat format;
  format.exceptions(boost::io::no_error_bits);
  format.parse(ClientText(dwTextID));
  const CVLMCommon_Table_Item* pRow = pItem != nullptr ? pItem->GetTable() : nullptr;
  format % (pRow != nullptr ? pRow->m_wstrName : std::wstring());
  return format.str();
}

void ShowNoticeWithName(DWORD dwTextID, const CVLMClient_Item* pItem) {
  ShowNoticeText(TextWithName(dwTextID, pItem), ClientTextColor(dwTextID));
}

// The question of a confirm box whose OK uses the bag item of the slot.
void ConfirmUse(const std::wstring& strText, int nKind, BYTE bySlot) {
  g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_markup::MarkupText(strText), nKind, bySlot);
}

// One message serves several actions, and the container number tells them apart: 2 names a bag
// slot (use it or wear it), 1 names a worn slot to take off. RequestEquipChange passes its
// direction straight through as this number.
void SendUseItem(BYTE byContainer, BYTE bySlot) {
  CVLMCommon_Msg_CG_UseItem msg;
  msg.Fill(byContainer, bySlot);
  g_Global.Send(&msg);
}

// Type 1 stands for an item and 2 for a skill, as in SetShortcut; RemoveShortcut sends type 0 to
// empty the slot.
void SendShortcut(BYTE byType, DWORD dwID, BYTE bySlot) {
  CVLMCommon_Msg_C2G_UseShortcut msg;
  msg.Fill(byType, dwID, bySlot);
  g_Global.Send(&msg);
}

// Null when the item has no row or its row is of another kind. The item itself must not be null.
const CVLMCommon_Table_ItemExpend* ExpendRow(const CVLMClient_Item* pItem) {
  return dynamic_cast<const CVLMCommon_Table_ItemExpend*>(pItem->GetTable());
}

// A window that does not exist counts as not shown.
bool Shown(const CRXGUI_Dialog* pWnd) { return pWnd != nullptr && pWnd->m_bShow != 0; }

// 0 when no map row is set, so callers compare against 0 instead of reading through null.
DWORD CurrentMapTypeID() {
  const CVLMCommon_Table_Map* pRow = g_Global.m_Map.m_pTableMap;
  return pRow != nullptr ? pRow->m_dwTypeID : 0;
}

}  // namespace

// ---- item use ----

bool CVLMClient_Hero::IsItemUseBlocked(CVLMClient_Item* pItem) {
  // A null item counts as blocked, so callers may pass a slot's content unchecked.
  if (pItem == nullptr) return true;
  const DWORD dwSubSort = pItem->SubSort();
  // Only expendables of sub-sorts 1, 2 and 5 go on to the looser rule below; every other item is
  // blocked whenever the hero is busy.
  if (pItem->Sort() != CVLMCommon_Item::SORT_EXPEND || (dwSubSort != 1 && dwSubSort != 2 && dwSubSort != 5))
    return IsBusy() != 0;
  // Potions: also while a skill is cast, but not while dying, dead or using another item.
  switch (static_cast<DWORD>(m_eState)) {
    case 3:
    case 8:
    case 11: return true;
    default: break;
  }
  // These items are also refused while the shop or the storage window is open.
  if (Shown(Chain().m_pShop) || Shown(Chain().m_pStorage)) return true;
  // One set bit of this list is enough to block. Bit 8, which SetMount clears on dismounting, is
  // not among them.
  static const DWORD kBlockBits[] = {2, 3, 6, 7, 9, 10, 11, 12};
  for (DWORD bit : kBlockBits) {
    if (m_StatusBits.Test(bit)) return true;
  }
  return false;
}

// Checks run from general to special: block, level, the rule of the item's sort, then the timed
// use and the request. Returns 1 when the use goes ahead. Returns 0 when it is refused, and also
// when a window or a confirm box takes over, since nothing has been sent from here then.
int CVLMClient_Hero::UseBagItem(BYTE bySlot, int bSend, int bShowText) {
  CVLMClient_Item* pItem = m_Bag.GetItem(bySlot);
  if (pItem == nullptr) return 0;
  // Refusals through this one stay silent when the caller passes bShowText as 0. It returns 0 so
  // that a check can show its notice and leave in one statement.
  auto gated = [bShowText](DWORD dwText) {
    if (bShowText != 0) ShowNotice(dwText);
    return 0;
  };
  // These refusals show their notice even when bShowText is 0.
  auto always = [](DWORD dwText) {
    ShowNotice(dwText);
    return 0;
  };
  if (IsItemUseBlocked(pItem)) return gated(1516);
  const CVLMCommon_Table_Item* pRow = pItem->GetTable();
  // A level equal to the row's is enough; an item without a row skips this check.
  if (pRow != nullptr && pRow->m_wLevel > GetLevel()) return gated(1507);
  const DWORD dwType = pItem->m_dwTypeID;
  switch (pItem->Sort()) {
    case CVLMCommon_Item::SORT_EXPEND: {
      const CVLMCommon_Table_ItemExpend* pExpend = ExpendRow(pItem);
      // A missing row is treated like one without the free-use flag: CheckLock must pass, and a 0
      // from it ends the use here without a further notice.
      if ((pExpend == nullptr || !pExpend->m_bFreeUse) && g_Global.m_PWD2.CheckLock() == 0) return 0;
      // The cooldown is kept per item type, so a second stack of the same type is blocked too. No
      // entry, or a value of 0 or less, lets the use pass.
      auto cd = m_mapItemCD.find(dwType);
      if (cd != m_mapItemCD.end() && cd->second > 0.0) return gated(1506);
      // Reads a row parameter, or 0 when the item has no expendable row, so the rules below need
      // no null test of their own.
      auto param = [pExpend](DWORD i) { return pExpend != nullptr ? pExpend->GetParam(i) : 0u; };
      switch (pItem->SubSort()) {
        case 11:
          // The input box gets the slot and takes over, so no request is sent from here.
          if (CVLMClient_GUI_MsgBoxInput* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) pBox->Open(bySlot, 0, 9);
          return 0;
        case 17:
          if (CVLMClient_GUI_HeCheng* pWnd = Chain().m_pHeCheng) pWnd->Open(pItem);
          return 0;
        case 19: {
          // A pill whose attribute and grade are at the class's most: no more of it.
          const CVLMCommon_Table_AddAttr* pPill = CVLMCommon::m_AddAttrMgr.Query(dwType);
          // This SubSort is the hero's own, used as the class index, not the item's. It must be
          // checked against msc_dwClassCount before it indexes m_dwAttr.
          const DWORD dwClass = SubSort();
          // The table counts grades from 1 while the level query counts from 0, so a grade 1 pill
          // asks for index 0. If the class's first value is 10 and the hero's level there is 10,
          // the pill is refused; at 9 it passes.
          if (pPill != nullptr && dwClass < CVLMCommon_Table_AddAttr::msc_dwClassCount &&
              GetAddAttrLevel(pPill->m_byType, static_cast<BYTE>(pPill->m_byGrade - 1)) == pPill->m_dwAttr[dwClass][0]) {
            if (bShowText != 0) ShowNoticeWithName(1532, pItem);
            return 0;
          }
          break;
        }
        case 20:
          // Needs a guild and the EFP_ZUZHANG position in it, and must not be used on a copy map.
          // Only then is the question asked, and the box's OK carries the use on.
          if (m_Guild.GetGuildID() == 0 || m_Guild.GetPosition() != CVLMCommon_Logic_Faction::EFP_ZUZHANG) return gated(3442);
          if (CVLMCommon_Map::IsCopyMapByTypeID(CurrentMapTypeID())) return gated(3444);
          ConfirmUse(TextWithName(3443, pItem), 48, bySlot);
          return 0;
        case 21:
          // With every bag slot already open there is nothing left to extend, so the item is not
          // spent on a request.
          if (m_Bag.m_dwOpenSlots >= msc_dwBagSlots) return always(1542);
          break;
        case 22:
          // At 83 opened slots the item still passes; at 84 it is refused.
          if (m_Storage.m_byOpenSlots >= kStorageSlotsMax) return always(1543);
          break;
        case 25: {
          // Usable only near its point: parameters map, x, z and radius.
          if (param(0) != CurrentMapTypeID()) return always(6500);
          // The height is taken from the scene at the target point, so the distance is measured in
          // three dimensions and a hero far above or below the point is refused too.
          const D3DXVECTOR3& pos = GetPos();
          const float x = static_cast<float>(param(1));
          const float z = static_cast<float>(param(2));
          const float y = SceneHeight(x, z, pos.y);
          const float dx = pos.x - x, dy = pos.y - y, dz = pos.z - z;
          // The hero must stand one unit further in than the row's radius: with a parameter of 10,
          // a distance of 9.0 passes and 9.5 is refused.
          if (std::sqrt(dx * dx + dy * dy + dz * dz) > static_cast<float>(param(3)) - 1.0f) return always(6501);
          break;
        }
        case 27:
          // Without a VIP level there is nothing to replace, so the use goes straight on.
          // Otherwise a box asks first, with one text when the item's level equals the hero's and
          // another when it differs.
          if (GetVIPLevel() == 0) break;
          ConfirmUse(ClientText(param(0) == GetVIPLevel() ? 7504 : 7505), 48, bySlot);
          return 0;
        case 33: {
          // A role whose rename flag is already set is refused; a role not found in the login list
          // goes on to the question.
          const CPlayer2Client* pRole = g_Global.m_Login.FindPlayer(m_dwID);
          if (pRole != nullptr && pRole->m_byRename != 0) return always(1569);
          ConfirmUse(TextWithName(1568, pItem), 64, bySlot);
          return 0;
        }
        case 34: {
          // An item weaker than the multiplier in force is refused. With 3 in force, an item of 2
          // is refused, while one of 3 or more brings up the question.
          const BYTE byMultiplier = GetKillNPCExpBeiShu();
          if (byMultiplier != 0 && param(0) < byMultiplier) return always(1572);
          ConfirmUse(TextWithName(1573, pItem), 64, bySlot);
          return 0;
        }
        case 35:
          // The level is tested before the room, so a hero below the level sees that notice even
          // when the fate-star bag is full.
          if (GetLevel() < CVLMCommon::m_TableConfig.m_wMingGeLevelMin) return always(6998);
          if (m_MingGe.m_byBagCount >= msc_dwFateStarPlaces) return always(6997);
          break;
        default: break;
      }
      break;
    }
    // Materials are never sent as a use. One of them opens a window page, and the others do
    // nothing here.
    case CVLMCommon_Item::SORT_CAILIAO:
      if (dwType == kGaiZaoItem && Chain().m_pGaiZaoDlg != nullptr) Chain().m_pGaiZaoDlg->ShowPage(kGaiZaoPage);
      return 0;
    case CVLMCommon_Item::SORT_ZUOQI:
      // The row's class is compared with the hero's own SubSort, unless the row allows any class.
      if (pRow != nullptr && pRow->m_byClass != CVLMCommon_Table_Item::msc_byClassAny && pRow->m_byClass != SubSort())
        return gated(1515);
      if (m_bMounted != 0) return gated(1523);
      // Wearing an unbound mount of this kind binds it, so the lock is checked and a box asks
      // first. A mount that is already bound goes on without either.
      if (pItem->m_byBind == 0 && IsBindOnEquip(dwType) != 0) {
        if (g_Global.m_PWD2.CheckLock() == 0) return 0;
        g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(29, bySlot);
        return 0;
      }
      break;
    case CVLMCommon_Item::SORT_TUZHI:
      // Opening the window does not end the use: the break leads on to the common part below,
      // which still sends the request.
      if (pItem->SubSort() >= 7 && pItem->SubSort() <= 10) {
        if (CVLMClient_GUI_4In1* pWnd = Chain().m_p4In1) pWnd->Open();
      }
      break;
    default:
      // Sorts without a rule of their own need at least the lock check.
      if (g_Global.m_PWD2.CheckLock() == 0) return 0;
      break;
  }
  // The common use: a use that takes time runs the progress bar first.
  if (pRow != nullptr && pRow->m_dUseTime > 0.0) {
    int bAllowed = 1;
    // In state 14 the hero follows another animal. The use is refused while that one exists and
    // lives, and allowed once it is dead or can no longer be found.
    if (m_eState == 14) {
      CVLMClient_Core_Animal* pFollowed = g_Global.FindAnimal(m_dwFollowTypeID, m_dwFollowID);
      if (pFollowed != nullptr && !pFollowed->IsDead()) bAllowed = 0;
    }
    if (m_eState == 5 || m_eState == 12 || m_eState == 13 || bAllowed == 0) return gated(1516);
    // Movement and action end before the busy state is set. The block check at the top has already
    // run by then, so the state set here does not block this very use.
    Stop();
    StopAction();
    SetState(STATE_BUSY);
    if (Chain().m_pProgress != nullptr) Chain().m_pProgress->Start(pRow->m_dUseTime, 1, STATE_BUSY);
  }
  // The request leaves in the same call and does not wait for the progress bar to end. With bSend
  // 0 the checks, the busy state and the bar still happen, only the message is left out.
  if (bSend != 0) SendUseItem(2, bySlot);
  return 1;
}

// The use after a question has been answered. It does not run the sub-sort rules of UseBagItem
// again, since those would only raise the same question once more. The slot is looked up anew,
// because its item may have gone while the box was open.
void CVLMClient_Hero::UseBagItemConfirmed(BYTE bySlot) {
  CVLMClient_Item* pItem = m_Bag.GetItem(bySlot);
  if (pItem == nullptr) return;
  if (IsItemUseBlocked(pItem)) {
    ShowNotice(1516);
    return;
  }
  // An item of another sort has no expendable row here, so it always has to pass the lock check.
  const CVLMCommon_Table_ItemExpend* pExpend = pItem->Sort() == CVLMCommon_Item::SORT_EXPEND ? ExpendRow(pItem) : nullptr;
  if ((pExpend == nullptr || !pExpend->m_bFreeUse) && g_Global.m_PWD2.CheckLock() == 0) return;
  const CVLMCommon_Table_Item* pRow = pItem->GetTable();
  if (pRow != nullptr && pRow->m_dUseTime > 0.0) {
    int bAllowed = 1;
    // The same state rule as in UseBagItem; it is tested again because the hero's state can change
    // between the question and the answer.
    if (m_eState == 14) {
      CVLMClient_Core_Animal* pFollowed = g_Global.FindAnimal(m_dwFollowTypeID, m_dwFollowID);
      if (pFollowed != nullptr && !pFollowed->IsDead()) bAllowed = 0;
    }
    if (m_eState == 5 || m_eState == 12 || m_eState == 13 || bAllowed == 0) {
      ShowNotice(1516);
      return;
    }
    Stop();
    StopAction();
    SetState(STATE_BUSY);
    if (Chain().m_pProgress != nullptr) Chain().m_pProgress->Start(pRow->m_dUseTime, 1, STATE_BUSY);
  }
  SendUseItem(2, bySlot);
  // Greyed until the server answers.
  if (CVLMClient_GUI_Bag* pWnd = Chain().m_pBag) {
    pWnd->EnableSlot(bySlot, 0);
  }
}

// ---- wearing and taking off ----

int CVLMClient_Hero::RequestEquipChange(BYTE byDirection, BYTE bySlot, int bSend) {
  // Direction 1 takes off the item in a worn slot, direction 2 wears the item in a bag slot, and
  // other values are refused. Nothing is moved here: the worn slots and the bag change through
  // EquipItem and RemoveItem.
  if (IsDead()) {
    ShowNotice(1502);
    return 0;
  }
  if (m_eState == STATE_BUSY) {
    ShowNotice(1516);
    return 0;
  }
  if (byDirection == 1) {
    if (bySlot >= msc_dwEquipSlots) return 0;
    // The item taken off has to land in the bag, so a full bag refuses the request.
    if (m_Bag.IsFull() != 0) {
      ShowNotice(1802);
      return 0;
    }
  } else if (byDirection == 2) {
    CVLMClient_Item* pItem = m_Bag.GetItem(bySlot);
    if (pItem == nullptr) return 0;
    const DWORD dwSort = pItem->Sort();
    // Only these two sorts are tested with CanWear; other sorts, such as mounts, pass on without
    // it.
    if ((dwSort == CVLMCommon_Item::SORT_EQUIP || dwSort == CVLMCommon_Item::SORT_SHENQI) && m_Equip.CanWear(pItem) == 0) return 0;
    if (pItem->m_byBind == 0 && IsBindOnEquip(pItem->m_dwTypeID) != 0) {
      if (g_Global.m_PWD2.CheckLock() == 0) return 0;
      // The box's OK wears it (parameter 2 of -1: no worn slot named).
      g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(vlm_markup::MarkupText(ClientText(1509)), 6, bySlot, -1);
      // Returns 1 although nothing has been sent yet: the box is open and its OK carries on. This
      // path ignores bSend.
      return 1;
    }
  } else {
    return 0;
  }
  if (bSend != 0) SendUseItem(byDirection, bySlot);
  return 1;
}

// Puts an item into a worn slot and brings the look and the windows in line. The returned item
// belongs to the caller: it is either the slot's former item or, when nothing was taken, pItem
// itself. A null pItem empties the slot.
CVLMClient_Item* CVLMClient_Hero::EquipItem(CVLMClient_Item* pItem, BYTE bySlot, int bPlaySound) {
  (void)bPlaySound;
  // A slot past the worn slots, or no soul to wear it: nothing is taken.
  if (bySlot >= msc_dwEquipSlots || m_YuanShen.GetCurrentSoul() == nullptr) return pItem;
  // Equipment shows on the hero and on its preview model, with its strengthening level.
  if (const auto* pEquip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem)) {
    // Only a CVLMClient_ItemEquip changes the look here; for a null item or a mount the cast gives
    // null and the look stays.
    SetEquipLook(pItem->m_dwTypeID, bySlot, pEquip->m_byReclaimLevel);
    g_Global.m_GUI_Mgr.m_ModelMgr.SetEquipByID(m_dwID, pItem->m_dwTypeID, bySlot, pEquip->m_byReclaimLevel, 0);
  }
  CVLMClient_Item* pOld = m_Equip.PutItem(pItem, bySlot);
  // The bound mark is set on the client's own copy at once, so later tests of m_byBind no longer
  // ask the binding question for it.
  if (pItem != nullptr && pItem->m_byBind == 0 && IsBindOnEquip(pItem->m_dwTypeID) != 0) pItem->m_byBind = 1;
  // Type 0 empties the slot in the equipment window, just as RemoveItem does.
  const DWORD dwType = pItem != nullptr ? pItem->m_dwTypeID : 0;
  if (CVLMClient_GUI_EquipBag* pWnd = Chain().m_pEquipBag) pWnd->SetItem(bySlot, dwType);
  if (CVLMClient_GUI_AvatarSouls* pSouls = Chain().m_pAvatarSouls) pSouls->OnHeroSlot(bySlot, pItem);
  return pOld;
}

// Takes an item out of the worn slots (container 1) or the bag (container 2) and hands it to the
// caller, who then owns it. Other containers give null and change nothing.
CVLMClient_Item* CVLMClient_Hero::RemoveItem(int nContainer, BYTE bySlot) {
  CVLMClient_Item* pItem = nullptr;
  if (nContainer == 1) {
    if (bySlot >= msc_dwEquipSlots) return nullptr;
    // Type 0 removes the slot's look from the hero, and the next line does the same on the preview
    // model.
    SetEquipLook(0, bySlot, 0);
    g_Global.m_GUI_Mgr.m_ModelMgr.SetEquipByID(m_dwID, 0, bySlot, 0, 0);
    pItem = m_Equip.TakeItem(bySlot);
    if (CVLMClient_GUI_EquipBag* pWnd = Chain().m_pEquipBag) pWnd->SetItem(bySlot, 0);
    if (CVLMClient_GUI_AvatarSouls* pSouls = Chain().m_pAvatarSouls) pSouls->OnHeroSlot(bySlot, nullptr);
  } else if (nContainer == 2) {
    pItem = m_Bag.TakeItem(bySlot);
    if (CVLMClient_GUI_Bag* pWnd = Chain().m_pBag) pWnd->SetItem(bySlot, 0, 0.0);
    // Runs after the item has left the bag, so the refreshed window no longer counts it.
    if (CVLMClient_GUI_DanYao* pWnd = Chain().m_pDanYao) pWnd->RefreshUsable();
  }
  return pItem;
}

// ---- the bag and the containers ----

CVLMClient_Item* CVLMClient_Hero::PutBagItem(CVLMClient_Item* pItem, BYTE bySlot, double dCooldown, int bPlaySound) {
  (void)bPlaySound;
  // msc_byNone asks for the first free slot instead of a fixed one.
  if (bySlot == CVLMClient_Bag::msc_byNone) bySlot = m_Bag.FirstFreeSlot();
  // A slot past the bag, or a full bag: nothing is taken.
  if (bySlot >= msc_dwBagSlots) return pItem;
  // The slot's former item is not freed here but returned, so a caller that drops the result leaks
  // it.
  CVLMClient_Item* pOld = m_Bag.PutItem(pItem, bySlot);
  if (pItem != nullptr && pItem->m_dwPlace == 2) {
    // Place 2 is the bag, and m_byPlaceKind is then the item's bag slot, the same field
    // SwapBagSlots keeps up to date.
    if (CVLMClient_GUI_Bag* pWnd = Chain().m_pBag) pWnd->SetItem(pItem->m_byPlaceKind, pItem->m_dwTypeID, dCooldown);
  }
  return pOld;
}

void CVLMClient_Hero::SwapBagSlots(BYTE a, BYTE b) {
  CVLMClient_Item* pA = m_Bag.GetItem(a);
  CVLMClient_Item* pB = m_Bag.GetItem(b);
  // Both slots must hold an item; moving an item into an empty slot is not handled here.
  if (pA == nullptr || pB == nullptr || a == b) return;
  // The slots are written directly, so each item's own record of its place has to be changed by
  // hand as well. Swapping slots 3 and 7, the item from 3 must now say 7 and the other 3, or later
  // window updates would go to the wrong slot.
  m_Bag.m_pSlots[a] = pB;
  m_Bag.m_pSlots[b] = pA;
  pA->m_byPlaceKind = b;
  pB->m_byPlaceKind = a;
  if (CVLMClient_GUI_Bag* pWnd = Chain().m_pBag) {
    // Cooldowns belong to the item type, not the slot, so each is asked anew for the type now
    // shown there.
    pWnd->SetItem(a, pB->m_dwTypeID, GetItemCD(pB->m_dwTypeID));
    pWnd->SetItem(b, pA->m_dwTypeID, GetItemCD(pA->m_dwTypeID));
  }
}

void CVLMClient_Hero::PutOnBooth(BYTE byBagSlot, BYTE byBoothSlot, DWORD dwPrice) {
  // The booth only refers to a bag slot; the item stays in the bag and the bag goes on owning it.
  // When SetSlot refuses, the window is left as it was.
  if (!m_Booth.SetSlot(byBagSlot, dwPrice, byBoothSlot)) return;
  CVLMClient_Item* pItem = m_Bag.GetItem(byBagSlot);
  if (CVLMClient_GUI_Booth* pWnd = Chain().m_pBooth) pWnd->SetItem(pItem, byBoothSlot);
}

void CVLMClient_Hero::TakeOffBooth(BYTE byBoothSlot) {
  if (!m_Booth.HasSlotItem(byBoothSlot)) return;
  // The bag slot has to be read before ClearSlot below empties the booth slot, as it is the only
  // link back to the item's place in the bag.
  const BYTE byBagSlot = m_Booth.GetSlot(byBoothSlot)->byBagSlot;
  if (CVLMClient_GUI_Bag* pWnd = Chain().m_pBag) {
    // Makes the bag slot usable again and sets its icon back to frame 0.
    pWnd->EnableSlot(byBagSlot, 1);
    if (CRXGUI_ImageList* pIcon = pWnd->GetSlotIcon(byBagSlot)) pIcon->SetFrame(0);
  }
  m_Booth.ClearSlot(byBoothSlot);
  if (CVLMClient_GUI_Booth* pWnd = Chain().m_pBooth) {
    pWnd->ClearSlot(byBoothSlot);
    pWnd->ClearPriceText();
  }
}

CVLMClient_Item* CVLMClient_Hero::PutTradePartnerItem(CVLMClient_Item* pItem, BYTE bySlot) {
  // As with the other containers, a slot outside the range hands the item itself back. The caller
  // must therefore compare the result with what it passed in before freeing it.
  if (!CVLMClient_Trade::IsSlot(bySlot)) return pItem;
  CVLMClient_Item* pOld = m_Trade.PutPartnerItem(pItem, bySlot);
  // A null item empties the partner's slot in the store only; the trade window is not touched in
  // that case.
  if (pItem == nullptr) return pOld;
  if (CVLMClient_GUI_Trade* pWnd = Chain().m_pTrade) {
    pWnd->SetItem(pItem, bySlot);
    pWnd->SetLock(100, 0);
  }
  return pOld;
}

CVLMClient_Item* CVLMClient_Hero::PutVendorItem(CVLMClient_Item* pItem, BYTE bySlot) {
  if (!CVLMClient_Vendor::IsSlot(bySlot)) return pItem;
  CVLMClient_Item* pOld = m_Vendor.PutSlot(pItem, bySlot, 0);
  // A null item clears the stock slot without a change in the vendor window.
  if (pItem == nullptr) return pOld;
  if (CVLMClient_GUI_Vendor* pWnd = Chain().m_pVendor) pWnd->SetItem(pItem, bySlot);
  return pOld;
}

CVLMClient_Item* CVLMClient_Hero::PutStorageItem(CVLMClient_Item* pItem, BYTE bySlot, int bPlaySound) {
  // Unlike the trade and vendor versions, a null item does nothing here, so this method cannot
  // empty a storage slot.
  if (pItem == nullptr) return nullptr;
  if (bySlot >= CVLMClient_Storage::msc_bySlots) return pItem;
  CVLMClient_Item* pOld = m_Storage.PutItem(pItem, bySlot);
  if (CVLMClient_GUI_Storage* pWnd = Chain().m_pStorage) pWnd->SetItem(pItem, bPlaySound);
  return pOld;
}

// ---- the active soul shown anew ----

void CVLMClient_Hero::RefreshEquipment() {
  if (CVLMClient_GUI_EquipBag* pWnd = Chain().m_pEquipBag) {
    // All slots are blanked first because the loop below skips empty ones; otherwise items of the
    // soul shown before would stay in the window.
    for (BYTE i = 0; i < msc_dwEquipSlots; ++i) pWnd->SetItem(i, 0);
  }
  for (BYTE i = 0; i < msc_dwEquipSlots; ++i) {
    CVLMClient_Item* pItem = m_Equip.GetItem(i);
    if (pItem == nullptr) continue;
    // The item goes back into the slot it already holds, just to run the look, preview and window
    // updates of EquipItem.
    CVLMClient_Item* pOld = EquipItem(pItem, i, 0);
    // The slot may hand back the very item just put in. Freeing that one would leave the worn slot
    // pointing at deleted memory, so only a different item is deleted.
    if (pOld != nullptr && pOld != pItem) CVLMClient_Core_Global::DeleteClientItem(pOld);
    // A worn mount rides again with the hero's scale and the mount's tilt.
    const auto* pMount = dynamic_cast<const CVLMClient_ItemZuoQi*>(pItem);
    // The mount model is loaded only while the hero is riding and the mount's level is above 0.
    // Scale and tilt are set only after a successful load.
    if (pMount != nullptr && m_bMounted != 0 && pMount->m_byQiangHuaLevel > 0 &&
        m_Zuoqi.Load(pItem->m_dwTypeID, pMount->m_byQiangHuaLevel, this) != 0) {
      m_Zuoqi.SetScale(m_fScale);
      m_dwAlignMode = m_Zuoqi.m_dwAlignMode;
    }
  }
  if (m_bTint != 0) SetColor(0.5f, 1.0f, 1.0f, 1.0f);
}

void CVLMClient_Hero::RelearnSkills() {
  CVLMClient_YuanShen::CSoul* pSoul = m_YuanShen.GetCurrentSoul();
  if (pSoul == nullptr) return;
  // A copy: AddSkill writes into the map it walks. The skill window starts from the class's
  // columns, and the soul's skills fill them without being marked new.
  const std::map<DWORD, double> mapSkills = pSoul->mapSkillCD;
  CVLMClient_GUI_SkillHelper& helper = Chain().m_SkillHelper;
  // Rebuild comes before m_pSkill is tested and filled, since the skills below are added to the
  // rebuilt window.
  helper.Rebuild(GetTypeID());
  // Marking is off only during the loop and must be switched on again at the end, or skills
  // learned later would not be marked as new.
  if (helper.m_pSkill != nullptr) helper.m_pSkill->m_bMarkNew = 0;
  for (const auto& entry : mapSkills) {
    // Each skill is added with the cooldown stored in the soul, before the bar and the skill
    // window are told to show that cooldown.
    AddSkill(entry.first, entry.second, true);
    if (CVLMClient_GUI_Base* pBar = Chain().m_pBase) pBar->StartSlotCooldown(entry.first);
    Chain().m_SkillHelper.StartCooldown(entry.first);
    const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(entry.first);
    // The common cooldown is started only for a skill that belongs to at least one common group.
    if (pRow != nullptr && !pRow->m_setCommonCDGroup.empty() && Chain().m_pBase != nullptr) Chain().m_pBase->StartCommonCooldown();
  }
  if (helper.m_pSkill != nullptr) helper.m_pSkill->m_bMarkNew = 1;
}

void CVLMClient_Hero::RefreshFateStars() {
  if (CVLMClient_GUI_MingGeBag* pWnd = Chain().m_pMingGeBag) pWnd->RefreshAll();
}

// ---- the shortcut bar ----

void CVLMClient_Hero::SetShortcut(DWORD dwID, BYTE bySlot, int nType, int bSend) {
  // The type travels as one byte, so a value outside 0 to 255 is refused rather than cut short.
  if (bySlot >= msc_dwShortcutSlots || nType < 0 || nType > 255) return;
  // bSend also decides whether the hero's own record is written. With 0 only the bar is drawn,
  // which is how RefreshShortcuts and RemoveShortcut use it.
  if (bSend != 0) m_Base.SetSlot(dwID, bySlot, static_cast<BYTE>(nType));
  double dElapsed = 0.0;
  DWORD dwCount = 0;
  int bCountShown = 0;
  if (nType == 1) {
    dElapsed = GetItemCD(dwID);
    dwCount = m_Bag.GetItemCount(dwID);
    // Only items show a count; for a skill the count stays 0 and hidden.
    bCountShown = 1;
  } else if (nType == 2) {
    if (const CVLMCommon_Table_Skill* pRow = CVLMCommon::m_TableSkillMgr.Query(dwID)) {
      const double dRemaining = QuerySkill(dwID);
      // The bar wants the time already passed, while QuerySkill gives the time left. A cooldown of
      // 10 with 3 left gives 7. A negative rest is taken as 0, so a ready skill gives the full 10.
      dElapsed = pRow->m_dCD - (dRemaining > 0.0 ? dRemaining : 0.0);
    }
  }
  if (CVLMClient_GUI_Base* pBar = Chain().m_pBase) {
    pBar->SetSlot(bySlot, dwID, nType);
    pBar->SetSlotCooldown(bySlot, dElapsed);
    pBar->SetSlotCount(bySlot, dwCount, bCountShown);
  }
  if (bSend != 0) SendShortcut(static_cast<BYTE>(nType), dwID, bySlot);
}

void CVLMClient_Hero::RemoveShortcut(BYTE bySlot) {
  const CVLMClient_Base::SLOT* pSlot = m_Base.GetSlot(bySlot);
  // An empty slot, or one the bar does not have, sends nothing.
  if (pSlot == nullptr || pSlot->m_byType == 0) return;
  const DWORD dwID = pSlot->m_dwID;
  const BYTE byType = pSlot->m_byType;
  // The mount skill stays on the bar while it is there only once.
  if (byType == 2 && dwID == msc_dwMountSkill && m_Base.CountSlots(dwID, 2) == 1) {
    // Draws the slot again from the kept record instead of clearing it, without a request.
    SetShortcut(dwID, bySlot, byType, 0);
    return;
  }
  // Type 0 tells the server that the slot is now empty; the record and the bar are cleared right
  // after, without waiting for an answer.
  SendShortcut(0, dwID, bySlot);
  m_Base.ClearSlot(bySlot);
  if (CVLMClient_GUI_Base* pBar = Chain().m_pBase) pBar->ClearSlot(bySlot);
}

void CVLMClient_Hero::RefreshShortcuts() {
  for (BYTE i = 0; i < msc_dwShortcutSlots; ++i) {
    const CVLMClient_Base::SLOT* pSlot = m_Base.GetSlot(i);
    if (pSlot != nullptr && pSlot->m_byType != 0) {
      // bSend is 0 because the records are the source here: the bar is redrawn from them and no
      // request goes out for each slot.
      SetShortcut(pSlot->m_dwID, i, pSlot->m_byType, 0);
    } else if (CVLMClient_GUI_Base* pBar = Chain().m_pBase) {
      // Empty slots are cleared explicitly, so that no icon from an earlier state of the bar
      // remains.
      pBar->ClearSlot(i);
    }
  }
}
