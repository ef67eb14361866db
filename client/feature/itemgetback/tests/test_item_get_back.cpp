// The item and fortune recovery: the offer from the hero-info flag, the radar button by state,
// the lists from 669 and 432 (items cut at 200), the list answers, the requests with their
// refusals (a full bag, no room for fate stars), the answers that remove entries from the
// front (n past the list empties it), and the window's list markup with its empty lines.
#include <cstring>
#include <memory>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Rich.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemGetBack.h"
#include "VLMClient_Item.h"
#include "VLMClient_ItemGetBack.h"
#include "VLMClient_PlugItemGetBack.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon_Msg_Records.h"

namespace itemgetback_test {

using namespace actor_player_test;

// Builds a message in wire form: a four-byte header followed by whatever U8() and Raw() append,
// each returning the builder so that calls can be chained.
class RecoveryMsg {
public:
  // The type fills bytes 0 and 1; bytes 2 and 3, the length, stay zero until Get().
  explicit RecoveryMsg(WORD wType) : m_Bytes(4, 0) { std::memcpy(&m_Bytes[0], &wType, 2); }
  RecoveryMsg& U8(BYTE v) {
    m_Bytes.push_back(v);
    return *this;
  }
  RecoveryMsg& Raw(const void* p, size_t n) {
    const BYTE* b = static_cast<const BYTE*>(p);
    m_Bytes.insert(m_Bytes.end(), b, b + n);
    return *this;
  }
  // The length is written here because it is known once the body is complete. The result points
  // into m_Bytes, so it is valid only until the next append or the end of the builder.
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  std::vector<BYTE> m_Bytes;
};

// By default the body carries as many records as its count says. Passing nRecords makes the two
// disagree: (3, 1, 2) announces three records and holds two. Item IDs run upwards from dwFirstID.
RecoveryMsg RecoveryItems(BYTE n, DWORD dwFirstID, int nRecords = -1) {
  RecoveryMsg m(669);
  m.U8(n);
  for (int i = 0; i < (nRecords < 0 ? n : nRecords); ++i) {
    CItem2Client r;
    r.Init(301001, dwFirstID + static_cast<DWORD>(i), static_cast<BYTE>(1 + i % 3), 0);
    m.Raw(&r, sizeof r);
  }
  return m;
}
RecoveryMsg RecoveryFortunes(BYTE n) {
  RecoveryMsg m(432);
  m.U8(n);
  for (BYTE i = 0; i < n; ++i) {
    // Record i has the fortune ID 10 + i and experience 5, low byte first, so 30 records carry the
    // IDs 10 to 39.
    const BYTE f[6] = {static_cast<BYTE>(10 + i), 0, 5, 0, 0, 0};
    m.Raw(f, 6);
  }
  return m;
}

// Gives each test a fresh hero, and with it a recovery state of 0 with empty lists, plus a text
// table, a notice recorder and a window hooked into the global GUI chain.
class ItemGetBack : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);
    m_pHero->m_Bag.SetOpenSlots(40);
    g_Global.m_pHero = m_pHero.get();
    std::vector<std::vector<std::wstring>> texts;
    // Each notice text is "T" plus its number, so a test can tell from T1522 that text 1522 was
    // shown.
    for (int id : {1522, 1567, 10900, 10901, 10902}) texts.push_back({N(id), L"T" + N(id), L"1"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_Notice.reset(new TestNotice);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    // The chain is global and m_Wnd dies with the fixture, so the former pointers are kept for
    // TearDown() to put back.
    m_pOldWnd = chain.m_pItemGetBack;
    m_pOldRadar = chain.m_pRadar;
    // With no radar, Changed() skips the button, and the tests read HasOffer() instead.
    chain.m_pRadar = nullptr;
    m_Wnd.Create("", 9959, 0);
    CRXGUI_Rich* rich = CRXGUI_Rich::NewRich();
    rich->m_Cooking.Create(200, 0);
    rich->SetID(200);
    rich->SetSize(330, 320);
    m_Wnd.Push(200, rich);
    // Starts hidden, so that the first Toggle() opens it.
    m_Wnd.Show(0);
    chain.m_pItemGetBack = &m_Wnd;
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pItemGetBack = m_pOldWnd;
    chain.m_pRadar = m_pOldRadar;
    // Cleared before the hero is destroyed, so the global does not point at a dead object.
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    m_Notice.reset();
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  CVLMClient_ItemGetBack& state() { return m_pHero->m_ItemGetBack; }
  // Sends the message through the plug, so type filter and decoding are tested too. A message
  // dropped for its length still counts as handled, so this assertion holds for it; the caller has
  // to look at the lists.
  void Offer(RecoveryMsg m) {
    ASSERT_EQ(g_Global.m_PlugItemGetBack.ProcessMsg(m.Get()), CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  // A count byte is added for every type. For 667 the plug reads the code alone and the extra byte
  // is ignored.
  void Answer(WORD wType, BYTE code, BYTE n) { Offer(std::move(RecoveryMsg(wType).U8(code).U8(n))); }
  std::vector<DWORD> ItemIDs() {
    std::vector<DWORD> ids;
    for (CVLMClient_Item* item : state().m_listItems) ids.push_back(item->m_dwID);
    return ids;
  }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  std::unique_ptr<TestNotice> m_Notice;
  CVLMClient_GUI_ItemGetBack m_Wnd;
  CVLMClient_GUI_ItemGetBack* m_pOldWnd = nullptr;
  CVLMClient_GUI_Radar* m_pOldRadar = nullptr;
};

TEST_F(ItemGetBack, TheRadarButtonAsksForTheListsThenTogglesTheWindow) {
  state().OnRadarButton();  // state 0: nothing
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(state().HasOffer());
  state().OnHeroInfo(true);
  EXPECT_TRUE(state().HasOffer());
  state().OnRadarButton();
  ASSERT_EQ(SentOfType(428).size(), 1u);
  // The explicit length 4 is needed because the text ends in a zero byte, at which a plain C
  // string would stop.
  EXPECT_EQ(SentOfType(428)[0], std::string("\xAC\x01\x04\x00", 4));
  Offer(RecoveryItems(2, 500));
  Offer(RecoveryFortunes(1));
  // The two lists have already set state 2; code 0 is what opens the window.
  Answer(667, 0, 0);
  EXPECT_EQ(state().m_dwState, 2u);
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  state().OnRadarButton();
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  // In state 2 the button toggles the window and asks for nothing, so the count stays at one.
  EXPECT_EQ(SentOfType(428).size(), 1u);
  // Rows number the items first.
  EXPECT_EQ(state().GetFortuneByRow(0), nullptr);
  EXPECT_EQ(state().GetFortuneByRow(1), nullptr);
  // Two items take rows 0 and 1, so row 2 is the first fortune and row 3 is past the end.
  ASSERT_NE(state().GetFortuneByRow(2), nullptr);
  EXPECT_EQ(CVLMClient_ItemGetBack::FortuneID(*state().GetFortuneByRow(2)), 10);
  EXPECT_EQ(CVLMClient_ItemGetBack::FortuneExp(*state().GetFortuneByRow(2)), 5);
  EXPECT_EQ(state().GetFortuneByRow(3), nullptr);
  // Code 4 empties everything: the offer ends.
  Answer(667, 4, 0);
  EXPECT_EQ(state().GetItemCount() + state().GetFortuneCount(), 0u);
  EXPECT_FALSE(state().HasOffer());
  // Codes 1 and 2 do no more than show their notice.
  Answer(667, 1, 0);
  Answer(667, 2, 0);
  EXPECT_EQ(m_Notice->Texts(), (std::vector<std::wstring>{L"T10900", L"T10901"}));
}

TEST_F(ItemGetBack, ListsAreCheckedAndItemsStopAt200) {
  Offer(RecoveryItems(3, 1, 2));  // counts three, holds two: dropped
  EXPECT_EQ(state().GetItemCount(), 0u);
  EXPECT_EQ(state().m_dwState, 0u);
  Offer(RecoveryItems(150, 1));
  Offer(RecoveryItems(150, 1001));
  EXPECT_EQ(state().GetItemCount(), 200u);
  // The first batch fills 150 places and the second gets the remaining 50, so the last item kept
  // is 1001 + 49 = 1050.
  EXPECT_EQ(state().m_listItems.back()->m_dwID, 1050u);
  Offer(RecoveryFortunes(28));
  Offer(RecoveryFortunes(5));
  // 28 + 5: a second message adds to the list and does not replace it.
  EXPECT_EQ(state().GetFortuneCount(), 33u);
}

TEST_F(ItemGetBack, RequestsAreRefusedWithoutRoomAndAnswersTakeFromTheFront) {
  EXPECT_FALSE(state().RequestItems());  // nothing loaded
  Offer(RecoveryItems(4, 10));
  Offer(RecoveryFortunes(3));
  struct Case {
    const char* name;
    DWORD openSlots;
    BYTE stars;
    bool items, fortunes;
    std::vector<std::wstring> notices;
  };
  // 18 stars plus 2 just fit the 20 places, while 19 plus 2 do not; zero open slots make the bag
  // count as full.
  const Case cases[] = {
      {"room", 40, 18, true, true, {}},
      {"a full bag and one free star place", 0, 19, false, false, {L"T1522", L"T1567"}},
  };
  // Requests leave the lists untouched, so both cases run on the same four items and three
  // fortunes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sent().clear();
    m_Notice->Clear();
    m_pHero->m_Bag.m_dwOpenSlots = c.openSlots;
    m_pHero->m_MingGe.m_byBagCount = c.stars;
    EXPECT_EQ(state().RequestItems(), c.items);
    EXPECT_EQ(state().RequestFortunes(), c.fortunes);
    EXPECT_EQ(SentOfType(307).size(), c.items ? 1u : 0u);
    EXPECT_EQ(SentOfType(275).size(), c.fortunes ? 1u : 0u);
    EXPECT_EQ(m_Notice->Texts(), c.notices);
  }
  m_Notice->Clear();
  Answer(216, 0, 1);
  // Item 10 stood at the front and is the one removed.
  EXPECT_EQ(ItemIDs(), (std::vector<DWORD>{11, 12, 13}));
  Answer(216, 0, 9);  // past the list: all of it
  EXPECT_TRUE(ItemIDs().empty());
  Answer(384, 0, 2);
  EXPECT_EQ(state().GetFortuneCount(), 1u);
  // Code 9 is unknown and passes without a notice, hence three texts for four answers.
  for (BYTE code : {1, 2, 3, 9}) Answer(216, code, 0);
  EXPECT_EQ(m_Notice->Texts(), (std::vector<std::wstring>{L"T10901", L"T1522", L"T10902"}));
  m_Notice->Clear();
  for (BYTE code : {1, 2, 3}) Answer(384, code, 0);
  EXPECT_EQ(m_Notice->Texts(), (std::vector<std::wstring>{L"T10901", L"T1567", L"T10902"}));
  // A short answer is dropped.
  Offer(std::move(RecoveryMsg(384).U8(0)));
  EXPECT_EQ(state().GetFortuneCount(), 1u);
}

TEST_F(ItemGetBack, TheWindowListsBothKindsOrTheirEmptyLines) {
  m_Wnd.Toggle();
  ASSERT_EQ(m_Wnd.IsShow(), 1);
  // Of the four appended texts, index 1 holds the item list and index 3 the fortune list.
  ASSERT_EQ(m_Wnd.m_vecAppended.size(), 4u);
  const std::wstring empty = L"<Root><div Algin = Center Color = ffff0000><br Gap = 5/><char>";
  EXPECT_EQ(m_Wnd.m_vecAppended[1], empty + L"没有能恢复的物品</char><br Gap = 15/></div></Root>");
  EXPECT_EQ(m_Wnd.m_vecAppended[3], empty + L"没有能恢复的运势</char><br Gap = 15/></div></Root>");
  Offer(RecoveryItems(2, 10));
  Offer(RecoveryFortunes(30));
  // Still four after two more messages: an open window is refreshed by each list and rebuilds its
  // texts instead of piling them up.
  ASSERT_EQ(m_Wnd.m_vecAppended.size(), 4u);
  EXPECT_NE(m_Wnd.m_vecAppended[1].find(L"ID = 0/><control Type = container DestWidth = 38 DestHeight = 38 ID = 1/>"),
            std::wstring::npos);
  // Entry numbers run on across both lists: items take 0 and 1, and the 30 fortunes take 2 to 31.
  EXPECT_NE(m_Wnd.m_vecAppended[3].find(L"DestWidth = 58 DestHeight = 62 ID = 2/>"), std::wstring::npos);
  EXPECT_NE(m_Wnd.m_vecAppended[3].find(L"ID = 31/>"), std::wstring::npos);
  // The item buttons of the window ask through the state; close hides.
  Sent().clear();
  // The low word is the window's ID and the high word the control's: 300 asks for the items, 100
  // closes the window.
  m_Wnd.OnCommand(MAKELONG(9959, 300), static_cast<long>(MAKELONG(0, 1101)));
  EXPECT_EQ(SentOfType(307).size(), 1u);
  m_Wnd.OnCommand(MAKELONG(9959, 100), static_cast<long>(MAKELONG(0, 1101)));
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  m_Wnd.AppendText(L"<Root/>");
  EXPECT_EQ(m_Wnd.m_vecAppended.back(), L"<Root/>");
}

// The digits ahead of the last five tell the cases apart: 301001 has 3 and 1001001 has 10. The
// label for 901001 is expected without the brackets that the others have.
TEST_F(ItemGetBack, SortLabels) {
  const struct {
    DWORD type;
    const wchar_t* label;
  } cases[] = {{301001, L"（消耗品）"}, {401001, L"（任务物品）"}, {501001, L"（装备）"}, {601001, L"（材料）"},
               {701001, L"（坐骑）"}, {801001, L"（禁止生成！）"}, {901001, L"图纸"}, {1001001, L"（禁止生成！）"},
               {101001, L"（禁止生成！）"}};
  for (const auto& c : cases) {
    std::wstring label;
    CVLMClient_GUI_ItemGetBack::GetItemSortLabel(label, c.type);
    EXPECT_EQ(label, c.label) << c.type;
  }
}

}  // namespace itemgetback_test
