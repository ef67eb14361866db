// The exchange window of the cash currency and game money: the offer lists' rows, opening
// and closing told to the server, the buttons behind the item lock, the own order, and data
// messages that never re-open the window, on a window built by hand with its controls.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_ListCtrl.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_BuyRMB.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_RMB2YXB.h"
#include "VLMClient_GUI_SellRMB.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_RMB2YXB.h"

using namespace actor_player_test;

namespace {

using Offers = GoldCoinTrade::COrderData_CL[CVLMClient_GUI_RMB2YXB::msc_byRows];

void ExchangeOffers(Offers& offers, const std::vector<DWORD>& quantities) {
  for (DWORD i = 0; i < CVLMClient_GUI_RMB2YXB::msc_byRows; ++i) {
    offers[i].m_dwValue0 = 100 + i;
    offers[i].m_dwValue1 = i < quantities.size() ? quantities[i] : 0;
  }
}

std::vector<WORD> ExchangeSentTypes() {
  std::vector<WORD> out;
  for (const std::string& m : Sent()) {
    WORD type = 0;
    if (m.size() >= 4) std::memcpy(&type, m.data(), 2);
    out.push_back(type);
  }
  Sent().clear();
  return out;
}

class ExchangeWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = 100001;
    g.m_pHero = m_pHero;
    Write("showinfo.txt", 3, {{L"6700", L"交易所说明 <b>", L"0"}});
    EXPECT_TRUE(g.m_TableShowInfoMgr.Init());
    m_nOldLock = g.m_PWD2.m_nLockState;
    g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldWnd = chain.m_pRMB2YXB;
    m_pOldBuy = chain.m_pBuyRMB;
    m_pOldSell = chain.m_pSellRMB;
    chain.m_pRMB2YXB = &m_Wnd;
    chain.m_pBuyRMB = &m_Buy;
    chain.m_pSellRMB = &m_Sell;
    for (WORD id : {1, 10, 11, 12, 13, 14, 15, 16, 17}) {
      CRXGUI_Cooking* text = RX_NEW(CRXGUI_Cooking, 1);
      text->CRXGUI_Control::Create(nullptr, id, 0);
      m_Wnd.Push(id, text);
    }
    for (WORD id : {4, 5}) {
      CRXGUI_ListCtrl* list = CRXGUI_ListCtrl::NewListCtrl();
      list->Create(id, 0);
      m_Wnd.Push(id, list);
      list->SetRowButtons(CVLMClient_GUI_RMB2YXB::msc_byRows, "", nullptr, 0);
    }
    m_Wnd.Init();
    m_Wnd.Show(0);
    m_Buy.Show(0);
    m_Sell.Show(0);
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pRMB2YXB = m_pOldWnd;
    chain.m_pBuyRMB = m_pOldBuy;
    chain.m_pSellRMB = m_pOldSell;
    g.m_PWD2.m_nLockState = m_nOldLock;
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    g.m_TableShowInfoMgr.Quit();
    Sent().clear();
    PlayerTest::TearDown();
  }
  int Click(WORD id, WORD code = 1101) {
    return m_Wnd.OnCommand(MAKEWPARAM(0, id), static_cast<long>(MAKELPARAM(0, code)));
  }
  CRXGUI_ListCtrl* List(WORD id) { return dynamic_cast<CRXGUI_ListCtrl*>(m_Wnd.Query(id)); }
  bool Filled(CRXGUI_Cooking* text) { return text != nullptr && text->m_Lines.Count() != 0; }
  bool TextFilled(WORD id) { return Filled(dynamic_cast<CRXGUI_Cooking*>(m_Wnd.Query(id))); }
  // Which rows of a list show something.
  std::vector<bool> RowsShown(WORD id) {
    std::vector<bool> out;
    for (BYTE r = 0; r < CVLMClient_GUI_RMB2YXB::msc_byRows; ++r) out.push_back(Filled(List(id)->Cell(r, 0)));
    return out;
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_RMB2YXB m_Wnd;
  CVLMClient_GUI_BuyRMB m_Buy;
  CVLMClient_GUI_SellRMB m_Sell;
  CVLMClient_GUI_RMB2YXB* m_pOldWnd = nullptr;
  CVLMClient_GUI_BuyRMB* m_pOldBuy = nullptr;
  CVLMClient_GUI_SellRMB* m_pOldSell = nullptr;
  int m_nOldLock = 0;
};

}  // namespace

