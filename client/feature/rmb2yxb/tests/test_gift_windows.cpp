// The gift windows: the recipient id's "a-b" form, the gift window's count, checks and the
// gift request, and the received-gift window's pages and acceptance, on windows built by hand.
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
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Gift.h"
#include "VLMClient_GUI_ReceiveGift.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_RMB2YXB.h"
#include "VLMCommon.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ShangCheng.h"

using namespace actor_player_test;

namespace {

const DWORD kGiftPotion = 301001;  // stack 20
const DWORD kGiftMenOnly = 542001;  // equipment of sub-sort 42: never to a woman

// Creates a control of type T, registers it in the window under the id and returns it. The
// qualified call uses the base class's Create, whatever Create T itself declares.
template <class T>
T* GiftPut(CRXGUI_Dialog& wnd, WORD id) {
  T* c = RX_NEW(T, 1);
  c->CRXGUI_Control::Create(nullptr, id, 0);
  wnd.Push(id, c);
  return c;
}

// Fixture with a hero, a gift window and an inbox window built from bare controls, plus small
// item, text and shop tables. Shop row 0 is the potion and row 1 the men's robe, both at price 30.
// The global tables, the cash balance and the hero pointer are reset in TearDown.
class GiftWindows : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kGiftPotion, L"药水"));
    items.equip.Row(tzt::EquipRow(kGiftMenOnly, L"长袍"));
    // The files have to be written before Init reads them.
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    // Text 7000 is markup with a placeholder; the others are T and their number, so a test can
    // tell from a notice which text was shown.
    for (int id : {7000, 7001, 7007, 7008, 7009}) texts.push_back({N(id), id == 7000 ? L"<Root><div Algin = Left><char>T7000%s</char></div></Root>" : L"T" + N(id), L"1"});
    Write("showinfo.txt", 3, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // The whole shop table is copied, because the tests replace it with their own two rows.
    m_OldMall = CVLMCommon::m_TableShangChengMgr;
    CVLMCommon::m_TableShangChengMgr.clear();
    for (DWORD item : {kGiftPotion, kGiftMenOnly}) {
      CVLMCommon_Table_ShangCheng r;
      r.m_dwItemTypeID = item;
      r.m_dwPrice = 30;
      // The same price in each slot keeps the expected amounts independent of the slot in use.
      for (DWORD& p : r.m_dwPrices) p = 30;
      // Read before the push, so the index equals the row's position; it is the goods id the gift
      // request carries.
      r.m_dwIndex = static_cast<DWORD>(CVLMCommon::m_TableShangChengMgr.size());
      CVLMCommon::m_TableShangChengMgr.push_back(r);
    }
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_dwTypeID = 100001;
    // Accepting a gift needs room in the bag; the inbox test later sets this to 0 for the full-bag
    // case.
    ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(10));
    g.m_pHero = m_pHero;
    m_dwOldCash = g.m_dwCashBalance;
    g.m_PriceSlot = 0;
    for (WORD id : {1, 4}) GiftPut<CRXGUI_Edit>(m_Gift, id);
    for (WORD id : {2, 3, 6, 13}) GiftPut<CRXGUI_Cooking>(m_Gift, id);
    for (WORD id : {0, 7, 8, 9, 10, 11, 12}) GiftPut<CRXGUI_Button>(m_Gift, id);
    // Inbox row r uses radio 100 + r, texts 200 + r, 300 + r and 500 + r, and image 400 + r.
    for (WORD r = 0; r < 5; ++r) {
      GiftPut<CRXGUI_RadioButton>(m_Inbox, static_cast<WORD>(100 + r));
      for (WORD base : {200, 300, 500}) GiftPut<CRXGUI_Cooking>(m_Inbox, static_cast<WORD>(base + r));
      GiftPut<CRXGUI_ImageList>(m_Inbox, static_cast<WORD>(400 + r));
    }
    GiftPut<CRXGUI_Cooking>(m_Inbox, 4);
    m_Inbox.InitRadios();
    m_Gift.Show(0);
    m_Inbox.Show(0);
    // Each test counts messages from zero, whatever the setup sent.
    Sent().clear();
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
  }
  void TearDown() override {
    CVLMCommon::m_TableShangChengMgr = m_OldMall;
    g.m_dwCashBalance = m_dwOldCash;
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    // The global is cleared before the hero it points to is deleted.
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    g.m_TableShowInfoMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    Sent().clear();
    PlayerTest::TearDown();
  }
  template <class W>
  static int Click(W& w, WORD id, WORD code = 1101) {
    return w.OnCommand(MAKEWPARAM(0, id), static_cast<long>(MAKELPARAM(0, code)));
  }
  std::wstring EditText(WORD id) { return dynamic_cast<CRXGUI_Edit*>(m_Gift.Query(id))->GetString(); }
  void TypeIn(WORD id, const wchar_t* text) {
    CRXGUI_Edit* edit = dynamic_cast<CRXGUI_Edit*>(m_Gift.Query(id));
    edit->Clear();
    edit->AddString(text);
  }
  static bool Filled(CRXGUI_Dialog& dlg, WORD id) {
    CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(dlg.Query(id));
    return text != nullptr && text->m_Lines.Count() != 0;
  }
  static bool Shown(CRXGUI_Dialog& dlg, WORD id) { return dlg.Query(id) != nullptr && dlg.Query(id)->m_bShow != 0; }
  bool RadioEnabled(WORD id) { return dynamic_cast<CRXGUI_RadioButton*>(m_Inbox.Query(id))->IsDisable() == 0; }
  // Appends n potions with counts from 1 and numbers from 40, so 7 gifts carry the numbers 40 to
  // 46. It writes to the list directly, without the refresh AddGift would cause, so a test has to
  // refresh the page itself. The sender holds markup characters on purpose.
  void Gifts(DWORD n) {
    for (DWORD i = 0; i < n; ++i) {
      CVLMClient_RMB2YXB::CGift gift{};
      gift.m_Key.m_dwItemTypeID = kGiftPotion;
      gift.m_Key.m_byCount = static_cast<BYTE>(i + 1);
      gift.m_Key.m_byNumber = static_cast<BYTE>(40 + i);
      gift.m_strSender = L"<送>";
      m_pHero->m_RMB2YXB.m_listGifts.push_back(gift);
    }
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_GUI_Gift m_Gift;
  CVLMClient_GUI_ReceiveGift m_Inbox;
  CVLMCommon_Table_ShangChengMgr m_OldMall;
  DWORD m_dwOldCash = 0;
  TestNotice m_Notice;
};

}  // namespace

