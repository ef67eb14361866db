// The elixir window: the bonus from the rows' running totals, the completion (0 for a class
// without rows, 100 when every grade is full), the usable marks (none at the class's most),
// the advance refused below 20 with text 7300 and its request at 20, the advance clearing
// grades 1-5, and the take effect's slot.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "TableGen_Item.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_AddAttr.h"
#include "VLMCommon_Table_AddAttrMgr.h"
#include "VLMCommon_Table_ItemMgr.h"

using namespace actor_player_test;

namespace {

// Elixirs of attribute 1, grades 1-6: item 319001 + grade - 1 (sort 3, sub-sort 19).
constexpr DWORD kElixirFirst = 319001;

class ElixirWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    tzt::ItemFiles items = tzt::ItemFiles::Empty();
    for (DWORD g = 0; g < 6; ++g) items.expend.Row(tzt::ExpendRow(kElixirFirst + g));
    ASSERT_TRUE(items.Write("table"));
    ASSERT_TRUE(CVLMCommon::m_TableItemMgr.Init());
    std::vector<std::vector<std::wstring>> texts = {{L"7300", L"T7300", L"1"}, {L"7316", L"免费%d", L"0"}, {L"7315", L"服用%s", L"0"}};
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    m_OldRows = CVLMCommon::m_AddAttrMgr.m_mapTypeID;
    m_OldGrades = CVLMCommon::m_AddAttrMgr.m_mapTypeGrade;
    CVLMCommon::m_AddAttrMgr.m_mapTypeID.clear();
    CVLMCommon::m_AddAttrMgr.m_mapTypeGrade.clear();
    // Class 0: grade g holds at most g + 1 pills, each worth 10 * g; running totals.
    for (BYTE g = 1; g <= 6; ++g) {
      CVLMCommon_Table_AddAttr row;
      row.m_byType = 1;
      row.m_byGrade = g;
      std::memset(row.m_dwAttr, 0, sizeof row.m_dwAttr);
      std::memset(row.m_dwTotal, 0, sizeof row.m_dwTotal);
      row.m_dwAttr[0][0] = g + 1u;
      for (DWORD n = 1; n <= 7; ++n) {
        row.m_dwAttr[0][n] = 10u * g;
        row.m_dwTotal[0][n] = 10u * g * n;
      }
      CVLMCommon::m_AddAttrMgr.m_mapTypeID[kElixirFirst + g - 1] = row;
      CVLMCommon::m_AddAttrMgr.m_mapTypeGrade[{1u, g}] = kElixirFirst + g - 1;
    }
    m_pHero.reset(new CVLMClient_Hero);
    m_pHero->Create(kPlayerType, 77);  // class 0
    m_pHero->m_Bag.SetOpenSlots(49);
    g_Global.m_pHero = m_pHero.get();
    CPlayer2Client role;
    role.m_dwID = 77;
    g_Global.m_Login.ClearPlayers();
    g_Global.m_Login.AddPlayer(role);
    m_pHero->m_YuanShen.SetCurrent(m_pHero->m_YuanShen.GetSoulInfo(0), 0);
    m_Wnd.SetID(8700);
    for (int id = 400; id <= 404; ++id) Put<CRXGUI_RadioButton>(m_Wnd, id);
    for (int id = 0; id < 27; ++id) {
      Put<CRXGUI_Button>(m_Wnd, id);
      Put<CRXGUI_ImageList>(m_Wnd, 200 + id);
      Put<CRXGUI_Image>(m_Wnd, 300 + id);
    }
    for (int id : {410, 411, 412, 413, 414, 415, 420}) Put<CRXGUI_Cooking>(m_Wnd, id);
    m_Wnd.InitTabs();
    m_Wnd.SelectTab(401);
    m_pOld = g_Global.m_GUI_Mgr.m_Chain.m_pDanYao;
    g_Global.m_GUI_Mgr.m_Chain.m_pDanYao = &m_Wnd;
    g_Global.m_GUI_Mgr.m_FlyTextTip.Clear();
  }
  void TearDown() override {
    g_Global.m_GUI_Mgr.m_FlyTextTip.Clear();
    g_Global.m_GUI_Mgr.m_Chain.m_pDanYao = m_pOld;
    CVLMCommon::m_AddAttrMgr.m_mapTypeID = m_OldRows;
    CVLMCommon::m_AddAttrMgr.m_mapTypeGrade = m_OldGrades;
    g_Global.m_Login.ClearPlayers();
    g_Global.m_pHero = nullptr;
    m_pHero.reset();
    g_Global.m_TableShowInfoMgr.Quit();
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
  void Counts(std::vector<BYTE> counts) {
    for (BYTE g = 0; g < 6; ++g) m_pHero->SetAddAttrLevel(1, g, g < counts.size() ? counts[g] : 0);
  }
  void InBag(DWORD type, BYTE slot) {
    CItem2Client r;
    r.Init(type, 7000 + slot, 1, 0);
    r.m_dwTime = 0xFFFFFFFFu;
    EXPECT_EQ(m_pHero->PutBagItem(VLMClient_NewItem(&r), slot, 0.0, 0), nullptr);
  }
  bool Marked(WORD slot) { return m_Wnd.Query(static_cast<WORD>(300 + slot))->m_bShow != 0; }
  void Click(WORD id) { m_Wnd.OnCommand(MAKELONG(0, id), MAKELONG(0, 1101)); }

  std::unique_ptr<CVLMClient_Hero> m_pHero;
  CVLMClient_GUI_DanYao m_Wnd;
  CVLMClient_GUI_DanYao* m_pOld = nullptr;
  CVLMCommon_Table_AddAttr::MAP_TYPEID m_OldRows;
  CVLMCommon_Table_AddAttr::MAP_TYPEGRADE m_OldGrades;
};

}  // namespace

