// The quest manager and its plug from byte fixtures: the records, offers, per-map lists,
// tracked list, award links and NPC marks each received type leaves, the requests' bytes, the
// step timer, and the windows' reactions (the log, the panes, the needed-item window, the NPC
// dialog's quest pages, buttons and distance close).
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Auto.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "TableGen_Base.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_GuildDissolution.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_NPCTalk.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_NpcSearch.h"
#include "VLMClient_GUI_Task.h"
#include "VLMClient_GUI_TaskNeedItem.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_PlugTask.h"
#include "tests/GuideProbe.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_FactionSkill.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemZuoQi.h"
#include "VLMCommon_Table_MapMgr.h"

namespace quest_test {

using namespace actor_auto_test;

// A message of the type: the body bytes, then UTF-16 units; its length is what it holds.
class QMsg {
public:
  explicit QMsg(WORD wType) : m_Bytes(4) { std::memcpy(&m_Bytes[0], &wType, 2); }
  QMsg& U8(BYTE v) { return Put(&v, 1); }
  QMsg& U32(DWORD v) { return Put(&v, 4); }
  QMsg& Field(const std::u16string& s, size_t units) {
    for (size_t i = 0; i < units; ++i) {
      const char16_t c = i < s.size() ? s[i] : u'\0';
      Put(&c, 2);
    }
    return *this;
  }
  CRXNetwork_Parser_Msg* Get() {
    const WORD wLength = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &wLength, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  QMsg& Put(const void* p, size_t n) {
    m_Bytes.insert(m_Bytes.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    return *this;
  }
  std::vector<BYTE> m_Bytes;
};

QMsg Accepted(DWORD id, bool announce, DWORD step = 0, DWORD exp = 50, DWORD money = 20) {
  return std::move(QMsg(220).U32(id | (announce ? 0x80000000u : 0)).U32(step).U32(exp).U32(money));
}
QMsg State(DWORD id, BYTE state, BYTE announce = 1) { return std::move(QMsg(648).U32(id).U8(announce).U8(state)); }
QMsg Offers(const std::vector<std::tuple<DWORD, DWORD, BYTE, std::u16string>>& offers) {
  QMsg m(512);
  m.U8(static_cast<BYTE>(offers.size()));
  for (const auto& o : offers) m.U32(std::get<0>(o)).U32(std::get<1>(o)).U8(std::get<2>(o)).Field(std::get<3>(o), 8);
  return m;
}

// Controls as the windows' scripts make them.
CRXGUI_Cooking* Text(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
  t->Create(id, 0);
  t->SetDefault("", 12, 0xffffffffu, 300);
  d.Push(id, t);
  return t;
}
CRXGUI_Button* Button(CRXGUI_Dialog& d, WORD id) {
  CRXGUI_Button* b = CRXGUI_Button::NewButton();
  b->Create(nullptr, id, 0);
  d.Push(id, b);
  return b;
}

class Quest : public AutoTest {
protected:
  void SetUp() override {
    AutoTest::SetUp();
    // Maps 10, 30 and 77 place the NPC type 202001 (the fixture's spawn points).
    ASSERT_TRUE(tzt::WriteTable("table/common/map.txt", tzt::MapTable({tzt::MapRow(10), tzt::MapRow(30), tzt::MapRow(77)})));
    CVLMCommon::m_TableMapMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableMapMgr.Init());
    Write("showinfo.txt", 3,
          {{L"2001", L"请选择奖励", L"1"}, {L"2003", L"最多追踪5个", L"0"}, {L"3801", L"不是所需物品", L"1"},
           {L"3803", L"通知0", L"1"}, {L"3806", L"通知3", L"1"}, {L"7702", L"[%d:%d]", L"0"}});
    g_Global.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    AddQuestRow(7, 0, 202001);
    AddQuestRow(8, 1, 202001);
    AddQuestRow(9, 2, 202002);
    m_pHero->m_strName = L"英雄";
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    gui.m_Chain.m_pTask = &m_Log;
    gui.m_Chain.m_pTaskPanes = &m_Panes;
    gui.m_Chain.m_pTaskNeedItem = &m_NeedItem;
    gui.m_Chain.m_pNpcDlg = &m_Dlg;
    Text(m_Log, CVLMClient_GUI_Task::C_LIST);
    Text(m_Log, CVLMClient_GUI_Task::C_DETAIL);
    Button(m_Log, CVLMClient_GUI_Task::C_TRACK);
    Button(m_Log, CVLMClient_GUI_Task::C_UNTRACK);
    Text(m_Panes, CVLMClient_GUI_TaskPanes::C_TEXT);
    Text(m_Dlg, CVLMClient_GUI_NpcDlg::C_HEADER);
    Text(m_Dlg, CVLMClient_GUI_NpcDlg::C_PAGE);
    for (WORD id : {CVLMClient_GUI_NpcDlg::C_CLOSE, CVLMClient_GUI_NpcDlg::C_ACCEPT, CVLMClient_GUI_NpcDlg::C_HANDIN,
                    CVLMClient_GUI_NpcDlg::C_BACK})
      Button(m_Dlg, id);
    m_Log.Init();
    m_Panes.Init();
    g_Global.m_MapNPCInfo.Clear();
    for (DWORD type : {202001u, 202002u, 202003u}) {
      CVLMClient_NPC::CMapNPCInfo info;
      info.dwTypeID = type;
      g_Global.m_MapNPCInfo.Append() = info;
    }
  }
  void TearDown() override {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    gui.m_Chain.m_pTask = nullptr;
    gui.m_Chain.m_pTaskPanes = nullptr;
    gui.m_Chain.m_pTaskNeedItem = nullptr;
    gui.m_Chain.m_pNpcDlg = nullptr;
    g_Global.m_MapNPCInfo.Clear();
    g_Global.m_NpcMarkList.clear();
    CVLMCommon::m_TableMapMgr.Quit();
    AutoTest::TearDown();
  }
  // A quest of one step: its NPC, its texts (tracking "杀怪%1%/%2%" with its link word, done
  // text, tip, notice "已杀%1%"), an award of money kind 0 and two common items.
  void AddQuestRow(DWORD dwID, DWORD dwType, DWORD dwNpc) {
    CVLMCommon_Table_Task* pTask = RX_NEW(CVLMCommon_Table_Task, 1);
    CVLMCommon_Table_TaskStep* pStep = RX_NEW(CVLMCommon_Table_TaskStep, 1);
    pTask->m_dwID = dwID;
    pTask->m_dwType = dwType;
    pTask->m_wstrName = L"任务" + N(dwID);
    pTask->m_wstrDesc = L"帮助%t";
    pTask->m_Award.m_dwMoney[2] = 5;  // contribution
    pTask->m_Award.m_SelectItems[0].m_dwTypeID = 301001;
    pTask->m_Award.m_SelectItems[0].m_byCount = 3;
    pTask->m_Award.m_SelectItems[1].m_dwTypeID = 301002;
    pTask->m_Award.m_SelectItems[1].m_byFlag = 0;
    pStep->m_dwValue1 = dwNpc;
    pStep->m_States[1].m_dwB = 10;
    pStep->m_States[1].m_dwAction = 3;
    pStep->m_wstrTexts[2] = L"杀怪%1%/%2% TaskTrans";
    pStep->m_wstrTexts[3] = L"回去吧";
    pStep->m_wstrTexts[4] = L"0";
    pStep->m_wstrTexts[5] = L"小心";
    pStep->m_wstrTexts[6] = L"已杀%1%";
    pTask->m_Steps.Resize(1);
    pTask->m_Steps[0] = pStep;
    CVLMCommon::m_TableTaskMgr[dwID] = pTask;
  }
  int Offer(QMsg m) { return static_cast<int>(g_Global.m_PlugTask.ProcessMsg(m.Get())); }
  CVLMClient_TaskMgr& Mgr() { return m_pHero->m_TaskMgr; }
  int MapMark(DWORD type) {
    for (DWORD i = 0; i < g_Global.m_MapNPCInfo.Size(); ++i)
      if (g_Global.m_MapNPCInfo[i].dwTypeID == type) return g_Global.m_MapNPCInfo[i].nQuestMark;
    return -1;
  }
  std::vector<std::wstring> Notices() {
    std::vector<std::wstring> texts;
    for (const CVLMClient_GUI_Rolling::Line& line : m_Rolling.m_Lines) texts.push_back(line.strText);
    return texts;
  }

  CVLMClient_GUI_Task m_Log;
  CVLMClient_GUI_TaskPanes m_Panes;
  CVLMClient_GUI_TaskNeedItem m_NeedItem;
  CVLMClient_GUI_NpcDlg m_Dlg;
};

TEST_F(Quest, ThePlugTakesItsFifteenTypesAndPassesTheRest) {
  for (WORD type : CVLMClient_PlugTask::msc_wTypes) EXPECT_EQ(Offer(QMsg(type)), 0) << type;
  for (WORD type : {219, 221, 365, 704, 1}) EXPECT_EQ(Offer(QMsg(type)), 2) << type;
  EXPECT_TRUE(Mgr().m_vecTasks.empty());
}

TEST_F(Quest, AnAcceptedQuestGetsItsTextsAwardLinksTrackingAndMark) {
  guide_probe::GuideProbe probe({7});
  ASSERT_EQ(Offer(Accepted(7, true)), 0);
  const CVLMClient_TaskMgr::CTask* task = Mgr().GetTask(7);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->m_strName, L"任务7");
  EXPECT_EQ(task->m_strDesc, L"帮助英雄");
  EXPECT_EQ(task->m_strTrack, L"杀怪%1%/%2% TaskTrans");
  EXPECT_EQ(task->m_strExtra, L"");  // "0" is empty
  EXPECT_EQ(task->m_dwStepNpc, 202001u);
  EXPECT_EQ(task->m_Award.m_dwExp, 50u);
  EXPECT_EQ(task->m_Award.m_dwMoney, 20u);
  // Links in order: two common items, experience, money (kind 0, flag 1), contribution.
  EXPECT_EQ(task->m_wFirstLink, 1000);
  ASSERT_EQ(Mgr().m_Links.size(), 5u);
  EXPECT_EQ(Mgr().m_Links[1000], std::make_pair(DWORD{301001}, DWORD{1}));
  EXPECT_EQ(Mgr().m_Links[1001], std::make_pair(DWORD{301002}, DWORD{0}));
  EXPECT_EQ(Mgr().m_Links[1002], std::make_pair(DWORD{4}, DWORD{1}));
  EXPECT_EQ(Mgr().m_Links[1003], std::make_pair(DWORD{0}, DWORD{1}));
  EXPECT_EQ(Mgr().m_Links[1004], std::make_pair(DWORD{30}, DWORD{1}));
  EXPECT_EQ(Mgr().GetLinkFlag(301002), 0u);
  EXPECT_NE(task->m_strChoiceXML.find(L"ID = 1000"), std::wstring::npos);
  EXPECT_NE(task->m_strChoiceXML.find(L"Text = \"3\""), std::wstring::npos);
  EXPECT_EQ(Notices(), std::vector<std::wstring>{L"您接受了任务：任务7"});
  EXPECT_EQ(Mgr().m_Tracked, std::vector<DWORD>{7});
  EXPECT_EQ(probe.Kind(), SRT_DOING);  // the guide's quest-accepted step
  EXPECT_EQ(MapMark(202001), 3);  // a running main quest
  // The log lists it under the main quests with its detail.
  EXPECT_EQ(m_Log.m_dwShownQuest, 7u);
  EXPECT_NE(CVLMClient_GUI_Task::BuildTaskDetail(7).find(L"[7:7]"), std::wstring::npos);  // the walk link
  EXPECT_NE(m_Panes.m_strShown.find(L"[主线]任务7"), std::wstring::npos);
}

TEST_F(Quest, ARepeatedAcceptanceMovesTheQuestOnWithoutANoticeOrTrackingButWithNewLinks) {
  Offer(Offers({{7, 202001, 0, u"任务七"}}));
  Offer(Accepted(7, true));
  m_Rolling.m_Lines.clear();
  Offer(Offers({{7, 202001, 0, u"任务七"}}));
  Offer(Accepted(7, true, 0, 60, 30));
  ASSERT_EQ(Mgr().m_vecTasks.size(), 1u);
  EXPECT_EQ(Mgr().GetTask(7)->m_Award.m_dwExp, 60u);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Mgr().m_Tracked, std::vector<DWORD>{7});
  EXPECT_EQ(Mgr().m_Offers.count(7), 1u);  // the offer is not touched
  EXPECT_EQ(Mgr().m_Links.size(), 10u);
  EXPECT_EQ(Mgr().GetTask(7)->m_wFirstLink, 1005);
}

