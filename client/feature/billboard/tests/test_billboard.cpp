// The rankings: each board's token rule, the hero's own place, the equipment ids, the
// server's list through the plug, and the leaderboard window's pages, digit images, own-rank
// line, server list and row menu, on a window built as its script builds it (no pictures).
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_BillBoard.h"
#include "VLMClient_GUI_BillBoard.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugBillBoard.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

// The wide form of the UTF-8 name the tests put in their files. The own rank is found by this
// name, so the two spellings must agree.
const wchar_t kBBHero[] = L"英雄";

// Runs the rankings state, the plug, the window and the row menu together. SetUp loads small
// tables and points the global hero and the window chain at this fixture's members, each test
// supplies board files or a 661 message, and TearDown puts the chain back.
class BillBoard : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    // Each text begins with t and its own id, so the written line shows which text was chosen; the
    // first %d takes the hero's place.
    for (int id : {1561, 1562, 1563, 1564, 1565, 1566}) texts.push_back({N(id), L"t" + N(id) + L" %d %d", L"0"});
    texts[1][1] = L"t1562";
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g.m_TableShowInfoMgr.Init());
    // Boards: 10 and 12 of four columns, 13, 14 to 17 of five, 21 and 22 of four; board 19
    // of another group.
    std::vector<std::vector<std::wstring>> boards;
    // A table row is type, name, 0 and group, then eleven widths. Unused widths are 0, so the
    // non-zero ones give the board's column count.
    auto board = [&](int type, int group, std::vector<int> widths) {
      std::vector<std::wstring> row = {N(type), L"b" + N(type), L"0", N(group)};
      for (size_t i = 0; i < 11; ++i) row.push_back(i < widths.size() ? N(widths[i]) : L"0");
      boards.push_back(row);
    };
    for (int t : {10, 12, 18, 21, 22}) board(t, 0, {100, 100, 100, 100});
    for (int t : {13, 14, 15, 16, 17}) board(t, 0, {100, 100, 100, 100, 100});
    board(19, 1, {100, 100});
    Write("BillBoard.txt", CVLMClient_Table_BillBoard::msc_dwColumns, boards);
    ASSERT_TRUE(g.m_TableBillBoardMgr.Init());
    m_nOldServer = g.m_Config.LoginServerID;
    // Server 3 gives the 3_ prefix of the file names, which File, Suffix and the path test spell
    // out.
    g.m_Config.LoginServerID = 3;
    mkdir("billboard", 0755);
    m_Hero.m_strName = kBBHero;
    g.m_pHero = &m_Hero;
    m_pOldWindow = g.m_GUI_Mgr.m_Chain.m_pBillBoard;
    // The test window stands in the chain so that a list delivered by the plug shows up in it
    // without a call from the test.
    g.m_GUI_Mgr.m_Chain.m_pBillBoard = &m_Window;
    m_pOldMenu = g.m_GUI_Mgr.m_Chain.m_pMenu;
    g.m_GUI_Mgr.m_Chain.m_pMenu = &m_Menu;
    Build();
  }
  void TearDown() override {
    // The chain must not keep pointers to the window and menu, which die with the fixture.
    g.m_GUI_Mgr.m_Chain.m_pBillBoard = m_pOldWindow;
    g.m_GUI_Mgr.m_Chain.m_pMenu = m_pOldMenu;
    g.m_Config.LoginServerID = m_nOldServer;
    g.m_TableBillBoardMgr.Quit();
    g.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  // Gives the window the controls its code looks up by id: buttons, text fields, the two lists,
  // tabs and header images. Init runs last, once they are all in place.
  void Build() {
    for (WORD id : {0, 5, 6}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->Create(nullptr, id, 0);
      m_Window.Push(id, b);
    }
    for (WORD id : {2, 7, 8}) {
      CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
      t->Create(id, 0);
      m_Window.Push(id, t);
    }
    for (WORD id : {3, 4}) {
      CRXGUI_Rich* rich = CRXGUI_Rich::NewRich();
      rich->m_Cooking.Create(id, 0);
      rich->m_Cooking.SetDefault("", 12, 0xffffffff, 500);
      rich->SetID(id);
      // The list heights matter to the paging test, whose page counts differ between boards of
      // list 3 and list 4.
      rich->SetSize(500, id == 3 ? 319 : 261);
      m_Window.Push(id, rich);
    }
    std::vector<WORD> radios = {102, 103};
    for (WORD id = 201; id <= 207; ++id) radios.push_back(id);
    for (WORD id : radios) {
      CRXGUI_RadioButton* r = CRXGUI_RadioButton::NewRadioButton();
      r->Create(nullptr, id, 0);
      m_Window.Push(id, r);
    }
    for (WORD id = 301; id <= 308; ++id) {
      CRXGUI_Image* i = CRXGUI_Image::NewImage();
      i->SetID(id);
      m_Window.Push(id, i);
    }
    m_Window.Init();
  }
  // Puts a board's file where LoadRanking reads it. A failed ASSERT here leaves this function
  // alone, and the calling test goes on.
  static void File(DWORD type, const std::string& utf8) {
    FILE* f = std::fopen(("billboard/3_" + Suffix(type)).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    std::fclose(f);
  }
  // Cuts the twelve characters of billboard/3_ off the state's path, so board 17 gives grade.txt.
  // Narrowing character by character holds for ASCII names only.
  static std::string Suffix(DWORD type) {
    const std::wstring file = GetBillBoardFile(type);
    return std::string(file.begin() + static_cast<std::ptrdiff_t>(std::wstring(L"billboard/3_").size()), file.end());
  }
  // A board without rows gives an empty list, so a comparison fails instead of reading through
  // null; the list is static because a reference to it is returned.
  const CVLMClient_BillBoard::ROWS& Rows(DWORD type) {
    static const CVLMClient_BillBoard::ROWS none;
    const CVLMClient_BillBoard::ROWS* rows = State().GetRows(type);
    return rows != nullptr ? *rows : none;
  }
  CVLMClient_BillBoard& State() { return m_Hero.m_BillBoard; }
  std::string PageText() {
    std::string out;
    for (wchar_t c : m_Window.m_strPageText) out.push_back(static_cast<char>(c));
    return out;
  }
  // The container of a row, whose id is 1000 plus the row, or null if the list has none. The list
  // itself must exist, as it is not checked.
  CRXGUI_Container* Box(WORD list, WORD row) {
    auto* rich = dynamic_cast<CRXGUI_Rich*>(m_Window.Query(list));
    return dynamic_cast<CRXGUI_Container*>(rich->m_Cooking.Query(static_cast<WORD>(1000 + row)));
  }
  // Sends a control's event as the window receives it: the id in the high word of wParam, the
  // event in the high word of lParam. Id 5 becomes 0x00050000. The tests use 1101 for buttons,
  // 1301 for tabs and 1303 for row radios.
  void Click(WORD id, WORD event = 1101) {
    m_Window.OnCommand(static_cast<DWORD>(id) << 16, static_cast<long>(static_cast<DWORD>(event) << 16));
  }
  // Builds a 661 message and gives it to the plug. Type, length and count take 8 bytes, then each
  // 40-byte record has its level at 4 and a UTF-16 name at 16. The count is a separate argument so
  // that it can disagree with the records sent.
  void Offer661(DWORD count, size_t records) {
    std::vector<BYTE> bytes(8 + 40 * records, 0);
    const WORD type = 661, length = static_cast<WORD>(bytes.size());
    std::memcpy(&bytes[0], &type, 2);
    std::memcpy(&bytes[2], &length, 2);
    std::memcpy(&bytes[4], &count, 4);
    for (size_t r = 0; r < records; ++r) {
      const DWORD level = static_cast<DWORD>(10 + r);
      std::memcpy(&bytes[8 + 40 * r + 4], &level, 4);
      const char16_t name[] = u"甲<b>";
      std::memcpy(&bytes[8 + 40 * r + 16], name, sizeof name);
    }
    EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(bytes.data())),
              CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  }

  CVLMClient_Global& g = g_Global;
  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_BillBoard m_Window;
  CVLMClient_GUI_BillBoard* m_pOldWindow = nullptr;
  CVLMClient_GUI_Menu m_Menu;
  CVLMClient_GUI_Menu* m_pOldMenu = nullptr;
  CVLMClient_PlugBillBoard m_Plug;
  int m_nOldServer = 0;
};

}  // namespace

