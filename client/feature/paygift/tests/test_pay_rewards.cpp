// The recharge gift and the recharge award: tier states and claims with their bytes, the
// plugs' updates, the expiry and its texts, and the top-up reward windows' tiers.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_PayAward.h"
#include "VLMClient_GUI_PayGift.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PayAward.h"
#include "VLMClient_PayGift.h"
#include "VLMClient_PlugPayAward.h"
#include "VLMClient_PlugPayGift.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

// A message of a type with a body.
std::string PayMsg(WORD type, const std::string& body) {
  // The header is four bytes: the type, then the length of the whole message with the header
  // counted, so an empty body gives a length of 4.
  std::string m(4, '\0');
  const WORD len = static_cast<WORD>(4 + body.size());
  std::memcpy(&m[0], &type, 2);
  std::memcpy(&m[2], &len, 2);
  return m + body;
}
// The recharge gift's end from the server time stamp: six days on.
DWORD PayEnd(DWORD dwStamp) { return dwStamp + 6u * 86400u; }
// The bytes are taken as they lie in memory, low byte first on the processors Windows runs on.
std::string PayU32(DWORD v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string PayU8(BYTE v) { return std::string(1, static_cast<char>(v)); }

template <class P>
void PayOffer(P& plug, const std::string& bytes) {
  // ProcessMsg takes a pointer to a message that is not const, so it gets a writable copy.
  std::vector<char> buf(bytes.begin(), bytes.end());
  // The eight zero bytes keep a read past a short body inside the buffer. The length field still
  // holds the true size, which is all the plug has to notice the cut by.
  buf.resize(bytes.size() + 8);
  plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buf.data()));
}

// Puts its own windows, hero, notice texts, limits and server time into the global game object,
// which outlives each test. TearDown therefore has to restore or reset what SetUp changed, or the
// next test would start from it.
class PayRewards : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is a T and its own id, so a recorded notice tells which id was shown.
    for (int id : {10100, 10101, 10102, 10103, 10315, 12000, 12001, 12003, 12004})
      texts.push_back({N(id), L"T" + N(id), L"1"});
    // This text has a place for a number, so a test can see that the result code was put in: code
    // 9 reads E9.
    texts.push_back({L"12002", L"E%d", L"1"});
    Write("showinfo.txt", 3, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = 100001;
    // Ten open slots leave room in the bag; with none open it counts as full, which the claim test
    // uses.
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(10));
    g.m_pHero = m_pHero;
    m_nOldLock = g.m_PWD2.m_nLockState;
    // ClaimAward asks the lock before anything else, so a lock left on would end the claims before
    // the checks under test.
    g.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
    m_OldConfig = CVLMCommon::m_TableConfig;
    for (DWORD t = 0; t < 4; ++t) {
      CVLMCommon::m_TableConfig.m_dwValue86[t] = 1;                   // each tier claimable once
      CVLMCommon::m_TableConfig.m_dwChongZhiAwardTier[t] = 100 * (t + 1);  // 100, 200, 300, 400
    }
    g.m_PayGift.Reset();
    g.m_PayAward.Reset();
    m_dwOldTime = g.m_dwServerTime;
    // A fixed time makes the expiry cases exact: an end of 99999 has just passed.
    g.m_dwServerTime = 100000;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldGift = chain.m_pPayGift;
    m_pOldGift2 = chain.m_pPayGift2;
    m_pOldAward = chain.m_pPayAward;
    chain.m_pPayGift = &m_GiftWnd;
    // With no spending window, updates of the spending set also show that a null window is
    // tolerated.
    chain.m_pPayGift2 = nullptr;
    chain.m_pPayAward = &m_AwardWnd;
    for (WORD t = 0; t < 4; ++t) {
      // The claim buttons are 12, 22, 32 and 42, the claimed marks 10, 20, 30 and 40.
      for (WORD id : {static_cast<WORD>(12 + 10 * t), static_cast<WORD>(10 + 10 * t)}) Put<CRXGUI_Button>(m_GiftWnd, id);
      Put<CRXGUI_Cooking>(m_GiftWnd, static_cast<WORD>(2 + t));
      // Here the buttons are 20 to 23 and the claimed marks 30 to 33.
      for (WORD id : {static_cast<WORD>(20 + t), static_cast<WORD>(30 + t)}) Put<CRXGUI_Button>(m_AwardWnd, id);
      Put<CRXGUI_Cooking>(m_AwardWnd, static_cast<WORD>(10 + t));
    }
    Put<CRXGUI_Cooking>(m_GiftWnd, 1);
    Put<CRXGUI_Cooking>(m_AwardWnd, 1);
    // The window starts out shown, so that a test can see the offer's end hide it.
    m_GiftWnd.Show(1);
    // Cleared last, so that the tests count only what they cause themselves.
    Sent().clear();
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    // The chain has to let go of the fixture's windows here, since they are destroyed together
    // with the fixture.
    chain.m_pPayGift = m_pOldGift;
    chain.m_pPayGift2 = m_pOldGift2;
    chain.m_pPayAward = m_pOldAward;
    CVLMCommon::m_TableConfig = m_OldConfig;
    g.m_PayGift.Reset();
    g.m_PayAward.Reset();
    g.m_dwServerTime = m_dwOldTime;
    g.m_PWD2.m_nLockState = m_nOldLock;
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    // The global pointer is cleared before the hero is deleted, so that nothing reaches a freed
    // hero through it.
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    g.m_TableShowInfoMgr.Quit();
    Sent().clear();
    PlayerTest::TearDown();
  }
  template <class T>
  static T* Put(CRXGUI_Dialog& wnd, WORD id) {
    T* c = RX_NEW(T, 1);
    // The qualified call runs the base class's Create even where T has one of its own.
    c->CRXGUI_Control::Create(nullptr, id, 0);
    wnd.Push(id, c);
    return c;
  }
  // A control that does not exist counts as not shown, so a false answer alone does not prove that
  // the id is in the window.
  static bool Shown(CRXGUI_Dialog& dlg, WORD id) { return dlg.Query(id) != nullptr && dlg.Query(id)->m_bShow != 0; }
  size_t Tips() const { return g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMCommon_Table_Config m_OldConfig;
  CVLMClient_GUI_PayGift m_GiftWnd;
  CVLMClient_GUI_PayAward m_AwardWnd;
  CVLMClient_GUI_PayGift* m_pOldGift = nullptr;
  CVLMClient_GUI_PayGift* m_pOldGift2 = nullptr;
  CVLMClient_GUI_PayAward* m_pOldAward = nullptr;
  DWORD m_dwOldTime = 0;
  int m_nOldLock = 0;
  TestNotice m_Notice;
};

}  // namespace

