// The NPC shop feature: the shop state's checks and counts, the plug's answers (goods list,
// sales and buy-back, mystery offers, the cash shop's answer), and the bytes of the shop,
// mystery shop and VIP shop windows' requests, on windows built by hand with their controls.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "TableSupport.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_ShopShenmi.h"
#include "VLMClient_GUI_VIPShop.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugNPCTrade.h"
#include "VLMClient_Shop.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShopItem.h"
#include "VLMCommon_Table_ShopSelf.h"

using namespace actor_player_test;

namespace {

const DWORD kShopPotion = 301001;   // stack 20, buy 100, sell 40
const DWORD kShopKeepsake = 301002; // may not be sold to an NPC
const DWORD kShopStone = 601001;    // stack 99: the token item and the exchange shop's currency
const DWORD kShopHat = 501002;      // equipment, stack 1

std::string ShopHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string ShopAllSent() {
  std::string out;
  for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + ShopHex(s);
  return out;
}

class ShopTest : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kShopPotion, L"药水"));
    tzt::TableRow keepsake = tzt::ExpendRow(kShopKeepsake, L"信物");
    keepsake[8] = L"0";  // type, name, resource, buy, sell, class, level, then flag 0 (drop), flag 1 (sell)
    items.expend.Row(keepsake);
    items.cailiao.Row(tzt::CaiLiaoRow(kShopStone, L"灵石"));
    items.equip.Row(tzt::EquipRow(kShopHat));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {1510, 1522, 1802, 1903, 1904, 1905, 1906, 1907, 1910, 1911, 1912, 1915, 1917, 1918, 1919, 1920, 1923,
                   1924, 1927, 1928, 1929})
      texts.push_back({N(id), L"T" + N(id), L"1"});
    texts.push_back({L"1908", L"sold %s x%d", L"0"});
    texts.push_back({L"1914", L"renewed with %s", L"0"});
    texts.push_back({L"1926", L"next in %s", L"0"});
    Write("showinfo.txt", 3, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldShopItems = CVLMCommon::m_TableShopItemMgr;
    m_OldShopSelf = CVLMCommon::m_TableShopSelfMgr;
    CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_Shop::msc_dwTokenItemEntry] = kShopStone;
    CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_Shop::msc_dwRenewItemEntry] = kShopStone;
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_wLevel = 10;
    m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(10));
    g.m_pHero = m_pHero;
    m_nOldLock = g.m_PWD2.m_nLockState;
    g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldShop = chain.m_pShop;
    m_pOldShenmi = chain.m_pShopShenmi;
    m_pOldVIP = chain.m_pVIPShop;
    m_pOldRMB = chain.m_pRMBShop;
    chain.m_pShop = &m_Shop;
    chain.m_pShopShenmi = &m_Shenmi;
    chain.m_pVIPShop = &m_VIP;
    chain.m_pRMBShop = &m_RMB;
    for (int n = 0; n < 12; ++n) {
      Put(m_Shop, RX_NEW(CRXGUI_Button, 1), 1 + n);
      Put(m_Shop, RX_NEW(CRXGUI_ImageList, 1), 1001 + n);
      Put(m_VIP, RX_NEW(CRXGUI_Button, 1), 1 + n);
    }
    for (int id : {21, 22, 23, 24, 3000, 3001, 3002, 3003, 3500}) Put(m_Shop, RX_NEW(CRXGUI_Button, 1), id);
    for (int id : {21, 22}) Put(m_VIP, RX_NEW(CRXGUI_Button, 1), id);
    for (int n = 0; n < 6; ++n) Put(m_Shenmi, RX_NEW(CRXGUI_Button, 1), n);
    Put(m_Shenmi, RX_NEW(CRXGUI_Button, 1), 82);
    m_Shop.Show(0);
    m_Shenmi.Show(0);
    m_VIP.Show(0);
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pShop = m_pOldShop;
    chain.m_pShopShenmi = m_pOldShenmi;
    chain.m_pVIPShop = m_pOldVIP;
    chain.m_pRMBShop = m_pOldRMB;
    chain.m_pDragItem = nullptr;
    g.m_PWD2.m_nLockState = m_nOldLock;
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    CVLMCommon::m_TableShopItemMgr = m_OldShopItems;
    CVLMCommon::m_TableShopSelfMgr = m_OldShopSelf;
    CVLMCommon::m_TableItemMgr.Quit();
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  static void Put(CRXGUI_Dialog& wnd, CRXGUI_Control* c, int id) {
    c->CRXGUI_Control::Create(nullptr, static_cast<WORD>(id), 0);
    wnd.Push(static_cast<DWORD>(id), c);
  }
  void Offer(WORD type, const std::vector<BYTE>& body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  static void U32(std::vector<BYTE>& v, DWORD d) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<BYTE>(d >> (8 * i)));
  }
  // A goods list of n potions (the first goods the hat) and the shop opened in kind 0.
  void OpenGoods(DWORD n, BYTE kind = 0) {
    std::vector<BYTE> body = {static_cast<BYTE>(n)};
    for (DWORD i = 0; i < n; ++i) U32(body, i == 0 ? kShopHat : kShopPotion);
    Offer(614, body);
    Offer(580, {kind});
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot, BYTE count, BYTE bind = 0) {
    CItem2Client r;
    r.Init(type, 1000 + slot, count, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    CVLMClient_Item* p = VLMClient_NewItem(&r);
    EXPECT_NE(p, nullptr);
    p->m_byBind = bind;
    EXPECT_EQ(m_pHero->PutBagItem(p, slot, 0.0, 0), nullptr);
    return p;
  }
  void Money(BYTE kind, DWORD amount) { m_pHero->SetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(kind), amount); }
  CVLMClient_Shop& Shop() { return m_pHero->m_Shop; }
  int Command(CRXGUI_Dialog& wnd, WORD id, WORD code) {
    return wnd.OnCommand(MAKEWPARAM(0, id), static_cast<long>(MAKELPARAM(0, code)));
  }
  bool Enabled(CRXGUI_Dialog& wnd, WORD id) { return dynamic_cast<CRXGUI_Button*>(wnd.Query(id))->IsDisable() == 0; }
  std::wstring LastNotice() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }
  // An exchange shop 7 of two rows: 3 stones for a potion, 0 stones for the hat.
  void ExchangeShop() {
    ShopItem::CItem potion;
    potion.m_dwNeedItemTypeID = kShopStone;
    potion.m_wNeedCount = 3;
    potion.m_dwItemTypeID = kShopPotion;
    potion.m_bBind = false;
    ShopItem::CItem hat = potion;
    hat.m_wNeedCount = 0;
    hat.m_dwItemTypeID = kShopHat;
    CVLMCommon::m_TableShopItemMgr.m_Items = {potion, hat};
    CVLMCommon::m_TableShopItemMgr.m_Shops[7] = {0, 1};
    Shop().OpenTableShop(7, 900011);
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_PlugNPCTrade m_Plug;
  CVLMClient_GUI_Shop m_Shop;
  CVLMClient_GUI_ShopShenmi m_Shenmi;
  CVLMClient_GUI_VIPShop m_VIP;
  CVLMClient_GUI_RMBShop m_RMB;
  CVLMClient_GUI_Shop* m_pOldShop = nullptr;
  CVLMClient_GUI_ShopShenmi* m_pOldShenmi = nullptr;
  CVLMClient_GUI_VIPShop* m_pOldVIP = nullptr;
  CVLMClient_GUI_RMBShop* m_pOldRMB = nullptr;
  CVLMCommon_Table_ShopItemMgr m_OldShopItems;
  CVLMCommon_Table_ShopSelfMgr m_OldShopSelf;
  int m_nOldLock = 0;
  TestNotice m_Notice;
};

}  // namespace

