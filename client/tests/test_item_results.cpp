// The server's answers to the item requests (2, 17, 26, 34, 72, 95, 106, 261, 534, 541,
// 600), built byte by byte and dispatched by the game object of an offline world: released
// slots, the hero's equipment and bag after use, moves, merges, counts and removals, the
// result texts, and hostile slots, counts and cut messages. Every message lies in a buffer
// of exactly its length, so a read past it is a sanitizer fault; freed items are checked by
// the leak checker.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "VLClient_World.h"
#include "VLMClient_Equip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_EquipDurable.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_StandIn.h"
#include "VLMClient_GUI_Storage.h"

namespace {

using vlt::Bits;
// Named apart: another unit of a unity batch may have a Msg of its own.
using ItemMsg = vlt::Msg;

const DWORD kPotion = 301001;  // stack 20, cooldown 1.5
const DWORD kHat = 501001;     // equipment (its row allows slots 6 and 7 here)
const DWORD kRing = kHat;
const DWORD kHorse = 701001;
const DWORD kGod = 1001001;    // sort 10, sub-sort 1

class ItemResults : public vlt::World {
protected:
  void SetUp() override {
    World::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(chain().m_pBag, nullptr);
    ASSERT_NE(g.m_GUI_Mgr.m_ModalChain.m_pRolling, nullptr);
    hero().m_YuanShen.SetCurrent(nullptr, 0);
    // The result texts (UTF-16LE rows appended to the client's text table).
    const std::u16string rows = u"1502\t满\t1\r\n1516\t不能\t1\r\n1534\t开格\t0\r\n1535\t解锁\t0\r\n1538\t毁\t1\r\n";
    {
      std::ofstream file(m_Engine->m_Folder / "table" / "client" / "showinfo.txt", std::ios::binary | std::ios::app);
      file.write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * 2));
    }
    g.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    ASSERT_NE(CVLMCommon::m_TableItemMgr.Query(kPotion), nullptr);
    ASSERT_NE(CVLMCommon::m_TableItemMgr.Query(kHorse), nullptr);
    ASSERT_NE(CVLMCommon::m_TableItemMgr.Query(kGod), nullptr);
    // The hat of the client's tables, worn as a ring (slots 6 and 7).
    auto* ring = dynamic_cast<CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(kRing));
    ASSERT_NE(ring, nullptr);
    ring->m_bySlotCount = 2;
    ring->m_Slots.Resize(0);
    ring->m_Slots.Append() = 6;
    ring->m_Slots.Append() = 7;
    Send(ItemMsg(26).U8(49));
    ASSERT_EQ(hero().m_Bag.m_dwOpenSlots, 49u);
  }

  CVLMClient_Hero& hero() { return *g.m_pHero; }
  CVLMClient_Item* Make(DWORD dwTypeID, DWORD dwID, BYTE byCount = 1, BYTE byBind = 0) {
    CItem2Client r;
    r.Init(dwTypeID, dwID, byCount, 0);
    r.m_byFlag = byBind;
    r.m_dwTime = 0xFFFFFFFFu;
    return g.NewItem(&r);
  }
  CVLMClient_Item* InBag(DWORD dwTypeID, DWORD dwID, BYTE bySlot, BYTE byCount = 1, BYTE byBind = 0) {
    CVLMClient_Item* item = Make(dwTypeID, dwID, byCount, byBind);
    EXPECT_EQ(hero().PutBagItem(item, bySlot, 0.0, 0), nullptr);
    return item;
  }
  CVLMClient_Item* Worn(DWORD dwTypeID, DWORD dwID, BYTE bySlot) {
    CVLMClient_Item* item = Make(dwTypeID, dwID);
    EXPECT_EQ(hero().EquipItem(item, bySlot, 0), nullptr);
    return item;
  }
  DWORD BagID(BYTE bySlot) {
    CVLMClient_Item* item = hero().m_Bag.GetItem(bySlot);
    return item != nullptr ? item->m_dwID : 0;
  }
  DWORD WornID(BYTE bySlot) {
    CVLMClient_Item* item = hero().m_Equip.GetItem(bySlot);
    return item != nullptr ? item->m_dwID : 0;
  }
  int BagCount(BYTE bySlot) {
    CVLMClient_Item* item = hero().m_Bag.GetItem(bySlot);
    return item != nullptr ? item->m_byCount : -1;
  }
  std::wstring Text(int nID) {
    const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(nID);
    return row != nullptr ? row->m_wstrText : L"(no text " + std::to_wstring(nID) + L")";
  }
  std::wstring& Rolling() { return g.m_GUI_Mgr.m_ModalChain.m_pRolling->m_strText; }
  // A bag slot held by a request (its button disabled, its icon greyed) or free again.
  bool Held(BYTE bySlot) {
    CVLMClient_GUI_Bag& bag = *chain().m_pBag;
    return bag.GetSlotButton(bySlot)->IsDisable() != 0 && bag.GetSlotIcon(bySlot)->m_dwFrame == 1;
  }
  bool Free(BYTE bySlot) {
    CVLMClient_GUI_Bag& bag = *chain().m_pBag;
    return bag.GetSlotButton(bySlot)->IsDisable() == 0 && bag.GetSlotIcon(bySlot)->m_dwFrame == 0;
  }
  std::wstring Caption(BYTE bySlot) { return chain().m_pBag->GetSlotButton(bySlot)->m_strText; }
  bool Called(CVLMClient_GUI_StandIn* wnd, const std::string& call) {
    return std::find(wnd->m_Calls.begin(), wnd->m_Calls.end(), call) != wnd->m_Calls.end();
  }
  static ItemMsg Use(BYTE byContainer, BYTE bySlot, BYTE byResult) {
    return std::move(ItemMsg(72).U8(byContainer).U8(bySlot).U8(byResult));
  }
  static ItemMsg Move(BYTE a, BYTE aSlot, BYTE b, BYTE bSlot, BYTE byResult) {
    return std::move(ItemMsg(106).U8(a).U8(aSlot).U8(b).U8(bSlot).U8(byResult));
  }

};

}  // namespace

