// Grids: row buttons in one radio group, cells with their ids laid out in columns, cell
// markup, emptied rows, the mouse, moves and the lifetime of cells and buttons.
#include <vector>

#include "RXGUI_Dialog.h"
#include "RXGUI_ListCtrl.h"
#include "test_rich_fixture.h"

using tzft::Pos;

namespace {

class Grids : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_ListCtrl grid;
  // Row buttons of 80 x 20 (four state cells stacked in an 80 x 80 area).
  RECT sub{0, 0, 79, 79};
  void SetUp() override {
    ASSERT_EQ(grid.Create(8, env.Wnd()), 1);
    grid.SetPos(10, 30);
    env.Commands();
  }
  // Five rows, columns 26, 66, 66.
  void Build() {
    grid.SetRowButtons(5, nullptr, &sub, 0);
    grid.SetColumns({26, 66, 66}, "arial", 12, 0xFFFFFFFFu);
  }
};

}  // namespace

TEST_F(Grids, RowButtonsAndCellIds) {
  EXPECT_EQ(grid.m_dwType, 17u);
  EXPECT_EQ(grid.Width(), 0u);
  EXPECT_EQ(grid.Height(), 0u);
  Build();
  EXPECT_EQ(grid.m_byRows, 5);
  EXPECT_EQ(grid.m_byColumns, 3);
  EXPECT_EQ(grid.Width(), 80u);
  EXPECT_EQ(grid.Height(), 100u);
  ASSERT_EQ(grid.m_vRowButton.size(), 5u);
  ASSERT_EQ(grid.m_vCell.size(), 5u);
  for (BYTE r = 0; r < 5; ++r) {
    CRXGUI_RadioButton* b = grid.m_vRowButton[r];
    EXPECT_EQ(b->m_wID, r);
    EXPECT_EQ(b->m_dwWnd, env.Wnd());
    EXPECT_EQ(b->m_pPin, &grid.m_dwRadio);
    EXPECT_EQ(b->m_nX, 10);
    EXPECT_EQ(b->m_nY, 30 + 20 * r);
    ASSERT_EQ(grid.m_vCell[r].size(), 3u);
    for (BYTE c = 0; c < 3; ++c) {
      CRXGUI_Cooking* cell = grid.m_vCell[r][c];
      EXPECT_EQ(cell->m_wID, r * 100 + c + 1000) << int(r) << " " << int(c);
      EXPECT_EQ(cell->m_dwWnd, 0u);
      EXPECT_EQ(cell->m_pDialog, nullptr);
      EXPECT_TRUE(cell->m_bShow);
    }
  }
  // Cell (2, 1) stands 26 pixels right of row button 2 and is 66 wide.
  CRXGUI_Cooking* cell = grid.Cell(2, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->m_nX, grid.m_vRowButton[2]->m_nX + 26);
  EXPECT_EQ(cell->m_nY, grid.m_vRowButton[2]->m_nY);
  EXPECT_EQ(cell->m_dwWidth, 66u);
  EXPECT_EQ(grid.Cell(2, 2)->m_nX, 10 + 26 + 66);
  EXPECT_EQ(grid.Cell(5, 0), nullptr);
  EXPECT_EQ(grid.Cell(0, 3), nullptr);
  // Buttons with a texture are created with it.
  CRXGUI_ListCtrl textured;
  textured.Create(9, 0);
  textured.SetRowButtons(2, "gui/row.tga", &sub, 0);
  EXPECT_EQ(textured.m_vRowButton[1]->m_strTexture, "gui/row.tga");
  EXPECT_EQ(textured.m_vRowButton[1]->m_wID, 1);
  EXPECT_EQ(textured.Height(), 40u);
}

