// The cash shop and the quick purchase: sale periods, price slots and badges, paging, the
// one-purchase-at-a-time rule, the count box's purchase bytes and the quick purchase's
// follow-up per kind, on windows built by hand with their controls.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "TableSupport.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_RMBShop.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugNPCTrade.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShangCheng.h"

using namespace actor_player_test;

namespace {

const DWORD kCashPotion = 301001;  // stack 20
const DWORD kCashHat = 501002;     // equipment, stack 1
const DWORD kCashFashion42 = 542001;
const DWORD kCashFashion41 = 541001;
const DWORD kCashNow = 50000;

std::string CashHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::string CashSent() {
  std::string out;
  for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + CashHex(s);
  return out;
}

std::string CashU32(DWORD d) {
  std::string s(4, '\0');
  std::memcpy(&s[0], &d, 4);
  return CashHex(s);
}

CVLMCommon_Table_ShangCheng CashRow(DWORD item, DWORD page, DWORD price, DWORD begin = 0, DWORD end = 0) {
  CVLMCommon_Table_ShangCheng r;
  r.m_dwItemTypeID = item;
  r.m_dwPrice = price;
  for (DWORD& p : r.m_dwPrices) p = price;
  r.m_dwSellTime[0] = begin;
  r.m_dwSellTime[1] = end;
  r.m_ePageType = static_cast<CVLMCommon_ShangCheng::PAGE_TYPE>(page);
  r.m_wstrName = L"商品";
  return r;
}

template <class T>
T* CashPut(CRXGUI_Dialog& wnd, WORD id) {
  T* c = RX_NEW(T, 1);
  c->CRXGUI_Control::Create(nullptr, id, 0);
  wnd.Push(id, c);
  return c;
}

class CashShop : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kCashPotion, L"药水"));
    items.equip.Row(tzt::EquipRow(kCashHat));
    items.equip.Row(tzt::EquipRow(kCashFashion41, L"时装"));
    items.equip.Row(tzt::EquipRow(kCashFashion42, L"裙装"));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::wstring> res(15, L"0");
    res[0] = L"7";
    res[2] = L"gui/icon/item.png";
    Write("Itemres.txt", 15, {res});
    ASSERT_TRUE(g.m_TableItemResMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {1522, 1541, 1549, 1901, 1903, 1920, 1921, 7703, 7900, 7902})
      texts.push_back({N(id), L"T" + N(id), L"1"});
    Write("showinfo.txt", 3, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldMall = CVLMCommon::m_TableShangChengMgr;
    CVLMCommon::m_TableShangChengMgr.clear();
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = 100001;
    m_pHero->m_wLevel = 10;
    m_pHero->m_eState = CVLMCommon_Animal::STATE_STAND;
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(10));
    g.m_pHero = m_pHero;
    m_nOldLock = g.m_PWD2.m_nLockState;
    g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    m_dwOldCash = g.m_dwCashBalance;
    m_dwOldTime = g.m_dwServerTime;
    m_dOldElapsed = g.m_dServerTimeElapsed;
    g.m_dwServerTime = kCashNow;
    g.m_dServerTimeElapsed = 0.0;
    g.m_PriceSlot = 0;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    CVLMClient_GUI_ModalChain& modal = g.m_GUI_Mgr.m_ModalChain;
    m_pOldRMB = chain.m_pRMBShop;
    m_pOldSoul = chain.m_pActivationSoul;
    m_pOldFengLing = chain.m_pChangeFengLing;
    m_pOldBox = modal.m_pMsgBoxInput;
    m_pOldQuick = modal.m_pBuyRMBShopItem;
    chain.m_pRMBShop = &m_RMB;
    chain.m_pActivationSoul = &m_Soul;
    chain.m_pChangeFengLing = &m_FengLing;
    modal.m_pMsgBoxInput = &m_Box;
    modal.m_pBuyRMBShopItem = &m_Quick;
    for (WORD n = 0; n < 12; ++n) {
      const WORD base = static_cast<WORD>(n * 1000);
      CashPut<CRXGUI_ImageList>(m_RMB, static_cast<WORD>(base + 100));
      for (WORD k : {102, 103, 110, 111}) CashPut<CRXGUI_Button>(m_RMB, static_cast<WORD>(base + k));
      for (WORD k : {104, 105}) CashPut<CRXGUI_Cooking>(m_RMB, static_cast<WORD>(base + k));
      for (WORD k : {106, 107, 108, 112, 113, 114, 115}) CashPut<CRXGUI_ImageList>(m_RMB, static_cast<WORD>(base + k));
    }
    for (WORD id : {0, 2, 3, 4, 5, 9, 44}) CashPut<CRXGUI_Button>(m_RMB, id);
    for (WORD id : {1, 6, 8}) CashPut<CRXGUI_Cooking>(m_RMB, id);
    for (WORD id = 10; id <= 14; ++id) CashPut<CRXGUI_RadioButton>(m_RMB, id);
    CashPut<CRXGUI_Edit>(m_Box, 3);
    for (WORD id : {0, 1, 2, 3}) CashPut<CRXGUI_Button>(m_Quick, id);
    CashPut<CRXGUI_ImageList>(m_Quick, 5);
    for (WORD id : {4, 6, 7, 8}) CashPut<CRXGUI_Cooking>(m_Quick, id);
    m_RMB.Show(0);
    m_Box.Show(0);
    m_Quick.Show(0);
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    CVLMClient_GUI_ModalChain& modal = g.m_GUI_Mgr.m_ModalChain;
    chain.m_pRMBShop = m_pOldRMB;
    chain.m_pActivationSoul = m_pOldSoul;
    chain.m_pChangeFengLing = m_pOldFengLing;
    modal.m_pMsgBoxInput = m_pOldBox;
    modal.m_pBuyRMBShopItem = m_pOldQuick;
    g.m_PWD2.m_nLockState = m_nOldLock;
    g.m_dwCashBalance = m_dwOldCash;
    g.m_dwServerTime = m_dwOldTime;
    g.m_dServerTimeElapsed = m_dOldElapsed;
    g.m_PriceSlot = 0;
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    CVLMCommon::m_TableShangChengMgr = m_OldMall;
    CVLMCommon::m_TableItemMgr.Quit();
    g.m_TableItemResMgr.Quit();
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Appends the row with its index.
  void Mall(CVLMCommon_Table_ShangCheng row) {
    row.m_dwIndex = static_cast<DWORD>(CVLMCommon::m_TableShangChengMgr.size());
    CVLMCommon::m_TableShangChengMgr.push_back(row);
  }
  int Command(CRXGUI_Dialog& wnd, WORD id, WORD code) {
    return wnd.OnCommand(MAKEWPARAM(0, id), static_cast<long>(MAKELPARAM(0, code)));
  }
  bool Shown(CRXGUI_Dialog& wnd, WORD id) { return wnd.Query(id) != nullptr && wnd.Query(id)->m_bShow != 0; }
  bool Enabled(CRXGUI_Dialog& wnd, WORD id) { return dynamic_cast<CRXGUI_Button*>(wnd.Query(id))->IsDisable() == 0; }
  std::wstring LastNotice() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }
  void Offer(WORD type, const std::vector<BYTE>& body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  void Type(const wchar_t* text) { dynamic_cast<CRXGUI_Edit*>(m_Box.Query(3))->SetString(text); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_PlugNPCTrade m_Plug;
  CVLMClient_GUI_RMBShop m_RMB;
  CVLMClient_GUI_BuyRMBShopItem m_Quick;
  CVLMClient_GUI_MsgBoxInput m_Box;
  CVLMClient_GUI_ActivationSoul m_Soul;
  CVLMClient_GUI_ChangeFengLing m_FengLing;
  CVLMClient_GUI_RMBShop* m_pOldRMB = nullptr;
  CVLMClient_GUI_ActivationSoul* m_pOldSoul = nullptr;
  CVLMClient_GUI_ChangeFengLing* m_pOldFengLing = nullptr;
  CVLMClient_GUI_MsgBoxInput* m_pOldBox = nullptr;
  CVLMClient_GUI_BuyRMBShopItem* m_pOldQuick = nullptr;
  CVLMCommon_Table_ShangChengMgr m_OldMall;
  int m_nOldLock = 0;
  DWORD m_dwOldCash = 0;
  DWORD m_dwOldTime = 0;
  double m_dOldElapsed = 0.0;
  TestNotice m_Notice;
};

}  // namespace