// A bag slot greyed by the hero's use request is enabled again, with frame 0, by the
// server's answer, whatever its result; an answer for another slot leaves it greyed.
TEST_F(ItemResults, UseAnswerReleasesTheGreyedBagSlot) {
  InBag(kPotion, 21, 3, 5);
  for (BYTE byResult : {0, 3, 9}) {
    SCOPED_TRACE(int(byResult));
    hero().m_mapItemCD.clear();
    hero().UseBagItemConfirmed(3);
    ASSERT_TRUE(Held(3));
    Send(Use(2, 4, byResult));
    EXPECT_TRUE(Held(3));
    Send(Use(2, 3, byResult));
    EXPECT_TRUE(Free(3));
  }
}

// Consumed amounts, the last of a stack used with its cooldown, the use texts, and slots
// the bag does not open.
TEST_F(ItemResults, ConsumablesAndTheirTexts) {
  CVLMClient_GUI_Bag& bag = *chain().m_pBag;
  InBag(kPotion, 11, 0, 3);
  EXPECT_EQ(Caption(0), L"3");
  hero().m_Base.SetSlot(kPotion, 4, 1);
  chain().m_pBase->m_dSlotElapsed[4] = -1.0;
  Rolling().clear();
  bag.EnableSlot(0, 0);
  Send(ItemMsg(2).U8(0).U8(255));
  EXPECT_EQ(BagCount(0), 3);
  EXPECT_EQ(Rolling(), Text(1502));
  EXPECT_TRUE(Free(0));
  Send(ItemMsg(2).U8(0).U8(1));
  EXPECT_EQ(BagCount(0), 2);
  EXPECT_EQ(Caption(0), L"2");
  Send(Use(2, 0, 0));
  EXPECT_EQ(BagCount(0), 1);
  Send(Use(2, 0, 0));
  EXPECT_EQ(hero().m_Bag.GetItem(0), nullptr);  // removed and freed
  EXPECT_DOUBLE_EQ(hero().m_mapItemCD[kPotion], 1.5);
  EXPECT_DOUBLE_EQ(hero().GetItemCD(kPotion), 0.0);
  // The potion's slot 4 restarted its cooldown.
  EXPECT_GT(chain().m_pBase->m_dSlotElapsed[4], 0.0);
  EXPECT_LT(chain().m_pBase->m_dSlotElapsed[4], 0.01);
  InBag(kPotion, 12, 1, 5);
  const struct {
    BYTE result;
    int text;  // 0: no text
  } results[] = {{3, 1502}, {4, 1516}, {5, 1516}, {2, 0}, {9, 0}};
  for (const auto& r : results) {
    Rolling().clear();
    bag.EnableSlot(1, 0);
    Send(Use(2, 1, r.result));
    EXPECT_EQ(Rolling(), r.text != 0 ? Text(r.text) : std::wstring()) << int(r.result);
    EXPECT_EQ(BagCount(1), 5);
    EXPECT_TRUE(Free(1));
  }
  // Hostile slots: beyond the open slots and beyond the bag; a short message.
  hero().m_Bag.m_pSlots[60] = Make(kPotion, 13, 4);
  for (BYTE slot : {BYTE(60), BYTE(200), BYTE(255)}) {
    Send(Use(2, slot, 0));
    Send(ItemMsg(2).U8(slot).U8(1));
  }
  EXPECT_EQ(hero().m_Bag.m_pSlots[60]->m_byCount, 4);
  Send(Use(2, 1, 0).Cut(6));
  EXPECT_EQ(BagCount(1), 5);
  // Slot counts: out of range is ignored; the opening texts.
  Rolling().clear();
  Send(ItemMsg(26).U8(148));
  EXPECT_EQ(hero().m_Bag.m_dwOpenSlots, 49u);
  EXPECT_EQ(Rolling(), std::wstring());
  bag.m_OpenSlotPending = 1;
  bag.m_OpenSlotSeconds = 40;
  Send(ItemMsg(26).U8(98));
  EXPECT_EQ(hero().m_Bag.m_dwOpenSlots, 98u);
  EXPECT_EQ(Rolling(), Text(1534));
  // The purchase answered: nothing waits, the count starts again for the next slot.
  EXPECT_EQ(bag.m_OpenSlotPending, 0);
  EXPECT_EQ(bag.m_OpenSlotSeconds, 0u);
  EXPECT_EQ(hero().m_Bag.GetItem(60)->m_dwID, 13u);
}

