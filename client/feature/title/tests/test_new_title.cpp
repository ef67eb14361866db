// The new-title window: titles queued and shown in turn (clicks and Esc move on, the last
// hides), the wear button's C2G 337, the bonus lines of the common table (no line for a zero
// value or an unknown type, nothing past the table), the master and couple titles with their
// names escaped, and the achievement message G2C 266 feeding the queue.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "TableGen_Misc.h"
#include "TableSupport.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_NewTitle.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ChengJiu.h"

using namespace actor_player_test;

namespace {

std::vector<std::wstring> NewTitleRow(int id, const std::wstring& title) {
  const std::wstring n = std::to_wstring(id);
  return {n, L"条件" + n, L"1", L"类别", L"0", L"icon.tga", L"1", L"-1", L"1", title, L"ff00ff00", L"称号"};
}

class NewTitle : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    Write("ChengJiu.txt", CVLMClient_Table_ChengJiu::msc_dwColumns,
          {NewTitleRow(5, L"五"), NewTitleRow(6, L"六"), NewTitleRow(7, L"七"), NewTitleRow(87, L"%s的徒弟"),
           NewTitleRow(91, L"%s的伴侣"), NewTitleRow(98, L"九八"), NewTitleRow(200, L"二百")});
    g_Global.m_TableChengJiuMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableChengJiuMgr.Init());
    ASSERT_TRUE(tzt::WriteTable("table/common/ChengJiu.txt", tzt::MakeChengJiu()));
    ASSERT_TRUE(CVLMCommon::m_ChengJiuMgr.Init());
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, {{L"4199", L"plain bonus", L"0"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    g_Global.m_pHero = &m_Hero;
    m_pOld = g_Global.m_GUI_Mgr.m_Chain.m_pNewTitle;
    g_Global.m_GUI_Mgr.m_Chain.m_pNewTitle = &m_Window;
    m_Window.Create(nullptr, 8600, 0);
    for (WORD id : {3, 4, 6}) {
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->SetID(id);
      m_Window.Push(id, text);
    }
    for (WORD id : {1, 2}) {
      CRXGUI_Button* button = CRXGUI_Button::NewButton();
      button->SetID(id);
      m_Window.Push(id, button);
    }
    m_Window.Show(0);
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_Chain.m_pNewTitle = m_pOld;
    g_Global.m_TableChengJiuMgr.Quit();
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  int Click(WORD id) { return m_Window.OnCommand(MAKEWPARAM(8600, id), static_cast<long>(MAKELPARAM(0, 1101))); }
  std::vector<BYTE> Queue() const { return std::vector<BYTE>(m_Window.m_Queue.begin(), m_Window.m_Queue.end()); }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_NewTitle m_Window;
  CVLMClient_GUI_NewTitle* m_pOld = nullptr;
};

TEST_F(NewTitle, ThreeTitlesShowInTurnAndTheLastClickHides) {
  m_Window.QueueTitle(5);
  m_Window.QueueTitle(6);
  m_Window.QueueTitle(7);
  m_Window.QueueTitle(8);  // no client row: ignored
  EXPECT_EQ(m_Window.IsShow(), 1);
  EXPECT_EQ(m_Window.m_Current, 5);
  EXPECT_EQ(Queue(), (std::vector<BYTE>{6, 7}));
  EXPECT_EQ(Click(2), 1);
  EXPECT_EQ(m_Window.m_Current, 6);
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Window.m_Current, 7);
  EXPECT_TRUE(Sent().empty());
  Click(1);  // wears title 7, then moves on: nothing left
  EXPECT_EQ(m_Window.IsShow(), 0);
  EXPECT_EQ(m_Window.m_Current, CVLMClient_GUI_NewTitle::msc_byMovedOn);
  const std::vector<std::string> sent = SentOfType(337);
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(static_cast<BYTE>(sent[0][4]), 7);
  // The wear button after the window moved on sends nothing.
  Click(1);
  EXPECT_EQ(SentOfType(337).size(), 1u);
}

TEST_F(NewTitle, ATitleGainedWhileHiddenWithAQueueShowsTheOldestFirst) {
  m_Window.QueueTitle(5);
  m_Window.QueueTitle(6);
  m_Window.Show(0);  // hidden from outside, 6 still queued
  m_Window.QueueTitle(7);
  EXPECT_EQ(m_Window.IsShow(), 1);
  EXPECT_EQ(m_Window.m_Current, 6);
  EXPECT_EQ(Queue(), std::vector<BYTE>{7});
}

TEST_F(NewTitle, BonusLinesComeFromTheCommonTable) {
  // MakeChengJiu: kind k has prestige 10k, score k and the bonus (type k % 7, value k + 1).
  EXPECT_EQ(CVLMClient_GUI_NewTitle::BonusText(5),
            L"<char>声望：50</char><br Gap = 0/><char>综合评分：5</char><br Gap = 0/><char>闪避 +6</char><br Gap = 0/>");
  CVLMCommon_Table_ChengJiu& row = CVLMCommon::m_ChengJiuMgr.m_Records[6];
  row.m_byAttrTypes[0] = 0;
  row.m_dwAttrValues[0] = 0;  // a zero value: no line
  row.m_byAttrTypes[1] = 7;
  row.m_dwAttrValues[1] = 3;  // an unknown type: no line
  row.m_byAttrTypes[2] = 1;
  row.m_dwAttrValues[2] = 4;
  EXPECT_EQ(CVLMClient_GUI_NewTitle::BonusText(6),
            L"<char>声望：60</char><br Gap = 0/><char>综合评分：6</char><br Gap = 0/><char>攻击 +4</char><br Gap = 0/>");
  EXPECT_EQ(CVLMClient_GUI_NewTitle::BonusText(98), L"plain bonus");
  // A title past the common table's kinds has no bonus lines (and reads nothing past it).
  EXPECT_EQ(CVLMClient_GUI_NewTitle::BonusText(200), L"");
  m_Window.QueueTitle(200);
  EXPECT_EQ(m_Window.m_Current, 200);
}

TEST_F(NewTitle, MasterAndCoupleTitlesCarryTheEscapedNames) {
  m_Hero.m_strMasterName = L"<b>师&";
  m_Hero.m_strSpouseName = L"伴";
  const std::wstring master = CVLMClient_GUI_NewTitle::TitleText(87);
  EXPECT_EQ(master.find(L"<b>"), std::wstring::npos);
  EXPECT_NE(master.find(L"的徒弟"), std::wstring::npos);
  EXPECT_NE(master.find(L"师"), std::wstring::npos);
  EXPECT_EQ(CVLMClient_GUI_NewTitle::TitleText(91), L"伴的伴侣");
  EXPECT_EQ(CVLMClient_GUI_NewTitle::TitleText(5), L"五");
  EXPECT_EQ(CVLMClient_GUI_NewTitle::TitleText(9), L"");
}

TEST_F(NewTitle, TheAchievementMessageQueuesTheTitle) {
  CRXNetwork_Parser_Msg msg;
  BYTE bytes[5] = {};
  std::memcpy(bytes, &msg, 4);
  CRXNetwork_Parser_Msg* pMsg = reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes);
  pMsg->m_wType = 266;
  pMsg->m_wLength = 5;
  bytes[4] = 5;
  g_Global.OnHeroValue(pMsg);
  EXPECT_EQ(m_Window.IsShow(), 1);
  EXPECT_EQ(m_Window.m_Current, 5);
}

}  // namespace