TEST_F(BillBoard, PathsAndFilesFollowTheBoard) {
  EXPECT_EQ(GetBillBoardPath(17), "/strength");
  EXPECT_EQ(GetBillBoardPath(18), "/rank/PT2");
  // Board 13 comes by message and has no web path; 99 is no board at all.
  EXPECT_EQ(GetBillBoardPath(13), "");
  EXPECT_EQ(GetBillBoardPath(99), "");
  EXPECT_EQ(GetBillBoardFile(17), L"billboard/3_grade.txt");
  EXPECT_EQ(GetBillBoardFile(21), L"billboard/3_shuangLong.txt");
  EXPECT_EQ(GetBillBoardFile(13), L"billboard/3_");
  // The state's names give the same.
  EXPECT_EQ(CVLMClient_BillBoard::GetBillBoardPath(17), "/strength");
  EXPECT_EQ(CVLMClient_BillBoard::GetBillBoardFile(21), L"billboard/3_shuangLong.txt");
  // Both sides of each colour step: indices count from 0, so 0 to 2 share the first colour, 3 to 9
  // the second, and 10 starts the last.
  const struct {
    DWORD index;
    const wchar_t* colour;
  } colours[] = {{0, L"ffff9600"}, {2, L"ffff9600"}, {3, L"ff00ff00"}, {9, L"ff00ff00"}, {10, L"ffffffff"}};
  for (const auto& c : colours) {
    EXPECT_STREQ(CVLMClient_GUI_BillBoard::GetRankColor(c.index), c.colour) << c.index;
    EXPECT_STREQ(CVLMClient_GUI_BillBoard::GetRankColour(c.index), c.colour) << c.index;
  }
}

