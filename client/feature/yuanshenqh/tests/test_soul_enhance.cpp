// The soul attribute strengthening: the stones it takes, the chance they sum to, the price,
// the bytes of C2G 272, the answers 353 and 354 (hostile indexes dropped), and the window's
// texts, slots and closing.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_AvatarAddAttrs.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugYuanShenQH.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_YuanShenQH.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_YS_AttrLevel.h"
#include "VLMCommon_Table_YS_AttrLevelGaiLv.h"

using namespace actor_player_test;

namespace {

// Stones of item index 0, 1 and 10 (sort 6, sub-sort 12); another material (sub-sort 1).
constexpr DWORD kQHStone0 = 612000, kQHStone1 = 612001, kQHStone10 = 612010, kQHOther = 601001;

class SoulEnhance : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    for (DWORD type : {kQHStone0, kQHStone1, kQHStone10, kQHOther}) items.cailiao.Row(tzt::CaiLiaoRow(type));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id = 17001; id <= 17048; ++id) texts.push_back({N(id), L"T" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldRatios = CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr;
    m_OldLevels = CVLMCommon::m_Table_YS_AttrLevelMgr;
    auto& chances = CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr.m_dRatios;
    chances[2][1][0] = 0.12;
    chances[2][1][1] = 0.5;
    for (DWORD a = 0; a < 9; ++a)
      for (DWORD l = 0; l < 5; ++l) CVLMCommon::m_TableConfig.m_dwValue104[a][l] = 100 * (a + 1) + l;
    auto& ys = CVLMCommon::m_Table_YS_AttrLevelMgr;
    for (DWORD l = 0; l < 6; ++l) {
      ys.m_dRatios[1][2][l] = 0.1 + 0.025 * l;  // 0.1 0.125 0.15 ...
      ys.m_nValues[1][2][l] = static_cast<int32_t>(10 * l) - 5;
    }
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_Bag.SetOpenSlots(49);
    m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 1000);
    g.m_pHero = m_pHero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldBag = chain.m_pBag;
    m_pOldWnd = chain.m_pAvatarAddAttrs;
    chain.m_pBag = &m_Bag;
    chain.m_pAvatarAddAttrs = &m_Wnd;
    for (int n = 0; n < 49; ++n) {
      Put<CRXGUI_DButton>(m_Bag, 1 + n);
      Put<CRXGUI_ImageList>(m_Bag, 1001 + n);
    }
    for (int n = 0; n < 5; ++n) {
      Put<CRXGUI_DButton>(m_Wnd, 10 + n);
      Put<CRXGUI_ImageList>(m_Wnd, 20 + n);
    }
    for (int id : {2, 3, 4, 5, 6, 7, 8, 9}) Put<CRXGUI_Cooking>(m_Wnd, id);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pHero->m_YuanShenQH.ClearAll();
    g.m_pHero = nullptr;
    chain.m_pBag = m_pOldBag;
    chain.m_pAvatarAddAttrs = m_pOldWnd;
    chain.m_pDragItem = nullptr;
    chain.SetPickedSlot(19, 255);
    RX_DELETE(m_pHero);
    CVLMCommon::m_Table_YS_AttrLevelGaiLvMgr = m_OldRatios;
    CVLMCommon::m_Table_YS_AttrLevelMgr = m_OldLevels;
    g.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    PlayerTest::TearDown();
  }
  template <class T>
  static T* Put(CRXGUI_Dialog& dialog, int id) {
    T* c = RX_NEW(T, 1);
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    dialog.Push(static_cast<DWORD>(id), c);
    return c;
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot) {
    CItem2Client r;
    r.Init(type, 5000 + slot, 1, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* item = VLMClient_NewItem(&r);
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(g.m_PlugYuanShenQH.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  std::wstring LastText() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }
  bool BagLocked(BYTE slot) { return m_Bag.GetSlotButton(slot)->IsDisable() != 0; }
  CVLMClient_YuanShenQH& State() { return m_pHero->m_YuanShenQH; }
  static std::wstring Chance(const std::wstring& p) {
    return L"<Root><div Algin = Left Stroke = ff1c1c1c><char>属性强化成功概率：" + p + L"</char></div></Root>";
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_Bag m_Bag;
  CVLMClient_GUI_AvatarAddAttrs m_Wnd;
  CVLMClient_GUI_Bag* m_pOldBag = nullptr;
  CVLMClient_GUI_AvatarAddAttrs* m_pOldWnd = nullptr;
  CVLMCommon_Table_YS_AttrLevelGaiLvMgr m_OldRatios;
  CVLMCommon_Table_YS_AttrLevelMgr m_OldLevels;
  TestNotice m_Notice;
};

}  // namespace

// Only stones go in; a stone locks its bag slot, a second one in the same slot frees the first,
// the free slot is the first empty one, and clearing unlocks.
TEST_F(SoulEnhance, StonesOnlyLockTheirBagSlots) {
  EXPECT_TRUE(State().CanPutItem(kQHStone0));
  EXPECT_FALSE(State().CanPutItem(kQHOther));
  EXPECT_EQ(LastText(), L"T17021");
  CVLMClient_Item* a = InBag(kQHStone0, 3);
  CVLMClient_Item* b = InBag(kQHStone1, 4);
  State().PutItem(a, 2);
  EXPECT_TRUE(BagLocked(3));
  State().PutItem(b, 2);
  EXPECT_FALSE(BagLocked(3));
  EXPECT_TRUE(BagLocked(4));
  EXPECT_EQ(State().GetSlotItem(2), b);
  State().PutInFreeSlot(a);
  EXPECT_EQ(State().GetSlotItem(0), a);
  State().PutItem(a, 5);  // no such slot
  EXPECT_EQ(State().GetSlotItem(0), a);
  State().ClearSlot(2);
  EXPECT_FALSE(BagLocked(4));
  EXPECT_EQ(State().GetSlotItem(2), nullptr);
  for (BYTE s = 0; s < 5; ++s) State().PutInFreeSlot(b);  // fills 1..4; the last finds none
  EXPECT_EQ(State().GetSlotItem(4), b);
}

// The chance sums the placed stones by item index; index 10 adds none; the window cuts it to
// hundredths of a percent and shows at most 100.
TEST_F(SoulEnhance, ChanceSumsTheStonesAndTheWindowShowsIt) {
  struct Case {
    std::vector<DWORD> stones;
    double chance;
    std::wstring shown;  // "" : text 7 empty
  };
  const Case cases[] = {
      {{}, 0.0, L""},
      {{kQHStone10}, 0.0, L""},
      {{kQHStone0, kQHStone0, kQHStone0}, 0.36, L"36%"},
      {{kQHStone0, kQHStone10}, 0.12, L"12%"},
      {{kQHStone1, kQHStone1, kQHStone1}, 1.5, L"100%"},
  };
  m_pHero->m_YuanShen.GetSoul(1)->m_byExtra[2] = 1;
  BYTE slot = 10;
  for (const Case& c : cases) {
    m_Wnd.ShowFor(2, 1);
    for (DWORD type : c.stones) {
      CVLMClient_Item* item = InBag(type, slot);
      State().PutInFreeSlot(item);
      ++slot;
    }
    EXPECT_NEAR(State().GetChance(2, 1), c.chance, 1e-9);
    EXPECT_EQ(m_Wnd.TextOf(7), c.shown.empty() ? L"" : Chance(c.shown)) << c.stones.size();
    EXPECT_EQ(State().GetChance(9, 1), 0.0);  // beyond the table
    EXPECT_EQ(State().GetChance(2, 5), 0.0);
  }
  EXPECT_EQ(CVLMClient_YuanShenQH::GetCost(2, 1), 301u);
  EXPECT_EQ(CVLMClient_YuanShenQH::GetCost(2, 5), 0u);
  EXPECT_EQ(CVLMClient_YuanShenQH::GetCost(9, 0), 0u);
}

// C2G 272: soul, attribute, level, five bag slots (255 empty), five serials (0 empty), 32 bytes;
// refused without a stone (17022) and without the price (17025).
TEST_F(SoulEnhance, RequestCarriesEverySlot) {
  EXPECT_FALSE(State().RequestEnhance(1, 2, 1));
  EXPECT_EQ(LastText(), L"T17022");
  CVLMClient_Item* a = InBag(kQHStone0, 7);
  CVLMClient_Item* b = InBag(kQHStone1, 9);
  State().PutItem(a, 1);
  State().PutItem(b, 3);
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 300);
  Sent().clear();
  EXPECT_FALSE(State().RequestEnhance(1, 2, 1));  // 301 needed
  EXPECT_EQ(LastText(), L"T17025");
  m_pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, 301);
  EXPECT_TRUE(State().RequestEnhance(1, 2, 1));
  const std::vector<std::string> sent = SentOfType(272);
  ASSERT_EQ(sent.size(), 1u);
  const std::string& m = sent[0];
  ASSERT_EQ(m.size(), 32u);
  const BYTE head[8] = {1, 2, 1, 255, 7, 255, 9, 255};
  EXPECT_EQ(std::memcmp(m.data() + 4, head, 8), 0);
  const DWORD serials[5] = {0, a->m_dwID, 0, b->m_dwID, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(At<DWORD>(m, 12 + 4 * i), serials[i]) << i;
}

