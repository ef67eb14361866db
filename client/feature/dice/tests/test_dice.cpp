// The dice event (offers on the three dice, the server's answers, the event's time window)
// and the dice-guessing window (start, roll, asks, landing faces, close).
#include <cstring>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <memory>

#include "ActorTest_Player.h"
#include "RXKernel_FileMgr.h"
#include "TableGen_Client.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXKernel_Memory.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_YaBao.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_MSYBS.h"
#include "VLMClient_PlugCopyInfo.h"
#include "VLMClient_PlugMSYBS.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

// Runs offers and the dice window against a hero of its own. SetUp points the global window
// pointers at the fixture's objects and TearDown puts the old ones back, since those objects die
// with the fixture. The tests drive the code through raw message bytes and simulated clicks and
// read what was sent.
class Dice : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text is "text" plus its id, so a notice tells which id was looked up, such as text20223
    // for 20220 + 3.
    for (int id : {5106, 20203, 20210, 20211, 20220, 20221, 20223}) texts.push_back({N(id), L"text" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    ASSERT_TRUE(m_Hero.m_Bag.SetOpenSlots(20));
    auto* item = RX_NEW(CVLMClient_CaiLiaoItem, 1);
    item->m_dwTypeID = 301001;
    item->m_dwID = 0x01020304;
    // Cell 6 and the id 0x01020304 are the values the offer message is checked for.
    m_Hero.m_Bag.PutItem(item, 6);
    g.m_pHero = &m_Hero;
    m_bOldPhone = g.m_bPhoneBound;
    g.m_bPhoneBound = 1;
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    m_pOldYaBao = chain.m_pYaBao;
    m_pOldNpcDlg = chain.m_pNpcDlg;
    m_pOldInput = g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput;
    chain.m_pYaBao = &m_YaBao;
    chain.m_pNpcDlg = &m_NpcDlg;
    g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput = &m_Input;
    // The ids OnCommand and Show use: 2 rolls, 3 closes, 4 asks.
    for (WORD id : {2, 3, 4}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      m_YaBao.Push(id, b);
    }
    CRXGUI_Cooking* rule = CRXGUI_Cooking::NewCooking();
    rule->SetID(5);
    m_YaBao.Push(5, rule);
    // Runs after control 5 is pushed, because InitModels looks it up for the rule text.
    m_YaBao.InitControls();  // no model file here
    m_YaBao.Show(0);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g.m_GUI_Mgr.m_Chain;
    chain.m_pYaBao = m_pOldYaBao;
    chain.m_pNpcDlg = m_pOldNpcDlg;
    g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput = m_pOldInput;
    g.m_bPhoneBound = m_bOldPhone;
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Builds a message as the plug reads it: type, then the total length with the 4-byte header
  // included, then the body. Type 314 with one body byte gets length 5.
  static std::vector<BYTE> Bytes(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
  }
  void Offer(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes = Bytes(type, body);
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  void Copy(WORD type, std::vector<BYTE> body) {
    std::vector<BYTE> bytes = Bytes(type, body);
    m_CopyPlug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data()));
  }
  // Writes the low byte first, so 0x01020304 becomes 04 03 02 01.
  static std::vector<BYTE> U32s(std::initializer_list<DWORD> values) {
    std::vector<BYTE> b;
    for (DWORD v : values)
      for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(v >> (8 * i)));
    return b;
  }
  // Packs the control id and the click code 1101 into the high words, where OnCommand looks for
  // them.
  void Click(WORD id) { m_YaBao.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); }
  bool AskEnabled() { return dynamic_cast<CRXGUI_Button*>(m_YaBao.Query(4))->IsDisable() == 0; }
  CVLMClient_MSYBS& State() { return m_Hero.m_MSYBS; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugMSYBS m_Plug;
  CVLMClient_PlugCopyInfo m_CopyPlug;
  CVLMClient_GUI_YaBao m_YaBao;
  CVLMClient_GUI_NpcDlg m_NpcDlg;
  CVLMClient_GUI_MsgBoxInput m_Input;
  CVLMClient_GUI_YaBao* m_pOldYaBao = nullptr;
  CVLMClient_GUI_NpcDlg* m_pOldNpcDlg = nullptr;
  CVLMClient_GUI_MsgBoxInput* m_pOldInput = nullptr;
  int m_bOldPhone = 0;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(Dice, AnOfferSendsItsItemOnceUntilTheServerAnswers) {
  EXPECT_EQ(State().m_dwWaiting, 0u);
  for (BYTE s = 0; s < 3; ++s) EXPECT_EQ(State().m_bySlots[s], 255);
  State().m_bySlots[1] = 6;
  State().OfferItem(1);
  State().OfferItem(1);
  auto sent = SentOfType(249);
  ASSERT_EQ(sent.size(), 1u) << "a second offer waits for the answer";
  // Ten bytes: a 4-byte header, the 4-byte item id, the bag index and the die slot.
  EXPECT_EQ(sent[0].size(), 10u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 0x01020304u);
  EXPECT_EQ(At<BYTE>(sent[0], 8), 6);
  EXPECT_EQ(At<BYTE>(sent[0], 9), 1);
  Offer(314, {3});
  EXPECT_EQ(State().m_dwWaiting, 0u);
  EXPECT_EQ(m_Notice.Texts().back(), L"text20223");
  // An empty slot offers nothing in particular: zeros for the item.
  State().OfferItem(2);
  sent = SentOfType(249);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(At<DWORD>(sent[1], 4), 0u);
  EXPECT_EQ(At<BYTE>(sent[1], 8), 0);
  EXPECT_EQ(At<BYTE>(sent[1], 9), 2);
  // The answer names die 1 although the last offer was for slot 2: the plug frees the slot in the
  // message and clears the wait either way.
  Offer(316, {1});
  EXPECT_EQ(State().m_dwWaiting, 0u);
  EXPECT_TRUE(m_Hero.GetTouZi0(1));
  EXPECT_EQ(State().m_bySlots[1], 255);
  EXPECT_EQ(m_Notice.Texts().back(), L"text20220");
  State().SendThrow();
  sent = SentOfType(248);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 4u);
}

