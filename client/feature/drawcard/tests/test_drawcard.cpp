// The card draw: the draws left, the start from the award bar, the server's cards, the
// shuffle of the card-draw window, the pick, the won card shown where the player clicked,
// the end of the draw, and the other messages of the card-draw plug (lucky tree, festival).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_DrawCard.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DrawCard.h"
#include "VLMClient_GUI_KungHeiFatChoi.h"
#include "VLMClient_GUI_MoneyTree.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugDrawCard.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

// Every bag filler and the item card of the usual offer use this type id, so its name is the one
// the preview text must show.
constexpr DWORD kDrawCardItem = 601101;
constexpr DWORD kDrawCardClearItem = 601102;

// Builds the card draw around a hero, a plug and windows owned by the fixture and hooks them into
// the globals the feature reads. Messages enter through Feed, clicks and hovers through OnCommand,
// and what the client sends is read back with SentOfType. The tables, the config value and the
// chain pointers are shared by the whole process, so TearDown puts back or quits what SetUp
// changed.
class DrawCard : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text spells its own id, as in text5105, so an expected string proves which row was
    // shown.
    for (int id : {1802, 5100, 5103, 5105, 6001, 6002, 6003, 6004}) texts.push_back({N(id), L"text" + N(id), L"1"});
    // These two rows carry format arguments, so the tests can check what was filled in as well as
    // which row was taken.
    texts.push_back({L"5102", L"cleared by %s", L"2"});
    texts.push_back({L"5104", L"won %d %s", L"2"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    items.cailiao.Row(tzt::CaiLiaoRow(kDrawCardItem, L"灵石"));
    // The angle brackets in this name are deliberate: the notice for message 362 must escape them,
    // or they would be read as markup.
    items.cailiao.Row(tzt::CaiLiaoRow(kDrawCardClearItem, L"沙漏<b>"));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    // All fifteen cells must be present in a row; only the id and the icon path matter here, the
    // rest stay 0.
    tzt::TableText res = tzt::TableText::WithColumns(15);
    for (int id : {0, 4, 7, 14}) {  // 7: the item rows' resource
      std::vector<std::wstring> cells(15, L"0");
      cells[0] = N(id);
      cells[2] = L"gui/icon/item.tga";
      res.Row(cells);
    }
    ASSERT_TRUE(tzt::WriteTable("table/client/Itemres.txt", res));
    ASSERT_TRUE(g.m_TableItemResMgr.Init());
    // The config is static and outlives the test, so the old clearing item is kept for TearDown.
    m_dwOldClear = CVLMCommon::m_TableConfig.m_dwValue17[2];
    CVLMCommon::m_TableConfig.m_dwValue17[2] = kDrawCardClearItem;
    ASSERT_TRUE(m_Hero.m_Bag.SetOpenSlots(20));
    g.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldWnd = chain.m_pDrawCard;
    m_pOldTip = chain.m_pToolTip;
    m_pOldTree = chain.m_pMoneyTree;
    m_pOldFestival = chain.m_pKungHeiFatChoi;
    chain.m_pDrawCard = &m_Wnd;
    chain.m_pToolTip = &m_Tip;
    chain.m_pMoneyTree = &m_Tree;
    chain.m_pKungHeiFatChoi = &m_Festival;
    BuildWindow();
    // The fly texts are global too, and a later test compares their number before and after a
    // message, so leftovers must go.
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pDrawCard = m_pOldWnd;
    chain.m_pToolTip = m_pOldTip;
    chain.m_pMoneyTree = m_pOldTree;
    chain.m_pKungHeiFatChoi = m_pOldFestival;
    CVLMCommon::m_TableConfig.m_dwValue17[2] = m_dwOldClear;
    g.m_GUI_Mgr.m_FlyTextTip.Clear();
    g.m_TableItemResMgr.Quit();
    CVLMCommon::m_TableItemMgr.Quit();
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Makes the controls the window looks up by id. Card i owns i (pick button), 200 + i (icon), 400
  // + i (text), 500 + i (shown in the preview), 600 + i (shown with the result) and 700 + i (the
  // back). 1000 closes, 1001 starts the shuffle and 1002 holds the hint text. Buttons and images
  // start hidden, so a test that finds one shown knows the window did it.
  void BuildWindow() {
    auto button = [this](WORD id) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      b->Show(0);
      m_Wnd.Push(id, b);
    };
    auto text = [this](WORD id) {
      CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
      t->SetID(id);
      m_Wnd.Push(id, t);
    };
    auto image = [this](WORD id, int x) {
      CRXGUI_Image* i = CRXGUI_Image::NewImage();
      i->SetID(id);
      i->SetPos(x, 60);
      i->Show(0);
      m_Wnd.Push(id, i);
    };
    for (WORD i = 0; i < 5; ++i) {
      // The homes of the five cards are 28, 132, 236, 340 and 444; the shuffle must bring the
      // backs to these again.
      const int x = 28 + 104 * i;
      button(i);
      CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
      icon->SetID(200 + i);
      m_Wnd.Push(200 + i, icon);
      text(400 + i);
      image(500 + i, x);
      image(600 + i, x);
      image(700 + i, x);
    }
    button(1000);
    button(1001);
    text(1002);
    CRXGUI_Cooking* tipText = CRXGUI_Cooking::NewCooking();
    tipText->SetID(1);
    m_Tip.Push(1, tipText);
    m_Tip.Show(0);
    m_Wnd.Show(0);
  }
  // Frames a body as a message: the type in two bytes, then the length in two, which counts the
  // four header bytes as well. A body of one byte gives length 5.
  static std::vector<BYTE> Bytes(WORD type, const std::vector<BYTE>& body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
  }
  // Short and out-of-range bodies must also come back as handled, so a test that feeds one checks
  // only that nothing changed.
  void Feed(WORD type, const std::vector<BYTE>& body = {}) {
    std::vector<BYTE> bytes = Bytes(type, body);
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED)
        << type;
  }
  // Writes v low byte first at the given offset and grows the body with zeros when needed, so 300
  // becomes 2C 01 00 00.
  static void PutU32(std::vector<BYTE>& b, size_t at, DWORD v) {
    if (b.size() < at + 4) b.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<BYTE>(v >> (8 * i));
  }
  // The body of G2C 673: five entries of {kind, value, count} in 12 bytes each.
  static std::vector<BYTE> Cards(const std::vector<std::vector<DWORD>>& cards) {
    // In an entry the kind is byte 0, the value bytes 4 to 7 and the count byte 8; the others stay
    // 0. Five cards make 60 bytes.
    std::vector<BYTE> body(12 * cards.size(), 0);
    for (size_t k = 0; k < cards.size(); ++k) {
      body[12 * k] = static_cast<BYTE>(cards[k][0]);
      PutU32(body, 12 * k + 4, cards[k][1]);
      body[12 * k + 8] = static_cast<BYTE>(cards[k][2]);
    }
    return body;
  }
  // The usual offer: an item, experience, silver, reputation, experience.
  void Offer() {
    // For kind 0 the value is an item type and the count applies; for kinds 1 to 3 the value is
    // the amount itself and the count is 0.
    Feed(673, Cards({{0, kDrawCardItem, 3}, {1, 1000, 0}, {2, 5000, 0}, {3, 70, 0}, {1, 20, 0}}));
  }
  // The control id goes in the high word of the first argument and the event in the high word of
  // the second: 1101 is a click, 1001 the mouse entering and 1002 the mouse leaving.
  void Click(WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); }
  void Hover(WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1001)); }
  bool Shown(WORD id) {
    CRXGUI_Control* c = m_Wnd.Query(id);
    return c != nullptr && c->m_bShow != 0;
  }
  // Frames until the shuffle ends (a generous bound guards a hang).
  int RunShuffle() {
    // The bound is about 333 seconds of animation at 30 frames a second. A caller that gets 10000
    // back knows the shuffle never ended.
    int frames = 0;
    while (m_Wnd.m_dwAnim != CVLMClient_GUI_DrawCard::A_IDLE && frames < 10000) {
      m_Wnd.Process(1.0 / 30.0);
      ++frames;
    }
    return frames;
  }
  CVLMClient_DrawCard& State() { return m_Hero.m_DrawCard; }
  void FillBag() {
    // Twenty items match the twenty open slots, so no slot is left for a won card.
    for (BYTE s = 0; s < 20; ++s) {
      auto* item = RX_NEW(CVLMClient_CaiLiaoItem, 1);
      item->m_dwTypeID = kDrawCardItem;
      m_Hero.m_Bag.PutItem(item, s);
    }
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugDrawCard m_Plug;
  CVLMClient_GUI_DrawCard m_Wnd;
  CVLMClient_GUI_ToolTip m_Tip;
  CVLMClient_GUI_MoneyTree m_Tree;
  CVLMClient_GUI_KungHeiFatChoi m_Festival;
  CVLMClient_GUI_DrawCard* m_pOldWnd = nullptr;
  CVLMClient_GUI_ToolTip* m_pOldTip = nullptr;
  CVLMClient_GUI_MoneyTree* m_pOldTree = nullptr;
  CVLMClient_GUI_KungHeiFatChoi* m_pOldFestival = nullptr;
  DWORD m_dwOldClear = 0;
  TestNotice m_Notice;
};

}  // namespace