// States by tier: 1 claimable, 2 claimed up to the limit, 0 otherwise; tiers from 4 on are 0
// and never claimable.
TEST_F(PayRewards, TierStatesAndTheClaimBytes) {
  CVLMClient_PayGift& s = g.m_PayGift;
  s.m_dwRecharge[0] = 1;        // claimable
  s.m_dwRecharge[1] = 1;
  s.m_dwRechargeClaimed[1] = 1;  // claimed
  s.m_dwSpend[3] = 1;           // the spending set's tier 3
  const struct {
    BYTE tier;
    // Tier 4 is the first past the arrays and 255 the largest a BYTE can hold. Tier 3 differs
    // between the columns, which would show the two sets being mixed up.
    BYTE recharge, spend;
  } cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {3, 0, 1}, {4, 0, 0}, {255, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.GetTierState(c.tier), c.recharge) << int(c.tier);
    EXPECT_EQ(s.GetSpendTierState(c.tier), c.spend) << int(c.tier);
  }
  EXPECT_FALSE(s.CanClaim(4));
  // A full bag sends nothing even for a claimable tier.
  ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(0));
  // A full bag is told by a fly text and not by a notice, so it is counted apart from m_Notice.
  size_t tips = Tips();
  EXPECT_FALSE(s.ClaimAward(0, false));
  EXPECT_EQ(Tips(), tips + 1);
  ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(10));
  // Tier 2 has no progress and tier 4 does not exist; both end in the same notice.
  EXPECT_FALSE(s.ClaimAward(2, false));
  EXPECT_FALSE(s.ClaimAward(4, true));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"T10315", L"T10315"}));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(s.ClaimAward(0, false));
  EXPECT_TRUE(s.ClaimAward(3, true));
  ASSERT_EQ(SentOfType(400).size(), 2u);
  // The whole message is compared. The second one, 1 and then 3, would also show the set flag and
  // the tier being swapped.
  EXPECT_EQ(SentOfType(400)[0], PayMsg(400, PayU8(0) + PayU8(0)));
  EXPECT_EQ(SentOfType(400)[1], PayMsg(400, PayU8(1) + PayU8(3)));
  // The window: claimable shows an enabled button, claimed the mark and no button.
  m_GiftWnd.Refresh();
  EXPECT_TRUE(Shown(m_GiftWnd, 12));
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(m_GiftWnd.Query(12))->IsDisable(), 0);
  EXPECT_FALSE(Shown(m_GiftWnd, 10));
  EXPECT_FALSE(Shown(m_GiftWnd, 22));
  EXPECT_TRUE(Shown(m_GiftWnd, 20));
  // Tier 2 is neither claimable nor claimed, so its button is disabled.
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(m_GiftWnd.Query(32))->IsDisable(), 1);
  Sent().clear();
  // The control id goes in the high word of wParam and the event code in the high word of lParam.
  m_GiftWnd.OnCommand(MAKEWPARAM(0, 12), static_cast<long>(MAKELPARAM(0, 1101)));
  EXPECT_EQ(SentOfType(400).size(), 1u) << "the claim button of tier 0";
}