// The bonus of n pills is the row's running total (not the n-th pill's gain); the completion
// divides by the bonus of every grade full, and a class without rows completes 0.
TEST_F(ElixirWindow, BonusAndCompletion) {
  struct Case {
    std::vector<BYTE> counts;
    DWORD bonus;  // attribute 1, class 0
    DWORD done;
  };
  // Full: 2 3 4 5 6 7 pills: 10*2 + 20*3 + 30*4 + 40*5 + 50*6 + 60*7 = 1120.
  const Case cases[] = {
      {{}, 0, 0},
      {{1}, 10, 0},
      {{2, 3}, 80, 7},
      {{2, 3, 4, 5, 6, 7}, 1120, 100},
      {{9}, 70, 6},  // a stored count past the row's pills counts its seven
  };
  for (const Case& c : cases) {
    Counts(c.counts);
    BYTE counts[6] = {};
    for (size_t g = 0; g < c.counts.size(); ++g) counts[g] = c.counts[g];
    EXPECT_EQ(CVLMClient_GUI_DanYao::GetHeroAddAttrTotal(1), c.bonus);
    EXPECT_EQ(CVLMClient_GUI_DanYao::Completion(1, 0, counts), c.done);
    EXPECT_EQ(CVLMClient_GUI_DanYao::Completion(1, 2, counts), 0u);  // class 2 has no gains
    EXPECT_EQ(CVLMClient_GUI_DanYao::Completion(3, 0, counts), 0u);  // attribute 3 has no rows
    m_Wnd.Refresh();
    EXPECT_NE(m_Wnd.TextOf(415).find(L"+" + std::to_wstring(c.bonus) + L"<"), std::wstring::npos);
    EXPECT_NE(m_Wnd.TextOf(411).find(L"智力丹:" + std::to_wstring(c.done) + L"%"), std::wstring::npos);
  }
  EXPECT_EQ(m_Wnd.TextOf(420), L"<Root><div Algin = Left><char>免费1</char></div></Root>");
}

// A bag elixir marks the next free slot of its grade, unless the grade holds the class's most;
// the advance slot 20 + grade 6's count is marked too; a click on a mark sends 64.
TEST_F(ElixirWindow, UsableMarks) {
  InBag(kElixirFirst, 0);      // grade 1, at most 2
  InBag(kElixirFirst + 2, 1);  // grade 3, at most 4
  Counts({1, 0, 4});
  m_Wnd.RefreshUsable();
  EXPECT_TRUE(Marked(1));   // grade 1's second slot
  EXPECT_FALSE(Marked(9));  // grade 3 holds its most
  EXPECT_TRUE(Marked(20));  // the advance slot
  Sent().clear();
  Click(1);
  const std::vector<std::string> sent = SentOfType(64);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<DWORD>(sent[0], 4), kElixirFirst);
}

// The advance needs grades 1-5 full (20): 19 shows text 7300 and sends nothing; 20 sends 300
// with the attribute; the answer clears grades 1-5 and adds one to grade 6.
TEST_F(ElixirWindow, AdvanceNeedsTwentyAndClearsTheFirstFive) {
  Counts({2, 3, 4, 5, 5});
  Sent().clear();
  Click(417);
  EXPECT_TRUE(SentOfType(300).empty());
  EXPECT_EQ(g_Global.m_GUI_Mgr.m_FlyTextTip.m_Texts.size(), 1u);
  Counts({2, 3, 4, 5, 6, 1});
  Click(417);
  const std::vector<std::string> sent = SentOfType(300);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 1u);
  m_Wnd.OnAdvanced(1);
  for (BYTE g = 0; g < 5; ++g) EXPECT_EQ(m_pHero->GetAddAttrLevel(1, g), 0) << int(g);
  EXPECT_EQ(m_pHero->GetAddAttrLevel(1, 5), 2);
  for (WORD slot = 0; slot < 20; ++slot) EXPECT_EQ(m_Wnd.Query(static_cast<WORD>(200 + slot))->m_bShow, 0) << slot;
  // The take effect lands on the grade's slot of the count before, on the shown tab only.
  m_Wnd.PlayTakeEffect(1, 3, 2);
  EXPECT_EQ(m_Wnd.m_nTakeEffectSlot, 7);
  m_Wnd.PlayTakeEffect(2, 1, 0);
  EXPECT_EQ(m_Wnd.m_nTakeEffectSlot, 7);
}

// The free take asks box 81 for the shown tab's attribute; OK sends 270 with the attribute
// type (not the tab id); once today's free take is used there is no box and nothing is sent.
TEST_F(ElixirWindow, FreeTakeAsksBoxEightyOneAndSendsTheAttribute) {
  CVLMClient_GUI_MsgBoxInfo& box = g_Global.m_GUI_Mgr.MsgBoxInfo();
  box.Show(0);
  m_pHero->m_bDanYaoUsed = 0;
  m_Wnd.SelectTab(402);
  Click(419);
  ASSERT_NE(box.m_bShow, 0);
  EXPECT_EQ(box.m_nType, 81);
  EXPECT_NE(box.m_strText.find(L"服用"), std::wstring::npos);
  Sent().clear();
  box.Confirm();
  const std::vector<std::string> sent = SentOfType(270);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].size(), 5u);
  EXPECT_EQ(At<BYTE>(sent[0], 4), 2u);
  box.Show(0);
  m_pHero->m_bDanYaoUsed = 1;
  Sent().clear();
  Click(419);
  EXPECT_EQ(box.m_bShow, 0);
  EXPECT_TRUE(SentOfType(270).empty());
}