TEST(DrawCardRules, TheDrawsLeftAreTheDailyCountAndTheBonusLessTheUsedNeverBelowZero) {
  // The result is daily plus bonus less used, held at 0: 3 + 2 - 6 gives 0 and does not wrap to
  // 255. In the byte cases 250 + 10 = 260 becomes 4, and 1 + 0x102 = 0x103 becomes 3.
  struct Case {
    DWORD daily, bonus;
    BYTE used, left;
  } cases[] = {
      {3, 2, 5, 0}, {3, 2, 6, 0}, {3, 2, 4, 1}, {3, 0, 0, 3}, {0, 0, 0, 0},
      {250, 10, 0, 4},    // the sum is taken as a byte
      {1, 0x102, 0, 3},   // the bonus's low byte
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVLMClient_DrawCard::DrawsLeft(c.daily, c.bonus, c.used), c.left) << c.daily << " " << c.bonus << " " << int(c.used);
}

TEST(DrawCardRules, TheOrderPutsThePickedPlaceAtTheWonCardAndShufflesTheOthers) {
  // A fixed seed makes every run see the same orders.
  std::mt19937 rng(7);
  for (BYTE picked = 0; picked < 5; ++picked) {
    for (BYTE won = 0; won < 5; ++won) {
      for (int n = 0; n < 8; ++n) {
        std::vector<BYTE> order = CVLMClient_DrawCard::BuildOrder(picked, won, rng);
        ASSERT_EQ(order.size(), 5u);
        // The order is indexed by card and holds places, so the won card's element must be the
        // place clicked. The sorted copy then proves that no place is missing or used twice.
        EXPECT_EQ(order[won], picked);
        std::vector<BYTE> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<BYTE>{0, 1, 2, 3, 4}));
      }
    }
  }
  // The others are really shuffled: more than one order shows up.
  std::vector<std::vector<BYTE>> seen;
  // With one card fixed, the other four can lie in 24 ways, so forty tries that all agree would
  // mean no shuffling.
  for (int n = 0; n < 40; ++n) {
    std::vector<BYTE> order = CVLMClient_DrawCard::BuildOrder(2, 0, rng);
    if (std::find(seen.begin(), seen.end(), order) == seen.end()) seen.push_back(order);
  }
  EXPECT_GT(seen.size(), 1u);
}