// 244 sets a tier's progress (tiers past 3 dropped), 360 counts a claim or shows its text
// (code 4 ends the offer whatever the expiry says), 655 empties the spending set.
TEST_F(PayRewards, TheGiftPlugUpdatesTheState) {
  CVLMClient_PayGift& s = g.m_PayGift;
  CVLMClient_PlugPayGift& plug = g.m_PlugPayGift;
  // The fields are the set, the value and the tier: recharge tier 2 becomes 7, spending tier 1
  // becomes 9, and tier 4 lies past the end.
  PayOffer(plug, PayMsg(244, PayU32(0) + PayU32(7) + PayU8(2)));
  PayOffer(plug, PayMsg(244, PayU32(1) + PayU32(9) + PayU8(1)));
  PayOffer(plug, PayMsg(244, PayU32(0) + PayU32(5) + PayU8(4)));
  PayOffer(plug, PayMsg(244, PayU32(0) + PayU32(5)));  // cut short: nothing
  EXPECT_EQ(s.m_dwRecharge[2], 7u);
  EXPECT_EQ(s.m_dwSpend[1], 9u);
  // Neither 5 was stored. Had the short message been read with a tier of 0, the first entry would
  // hold it.
  EXPECT_EQ(s.m_dwRecharge[0] + s.m_dwRecharge[1] + s.m_dwRecharge[3], 0u);
  PayOffer(plug, PayMsg(360, PayU8(0) + PayU8(0) + PayU8(2)));
  PayOffer(plug, PayMsg(360, PayU8(1) + PayU8(0) + PayU8(1)));
  // Tier 9 has no count to raise, yet the third notice still appears.
  PayOffer(plug, PayMsg(360, PayU8(0) + PayU8(0) + PayU8(9)));
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"T12000", L"T12000", L"T12000"}));
  m_Notice.Clear();
  PayOffer(plug, PayMsg(360, PayU8(0) + PayU8(1) + PayU8(0)));
  PayOffer(plug, PayMsg(360, PayU8(0) + PayU8(3) + PayU8(0)));
  PayOffer(plug, PayMsg(360, PayU8(0) + PayU8(9) + PayU8(0)));
  EXPECT_EQ(s.m_dwRechargeClaimed[2], 1u);
  EXPECT_EQ(s.m_dwSpendClaimed[1], 1u);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"T12001", L"T12003", L"E9"}));
  // Far ahead of the clock but below 0xFFFFFFFF, which stands for an unknown expiry, so it is code
  // 4 alone that ends the offer below.
  s.m_dwExpiry = 0xFFFFFFF0u;
  EXPECT_TRUE(s.IsRunning());
  PayOffer(plug, PayMsg(360, PayU8(0) + PayU8(4) + PayU8(0)));
  EXPECT_EQ(m_GiftWnd.IsShow(), 0) << "code 4 hides the recharge window";
  EXPECT_FALSE(s.IsRunning());
  PayOffer(plug, PayMsg(655, ""));
  EXPECT_EQ(s.m_dwSpend[1] + s.m_dwSpendClaimed[1], 0u);
  EXPECT_EQ(s.m_dwRecharge[2], 7u) << "the recharge set stays";
}

// The reset leaves the expiry unknown, so that every entry into the world computes it anew
// (after a reconnect too); the time-left texts at their edges.
TEST_F(PayRewards, TheExpiryIsComputedOnEveryEntryAndReadsAsText) {
  CVLMClient_PayGift& s = g.m_PayGift;
  EXPECT_EQ(s.m_dwExpiry, 0xFFFFFFFFu);
  s.OnEnterWorld(100000);
  EXPECT_EQ(s.m_dwExpiry, PayEnd(100000));
  s.OnEnterWorld(200000);
  EXPECT_EQ(s.m_dwExpiry, PayEnd(100000)) << "a known expiry stays";
  s.Reset();
  s.OnEnterWorld(200000);
  EXPECT_EQ(s.m_dwExpiry, PayEnd(200000)) << "after the reset it is computed again";
  const struct {
    DWORD end, now;
    const wchar_t* text;  // null: a time left
    // An end equal to now still counts as time left, with 0 seconds; an end of 99 at 100 is
    // already past.
    int ret;
  } cases[] = {{0xFFFFFFFFu, 5, L"永久", 1}, {99, 100, L"已过期", 1}, {100, 100, nullptr, 0}, {4000, 100, nullptr, 0}};
  for (const auto& c : cases) {
    std::wstring text;
    EXPECT_EQ(CVLMClient_PayGift::TimeLeftText(c.end, c.now, text), c.ret) << c.end;
    if (c.text != nullptr) {
      EXPECT_EQ(text, c.text);
    } else {
      EXPECT_FALSE(text.empty());
    }
  }
  // The 0 is tried first because it is refused without setting the expired mark, so the mark
  // checked below comes from the passed end.
  s.m_dwExpiry = 0;
  EXPECT_FALSE(s.IsRunning()) << "an expiry of 0 never runs";
  s.m_dwExpiry = 99999;
  EXPECT_FALSE(s.IsRunning());
  EXPECT_EQ(s.m_bExpired, 1u);
  EXPECT_EQ(m_GiftWnd.IsShow(), 0) << "a passed end hides the recharge window";
}

