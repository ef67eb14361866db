// The player trade: the hero's trade state (both offers, the request ring), its requests'
// bytes, the trade plug's ten answers with their edge cases and hostile slots, and the trade
// window's locks, names, money and buttons.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_NoticeWnds.h"
#include "VLMClient_GUI_Trade.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugTrade.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Trade.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_text.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kTradeStone = 601001;
constexpr DWORD kTradePotion = 301001;

std::string TradeHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::vector<BYTE> TradeName(const std::wstring& name, bool terminated = true) {
  std::vector<BYTE> out;
  for (wchar_t c : name) {
    out.push_back(static_cast<BYTE>(c & 0xff));
    out.push_back(static_cast<BYTE>((c >> 8) & 0xff));
  }
  if (terminated) out.insert(out.end(), {0, 0});
  return out;
}

class Trade : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.expend.Row(tzt::ExpendRow(kTradePotion, L"药水"));
    items.cailiao.Row(tzt::CaiLiaoRow(kTradeStone));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {1001, 1002, 1005, 1008, 1010, 1011, 1012, 1013, 1015, 1016, 1017, 1018, 1019, 1020})
      texts.push_back({N(id), L"T" + N(id), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_OldNetwork = g.m_Config.GetFlag(6);
    g.m_Config.SetFlag(6, 1);
    m_pHero = RX_NEW(CVLMClient_Hero, 1);
    m_pHero->m_strName = L"英雄";
    m_pHero->m_Bag.SetOpenSlots(49);
    g.m_pHero = m_pHero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldTrade = chain.m_pTrade;
    m_pOldBag = chain.m_pBag;
    m_pOldTip = chain.m_pTip;
    chain.m_pTrade = &m_Window;
    chain.m_pBag = &m_Bag;
    chain.m_pTip = &m_Tip;
    for (int n = 0; n < CVLMClient_GUI_Trade::msc_bySlots; ++n) {
      Put<CRXGUI_DButton>(m_Window, 1 + n);
      Put<CRXGUI_DButton>(m_Window, 101 + n);
      for (int id : {1001, 1501, 4001, 4501}) Put<CRXGUI_ImageList>(m_Window, id + n);
      for (int id : {2001, 2501}) Put<CRXGUI_Cooking>(m_Window, id + n);
    }
    for (int id : {22, 23, 24, 27, 30}) Put<CRXGUI_Button>(m_Window, id);
    for (int id : {25, 26, 28, 29, 500, 600}) Put<CRXGUI_Cooking>(m_Window, id);
    for (int n = 0; n < 49; ++n) {
      Put<CRXGUI_DButton>(m_Bag, 1 + n);
      Put<CRXGUI_ImageList>(m_Bag, 1001 + n);
    }
    Put<CRXGUI_Button>(m_Tip, 2);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pTrade = m_pOldTrade;
    chain.m_pBag = m_pOldBag;
    chain.m_pTip = m_pOldTip;
    chain.m_pDragItem = nullptr;
    chain.m_nPickTrade = 255;
    g.m_pHero = nullptr;
    RX_DELETE(m_pHero);
    g.m_Config.SetFlag(6, m_OldNetwork);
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
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  CVLMClient_Item* NewItem(DWORD type, DWORD id, BYTE bind = 0) {
    CItem2Client r;
    r.Init(type, id, 3, 0);
    r.m_byFlag = bind;
    r.m_dwTime = 0xFFFFFFFFu;
    return VLMClient_NewItem(&r);
  }
  CVLMClient_Item* InBag(DWORD type, BYTE slot, BYTE bind = 0) {
    CVLMClient_Item* item = NewItem(type, 1000 + slot, bind);
    EXPECT_EQ(m_pHero->PutBagItem(item, slot, 0.0, 0), nullptr);
    return item;
  }
  CVLMClient_Trade& State() { return m_pHero->m_Trade; }
  bool Shown(CRXGUI_Dialog& dialog, int id) { return dialog.Query(static_cast<WORD>(id))->m_bShow != 0; }
  bool Enabled(CRXGUI_Dialog& dialog, int id) {
    return dynamic_cast<CRXGUI_Button*>(dialog.Query(static_cast<WORD>(id)))->IsDisable() == 0;
  }
  std::string SentHex() {
    std::string out;
    for (const std::string& s : Sent()) out += (out.empty() ? "" : " ") + TradeHex(s);
    return out;
  }
  std::wstring LastText() { return m_Notice.Texts().empty() ? L"" : m_Notice.Texts().back(); }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero* m_pHero = nullptr;
  CVLMClient_PlugTrade m_Plug;
  CVLMClient_GUI_Trade m_Window;
  CVLMClient_GUI_Bag m_Bag;
  CVLMClient_GUI_Tip m_Tip;
  CVLMClient_GUI_Trade* m_pOldTrade = nullptr;
  CVLMClient_GUI_Bag* m_pOldBag = nullptr;
  CVLMClient_GUI_Tip* m_pOldTip = nullptr;
  TestNotice m_Notice;
  int m_OldNetwork = 0;
};

}  // namespace