TEST_F(DrawCard, TheBarIconAsksForADrawOnlyWithoutWaitingAndReopensOfferedCards) {
  m_Hero.m_dwDrawCardWait = 30;
  State().StartDraw();
  EXPECT_TRUE(SentOfType(395).empty()) << "still waiting";
  m_Hero.m_dwDrawCardWait = 0;
  State().StartDraw();
  ASSERT_EQ(SentOfType(395).size(), 1u);
  // The request has no body; four bytes are the header alone.
  EXPECT_EQ(SentOfType(395)[0].size(), 4u);
  Offer();
  EXPECT_EQ(m_Wnd.m_bShow, 1) << "the cards open the window";
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_SHOWN);
  // The cards have been seen but not shuffled, so closing falls back to the offered state instead
  // of ending the draw. The next start can then reopen them without asking the server again.
  Click(1000);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_OFFERED) << "closing before the draw keeps the cards";
  State().StartDraw();
  EXPECT_EQ(m_Wnd.m_bShow, 1);
  EXPECT_EQ(SentOfType(395).size(), 1u) << "offered cards need no new ask";
  EXPECT_NE(m_Wnd.m_mapMarkup[401].find(L"1000"), std::wstring::npos) << "shown again";
  EXPECT_TRUE(SentOfType(368).empty());
}

