// The control base: hover events once per transition, the event words, the key detail
// (bits tested), cells, the hit rectangle, rescaling, copies and the lazy texture load.
#include "test_gui_fixture.h"

namespace {

using tzft::Event;
using tzft::Pos;
using tzft::Probe;
typedef CRXGUI_Control C;

class ControlTest : public tzft::GuiTest {};

TEST_F(ControlTest, HoverEventsOncePerTransitionWithTheirWords) {
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create(nullptr, 3, Wnd());
  Probe* control = Probe::New(7, Wnd(), 0, 0, 10, 10);
  dialog->Push(1, control);
  EXPECT_EQ(control->m_pDialog, dialog);
  control->SetFocus();
  control->SetFocus();
  EXPECT_EQ(Events(), (std::vector<Event>{{3, 7, 0, 1001}}));
  control->KillFocus();
  control->KillFocus();
  EXPECT_EQ(Events(), (std::vector<Event>{{3, 7, 0, 1002}}));
  // Hiding a focused control posts the leave.
  control->SetFocus();
  control->Show(0);
  EXPECT_EQ(Events(), (std::vector<Event>{{3, 7, 0, 1001}, {3, 7, 0, 1002}}));
  EXPECT_EQ(control->m_bFocus, 0);
  RX_DELETE(dialog);

  // Without a parent: enter has low word 0, leave the control's own id.
  CRXGUI_Control alone;
  alone.Create(nullptr, 7, Wnd());
  alone.SetFocus();
  alone.KillFocus();
  EXPECT_EQ(Events(), (std::vector<Event>{{0, 7, 0, 1001}, {7, 7, 0, 1002}}));
  // Without an owner window nothing is posted, but the control behaves the same.
  CRXGUI_Control silent;
  silent.Create(nullptr, 9, 0);
  silent.SetFocus();
  EXPECT_EQ(silent.m_bFocus, 0);
  EXPECT_TRUE(Events().empty());
}

TEST_F(ControlTest, MouseMoveTracksHoverAndTransparentControlsClaimNothing) {
  CRXGUI_Control c;
  c.Create(nullptr, 5, Wnd());
  RECT cell = {0, 0, 19, 9};
  c.SetSub(1, &cell, 1);
  c.SetPos(100, 50);
  EXPECT_EQ(c.OnMouseMove(0, Pos(100, 50)), 1);
  EXPECT_EQ(c.OnMouseMove(0, Pos(119, 59)), 1);  // still inside: no second event
  EXPECT_EQ(c.OnMouseMove(0, Pos(120, 59)), 0);  // right edge is outside
  EXPECT_EQ(Events(), (std::vector<Event>{{0, 5, 0, 1001}, {5, 5, 0, 1002}}));
  c.SetTrans(1);
  EXPECT_EQ(c.OnMouseMove(0, Pos(110, 55)), 0);
  EXPECT_EQ(Events(), (std::vector<Event>{{0, 5, 0, 1001}}));
  c.Show(0);
  Events();
  EXPECT_EQ(c.OnMouseMove(0, Pos(110, 55)), 0);  // hidden: no hover
  EXPECT_TRUE(Events().empty());
  // Negative coordinates arrive as signed words.
  c.Show(1);
  c.SetTrans(0);
  c.SetPos(-30, -20);
  EXPECT_EQ(c.OnMouseMove(0, Pos(-25, -15)), 1);
  // The base handlers claim nothing.
  EXPECT_EQ(c.OnLButtonDown(MK_LBUTTON, Pos(-25, -15)), 0);
  EXPECT_EQ(c.OnRButtonUp(0, Pos(-25, -15)), 0);
  EXPECT_EQ(c.OnKeyDown(VK_RETURN, 0), 0);
  EXPECT_EQ(c.OnCommand(0, 0), 0);
}

TEST_F(ControlTest, KeyDetailTestsTheModifierBits) {
  // A real press carries the button's own bit beside Shift or Ctrl.
  const struct {
    DWORD keys;
    WORD detail;
  } cases[] = {
      {0, 0},
      {MK_LBUTTON, 0},
      {MK_SHIFT, 2},
      {MK_CONTROL, 1},
      {MK_LBUTTON | MK_SHIFT, 2},
      {MK_LBUTTON | MK_CONTROL, 1},
      {MK_RBUTTON | MK_SHIFT, 2},
      {MK_SHIFT | MK_CONTROL, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(C::KeyDetail(c.keys), c.detail) << c.keys;
  // Through a dialog's background press.
  CRXGUI_Dialog* dialog = tzft::ProbeDialog::New(4, Wnd(), 0, 0, 20, 20);
  EXPECT_EQ(dialog->OnLButtonDown(MK_LBUTTON | MK_SHIFT, Pos(5, 5)), 1);
  dialog->OnLButtonUp(MK_SHIFT, Pos(5, 5));
  EXPECT_EQ(dialog->OnLButtonDown(MK_LBUTTON | MK_CONTROL, Pos(5, 5)), 1);
  EXPECT_EQ(Events(), (std::vector<Event>{{4, 4, 2, 1801}, {4, 4, 1, 1801}}));
  RX_DELETE(dialog);
}

TEST_F(ControlTest, SetSubCutsEqualCells) {
  C c;
  RECT area = {0, 0, 99, 39};
  c.SetSub(4, &area, 1);
  ASSERT_EQ(c.m_vSub.Size(), 4u);
  const LONG lefts[] = {0, 25, 50, 75};
  for (DWORD i = 0; i < 4; ++i) {
    EXPECT_EQ(c.Sub(i)->left, lefts[i]);
    EXPECT_EQ(c.Sub(i)->right, lefts[i] + 24);
    EXPECT_EQ(c.Sub(i)->top, 0);
    EXPECT_EQ(c.Sub(i)->bottom, 39);
  }
  EXPECT_EQ(c.m_rcClip.right, 25);
  EXPECT_EQ(c.m_rcClip.bottom, 40);
  EXPECT_EQ(c.Width(), 25u);
  EXPECT_EQ(c.Height(), 40u);
  // Three cells of 33: column 99 lies in none; the fourth cell stays from before.
  c.SetSub(3, &area, 1);
  EXPECT_EQ(c.Sub(2)->left, 66);
  EXPECT_EQ(c.Sub(2)->right, 98);
  EXPECT_EQ(c.Sub(3)->left, 75);
  EXPECT_EQ(c.m_vSub.Size(), 4u);
  // Stacked cells.
  C v;
  RECT tall = {10, 20, 29, 79};
  v.SetClip(3, 4, 0, 0);
  v.SetSub(3, &tall, 0);
  EXPECT_EQ(v.Sub(1)->top, 40);
  EXPECT_EQ(v.Sub(1)->bottom, 59);
  EXPECT_EQ(v.Sub(1)->left, 10);
  EXPECT_EQ(v.Sub(1)->right, 29);
  EXPECT_EQ(v.m_rcClip.left, 3);  // left and top stay
  EXPECT_EQ(v.m_rcClip.top, 4);
  EXPECT_EQ(v.m_rcClip.right, 20);
  EXPECT_EQ(v.m_rcClip.bottom, 20);
  // Count 0 and null are ignored; Sub outside the list is null; SetOneSub grows it.
  C e;
  e.SetSub(0, &area, 1);
  e.SetSub(2, nullptr, 1);
  EXPECT_EQ(e.m_vSub.Size(), 0u);
  EXPECT_EQ(e.Sub(0), nullptr);
  EXPECT_EQ(e.Width(), 0u);
  RECT wide = {0, 0, 49, 4}, narrow = {0, 0, 9, 29};
  e.SetOneSub(2, &wide);
  e.SetOneSub(0, &narrow);
  e.SetOneSub(1, nullptr);
  EXPECT_EQ(e.m_vSub.Size(), 3u);
  EXPECT_EQ(e.Width(), 50u);  // the largest cell
  EXPECT_EQ(e.Height(), 30u);
  EXPECT_EQ(e.Sub(3), nullptr);
  // At most 255 cells.
  RECT many = {0, 0, 999, 9};
  e.SetSub(1000, &many, 1);
  EXPECT_EQ(e.m_vSub.Size(), C::msc_dwSubMax);
  e.SetOneSub(400, &wide);
  EXPECT_EQ(e.m_vSub.Size(), C::msc_dwSubMax);
}

TEST_F(ControlTest, RectCanDrawAndRescaling) {
  const struct {
    RECT r;
    int can;
  } rects[] = {{{0, 0, 0, 0}, 0}, {{0, 0, 1, 0}, 1}, {{5, 5, 4, 9}, 0}, {{5, 5, 9, 4}, 0}, {{3, 3, 3, 3}, 1}};
  for (auto r : rects) EXPECT_EQ(C::RectCanDraw(&r.r), r.can);
  EXPECT_EQ(C::RectCanDraw(nullptr), 0);

  C c;
  RECT cell = {0, 0, 99, 49};
  c.SetSub(1, &cell, 1);
  c.SetPos(462, 359);  // centre (512, 384) of 1024 x 768
  c.SetPosByScale(1024, 768, 1280, 1024);
  EXPECT_EQ(c.m_nX, 640 - 50);
  EXPECT_EQ(c.m_nY, 512 - 25);
  c.SetPos(0, 0);
  c.SetPosByScale(1024, 768, 800, 600);  // centre (50, 25) -> trunc(39.06), trunc(19.53)
  EXPECT_EQ(c.m_nX, 39 - 50);
  EXPECT_EQ(c.m_nY, 19 - 25);
}

TEST_F(ControlTest, CopiesTakeEveryMemberAndTheCells) {
  C c;
  c.Create("ui/a.png", 12, Wnd());
  RECT cells = {0, 0, 39, 9};
  c.SetSub(2, &cells, 1);
  c.SetAlpha(77);
  c.SetRadian(1.5f);
  c.SetFilter(CRXGraphics_SpriteMgr::FILTER_LINEAR);
  c.SetCanDrag(1);
  c.SetPos(3, 4);
  C copy(c);
  EXPECT_EQ(copy.m_strTexture, "ui/a.png");
  EXPECT_EQ(copy.m_wID, 12);
  EXPECT_EQ(copy.m_vSub.Size(), 2u);
  EXPECT_EQ(copy.Sub(1)->left, 20);
  EXPECT_EQ(copy.m_byAlpha, 77);
  EXPECT_EQ(copy.m_fRadian, 1.5f);
  EXPECT_EQ(copy.m_eFilter, CRXGraphics_SpriteMgr::FILTER_LINEAR);
  EXPECT_EQ(copy.m_bCanDrag, 1);
  EXPECT_EQ(copy.m_nX, 3);
  C assigned;
  assigned = c;
  EXPECT_EQ(assigned.m_vSub.Size(), 2u);
  EXPECT_NE(assigned.m_vSub.Data(), c.m_vSub.Data());
  EXPECT_EQ(c.m_dwType, 0u);
  EXPECT_EQ(CRXGUI_Dialog().m_dwType, 19u);
}

TEST_F(ControlTest, TexturesLoadLazilyWhileShownAndComeBackAfterARelease) {
  const std::string png = Png("lazy.png", 8, 8, 0xFF00FF00);
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create(nullptr, 1, Wnd());
  Probe* control = Probe::New(2, Wnd(), 0, 0, 8, 8, png.c_str());
  dialog->Push(1, control);
  EXPECT_EQ(control->m_pTexture, nullptr);  // Create loads nothing
  // A hidden parent keeps its controls from loading.
  dialog->m_bShow = 0;
  dialog->Process(0.0);
  EXPECT_EQ(control->m_pTexture, nullptr);
  dialog->m_bShow = 1;
  control->Show(0);
  dialog->Process(0.0);
  EXPECT_EQ(control->m_pTexture, nullptr);
  control->Show(1);
  dialog->Process(0.0);
  ASSERT_NE(control->m_pTexture, nullptr);
  ASSERT_TRUE(Loaded({control}));
  control->ReleaseTexture();
  EXPECT_EQ(control->m_pTexture, nullptr);
  dialog->Process(0.0);
  EXPECT_NE(control->m_pTexture, nullptr);
  // Release forgets the path: nothing comes back.
  control->Release();
  dialog->Process(0.0);
  EXPECT_EQ(control->m_pTexture, nullptr);
  EXPECT_TRUE(control->m_strTexture.empty());
  // SetTexture ignores null.
  control->SetTexture(nullptr);
  EXPECT_EQ(control->m_pTexture, nullptr);
  RX_DELETE(dialog);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());  // every reference went back
}

TEST_F(ControlTest, DebugOutlineOnlyWithTheFlag) {
  C c;
  RECT cell = {0, 0, 9, 9};
  c.SetSub(1, &cell, 1);
  c.Draw(0.0, 0, nullptr);
  EXPECT_EQ(engine.m_pSprites->m_Sprites.Size(), 0u);
  c.Draw(0.0, 1, nullptr);
  ASSERT_EQ(engine.m_pSprites->m_Sprites.Size(), 1u);
  EXPECT_EQ(engine.m_pSprites->m_Sprites[0].m_DrawOp, CRXGraphics_SpriteMgr::DRAWOP_LINE);
  EXPECT_EQ(engine.m_pSprites->m_Sprites[0].m_Vertices.Data()[0].colour, 0x80FF00FFu);
  engine.m_pSprites->Process();
}

}  // namespace