// Worn in the allowed slot that is free, or the first one; the displaced item goes into the
// bag slot that was used; mounts to 13; sort-10 items to 2 or 12; taken off into the bag.
TEST_F(ItemResults, UsingWornItems) {
  InBag(kRing, 21, 0);
  InBag(kRing, 22, 1);
  InBag(kRing, 23, 2);
  Send(Use(2, 0, 0));
  Send(Use(2, 1, 0));
  EXPECT_EQ(WornID(6), 21u);
  EXPECT_EQ(WornID(7), 22u);
  Send(Use(2, 2, 0));
  EXPECT_EQ(WornID(6), 23u);
  EXPECT_EQ(BagID(2), 21u);  // the displaced ring in the freed slot
  EXPECT_EQ(hero().m_Bag.GetItem(2)->m_dwPlace, 2u);
  ASSERT_NE(chain().m_pEquipBag->GetSlotButton(6), nullptr);
  EXPECT_EQ(chain().m_pEquipBag->GetSlotButton(6)->IsDisable(), 0);  // the worn ring's slot given back
  InBag(kHorse, 24, 3);
  Send(Use(2, 3, 0));
  EXPECT_EQ(WornID(13), 24u);
  // Slot 2 empty and slot 12 holding the same sub-sort: 12.
  Worn(kGod, 25, 12);
  InBag(kGod, 26, 4);
  Send(Use(2, 4, 0));
  EXPECT_EQ(WornID(12), 26u);
  EXPECT_EQ(BagID(4), 25u);
  // Slot 2 holding the same sub-sort: slot 2, the older item into the freed bag slot.
  Send(Move(1, 12, 1, 2, 0));
  EXPECT_EQ(WornID(2), 26u);
  EXPECT_EQ(WornID(12), 0u);
  InBag(kGod, 27, 5);
  Send(Use(2, 5, 0));
  EXPECT_EQ(WornID(2), 27u);
  EXPECT_EQ(BagID(5), 26u);
  // Taken off into the first free bag slot.
  Send(Use(1, 13, 0));
  EXPECT_EQ(WornID(13), 0u);
  EXPECT_EQ(BagID(0), 24u);
  ASSERT_NE(chain().m_pEquipBag->GetSlotButton(13), nullptr);
  EXPECT_EQ(chain().m_pEquipBag->GetSlotButton(13)->IsDisable(), 0);
  // Worn slots beyond 14 and result 3.
  Send(Use(1, 15, 0));
  Rolling().clear();
  Send(Use(1, 2, 3));
  EXPECT_EQ(Rolling(), Text(1502));
  EXPECT_EQ(WornID(2), 27u);
}