TEST_F(DrawCard, ThePreviewShowsEachRewardFaceUpWithItsText) {
  Offer();
  EXPECT_NE(m_Wnd.m_mapMarkup[400].find(L"灵石 * 3"), std::wstring::npos);
  const struct {
    WORD id;
    const wchar_t* word;
    const wchar_t* amount;
  } texts[] = {{401, L"经验", L"1000"}, {402, L"银币", L"5000"}, {403, L"声望", L"70"}};
  for (const auto& t : texts) {
    EXPECT_NE(m_Wnd.m_mapMarkup[t.id].find(t.word), std::wstring::npos) << t.id;
    EXPECT_NE(m_Wnd.m_mapMarkup[t.id].find(std::wstring(L"<char>") + t.amount + L"</char>"), std::wstring::npos) << t.id;
  }
  // Before the shuffle only the icon and the 500 image of each card are visible; the 600 and 700
  // images and the pick buttons wait for later stages.
  for (WORD i = 0; i < 5; ++i) {
    EXPECT_TRUE(Shown(200 + i)) << i;
    EXPECT_TRUE(Shown(500 + i)) << i;
    EXPECT_FALSE(Shown(600 + i)) << i;
    EXPECT_FALSE(Shown(700 + i)) << i;
    EXPECT_FALSE(Shown(i)) << "no pick before the shuffle " << i;
  }
  EXPECT_TRUE(Shown(1001));
  EXPECT_EQ(m_Wnd.m_mapMarkup[1002], L"text5105");
}

TEST_F(DrawCard, AShortOfferTakesOnlyWholeEntries) {
  std::vector<BYTE> body = Cards({{1, 11, 0}, {2, 22, 0}, {3, 33, 0}});
  // 35 bytes hold two entries of 12 and 11 bytes over; the rest must be dropped, not read past the
  // end.
  body.resize(body.size() - 1);  // the third entry one byte short
  Feed(673, body);
  EXPECT_EQ(State().m_Cards[0].dwValue, 11u);
  EXPECT_EQ(State().m_Cards[1].dwValue, 22u);
  for (int k = 2; k < 5; ++k) {
    EXPECT_EQ(State().m_Cards[k].dwValue, 0u) << k;
    EXPECT_EQ(State().m_Cards[k].byKind, 0) << k;
  }
}

