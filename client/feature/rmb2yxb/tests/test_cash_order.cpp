// The cash market's buy and sell order windows: the refusals in their order, the total at
// the 32-bit edge, the fee, the order bytes, and the blocked holdings, on windows built by
// hand with their edits and texts.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_BuyRMB.h"
#include "VLMClient_GUI_CashOrder.h"
#include "VLMClient_GUI_SellRMB.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

// Fixture with a hero and both order windows, holding just the controls the tests touch. The cash
// balance and the fee rate are globals, so they are saved before each test and put back after it.
class CashOrder : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = 100001;
    g.m_pHero = m_pHero;
    m_dwOldCash = g.m_dwCashBalance;
    m_fOldRate = CVLMCommon::m_TableConfig.m_fValue82;
    Build(m_Buy, false);
    Build(m_Sell, true);
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    Sent().clear();
  }
  void TearDown() override {
    g.m_dwCashBalance = m_dwOldCash;
    CVLMCommon::m_TableConfig.m_fValue82 = m_fOldRate;
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    // Cleared before the delete so that the global never points to a destroyed hero.
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    Sent().clear();
    PlayerTest::TearDown();
  }
  // Edits 1 and 2 take the price and the quantity, text 3 the total. Text 4, the fee, exists only
  // in the sell window; in the buy window id 4 is the confirm button, so no text may be placed
  // there.
  static void Build(CRXGUI_Dialog& dlg, bool bSell) {
    for (WORD id : {1, 2}) {
      CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
      edit->CRXGUI_Control::Create(nullptr, id, 0);
      dlg.Push(id, edit);
    }
    for (WORD id : {3, 4}) {
      if (id == 4 && !bSell) continue;
      CRXGUI_Cooking* text = RX_NEW(CRXGUI_Cooking, 1);
      text->CRXGUI_Control::Create(nullptr, id, 0);
      dlg.Push(id, text);
    }
    dlg.Show(0);
  }
  static void Type(CRXGUI_Dialog& dlg, WORD id, const wchar_t* text) {
    CRXGUI_Edit* edit = dynamic_cast<CRXGUI_Edit*>(dlg.Query(id));
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(edit, nullptr);
    // AddString adds to what the edit holds, so the old text has to go first.
    edit->Clear();
    edit->AddString(text);
  }
  template <class W>
  static int Click(W& w, WORD id, WORD code = 1101) {
    // The control id travels in the high word of the first parameter and the notification code in
    // the high word of the second. The default 1101 is a click; the tests pass 1603 after changing
    // an edit.
    return w.OnCommand(MAKEWPARAM(0, id), static_cast<long>(MAKELPARAM(0, code)));
  }
  static bool Filled(CRXGUI_Dialog& dlg, WORD id) {
    CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(id));
    return text != nullptr && text->m_Lines.Count() != 0;
  }
  size_t Tips() const { return g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_BuyRMB m_Buy;
  CVLMClient_GUI_SellRMB m_Sell;
  DWORD m_dwOldCash = 0;
  float m_fOldRate = 0.0f;
};

}  // namespace

TEST_F(CashOrder, LeadingDigitsAndTheFeeRoundedUp) {
  using vlm_cash_order::LeadingNumber;
  EXPECT_EQ(LeadingNumber(L""), 0u);
  EXPECT_EQ(LeadingNumber(L"abc"), 0u);
  EXPECT_EQ(LeadingNumber(L"12x3"), 12u);
  EXPECT_EQ(LeadingNumber(L"999999999"), 999999999u);
  // The value saturates; cut to 32 bits it would become 1215752191 and look like a valid number.
  EXPECT_EQ(LeadingNumber(L"99999999999"), 0xffffffffu);
  // 0.05f lies slightly above 0.05, so rounding up the exact product 50.0000007 would give 51. The
  // expected 50 guards against a change of precision in the calculation.
  EXPECT_EQ(vlm_cash_order::Fee(0.05f, 1000), 50u);
  // 5 percent of 1001 is 50.05, which rounds up to 51.
  EXPECT_EQ(vlm_cash_order::Fee(0.05f, 1001), 51u);
  EXPECT_EQ(vlm_cash_order::Fee(0.0f, 1000), 0u);
  EXPECT_EQ(vlm_cash_order::Fee(0.1f, 0), 0u);
}