// The goods list keeps at most 200 of the 255 it names; the shop opens on page 1 of its pages.
TEST_F(ShopTest, TheGoodsListKeepsAtMost200AndPagesHoldTheirGoods) {
  OpenGoods(255);
  EXPECT_EQ(Shop().m_byGoodsCount, 200);
  EXPECT_EQ(Shop().GoodsType(199), kShopPotion);
  EXPECT_EQ(m_Shop.PageCount(), 17u);
  EXPECT_NE(m_Shop.m_bShow, 0);
  // A list cut short (its count says more than it holds) is dropped whole.
  Offer(614, {3, 1, 0, 0, 0});
  EXPECT_EQ(Shop().m_byGoodsCount, 200);
  struct Case {
    DWORD goods;
    DWORD pages;
    bool next;
  } cases[] = {{0, 1, false}, {12, 1, false}, {13, 2, true}};
  for (const Case& c : cases) {
    OpenGoods(c.goods);
    EXPECT_EQ(m_Shop.PageCount(), c.pages) << c.goods;
    EXPECT_EQ(m_Shop.m_Page, 1u) << c.goods;
    EXPECT_FALSE(Enabled(m_Shop, 21)) << c.goods;
    EXPECT_EQ(Enabled(m_Shop, 22), c.next) << c.goods;
  }
  // Thirteen goods: page 2 shows goods 12 only, and its slot 0 buys goods index 12.
  Money(0, 1000);
  Command(m_Shop, 22, 1101);
  EXPECT_EQ(m_Shop.m_Page, 2u);
  EXPECT_FALSE(Enabled(m_Shop, 22));
  Command(m_Shop, 22, 1101);  // past the last page: held there
  EXPECT_EQ(m_Shop.m_Page, 2u);
  Sent().clear();
  Command(m_Shop, 1, 1201);
  Command(m_Shop, 2, 1201);  // no goods in slot 1 of page 2
  EXPECT_EQ(ShopAllSent(), "54000700" "0c" "0100");
  m_Shop.Show(0);
  EXPECT_EQ(m_Shop.m_Page, 1u);
}