TEST_F(DrawCard, TheShuffleDealsTheCardsHomeAndOnlyThenPicksAndClosesWork) {
  Offer();
  // The state becomes shuffled at once, while the animation is still running, so the state alone
  // does not tell that a pick is possible.
  Click(1001);
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_SHUFFLED);
  EXPECT_EQ(m_Wnd.m_dwAnim, CVLMClient_GUI_DrawCard::A_GATHER);
  Click(1001);
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_SHUFFLED) << "a second start does nothing";
  for (WORD i = 0; i < 5; ++i) {
    EXPECT_TRUE(Shown(700 + i)) << "face down " << i;
    EXPECT_FALSE(Shown(200 + i)) << i;
  }
  // Gathering: the backs move onto the fifth; during the shuffle Esc and close do nothing.
  for (int f = 0; f < 20; ++f) m_Wnd.Process(1.0 / 30.0);
  EXPECT_NE(m_Wnd.m_dwAnim, CVLMClient_GUI_DrawCard::A_IDLE);
  EXPECT_GT(m_Wnd.Query(700)->m_nX, 28) << "the first back has moved right";
  // The key is reported as taken although nothing closes; the check of m_bShow below covers both
  // the key and the close button.
  EXPECT_EQ(m_Wnd.OnKeyDown(27, 0), 1);
  Click(1000);
  EXPECT_EQ(m_Wnd.m_bShow, 1);
  Hover(200);
  EXPECT_EQ(m_Tip.m_bShow, 0) << "a back has no tooltip";
  const int frames = RunShuffle();
  EXPECT_LT(frames, 10000);
  EXPECT_EQ(m_Wnd.m_dwAnim, CVLMClient_GUI_DrawCard::A_IDLE);
  for (WORD i = 0; i < 5; ++i) {
    // The 600 images never move, so they serve as the measure of home. The angle must be back at
    // exactly 0 too, or a card would stay turned.
    EXPECT_EQ(m_Wnd.Query(700 + i)->m_nX, m_Wnd.Query(600 + i)->m_nX) << "dealt home " << i;
    EXPECT_EQ(m_Wnd.m_fAngle[i], 0.0f) << i;
    EXPECT_TRUE(Shown(i)) << "pick button " << i;
  }
  EXPECT_FALSE(Shown(1001));
  EXPECT_TRUE(SentOfType(360).empty());
}

TEST_F(DrawCard, APickWithAFullBagSendsNothingAndOnlyTheFiveButtonsPick) {
  Offer();
  Click(3);
  EXPECT_TRUE(SentOfType(360).empty()) << "no pick before the shuffle";
  Click(1001);
  RunShuffle();
  // The bag is checked before anything is sent, and a refusal leaves the state at shuffled, so the
  // player can make room and pick again.
  FillBag();
  Click(2);
  EXPECT_TRUE(SentOfType(360).empty());
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_SHUFFLED);
  EXPECT_EQ(m_Notice.Texts().back(), L"text1802");
  // Taking an item out hands it to the test, which must free it. The bag is empty afterwards, so a
  // pick that is still refused below cannot be blamed on lack of room.
  for (BYTE s = 0; s < 20; ++s) {
    CVLMClient_Item* taken = m_Hero.m_Bag.TakeItem(s);
    RX_DELETE(taken);
  }
  // Controls whose id's low byte is 0-4 are no pick buttons.
  for (WORD id : {256, 259, 1000 + 256, 200, 400}) m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101));
  EXPECT_TRUE(SentOfType(360).empty());
  Click(2);
  ASSERT_EQ(SentOfType(360).size(), 1u);
  EXPECT_EQ(SentOfType(360)[0].size(), 4u);
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_PICKED);
  // The place clicked is kept because the result names only the won card, and the order is built
  // from both.
  EXPECT_EQ(State().m_byPicked, 2);
  Click(3);
  EXPECT_EQ(SentOfType(360).size(), 1u) << "one pick a draw";
}

