// Framed images: nine pieces read from their markup into three rows, stretched to a size
// (corners fixed, edges one way, the centre both), placed as rich text and drawn.
#include <string>
#include <vector>

#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "test_rich_fixture.h"
#include "test_sprite_queue.h"

using tzft::Lines;

namespace {

// One piece: id and its rectangle (right and bottom inclusive), attribute names cut short
// where the reader allows it.
std::string Piece(int id, int left, int top, int right, int bottom) {
  return "<control ID = " + std::to_string(id) + " Path = \"gui/frame.tga\" L = " + std::to_string(left) +
         " Right = " + std::to_string(right) + " T = " + std::to_string(top) + " B = " + std::to_string(bottom) +
         " HV = 0/>";
}

// Three rows of three: corners w x h, middles mw wide and mh high; ids 1 to count.
std::string Frame(int count, int w = 8, int h = 8, int mw = 8, int mh = 8) {
  std::string s = "<Frame><note/>";
  const int widths[3] = {w, mw, w};
  const int heights[3] = {h, mh, h};
  int top = 0;
  for (int i = 0; i < count; ++i) {
    const int col = i % 3, row = (i / 3) % 3;
    int left = 0;
    for (int c = 0; c < col; ++c) left += widths[c];
    top = 0;
    for (int r = 0; r < row; ++r) top += heights[r];
    s += i == 4 ? "<CONTROL" + Piece(i + 1, left, top, left + widths[col] - 1, top + heights[row] - 1).substr(8)
                : Piece(i + 1, left, top, left + widths[col] - 1, top + heights[row] - 1);
  }
  return s + "</Frame>";
}

CRXGUI_Image* At(CRXGUI_Merge& m, size_t row, DWORD i) {
  std::vector<CRXGUI_Cooking_Line*> lines = Lines(m);
  if (row >= lines.size() || i >= lines[row]->m_vControl.Size()) return nullptr;
  return static_cast<CRXGUI_Image*>(lines[row]->m_vControl.Data()[i]->m_pControl);
}

class Merges : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_Merge m;
};

}  // namespace

TEST_F(Merges, NinePiecesStretchToTheFrameSize) {
  ASSERT_EQ(m.Create(Frame(9).c_str(), 5, env.Wnd()), 1);
  EXPECT_EQ(m.m_dwType, 18u);
  EXPECT_EQ(m.m_wID, 5);
  ASSERT_EQ(m.m_Lines.Count(), 3u);
  for (size_t r = 0; r < 3; ++r) {
    ASSERT_EQ(Lines(m)[r]->m_vControl.Size(), 3u);
    ASSERT_EQ(Lines(m)[r]->m_vElement.Size(), 3u);
    for (DWORD i = 0; i < 3; ++i) {
      EXPECT_EQ(At(m, r, i)->m_dwType, 6u);
      EXPECT_EQ(At(m, r, i)->m_wID, r * 3 + i + 1);
      EXPECT_EQ(At(m, r, i)->m_dwWnd, env.Wnd());
      EXPECT_EQ(At(m, r, i)->m_strTexture, "gui/frame.tga");
    }
  }
  EXPECT_EQ(At(m, 1, 1)->Sub(0)->left, 8);
  EXPECT_EQ(At(m, 1, 1)->Sub(0)->bottom, 15);
  m.ChangeMergeImage(100, 60, 1);
  EXPECT_EQ(At(m, 0, 1)->Width(), 84u);
  EXPECT_EQ(At(m, 2, 1)->Width(), 84u);
  EXPECT_EQ(Lines(m)[1]->m_dwHeight, 44u);
  EXPECT_EQ(At(m, 1, 1)->Width(), 84u);
  EXPECT_EQ(At(m, 1, 1)->Height(), 44u);
  EXPECT_EQ(At(m, 1, 0)->Width(), 8u);
  EXPECT_EQ(At(m, 1, 0)->Height(), 44u);
  EXPECT_EQ(At(m, 0, 0)->Width(), 8u);
  EXPECT_EQ(At(m, 0, 0)->Height(), 8u);
  EXPECT_EQ(m.Width(), 100u);
  EXPECT_EQ(m.Height(), 60u);
  EXPECT_EQ(m.m_dwHeight, 60u);
  // Placed row by row from the corner, each piece on its row's bottom.
  struct Case {
    size_t row;
    DWORD i;
    int x, y;
  } places[] = {{0, 0, 0, 0}, {0, 1, 8, 0}, {0, 2, 92, 0}, {1, 1, 8, 8}, {1, 2, 92, 8}, {2, 0, 0, 52}, {2, 2, 92, 52}};
  for (const Case& k : places) {
    EXPECT_EQ(At(m, k.row, k.i)->m_nX, k.x) << k.row << " " << k.i;
    EXPECT_EQ(At(m, k.row, k.i)->m_nY, k.y) << k.row << " " << k.i;
  }
  // Drawn at the frame's place: the centre covers 84 x 44 from (8, 8).
  tzft::OwnTexture texture(32, 32);
  ASSERT_TRUE(texture.ok());
  for (size_t r = 0; r < 3; ++r)
    for (DWORD i = 0; i < 3; ++i) At(m, r, i)->m_pTexture = texture.get();
  m.SetPos(10, 20);
  tzft::ClearSprites();
  m.Draw(0.0, 0, nullptr);
  std::vector<tzft::Sprite> q = tzft::Queued(texture.get());
  tzft::ClearSprites();
  ASSERT_EQ(q.size(), 9u);
  EXPECT_EQ(q[4].x0, 18.0f);
  EXPECT_EQ(q[4].y0, 28.0f);
  EXPECT_EQ(q[4].Width(), 84.0f);
  EXPECT_EQ(q[4].Height(), 44.0f);
  EXPECT_EQ(q[4].sx0, 8);
  EXPECT_EQ(q[4].SrcWidth(), 8);
  EXPECT_EQ(q[8].x1, 110.0f);
  EXPECT_EQ(q[8].y1, 80.0f);
  for (size_t r = 0; r < 3; ++r)
    for (DWORD i = 0; i < 3; ++i) At(m, r, i)->m_pTexture = nullptr;
  // Resized again, smaller.
  m.ChangeMergeImage(40, 30, 1);
  EXPECT_EQ(At(m, 1, 1)->Width(), 24u);
  EXPECT_EQ(At(m, 1, 1)->Height(), 14u);
  EXPECT_EQ(At(m, 2, 2)->m_nY, 22);
  // Smaller than the fixed pieces: the stretched pieces are empty, never wrapped round.
  m.ChangeMergeImage(10, 12, 1);
  EXPECT_EQ(At(m, 0, 1)->Width(), 0u);
  EXPECT_EQ(At(m, 1, 1)->Width(), 0u);
  EXPECT_EQ(Lines(m)[1]->m_dwHeight, 0u);
  EXPECT_EQ(At(m, 1, 0)->Height(), 0u);
  EXPECT_EQ(At(m, 2, 0)->m_nY, 8);
}