// The own records and the partner's items: set, swap (into an empty slot too), remove,
// replace; slots past the offer change nothing.
TEST_F(Trade, OffersKeepTheirRecordsAndRefuseSlotsPastTheOffer) {
  CVLMClient_Trade& t = State();
  CVLMClient_Item* potion = InBag(kTradePotion, 4);
  EXPECT_TRUE(t.HasFreeOwnSlot());
  EXPECT_TRUE(t.SetOwnEntry(kTradePotion, 4, 0));
  EXPECT_EQ(t.GetOwnSlotItem(0), potion);
  EXPECT_TRUE(t.SwapSlots(0, 5, 1));
  EXPECT_EQ(t.GetOwnSlotItem(0), nullptr);
  EXPECT_EQ(t.GetOwnSlotItem(5), potion);
  EXPECT_EQ(t.RemoveItem(5, 0), nullptr);
  EXPECT_FALSE(t.HasOwnItem(5));
  for (BYTE bad : {BYTE{21}, BYTE{200}, BYTE{255}}) {
    SCOPED_TRACE(static_cast<int>(bad));
    EXPECT_FALSE(t.SetOwnEntry(kTradePotion, 4, bad));
    EXPECT_FALSE(t.SwapSlots(0, bad, 1));
    EXPECT_FALSE(t.SwapSlots(bad, 0, 0));
    EXPECT_EQ(t.GetOwnSlotItem(bad), nullptr);
    EXPECT_EQ(t.RemoveItem(bad, 1), nullptr);
    CVLMClient_Item* stray = NewItem(kTradeStone, 9);
    EXPECT_EQ(t.PutPartnerItem(stray, bad), stray);
    CVLMClient_Core_Global::DeleteClientItem(stray);
  }
  // The partner's side: an item moved into an empty slot takes the slot's number.
  CVLMClient_Item* stone = NewItem(kTradeStone, 7);
  EXPECT_EQ(t.PutPartnerItem(stone, 3), nullptr);
  EXPECT_EQ(stone->m_dwPlace, 6u);
  EXPECT_TRUE(t.SwapSlots(3, 9, 0));
  EXPECT_EQ(t.GetPartnerItem(3), nullptr);
  EXPECT_EQ(t.GetPartnerItem(9), stone);
  EXPECT_EQ(stone->m_byPlaceKind, 9u);
  EXPECT_EQ(t.RemoveItem(9, 2), nullptr);  // no such side
  EXPECT_EQ(t.RemoveItem(9, 1), stone);
  CVLMClient_Core_Global::DeleteClientItem(stone);
  // A full own offer.
  for (BYTE i = 0; i < CVLMClient_Trade::msc_bySlots; ++i) t.SetOwnEntry(kTradeStone, 30, i);
  EXPECT_FALSE(t.HasFreeOwnSlot());
  t.Clear();
  EXPECT_TRUE(t.HasFreeOwnSlot());
}

// The request ring takes its capacity from the configuration row (at least one name) and
// drops the oldest name when full; G2C 116 fills it, bounded, and tells the notice tips.
TEST_F(Trade, TheRequestRingDropsTheOldestAndReadsNamesBounded) {
  struct Case {
    WORD setting;
    size_t capacity;
  };
  for (const Case& c : {Case{2, 2}, Case{0, 1}, Case{5, 5}}) {
    SCOPED_TRACE(c.setting);
    CVLMCommon::m_TableConfig.m_wValue96 = c.setting;
    CVLMClient_Trade t;
    EXPECT_EQ(t.RequestCapacity(), c.capacity);
    for (const wchar_t* name : {L"甲", L"乙", L"丙"}) t.AddRequest(name);
    ASSERT_EQ(t.Requests().size(), std::min<size_t>(3, c.capacity));
    EXPECT_EQ(t.Requests().back(), L"丙");
  }
  // Through the plug: a name without its terminator is what arrived of it, an overlong
  // one is cut, an empty one is no request. The award bar's trade icon follows.
  CVLMClient_GUI_GetAwards bar;
  CRXGUI_Button* icon = CRXGUI_Button::NewButton();
  icon->SetID(1030);
  icon->Show(0);
  bar.Push(1030, icon);
  CVLMClient_GUI_GetAwards* pOldBar = g.m_GUI_Mgr.m_Chain.m_pGetAwards;
  g.m_GUI_Mgr.m_Chain.m_pGetAwards = &bar;
  Offer(116, TradeName(L"路人"));
  Offer(116, TradeName(L"无尽", false));
  Offer(116, TradeName(std::wstring(40, L'长')));
  Offer(116, {});
  const auto& names = State().Requests();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), std::wstring(CVLMClient_PlugTrade::msc_dwNameKeep, L'长'));
  EXPECT_TRUE(bar.IconShown(1030));
  g.m_GUI_Mgr.m_Chain.m_pGetAwards = pOldBar;
}