TEST_F(DrawCard, TheResultCountsOnlyAfterAPickAndShowsTheWonCardWhereClicked) {
  Offer();
  // The body of 709 is one byte, the index of the won card in the offer, not a place on the table.
  Feed(709, {1});
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_SHOWN) << "ignored outside state 4";
  Click(1001);
  Feed(709, {1});
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_SHUFFLED);
  RunShuffle();
  Click(3);
  // 5 is the first index past the five cards, and the second body is empty; both leave the draw
  // waiting for a proper result.
  Feed(709, {5});
  Feed(709, {});
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_PICKED) << "a card past 4, or none, is ignored";
  m_Notice.Clear();
  Feed(709, {1});
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_RESULT);
  ASSERT_EQ(State().m_vecOrder.size(), 5u);
  // Card 1 won and place 3 was clicked, so element 1 of the order is 3. GetEntry works the other
  // way round, from place 3 to card 1, and text 403 shows that card's 1000.
  EXPECT_EQ(State().m_vecOrder[1], 3);
  EXPECT_EQ(State().GetEntry(3), &State().m_Cards[1]) << "the won card lies where the player clicked";
  EXPECT_NE(m_Wnd.m_mapMarkup[403].find(L"1000"), std::wstring::npos);
  for (WORD i = 0; i < 5; ++i) {
    EXPECT_TRUE(Shown(600 + i)) << i;
    EXPECT_FALSE(Shown(700 + i)) << i;
  }
  ASSERT_FALSE(m_Notice.Texts().empty());
  EXPECT_EQ(m_Notice.Texts().back(), L"won 1000 经验");
  // Closing after the result ends the draw once.
  Click(1000);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(SentOfType(368).size(), 1u);
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_NONE);
  EXPECT_EQ(State().m_Cards[1].dwValue, 0u);
  // Hiding again, through the window or directly, finds no draw in progress, so the end message
  // 368 is not sent twice.
  m_Wnd.Show(0);
  State().OnWindowHidden();
  EXPECT_EQ(SentOfType(368).size(), 1u);
}

TEST_F(DrawCard, ItemsAndSilverGiveNoWonTextAndReputationNamesItself) {
  const struct {
    BYTE won;
    const wchar_t* text;
  } cases[] = {{0, nullptr}, {2, nullptr}, {3, L"won 70 声望"}};
  for (const auto& c : cases) {
    // Each round starts from no draw, so an earlier case cannot affect the next one.
    State().SetState(CVLMClient_DrawCard::S_NONE);
    Offer();
    Click(1001);
    RunShuffle();
    Click(0);
    m_Notice.Clear();
    Feed(709, {c.won});
    EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_RESULT);
    if (c.text == nullptr)
      EXPECT_TRUE(m_Notice.Texts().empty()) << int(c.won);
    else
      EXPECT_EQ(m_Notice.Texts().back(), c.text);
    // Closing sends one 368 a round, which makes the three counted at the end.
    Click(1000);
  }
  EXPECT_EQ(SentOfType(368).size(), 3u);
}

TEST_F(DrawCard, TooltipsShowThePreviewAmountsAndNothingForBacks) {
  Offer();
  // 202 is the icon of the third card, the 5000 silver. Leaving it must also clear the remembered
  // control, not just hide the tip.
  Hover(202);
  EXPECT_EQ(m_Tip.m_bShow, 1);
  EXPECT_NE(m_Tip.m_strText.find(L"5,000"), std::wstring::npos) << "silver as money markup";
  EXPECT_EQ(m_Wnd.m_wHovered, 202);
  m_Wnd.OnCommand(MAKELONG(0, 202), MAKELONG(0, 1002));
  EXPECT_EQ(m_Tip.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_wHovered, 0);
  Hover(201);
  EXPECT_NE(m_Tip.m_strText.find(L"经验：1000"), std::wstring::npos);
  m_Wnd.OnCommand(MAKELONG(0, 201), MAKELONG(0, 1002));
  Hover(203);
  EXPECT_NE(m_Tip.m_strText.find(L"声望：70"), std::wstring::npos);
}