// The result 0 stands for a malformed id, which is why 0-0 counts as one, while 7-0 is valid and
// gives 7. The server number sits above the low 20 bits: 12-3 gives 3 * 1048576 + 12 = 3145740.
TEST_F(GiftWindows, TheRecipientIdIsObjectDashServer) {
  const struct {
    const wchar_t* text;
    DWORD id;
  } cases[] = {
      {L"12-3", VLM_GUID::MakeGUID(3, 12)}, {L"7-0", 7}, {L"12", 0}, {L"12-", 0}, {L"-3", 0},
      {L"1-2-3", 0}, {L"a-b", 0}, {L"0-0", 0}, {L"", 0}, {L"12-3x", 0}, {L"99999999999-1", 0},
  };
  // The narrowing copy serves only the failure message and works because the inputs are plain
  // ASCII.
  for (const auto& c : cases) EXPECT_EQ(CVLMClient_GUI_Gift::ParseRecipient(c.text), c.id) << std::string(c.text, c.text + wcslen(c.text));
  EXPECT_EQ(CVLMClient_GUI_Gift::ParseRecipient(L"12-3"), (3u << 20) | 12u);
  // Item 542001 is refused for type 100002 and 543001 for type 100001; a potion goes to both.
  EXPECT_TRUE(CVLMClient_GUI_Gift::IsOtherSex(542001, 100002));
  EXPECT_FALSE(CVLMClient_GUI_Gift::IsOtherSex(542001, 100001));
  EXPECT_TRUE(CVLMClient_GUI_Gift::IsOtherSex(543001, 100001));
  EXPECT_FALSE(CVLMClient_GUI_Gift::IsOtherSex(301001, 100002)) << "not equipment";
}