// The most that can be bought: money, token and exchange items, bag room and 255, each
// refusal with its text.
TEST_F(ShopTest, TheBuyableCountTakesTheSmallestLimitAndTellsEveryRefusal) {
  struct Case {
    const char* name;
    BYTE kind;
    DWORD money;
    BYTE stones;
    BYTE freeSlots;  // of the 10 open ones (the rest hold hats)
    DWORD goods;     // goods index (0 the hat, 1 a potion)
    DWORD expect;
    const wchar_t* text;
  } cases[] = {
      {"money limits", 0, 250, 0, 10, 1, 2, L""},
      {"no silver coins", 0, 99, 0, 10, 1, 0, L"T1904"},
      {"no silver taels", 1, 0, 0, 10, 1, 0, L"T1905"},
      {"bag room limits", 0, 1000000, 0, 1, 1, 20, L""},
      {"ten slots of room", 0, 1000000, 0, 10, 1, 200, L""},
      {"bag full", 0, 1000000, 0, 0, 1, 0, L"T1802"},
      {"token items limit", 4, 0, 5, 9, 1, 0, L"T1910"},
      {"index past the goods", 0, 1000, 0, 10, 5, 0, L""},
  };
  for (const Case& c : cases) {
    for (BYTE s = 0; s < 10; ++s) {
      CVLMClient_Item* p = m_pHero->RemoveItem(2, s);
      if (p != nullptr) CVLMClient_Core_Global::DeleteClientItem(p);
    }
    BYTE slot = 0;
    if (c.stones != 0) InBag(kShopStone, slot++, c.stones);
    while (slot < 10 - c.freeSlots) InBag(kShopHat, slot++, 1);
    OpenGoods(2, c.kind);
    Money(0, c.kind == 0 ? c.money : 0);
    Money(1, c.kind == 1 ? c.money : 0);
    m_Notice.Clear();
    const DWORD got = Shop().GetBuyableCount(c.goods);
    EXPECT_EQ(got, c.expect) << c.name;
    EXPECT_EQ(LastNotice(), c.text) << c.name;
  }
  // Never more than 255: room for 990 stones, money for 10000.
  EXPECT_EQ(Shop().GetAffordableCountIn(0, kShopStone, 1, 0), 255u);
  // Unit price 0: no limit from money in a money shop, never for sale in a token shop.
  EXPECT_EQ(Shop().GetAffordableCountIn(0, kShopPotion, 0, 0), 200u);
  EXPECT_EQ(Shop().GetAffordableCountIn(4, kShopPotion, 0, 0), 0u);
  // The item lock refuses.
  g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  EXPECT_EQ(Shop().GetBuyableCount(1), 0u);
}

