// The table layout: rows and cells of pixels and percentages, alignment, rejected rows and
// cells, the root's checks, reloading, and the outlines it draws.
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Layout.h"
#include "RXKernel_String.h"
#include "RXGraphics_FontMgr.h"
#include "test_gui_fixture.h"
#include "test_sprite_queue.h"
#include "TestSupport.h"

namespace {

class LayoutTest : public tzft::GuiTest {
protected:
  int Load(const std::string& name, const std::string& xml) {
    const std::string path = dir / name;
    EXPECT_TRUE(tzt::WriteFile(path, xml));
    return layout.Load(tzp::Utf8ToWide(path).c_str());
  }
  // The cells as name -> {left, top, right, bottom, valign}.
  std::vector<std::pair<std::wstring, std::vector<long>>> Cells() {
    std::vector<std::pair<std::wstring, std::vector<long>>> out;
    for (const auto& c : layout.m_mapRange)
      out.push_back({c.first, {c.second.rc.left, c.second.rc.top, c.second.rc.right, c.second.rc.bottom,
                               static_cast<long>(c.second.dwVAlign)}});
    return out;
  }
  using Cell = std::pair<std::wstring, std::vector<long>>;

  CRXGUI_Layout layout;
};

TEST_F(LayoutTest, TheDataFoldersExampleLaysOutItsCells) {
  const std::string path = std::string(tzt::SourceDir()) + "/data/gui/layout/Example.xml";
  ASSERT_EQ(layout.Load(tzp::Utf8ToWide(path).c_str()), 1);
  // Cells in name order: the row's three cells, the rest of the table under the row.
  const std::vector<Cell> want = {
      {L"body", {0, 100, 800, 600, 2}},
      {L"header_left", {0, 0, 200, 100, 0}},
      {L"header_middle", {200, 0, 500, 100, 0}},  // half of the 600 pixels left
      {L"header_right", {500, 0, 800, 100, 1}},
  };
  EXPECT_EQ(Cells(), want);
}

TEST_F(LayoutTest, NamesCaseAndNestingAsWritten) {
  ASSERT_EQ(Load("nest.xml", "<ROOT Width = '300' HEIGHT = '200'>"
                             "<TR Height='50%' VAlign='BOTTOM'><group><Td width='25%'>a</Td><td valign=Center>b</td>"
                             "</group></TR>"
                             "<tr valign='top'><td width='100'><tr height='10'>c</tr><tr valign='top'>d</tr></td><td valign='top'>e</td></tr>"
                             "<note></note></ROOT>"),
            1);
  const std::vector<Cell> want = {
      {L"a", {0, 0, 75, 100, 2}},     // a quarter of 300, in the bottom-aligned half
      {L"b", {75, 0, 300, 100, 1}},   // the rest of the row
      {L"c", {0, 100, 100, 110, 0}},  // rows inside a cell divide it from its top
      {L"d", {0, 110, 100, 200, 0}},
      {L"e", {100, 100, 300, 200, 0}},
  };
  EXPECT_EQ(Cells(), want);  // the childless "note" without text stores nothing
}

TEST_F(LayoutTest, RejectedRowsAndCellsSkipThemselvesAndWhatFollows) {
  struct Case {
    const char* body;
    std::vector<std::wstring> kept;
  };
  const Case cases[] = {
      {"<tr height='10'><td>x</td><td width='5'>y</td></tr><tr valign='top'>z</tr>", {L"z"}},  // td without attributes
      {"<tr height='10'><td width='5'>x</td><td align='left'>y</td><td width='5'>w</td></tr><tr valign='top'>z</tr>",
       {L"x", L"z"}},                                                                // an unknown attribute
      {"<tr height='10'><td width='5' valign='top'>x</td></tr><tr>y</tr><tr valign='top'>z</tr>", {L"x"}},  // tr without any
      {"<tr height='10' width='5'>x</tr><tr height='10'>y</tr>", {}},  // width belongs to cells
  };
  for (const Case& c : cases) {
    layout.Release();
    ASSERT_EQ(Load("reject.xml", std::string("<root width='100' height='100'>") + c.body + "</root>"), 1) << c.body;
    std::vector<std::wstring> names;
    for (const auto& cell : layout.m_mapRange) names.push_back(cell.first);
    EXPECT_EQ(names, c.kept) << c.body;
  }
}

TEST_F(LayoutTest, RootChecksAndFilesThatCannotBeRead) {
  EXPECT_EQ(Load("no-root.xml", "<table width='10' height='10'><tr height='5'>a</tr></table>"), 0);
  EXPECT_EQ(Load("no-attributes.xml", "<root><tr height='5'>a</tr></root>"), 0);
  EXPECT_EQ(Load("broken.xml", "<root width='10' height='10'><tr height='5'>a</tr>"), 0);
  EXPECT_EQ(Load("empty.xml", ""), 0);
  // Nesting the XML reader would follow one call level per element, plain or hidden in an
  // unknown node that ends at its first '>', and an element of 100,000 attributes.
  std::string deep, hidden = "<root width='10' height='10'><tr><!x \"", wide = "<root width='10' height='10'><tr";
  for (int i = 0; i < 100000; ++i) deep += "<tr>";
  for (int i = 0; i < 100000; ++i) hidden += "<td>";
  for (int i = 0; i < 100000; ++i) wide += " a" + std::to_string(i) + "='1'";
  EXPECT_EQ(Load("deep.xml", "<root width='10' height='10'>" + deep + "</root>"), 0);
  EXPECT_EQ(Load("hidden.xml", hidden + "\"></tr></root>"), 0);
  EXPECT_EQ(Load("wide.xml", wide + "/></root>"), 0);
  EXPECT_EQ(layout.Load((tzp::Utf8ToWide(dir.Path()) + L"/missing.xml").c_str()), 0);
  EXPECT_EQ(layout.Load(nullptr), 0);
  EXPECT_TRUE(layout.m_mapRange.empty());

  // A single attribute gives the height 0; a first attribute other than width gives the
  // width 0, and then the second is not read as the height.
  ASSERT_EQ(Load("width.xml", "<root width='40'><td width='50%'>a</td></root>"), 1);
  EXPECT_EQ(Cells(), (std::vector<Cell>{{L"a", {0, 0, 20, 0, 0}}}));
  layout.Release();
  ASSERT_EQ(Load("swapped.xml", "<root height='40' width='30'><td valign='top'>a</td></root>"), 1);
  EXPECT_EQ(Cells(), (std::vector<Cell>{{L"a", {0, 0, 0, 0, 0}}}));
}

TEST_F(LayoutTest, ALaterFileOverwritesCellsOfTheSameName) {
  ASSERT_EQ(Load("one.xml", "<root width='100' height='50'><td width='10'>a</td><td valign='top'>b</td></root>"), 1);
  ASSERT_EQ(Load("two.xml", "<root width='200' height='60'><td width='30'>a</td><td width='5'>c</td></root>"), 1);
  const std::vector<Cell> want = {
      {L"a", {0, 0, 30, 60, 0}},
      {L"b", {10, 0, 100, 50, 0}},
      {L"c", {30, 0, 35, 60, 0}},
  };
  EXPECT_EQ(Cells(), want);
}

TEST_F(LayoutTest, SizesOutOfRangeStayInsideTheCoordinates) {
  ASSERT_EQ(Load("big.xml", "<root width='100' height='100'><td width='99999999999'>a</td>"
                            "<td width='-5'>b</td></root>"),
            1);
  ASSERT_EQ(layout.m_mapRange.size(), 2u);
  EXPECT_EQ(layout.m_mapRange[L"a"].rc.right, 0x7FFFFFFF);  // held, not wrapped
  // The first cell covers the table, so nothing is left for the second.
  EXPECT_EQ(Cells()[1], (Cell{L"b", {0, 0, -5, 0, 0}}));
}

TEST_F(LayoutTest, CellNamesComeFromTheAnsiCodePage) {
  std::string name;
  CRXKernel_String::Unicode2Ansi(L"登录框", name);
  ASSERT_EQ(Load("zh.xml", "<root width='10' height='10'><td width='4'>" + name + "</td></root>"), 1);
  ASSERT_EQ(layout.m_mapRange.count(L"登录框"), 1u);
}

TEST_F(LayoutTest, DrawOutsideOutlinesEveryCellWithItsName) {
  CRXGraphics_FontMgr fonts;
  ASSERT_EQ(fonts.Init(), 1);
  CRXGraphics_Font_Face* face = fonts.QueryFace("arial", 10);
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(Load("draw.xml", "<root width='60' height='40'><tr height='20'><td width='30'>a</td>"
                             "<td valign='bottom'>b</td></tr><tr valign='center'>c</tr></root>"),
            1);
  tzft::ClearSprites();
  layout.DrawOutside(face);
  std::vector<tzft::Sprite> outlines;
  size_t glyphs = 0;
  for (const tzft::Sprite& s : tzft::Queued(nullptr)) {
    if (s.op == CRXGraphics_SpriteMgr::DRAWOP_LINE)
      outlines.push_back(s);
    else
      ++glyphs;
  }
  ASSERT_EQ(outlines.size(), 3u);
  const float want[3][4] = {{0, 0, 30, 20}, {30, 0, 60, 20}, {0, 20, 60, 40}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(outlines[i].x0, want[i][0]) << i;
    EXPECT_EQ(outlines[i].y0, want[i][1]) << i;
    // An outline runs on the rectangle's last pixels.
    EXPECT_EQ(outlines[i].Width(), want[i][2] - want[i][0] - 1) << i;
    EXPECT_EQ(outlines[i].Height(), want[i][3] - want[i][1] - 1) << i;
    EXPECT_EQ(outlines[i].colour, 0x80FF00FFu) << i;
  }
  EXPECT_EQ(glyphs, 3u);  // one yellow letter a cell
  tzft::ClearSprites();
  fonts.Quit();
}

}  // namespace