TEST_F(BillBoard, EachBoardReadsItsTokensAndFindsTheHero) {
  struct Case {
    DWORD type;
    std::string file;
    std::vector<std::vector<std::wstring>> rows;
    // The expected place: 0 means unknown, 255 not ranked.
    BYTE own;
  };
  const std::string hero = "英雄";
  // Token positions count from 0. The two finals take ten tokens a row, with the name at 3 and the
  // score at 8. On board 21 the row index gives the session: rows 0 and 1 are the first, row 2 the
  // second. On board 15, place 300 cut to a byte would read as 44, so 255 is expected.
  const Case cases[] = {
      // Column-count boards: four tokens a row; the hero's row names his place.
      {10, "1 甲 50 9000 2 " + hero + " 48 8000", {{L"1", L"甲", L"50", L"9000"}, {L"2", kBBHero, L"48", L"8000"}}, 2},
      // A file without him: not ranked; tabs separate like blanks, a short last row is kept.
      {12, "1\t甲\t50\t9000 2 乙", {{L"1", L"甲", L"50", L"9000"}, {L"2", L"乙"}}, 255},
      // Five tokens a row.
      {14, "1 " + hero + " a b 77", {{L"1", kBBHero, L"a", L"b", L"77"}}, 1},
      // Fighting power: tokens 4 and 6 dropped.
      {17, "1 甲 c d x 500 y", {{L"1", L"甲", L"c", L"d", L"500"}}, 255},
      // The final: the place gives the stage.
      {22,
       "1 a b 甲 e f g h 90 j 2 a b 乙 e f g h 80 j 3 a b 丙 e f g h 70 j 4 a b 丁 e f g h 60 j",
       {{L"甲", L"", L"90", L""}, {L"乙", L"", L"80", L"亚军"}, {L"丙", L"", L"70", L"四强"}, {L"丁", L"", L"60", L"八强"}},
       255},
      // The current final: two rows a session.
      {21, "a b c 甲 e f g h 9 j a b c 乙 e f g h 8 j a b c 丙 e f g h 7 j",
       {{L"第1届", L"甲", L"", L"9"}, {L"第1届", L"乙", L"", L"8"}, {L"第2届", L"丙", L"", L"7"}}, 255},
      // A place the byte cannot hold is not a place.
      {15, "300 " + hero + " a b c", {{L"300", kBBHero, L"a", L"b", L"c"}}, 255},
  };
  for (const Case& c : cases) {
    File(c.type, c.file);
    State().LoadRanking(c.type);
    EXPECT_EQ(Rows(c.type), c.rows) << c.type;
    EXPECT_EQ(State().GetOwnRank(c.type), c.own) << c.type;
  }
  // Boards never loaded keep 0 (unknown).
  EXPECT_EQ(State().GetOwnRank(11), 0);
}

