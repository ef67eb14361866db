// The warehouse state: put and take, and the deposit, withdrawal and move answers of the
// plug (merge with overflow, a different bound flag swaps, a move onto its own slot).
#include <cstring>
#include <vector>

#include "ActorTest_Player.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "TableSupport.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugStorage.h"
#include "VLMClient_Storage.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

const DWORD kStoredPotion = 301001;  // stack 20

// Gives each test an item table with one potion row, a hero with 10 opened bag slots and 3 opened
// warehouse slots, and a plug to feed messages to. Three slots are enough to reach a full
// warehouse quickly.
class StorageTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kStoredPotion, L"药水"));
    // The table files have to be written before the table manager's Init is called.
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(10));
    m_pHero->m_Storage.m_byOpenSlots = 3;
    g_Global.m_pHero = m_pHero;
  }
  void TearDown() override {
    // The global pointer is cleared before the hero is destroyed, so it never points to a deleted
    // hero.
    g_Global.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    CVLMCommon::m_TableItemMgr.Quit();
    PlayerTest::TearDown();
  }
  // Each item gets its own ID from the counter. The caller owns the result until a bag or
  // warehouse slot takes it.
  CVLMClient_Item* Make(BYTE count, BYTE bind) {
    CItem2Client r;
    r.Init(kStoredPotion, ++m_dwID, count, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* p = VLMClient_NewItem(&r);
    p->m_byBind = bind;
    return p;
  }
  // Builds a raw message: type in bytes 0 and 1, total length in bytes 2 and 3, body from byte 4,
  // where the plug's cursor starts. A body of two slots gives length 6. It also checks that the
  // plug reports the message as handled.
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // An empty slot counts as 0, which lets the case table describe a source used up by a merge.
  BYTE Count(CVLMClient_Item* p) { return p != nullptr ? p->m_byCount : 0; }
  CVLMClient_Storage& S() { return m_pHero->m_Storage; }

  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_PlugStorage m_Plug;
  DWORD m_dwID = 100;
};

}  // namespace

TEST_F(StorageTest, PutTakeAndAFullWarehouse) {
  EXPECT_TRUE(S().IsEmpty());
  // Slot 255 asks for the first free opened slot, so the three items land in slots 0, 1 and 2.
  for (BYTE n = 0; n < 3; ++n) EXPECT_EQ(S().PutItem(Make(1, 0), 255), nullptr);
  EXPECT_TRUE(S().IsFull());
  EXPECT_EQ(S().FindFreeSlot(), 255);
  CVLMClient_Item* extra = Make(1, 0);
  EXPECT_EQ(S().PutItem(extra, 255), nullptr);  // nothing stored
  // The null result alone does not tell success from a full warehouse; the container still being 0
  // shows that the item was not stored.
  EXPECT_EQ(extra->m_dwPlace, 0u);
  CVLMClient_Item* taken = S().TakeSlot(1);
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->m_dwPlace, 0u);
  EXPECT_EQ(S().TakeSlot(1), nullptr);
  // Both items are outside the warehouse by now, so the hero's destructor would not free them.
  CVLMClient_Core_Global::DeleteClientItem(taken);
  CVLMClient_Core_Global::DeleteClientItem(extra);
}

TEST_F(StorageTest, DepositWithdrawAndMoveMergeOnlyTheSameBoundFlag) {
  struct Case {
    const char* name;
    WORD type;       // 42 deposit (bag 0 → storage 0), 60 withdrawal (storage 0 → bag 0), 104 move (0 → 1)
    BYTE fromCount, fromBind, toCount, toBind;
    BYTE fromAfter, toAfter;  // counts at the source and the target slot after the answer
  } cases[] = {
      {"deposit merges with overflow", 42, 15, 0, 10, 0, 5, 20},
      {"deposit of another bound flag swaps", 42, 15, 1, 10, 0, 10, 15},
      {"withdrawal merges", 60, 5, 1, 4, 1, 0, 9},
      {"withdrawal of another bound flag swaps", 60, 5, 1, 4, 0, 4, 5},
      {"move merges with overflow", 104, 12, 0, 12, 0, 4, 20},
      {"move of another bound flag swaps", 104, 12, 1, 3, 0, 3, 12},
  };
  for (const Case& c : cases) {
    // Clears the warehouse and bag slot 0, the places the cases use, so that no item from the case
    // before affects the next merge.
    S().FreeAll();
    CVLMClient_Item* p = m_pHero->RemoveItem(2, 0);
    if (p != nullptr) CVLMClient_Core_Global::DeleteClientItem(p);
    CVLMClient_Item* from = Make(c.fromCount, c.fromBind);
    CVLMClient_Item* to = Make(c.toCount, c.toBind);
    if (c.type == 42) {
      m_pHero->PutBagItem(from, 0, 0.0, 0);
      S().PutItem(to, 0);
      Offer(42, {0, 0});
      // For the first case 15 + 10 = 25 passes the stack of 20, leaving 5 in the bag. With
      // different bound flags the two items change places, so the counts appear exchanged.
      EXPECT_EQ(Count(m_pHero->GetBagItem(0)), c.fromAfter) << c.name;
      EXPECT_EQ(Count(S().GetItem(0)), c.toAfter) << c.name;
    } else if (c.type == 60) {
      S().PutItem(from, 0);
      m_pHero->PutBagItem(to, 0, 0.0, 0);
      Offer(60, {0, 0});
      EXPECT_EQ(Count(S().GetItem(0)), c.fromAfter) << c.name;
      EXPECT_EQ(Count(m_pHero->GetBagItem(0)), c.toAfter) << c.name;
    } else {
      S().PutItem(from, 0);
      S().PutItem(to, 1);
      Offer(104, {0, 1});
      EXPECT_EQ(Count(S().GetItem(0)), c.fromAfter) << c.name;
      EXPECT_EQ(Count(S().GetItem(1)), c.toAfter) << c.name;
    }
  }
  // A move onto its own slot keeps the item; a refused withdrawal changes nothing.
  S().FreeAll();
  S().PutItem(Make(7, 0), 2);
  Offer(104, {2, 2});
  EXPECT_EQ(Count(S().GetItem(2)), 7);
  Offer(60, {2, 255});
  EXPECT_EQ(Count(S().GetItem(2)), 7);
  Offer(104, {200, 1});  // past the slots: nothing
  // A split of 3 pieces reduces the stored stack from 7 to 4.
  Offer(86, {2, 3});
  EXPECT_EQ(Count(S().GetItem(2)), 4);
  // Amounts are four bytes with the lowest first: 100 in and 30 out leave 70, starting from the
  // new hero's 0.
  Offer(53, {100, 0, 0, 0});
  Offer(91, {30, 0, 0, 0});
  EXPECT_EQ(S().m_dwMoney, 70u);
}