// A row with both ends 0 is always on sale; otherwise the server time must lie within its
// window, both ends included.
TEST_F(CashShop, SalePeriodsHoldAtTheirEdges) {
  const struct {
    DWORD begin, end, now;
    bool onSale;
  } cases[] = {{0, 0, 0, true},          {0, 0, 0xFFFFFFFFu, true}, {100, 200, 99, false}, {100, 200, 100, true},
               {100, 200, 200, true},    {100, 200, 201, false},    {0, 200, 0, true},     {5, 0, 5, false},
               {0, 0xFFFFFFFFu, 7, true}};
  for (const auto& c : cases) {
    const CVLMCommon_Table_ShangCheng row = CashRow(kCashPotion, 0, 10, c.begin, c.end);
    EXPECT_EQ(CVLMClient_GUI_RMBShop::IsOnSale(&row, c.now), c.onSale) << c.begin << " " << c.end << " " << c.now;
  }
  EXPECT_FALSE(CVLMClient_GUI_RMBShop::IsOnSale(nullptr, 0));
  // A row whose window ended a second ago leaves the page at the next refresh, and a click
  // on its buy button only refreshes.
  Mall(CashRow(kCashPotion, 0, 10));
  Mall(CashRow(kCashHat, 0, 30, 1, kCashNow + 5));
  m_RMB.Init();
  m_RMB.RefreshGoods();
  ASSERT_EQ(m_RMB.m_ButtonRow, (std::map<WORD, DWORD>{{102, 0}, {1102, 1}}));
  CVLMCommon::m_TableShangChengMgr[1].m_dwSellTime[1] = kCashNow - 1;
  Command(m_RMB, 1102, 1101);
  EXPECT_EQ(m_Box.m_bShow, 0);
  EXPECT_EQ(m_RMB.m_ButtonRow, (std::map<WORD, DWORD>{{102, 0}}));
  EXPECT_FALSE(Shown(m_RMB, 1102));
  EXPECT_FALSE(Shown(m_RMB, 1100));
}