TEST_F(BillBoard, TheEquipmentBoardKeepsThePlayerIdsAndAMissingFileKeepsTheRows) {
  // Seven tokens a row: token 4 is dropped and token 6, the player id, is kept apart from the
  // visible cells under the same row index.
  File(16, "1 甲 a b x 88 7001 2 乙 c d y 77 7002");
  State().LoadRanking(16);
  ASSERT_EQ(Rows(16).size(), 2u);
  EXPECT_EQ(Rows(16)[0], (std::vector<std::wstring>{L"1", L"甲", L"a", L"b", L"88"}));
  ASSERT_NE(State().GetEquipID(1), nullptr);
  EXPECT_EQ(*State().GetEquipID(0), 7001u);
  EXPECT_EQ(*State().GetEquipID(1), 7002u);
  EXPECT_EQ(State().GetEquipID(2), nullptr);
  // Loading with the file gone must leave the two earlier rows in place.
  std::remove("billboard/3_equip_ranking.txt");
  State().LoadRanking(16);
  EXPECT_EQ(Rows(16).size(), 2u);
  // A board without its description row changes nothing.
  File(11, "1 甲");
  State().LoadRanking(11);
  EXPECT_EQ(State().GetRows(11), nullptr);
}

TEST_F(BillBoard, TheServerListTakesOnlyWholeRecordsAndIsLaidOutInTheList) {
  Offer661(5, 2);  // claims five, two arrived
  ASSERT_EQ(State().m_vecServerRanking.size(), 2u);
  EXPECT_EQ(State().m_vecServerRanking[1].dwLevel, 11u);
  // The message alone switches the window to board 13 and opens it.
  EXPECT_EQ(m_Window.m_dwBoard, 13u);
  EXPECT_TRUE(m_Window.IsShow());
  EXPECT_TRUE(m_Window.Query(3)->m_bShow != 0);
  ASSERT_NE(Box(3, 1), nullptr);
  // The name's markup is escaped inside its CDATA section.
  ASSERT_NE(Box(3, 0)->Query(2001), nullptr);
  // Cell ids start at 2000, so 2001 is the second cell of row 0, the name, in the colour of the
  // first places.
  const std::wstring name = m_Window.m_mapCells[2001];
  EXPECT_NE(name.find(L"<![CDATA[甲<b>]]>"), std::wstring::npos);
  EXPECT_NE(name.find(L"ffff9600"), std::wstring::npos);
  // A count of none and a message cut in its count.
  Offer661(0, 1);
  EXPECT_TRUE(State().m_vecServerRanking.empty());
  // 0x0295 is 661 in little-endian order. The length of 6 leaves two of the count's four bytes, so
  // the read fails, yet the message still counts as handled.
  std::vector<BYTE> cut = {0x95, 0x02, 6, 0, 1, 0};
  EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(cut.data())),
            CVLMCommon_Plug::PROCESS_MSG_HANDLED);
  std::vector<BYTE> other = {0x94, 0x01, 4, 0};  // 404 is not the plug's
  EXPECT_EQ(m_Plug.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(other.data())),
            CVLMCommon_Plug::PROCESS_MSG_NOT_MINE);
}