// The bytes of the answer (20) and the request by name (116, cut to 9 characters); no
// request to oneself, an empty name or while busy.
TEST_F(Trade, RequestsAndAnswersSendTheirBytes) {
  State().ReplyRequest(1);
  State().ReplyRequest(0);
  State().RequestTradeByName(L"路人");
  EXPECT_EQ(SentHex(), "1400050001 1400050000 74000a00ef8dba4e0000");
  Sent().clear();
  State().RequestTradeByName(L"abcdefghijkl");
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(TradeHex(Sent()[0]), "740018006100620063006400650066006700680069000000");
  Sent().clear();
  State().RequestTradeByName(L"英雄");
  State().RequestTradeByName(L"");
  EXPECT_TRUE(Sent().empty());
}

// G2C 20: accepted opens the window with both names escaped, the bag and the trade flag,
// and disables the tip's button; refused says who refused.
TEST_F(Trade, AnOpenedTradeShowsTheWindowAndARefusalNamesThePlayer) {
  Offer(20, [] {
    std::vector<BYTE> b = {1};
    const std::vector<BYTE> n = TradeName(L"a]]><x>");
    b.insert(b.end(), n.begin(), n.end());
    return b;
  }());
  EXPECT_TRUE(m_Window.IsShow());
  EXPECT_TRUE(m_Bag.m_bShow != 0);
  EXPECT_NE(m_pHero->m_ActivityFlags & (1u << 3), 0u);
  EXPECT_FALSE(Enabled(m_Tip, 2));
  const std::wstring markup = m_Window.m_mapMarkup[26];
  EXPECT_NE(markup.find(L"<![CDATA[a]]"), std::wstring::npos) << tzp::WideToUtf8(markup);
  EXPECT_EQ(markup.find(L"a]]><x>"), std::wstring::npos);
  EXPECT_NE(m_Window.m_mapMarkup[25].find(L"<![CDATA[英雄]]>"), std::wstring::npos);
  Offer(20, [] {
    std::vector<BYTE> b = {0};
    const std::vector<BYTE> n = TradeName(L"路人");
    b.insert(b.end(), n.begin(), n.end());
    return b;
  }());
  EXPECT_EQ(LastText(), L"路人拒绝了交易");
}

// G2C 30: a refusal gives the bag slot back with text 1008; an accepted put records the
// item, shows it and clears the locks (the slot's former item's bag slot is given back);
// a slot past the offer changes nothing.
TEST_F(Trade, PutAnswersRecordTheItemOrGiveTheBagSlotBack) {
  InBag(kTradePotion, 4);
  InBag(kTradeStone, 6);
  m_Bag.EnableSlot(4, 0);
  Offer(30, {4, 255});
  EXPECT_TRUE(Enabled(m_Bag, 5));
  EXPECT_EQ(LastText(), L"T1008");
  m_Window.SetLock(0, 1);
  m_Window.SetLock(100, 1);
  m_Bag.EnableSlot(4, 0);
  Offer(30, {4, 2});
  EXPECT_EQ(State().GetOwnSlot(2)->byBagSlot, 4u);
  EXPECT_EQ(State().GetOwnSlot(2)->dwTypeID, kTradePotion);
  EXPECT_EQ(m_Window.m_bSelfLocked + m_Window.m_bOtherLocked, 0u);
  EXPECT_TRUE(Shown(m_Window, 2003));  // the count of 3
  EXPECT_FALSE(Enabled(m_Bag, 5));     // the potion stays held
  m_Bag.EnableSlot(6, 0);
  Offer(30, {6, 2});
  EXPECT_TRUE(Enabled(m_Bag, 5));  // the potion's bag slot given back
  EXPECT_EQ(State().GetOwnSlot(2)->byBagSlot, 6u);
  for (BYTE bad : {BYTE{21}, BYTE{254}}) {
    Offer(30, {4, bad});
    EXPECT_FALSE(State().HasOwnItem(bad));
  }
  // Taken back (58): the bag slot given back, the slot emptied; slot 21 ignored.
  m_Bag.EnableSlot(6, 0);
  Offer(58, {21});
  EXPECT_TRUE(State().HasOwnItem(2));
  Offer(58, {2});
  EXPECT_FALSE(State().HasOwnItem(2));
  EXPECT_TRUE(Enabled(m_Bag, 7));
  EXPECT_FALSE(Shown(m_Window, 2003));
}