TEST_F(Quest, CountersFillTheTemplatesOnlyForOneToFourValuesOfTheRightNumber) {
  Offer(Accepted(7, false));
  m_Panes.m_dwRebuild = 0;
  struct Case {
    const char* name;
    BYTE n;
    std::wstring track;
    DWORD rebuild;
  } cases[] = {
      {"n 0 changes nothing", 0, L"杀怪%1%/%2% TaskTrans", 0},
      {"n 5 changes nothing", 5, L"杀怪%1%/%2% TaskTrans", 0},
      {"n 1 against two directives: the old texts stay", 1, L"杀怪%1%/%2% TaskTrans", 0},
      {"n 2 fills", 2, L"杀怪1/2 TaskTrans", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QMsg m(676);
    m.U32(7).U8(1).U8(c.n);
    for (BYTE i = 0; i < c.n; ++i) m.U32(i + 1u);
    Offer(std::move(m));
    EXPECT_EQ(Mgr().GetTask(7)->m_strTrack, c.track);
    EXPECT_EQ(m_Panes.m_dwRebuild, c.rebuild);
  }
  EXPECT_NE(g_Global.m_strCrashReason.find(L"转换参数 1 不对应"), std::wstring::npos);
  // The notice template takes one value: with two it is shown unformatted.
  EXPECT_EQ(Notices().back(), L"已杀%1%");
  // A count beyond the values that came changes nothing.
  Offer(std::move(QMsg(676).U32(7).U8(0).U8(2).U32(9)));
  EXPECT_EQ(Mgr().GetTask(7)->m_strTrack, L"杀怪1/2 TaskTrans");
}

// A stage-challenge quest (type 6), accepted or accepted again, becomes the course's tracked
// quest; its hand-in forgets it there, the hand-in of another quest does not.
TEST_F(Quest, StageChallengeQuestsAreTheCoursesTrackedQuestUntilHandedIn) {
  AddQuestRow(60, 6, 202001);
  CVLMClient_ChuangGuan& course = m_pHero->m_ChuangGuan;
  course.m_dwTask = 0;
  Offer(Accepted(7, false));
  EXPECT_EQ(course.m_dwTask, 0u);
  Offer(Accepted(60, false));
  EXPECT_EQ(course.m_dwTask, 60u);
  course.m_dwTask = 0;
  Offer(Accepted(60, false, 0));
  EXPECT_EQ(course.m_dwTask, 60u);
  Offer(State(7, 3));
  EXPECT_EQ(course.m_dwTask, 60u);
  Offer(State(60, 3));
  EXPECT_EQ(course.m_dwTask, 0u);
}

TEST_F(Quest, StateChangesMarkTheNpcsAndAHandInTracksTheNextQuest) {
  guide_probe::GuideProbe probe({7, 8});
  Offer(Accepted(7, false));
  Offer(Accepted(8, false));
  Offer(Offers({{9, 202001, 2, u"日常"}}));
  EXPECT_EQ(MapMark(202001), 5);  // an offered daily beats running main (3)
  Offer(State(8, 2));
  EXPECT_EQ(MapMark(202001), 9);  // done branch quest
  EXPECT_EQ(probe.Kind(), SRT_DONE);
  // The first tracked quest handed in: the next untracked trackable quest is tracked.
  ASSERT_EQ(m_Panes.RemoveTrack(8), 1);
  EXPECT_EQ(Mgr().GetTask(8)->m_dwTrackable, 0u);
  Offer(Accepted(9, false));
  EXPECT_EQ(Mgr().m_Tracked, (std::vector<DWORD>{7, 9}));
  Mgr().GetTask(8)->m_dwTrackable = 1;
  Offer(State(7, 3));
  EXPECT_EQ(Mgr().GetTask(7), nullptr);
  EXPECT_EQ(Mgr().m_Tracked, (std::vector<DWORD>{9, 8}));
  EXPECT_EQ(probe.Kind(), SRT_COMPLETE);
  EXPECT_EQ(g_Global.m_SpecialTask.m_dwLastCompleted, 7u);
  // Abandon and failure notices; an unknown quest still recomputes the marks.
  Offer(State(9, 4));
  EXPECT_EQ(Notices().back(), L"放弃了任务：任务9");
  Offer(State(8, 5));
  EXPECT_EQ(Notices().back(), L"任务8 任务失败");
  EXPECT_EQ(MapMark(202001), 0);  // failed quests give no mark
  g_Global.m_NpcMarkList[202002] = 1;
  Offer(State(77, 1));
  EXPECT_EQ(MapMark(202002), 4);
}

TEST_F(Quest, OffersAreFiledUnderEveryMapOfTheirGiverAndWithdrawn) {
  Offer(Offers({{7, 202001, 0, u"很长很长的任务名字"}, {8, 202002, 1, u"别处"}}));
  EXPECT_EQ(Mgr().m_Offers[7].m_strName, L"很长很长的任务");  // seven characters
  EXPECT_EQ(Mgr().m_OffersByMap[10], std::vector<DWORD>{7});
  EXPECT_EQ(Mgr().m_OffersByMap[30], std::vector<DWORD>{7});
  EXPECT_EQ(Mgr().m_OffersByMap[77], std::vector<DWORD>{7});
  EXPECT_TRUE(Mgr().HasTaskOnMap(10, 0));
  EXPECT_FALSE(Mgr().HasTaskOnMap(10, 1));
  EXPECT_FALSE(Mgr().HasTaskOnMap(99, 0));
  EXPECT_EQ(MapMark(202001), 7);
  EXPECT_EQ(MapMark(202002), 6);
  // A count beyond the records that came takes those that did.
  Offer(std::move(QMsg(512).U8(3).U32(9).U32(202003).U8(2).Field(u"日", 8)));
  EXPECT_EQ(Mgr().m_Offers.count(9), 1u);
  Offer(std::move(QMsg(509).U32(7)));
  EXPECT_EQ(Mgr().m_Offers.count(7), 0u);
  EXPECT_TRUE(Mgr().m_OffersByMap[30].empty());  // the map keeps its key
  EXPECT_EQ(MapMark(202001), 0);
  Offer(std::move(QMsg(509).U32(12345)));  // no record: the marks are recomputed all the same
  EXPECT_EQ(MapMark(202002), 6);
  // Accepting erases the offer and the first list that holds it.
  Offer(Offers({{7, 202001, 0, u"任务七"}}));
  Offer(Accepted(7, false));
  EXPECT_EQ(Mgr().m_Offers.count(7), 0u);
  EXPECT_TRUE(Mgr().m_OffersByMap[10].empty());
  EXPECT_EQ(Mgr().m_OffersByMap[30], std::vector<DWORD>{7});
}

TEST_F(Quest, TrackingStopsAtFiveAndASixthShowsItsText) {
  for (DWORD id = 20; id < 26; ++id) {
    AddQuestRow(id, 2, 202003);
    Offer(Accepted(id, false));
  }
  EXPECT_EQ(Mgr().m_Tracked.size(), 5u);
  EXPECT_EQ(Notices().back(), L"最多追踪5个");
  EXPECT_EQ(m_Panes.AddTrack(25), 0);
  EXPECT_EQ(m_Panes.AddTrack(20), 0);  // already tracked
  EXPECT_EQ(m_Panes.AddTrack(999), 0);
  // Stop all: nothing tracked, none trackable.
  m_Panes.OnCommand(MAKELONG(0, CVLMClient_GUI_TaskPanes::C_STOP_ALL), MAKELONG(0, 1101));
  EXPECT_TRUE(Mgr().m_Tracked.empty());
  EXPECT_EQ(Mgr().GetFirstUntracked(), 25u);  // the one never tracked
  EXPECT_EQ(m_Panes.IsShow(), 0);
}

TEST_F(Quest, TheStepTimerRefusesTeleportsForTwoSecondsAfterAStepAction) {
  EXPECT_DOUBLE_EQ(Mgr().m_dTransferTime, 2.0);
  Offer(Accepted(7, false));
  Offer(std::move(QMsg(499).U32(7).U8(2)));
  EXPECT_DOUBLE_EQ(Mgr().m_dTransferTime, 0.0);
  EXPECT_EQ(m_pHero->m_dwPathLinkTransfers, 2u);
  for (int i = 0; i < 3; ++i) Mgr().TickStepTimer(0.5);
  EXPECT_LT(Mgr().m_dTransferTime, 2.0);
  Mgr().TickStepTimer(0.7);
  EXPECT_DOUBLE_EQ(Mgr().m_dTransferTime, 2.2);
  Mgr().TickStepTimer(0.7);
  EXPECT_DOUBLE_EQ(Mgr().m_dTransferTime, 2.2);
  Offer(std::move(QMsg(499).U32(99).U8(1)));  // no record: only the timer
  EXPECT_DOUBLE_EQ(Mgr().m_dTransferTime, 0.0);
  EXPECT_EQ(m_pHero->m_dwPathLinkTransfers, 2u);
}

TEST_F(Quest, NoticesAndTheHandInOfTheNeededItem) {
  Offer(std::move(QMsg(705).U8(3)));
  EXPECT_EQ(Notices().back(), L"通知3");
  Offer(std::move(QMsg(705).U8(4)));
  EXPECT_EQ(Notices().size(), 1u);
  Offer(Accepted(7, false));
  Offer(std::move(QMsg(222).U32(7).U8(2).U32(301001).U32(301003)));
  EXPECT_EQ(Mgr().m_dwHandInQuest, 7u);
  EXPECT_EQ(Mgr().m_NeedItems.size(), 2u);
  EXPECT_EQ(m_NeedItem.IsShow(), 1);
  // A count beyond the ids that came drops the request.
  Offer(std::move(QMsg(222).U32(8).U8(3).U32(5)));
  EXPECT_EQ(Mgr().m_dwHandInQuest, 7u);
  // Nothing chosen: the hand-in sends nothing; an item of another type is refused.
  Mgr().SubmitNeedItem();
  EXPECT_TRUE(SentOfType(383).empty());
  EXPECT_FALSE(Mgr().SetNeedItem(nullptr));
  BagItem(3, kPotionHP);
  ASSERT_NE(m_pHero->m_Bag.GetItem(3), nullptr);
  // The bag's slot 3 (its button 4) is held while its item waits in the window's slot.
  CVLMClient_GUI_Bag bag;
  CRXGUI_Button* slot3 = Button(bag, 4);
  g_Global.m_GUI_Mgr.m_Chain.m_pBag = &bag;
  EXPECT_TRUE(Mgr().SetNeedItem(m_pHero->m_Bag.GetItem(3)));
  EXPECT_EQ(Mgr().m_byHandInSlot, 3);
  EXPECT_EQ(slot3->IsDisable(), 1);
  Mgr().SubmitNeedItem();
  ASSERT_EQ(SentOfType(383).size(), 1u);
  const std::string sent = SentOfType(383)[0];
  EXPECT_EQ(sent.size(), 9u);
  EXPECT_EQ(At<DWORD>(sent, 4), 7u);
  EXPECT_EQ(At<BYTE>(sent, 8), 3);
  Offer(std::move(QMsg(608).U32(0).U8(0).U8(1)));
  EXPECT_EQ(Notices().back(), L"不是所需物品");
  EXPECT_EQ(m_NeedItem.IsShow(), 1);
  Offer(std::move(QMsg(608).U32(0).U8(0).U8(0)));
  EXPECT_EQ(m_NeedItem.IsShow(), 0);
  EXPECT_EQ(slot3->IsDisable(), 0);  // hiding the window empties its slot
  EXPECT_TRUE(Mgr().SetNeedItem(m_pHero->m_Bag.GetItem(3)));
  EXPECT_EQ(slot3->IsDisable(), 1);
  Mgr().ClearNeedItem();
  EXPECT_EQ(Mgr().GetNeedItem(), nullptr);
  EXPECT_EQ(slot3->IsDisable(), 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pBag = nullptr;
}

// The NPC dialog: the quest page's buttons and rewards, the accept and hand-in requests, a
// choice that is missing, the back page and the close beyond the talk distance.
TEST_F(Quest, TheNpcDialogsQuestPagesSendAcceptAndHandIn) {
  guide_probe::GuideProbe probe({7});
  CVLMClient_NPC* npc = AddNpc(202001, 900010, 52.0f, 50.0f);
  ASSERT_NE(npc, nullptr);
  m_Dlg.Clear();
  m_Dlg.SetNpc(900010);
  m_Dlg.AddOption(7, L"任务7", 1013, 0);
  m_Dlg.AddOption(88, L"功能", 1014, 9);
  ASSERT_EQ(m_Dlg.m_Options.size(), 2u);
  // The option buttons show their highlight bar on hover only.
  if (auto* option = dynamic_cast<CRXGUI_Button*>(dynamic_cast<CRXGUI_Cooking*>(m_Dlg.Query(CVLMClient_GUI_NpcDlg::C_PAGE))->Query(1014))) {
    for (DWORD state = 0; state < 4; ++state) {
      SCOPED_TRACE(state);
      const RECT* cell = option->Sub(state);
      ASSERT_NE(cell, nullptr);
      const RECT want = state == CRXGUI_Button::STATE_HOVER ? RECT{0, 0, 239, 31} : RECT{0, 0, 0, 0};
      EXPECT_EQ(cell->left, want.left);
      EXPECT_EQ(cell->top, want.top);
      EXPECT_EQ(cell->right, want.right);
      EXPECT_EQ(cell->bottom, want.bottom);
    }
  } else {
    ADD_FAILURE() << "the option's button is missing";
  }
  // A function without a client side goes to the server and keeps the window.
  m_Dlg.Show(1);
  m_Dlg.OnCommand(MAKELONG(0, 1014), MAKELONG(0, 1101));
  ASSERT_EQ(SentOfType(352).size(), 1u);
  EXPECT_EQ(At<BYTE>(SentOfType(352)[0], 4), 9);
  EXPECT_EQ(At<DWORD>(SentOfType(352)[0], 5), 88u);
  EXPECT_EQ(m_Dlg.IsShow(), 1);
  // The offer page (364 mode 0): accept shown, hand-in hidden; accept sends 294.
  Offer(std::move(QMsg(364).U32(7).U8(0).U8(0).U8(0).U8(0).U32(900010).U32(70).U32(30)));
  EXPECT_EQ(m_Dlg.m_byPageMode, 0);
  EXPECT_EQ(m_Dlg.Query(CVLMClient_GUI_NpcDlg::C_ACCEPT)->m_bShow, 1);
  EXPECT_EQ(m_Dlg.Query(CVLMClient_GUI_NpcDlg::C_HANDIN)->m_bShow, 0);
  EXPECT_EQ(m_Dlg.m_dwExp, 70u);
  EXPECT_EQ(m_Dlg.m_bHasChoice, 1u);
  EXPECT_EQ(m_Dlg.m_Rewards.size(), 5u);  // two choices, experience, money, contribution
  EXPECT_EQ(m_Dlg.GetRewardFlag(301002), 0u);
  EXPECT_EQ(m_Dlg.GetRewardFlag(0), 1u);
  EXPECT_EQ(probe.Kind(), SRT_ACCPECT);
  m_Dlg.OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_ACCEPT), MAKELONG(0, 1101));
  ASSERT_EQ(SentOfType(294).size(), 1u);
  const std::string accept = SentOfType(294)[0];
  EXPECT_EQ(accept.size(), 13u);
  EXPECT_EQ(At<DWORD>(accept, 4), 7u);
  EXPECT_EQ(At<BYTE>(accept, 8), 0);
  EXPECT_EQ(At<DWORD>(accept, 9), 900010u);
  EXPECT_EQ(m_Dlg.IsShow(), 0);
  // The hand-in page (mode 2): without a chosen reward text 2001 and nothing sent.
  Offer(Accepted(7, false));
  Offer(std::move(QMsg(364).U32(7 | (2u << 29)).U8(0).U8(0).U8(0).U8(0).U32(900010).U32(70).U32(30)));
  EXPECT_EQ(m_Dlg.Query(CVLMClient_GUI_NpcDlg::C_HANDIN)->m_bShow, 1);
  m_Dlg.OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_HANDIN), MAKELONG(0, 1101));
  EXPECT_TRUE(SentOfType(322).empty());
  EXPECT_EQ(Notices().back(), L"请选择奖励");
  m_Dlg.m_dwChosenSlot = 2;  // the second optional reward
  m_Dlg.OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_HANDIN), MAKELONG(0, 1101));
  ASSERT_EQ(SentOfType(322).size(), 1u);
  EXPECT_EQ(SentOfType(322)[0].size(), 9u);
  EXPECT_EQ(At<DWORD>(SentOfType(322)[0], 4), 7u);
  EXPECT_EQ(At<BYTE>(SentOfType(322)[0], 8), 1);
  EXPECT_EQ(m_Dlg.IsShow(), 0);
  // A page without optional rewards hands in with 255.
  CVLMCommon::m_TableTaskMgr[7]->m_Award.m_SelectItems[0].m_dwTypeID = 0;
  CVLMCommon::m_TableTaskMgr[7]->m_Award.m_SelectItems[1].m_dwTypeID = 0;
  Offer(std::move(QMsg(364).U32(7 | (2u << 29)).U8(0).U8(0).U8(0).U8(0).U32(900010).U32(0).U32(0)));
  EXPECT_EQ(m_Dlg.m_bHasChoice, 0u);
  m_Dlg.SubmitTask();
  ASSERT_EQ(SentOfType(322).size(), 2u);
  EXPECT_EQ(At<BYTE>(SentOfType(322)[1], 8), 255);
  // Bit 31 hides both quest buttons.
  Offer(std::move(QMsg(364).U32(7 | 0x80000000u).U8(0).U8(0).U8(0).U8(0).U32(900010).U32(0).U32(0)));
  EXPECT_EQ(m_Dlg.Query(CVLMClient_GUI_NpcDlg::C_ACCEPT)->m_bShow, 0);
}