// The answers store the new level and empty the slots; 354 shows the next level or closes the
// window at level 5; hostile indexes and short bodies change nothing.
TEST_F(SoulEnhance, AnswersStoreTheLevelAndHostileOnesAreDropped) {
  CVLMClient_YuanShen::CSoul* soul = m_pHero->m_YuanShen.GetSoul(1);
  soul->m_byExtra[2] = 3;
  m_Wnd.ShowFor(2, 1);
  State().PutItem(InBag(kQHStone0, 2), 0);
  Offer(353, {1, 2, 3});
  EXPECT_EQ(LastText(), L"T17024");
  EXPECT_TRUE(State().IsEmpty());
  EXPECT_FALSE(BagLocked(2));
  State().PutItem(InBag(kQHStone0, 3), 0);
  Offer(354, {1, 2, 4});
  EXPECT_EQ(soul->m_byExtra[2], 4);
  EXPECT_EQ(LastText(), L"T17023");
  EXPECT_TRUE(State().IsEmpty());
  EXPECT_NE(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_dwLevel, 4u);
  Offer(354, {1, 2, 5});
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(soul->m_byExtra[2], 5);
  m_Notice.Clear();
  const std::vector<std::vector<BYTE>> hostile = {{3, 2, 1}, {1, 9, 1}, {1, 2, 6}, {1, 2}, {}};
  for (const auto& body : hostile) {
    Offer(354, body);
    Offer(353, body);
  }
  EXPECT_EQ(soul->m_byExtra[2], 5);
  EXPECT_TRUE(m_Notice.Texts().empty());
  // At level 5 the window only says so.
  m_Wnd.ShowFor(2, 1);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(LastText(), L"T17020");
}