// The exchange shop: its rows, the ids its purchases send, the items it asks for, and the row
// whose price is 0, which cannot be bought.
TEST_F(ShopTest, TheExchangeShopPaysInItemsAndSendsItsRowIds) {
  ExchangeShop();
  EXPECT_EQ(Shop().m_byKind, 255);
  EXPECT_EQ(Shop().m_Exchange.size(), 2u);
  EXPECT_EQ(Shop().GetGoodsID(1), 1);
  EXPECT_EQ(Shop().GetGoodsID(2), -1);
  EXPECT_EQ(Shop().GetGoodsPrice(kShopPotion), 3u);
  EXPECT_EQ(Shop().GetGoodsBoundFlag(kShopPotion), 0);
  EXPECT_EQ(Shop().GetGoodsBoundFlag(kShopHat), 0);
  EXPECT_FALSE(Enabled(m_Shop, 23));
  EXPECT_FALSE(Enabled(m_Shop, 24));
  m_Notice.Clear();
  EXPECT_EQ(Shop().GetBuyableCount(0), 0u);
  EXPECT_EQ(LastNotice(), L"T1923");
  InBag(kShopStone, 0, 10);
  EXPECT_EQ(Shop().GetBuyableCount(0), 3u);
  EXPECT_EQ(Shop().GetBuyableCount(1), 0u);  // price 0
  Command(m_Shop, 1, 1201);
  EXPECT_EQ(ShopAllSent(), "43011200" "07000000" "abbb0d00" "00000000" "0100");
  // Esc hides a table shop without a message.
  Sent().clear();
  m_Shop.OnKeyDown(27, 0);
  EXPECT_EQ(m_Shop.m_bShow, 0);
  EXPECT_EQ(ShopAllSent(), "");
}

// Selling: the shop's checks, the sale answer that lowers or removes the stack and adds to
// the buy-back list, of which a fifth sale keeps the last four.
TEST_F(ShopTest, SalesFillTheBuyBackListWhichKeepsTheLastFour) {
  OpenGoods(1);
  CVLMClient_Item* keepsake = InBag(kShopKeepsake, 0, 1);
  CVLMClient_Item* potions = InBag(kShopPotion, 1, 10, 1);
  EXPECT_FALSE(Shop().CanSell(keepsake));
  EXPECT_EQ(LastNotice(), L"T1906");
  EXPECT_TRUE(Shop().CanSell(potions));
  Offer(74, {1, 4});
  EXPECT_EQ(potions->m_byCount, 6);
  EXPECT_EQ(LastNotice(), L"sold 药水 x4");
  ASSERT_EQ(Shop().BuyBackCount(), 1u);
  EXPECT_EQ(Shop().GetBuyBackItem(0)->m_byCount, 4);
  EXPECT_EQ(Shop().GetBuyBackItem(0)->m_byBind, 1);
  Offer(74, {1, 0});
  EXPECT_EQ(LastNotice(), L"T1907");
  for (int i = 0; i < 3; ++i) Offer(74, {1, 1});
  Offer(74, {1, 3});  // the whole rest: the stack leaves the bag
  EXPECT_EQ(m_pHero->GetBagItem(1), nullptr);
  ASSERT_EQ(Shop().BuyBackCount(), 4u);
  EXPECT_EQ(Shop().GetBuyBackItem(0)->m_byCount, 1);
  EXPECT_EQ(Shop().GetBuyBackItem(3)->m_byCount, 3);
  Offer(74, {9, 1});  // an empty slot: nothing
  Offer(74, {200, 1});
  EXPECT_EQ(Shop().BuyBackCount(), 4u);
  // Kinds 4 and 255 refuse sales and buy-backs.
  Offer(580, {4});
  EXPECT_FALSE(Shop().CanSell(keepsake));
  EXPECT_EQ(LastNotice(), L"T1911");
  EXPECT_FALSE(Shop().CanBuyBack(0));
  EXPECT_EQ(LastNotice(), L"T1912");
}

// Buying back: the bound item is paid in currency 0, the unbound in 1; the answer removes it
// and gives the button back in every case.
TEST_F(ShopTest, BuyBackPaysByTheBoundFlagAndTheAnswerFreesItsButton) {
  OpenGoods(1);
  InBag(kShopPotion, 0, 2, 1);
  InBag(kShopPotion, 1, 2, 0);
  Offer(74, {0, 2});
  Offer(74, {1, 2});
  ASSERT_EQ(Shop().BuyBackCount(), 2u);
  Money(0, 39);
  Money(1, 40);
  EXPECT_FALSE(Shop().CanBuyBack(0));
  EXPECT_EQ(LastNotice(), L"T1904");
  EXPECT_TRUE(Shop().CanBuyBack(1));
  EXPECT_FALSE(Shop().CanBuyBack(2));
  Sent().clear();
  Command(m_Shop, 3001, 1101);
  EXPECT_EQ(ShopAllSent(), "04000500" "01");
  EXPECT_FALSE(Enabled(m_Shop, 3001));
  Offer(4, {1, 3});
  EXPECT_EQ(LastNotice(), L"T1904");  // kind 0
  EXPECT_TRUE(Enabled(m_Shop, 3001));
  Offer(4, {0, 1});
  EXPECT_EQ(Shop().BuyBackCount(), 1u);
  EXPECT_EQ(Shop().GetBuyBackItem(0)->m_byBind, 0);
  EXPECT_EQ(Shop().GetBuyBackItem(0)->m_byPlaceKind, 0);
  Offer(4, {9, 1});  // past the list: nothing
  EXPECT_EQ(Shop().BuyBackCount(), 1u);
}