// Every price is the row's price in the current slot; a slot outside 0-6 prices at slot 0.
// The discount badge follows the slot.
TEST_F(CashShop, PricesAndTheDiscountBadgeFollowThePriceSlot) {
  CVLMCommon_Table_ShangCheng row = CashRow(kCashPotion, 0, 100);
  for (DWORD k = 0; k < 7; ++k) row.m_dwPrices[k] = k == 0 ? 100 : 100 - 10 * k;
  Mall(row);
  const struct {
    BYTE slot;
    DWORD price;
    bool discount;
  } cases[] = {{0, 100, false}, {1, 90, true}, {6, 40, true}, {7, 100, false}, {255, 100, false}};
  m_RMB.Init();
  for (const auto& c : cases) {
    g.m_PriceSlot = c.slot;
    EXPECT_EQ(CVLMClient_GUI_RMBShop::PriceOf(CVLMCommon::m_TableShangChengMgr[0]), c.price) << int(c.slot);
    m_RMB.RefreshGoods();
    EXPECT_EQ(Shown(m_RMB, 107), c.discount) << int(c.slot);
  }
  // The server's answer names a new slot (kept only within 0-6) and ends the pending purchase.
  m_RMB.m_Pending = 1;
  Offer(603, {3});
  EXPECT_EQ(g.m_PriceSlot, 3);
  EXPECT_EQ(m_RMB.m_Pending, 0);
  EXPECT_TRUE(Shown(m_RMB, 107));
  Offer(603, {9});
  EXPECT_EQ(g.m_PriceSlot, 3);
  EXPECT_EQ(LastNotice(), L"T1920");  // 1919 has no row in this fixture: no new notice
}