TEST_F(Quest, TheNpcDialogClosesBeyondTheTalkDistanceAndKeepsItAtExactlyIt) {
  CVLMCommon::m_TableConfig.m_fNPCMenuDistance = 4.0f;
  CVLMClient_NPC* npc = AddNpc(202001, 900010, 54.0f, 50.0f);
  ASSERT_NE(npc, nullptr);
  m_Dlg.Clear();
  m_Dlg.SetNpc(900010);
  m_Dlg.ShowText(L"你好，%t");
  EXPECT_EQ(m_Dlg.m_strText, L"你好，%t");
  m_Dlg.Draw(0.0, 0, nullptr);
  EXPECT_EQ(m_Dlg.IsShow(), 1);  // at exactly 4
  Place(49.0f, 50.0f);
  m_Dlg.Draw(0.0, 0, nullptr);
  EXPECT_EQ(m_Dlg.IsShow(), 0);
  // A vanished NPC closes it too; Escape closes and ends guide event 2.
  m_Dlg.Show(1);
  m_Dlg.m_dwNpcID = 424242;
  m_Dlg.Draw(0.0, 0, nullptr);
  EXPECT_EQ(m_Dlg.IsShow(), 0);
  m_Dlg.Show(1);
  guide_probe::GuideProbe::PlaceArrowIn(&m_Dlg);
  EXPECT_FALSE(guide_probe::GuideProbe::EndedBy());
  EXPECT_EQ(m_Dlg.OnKeyDown(27, 0), 1);
  EXPECT_EQ(m_Dlg.IsShow(), 0);
  EXPECT_TRUE(guide_probe::GuideProbe::EndedBy());  // event 2 took the arrow out of the dialog
}

