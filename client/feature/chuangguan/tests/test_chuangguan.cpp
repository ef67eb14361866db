// The stage challenge: the course state's tries and requests, its plug, and the board
// window's roll, walk through the ring's corners, lap lights and lap marks.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Control.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "VLMClient_ChuangGuan.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_PlugChuangGuan.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

using namespace actor_player_test;

namespace {

// Puts its own hero and board into the globals, so a message offered to the plug runs through the
// hero's course state to this board, and a test can read the result at either end.
class Course : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"10200", L"text10200", L"0"}, {L"10201", L"text10201", L"0"}, {L"10202", L"text10202", L"0"},
           {L"10209", L"text10209", L"0"}, {L"10212", L"left %d", L"0"}});
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    m_Hero.Create(kPlayerType, 5300);
    g.m_pHero = &m_Hero;
    // The chain's former board pointer is kept because m_Board dies with the fixture; without the
    // restore in TearDown the chain would point at a destroyed window.
    m_pOld = g.m_GUI_Mgr.m_Chain.m_pChuangGuan;
    g.m_GUI_Mgr.m_Chain.m_pChuangGuan = &m_Board;
    m_Board.Show(0);
    for (WORD id : {7, 8, 9, 10}) {
      CRXGUI_Image* i = CRXGUI_Image::NewImage();
      i->SetID(id);
      m_Board.Push(id, i);
    }
    for (WORD id = 100; id <= 105; ++id) Image(id);
    for (WORD id = 200; id <= 205; ++id) Image(id);
    // Five tries at VIP entry 0 are what the later numbers rest on: two used leave "left 3", and
    // five used refuse the roll.
    CVLMCommon::m_TableConfig.m_dwChallengeVIP[0] = 5;
  }
  void TearDown() override {
    g.m_GUI_Mgr.m_Chain.m_pChuangGuan = m_pOld;
    g.m_TableShowInfoMgr.Quit();
    m_Hero.ReleaseModels();
    // The model a test created is released here, and the pointer is cleared at once so that
    // nothing run afterwards meets the freed object.
    if (m_Board.m_pModel != nullptr) RX_DELETE(m_Board.m_pModel);
    m_Board.m_pModel = nullptr;
    PlayerTest::TearDown();
  }
  void Image(WORD id) {
    CRXGUI_Image* i = CRXGUI_Image::NewImage();
    i->SetID(id);
    m_Board.Push(id, i);
  }
  bool Shown(WORD id) { return m_Board.Query(id) != nullptr && m_Board.Query(id)->m_bShow != 0; }
  // The start square and a ring of 20 squares on a 6 x 6 frame, corners at 5, 10, 15, 20.
  void Ring() {
    // Squares are numbered by the order of the calls, so the start square must come first. Square
    // 5 lies at (500, 0), 10 at (500, 500), 15 at (0, 500), and 20 at (0, 0), the same place as
    // the start.
    m_Board.SetMapPos(0, 0, 0);
    for (int i = 1; i <= 20; ++i) {
      int x = 0, y = 0;
      if (i <= 5) { x = 100 * i; y = 0; }
      else if (i <= 10) { x = 500; y = 100 * (i - 5); }
      else if (i <= 15) { x = 500 - 100 * (i - 10); y = 500; }
      else { x = 0; y = 500 - 100 * (i - 15); }
      m_Board.SetMapPos(x, y, i % 5 == 0 ? 1 : 0);
    }
  }
  // Puts a four-byte header of type and total length before the body, so nine body bytes give a
  // length of 13. The plug answers HANDLED for a dropped message too, so a caller must look at the
  // course state to tell whether it was taken.
  void Offer(std::vector<BYTE> body) {
    std::vector<BYTE> bytes(4, 0);
    const WORD type = 410, length = static_cast<WORD>(4 + body.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    bytes.insert(bytes.end(), body.begin(), body.end());
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }
  CVLMClient_ChuangGuan& C() { return m_Hero.m_ChuangGuan; }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_PlugChuangGuan m_Plug;
  CVLMClient_GUI_ChuangGuan m_Board;
  CVLMClient_GUI_ChuangGuan* m_pOld = nullptr;
  TestNotice m_Notice;
};

}  // namespace

TEST_F(Course, TriesLeftNeverGoNegative) {
  struct Case {
    signed char used;
    DWORD allowed, left;
  };
  // The used count is signed: 7 used of 5 stops at 0 instead of wrapping round, while -1 used of 5
  // gives one try more, 6.
  const Case cases[] = {{0, 5, 5}, {7, 5, 0}, {5, 5, 0}, {-1, 5, 6}};
  for (const Case& c : cases) {
    C().m_cAttempts = c.used;
    CVLMCommon::m_TableConfig.m_dwChallengeVIP[0] = c.allowed;
    EXPECT_EQ(C().GetTriesLeft(), c.left) << static_cast<int>(c.used);
  }
}