// Goods-type badges, try-on buttons and the gift button by what a row sells.
TEST_F(CashShop, BadgesAndTryOnButtonsFollowTheGoods) {
  CVLMCommon_Table_ShangCheng a = CashRow(kCashPotion, 0, 10);
  a.m_nGoodsType = 1;
  CVLMCommon_Table_ShangCheng b = CashRow(kCashFashion41, 0, 10);
  b.m_nGoodsType = 3;
  CVLMCommon_Table_ShangCheng c = CashRow(kCashHat, 0, 10);
  c.m_nGoodsType = 4;
  Mall(a);
  Mall(b);
  Mall(c);
  m_RMB.Init();
  m_RMB.RefreshGoods();
  const struct {
    WORD slot;
    std::vector<WORD> shown;
  } cases[] = {{0, {100, 102, 110, 106}}, {1, {100, 102, 103, 110, 108, 114}}, {2, {100, 102, 110, 115}}, {3, {}}};
  for (const auto& k : cases) {
    for (WORD id : {100, 102, 103, 106, 107, 108, 110, 111, 112, 113, 114, 115}) {
      const bool want = std::find(k.shown.begin(), k.shown.end(), id) != k.shown.end();
      EXPECT_EQ(Shown(m_RMB, static_cast<WORD>(k.slot * 1000 + id)), want) << k.slot << " " << id;
    }
  }
}

// 13 rows on a tab give 2 pages; next is refused on the last page and previous on the first;
// a tab starts on its first page with its own count.
TEST_F(CashShop, ThirteenRowsGiveTwoPages) {
  for (int n = 0; n < 13; ++n) Mall(CashRow(kCashPotion, 0, 10 + n));
  Mall(CashRow(kCashHat, 1, 99));
  m_RMB.Init();
  EXPECT_EQ(m_RMB.m_Tab, 10u);
  EXPECT_EQ(m_RMB.m_PageCount, 2u);
  m_RMB.Show(1);
  EXPECT_EQ(m_RMB.m_ButtonRow.size(), 12u);
  Command(m_RMB, 2, 1101);
  EXPECT_EQ(m_RMB.m_Page, 0u);
  Command(m_RMB, 3, 1101);
  EXPECT_EQ(m_RMB.m_Page, 1u);
  EXPECT_EQ(m_RMB.m_ButtonRow, (std::map<WORD, DWORD>{{102, 12}}));
  Command(m_RMB, 3, 1101);
  EXPECT_EQ(m_RMB.m_Page, 1u);
  Command(m_RMB, 2, 1101);
  EXPECT_EQ(m_RMB.m_Page, 0u);
  Command(m_RMB, 3, 1101);
  m_RMB.m_Tab = 11;
  Command(m_RMB, 11, 1301);
  EXPECT_EQ(m_RMB.GetPageType(), 1u);
  EXPECT_EQ(m_RMB.m_Page, 0u);
  EXPECT_EQ(m_RMB.m_PageCount, 1u);
  EXPECT_EQ(m_RMB.m_ButtonRow, (std::map<WORD, DWORD>{{102, 13}}));
  // Esc hides the shown window and is consumed.
  EXPECT_EQ(m_RMB.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_RMB.m_bShow, 0);
}