// The recharge award: the login mask, thresholds, claims (384; the claimed flag is not looked
// at), 227 adding to the total and 519's results.
TEST_F(PayRewards, TheRechargeAwardClaimsByThreshold) {
  CVLMClient_PayAward& a = g.m_PayAward;
  // 0x15 is binary 10101: bits 0 and 2 mark those tiers as claimed, bits 1 and 3 are clear, and
  // bit 4 lies past the four tiers.
  a.SetFromLogin(250, 0x15);
  EXPECT_TRUE(a.m_bClaimed[0]);
  EXPECT_FALSE(a.m_bClaimed[1]);
  EXPECT_TRUE(a.m_bClaimed[2]);
  EXPECT_FALSE(a.m_bClaimed[3]);
  // A total of 250 reaches the thresholds 100 and 200 but not 300 or 400. Tier 0 stays true
  // although it is claimed.
  const bool can[] = {true, true, false, false, false};
  for (BYTE t = 0; t < 5; ++t) EXPECT_EQ(a.CanClaim(t), can[t]) << int(t);
  EXPECT_TRUE(a.HasClaimable());
  EXPECT_TRUE(a.HasUnclaimed());
  size_t tips = Tips();
  // Tier 2 needs 300. The next call wraps 7 - 20 to 243, a tier that does not exist; each refusal
  // adds one fly text.
  EXPECT_FALSE(a.Claim(2));
  EXPECT_FALSE(a.Claim(static_cast<BYTE>(7 - 20)));
  EXPECT_EQ(Tips(), tips + 2);
  EXPECT_TRUE(a.Claim(0)) << "the claimed flag is the window's business";
  ASSERT_EQ(SentOfType(384).size(), 1u);
  EXPECT_EQ(SentOfType(384)[0], PayMsg(384, PayU8(0)));
  CVLMClient_PlugPayAward& plug = g.m_PlugPayAward;
  PayOffer(plug, PayMsg(227, PayU32(1049)));
  // The message carries an amount to add, not a new total: 250 + 1049 = 1299. The window shows
  // that as 12, hundreds with the rest cut off.
  EXPECT_EQ(a.m_dwTotal, 1299u);
  EXPECT_EQ(CVLMClient_GUI_PayAward::ShownTotal(a.m_dwTotal), 12u);
  PayOffer(plug, PayMsg(519, PayU8(1) + PayU8(0)));
  EXPECT_TRUE(a.m_bClaimed[1]);
  // The body is the tier and then the code. These three codes only show their texts and leave tier
  // 3 unclaimed.
  for (BYTE code : {3, 5, 7}) PayOffer(plug, PayMsg(519, PayU8(3) + PayU8(code)));
  EXPECT_FALSE(a.m_bClaimed[3]);
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"T10100", L"T10101", L"T10102", L"T10103"}));
  // A claimed tier shows its mark and no button even when the total allows a claim.
  m_AwardWnd.Refresh();
  // With 1299 both tiers are past their thresholds; tier 1 was claimed above and shows mark 31,
  // tier 3 was not and keeps its button 23.
  EXPECT_TRUE(Shown(m_AwardWnd, 31));
  EXPECT_FALSE(Shown(m_AwardWnd, 21));
  EXPECT_TRUE(Shown(m_AwardWnd, 23));
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(m_AwardWnd.Query(23))->IsDisable(), 0);
  a.Reset();
  PayOffer(plug, PayMsg(227, PayU32(0xFFFFFFF0u)));
  PayOffer(plug, PayMsg(227, PayU32(0x100)));
  // A plain 32-bit sum of 0xFFFFFFF0 and 0x100 would come out as 0xF0; the total stops at the
  // largest value instead.
  EXPECT_EQ(a.m_dwTotal, 0xFFFFFFFFu) << "the total never wraps";
}