// The mystery shop: at most six offers, the kept refresh value, the purchase checks and the
// bytes, the sold mark, and the renewal's answers.
TEST_F(ShopTest, TheMysteryShopKeepsSixOffersAndSellsEachOnce) {
  Offer(719, {});
  EXPECT_EQ(Shop().m_MysteryMode, 1);
  EXPECT_NE(m_Shenmi.m_bShow, 0);
  std::vector<BYTE> body;
  U32(body, 3661);
  U32(body, 0x2);  // offer 1 sold
  body.push_back(8);
  for (int i = 0; i < 8; ++i) {
    body.push_back(i == 2 ? 0 : 5);
    body.insert(body.end(), {0, 0, 0});
    U32(body, kShopPotion);
    U32(body, 50);
  }
  Offer(577, body);
  EXPECT_EQ(Shop().m_byGoodsCount, 6);
  EXPECT_EQ(Shop().m_dwRefresh, 3661u);
  EXPECT_EQ(Shop().GetMysteryOffer(1)->m_dwSold, 1u);
  EXPECT_EQ(Shop().GetMysteryOffer(6), nullptr);
  // Refresh value -1 keeps the countdown.
  std::vector<BYTE> keep;
  U32(keep, 0xFFFFFFFFu);
  U32(keep, 0);
  keep.push_back(1);
  keep.insert(keep.end(), {5, 0, 0, 0});
  U32(keep, kShopPotion);
  U32(keep, 50);
  Offer(577, body);
  Offer(577, keep);
  EXPECT_EQ(Shop().m_byGoodsCount, 1);
  EXPECT_EQ(Shop().m_dwRefresh, 3661u);
  Offer(577, body);
  Money(0, 49);
  m_Notice.Clear();
  EXPECT_FALSE(Shop().CanBuyMystery(0));
  EXPECT_EQ(LastNotice(), L"T1904");
  Money(0, 100);
  EXPECT_TRUE(Shop().CanBuyMystery(0));
  EXPECT_EQ(Shop().GetBuyableCount(2), 0u);  // a stack of 0 cannot be bought
  EXPECT_EQ(Shop().GetBuyableCount(0), 10u); // 100 / (50 / 5)
  Sent().clear();
  Command(m_Shenmi, 1, 1101);  // sold: nothing
  Command(m_Shenmi, 0, 1201);
  EXPECT_EQ(ShopAllSent(), "55010500" "00");
  Offer(431, {0, 0});
  EXPECT_EQ(Shop().GetMysteryOffer(0)->m_dwSold, 1u);
  EXPECT_EQ(LastNotice(), L"T1903");
  Offer(431, {6, 0});  // past the offers: nothing
  // Renewal: the confirm box without the item opens the quick purchase instead.
  dynamic_cast<CRXGUI_Button*>(m_Shenmi.Query(82))->Disable(1);
  Offer(399, {0});
  EXPECT_EQ(LastNotice(), L"renewed with 灵石");
  EXPECT_TRUE(Enabled(m_Shenmi, 82));
  dynamic_cast<CRXGUI_Button*>(m_Shenmi.Query(82))->Disable(1);
  Offer(79, {});
  EXPECT_EQ(LastNotice(), L"T1915");
  EXPECT_TRUE(Enabled(m_Shenmi, 82));
  Sent().clear();
  m_Shenmi.OnKeyDown(27, 0);
  EXPECT_EQ(ShopAllSent(), "37000400");
  Offer(55, {});
  EXPECT_EQ(m_Shenmi.m_bShow, 0);
}