// The buy button opens the count box with the row, the button and the slot's price; its
// confirmation sends 407 and holds the button until the server answers; meanwhile no other
// purchase starts. Refusals: the fashion the hero cannot wear, the balance, the count.
TEST_F(CashShop, APendingPurchaseBlocksTheNext) {
  Mall(CashRow(kCashHat, 0, 30));
  CVLMCommon_Table_ShangCheng potion = CashRow(kCashPotion, 0, 25);
  potion.m_dwPrices[2] = 0x80000001u;
  Mall(potion);
  Mall(CashRow(kCashFashion42, 0, 5));
  g.m_dwCashBalance = 100;
  m_RMB.Init();
  m_RMB.RefreshGoods();
  Command(m_RMB, 1102, 1101);
  EXPECT_EQ(m_Box.m_bShow, 1);
  EXPECT_EQ(m_Box.m_nType, 16);
  EXPECT_EQ(m_Box.m_nParam1, 1);
  EXPECT_EQ(m_Box.m_nData, 1102);
  EXPECT_EQ(m_Box.m_nPrice, 25);
  EXPECT_EQ(m_RMB.m_PendingButton, 1102);
  // Four potions (100) are within the balance; five are not; none is no count.
  for (const auto& c : std::vector<std::pair<const wchar_t*, const wchar_t*>>{{L"5", L"T1541"}, {L"0", L"T1901"}}) {
    Command(m_RMB, 1102, 1101);
    Type(c.first);
    m_Box.Confirm();
    EXPECT_EQ(LastNotice(), c.second);
    EXPECT_EQ(CashSent(), "");
  }
  Command(m_RMB, 1102, 1101);
  Type(L"4");
  m_Box.Confirm();
  EXPECT_EQ(CashSent(), "97010e00" + CashU32(1) + CashU32(25) + "0400");
  EXPECT_FALSE(Enabled(m_RMB, 1102));
  EXPECT_EQ(m_RMB.m_Pending, 1);
  // Pending: another buy button opens nothing.
  m_Box.Show(0);
  m_Box.m_nType = 0;
  Command(m_RMB, 102, 1101);
  EXPECT_EQ(m_Box.m_bShow, 0);
  EXPECT_EQ(m_RMB.m_PendingButton, 1102);
  // The answer enables it again.
  Offer(603, {8});
  EXPECT_TRUE(Enabled(m_RMB, 1102));
  EXPECT_EQ(m_RMB.m_Pending, 0);
  // In slot 2 the unit price times the count passes 32 bits: still refused by the balance.
  g.m_PriceSlot = 2;
  g.m_dwCashBalance = 0xFFFFFFFFu;
  Sent().clear();
  Command(m_RMB, 1102, 1101);
  EXPECT_EQ(m_Box.m_nPrice, static_cast<int>(0x80000001u));
  Type(L"2");
  m_Box.Confirm();
  EXPECT_EQ(LastNotice(), L"T1541");
  EXPECT_EQ(CashSent(), "");
  m_Box.Show(0);
  // Fashion of sub-sort 42 is refused for a hero of type index 2 with a floating tip.
  m_pHero->m_dwTypeID = 100002;
  const size_t tips = g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size();
  Command(m_RMB, 2102, 1101);
  EXPECT_EQ(m_Box.m_bShow, 0);
  EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), tips + 1);
  // A locked item lock opens nothing.
  m_pHero->m_dwTypeID = 100001;
  g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  Command(m_RMB, 102, 1101);
  EXPECT_EQ(m_Box.m_bShow, 0);
}

// The quick purchase: a kind without an item or a mall row stays hidden; the count runs from
// 0 to 255; too little cash or bag room sends nothing and keeps the window.
TEST_F(CashShop, TheQuickPurchaseCountsAndRefuses) {
  Mall(CashRow(kCashHat, 0, 30));
  m_Quick.SetType2ShopIndex(3, kCashHat);
  m_Quick.SetType2ShopIndex(4, kCashPotion);  // not sold in the mall
  EXPECT_EQ(m_Quick.Open(2, 0, 0), 0);
  EXPECT_EQ(m_Quick.m_bShow, 0);
  m_Quick.Open(4, 0, 0);
  EXPECT_EQ(m_Quick.m_bShow, 0);
  m_Quick.Open(3, 0, 0);
  EXPECT_EQ(m_Quick.m_bShow, 1);
  EXPECT_EQ(m_Quick.m_Count, 1);
  Command(m_Quick, 2, 1101);
  EXPECT_EQ(m_Quick.m_Count, 0);
  Command(m_Quick, 2, 1101);
  EXPECT_EQ(m_Quick.m_Count, 0);
  g.m_dwCashBalance = 1000000;
  Command(m_Quick, 1, 1101);
  EXPECT_EQ(CashSent(), "");
  for (int n = 0; n < 300; ++n) Command(m_Quick, 3, 1101);
  EXPECT_EQ(m_Quick.m_Count, 255);
  // 255 hats need 255 slots: the bag has 10.
  Command(m_Quick, 1, 1101);
  EXPECT_EQ(LastNotice(), L"T1522");
  EXPECT_EQ(CashSent(), "");
  EXPECT_EQ(m_Quick.m_bShow, 1);
  for (int n = 0; n < 245; ++n) Command(m_Quick, 2, 1101);
  EXPECT_EQ(m_Quick.m_Count, 10);
  g.m_dwCashBalance = 299;
  Command(m_Quick, 1, 1101);
  EXPECT_EQ(LastNotice(), L"T1541");
  EXPECT_EQ(CashSent(), "");
  g.m_dwCashBalance = 300;
  Command(m_Quick, 1, 1101);
  EXPECT_EQ(CashSent(), "97010e00" + CashU32(0) + CashU32(30) + "0a00" + " 4f000500" "01");
  EXPECT_EQ(m_Quick.m_bShow, 0);
  EXPECT_EQ(m_RMB.m_Pending, 1);
  // Esc closes.
  m_Quick.Open(3, 0, 0);
  EXPECT_EQ(m_Quick.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_Quick.m_bShow, 0);
}