TEST_F(Course, TheStateMessageStoresItsFieldsAndDropsOutOfRangeValues) {
  // Body order is tries used, stage, position, die, status, then the value as four bytes with the
  // lowest first.
  Offer({2, 1, 7, 4, 0, 9, 0, 0, 0});
  EXPECT_EQ(C().m_cAttempts, 2);
  EXPECT_EQ(C().m_byPosition, 7);
  EXPECT_EQ(C().m_byDie, 4);
  EXPECT_EQ(C().m_dwValue, 9u);
  EXPECT_EQ(m_Board.m_dwState, 0u);  // status 0: the board does not move on
  EXPECT_EQ(m_Board.m_mapMarkup[1], L"left 3");
  // In turn: square 21, die 7, status 4, and a body one byte short. The short one names square 8,
  // so storing it would show against the 7 still held.
  for (std::vector<BYTE> bad : {std::vector<BYTE>{2, 1, 21, 4, 0, 0, 0, 0, 0}, std::vector<BYTE>{2, 1, 7, 7, 0, 0, 0, 0, 0},
                                std::vector<BYTE>{2, 1, 7, 4, 4, 0, 0, 0, 0}, std::vector<BYTE>{2, 1, 8, 4, 0, 0, 0, 0}}) {
    Offer(bad);
    EXPECT_EQ(C().m_byPosition, 7);
  }
}

TEST_F(Course, RollRefusalsAndTheFinishRequests) {
  Ring();
  m_Board.CreateModel(1);
  // A held task refuses the roll even though tries are left; with the task cleared, five tries
  // used of five refuse it for the other reason.
  C().m_dwTask = 77;
  EXPECT_FALSE(m_Board.Roll());
  EXPECT_EQ(m_Notice.Texts().back(), L"text10200");
  EXPECT_EQ(m_Board.m_dwState, 1u);
  C().m_dwTask = 0;
  C().m_cAttempts = 5;
  EXPECT_FALSE(m_Board.Roll());
  EXPECT_EQ(m_Notice.Texts().back(), L"text10201");
  // Without a tracked quest among the accepted ones: 10202 and nothing sent.
  C().m_dwTask = 77;
  EXPECT_EQ(C().FinishStage(false), 0);
  EXPECT_EQ(m_Notice.Texts().back(), L"text10202");
  m_Hero.m_TaskMgr.m_vecTasks.push_back(CVLMClient_TaskMgr::CTask(77, 1, 0));
  EXPECT_EQ(C().FinishStage(false), 1);  // unfinished, no item: nothing sent
  EXPECT_TRUE(SentOfType(425).empty());
  // State 2 is what lets the request go out; the same quest in its earlier state also returned 1
  // but sent nothing, so the return value alone does not prove a request.
  m_Hero.m_TaskMgr.m_vecTasks.back().m_byState = 2;
  EXPECT_EQ(C().FinishStage(false), 1);
  const auto sent = SentOfType(425);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 10u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), 77u);
  EXPECT_EQ(At<BYTE>(sent[0], 8), 255);
  EXPECT_EQ(At<BYTE>(sent[0], 9), 1);
  m_Hero.m_TaskMgr.m_vecTasks.clear();
  // A board with fewer than 21 squares refuses the roll.
  CVLMClient_GUI_ChuangGuan small;
  small.SetMapPos(0, 0, 0);
  // State 1, no task and no used tries rule out the other refusals, leaving the single square as
  // the reason.
  small.m_dwState = 1;
  C().m_dwTask = 0;
  C().m_cAttempts = 0;
  EXPECT_FALSE(small.Roll());
}