TEST_F(DrawCard, TheDrawEndAndTheCountersReachTheHero) {
  Offer();
  // The server ends the draw while the window is open: it closes and the cards stay offered, but
  // no 368 goes back, since the client did not finish the draw.
  Feed(369);
  EXPECT_EQ(State().GetState(), CVLMClient_DrawCard::S_OFFERED);
  EXPECT_EQ(m_Wnd.m_bShow, 0);
  EXPECT_EQ(m_Notice.Texts().back(), L"text5100");
  EXPECT_TRUE(SentOfType(368).empty());
  // The first byte is the draws used, the next two the waiting time low byte first: 0x012C is 300.
  Feed(607, {2, 0x2C, 0x01});
  EXPECT_EQ(m_Hero.m_byDrawCardUsed, 2);
  EXPECT_EQ(m_Hero.m_dwDrawCardWait, 300u);
  // Three bytes are needed. The first one is complete, yet it must not be taken alone, so the
  // count stays 2 and not 5.
  Feed(607, {5, 0x01});  // short: nothing changes
  EXPECT_EQ(m_Hero.m_byDrawCardUsed, 2);
  Feed(115);
  EXPECT_EQ(m_Hero.m_dwDrawCardWait, 0u);
  EXPECT_EQ(m_Notice.Texts().back(), L"text5103");
  Feed(362);
  EXPECT_EQ(m_Notice.Texts().back(), L"cleared by 沙漏&lt;b&gt;") << "the item's name escaped";
  Feed(560);
  Feed(668);
}

TEST_F(DrawCard, TheLuckyTreeAndFestivalMessagesReachTheHeroAndTheirWindows) {
  // 547 counts in the first element and 483 in the second; feeding them once and twice shows that
  // they are not mixed up.
  m_Hero.m_byMoneyTreeUses[0] = m_Hero.m_byMoneyTreeUses[1] = 0;
  Feed(547);
  Feed(483);
  Feed(483);
  EXPECT_EQ(m_Hero.m_byMoneyTreeUses[0], 1);
  EXPECT_EQ(m_Hero.m_byMoneyTreeUses[1], 2);
  const struct {
    BYTE result;
    const wchar_t* text;
  } results[] = {{1, L"text6001"}, {3, L"text6003"}, {4, L"text6004"}, {0, L"text6002"}, {2, L"text6002"}};
  for (const auto& r : results) {
    const size_t before = g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size();
    Feed(254, {r.result});
    // The list is expected to hold at most five texts, so when it is full a new one leaves the
    // size at 5.
    EXPECT_EQ(g.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), std::min<size_t>(before + 1, 5)) << int(r.result);
  }
  std::vector<BYTE> gifts;
  // The twelve values 100 to 111 all differ, so a value stored at the wrong index would show.
  for (DWORD i = 0; i < 12; ++i) PutU32(gifts, 4 * i, 100 + i);
  Feed(663, gifts);
  for (DWORD i = 0; i < 12; ++i) EXPECT_EQ(m_Hero.m_dwNewYearGifts[i], 100 + i) << i;
  // Indexes run from 0 to 11, so 12 is ignored. The next body lacks the last byte of its value and
  // is ignored as well, which is why entry 5 is still 105.
  Feed(363, {12, 9, 0, 0, 0});
  Feed(363, {5, 9, 0, 0});  // short
  EXPECT_EQ(m_Hero.m_dwNewYearGifts[5], 105u);
  Feed(363, {5, 9, 0, 0, 0});
  EXPECT_EQ(m_Hero.m_dwNewYearGifts[5], 9u);
  Feed(382, {5, 3});
  EXPECT_EQ(m_Hero.m_dwNewYearGifts[5], 9u) << "only result 4 clears";
  // The index is checked here too: result 4 for entry 12 must clear nothing.
  Feed(382, {12, 4});
  Feed(382, {5, 4});
  EXPECT_EQ(m_Hero.m_dwNewYearGifts[5], 0u);
  // A short gift list takes only its whole values.
  std::vector<BYTE> few;
  // Five bytes hold one whole value and one byte over, so entry 1 keeps 101 from the full list.
  PutU32(few, 0, 7);
  few.push_back(1);
  Feed(663, few);
  EXPECT_EQ(m_Hero.m_dwNewYearGifts[0], 7u);
  EXPECT_EQ(m_Hero.m_dwNewYearGifts[1], 101u);
}