// The first list keeps each offer in its own row; the second shows its offers from the
// highest position down, numbered down to 1.
TEST_F(ExchangeWindow, OfferRowsNumberTheFirstListUpAndTheSecondDown) {
  struct Expect {
    bool shown;
    DWORD number, price, quantity;
  };
  const struct {
    const char* name;
    std::vector<DWORD> quantities;
    bool reverse;
    std::vector<Expect> rows;
  } cases[] = {
      {"first: 0, 1 and 3", {5, 6, 0, 7}, false, {{true, 1, 100, 5}, {true, 2, 101, 6}, {false, 0, 0, 0}, {true, 4, 103, 7}, {false, 0, 0, 0}}},
      {"second: 0 and 2", {5, 0, 9}, true, {{true, 2, 102, 9}, {true, 1, 100, 5}, {false, 0, 0, 0}, {false, 0, 0, 0}, {false, 0, 0, 0}}},
      {"second: all five", {1, 2, 3, 4, 5}, true, {{true, 5, 104, 5}, {true, 4, 103, 4}, {true, 3, 102, 3}, {true, 2, 101, 2}, {true, 1, 100, 1}}},
      {"none", {}, true, {{false, 0, 0, 0}, {false, 0, 0, 0}, {false, 0, 0, 0}, {false, 0, 0, 0}, {false, 0, 0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Offers offers;
    ExchangeOffers(offers, c.quantities);
    CVLMClient_GUI_RMB2YXB::COfferRow rows[CVLMClient_GUI_RMB2YXB::msc_byRows];
    CVLMClient_GUI_RMB2YXB::OfferRows(offers, c.reverse, rows);
    for (BYTE r = 0; r < CVLMClient_GUI_RMB2YXB::msc_byRows; ++r) {
      EXPECT_EQ(rows[r].m_bShown, c.rows[r].shown) << int(r);
      EXPECT_EQ(rows[r].m_dwNumber, c.rows[r].number) << int(r);
      EXPECT_EQ(rows[r].m_dwPrice, c.rows[r].price) << int(r);
      EXPECT_EQ(rows[r].m_dwQuantity, c.rows[r].quantity) << int(r);
    }
  }
}

// The offer lists follow the exchange state; an update of fewer offers empties the rest.
TEST_F(ExchangeWindow, TheListsShowTheStatesOffersAndNeverOpenTheWindow) {
  GoldCoinTrade::COrderData_CL records[8] = {{10, 5}, {11, 6}, {0, 0}, {13, 7}, {0, 0}, {20, 1}, {0, 0}, {22, 2}};
  m_pHero->m_RMB2YXB.SetQuotes(records, 8, 5);
  EXPECT_EQ(RowsShown(4), (std::vector<bool>{true, true, false, true, false}));
  EXPECT_EQ(RowsShown(5), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  m_pHero->m_RMB2YXB.SetQuotes(records, 1, 1);
  EXPECT_EQ(RowsShown(4), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(RowsShown(5), (std::vector<bool>{false, false, false, false, false}));
  // The holdings and the own order: the window closed by the player stays closed.
  GoldCoinTrade::CPlayerTradeData order;
  order.m_dwValue[0] = 1;
  order.m_dwValue[1] = 0x10000;
  order.m_dwValue[2] = 0x10000;  // a total past 2^32
  m_pHero->m_RMB2YXB.SetPlayerData(7, 30, 4000, order);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  for (WORD id = 10; id <= 17; ++id) EXPECT_TRUE(TextFilled(id)) << id;
  m_pHero->m_RMB2YXB.SetPlayerData(3, 30, 4000, GoldCoinTrade::CPlayerTradeData());
  for (WORD id = 10; id <= 13; ++id) EXPECT_FALSE(TextFilled(id)) << id;
  for (WORD id = 14; id <= 17; ++id) EXPECT_TRUE(TextFilled(id)) << id;
  EXPECT_TRUE(TextFilled(1));  // the intro, its markup characters escaped
  EXPECT_TRUE(ExchangeSentTypes().empty());
}

// Opening tells the server (353), closing too (434), by the toggle, the close button or Esc.
TEST_F(ExchangeWindow, OpeningAndClosingAreToldToTheServer) {
  m_Wnd.Toggle();
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  m_Wnd.Toggle();
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(ExchangeSentTypes(), (std::vector<WORD>{353, 434}));
  m_Wnd.Toggle();
  EXPECT_EQ(Click(0), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  m_Wnd.Toggle();
  EXPECT_EQ(m_Wnd.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  EXPECT_EQ(ExchangeSentTypes(), (std::vector<WORD>{353, 434, 353, 434}));
  // Esc on a hidden window is not the window's.
  m_Wnd.OnKeyDown(VK_ESCAPE, 0);
  EXPECT_TRUE(ExchangeSentTypes().empty());
  // The bytes: the header only.
  m_Wnd.Toggle();
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x61\x01\x04\x00", 4)}));
}

// The order buttons, the query and the cancel, each only with the item lock open; the
// cancel only with an own order; only clicks count.
TEST_F(ExchangeWindow, TheButtonsWorkOnlyWithTheLockOpen) {
  EXPECT_EQ(Click(19), 1);
  EXPECT_TRUE(ExchangeSentTypes().empty());  // no own order
  m_pHero->m_RMB2YXB.m_Order.m_dwValue[0] = 0x102;  // side 2 (its low byte)
  Click(19);
  Click(18);
  Click(18, 1100);
  Click(25);
  EXPECT_EQ(ExchangeSentTypes(), (std::vector<WORD>{291, 209}));
  Click(2);
  EXPECT_EQ(m_Buy.IsShow(), 1);
  Click(3);
  EXPECT_EQ(m_Sell.IsShow(), 1);
  m_pHero->m_RMB2YXB.m_Order.m_dwValue[0] = 0x100;  // low byte 0: no order
  Click(19);
  EXPECT_TRUE(ExchangeSentTypes().empty());
  g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  m_pHero->m_RMB2YXB.m_Order.m_dwValue[0] = 1;
  m_Buy.Show(0);
  m_Sell.Show(0);
  for (WORD id : {2, 3, 18, 19}) Click(id);
  EXPECT_EQ(m_Buy.IsShow(), 0);
  EXPECT_EQ(m_Sell.IsShow(), 0);
  for (WORD type : ExchangeSentTypes()) EXPECT_TRUE(type != 209 && type != 291) << type;
}