// The checks in their order: what the hero pays, the sale's 32-bit total, the holding the
// order adds to, then a zero price or quantity.
TEST_F(CashOrder, RefusalsComeInTheirOrder) {
  // A case with text 0 and zero false expects the order to pass. The price and quantity 100000
  // give 10000000000, whose low 32 bits are 1410065408; a wrapped total would pass the buy check
  // against 0xffffffff, so it has to be computed wider. For the holdings, 0xfffffffe + 1 and
  // 0xffffff9b + 100 both reach exactly 0xffffffff and are accepted, while one more is refused
  // with 7212.
  const struct {
    const char* name;
    bool sell;
    DWORD price, quantity;
    uint64_t money;
    DWORD cash, cashHeld, moneyHeld;
    DWORD text;
    bool zero;
  } cases[] = {
      {"buy: total above the game money", false, 10, 11, 109, 0, 0, 0, 7200, false},
      {"buy: total equal to the game money", false, 10, 11, 110, 0, 0, 0, 0, false},
      {"buy: total past 32 bits against all the money", false, 100000, 100000, 0xffffffffull, 0, 0, 0, 7200, false},
      {"buy: cash holding would overflow", false, 1, 2, 100, 0, 0xfffffffeu, 0, 7212, false},
      {"buy: cash holding reaches the top", false, 1, 1, 100, 0, 0xfffffffeu, 0, 0, false},
      {"buy: zero quantity", false, 5, 0, 100, 0, 0, 0, 0, true},
      {"buy: zero price", false, 0, 5, 100, 0, 0, 0, 0, true},
      {"sell: quantity above the cash balance", true, 10, 11, 0, 10, 0, 0, 7201, false},
      {"sell: total past 32 bits", true, 100000, 100000, 0, 200000, 0, 0, 7211, false},
      {"sell: money holding would overflow", true, 10, 10, 0, 10, 0, 0xffffff9cu, 7212, false},
      {"sell: money holding reaches the top", true, 10, 10, 0, 10, 0, 0xffffff9bu, 0, false},
      {"sell: empty edits", true, 0, 0, 0, 0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const vlm_cash_order::CRefusal r =
        vlm_cash_order::Check(c.sell, c.price, c.quantity, c.money, c.cash, c.cashHeld, c.moneyHeld);
    EXPECT_EQ(r.m_dwText, c.text);
    EXPECT_EQ(r.m_pszText != nullptr, c.zero);
    // A string may not be built from a null pointer, so the text is compared only where one is
    // expected.
    if (c.zero) {
      EXPECT_EQ(std::wstring(r.m_pszText), L"单价或者数量不能为0");
    }
  }
}

// Opening empties the edits and limits them to nine digits; typing refreshes the total (and
// the sale's fee); a total past 32 bits shows no fee; confirming sends the order (u32 price,
// u32 quantity, length 12) and closes.
TEST_F(CashOrder, TheOrdersGoOutWithTheirBytesAndClose) {
  // Money, cash and rate are chosen so that 20 times 30 passes on both sides: the buyer needs 600
  // of 100000, the seller 30 of 50. The sale's fee is 5 percent of 600, that is 30.
  m_pHero->SetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(1), 100000);
  g.m_dwCashBalance = 50;
  CVLMCommon::m_TableConfig.m_fValue82 = 0.05f;
  // The dialog is held by reference, so both passes work on the fixture's own windows. The confirm
  // button and the message type differ: 4 and 320 for buying, 5 and 433 for selling.
  struct Side {
    CRXGUI_Dialog& dlg;
    bool sell;
    WORD confirm, type;
  };
  for (const Side& s : {Side{m_Buy, false, 4, 320}, Side{m_Sell, true, 5, 433}}) {
    SCOPED_TRACE(s.sell ? "sell" : "buy");
    Sent().clear();
    // Leftover text, to prove that opening empties the edit.
    Type(s.dlg, 1, L"77");
    if (s.sell)
      m_Sell.Toggle();
    else
      m_Buy.Toggle();
    ASSERT_EQ(s.dlg.m_bShow, 1);
    CRXGUI_Edit* price = dynamic_cast<CRXGUI_Edit*>(s.dlg.Query(1));
    EXPECT_EQ(price->GetString(), L"");
    EXPECT_EQ(price->m_dwLimit, 9u);
    EXPECT_FALSE(Filled(s.dlg, 3));
    Type(s.dlg, 1, L"100000");
    Type(s.dlg, 2, L"100000");
    // Code 1603 makes the window recompute its texts from both edits.
    Click(s.dlg, 1, 1603);
    EXPECT_TRUE(Filled(s.dlg, 3)) << "the too-large line";
    if (s.sell) {
      EXPECT_FALSE(Filled(s.dlg, 4)) << "no fee past 32 bits";
    }
    Type(s.dlg, 1, L"20");
    Type(s.dlg, 2, L"30");
    Click(s.dlg, 2, 1603);
    EXPECT_TRUE(Filled(s.dlg, 3));
    if (s.sell) {
      EXPECT_TRUE(Filled(s.dlg, 4));
    }
    EXPECT_EQ(Click(s.dlg, s.confirm), 1);
    const std::vector<std::string> sent = SentOfType(s.type);
    ASSERT_EQ(sent.size(), 1u);
    // Four header bytes, then the price at offset 4 and the quantity at offset 8.
    EXPECT_EQ(sent[0].size(), 12u);
    EXPECT_EQ(At<DWORD>(sent[0], 4), 20u);
    EXPECT_EQ(At<DWORD>(sent[0], 8), 30u);
    EXPECT_EQ(s.dlg.m_bShow, 0);
  }
}