TEST_F(Course, ARollPastTwentyWalksThroughTheCornersToSquareOne) {
  Ring();
  // 18 and 5 make 23, and a roll past 20 ends on square 1, not on 3. Corner 20 lies between, so
  // the path is 20, then 1.
  C().m_byPosition = 18;
  C().m_byDie = 5;
  C().m_byStage = 1;
  m_Board.CreateModel(18);
  EXPECT_EQ(m_Board.m_nModelX, 0);
  EXPECT_EQ(m_Board.m_nModelY, 200);
  ASSERT_TRUE(m_Board.Roll());
  EXPECT_EQ(m_Board.m_dwState, 3u);
  // Six steps of 0.2 seconds take the board from the roll, state 3, into the walk, state 5.
  for (int i = 0; i < 6; ++i) m_Board.Process(0.2);
  EXPECT_EQ(m_Board.m_dwState, 5u);
  EXPECT_EQ(m_Board.m_byTarget, 1);
  EXPECT_EQ(m_Board.m_listPath, (std::list<BYTE>{20, 1}));
  std::vector<float> facings;
  // Earlier requests are cleared so that the count of 349 below covers this walk alone.
  Sent().clear();
  // The bound of 2000 steps makes a walk that never arrives fail the state check below instead of
  // hanging the test.
  for (int i = 0; i < 2000 && m_Board.m_dwState == 5; ++i) {
    m_Board.Process(0.05);
    if (facings.empty() || facings.back() != m_Board.m_fFacing) facings.push_back(m_Board.m_fFacing);
  }
  EXPECT_EQ(m_Board.m_dwState, 6u);
  EXPECT_EQ(m_Board.m_nModelX, 100);
  EXPECT_EQ(m_Board.m_nModelY, 0);
  m_Board.Process(0.05);
  EXPECT_EQ(m_Board.m_dwState, 4u);
  const auto roll = SentOfType(349);
  ASSERT_EQ(roll.size(), 1u);  // once per arrival
  EXPECT_EQ(roll[0].size(), 4u);
  m_Board.Process(0.05);
  EXPECT_EQ(SentOfType(349).size(), 1u);
  // Walking from square 18 (16 and above) the copy faces 0 degrees.
  ASSERT_FALSE(facings.empty());
  EXPECT_EQ(facings.front(), 0.0f);
  // The answer with a higher lap runs the lap lights 0, 1, ..., 19 and 0 again.
  Offer({1, 2, 1, 3, 1, 0, 0, 0, 0});
  // Stage 2 in the answer against the 1 held before, with status 1, starts the lap lights.
  EXPECT_EQ(m_Board.m_dwState, 2u);
  for (int i = 0; i < 200 && m_Board.m_dwState == 2; ++i) m_Board.Process(0.06);
  EXPECT_EQ(m_Board.m_dwState, 1u);
  ASSERT_EQ(m_Board.m_vecLit.size(), 21u);
  for (BYTE n = 0; n < 20; ++n) EXPECT_EQ(m_Board.m_vecLit[n], n);
  EXPECT_EQ(m_Board.m_vecLit[20], 0);
  // Lap 2: mark 1 reached.
  EXPECT_TRUE(Shown(200));
  EXPECT_FALSE(Shown(100));
  EXPECT_TRUE(Shown(101));
}

TEST_F(Course, LapMarksLampsAndAStraightWalk) {
  // Mark n changes from image 100 + n to 200 + n once the lap is above n + 1: none at lap 1, all
  // six at lap 7.
  m_Board.SetLapMarks(1);
  for (WORD i = 0; i < 6; ++i) EXPECT_TRUE(Shown(100 + i) && !Shown(200 + i));
  m_Board.SetLapMarks(7);
  for (WORD i = 0; i < 6; ++i) EXPECT_TRUE(!Shown(100 + i) && Shown(200 + i));
  struct Lamp {
    BYTE n;
    int x, y;
  };
  // Lamps stand 90 apart along the rows and 42 apart down the sides. Lamps 5 and 6 share a place,
  // so lamp 10 is four steps below it: 165 + 4 * 42 = 333.
  const Lamp lamps[] = {{0, 49, 165}, {5, 499, 165}, {6, 499, 165}, {10, 499, 333}, {11, 499, 375},
                        {15, 139, 375}, {16, 49, 375}, {19, 49, 249}};
  for (const Lamp& l : lamps) {
    int x = 0, y = 0;
    ASSERT_TRUE(CVLMClient_GUI_ChuangGuan::LampPlace(l.n, x, y));
    EXPECT_EQ(x, l.x) << static_cast<int>(l.n);
    EXPECT_EQ(y, l.y) << static_cast<int>(l.n);
  }
  int x = 0, y = 0;
  EXPECT_FALSE(CVLMClient_GUI_ChuangGuan::LampPlace(20, x, y));
  // Squares without corners: one straight line to the target.
  for (int i = 0; i <= 20; ++i) m_Board.SetMapPos(10 * i, 0, 0);
  C().m_byPosition = 2;
  m_Board.CreateModel(2);
  // A path holds the corners passed and then the target; with no square flagged as a corner, only
  // 6 remains.
  m_Board.StartMove(6);
  EXPECT_EQ(m_Board.m_listPath, (std::list<BYTE>{6}));
}