TEST_F(Merges, ZeroSizeMeansTheNaturalSize) {
  // Corners 6 x 5, middles 10 wide and 7 high: rows 22 wide, 5 + 7 + 5 high.
  m.Create(Frame(9, 6, 5, 10, 7).c_str(), 1, 0);
  EXPECT_EQ(m.Width(), 22u);
  EXPECT_EQ(m.Height(), 17u);
  EXPECT_EQ(At(m, 1, 1)->Width(), 10u);
  EXPECT_EQ(At(m, 1, 1)->Height(), 7u);
  // A given width with the natural height.
  m.SetXML(Frame(9, 6, 5, 10, 7).c_str(), 50, 0, 0, 1);
  EXPECT_EQ(m.m_Lines.Count(), 3u);
  EXPECT_EQ(m.Width(), 50u);
  EXPECT_EQ(m.Height(), 17u);
  EXPECT_EQ(At(m, 0, 1)->Width(), 38u);
}

TEST_F(Merges, IncompleteRowsAreDroppedAndFewRowsStretchOnlyAcross) {
  // Ten pieces: the tenth starts a fourth row that is never shown.
  m.Create(Frame(10).c_str(), 1, 0);
  EXPECT_EQ(m.m_Lines.Count(), 3u);
  EXPECT_EQ(m.Query(10), nullptr);
  EXPECT_NE(m.Query(9), nullptr);
  // Six pieces: two rows, neither is a middle row.
  m.SetXML(Frame(6).c_str(), 0, 0, 0, 1);
  ASSERT_EQ(m.m_Lines.Count(), 2u);
  m.ChangeMergeImage(100, 60, 1);
  EXPECT_EQ(At(m, 0, 1)->Width(), 84u);
  EXPECT_EQ(Lines(m)[0]->m_dwHeight, 8u);
  EXPECT_EQ(Lines(m)[1]->m_dwHeight, 8u);
  EXPECT_EQ(At(m, 1, 1)->Height(), 8u);
  // Appending keeps the rows there; an empty markup changes nothing; a broken one empties
  // the frame.
  m.SetXML(Frame(3).c_str(), 0, 0, 1, 1);
  EXPECT_EQ(m.m_Lines.Count(), 3u);
  m.SetXML("", 0, 0, 0, 1);
  m.SetXML(static_cast<const char*>(nullptr), 0, 0, 0, 1);
  EXPECT_EQ(m.m_Lines.Count(), 3u);
  m.SetXML("<Frame><control", 0, 0, 0, 1);
  EXPECT_EQ(m.m_Lines.Count(), 0u);
  EXPECT_EQ(m.Width(), 0u);
  // Two pieces only: nothing at all.
  m.SetXML(Frame(2).c_str(), 0, 0, 0, 1);
  EXPECT_EQ(m.m_Lines.Count(), 0u);
}

TEST_F(Merges, DrawOpReachesEveryImageAndNothingElse) {
  m.Create(Frame(9).c_str(), 1, 0);
  // A strip of another kind embedded beside the pieces.
  m.CRXGUI_Cooking::SetXML(L"<Root><div><control Type = imagelist ID = 20 Left = 8 Top = 8 Right = 8 Bottom = 8/>"
                           L"</div></Root>",
                           1, 0, 0);
  ASSERT_NE(m.Query(20), nullptr);
  ASSERT_EQ(m.Query(20)->m_dwType, 7u);
  m.SetDrawOP(CRXGraphics_SpriteMgr::DRAWOP_ADD);
  int changed = 0;
  for (CRXGUI_Cooking_Line* l : Lines(m))
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i) {
      CRXGUI_Control* c = l->m_vControl.Data()[i]->m_pControl;
      if (c->m_dwType == 6) changed += static_cast<CRXGUI_Image*>(c)->m_eDrawOP == CRXGraphics_SpriteMgr::DRAWOP_ADD;
    }
  EXPECT_EQ(changed, 9);
  CRXGUI_Merge* made = CRXGUI_Merge::NewMerge();
  EXPECT_EQ(made->m_dwType, 18u);
  RX_DELETE(made);
}