// Moves: merges under the stack limit, swaps, empty targets, between the body and the bag;
// results other than 0 and hostile slots only release.
TEST_F(ItemResults, MovesMergesAndSwaps) {
  CVLMClient_GUI_Bag& bag = *chain().m_pBag;
  InBag(kPotion, 31, 0, 15);
  InBag(kPotion, 32, 1, 10);
  bag.EnableSlot(0, 0);
  bag.EnableSlot(1, 0);
  Send(Move(2, 0, 2, 1, 0));
  EXPECT_EQ(BagCount(1), 20);
  EXPECT_EQ(BagCount(0), 5);
  EXPECT_TRUE(Free(0));
  EXPECT_TRUE(Free(1));
  EXPECT_EQ(Caption(0), L"5");
  EXPECT_EQ(Caption(1), L"20");
  // Onto a full stack: the two swap.
  Send(Move(2, 0, 2, 1, 0));
  EXPECT_EQ(BagID(0), 32u);
  EXPECT_EQ(BagID(1), 31u);
  EXPECT_EQ(BagCount(0), 20);
  EXPECT_EQ(BagCount(1), 5);
  // Both fit: the source is freed.
  InBag(kPotion, 33, 2, 4);
  Send(Move(2, 2, 2, 1, 0));
  EXPECT_EQ(BagCount(1), 9);
  EXPECT_EQ(BagID(2), 0u);
  // Bound and unbound do not merge: they swap.
  InBag(kPotion, 34, 3, 2, 1);
  Send(Move(2, 3, 2, 1, 0));
  EXPECT_EQ(BagID(1), 34u);
  EXPECT_EQ(BagID(3), 31u);
  // An empty target.
  Send(Move(2, 3, 2, 10, 0));
  EXPECT_EQ(BagID(10), 31u);
  EXPECT_EQ(BagID(3), 0u);
  // Bag to body and back, body to body.
  InBag(kHat, 35, 4);
  Send(Move(2, 4, 1, 1, 0));
  EXPECT_EQ(WornID(1), 35u);
  InBag(kHat, 36, 5);
  Send(Move(2, 5, 1, 1, 0));
  EXPECT_EQ(WornID(1), 36u);
  EXPECT_EQ(BagID(5), 35u);  // the displaced hat in the freed bag slot
  Send(Move(1, 1, 2, 5, 0));
  EXPECT_EQ(WornID(1), 35u);  // swapped with the bag slot's hat
  EXPECT_EQ(BagID(5), 36u);
  Send(Move(1, 1, 1, 3, 0));
  EXPECT_EQ(WornID(3), 35u);
  EXPECT_EQ(WornID(1), 0u);
  Worn(kRing, 37, 1);
  Send(Move(1, 1, 1, 3, 0));
  EXPECT_EQ(WornID(3), 37u);
  EXPECT_EQ(WornID(1), 35u);
  // Refused results and hostile slots change nothing.
  Send(Move(2, 0, 2, 1, 1));
  Send(Move(2, 0, 2, 60, 0));
  Send(Move(2, 0, 2, 200, 0));
  Send(Move(2, 0, 1, 15, 0));
  Send(Move(1, 15, 2, 7, 0));
  Send(Move(9, 0, 2, 1, 0));
  Send(Move(2, 0, 2, 1, 0).Cut(8));
  EXPECT_EQ(BagID(0), 32u);
  EXPECT_EQ(BagID(1), 34u);
  EXPECT_EQ(WornID(1), 35u);
}