TEST_F(Quest, NpcFunctionsSendTheirMessagesWithTheirBodies) {
  AddNpc(202001, 900010, 52.0f, 50.0f);
  struct Case {
    DWORD id;
    WORD type;
    size_t length;
    bool also352;
  } cases[] = {
      {143, 214, 4, true}, {161, 266, 4, false}, {162, 265, 4, false}, {163, 264, 4, false},
      {169, 255, 8, false}, {176, 250, 8, false}, {216, 216, 4, false}, {88, 352, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Sent().clear();
    m_Dlg.Clear();
    m_Dlg.SetNpc(900010);
    m_Dlg.AddOption(c.id, L"功能", 1013, 9);
    m_Dlg.Show(1);
    m_Dlg.OnCommand(MAKELONG(0, 1013), MAKELONG(0, 1101));
    ASSERT_EQ(SentOfType(c.type).size(), 1u);
    EXPECT_EQ(SentOfType(c.type)[0].size(), c.length);
    if (c.length == 8) {
      EXPECT_EQ(At<DWORD>(SentOfType(c.type)[0], 4), 900010u);
    }
    EXPECT_EQ(SentOfType(352).size(), c.also352 || c.type == 352 ? 1u : 0u);
  }
  // A click on a button that is no option does nothing.
  Sent().clear();
  m_Dlg.OnCommand(MAKELONG(0, 1200), MAKELONG(0, 1101));
  EXPECT_TRUE(Sent().empty());
}

// The functions that open a window of their own end there (no 352): the gift-code box, the
// guild house, the marriage and divorce windows (these four kinds hide the dialog), the tower
// entry (236 with the hero's tower counter), the consent panel of the game-master window.
TEST_F(Quest, NpcFunctionsThatOpenTheirWindowsEndThere) {
  AddNpc(202001, 900010, 52.0f, 50.0f);
  m_pHero->m_Six.m_byCounter = 23;
  struct Case {
    DWORD id;
    bool hides;
  } cases[] = {{87, false},  {100, false}, {160, false}, {164, true}, {165, true}, {167, true},
               {172, true},  {173, true},  {174, true},  {190, false}, {215, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Sent().clear();
    m_Dlg.Clear();
    m_Dlg.SetNpc(900010);
    m_Dlg.AddOption(c.id, L"功能", 1013, 9);
    m_Dlg.Show(1);
    m_Dlg.OnCommand(MAKELONG(0, 1013), MAKELONG(0, 1101));
    EXPECT_TRUE(SentOfType(352).empty());
    EXPECT_EQ(m_Dlg.m_bShow == 0, c.hides);
    if (c.id == 190) {
      ASSERT_EQ(SentOfType(236).size(), 1u);
      EXPECT_EQ(SentOfType(236)[0], std::string("\xEC\x00\x05\x00\x17", 5));
    }
  }
}

// Option kind 24 asks whether to lead the guild mates near the hero into activity 51 and hides.
TEST_F(Quest, TheGuildGatheringOptionAsksWithTheMatesNearAndHides) {
  AddNpc(202001, 900010, 52.0f, 50.0f);
  m_Dlg.Clear();
  m_Dlg.SetNpc(900010);
  m_Dlg.AddOption(5, L"家族活动", 1013, 24);
  m_Dlg.Show(1);
  Sent().clear();
  m_Dlg.OnCommand(MAKELONG(0, 1013), MAKELONG(0, 1101));
  EXPECT_EQ(m_Dlg.m_bShow, 0);
  EXPECT_TRUE(SentOfType(352).empty());
}

TEST_F(Quest, TheNpcTalkSendsItsChoiceOncePerTalk) {
  CVLMClient_GUI_NPCTalk talk;
  Text(talk, CVLMClient_GUI_NPCTalk::C_LINE);
  Write("npctalk.txt", 3, {{L"7", L"202001", L"你好%t"}, {L"7", L"0", L"再见"}});
  ASSERT_TRUE(g_Global.m_TableNPCTalkMgr.Init());
  g_Global.m_GUI_Mgr.m_bDrawChain = 1;
  talk.Open(7, 1);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_bDrawChain, 0);
  for (int i = 0; i < 12; ++i) talk.Process(0.05);
  EXPECT_EQ(talk.m_dwPhase, CVLMClient_GUI_NPCTalk::P_WAIT);
  EXPECT_NE(talk.m_strLine.find(L"你好英雄"), std::wstring::npos);
  talk.NextLine();
  EXPECT_NE(talk.m_strLine.find(L"英雄: "), std::wstring::npos);
  talk.NextLine();  // the end: the slide-out and the choice
  talk.NextLine();  // a click during the slide-out sends nothing more
  ASSERT_EQ(SentOfType(352).size(), 1u);
  EXPECT_EQ(At<BYTE>(SentOfType(352)[0], 4), 1);
  EXPECT_EQ(At<DWORD>(SentOfType(352)[0], 5), 7u);
  for (int i = 0; i < 12; ++i) talk.Process(0.05);
  EXPECT_EQ(talk.IsShow(), 0);
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_bDrawChain, 1);
  g_Global.m_TableNPCTalkMgr.Quit();
}