TEST_F(Dice, WithoutAPhoneNumberTheBoxAsksForItAndNothingIsSent) {
  g.m_bPhoneBound = 0;
  State().m_bySlots[0] = 6;
  State().OfferItem(0);
  EXPECT_TRUE(SentOfType(249).empty());
  EXPECT_EQ(m_Input.m_nType, 14);
  // The flag stays down, so the player can offer again after giving a number.
  EXPECT_EQ(State().m_dwWaiting, 0u);
}

TEST_F(Dice, TheEventCodesEndItOnlyOnZeroAndForeignDiceAreIgnored) {
  // 0x5 sets bits 0 and 2, so dice 0 and 2 are held.
  m_Hero.LoadTouZi(0, 0x5);
  State().m_dwWaiting = 1;
  Offer(315, {1});
  EXPECT_EQ(m_Notice.Texts().back(), L"text20211");
  EXPECT_TRUE(m_Hero.GetTouZi0(0));
  EXPECT_EQ(State().m_dwWaiting, 1u) << "315 leaves the waiting flag";
  Offer(315, {0});
  EXPECT_FALSE(m_Hero.GetTouZi0(0));
  EXPECT_FALSE(m_Hero.GetTouZi0(2));
  // 3 is the first value past the three dice and 200 one far beyond; neither may set a flag.
  Offer(316, {3});
  Offer(316, {200});
  EXPECT_FALSE(m_Hero.GetTouZi0(3));
  Offer(316, {});  // cut: dropped
  std::vector<BYTE> other = Bytes(317, {0});
  EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(other.data())),
            CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
  State().ReleaseSlot(0);  // empty: nothing to give back
  State().ReleaseSlot(7);
  EXPECT_EQ(State().m_bySlots[0], 255);
}