// Counts, destruction, durability, sorting and the bag's slot unlocking.
TEST_F(ItemResults, CountsDestructionDurabilityAndUnlocking) {
  CVLMClient_GUI_Bag& bag = *chain().m_pBag;
  InBag(kPotion, 41, 0, 5);
  InBag(kPotion, 42, 1, 5);
  InBag(kHat, 43, 2);
  Worn(kHat, 44, 1);
  Send(ItemMsg(34).U8(2).U8(0).U8(1).U8(0).U32(7));
  EXPECT_EQ(BagCount(0), 7);
  Send(ItemMsg(34).U8(2).U8(0).U8(1).U8(1).U32(0));  // skipped
  EXPECT_EQ(BagCount(0), 7);
  Send(ItemMsg(34).U8(2).U8(0).U8(2).U8(0).U32(0));  // two entries announced, one there
  EXPECT_EQ(BagCount(0), 7);
  Send(ItemMsg(34).U8(2).U8(0).U8(1).U8(0).U32(0));
  EXPECT_EQ(BagID(0), 0u);
  Send(ItemMsg(34).U8(1).U8(1).U8(1).U8(0).U32(0));
  EXPECT_EQ(WornID(1), 0u);
  Send(ItemMsg(34).U8(2).U8(250).U8(1).U8(0).U32(0));
  // Destroy: texts by result, 0 removes.
  Rolling().clear();
  Send(ItemMsg(95).U8(1).U8(1));
  EXPECT_EQ(Rolling(), Text(1538));
  Send(ItemMsg(95).U8(1).U8(3));
  EXPECT_EQ(Rolling(), Text(1502));
  Send(ItemMsg(95).U8(1).U8(0));
  EXPECT_EQ(BagID(1), 0u);
  Send(ItemMsg(95).U8(1).U8(0));  // nothing there any more
  Send(ItemMsg(95).U8(200).U8(0));
  // Durability of a bag item and of a worn one.
  Send(ItemMsg(600).U8(2).U8(2).U32(4567));
  EXPECT_EQ(dynamic_cast<CVLMClient_ItemEquip*>(hero().m_Bag.GetItem(2))->m_dwNaiJiu, 4567u);
  Worn(kHat, 45, 1);
  Send(ItemMsg(600).U8(1).U8(1).U32(99));
  EXPECT_EQ(dynamic_cast<CVLMClient_ItemEquip*>(hero().m_Equip.GetItem(1))->m_dwNaiJiu, 99u);
  // A worn piece at 1 of its shown durability: the warning's yellow mark, when 1 is below
  // 15 % of the row's maximum.
  const auto* hatRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(kHat));
  ASSERT_NE(hatRow, nullptr);
  const int yellow = 1 < static_cast<int>(hatRow->m_wNaiJiuMax * 0.15) ? 1 : 0;
  EXPECT_EQ(chain().m_pEquipDurable->IsShow(), yellow);
  EXPECT_EQ(chain().m_pEquipDurable->Query(101)->m_bShow, yellow);
  Send(ItemMsg(600).U8(1).U8(1).U32(5).Cut(9));
  EXPECT_EQ(dynamic_cast<CVLMClient_ItemEquip*>(hero().m_Equip.GetItem(1))->m_dwNaiJiu, 99u);
  Send(ItemMsg(600).U8(1).U8(99).U32(5));
  // Sorting done, slot unlocking by time.
  bag.m_SortPending = 1;
  chain().m_pStorage->m_bSorting = 1;
  Send(ItemMsg(17).U8(2));
  EXPECT_EQ(bag.m_SortPending, 0);
  Send(ItemMsg(17).U8(3));
  EXPECT_EQ(chain().m_pStorage->m_bSorting, 0u);
  bag.m_OpenSlotPending = 1;
  Rolling().clear();
  Send(ItemMsg(261).U8(1).U32(300));
  EXPECT_EQ(bag.m_OpenSlotPending, 0);
  EXPECT_EQ(bag.m_OpenSlotSeconds, 300u);
  EXPECT_EQ(Rolling(), Text(1535));
  Send(ItemMsg(261).U8(1).U32(5).Cut(8));
  EXPECT_EQ(bag.m_OpenSlotSeconds, 300u);
  bag.m_OpenSlotPending = 1;
  g.m_SpecialTask.SetDiv(1033, L"背包格子可以开启了", 0, 0, 40, -140, 0, 14, 0);
  g.m_SpecialTask.ShowHint(1033, -1, &bag);
  ASSERT_EQ(g.m_SpecialTask.m_mapHints.count(1033), 1u);
  EXPECT_EQ(g.m_SpecialTask.m_mapHints[1033]->Arrow.m_bShow, 1);
  Send(ItemMsg(534).U8(50));
  EXPECT_EQ(hero().m_Bag.m_dwOpenSlots, 50u);
  EXPECT_EQ(bag.m_OpenSlotSeconds, 0u);
  EXPECT_EQ(bag.m_OpenSlotPending, 0);
  EXPECT_EQ(g.m_SpecialTask.m_mapHints[1033]->Arrow.m_bShow, 0);  // the guide's hint hidden
  Send(ItemMsg(534).U8(200));
  EXPECT_EQ(hero().m_Bag.m_dwOpenSlots, 50u);
  Rolling().clear();
  auto* stall = dynamic_cast<CRXGUI_Button*>(bag.Query(3500));
  ASSERT_NE(stall, nullptr);
  stall->Disable(1);
  bag.m_LockedButton = 3500;
  Send(ItemMsg(541).U8(0));
  EXPECT_EQ(Rolling(), Text(1535));
  EXPECT_EQ(stall->IsDisable(), 0);
  EXPECT_EQ(bag.m_LockedButton, -1);
  // Every handler with only its header: nothing happens.
  for (WORD type : {2, 17, 26, 34, 72, 95, 106, 261, 534, 600}) Send(ItemMsg(type));
  EXPECT_EQ(hero().m_Bag.m_dwOpenSlots, 50u);
  EXPECT_EQ(BagID(2), 43u);
}