TEST_F(Quest, TheNpcSearchListsOnlyTheCurrentMapAndChecksItsIndices) {
  CVLMClient_GUI_NpcSearch search;
  Text(search, CVLMClient_GUI_NpcSearch::C_MENU);
  Text(search, CVLMClient_GUI_NpcSearch::C_LIST);
  search.BuildMenu();
  search.ShowNpcList(400, 100);
  EXPECT_EQ(search.m_ListMap.size(), 3u);  // three sub-sort 2 records
  search.ShowMonsterList(400, 100);
  EXPECT_TRUE(search.m_ListMap.empty());  // no monsters: no list
  EXPECT_EQ(search.Query(CVLMClient_GUI_NpcSearch::C_LIST)->m_bShow, 0);
  search.ShowNpcList(400, 100);
  // The map changes under the list: a line past the new list walks nowhere.
  g_Global.m_MapNPCInfo.Clear();
  search.Show(1);
  search.OnCommand(MAKELONG(0, 22), MAKELONG(0, 1101));
  EXPECT_EQ(search.IsShow(), 0);
  search.BuildMenu();
  EXPECT_TRUE(search.m_ListMap.empty());
}

// The activity quest's refresh button: refused while the item lock is closed; at the top
// quality a notice whatever is left; else a free refresh, or the refresh item, sends 397 and
// disables the button until the answer; with neither the quick purchase of the item opens.
TEST_F(Quest, TheActivityRefreshButtonSpendsARefreshOrTheItemOrOffersThePurchase) {
  Write("showinfo.txt", 3, {{L"2005", L"无需再刷新", L"1"}});
  g_Global.m_TableShowInfoMgr.Quit();
  ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
  CRXGUI_Button* refresh = Button(m_Dlg, CVLMClient_GUI_NpcDlg::C_REFRESH);
  CVLMClient_TaskMgr& mgr = Mgr();
  auto click = [&]() {
    Sent().clear();
    refresh->Disable(0);
    m_Dlg.OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_REFRESH), MAKELONG(0, 1101));
  };
  struct Case {
    const char* what;
    int lock;
    BYTE level, refreshes;
    bool item;
    bool sent, notice;
    const char* shop;
  } cases[] = {
      {"locked", CVLMClient_PWD2::L_LOCKED, 1, 2, true, false, false, ""},
      {"top quality", CVLMClient_PWD2::L_UNLOCKED, 5, 2, true, false, true, ""},
      {"a free refresh", CVLMClient_PWD2::L_NONE, 1, 2, false, true, false, ""},
      {"the item", CVLMClient_PWD2::L_NONE, 4, 0, true, true, false, ""},
      {"neither", CVLMClient_PWD2::L_NONE, 1, 0, false, false, false, "Open 4 0 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Global.m_PWD2.m_nLockState = c.lock;
    mgr.m_byHuoDong38Level = c.level;
    mgr.m_byHuoDong38Refresh = c.refreshes;
    if (c.item) BagItem(3, CVLMClient_GUI_NpcDlg::msc_dwRefreshItem);
    else if (CVLMClient_Item* old = m_pHero->m_Bag.PutItem(nullptr, 3)) RX_DELETE(old);
    m_Shop.m_Kind = 0;
    m_Shop.m_KindItem[4] = CVLMClient_GUI_NpcDlg::msc_dwRefreshItem;
    const size_t notices = m_Rolling.m_Lines.size();
    click();
    EXPECT_EQ(SentOfType(397).size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(SentOfType(397)[0].size(), 4u);
    }
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u);
    EXPECT_EQ(refresh->IsDisable() != 0, c.sent);
    EXPECT_EQ(m_Rolling.m_Lines.size(), notices + (c.notice ? 1u : 0u));
    if (c.notice) {
      EXPECT_EQ(Notices().back(), L"无需再刷新");
    }
    // The quick purchase takes the kind of the offer (it has no mall row here, so it stays hidden).
    EXPECT_EQ(m_Shop.m_Kind, std::string(c.shop).empty() ? 0u : 4u);
  }
  g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_NONE;
  // The answer enables it again; the accept of the activity's page (mode 3) sends 205.
  m_Dlg.EnableRefresh(1);
  EXPECT_EQ(refresh->IsDisable(), 0);
  Sent().clear();
  m_Dlg.m_byPageMode = 3;
  m_Dlg.OnCommand(MAKELONG(0, CVLMClient_GUI_NpcDlg::C_ACCEPT), MAKELONG(0, 1101));
  ASSERT_EQ(SentOfType(205).size(), 1u);
  EXPECT_EQ(SentOfType(205)[0].size(), 4u);
  EXPECT_TRUE(SentOfType(294).empty());
}