// G2C 120 on the partner's side into an empty slot: the old slot shows empty, the new one
// the item; on the own side both buttons are enabled again. Short or hostile: nothing.
TEST_F(Trade, SwapsMoveTheItemsAndTheirPictures) {
  CVLMClient_Item* stone = NewItem(kTradeStone, 7);
  EXPECT_EQ(m_pHero->PutTradePartnerItem(stone, 1), nullptr);
  EXPECT_TRUE(Shown(m_Window, 2502));
  Offer(120, {1, 8, 0});
  EXPECT_EQ(State().GetPartnerItem(8), stone);
  EXPECT_EQ(stone->m_byPlaceKind, 8u);
  EXPECT_FALSE(Shown(m_Window, 2502));
  EXPECT_TRUE(Shown(m_Window, 2509));
  Offer(120, {8, 21, 0});
  Offer(120, {8, 1});
  EXPECT_EQ(State().GetPartnerItem(8), stone);
  InBag(kTradePotion, 4);
  State().SetOwnEntry(kTradePotion, 4, 0);
  m_Window.GetSlotButton(0)->Disable(1);
  m_Window.GetSlotButton(3)->Disable(1);
  Offer(120, {0, 3, 1});
  EXPECT_TRUE(State().HasOwnItem(3));
  EXPECT_FALSE(State().HasOwnItem(0));
  EXPECT_TRUE(Enabled(m_Window, 1));
  EXPECT_TRUE(Enabled(m_Window, 4));
}

// G2C 365: 0 completes (the offered bag item leaves, the partner's item comes into the
// bag); 1-7 show their texts and clear the offers; 8 and more change nothing. G2C 33
// action 3 cancels and keeps the request list; action 2 is ignored.
TEST_F(Trade, ResultsCompleteOrCancelAndLeaveTheRequestList) {
  struct Case {
    BYTE result;
    const wchar_t* text;
    bool ends;
  };
  const Case cases[] = {{1, L"T1015", true}, {2, L"T1016", true}, {3, L"T1005", true},
                        {4, L"T1013", true}, {7, L"T1013", true}, {8, L"", false},
                        {255, L"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.result));
    m_Notice.Clear();
    m_Window.Show(1);
    State().SetOwnEntry(kTradeStone, 30, 0);
    Offer(365, {c.result});
    EXPECT_EQ(LastText(), c.text);
    EXPECT_EQ(State().HasOwnItem(0), !c.ends);
    EXPECT_EQ(m_Window.IsShow() != 0, !c.ends);
  }
  State().Clear();
  State().AddRequest(L"路人");
  m_Window.Show(1);
  m_pHero->m_ActivityFlags |= 1u << 3;
  Offer(33, {2});
  EXPECT_TRUE(m_Window.IsShow());
  Offer(33, {1});
  EXPECT_EQ(m_Window.m_bOtherLocked, 1u);
  Offer(33, {3});
  EXPECT_FALSE(m_Window.IsShow());
  EXPECT_EQ(m_pHero->m_ActivityFlags & (1u << 3), 0u);
  EXPECT_TRUE(Enabled(m_Tip, 2));
  ASSERT_EQ(State().Requests().size(), 1u);  // the reset keeps the pending requests
  // Success: the offered potion leaves the bag, the partner's stone takes a free slot.
  InBag(kTradePotion, 0);
  State().SetOwnEntry(kTradePotion, 0, 4);
  CVLMClient_Item* stone = NewItem(kTradeStone, 7);
  m_pHero->PutTradePartnerItem(stone, 0);
  Offer(365, {0});
  ASSERT_NE(m_pHero->GetBagItem(0), nullptr);
  EXPECT_EQ(m_pHero->GetBagItem(0), stone);
  EXPECT_EQ(stone->m_dwPlace, 2u);
  EXPECT_EQ(State().GetPartnerItem(0), nullptr);
  EXPECT_FALSE(State().HasOwnItem(4));
}

// G2C 401 and 445: each reason its text, other reasons nothing; 68 shows money on its side
// and clears both locks.
TEST_F(Trade, ReasonsShowTheirTextsAndMoneyClearsTheLocks) {
  struct Case {
    WORD type;
    BYTE reason;
    const wchar_t* text;
  };
  const Case cases[] = {{401, 0, L"T1001"}, {401, 1, L"T1010"}, {401, 2, L"T1011"}, {401, 3, L"T1012"},
                        {401, 4, L"T1002"}, {401, 5, L""},      {445, 0, L"T1018"}, {445, 1, L"T1019"},
                        {445, 2, L"T1020"}, {445, 3, L""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.reason));
    m_Notice.Clear();
    Offer(c.type, {c.reason});
    EXPECT_EQ(LastText(), c.text);
  }
  m_Window.SetLock(0, 1);
  m_Window.SetLock(100, 1);
  Offer(68, {0x10, 0x27, 0, 0, 0});
  EXPECT_TRUE(Shown(m_Window, 29));
  EXPECT_EQ(m_Window.m_bSelfLocked + m_Window.m_bOtherLocked, 0u);
  m_Window.Query(28)->Show(0);
  Offer(68, {1, 0, 0, 0});  // too short
  EXPECT_FALSE(Shown(m_Window, 28));
}