// The count stays between 0 and the item's stack limit; the check button asks the server about
// a well-formed id (350) and refuses another (7009).
TEST_F(GiftWindows, CountLimitsAndTheRecipientQuery) {
  // Row 0 is the potion, whose stack limit of 20 bounds the count below.
  m_Gift.Open(0);
  ASSERT_EQ(m_Gift.IsShow(), 1);
  EXPECT_EQ(EditText(4), L"1");
  EXPECT_TRUE(Filled(m_Gift, 2));
  EXPECT_TRUE(Filled(m_Gift, 3));
  Click(m_Gift, 10);
  EXPECT_EQ(EditText(4), L"0");
  Click(m_Gift, 10);
  EXPECT_EQ(EditText(4), L"0") << "the minus button stops at 0";
  TypeIn(4, L"25");
  // The clamp happens on the edit's notification, not when the text is set.
  Click(m_Gift, 4, 1603);
  EXPECT_EQ(EditText(4), L"20") << "typing stops at the stack limit";
  Click(m_Gift, 9);
  EXPECT_EQ(EditText(4), L"20") << "the plus button stops at the stack limit";
  EXPECT_TRUE(Filled(m_Gift, 6));
  // An id without the dash is malformed, so the click must end in a notice and no message.
  TypeIn(1, L"12");
  Click(m_Gift, 11);
  EXPECT_TRUE(SentOfType(350).empty());
  EXPECT_EQ(m_Notice.Texts(), std::vector<std::wstring>{L"T7009"});
  TypeIn(1, L"12-3");
  Click(m_Gift, 11);
  const std::vector<std::string> sent = SentOfType(350);
  ASSERT_EQ(sent.size(), 1u);
  // Four header bytes and the combined id.
  EXPECT_EQ(sent[0].size(), 8u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), (3u << 20) | 12u);
  // After the query the button is disabled and the edit hidden; SetRecipient then brings the
  // server's answer.
  EXPECT_EQ(dynamic_cast<CRXGUI_Button*>(m_Gift.Query(11))->IsDisable(), 1);
  EXPECT_FALSE(Shown(m_Gift, 1));
  // A found name replaces edit 1 and button 11 with text 13 and button 12. The name is kept
  // unescaped, markup characters included.
  m_Gift.SetRecipient(L"<乙>");
  EXPECT_EQ(m_Gift.m_strRecipient, L"<乙>");
  EXPECT_TRUE(Shown(m_Gift, 13));
  EXPECT_TRUE(Shown(m_Gift, 12));
  EXPECT_FALSE(Shown(m_Gift, 11));
  // Button 12 goes back to typing another id.
  Click(m_Gift, 12);
  EXPECT_TRUE(Shown(m_Gift, 1));
  EXPECT_TRUE(Shown(m_Gift, 11));
  EXPECT_FALSE(Shown(m_Gift, 12));
  // The same call ClearGiftTarget makes when there is no receiver.
  m_Gift.SetRecipient(L"");
  EXPECT_FALSE(Filled(m_Gift, 13));
}

// Confirm: no count does nothing; too little cash 7001; no recipient 7008; the other sex's
// equipment a floating tip; otherwise 390 (recipient, goods id, unit price, count; length 17).
TEST_F(GiftWindows, ConfirmChecksThenSendsTheGift) {
  CVLMClient_RMB2YXB& state = m_pHero->m_RMB2YXB;
  m_Gift.Open(0);
  TypeIn(4, L"0");
  EXPECT_FALSE(m_Gift.Confirm());
  EXPECT_TRUE(m_Notice.Texts().empty());
  TypeIn(4, L"3");
  // Three potions at 30 cost 90, so 89 fails on the cash. With exactly 90 the cash check passes
  // and the missing recipient is refused next, which fixes the order of the two notices.
  g.m_dwCashBalance = 89;
  EXPECT_FALSE(m_Gift.Confirm());
  g.m_dwCashBalance = 90;
  EXPECT_FALSE(m_Gift.Confirm());
  EXPECT_EQ(m_Notice.Texts(), (std::vector<std::wstring>{L"T7001", L"T7008"}));
  // Set by hand in place of the server's reply through SetGiftTarget.
  state.m_dwGiftTargetID = VLM_GUID::MakeGUID(3, 12);
  state.m_dwGiftTargetTypeID = 100002;
  EXPECT_TRUE(m_Gift.Confirm());
  const std::vector<std::string> sent = SentOfType(390);
  ASSERT_EQ(sent.size(), 1u);
  // Four header bytes, three DWORDs at offsets 4, 8 and 12, and the one-byte count at 16.
  EXPECT_EQ(sent[0].size(), 17u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), (3u << 20) | 12u);
  EXPECT_EQ(At<DWORD>(sent[0], 8), 0u);
  EXPECT_EQ(At<DWORD>(sent[0], 12), 30u);
  EXPECT_EQ(At<BYTE>(sent[0], 16), 3u);
  EXPECT_EQ(m_Gift.IsShow(), 0);
  // Opening clears the recipient; sub-sort 42 does not go to a woman.
  m_Gift.Open(1);
  EXPECT_EQ(state.m_dwGiftTargetID, 0u);
  state.m_dwGiftTargetID = 5;
  state.m_dwGiftTargetTypeID = 100002;
  // Enough cash and a set recipient leave the item's sex as the only ground for refusal.
  g.m_dwCashBalance = 1000;
  const size_t tips = g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size();
  EXPECT_FALSE(m_Gift.Confirm());
  EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), tips + 1);
  // Still the one message from the first gift.
  EXPECT_EQ(SentOfType(390).size(), 1u);
  // The shop has two rows, so the goods stay those of the earlier Open(1).
  m_Gift.Open(9);
  EXPECT_EQ(m_Gift.m_Goods.m_dwItemTypeID, kGiftMenOnly) << "a row past the table opens nothing";
}