// A refusal keeps the window open and sends nothing; cancel, close and Esc close.
TEST_F(CashOrder, RefusalsKeepTheWindowAndTheCloseButtonsClose) {
  // One order of 10 times 11 costs 110, ten more than the hero has.
  m_pHero->SetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(1), 100);
  m_Buy.Toggle();
  Type(m_Buy, 1, L"10");
  Type(m_Buy, 2, L"11");
  // Tips are compared with an earlier count, so tips from other steps do not matter.
  const size_t tips = Tips();
  Click(m_Buy, 4);
  EXPECT_EQ(Tips(), tips + 1);
  EXPECT_EQ(m_Buy.m_bShow, 1);
  // The quantity now reads as 0, so the total of 0 passes the money check and the zero check
  // refuses instead.
  Type(m_Buy, 2, L"");
  Click(m_Buy, 4);
  EXPECT_EQ(Tips(), tips + 2) << "an empty edit counts as 0";
  // Covers both refused clicks above.
  EXPECT_TRUE(SentOfType(320).empty());
  Click(m_Buy, 5);
  EXPECT_EQ(m_Buy.m_bShow, 0);
  m_Sell.Toggle();
  Click(m_Sell, 0);
  EXPECT_EQ(m_Sell.m_bShow, 0);
  m_Sell.Toggle();
  EXPECT_EQ(m_Sell.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Sell.m_bShow, 0);
  m_Sell.Toggle();
  m_Sell.Toggle();
  EXPECT_EQ(m_Sell.m_bShow, 0) << "toggling a shown window closes it";
}

// A holding of all bits keeps its order window closed with a floating tip.
TEST_F(CashOrder, ABlockedHoldingKeepsItsWindowClosed) {
  // Value 1 blocks only the buy window and value 2 only the sell window. At 0xffffffff a holding
  // has no room left, so even a quantity of 1 would overflow it.
  m_pHero->m_RMB2YXB.m_dwValue1 = 0xffffffffu;
  size_t tips = Tips();
  m_Buy.Toggle();
  EXPECT_EQ(m_Buy.m_bShow, 0);
  EXPECT_EQ(Tips(), tips + 1);
  m_Sell.Toggle();
  EXPECT_EQ(m_Sell.m_bShow, 1) << "the game-money holding is open";
  m_Sell.Close();
  // Value 1 is released before value 2 is blocked, so each half of the test sees a single cause.
  m_pHero->m_RMB2YXB.m_dwValue1 = 0;
  m_pHero->m_RMB2YXB.m_dwValue2 = 0xffffffffu;
  tips = Tips();
  m_Sell.Toggle();
  EXPECT_EQ(m_Sell.m_bShow, 0);
  EXPECT_EQ(Tips(), tips + 1);
  m_Buy.Toggle();
  EXPECT_EQ(m_Buy.m_bShow, 1);
}