TEST_F(BillBoard, PagesFollowTheRowsAndTheRowsPerPage) {
  struct Case {
    DWORD board;
    size_t rows;
    DWORD pages;
  };
  // Board 17 fits 8 rows on its first page and 11 on later ones: 8 + 11 = 19 fills two pages, and
  // 40 needs four. Board 21 fits 9 a page, so 23 rows need three. Board 22 fits 7, then 9: 16 rows
  // fill two pages and 17 start a third. No rows still make one page.
  const Case cases[] = {{17, 8, 1}, {17, 9, 2}, {17, 19, 2}, {17, 40, 4}, {21, 9, 1},
                        {21, 23, 3}, {21, 0, 1}, {22, 7, 1}, {22, 16, 2}, {22, 17, 3}};
  for (const Case& c : cases) EXPECT_EQ(m_Window.PagesFor(c.board, c.rows), c.pages) << c.board << " " << c.rows;
  std::string file;
  for (int r = 1; r <= 40; ++r) file += std::to_string(r) + " 某 c d x " + std::to_string(1000 + r) + " y ";
  File(17, file);
  State().LoadRanking(17);
  m_Window.FillRanking(17);
  EXPECT_NE(PageText().find("1/4"), std::string::npos);
  // Five clicks on four pages: the page index counts from 0 and stops at 3, shown as 4/4.
  for (int i = 0; i < 5; ++i) Click(5);
  EXPECT_EQ(m_Window.m_dwPage, 3u);
  EXPECT_NE(PageText().find("4/4"), std::string::npos);
  Click(6);
  EXPECT_NE(PageText().find("3/4"), std::string::npos);
}

TEST_F(BillBoard, TopRowsShowDigitImagesOnlyForDigitsAndBoardTwelveKeepsText) {
  File(17, "1 甲 c d x 507 y 2 乙 c d x 12a y 3 丙 c d x 9 y 4 丁 c d x 88 y");
  State().LoadRanking(17);
  m_Window.FillRanking(17);
  CRXGUI_Container* first = Box(3, 0);
  ASSERT_NE(first, nullptr);
  // Row 0: no cell in column 0, three digit images of their own ids, apart from the cells.
  for (WORD i = 0; i < 3; ++i) EXPECT_NE(first->Query(static_cast<WORD>(5000 + i)), nullptr);
  EXPECT_EQ(first->Query(5003), nullptr);
  // The first digit of 507 is 5, and each digit's picture is 16 wide, starting from 782. Ids
  // advance by 16 a row, so row 1 would start at 5016.
  auto* digit = dynamic_cast<CRXGUI_Image*>(first->Query(5000));
  ASSERT_NE(digit, nullptr);
  EXPECT_EQ(digit->Sub(0)->left, 782 + 16 * 5);
  // Row 1's "12a" is no number: drawn as text.
  EXPECT_EQ(Box(3, 1)->Query(5016), nullptr);
  // Row 3 is no top row: its column 0 is a text cell.
  bool textInRow3 = false;
  // Looks for the cell by its markup, since its id depends on how many cells came before; the
  // query on the box limits the match to row 3.
  for (const auto& cell : m_Window.m_mapCells)
    textInRow3 = textInRow3 || (Box(3, 3)->Query(cell.first) != nullptr &&
                                cell.second.find(L"<char>4</char>") != std::wstring::npos);
  EXPECT_TRUE(textInRow3);
  // Names from the file are escaped.
  File(12, "1 <a&b> 50 9000");
  State().LoadRanking(12);
  m_Window.FillRanking(12);
  bool escaped = false;
  for (const auto& cell : m_Window.m_mapCells) escaped = escaped || cell.second.find(L"&lt;a&amp;b&gt;") != std::wstring::npos;
  EXPECT_TRUE(escaped);
  // 9000 is all digits in a top row, so the board alone is the reason no digit image appears.
  File(12, "1 甲 50 9000");
  State().LoadRanking(12);
  m_Window.FillRanking(12);
  EXPECT_EQ(Box(3, 0)->Query(5000), nullptr);
}