// The follow-up of each kind, sent right after the purchase.
TEST_F(CashShop, TheQuickPurchaseFollowUpPerKind) {
  Mall(CashRow(kCashPotion, 0, 7));
  g.m_dwCashBalance = 1000;
  // The re-roll window's spirit: the active soul's worn spirit at row 3, column 4.
  m_pHero->m_YuanShen.SetCurrent(m_pHero->m_YuanShen.GetSoulInfo(0), 0);
  BYTE* spirit = reinterpret_cast<BYTE*>(&m_pHero->m_YuanShen.GetCurrentSoul()->m_Spirits[3 * 6 + 4]);
  spirit[0] = 0x02;
  spirit[1] = 0x01;
  m_FengLing.m_RowIndex = 3;
  m_FengLing.m_Column = 4;
  m_pHero->m_JingMai.m_byMeridian = 5;
  m_pHero->m_TaskMgr.m_dTransferTime = 1.0;
  const std::string buy = "97010e00" + CashU32(0) + CashU32(7) + "0100";
  const struct {
    BYTE kind;
    DWORD p1, p2;
    std::string follow;  // after the purchase; "" none
  } cases[] = {
      {1, 9, 0, ""},  // within 2 seconds of the last transfer: a floating tip only
      {2, 0x11223344u, 0, " 2a010800" "44332211"},
      {3, 0, 0, " 4f000500" "01"},
      {4, 0, 0, " 8d010400"},
      {5, 0, 0, " 73000400"},
      {6, 0, 0, " 3b010400"},
      {7, 0, 0, ""},  // no mount selected
      {8, 0, 0, " 52010500" "01"},
      {9, 0x01020304u, 0, " a9010a00" "04030201" "ff00"},
      {10, 0x1234u, 0, " ab010600" "0534"},
      {11, 0x1ffu, 0, " ee000900" "0201" "03" "04" "ff"},
      {12, 0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    m_Quick.SetType2ShopIndex(c.kind, kCashPotion);
    Sent().clear();
    m_RMB.m_Pending = 0;
    m_Quick.Open(c.kind, c.p1, c.p2);
    Command(m_Quick, 1, 1101);
    EXPECT_EQ(CashSent(), buy + c.follow);
  }
  EXPECT_EQ(m_pHero->m_JingMai.m_byRefineChoice, 0x34);
  EXPECT_EQ(m_Soul.m_dwMode, 1u);
  EXPECT_EQ(m_Soul.m_bShow, 1);
  // Without a selected spirit kind 11 sends only the purchase.
  spirit[0] = spirit[1] = 0;
  Sent().clear();
  m_Quick.Open(11, 1, 0);
  Command(m_Quick, 1, 1101);
  EXPECT_EQ(CashSent(), buy);
}

// The HUD's mall button shows and hides the cash shop.
TEST_F(CashShop, TheMallButtonTogglesTheShop) {
  Mall(CashRow(kCashPotion, 0, 10));
  CVLMClient_GUI_Base base;
  CashPut<CRXGUI_Button>(base, 22);
  CVLMClient_GUI_Base* old = g.m_GUI_Mgr.m_Chain.m_pBase;
  g.m_GUI_Mgr.m_Chain.m_pBase = &base;
  m_RMB.Init();
  // Gifts wait: the button flashes and the hint shows until the shop opens.
  base.FlashButton(22, 0);
  base.ShowGiftHint();
  Command(base, 22, 1101);
  EXPECT_EQ(m_RMB.m_bShow, 1);
  EXPECT_EQ(m_RMB.m_ButtonRow, (std::map<WORD, DWORD>{{102, 0}}));
  EXPECT_EQ(base.FlashMode(22), -1);
  EXPECT_EQ(base.IsGiftHintShown(), 0);
  Command(base, 22, 1101);
  EXPECT_EQ(m_RMB.m_bShow, 0);
  g.m_GUI_Mgr.m_Chain.m_pBase = old;
}