// Five gifts a page: 7 gifts give 2 pages, the second with two rows and its empty rows'
// radios disabled; accepting sends 81 with the gift's number, never with a full bag.
TEST_F(GiftWindows, TheInboxPagesAndAcceptsTheCheckedGift) {
  // An empty inbox still counts as one page, so the page label has something to show.
  EXPECT_EQ(CVLMClient_GUI_ReceiveGift::PageCount(0), 1u);
  EXPECT_EQ(CVLMClient_GUI_ReceiveGift::PageCount(5), 1u);
  EXPECT_EQ(CVLMClient_GUI_ReceiveGift::PageCount(6), 2u);
  m_Inbox.Toggle();
  EXPECT_EQ(m_Inbox.IsShow(), 1);
  EXPECT_TRUE(Filled(m_Inbox, 4)) << "1 / 1 for no gifts";
  for (WORD r = 0; r < 5; ++r) EXPECT_FALSE(RadioEnabled(static_cast<WORD>(100 + r)));
  // Accepting with an empty list must send nothing.
  Click(m_Inbox, 3);
  EXPECT_TRUE(SentOfType(81).empty());
  Gifts(7);
  m_Inbox.RefreshPage();
  for (WORD r = 0; r < 5; ++r) {
    EXPECT_TRUE(RadioEnabled(static_cast<WORD>(100 + r))) << r;
    EXPECT_TRUE(Filled(m_Inbox, static_cast<WORD>(200 + r))) << r;
  }
  // Pages count from 0, so this moves to page 1, which holds the gifts at positions 5 and 6.
  Click(m_Inbox, 2);
  EXPECT_EQ(m_Inbox.m_nPage, 1u);
  Click(m_Inbox, 2);
  EXPECT_EQ(m_Inbox.m_nPage, 1u) << "no page past the last";
  for (WORD r = 0; r < 5; ++r) {
    EXPECT_EQ(RadioEnabled(static_cast<WORD>(100 + r)), r < 2) << r;
    EXPECT_EQ(Filled(m_Inbox, static_cast<WORD>(200 + r)), r < 2) << r;
  }
  // Radio 101 is row 1; on page 1 that is position 1 * 5 + 1 = 6, the gift numbered 46.
  m_Inbox.m_nRadio = 101;
  Click(m_Inbox, 3);
  std::vector<std::string> sent = SentOfType(81);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 46u);
  // Row 4 of page 1 would be position 9, past the seven gifts.
  m_Inbox.m_nRadio = 104;
  Click(m_Inbox, 3);
  EXPECT_EQ(SentOfType(81).size(), 1u) << "an empty row";
  ASSERT_TRUE(m_pHero->m_Bag.SetOpenSlots(0));
  // Row 0 holds a gift, so only the bag can stop this click.
  m_Inbox.m_nRadio = 100;
  Click(m_Inbox, 3);
  EXPECT_EQ(SentOfType(81).size(), 1u) << "a full bag";
  Click(m_Inbox, 1);
  EXPECT_EQ(m_Inbox.m_nPage, 0u);
  // An accepted gift that empties the second page brings the window back to the first.
  m_pHero->m_RMB2YXB.RemoveGift(45);
  m_pHero->m_RMB2YXB.RemoveGift(46);
  // Five gifts are left, which is one page, so page 1 no longer exists and the refresh has to fall
  // back to 0. The fixture does not enter this window in the chain, so RemoveGift did not refresh
  // it and the test does.
  m_Inbox.m_nPage = 1;
  m_Inbox.RefreshPage();
  EXPECT_EQ(m_Inbox.m_nPage, 0u);
  EXPECT_EQ(m_Inbox.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Inbox.IsShow(), 0);
}