TEST_F(BillBoard, TheOwnRankLineFollowsTheBoard) {
  // Reads the line anew at each call, after each FillRanking.
  auto line = [&] { return m_Window.m_strOwnLine; };
  File(14, "1 甲 a b c 2 英雄 a b c");
  State().LoadRanking(14);
  m_Window.FillRanking(14);
  // The hero is second in the file, and his place fills the text's first %d.
  EXPECT_NE(line().find(L"t1561 2"), std::wstring::npos);
  File(14, "1 甲 a b c");
  State().LoadRanking(14);
  m_Window.FillRanking(14);
  EXPECT_NE(line().find(L"t1562"), std::wstring::npos);
  File(17, "1 甲 c d x 5 y");
  State().LoadRanking(17);
  m_Window.FillRanking(17);
  EXPECT_NE(line().find(L"t1564"), std::wstring::npos);
  // Unknown (never loaded): the line is empty.
  m_Window.FillRanking(10);
  EXPECT_EQ(line().find(L"t15"), std::wstring::npos);
}

TEST_F(BillBoard, TabsSwitchBoardsAndTheRowMenuOpensOnlyWhereItMay) {
  File(16, "1 甲 a b x 88 7001 2 乙 c d y 77 7002 3 丙 c d y 66 7003");
  State().LoadRanking(16);
  File(18, "1 甲 50 3");
  State().LoadRanking(18);
  // Tab 202 leads to board 16 and shows header 302. The rows were loaded into the state
  // beforehand, so the menu clicks below have names and ids to use.
  Click(202, 1301);
  EXPECT_EQ(m_Window.m_dwBoard, 16u);
  EXPECT_EQ(m_Window.m_dwLoaded, 0u);
  EXPECT_TRUE(m_Window.Query(302)->m_bShow != 0);
  // Radio 1102 is row 2, counted from 1100; its name comes from the row and its id from the
  // equipment ids.
  Click(1102, 1303);
  EXPECT_EQ(m_Menu.m_dwTargetID, 7003u);
  EXPECT_EQ(m_Menu.m_strTargetName, L"丙");
  // Cleared so that a menu opened by the next click would show.
  m_Menu.m_dwTargetID = 0;
  Click(1105, 1303);  // no row 5
  EXPECT_EQ(m_Menu.m_dwTargetID, 0u);
  Click(205, 1301);
  EXPECT_EQ(m_Window.m_dwBoard, 18u);
  m_Menu.m_strTargetName.clear();
  // Row 0 exists on board 18, so the empty name shows that this board opens no menu.
  Click(1100, 1303);
  EXPECT_TRUE(m_Menu.m_strTargetName.empty());
  // The final's tab shows the second list and its sub-tabs; a board of another group is not
  // switched to.
  Click(206, 1301);
  EXPECT_EQ(m_Window.m_dwBoard, 22u);
  EXPECT_TRUE(m_Window.Query(4)->m_bShow != 0);
  EXPECT_TRUE(m_Window.Query(102)->m_bShow != 0);
  m_Window.Refresh(19);
  EXPECT_EQ(m_Window.m_dwBoard, 22u);
  // Esc hides; the close button too.
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_FALSE(m_Window.IsShow());
}
