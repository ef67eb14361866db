// The achievements window: the list by category (category 1 open, headers toggle, reached
// lines marked, the first achievement selected on opening), the detail pane (hidden
// achievements, counted and one-time progress, the plain bonus text, the master's and
// spouse's titles escaped) and wearing and taking off a title by C2G 337.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Rich.h"
#include "TableGen_Misc.h"
#include "TableSupport.h"
#include "VLMClient_GUI_ChengJiu.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Feature.h"
#include "VLMCommon_Table_ChengJiu.h"

using namespace actor_player_test;

namespace {

// type, condition, category, category name, goal, condition kind, shown, title.
std::vector<std::wstring> ChengJiuRow(int type, int category, const std::wstring& categoryName, int goal, int kind,
                                      int shown, const std::wstring& title) {
  // The type number is worked into the condition and the type name, so a check can tell which row
  // was shown: type 5 gives 条件5 and 类型5.
  const std::wstring n = std::to_wstring(type);
  return {n,          L"条件" + n,         std::to_wstring(category), categoryName, L"0", L"icon.tga",
          std::to_wstring(goal), std::to_wstring(kind), std::to_wstring(shown), title, L"ff00ff00", L"类型" + n};
}

// Builds the window by hand from the controls the tests read, over freshly written tables and a
// hero with no title worn.
class ChengJiuWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // The rows cover the special cases: 7 has shown 0, 8 sits in category 0, 87 and 91 have a
    // place for a name in their titles, and 300 does not fit in a byte. Category 1's name holds
    // angle brackets, which are markup characters.
    Write("ChengJiu.txt", CVLMClient_Table_ChengJiu::msc_dwColumns,
          {ChengJiuRow(0, 1, L"<成长>", 10, 1001, 1, L"初入江湖"), ChengJiuRow(5, 1, L"<成长>", -1, -1, 1, L"五"),
           ChengJiuRow(6, 2, L"战斗", 3, 1001, 1, L"六"), ChengJiuRow(7, 2, L"战斗", 1, -1, 0, L"不列"),
           ChengJiuRow(8, 0, L"隐藏", 1, -1, 1, L"八"), ChengJiuRow(87, 1, L"<成长>", -1, -1, 1, L"%s的徒弟"),
           ChengJiuRow(91, 1, L"<成长>", -1, -1, 1, L"%s的伴侣"), ChengJiuRow(98, 1, L"<成长>", -1, -1, 1, L"九八"),
           ChengJiuRow(300, 1, L"<成长>", -1, -1, 1, L"三百")});
    g_Global.m_TableChengJiuMgr.Quit();
    ASSERT_TRUE(g_Global.m_TableChengJiuMgr.Init());
    ASSERT_TRUE(tzt::WriteTable("table/common/ChengJiu.txt", tzt::MakeChengJiu()));
    ASSERT_TRUE(CVLMCommon::m_ChengJiuMgr.Init());
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"4104", L"尚未达成", L"0"}, {L"4199", L"plain bonus", L"0"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    g_Global.m_pHero = &m_Hero;
    // 255 stands for no title worn, the same value that is sent when a title is taken off.
    m_Hero.m_byTitleID = 255;
    m_Window.Create(nullptr, 9000, 0);
    CRXGUI_Rich* list = CRXGUI_Rich::NewRich();
    list->m_Cooking.Create(4, 0);
    list->m_Cooking.SetDefault("", 12, 0xffffffff, 200);
    list->SetID(4);
    list->SetSize(200, 60);
    m_Window.Push(4, list);
    // Each control is pushed under the id it was given, because the window and the tests both find
    // it by Query with that id.
    for (WORD id : {40, 150, 50, 120, 60}) {
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->SetID(id);
      text->SetDefault("", 12, 0xffffffff, 300);
      m_Window.Push(id, text);
    }
    CRXGUI_Progress* bar = CRXGUI_Progress::NewProgress();
    bar->SetID(110);
    m_Window.Push(110, bar);
    for (WORD id : {0, 5, 6}) {
      CRXGUI_Button* button = CRXGUI_Button::NewButton();
      button->SetID(id);
      m_Window.Push(id, button);
    }
    m_Window.Show(0);
    // The categories come from the achievement table, so this has to follow the table's Init
    // above.
    m_Window.BuildCategories();
  }
  void TearDown() override {
    g_Global.m_TableChengJiuMgr.Quit();
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Adds to what the hero has already reached and takes nothing away. A test that needs a clean
  // start resets m_ChengJiu first.
  void Reach(std::vector<DWORD> types) {
    for (DWORD t : types) m_Hero.AddChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(t));
  }
  // Packs a control event as the dialogs read it: the control id in the high word of wParam, the
  // event in the high word of lParam. The tests use 1101 for the buttons and 1301 for the category
  // headers.
  int Command(WORD id, WORD event) {
    return m_Window.OnCommand(MAKEWPARAM(9000, id), static_cast<long>(MAKELPARAM(0, event)));
  }
  CRXGUI_Rich* List() { return dynamic_cast<CRXGUI_Rich*>(m_Window.Query(4)); }
  // The achievement lines and headers are children of the list's own m_Cooking, so a Query on the
  // window would not be the way to reach them.
  CRXGUI_Control* InList(WORD id) { return List()->m_Cooking.Query(id); }
  std::wstring Text(WORD id) { return m_Window.m_mapDetail[id]; }
  CRXGUI_Progress* Bar() { return dynamic_cast<CRXGUI_Progress*>(m_Window.Query(110)); }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_ChengJiu m_Window;
};