// The countdown steps down once a second from 3661 (01:01:01) and stops at 0.
TEST_F(ShopTest, TheMysteryCountdownStepsOnceASecond) {
  Offer(719, {});
  Shop().m_dwRefresh = 3661;
  EXPECT_EQ(CVLMClient_GUI_ShopShenmi::CountdownText(Shop().m_dwRefresh), L"next in 01:01:01");
  for (int i = 0; i < 11; ++i) m_Shenmi.Process(0.1);  // 1.1 s
  EXPECT_EQ(Shop().m_dwRefresh, 3660u);
  EXPECT_EQ(CVLMClient_GUI_ShopShenmi::CountdownText(Shop().m_dwRefresh), L"next in 01:01:00");
  Shop().m_dwRefresh = 1;
  for (int i = 0; i < 40; ++i) m_Shenmi.Process(0.1);
  EXPECT_EQ(Shop().m_dwRefresh, 0u);
}

// The VIP shop: the level check, its own currency kind (an open NPC shop keeps its own), its
// pages and the purchase bytes; a dropped item is never sold.
TEST_F(ShopTest, TheVIPShopKeepsItsKindApartAndSendsItsEntries) {
  OpenGoods(2, 1);
  CVLMCommon::m_TableConfig.m_dwValue68[0] = 1;
  m_VIP.Toggle();
  EXPECT_EQ(m_VIP.m_bShow, 0);
  CVLMCommon::m_TableConfig.m_dwValue68[0] = 0;
  CVLMCommon::m_TableConfig.m_dwValue68[1] = 0;
  CVLMCommon::m_TableShopSelfMgr.m_IDs.assign(13, kShopPotion);
  m_VIP.Toggle();
  EXPECT_NE(m_VIP.m_bShow, 0);
  EXPECT_EQ(Shop().m_byKind, 1);     // the NPC shop's kind stays
  EXPECT_EQ(Shop().m_byVIPKind, 0);
  EXPECT_EQ(m_VIP.PageCount(), 2u);
  Money(0, 300);
  Command(m_VIP, 22, 1101);
  Sent().clear();
  Command(m_VIP, 1, 1201);
  EXPECT_EQ(ShopAllSent(), "47010b00" "c9970400" "0100" "0c");
  m_VIP.Toggle();
  EXPECT_EQ(m_VIP.m_bShow, 0);
  // A dragged bag item dropped on the window.
  CVLMClient_Item* potion = InBag(kShopPotion, 0, 1);
  m_VIP.Toggle();
  g.m_GUI_Mgr.m_Chain.m_pDragItem = potion;
  Sent().clear();
  Command(m_VIP, 1, 1103);
  EXPECT_EQ(ShopAllSent(), "");
}

// The shop notice and the cash shop's purchase answer with its price slot kept within 0..6.
TEST_F(ShopTest, TheCashShopAnswerKeepsItsPriceSlotWithinTheSlots) {
  struct Case {
    BYTE code;
    const wchar_t* text;
    BYTE slot;
  } cases[] = {{8, L"T1903", 0}, {9, L"T1919", 0}, {10, L"T1917", 0}, {11, L"T1918", 0},
               {3, L"T1920", 3}, {6, L"T1920", 6}, {7, L"T1920", 6}, {200, L"T1920", 6}};
  for (const Case& c : cases) {
    m_RMB.m_Pending = 1;
    Offer(603, {c.code});
    EXPECT_EQ(LastNotice(), c.text) << int(c.code);
    EXPECT_EQ(g.m_PriceSlot, c.slot) << int(c.code);
    EXPECT_EQ(m_RMB.m_Pending, 0) << int(c.code);
  }
  g.m_PriceSlot = 0;
  Offer(672, {1});
  EXPECT_EQ(LastNotice(), L"T1929");
  Offer(672, {0});
  EXPECT_EQ(LastNotice(), L"T1903");
  Offer(84, {0, 0, 0, 2});
  EXPECT_EQ(LastNotice(), L"T1802");
  Offer(391, {1});
  EXPECT_EQ(LastNotice(), L"T1510");
}

// The window's own requests: close (96), repair all (389) and the count box of a purchase.
TEST_F(ShopTest, TheShopWindowClosesThroughTheServer) {
  OpenGoods(3);
  Sent().clear();
  m_Shop.OnKeyDown(27, 0);
  Command(m_Shop, 3500, 1101);
  EXPECT_EQ(ShopAllSent(), "60000400 60000400");
  EXPECT_NE(m_Shop.m_bShow, 0);
  Offer(96, {});
  EXPECT_EQ(m_Shop.m_bShow, 0);
}