TEST_F(Grids, ValuesOnlyInsideTheGrid) {
  Build();
  grid.SetValue(1, 1, L"<Root><div><char>ab</char></div></Root>");
  CRXGUI_Cooking* cell = grid.Cell(1, 1);
  EXPECT_EQ(tzft::Chars(*cell).size(), 2u);
  EXPECT_EQ(cell->Width(), 66u);
  EXPECT_EQ(cell->Height(), 20u);  // the row button's height
  // Outside the rows or the columns: nothing.
  grid.SetValue(5, 0, L"<Root><div><char>x</char></div></Root>");
  grid.SetValue(0, 3, L"<Root><div><char>x</char></div></Root>");
  for (auto& row : grid.m_vCell)
    for (CRXGUI_Cooking* c : row) {
      if (c == cell) continue;
      EXPECT_EQ(c->m_Lines.Count(), 0u) << c->m_wID;
    }
  // Emptying a row; rows outside are ignored.
  grid.SetValue(1, 0, L"<Root><div><char>y</char></div></Root>");
  grid.ClearOneRowValue(9);
  EXPECT_EQ(cell->m_Lines.Count(), 1u);
  grid.ClearOneRowValue(1);
  EXPECT_EQ(cell->m_Lines.Count(), 0u);
  EXPECT_EQ(grid.Cell(1, 0)->m_Lines.Count(), 0u);
}

TEST_F(Grids, FewerColumnsHideCellsAndMoreShowThemAgainEmptied) {
  Build();
  CRXGUI_Cooking* third = grid.Cell(2, 2);
  grid.SetValue(2, 2, L"<Root><div><char>z</char></div></Root>");
  grid.SetColumns({30, 40}, "arial", 12, 0xFF00FF00u);
  EXPECT_EQ(grid.m_byColumns, 2);
  ASSERT_EQ(grid.m_vCell[2].size(), 3u);
  EXPECT_EQ(grid.m_vCell[2][2], third);  // kept, hidden
  EXPECT_FALSE(third->m_bShow);
  EXPECT_EQ(grid.Cell(2, 2), nullptr);
  EXPECT_EQ(grid.Cell(2, 1)->m_nX, 40);
  EXPECT_EQ(grid.Cell(2, 1)->m_dwColor, 0xFF00FF00u);
  grid.SetColumns({26, 66, 66}, "arial", 12, 0xFFFFFFFFu);
  EXPECT_EQ(grid.m_vCell[2][2], third);
  EXPECT_TRUE(third->m_bShow);
  EXPECT_EQ(third->m_Lines.Count(), 0u);
  // A fourth column adds one cell to every row, with the next id.
  grid.SetColumns({10, 10, 10, 10}, "arial", 12, 0xFFFFFFFFu);
  EXPECT_EQ(grid.Cell(4, 3)->m_wID, 4 * 100 + 3 + 1000);
}

TEST_F(Grids, RowButtonsSelectTheRow) {
  Build();
  // Clicking row button 3 checks it and makes it the group's value.
  EXPECT_EQ(grid.OnLButtonDown(MK_LBUTTON, Pos(15, 30 + 60 + 5)), 1);
  EXPECT_EQ(grid.m_dwRadio, 3u);
  EXPECT_EQ(grid.GetRadioIndex(3), 3);
  EXPECT_EQ(grid.GetRadioIndex(77), 0xFF);
  grid.Draw(0.0, 0, nullptr);
  for (BYTE r = 0; r < 5; ++r) EXPECT_EQ(grid.m_vRowButton[r]->IsCheck(), r == 3) << int(r);
  const std::vector<std::pair<uint32_t, uint32_t>> events = env.Commands();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first >> 16, 3u);  // the row button's id
  EXPECT_EQ(tzft::EventCode(events[0].second), 1301u);
  // Outside every row: nothing.
  EXPECT_EQ(grid.OnLButtonDown(0, Pos(15, 200)), 0);
  // A link in a cell takes the press before the row button under it.
  grid.SetValue(0, 1, L"<Root><div><char ClickID = 4 Data = 12>WWWW</char></div></Root>");
  EXPECT_EQ(grid.OnLButtonDown(0, Pos(36 + 3, 30 + 6)), 1);
  EXPECT_EQ(grid.m_dwRadio, 3u);
  EXPECT_EQ(grid.OnLButtonUp(0, Pos(36 + 3, 30 + 6)), 1);
  EXPECT_TRUE(env.Commands().empty());  // cells post nothing
  // The other handlers reach the buttons too; a hidden grid takes nothing.
  EXPECT_EQ(grid.OnRButtonDown(0, Pos(15, 30 + 25)), 1);
  EXPECT_EQ(grid.OnMouseMove(0, Pos(15, 30 + 25)), 1);
  EXPECT_EQ(grid.OnMouseMove(0, Pos(500, 500)), 0);
  grid.Show(0);
  EXPECT_EQ(grid.OnLButtonDown(0, Pos(15, 30 + 25)), 0);
  EXPECT_EQ(grid.OnMouseMove(0, Pos(15, 30 + 25)), 0);
}