TEST_F(ChengJiuWindow, TheListShowsTheOpenCategoryAndHeadersToggleIt) {
  // Shown rows only, by category in file order; category 1 open.
  ASSERT_EQ(m_Window.m_Categories.size(), 3u);
  EXPECT_EQ(m_Window.m_Categories[1].vecTypes, (std::vector<DWORD>{0, 5, 87, 91, 98, 300}));
  // Type 7 is also in category 2 but has shown 0, so 6 stands alone. The third category is 0,
  // which holds type 8.
  EXPECT_EQ(m_Window.m_Categories[2].vecTypes, std::vector<DWORD>{6});
  EXPECT_EQ(m_Window.m_Categories[1].dwExpanded, 1u);
  EXPECT_EQ(m_Window.m_Categories[2].dwExpanded, 0u);
  // Reached before the window is shown, so that the lines built on opening already carry the mark.
  Reach({5});
  m_Window.Show(1);
  for (WORD id : {3000, 3001, 3002, 2000, 2005, 2087}) EXPECT_NE(InList(id), nullptr) << id;
  for (WORD c : {0, 1, 2}) {
    auto* box = dynamic_cast<CRXGUI_Container*>(InList(static_cast<WORD>(3000 + c)));
    ASSERT_NE(box, nullptr);
    // Inside the header's container the check box is 1000 plus the category, which is the id that
    // a header click carries.
    EXPECT_NE(box->Query(static_cast<WORD>(1000 + c)), nullptr);
    EXPECT_NE(box->Query(static_cast<WORD>(4000 + c)), nullptr);
  }
  // Type 6 belongs to category 2, which is still closed, so its line does not exist at all rather
  // than being hidden.
  EXPECT_EQ(InList(2006), nullptr);
  auto* header = dynamic_cast<CRXGUI_CheckBox*>(dynamic_cast<CRXGUI_Container*>(InList(3001))->Query(1001));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->IsCheck(), 1);
  // Opening with nothing selected selects type 0 and shows it.
  EXPECT_EQ(m_Window.m_SelectedID, 2000u);
  EXPECT_NE(Text(40).find(L"条件0"), std::wstring::npos);
  // The reached line carries its mark, the master's line its own caption.
  auto* reached = dynamic_cast<CRXGUI_RadioButton*>(InList(2005));
  ASSERT_NE(reached, nullptr);
  EXPECT_NE(reached->m_strText.find(L"【已达成】"), std::wstring::npos);
  auto* master = dynamic_cast<CRXGUI_RadioButton*>(InList(2087));
  ASSERT_NE(master, nullptr);
  EXPECT_NE(master->m_strText.find(L"拜入师门"), std::wstring::npos);
  EXPECT_EQ(master->m_strText.find(L"【已达成】"), std::wstring::npos);
  // A header click opens category 2 and keeps the selection.
  EXPECT_EQ(Command(1002, 1301), 1);
  EXPECT_NE(InList(2006), nullptr);
  EXPECT_EQ(m_Window.m_SelectedID, 2000u);
  // Closing category 1 removes its lines and leaves category 2 open: the headers toggle
  // independently of one another.
  Command(1001, 1301);
  EXPECT_EQ(InList(2000), nullptr);
  EXPECT_NE(InList(2006), nullptr);
  // Esc hides the shown window.
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Window.IsShow(), 0);
}