// SetLock: either unlock clears both; the marks follow the locks; confirm only with both.
TEST_F(Trade, TheLockRulesHold) {
  struct Step {
    int side;
    DWORD locked;
    DWORD self, other;
    bool lockButton, confirm;
  };
  const Step steps[] = {{0, 1, 1, 0, false, false}, {100, 1, 1, 1, false, true}, {100, 0, 0, 0, true, false},
                        {100, 1, 0, 1, true, false}, {0, 1, 1, 1, false, true},  {0, 0, 0, 0, true, false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.side) + " " + std::to_string(s.locked));
    m_Window.SetLock(s.side, s.locked);
    EXPECT_EQ(m_Window.m_bSelfLocked, s.self);
    EXPECT_EQ(m_Window.m_bOtherLocked, s.other);
    EXPECT_EQ(Shown(m_Window, 500), s.self != 0);
    EXPECT_EQ(Shown(m_Window, 600), s.other != 0);
    EXPECT_EQ(Enabled(m_Window, 22), s.lockButton);
    EXPECT_EQ(Enabled(m_Window, 24), s.confirm);
  }
}

// The window's buttons: lock (33/1, own lock set), confirm (33/2), cancel and Esc (33/3);
// a right release on an own slot with an item takes it back (58), an empty one sends
// nothing; a drop of a bound bag item shows text 1017 and sends nothing, a tradable one
// asks for the slot (30).
TEST_F(Trade, ButtonsAndDropsSendTheirRequests) {
  auto command = [&](int id, int code) {
    m_Window.OnCommand(static_cast<DWORD>(id) << 16, static_cast<long>(static_cast<DWORD>(code) << 16));
  };
  m_Window.Show(1);
  command(22, 1101);
  EXPECT_EQ(m_Window.m_bSelfLocked, 1u);
  command(24, 1101);
  command(23, 1101);
  EXPECT_EQ(m_Window.OnKeyDown(27, 0), 1);
  EXPECT_EQ(SentHex(), "2100050001 2100050002 2100050003 2100050003");
  Sent().clear();
  command(1 + 6, 1201);
  EXPECT_TRUE(Sent().empty());
  State().SetOwnEntry(kTradeStone, 30, 6);
  command(1 + 6, 1201);
  EXPECT_EQ(SentHex(), "3a00050006");
  EXPECT_FALSE(Enabled(m_Window, 7));
  Sent().clear();
  CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
  chain.m_pDragItem = InBag(kTradeStone, 9, 1);
  command(1 + 2, 1103);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastText(), L"T1017");
  EXPECT_EQ(chain.m_pDragItem, nullptr);
  chain.m_pDragItem = InBag(kTradePotion, 10);
  command(1 + 2, 1103);
  EXPECT_EQ(SentHex(), "1e0006000a02");
  EXPECT_FALSE(Enabled(m_Bag, 11));
  // An item outside the bag is refused without a word.
  m_Notice.Clear();
  CVLMClient_Item* partner = NewItem(kTradeStone, 77);
  m_pHero->PutTradePartnerItem(partner, 4);
  EXPECT_FALSE(State().CanTradeItem(partner));
  EXPECT_FALSE(State().CanTradeItem(nullptr));
  EXPECT_TRUE(m_Notice.Texts().empty());
}