TEST_F(Grids, MovesPushAndLifetime) {
  Build();
  grid.SetPos(20, 40);
  EXPECT_EQ(grid.m_vRowButton[4]->m_nX, 20);
  EXPECT_EQ(grid.m_vRowButton[4]->m_nY, 40 + 80);
  EXPECT_EQ(grid.Cell(4, 2)->m_nX, 20 + 26 + 66);
  EXPECT_EQ(grid.Cell(4, 2)->m_nY, 40 + 80);
  // Pushed into a dialog: the buttons get it, the cells do not.
  CRXGUI_Dialog dialog;
  dialog.Create(nullptr, 2, 0);
  grid.OnPush(&dialog);
  EXPECT_EQ(grid.m_pDialog, &dialog);
  EXPECT_EQ(grid.m_vRowButton[0]->m_pDialog, &dialog);
  EXPECT_EQ(grid.Cell(0, 0)->m_pDialog, nullptr);
  grid.m_pDialog = nullptr;
  // Copies take the counts and the selection, never cells or buttons.
  grid.m_dwRadio = 2;
  CRXGUI_ListCtrl copy(grid);
  EXPECT_EQ(copy.m_byRows, 5);
  EXPECT_EQ(copy.m_byColumns, 3);
  EXPECT_EQ(copy.m_dwRadio, 2u);
  EXPECT_TRUE(copy.m_vRowButton.empty());
  EXPECT_TRUE(copy.m_vCell.empty());
  EXPECT_EQ(copy.Cell(0, 0), nullptr);
  copy = grid;
  EXPECT_TRUE(copy.m_vCell.empty());
  // New row buttons discard every cell; until new columns come, cells are not there
  // (the column count is kept).
  grid.SetRowButtons(3, nullptr, &sub, 0);
  EXPECT_EQ(grid.m_byColumns, 3);
  EXPECT_TRUE(grid.m_vCell.empty());
  grid.SetValue(0, 0, L"<Root><div><char>x</char></div></Root>");
  grid.ClearOneRowValue(0);
  EXPECT_EQ(grid.Cell(0, 0), nullptr);
  grid.Draw(0.0, 0, nullptr);
  grid.SetColumns({26}, "arial", 12, 0xFFFFFFFFu);
  EXPECT_NE(grid.Cell(2, 0), nullptr);
  EXPECT_EQ(grid.Height(), 60u);
  // Release frees both and keeps the counts.
  grid.Release();
  EXPECT_TRUE(grid.m_vRowButton.empty());
  EXPECT_TRUE(grid.m_vCell.empty());
  EXPECT_EQ(grid.m_byRows, 3);
  EXPECT_EQ(grid.Width(), 0u);
  CRXGUI_ListCtrl* made = CRXGUI_ListCtrl::NewListCtrl();
  made->Create(1, 0);
  made->SetRowButtons(2, nullptr, &sub, 0);
  made->SetColumns({5, 5}, "arial", 12, 0xFFFFFFFFu);
  RX_DELETE(made);  // its cells and buttons go with it
}