TEST_F(ChengJiuWindow, TheDetailShowsConditionProgressAndRewards) {
  // Types 0 and 6 have condition kind 1001, whose count follows the level here. Level 15 is past
  // both goals, 10 and 3, so the count stops at the goal. Type 5 has -1 for goal and kind and goes
  // from 0/1 to 1/1 when it is reached.
  m_Hero.SetLevel(15);
  struct Case {
    DWORD type;
    std::vector<DWORD> reached;
    const wchar_t* condition;  // in text 40
    const wchar_t* count;      // in text 120
    DWORD range, pos;
  } cases[] = {
      {0, {}, L"条件0", L"10/10", 10, 10},  // level 15 of 10: the target
      {6, {}, L"条件6", L"3/3", 3, 3},
      {5, {}, L"条件5", L"0/1", 1, 0},
      {5, {5}, L"条件5", L"1/1", 1, 1},
  };
  // The cases share one hero and nothing is reset between them, so type 5 unreached has to come
  // before type 5 reached.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Reach(c.reached);
    m_Window.ShowDetail(c.type);
    EXPECT_NE(Text(40).find(c.condition), std::wstring::npos);
    EXPECT_NE(Text(120).find(c.count), std::wstring::npos) << Text(120);
    EXPECT_EQ(Bar()->m_dwRange, c.range);
    EXPECT_EQ(Bar()->m_dwPos, c.pos);
    EXPECT_NE(Text(150).find(L"称号类型：类型"), std::wstring::npos);
  }
  // A hidden achievement: "?" until reached; the progress keeps the previous selection's.
  m_Window.ShowDetail(8);
  EXPECT_NE(Text(40).find(L"    ?"), std::wstring::npos);
  EXPECT_NE(Text(120).find(L"1/1"), std::wstring::npos);
  // 1/1 and position 1 were left by the last case above, type 5 reached; showing type 8 unreached
  // changed the condition text but not the bar.
  EXPECT_EQ(Bar()->m_dwPos, 1u);
  Reach({8});
  m_Window.ShowDetail(8);
  EXPECT_NE(Text(40).find(L"条件8"), std::wstring::npos);
  // Rewards: prestige, score and the attribute lines; 98 the plain text.
  m_Window.ShowDetail(5);
  EXPECT_NE(Text(60).find(L"声望：50"), std::wstring::npos);
  EXPECT_NE(Text(60).find(L"闪避 +6"), std::wstring::npos);
  m_Window.ShowDetail(98);
  // For type 98 the reward pane takes text 4199 from showinfo.txt in place of the prestige and
  // attribute lines, hence the check below that no prestige appears.
  EXPECT_NE(Text(60).find(L"plain bonus"), std::wstring::npos);
  EXPECT_EQ(Text(60).find(L"声望"), std::wstring::npos);
  // An unlisted or unknown type leaves the pane as it was.
  m_Window.ShowDetail(7);
  m_Window.ShowDetail(9);
  // Type 7 has a row with shown 0 and type 9 has no row; both calls leave the text of 98 standing.
  EXPECT_NE(Text(60).find(L"plain bonus"), std::wstring::npos);
}

TEST_F(ChengJiuWindow, TheSpousesTitleIsEscaped) {
  // The name holds a tag and a bare ampersand, and it is put into the title of type 91 at its %s.
  // Unescaped, it would be read as markup.
  m_Hero.m_strSpouseName = L"<b>伴&";
  Reach({91});
  m_Window.ShowDetail(91);
  EXPECT_EQ(Text(50).find(L"<b>"), std::wstring::npos);
  EXPECT_NE(Text(50).find(L"伴"), std::wstring::npos);
  EXPECT_NE(Text(50).find(L"&amp;"), std::wstring::npos);
}

TEST_F(ChengJiuWindow, WearingSendsTheReachedTitleOnly) {
  // The selection is a line id, 2000 plus the type, and 0 for none. In the case of type 300 the
  // hero has reached 44, because 300 - 256 = 44: a wrapped byte would name a reached title, so a
  // missing range check would show up as a sent message.
  struct Case {
    const char* what;
    DWORD selected;
    std::vector<DWORD> reached;
    DWORD pk;
    BYTE worn;
    int sent;  // the byte sent, -1 nothing
  } cases[] = {
      {"reached", 2005, {5}, 0, 255, 5},
      {"not reached", 2005, {}, 0, 255, -1},
      {"carrying guilt", 2005, {5}, 3, 255, -1},
      {"worn already", 2005, {5}, 0, 5, -1},
      {"master title without a master", 2087, {87}, 0, 255, -1},
      // 300 would wrap to 44 in the byte: never a wrong title.
      {"a type the byte cannot carry", 2300, {44}, 0, 255, -1},
      {"nothing selected", 0, {5}, 0, 255, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sent().clear();
    // Reach only adds, so without this reset the title reached in one case would still count in
    // the next.
    m_Hero.m_ChengJiu.reset();
    Reach(c.reached);
    m_Hero.SetPK(c.pk);
    m_Hero.m_byTitleID = c.worn;
    m_Window.m_SelectedID = c.selected;
    // The click is handled, and 1 returned, whether or not a message goes out.
    EXPECT_EQ(Command(5, 1101), 1);
    const std::vector<std::string> sent = SentOfType(337);
    if (c.sent < 0) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 1u);
    // Four bytes of header and one byte for the title.
    ASSERT_EQ(sent[0].size(), 5u);
    EXPECT_EQ(static_cast<BYTE>(sent[0][4]), c.sent);
  }
  // Taking off: nothing without a worn title, else 255.
  m_Hero.SetPK(0);
  Sent().clear();
  m_Hero.m_byTitleID = 255;
  Command(6, 1101);
  EXPECT_TRUE(SentOfType(337).empty());
  m_Hero.m_byTitleID = 5;
  Command(6, 1101);
  const std::vector<std::string> off = SentOfType(337);
  ASSERT_EQ(off.size(), 1u);
  ASSERT_EQ(off[0].size(), 5u);
  // Taking off uses the same message as wearing, with 255 in place of a title.
  EXPECT_EQ(static_cast<BYTE>(off[0][4]), 255);
}

}  // namespace