// The event's window of time by the server's clock: start 0 to end n; after end 2 only while
// a die is held; an index past the lists is closed.
TEST(DiceOpen, TheEventRunsBetweenItsFirstAndLastDate) {
  const DWORD starts[] = {100, 200, 300, 400};
  const DWORD ends[] = {150, 250, 350, 450};
  // 350 and 351 lie on either side of end 2: the first is open without a die, the second needs
  // one. Index 4 is past the four ends, and n = 2 is closed at 351 even for a holder.
  struct Case {
    DWORD now, n;
    bool holds, open;
  } cases[] = {
      {99, 3, true, false}, {100, 3, false, true}, {350, 3, false, true}, {351, 3, false, false},
      {351, 3, true, true}, {450, 3, true, true},  {451, 3, true, false}, {120, 4, true, false},
      {120, 2, false, true}, {351, 2, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CVLMClient_MSYBS::IsOpenAt(c.now, starts, 4, ends, 4, c.n, c.holds), c.open)
        << c.now << " " << c.n << " " << c.holds;
  // n = 1 is a valid index into two ends, so it is the minimum of three ends that refuses here.
  EXPECT_FALSE(CVLMClient_MSYBS::IsOpenAt(120, starts, 4, ends, 2, 1, true)) << "fewer than three end dates";
}

TEST_F(Dice, TwoKnownDiceAllowOneAskAndNoneThree) {
  struct Case {
    DWORD first, second;
    // Each known die takes one ask away: 3 minus 2, 3 minus 0 and 3 minus 1.
    size_t asks;
  } cases[] = {{3, 5, 1}, {0xFFFFFFFFu, 0xFFFFFFFFu, 3}, {2, 0xFFFFFFFFu, 2}};
  for (const Case& c : cases) {
    // Cleared per case so that the counts of 75 and 57 below belong to one game.
    Sent().clear();
    Copy(508, U32s({c.first, c.second}));
    EXPECT_EQ(m_YaBao.IsShow(), 1);
    EXPECT_TRUE(m_YaBao.Query(2)->m_bShow != 0);
    EXPECT_FALSE(m_YaBao.Query(4)->m_bShow != 0);
    Click(2);
    EXPECT_EQ(m_YaBao.m_byRolling, 1);
    EXPECT_EQ(m_YaBao.m_dwFace[2], 0u) << "die 3 spins";
    EXPECT_EQ(m_YaBao.m_dwFace[0], c.first == 0xFFFFFFFFu ? 0u : c.first);
    EXPECT_TRUE(m_YaBao.Query(4)->m_bShow != 0);
    // Click calls OnCommand directly and bypasses the disabled button, so five clicks check the
    // count limit itself.
    for (int i = 0; i < 5; ++i) Click(4);
    const auto asks = SentOfType(75);
    EXPECT_EQ(asks.size(), c.asks) << c.first;
    for (const std::string& m : asks) {
      EXPECT_EQ(m.size(), 10u);
      EXPECT_EQ(At<DWORD>(m, 4), 0u);
      EXPECT_EQ(At<WORD>(m, 8), 0u);
    }
    EXPECT_FALSE(AskEnabled());
    // The window must be closed before the next case, because a start while it is shown resets
    // nothing.
    Click(3);
    EXPECT_EQ(m_YaBao.IsShow(), 0);
    ASSERT_EQ(SentOfType(57).size(), 1u);
    EXPECT_EQ(SentOfType(57)[0].size(), 4u);
  }
}

TEST_F(Dice, TheServerLandsOnlyRealDiceOnRealFacesAndASecondStartKeepsTheGame) {
  Copy(508, U32s({0xFFFFFFFFu, 4}));
  EXPECT_EQ(m_YaBao.m_dwCount, 1u);
  EXPECT_EQ(m_YaBao.m_dwHidden[0], 1u);
  EXPECT_FLOAT_EQ(m_YaBao.m_fRotZ[0], CVLMClient_GUI_YaBao::msc_fRestZ);
  Click(2);
  // The rows build on each other: four refused messages leave 0, 4, 0, then die 3 lands on 5 and
  // die 1 on 6. Face 0 must be refused, as it stands for spinning.
  struct Case {
    DWORD die;
    WORD face;
    DWORD faces[3];
  } cases[] = {{0, 2, {0, 4, 0}}, {4, 2, {0, 4, 0}}, {3, 7, {0, 4, 0}}, {3, 0, {0, 4, 0}},
               {3, 5, {0, 4, 5}}, {1, 6, {6, 4, 5}}};
  for (const Case& c : cases) {
    std::vector<BYTE> body = U32s({c.die});
    // The face is a 16-bit value, so its low byte is followed by a zero high byte.
    body.push_back(static_cast<BYTE>(c.face));
    body.push_back(0);
    Copy(75, body);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_YaBao.m_dwFace[i], c.faces[i]) << c.die << " " << c.face << " " << i;
  }
  m_NpcDlg.Show(1);
  // Had this start been taken, die 1 would show 1 instead of the landed 6.
  Copy(508, U32s({1, 2}));
  EXPECT_EQ(m_YaBao.m_dwFace[0], 6u) << "a start while shown resets nothing";
  EXPECT_EQ(m_NpcDlg.m_bShow, 0);
  // Esc ends the game and tells the server.
  m_YaBao.OnKeyDown(27, 0);
  EXPECT_EQ(m_YaBao.IsShow(), 0);
  EXPECT_EQ(SentOfType(57).size(), 1u);
  Copy(57, {});
  EXPECT_EQ(m_YaBao.IsShow(), 0);
}