// The texts of the current and next level: coefficients print as a stream prints a double,
// values as signed integers; rows map to attributes; a row above 8 opens nothing.
TEST_F(SoulEnhance, WindowShowsTheLevelsAndMapsRows) {
  m_pHero->m_YuanShen.GetSoul(1)->m_byExtra[2] = 0;
  m_Wnd.Open(3, 1);  // row 3 is attribute 2
  ASSERT_NE(m_Wnd.m_bShow, 0);
  const std::wstring pre = L"<Root><div Algin = Left Stroke = ff1c1c1c><char>";
  const std::wstring post = L"</char></div></Root>";
  EXPECT_EQ(m_Wnd.TextOf(3), pre + L"T17003 0" + post);
  EXPECT_EQ(m_Wnd.TextOf(5), pre + L"1" + post);
  EXPECT_EQ(m_Wnd.TextOf(4), pre + L"T17012 10%" + post);
  EXPECT_EQ(m_Wnd.TextOf(6), pre + L"12.5%" + post);
  EXPECT_EQ(m_Wnd.TextOf(8), pre + L"T17042 -5" + post);
  EXPECT_EQ(m_Wnd.TextOf(9), pre + L"5" + post);
  EXPECT_EQ(m_Wnd.TextOf(7), L"");
  EXPECT_NE(m_Wnd.TextOf(2).find(L"300"), std::wstring::npos);  // the cost of level 0 without a stone
  const BYTE rows[9] = {0, 1, 4, 2, 3, 5, 6, 7, 8};
  for (BYTE r = 0; r < 9; ++r) EXPECT_EQ(CVLMClient_GUI_AvatarAddAttrs::RowToAttr(r), rows[r]);
  m_Wnd.Show(0);
  m_Wnd.Open(9, 1);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_dwAttr, 0u);
}

// Slots from the cursor: a dragged stone goes in, another item is refused; a filled slot is
// picked up as source 19 once; a right click empties it; closing empties all five.
TEST_F(SoulEnhance, WindowSlotsDragPickAndClose) {
  m_Wnd.ShowFor(2, 1);
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  auto command = [this](WORD id, WORD code) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, code)); };
  chain.m_pDragItem = InBag(kQHOther, 5);
  command(11, 1101);
  EXPECT_EQ(State().GetSlotItem(1), nullptr);
  EXPECT_EQ(chain.m_pDragItem, nullptr);
  CVLMClient_Item* stone = InBag(kQHStone0, 6);
  chain.m_pDragItem = stone;
  command(11, 1101);
  EXPECT_EQ(State().GetSlotItem(1), stone);
  command(11, 1101);
  EXPECT_EQ(chain.GetPickedSlot(19), 1);
  EXPECT_NE(m_Wnd.GetSlotButton(1)->IsDisable(), 0);
  chain.SetPickedSlot(19, 255);
  command(11, 1201);
  EXPECT_EQ(State().GetSlotItem(1), nullptr);
  EXPECT_FALSE(BagLocked(6));
  State().PutItem(stone, 4);
  m_Wnd.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_TRUE(State().IsEmpty());
}