// The activity quest's page (mode 3) points at its refresh with the count of refresh items
// the bag holds; without any, no hint.
TEST_F(Quest, TheActivityPagePointsAtTheRefreshWhileTheBagHoldsRefreshItems) {
  CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
  const auto oldSteps = guide.m_mapSteps;
  guide.m_mapSteps[1021].strText = L"刷新道具%d个";
  for (bool item : {false, true}) {
    SCOPED_TRACE(item);
    guide.HideHint(1021);
    if (item) BagItem(4, CVLMClient_GUI_NpcDlg::msc_dwRefreshItem);
    m_Dlg.ShowTask(7 | (3u << 29), 0, 900010, 0, 0);
    EXPECT_EQ(m_Dlg.m_byPageMode, 3);
    auto hint = guide.m_mapHints.find(1021);
    const bool shown = hint != guide.m_mapHints.end() && hint->second->Arrow.m_bShow != 0;
    EXPECT_EQ(shown, item);
    if (item && shown) {
      EXPECT_EQ(hint->second->Arrow.m_strText, L"刷新道具1个");
    }
  }
  guide.HideHint(1021);
  guide.m_mapSteps = oldSteps;
}

// A quest page opened from a bag item (mode 1) points the main bar at the quest scrolls the bag
// holds when that item is a guide expendable (permission flag 6); no other page, item or count.
TEST_F(Quest, TheGuideScrollsPagePointsTheMainBarAtTheQuestScrollsInTheBag) {
  CVLMClient_SpecialTask& guide = g_Global.m_SpecialTask;
  const auto oldSteps = guide.m_mapSteps;
  guide.m_mapSteps[1024].strText = L"任务卷轴%d个";
  CVLMClient_GUI_Base bar;
  bar.Create(nullptr, 400, 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pBase = &bar;
  CVLMCommon_Table_Item guideRow, plainRow;
  guideRow.m_bCD[CVLMCommon_Table_Item::ECD_GUIDE] = true;
  struct Case {
    const char* name;
    BYTE byMode;
    DWORD dwScrollType;  // the opened item's type
    bool bGuide;         // its row has the guide flag
    bool bInBag;         // the page object is that item's id
    BYTE byScrolls;      // quest scrolls besides it: this many of 323002
    const wchar_t* text; // the hint's text, null: none shown
  };
  const Case cases[] = {
      {"guide scroll", 1, 323001, true, true, 2, L"任务卷轴3个"},
      {"guide scroll, no other", 1, 323001, true, true, 0, L"任务卷轴1个"},
      {"guide item not a scroll, none in the bag", 1, 305001, true, true, 0, nullptr},
      {"guide item not a scroll", 1, 305001, true, true, 2, L"任务卷轴2个"},
      {"no guide flag", 1, 323001, false, true, 2, nullptr},
      {"task item with the flag", 1, 423001, true, true, 2, nullptr},
      {"not in the bag", 1, 323001, true, false, 2, nullptr},
      {"offer page of an NPC", 0, 323001, true, true, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    guide.HideHint(1024);
    CVLMClient_Bag& bag = m_pHero->m_Bag;
    for (BYTE slot = 0; slot < 4; ++slot)
      if (CVLMClient_Item* old = bag.TakeItem(slot)) RX_DELETE(old);
    BagItem(0, c.dwScrollType);
    bag.GetItem(0)->m_pTableItem = c.bGuide ? &guideRow : &plainRow;
    for (BYTE i = 0; i < c.byScrolls; ++i) BagItem(static_cast<BYTE>(1 + i), 323002);
    BagItem(3, 323003);  // not counted
    m_Dlg.ShowTask(7 | (static_cast<DWORD>(c.byMode) << 29), 0, c.bInBag ? bag.GetItem(0)->m_dwID : 4242u, 0, 0);
    auto hint = guide.m_mapHints.find(1024);
    const bool shown = hint != guide.m_mapHints.end() && hint->second->Arrow.m_bShow != 0;
    EXPECT_EQ(shown, c.text != nullptr);
    if (shown && c.text != nullptr) {
      EXPECT_EQ(hint->second->Arrow.m_strText, c.text);
      EXPECT_EQ(hint->second->Arrow.m_pDialog, &bar);
    }
    // A new page hides it first.
    m_Dlg.ShowTask(7, 0, 900010, 0, 0);
    hint = guide.m_mapHints.find(1024);
    EXPECT_TRUE(hint == guide.m_mapHints.end() || hint->second->Arrow.m_bShow == 0);
  }
  for (BYTE slot = 0; slot < 4; ++slot)
    if (CVLMClient_Item* old = m_pHero->m_Bag.TakeItem(slot)) RX_DELETE(old);
  guide.HideHint(1024);
  g_Global.m_GUI_Mgr.m_Chain.m_pBase = nullptr;
  guide.m_mapSteps = oldSteps;
}

// The log's list and detail as its script makes them: scrolled views of 40 pixels.
TEST_F(Quest, TheLogsScrolledListAndDetailHoldTheLinesAndShowEachNewDetailFromItsTop) {
  CVLMClient_GUI_Task log;
  auto view = [&log](WORD id) {
    CRXGUI_Rich* v = CRXGUI_Rich::NewRich();
    v->SetShowType(1);
    v->m_Cooking.Create(id, 0);
    v->m_Cooking.SetDefault("", 12, 0xffffffffu, 232);
    v->SetSize(232, 40);
    v->SetID(id);
    log.Push(id, v);
    return v;
  };
  CRXGUI_Rich* list = view(CVLMClient_GUI_Task::C_LIST);
  CRXGUI_Rich* detail = view(CVLMClient_GUI_Task::C_DETAIL);
  Button(log, CVLMClient_GUI_Task::C_TRACK);
  Button(log, CVLMClient_GUI_Task::C_UNTRACK);
  g_Global.m_GUI_Mgr.m_Chain.m_pTask = &log;
  log.Init();
  Offer(Accepted(7, true));
  Offer(Accepted(8, true));
  // Both lines are radios of the list's text; four headers and two lines are more than the
  // view, which scrolls over the rest from its top.
  EXPECT_NE(dynamic_cast<CRXGUI_RadioButton*>(list->m_Cooking.Query(100)), nullptr);
  EXPECT_NE(dynamic_cast<CRXGUI_RadioButton*>(list->m_Cooking.Query(101)), nullptr);
  ASSERT_GT(list->m_Cooking.m_dwHeight, 40u);
  EXPECT_EQ(list->m_ScrollBar.m_Slider.m_nMax, static_cast<int>(list->m_Cooking.m_dwHeight) - 40);
  EXPECT_EQ(list->m_Cooking.m_rcClip.bottom, 40);
  // The pinned quest's detail, scrolled down, is shown again from its top.
  ASSERT_NE(log.m_dwShownQuest, 0u);
  ASSERT_GT(detail->m_Cooking.m_dwHeight, 40u);
  const int range = detail->m_ScrollBar.m_Slider.m_nMax;
  EXPECT_EQ(range, static_cast<int>(detail->m_Cooking.m_dwHeight) - 40);
  detail->m_ScrollBar.m_Slider.SetValue(range);
  detail->SetSize(232, 40);
  EXPECT_EQ(detail->m_Cooking.m_rcView.top, range);
  log.ShowDetail(log.m_dwShownQuest);
  EXPECT_EQ(detail->m_ScrollBar.m_Slider.m_nValue, 0);
  EXPECT_EQ(detail->m_Cooking.m_rcView.top, 0);
  // An emptied detail has nothing to scroll.
  log.ClearDetail();
  EXPECT_EQ(detail->m_ScrollBar.m_Slider.m_nMax, 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pTask = &m_Log;
}


// The family and guild functions: the configured dissolution periods and text base, the
// achievement texts' base, the texts they show, the hero as the family's head, the server
// clock; all put back afterwards.
class QuestFamilyFunctions : public Quest {
protected:
  static constexpr DWORD kTextBase = 5000, kClaimBase = 6000, kRequest = 100000;
  static constexpr DWORD kWait = 600, kLimit = 1800;
  void SetUp() override {
    Quest::SetUp();
    m_OldConfig = CVLMCommon::m_TableConfig;
    CVLMCommon::m_TableConfig.m_dwValue15[0] = kWait;
    CVLMCommon::m_TableConfig.m_dwValue15[1] = kLimit;
    CVLMCommon::m_TableConfig.m_dwValue16 = kTextBase;
    CVLMCommon::m_TableConfig.m_dwParam[35] = kClaimBase;
    std::vector<std::vector<std::wstring>> texts = {
        {L"3415", L"无权", L"1"}, {L"21120", L"已满级", L"1"}, {L"21121", L"需%d建设度升级%s到%d级？", L"0"},
        {L"5007", L"申请于%s", L"0"}, {L"5008", L"还需%s", L"0"}};
    for (DWORD n : {1u, 2u, 3u, 5u, 6u}) texts.push_back({N(kTextBase + n), L"解散" + N(n), L"0"});
    for (DWORD n = 0; n < 4; ++n) texts.push_back({N(kClaimBase + n), L"成就" + N(n), L"0"});
    Write("showinfo.txt", 3, texts);
    g_Global.m_TableShowInfoMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_OldTime = g_Global.m_dwServerTime;
    m_dOldElapsed = g_Global.m_dServerTimeElapsed;
    g_Global.m_dServerTimeElapsed = 0.0;
    m_pHero->m_dwGuildID = 5;
    m_pHero->m_byGuildPosition = 1;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pGuildDissolution = &m_Dissolution;
    chain.m_pActivationSoul = &m_Soul;
    AddNpc(202001, 900010, 52.0f, 50.0f);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pGuildDissolution = nullptr;
    chain.m_pActivationSoul = nullptr;
    Box().Show(0);
    Box().m_nType = 0;
    g_Global.m_dwServerTime = m_OldTime;
    g_Global.m_dServerTimeElapsed = m_dOldElapsed;
    CVLMCommon::m_TableConfig = m_OldConfig;
    Quest::TearDown();
  }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  // Clicks function id of the dialog at the server time now.
  void Click(DWORD dwID, DWORD dwNow) {
    g_Global.m_dwServerTime = dwNow;
    Sent().clear();
    Box().Show(0);
    Box().m_nType = 0;
    m_Dissolution.Show(0);
    m_Dlg.Clear();
    m_Dlg.SetNpc(900010);
    m_Dlg.AddOption(dwID, L"功能", 1013, 9);
    m_Dlg.Show(1);
    m_Dlg.OnCommand(MAKELONG(0, 1013), MAKELONG(0, 1101));
  }

  CVLMClient_GUI_GuildDissolution m_Dissolution;
  CVLMClient_GUI_ActivationSoul m_Soul;
  CVLMCommon_Table_Config m_OldConfig;
  DWORD m_OldTime = 0;
  double m_dOldElapsed = 0.0;
};

// Functions 187-189 by where the request stands: none (R = 0), waiting (before A), exactly A,
// between, exactly B (expired). The dialog's text is what the function said or showed.
TEST_F(QuestFamilyFunctions, NpcFunctionsOfTheFamilyDissolutionFollowTheRequestTime) {
  const DWORD A = kRequest + kWait, B = kRequest + kLimit;
  const std::wstring requested = L"申请于" + g_Global.FormatDateTime(kRequest, 0);
  const std::wstring left = L"还需" + g_Global.FormatTimeLeft(100, 1);
  struct Case {
    DWORD id;
    DWORD request;
    DWORD now;
    bool window;     // the dissolution window opened
    int box;         // the box type asked (0 none)
    std::wstring text;  // the dialog's text afterwards (empty: untouched)
  } cases[] = {
      {187, 0, A, true, 0, L""},
      {187, kRequest, A - 100, false, 0, requested},
      {187, kRequest, A, false, 0, L"解散1"},
      {187, kRequest, B, true, 0, L""},
      {188, kRequest, A, false, 84, L""},
      {188, 0, A, false, 84, L""},
      {189, 0, A, false, 0, L"解散6"},
      {189, kRequest, A - 100, false, 0, left},
      {189, kRequest, A, false, 33, L""},
      {189, kRequest, B - 1, false, 33, L""},
      {189, kRequest, B, false, 0, L"解散5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " at " << c.now << " requested " << c.request);
    m_pHero->m_Guild.m_dwDissolveRequestTime = c.request;
    Click(c.id, c.now);
    EXPECT_EQ(m_Dissolution.IsShow() != 0, c.window);
    EXPECT_EQ(Box().m_bShow != 0 ? Box().m_nType : 0, c.box);
    if (!c.text.empty()) {
      EXPECT_EQ(m_Dlg.m_strText, c.text);
    }
    // Only the opened window goes on to the server's page.
    ASSERT_EQ(SentOfType(352).size(), c.window ? 1u : 0u);
    if (c.window) {
      EXPECT_EQ(At<BYTE>(SentOfType(352)[0], 4), 9);
      EXPECT_EQ(At<DWORD>(SentOfType(352)[0], 5), c.id);
    }
    EXPECT_TRUE(SentOfType(409).empty());
  }
  // The immediate dissolution's box sends 409 with 2 on OK.
  m_pHero->m_Guild.m_dwDissolveRequestTime = kRequest;
  Click(189, A);
  EXPECT_EQ(Box().m_strText, L"是否立即解散家族");
  Box().Confirm();
  ASSERT_EQ(SentOfType(409).size(), 1u);
  EXPECT_EQ(SentOfType(409)[0], std::string("\x99\x01\x05\x00\x02", 5));
}

// Box 84's OK (withdraw the request) takes the time again: no request and an expired one
// show their texts, a pending one sends 409 with 1.
TEST_F(QuestFamilyFunctions, WithdrawingTheDissolutionAsksTheTimeAgainOnOk) {
  struct Case {
    DWORD request;
    DWORD now;
    bool sends;
    std::wstring text;
  } cases[] = {{0, kRequest, false, L"解散3"},
               {kRequest, kRequest + 1, true, L""},
               {kRequest, kRequest + kLimit - 1, true, L""},
               {kRequest, kRequest + kLimit, false, L"解散2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.request << " at " << c.now);
    m_pHero->m_Guild.m_dwDissolveRequestTime = kRequest;
    Click(188, kRequest);
    ASSERT_EQ(Box().m_nType, 84);
    m_pHero->m_Guild.m_dwDissolveRequestTime = c.request;
    g_Global.m_dwServerTime = c.now;
    m_Dlg.ShowText(L"");
    Box().Confirm();
    ASSERT_EQ(SentOfType(409).size(), c.sends ? 1u : 0u);
    if (c.sends) {
      EXPECT_EQ(SentOfType(409)[0], std::string("\x99\x01\x05\x00\x01", 5));
    } else {
      EXPECT_EQ(m_Dlg.m_strText, c.text);
    }
  }
}

// The guild timer of 313 and of 681 for the own guild is the dissolution request time.
TEST_F(QuestFamilyFunctions, TheGuildTimerMessagesCarryTheDissolutionRequestTime) {
  CVLMClient_Guild& guild = m_pHero->m_Guild;
  guild.OnTimer(QMsg(313).U32(kRequest).Get());
  EXPECT_EQ(guild.m_dwDissolveRequestTime, kRequest);
  guild.OnTimer(QMsg(313).U32(0).Get());
  EXPECT_EQ(guild.m_dwDissolveRequestTime, 0u);
  QMsg info(681);
  info.U32(5).U8(3).U32(0).U32(0).U32(77).U32(kRequest + 9).Field(u"族长", 10);
  for (int i = 0; i < 6; ++i) info.U32(0);
  info.Field(u"", 1);
  guild.OnGuildInfo(info.Get());
  EXPECT_EQ(guild.m_dwDissolveRequestTime, kRequest + 9);
  guild.Clear();
  EXPECT_EQ(guild.m_dwDissolveRequestTime, 0u);
}

// Someone other than the head gets text 3415 from every family function and nothing is
// sent or asked.
TEST_F(QuestFamilyFunctions, NpcFunctionsOfTheFamilyAreTheHeadsOnly) {
  m_pHero->m_byGuildPosition = 2;
  m_pHero->m_Guild.m_dwDissolveRequestTime = kRequest;
  for (DWORD id : {187u, 188u, 189u, 199u, 203u}) {
    SCOPED_TRACE(id);
    Click(id, kRequest + kWait);
    EXPECT_EQ(m_Dlg.m_strText, L"无权");
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Box().m_bShow, 0);
    EXPECT_EQ(m_Dissolution.IsShow(), 0);
  }
}

// Functions 199-203: guild attribute id - 198; at level 100 a notice and nothing more,
// below it the question with the next level's cost, the skill's name and that level (box
// 91 with the attribute, OK sends 227), then the server's page.
TEST_F(QuestFamilyFunctions, NpcFunctionsUpgradeTheGuildSkillOfTheirAttribute) {
  Write("GuildSkillRes.txt", 6, {{L"", L"1", L"坚韧", L"", L"", L""}});
  g_Global.m_TableGuildSkillResMgr.Quit();
  ASSERT_TRUE(g_Global.m_TableGuildSkillResMgr.Init());
  m_pHero->m_Guild.Set_Attr(2, 100);
  Click(200, 1);
  EXPECT_EQ(LastNotice(), L"已满级");
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Box().m_bShow, 0);
  m_pHero->m_Guild.Set_Attr(2, 7);
  Click(200, 1);
  EXPECT_EQ(Box().m_nType, 91);
  EXPECT_EQ(Box().m_nParam1, 2);
  EXPECT_EQ(Box().m_strText, L"需" + N(CVLMCommon::m_TableFactionSkillMgr.Query(8)->m_dwA[1]) + L"建设度升级坚韧到8级？");
  ASSERT_EQ(SentOfType(352).size(), 1u);
  EXPECT_EQ(At<DWORD>(SentOfType(352)[0], 5), 200u);
  Box().Confirm();
  ASSERT_EQ(SentOfType(227).size(), 1u);
  EXPECT_EQ(SentOfType(227)[0], std::string("\xE3\x00\x05\x00\x02", 5));
  // A skill without its name row asks nothing and goes to the server.
  Click(203, 1);
  EXPECT_EQ(Box().m_bShow, 0);
  EXPECT_EQ(SentOfType(352).size(), 1u);
  g_Global.m_TableGuildSkillResMgr.Quit();
}

// Function 144 opens the second soul's activation only when the hero may activate it; the
// server's page follows either way.
TEST_F(QuestFamilyFunctions, TheSoulFunctionOpensTheActivationWhenTheSoulCheckPasses) {
  CPlayer2Client role;
  role.m_dwID = m_pHero->m_dwID;
  role.m_byYuanShenCount = 1;
  g_Global.m_Login.ClearPlayers();
  g_Global.m_Login.AddPlayer(role);
  struct Case {
    WORD level;
    BYTE souls;
    bool opens;
  } cases[] = {{40, 1, true}, {39, 1, false}, {60, 2, false}};
  CVLMCommon::m_TableConfig.m_dwParam[12] = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << " " << int(c.souls));
    g_Global.m_Login.FindPlayer(m_pHero->m_dwID)->m_byYuanShenCount = c.souls;
    m_pHero->SetLevel(c.level);
    m_Soul.Show(0);
    Click(144, 1);
    EXPECT_EQ(m_Soul.IsShow() != 0, c.opens);
    EXPECT_EQ(SentOfType(352).size(), 1u);
  }
  g_Global.m_Login.ClearPlayers();
}

// Function 214: the fully enhanced mounts (worn or in the bag) ask for their achievements,
// one request per achievement the hero lacks; the texts from the configured base tell
// none (+0), none at level 5 (+1), nothing to claim (+2), claimed (+3).
TEST_F(QuestFamilyFunctions, TheMountAchievementClaimAsksOncePerMissingAchievement) {
  std::vector<std::unique_ptr<CVLMCommon_Table_ItemZuoQi>> rows;
  auto mount = [&](BYTE slot, BYTE level, DWORD achievement) {
    rows.emplace_back(new CVLMCommon_Table_ItemZuoQi);
    rows.back()->m_dwZuoQiValue = achievement;
    CVLMClient_ItemZuoQi* p = RX_NEW(CVLMClient_ItemZuoQi, 1);
    p->m_pTableItem = rows.back().get();
    p->m_dwID = 7000u + slot;
    p->m_byCount = 1;
    p->m_byQiangHuaLevel = level;
    CVLMClient_Bag& bag = m_pHero->m_Bag;
    if (bag.m_dwOpenSlots <= slot) bag.m_dwOpenSlots = slot + 1u;
    if (CVLMClient_Item* old = bag.PutItem(p, slot)) RX_DELETE(old);
  };
  auto clear = [&] {
    for (BYTE slot = 0; slot < 10; ++slot)
      if (CVLMClient_Item* old = m_pHero->m_Bag.PutItem(nullptr, slot)) RX_DELETE(old);
  };
  Click(214, 1);
  EXPECT_EQ(m_Dlg.m_strText, L"成就0");
  EXPECT_TRUE(Sent().empty());
  mount(0, 4, 20);
  Click(214, 1);
  EXPECT_EQ(m_Dlg.m_strText, L"成就1");
  EXPECT_TRUE(Sent().empty());
  // Two level-5 mounts of achievement 21, one of 22 the hero has, one of 23.
  mount(1, 5, 21);
  mount(2, 5, 21);
  mount(3, 5, 22);
  mount(4, 5, 23);
  uint32_t words[4] = {1u << 22, 0, 0, 0};
  m_pHero->SetChengJiu(words);
  Click(214, 1);
  const std::vector<std::string> claims = SentOfType(221);
  ASSERT_EQ(claims.size(), 2u);
  EXPECT_EQ(claims[0], std::string("\xDD\x00\x08\x00\x59\x1B\x00\x00", 8));  // 7001
  EXPECT_EQ(At<DWORD>(claims[1], 4), 7004u);
  EXPECT_TRUE(SentOfType(352).empty());
  EXPECT_EQ(m_Dlg.m_strText, L"成就3");
  words[0] = (1u << 21) | (1u << 22) | (1u << 23);
  m_pHero->SetChengJiu(words);
  Click(214, 1);
  EXPECT_TRUE(SentOfType(221).empty());
  EXPECT_EQ(m_Dlg.m_strText, L"成就2");
  clear();
}

}  // namespace quest_test