// The model file the table generator writes: the seven frame pairs of the die model, the
// dice at rest on face 6, the rule text; a file that is no XML leaves the window without dice.
TEST_F(Dice, TheModelFileGivesTheSevenFramePairs) {
  std::unique_ptr<CRXKernel_FileMgr> files;
  // A manager is made only when none exists, and the pointer removes it at the end of the test.
  if (CRXKernel_FileMgr::getSingletonPtr() == nullptr) files.reset(new CRXKernel_FileMgr());
  std::filesystem::create_directories("table/client");
  {
    std::ofstream out("table/client/Yabao.txt", std::ios::binary);
    out << tzt::YabaoXml();
  }
  CVLMClient_GUI_YaBao missing;
  missing.InitModels();
  EXPECT_EQ(missing.m_bModels, 0) << "no die model file: no dice, no box";
  EXPECT_TRUE(m_Boxes.empty());
  std::filesystem::create_directories("model/actor");
  // The mesh check just opens the file, so a single byte is enough to pass it.
  std::ofstream("model/actor/die.tz", std::ios::binary) << "x";
  CVLMClient_GUI_YaBao wnd;
  wnd.InitModels();
  ASSERT_EQ(wnd.m_bModels, 1);
  // The die model's spin is frames 0-30, face k frames 30 + 10 (k - 1) to 30 + 10 k.
  EXPECT_EQ(wnd.m_dwFrames[0][0], 0u);
  EXPECT_EQ(wnd.m_dwFrames[0][1], 30u);
  for (DWORD face = 1; face <= 6; ++face) {
    // Face 1 gets 30 to 40 and face 6 gets 80 to 90.
    EXPECT_EQ(wnd.m_dwFrames[face][0], 30 + 10 * (face - 1)) << face;
    EXPECT_EQ(wnd.m_dwFrames[face][1], 30 + 10 * face) << face;
  }
  for (DWORD f : wnd.m_dwFace) EXPECT_EQ(f, 6u);
  {
    std::ofstream out("table/client/Yabao.txt", std::ios::binary | std::ios::trunc);
    // Cut inside an attribute, so parsing fails and InitModels returns before touching the models.
    out << "<Yabao><Dice path=";
  }
  CVLMClient_GUI_YaBao broken;
  broken.InitModels();
  EXPECT_EQ(broken.m_bModels, 0);
  broken.SetStart(1, 2);
  // The game count works without models: two known dice give 2.
  EXPECT_EQ(broken.m_dwCount, 2u);
}
