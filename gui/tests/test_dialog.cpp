// The dialog: every control asked (topmost first), positions absolute during the calls,
// the background events and drag with its clamps, anchors, keys and commands, showing and
// hiding with the release of textures, and drawing.
#include "RXGUI_Container.h"
#include "test_gui_fixture.h"

namespace {

using tzft::Event;
using tzft::Pos;
using tzft::Probe;
using tzft::ProbeDialog;
typedef CRXGUI_Dialog D;

class DialogTest : public tzft::GuiTest {
protected:
  void SetUp() override {
    tzft::GuiTest::SetUp();
    Probe::Calls().clear();
  }
  std::vector<std::string> Calls(const std::string& what) {
    std::vector<std::string> out;
    for (const auto& c : Probe::Calls())
      if (c.what == what) out.push_back(std::to_string(c.id) + "@" + std::to_string(c.x) + "," + std::to_string(c.y));
    Probe::Calls().clear();
    return out;
  }
};

TEST_F(DialogTest, EveryControlIsAskedTopmostFirstAtItsAbsolutePosition) {
  ProbeDialog* dialog = ProbeDialog::New(3, Wnd(), 100, 200, 50, 50);
  Probe* low = Probe::New(1, Wnd(), 5, 5, 20, 20);
  Probe* high = Probe::New(2, Wnd(), 10, 10, 20, 20);
  dialog->Push(10, low);
  dialog->Push(20, high);
  // Neither claims: both asked, larger key first; the press falls to the background.
  EXPECT_EQ(dialog->OnLButtonDown(0, Pos(112, 212)), 1);
  EXPECT_EQ(Calls("ldown"), (std::vector<std::string>{"2@110,210", "1@105,205"}));
  EXPECT_EQ(low->m_nX, 5);  // relative again
  EXPECT_EQ(high->m_nY, 10);
  EXPECT_EQ(Events(), (std::vector<Event>{{3, 3, 0, 1801}}));
  dialog->OnLButtonUp(0, Pos(112, 212));
  Calls("lup");
  // The top one claims: the lower one is still asked, the dialog takes it, no 1801.
  high->m_nResult = 1;
  for (auto call : {&D::OnLButtonDown, &D::OnLButtonUp, &D::OnLButtonDBClick, &D::OnRButtonDown, &D::OnRButtonUp}) {
    EXPECT_EQ((dialog->*call)(0, Pos(112, 212)), 1);
    EXPECT_EQ(Probe::Calls().size(), 2u);
    Probe::Calls().clear();
  }
  EXPECT_TRUE(Events().empty());
  // Moves count only for visible controls.
  high->m_nMoveResult = 1;
  high->Show(0);
  dialog->m_pTexture = nullptr;
  RECT none = {0, 0, 0, 0};
  dialog->SetOneSub(0, &none);  // a 1 x 1 background at (100, 200)
  EXPECT_EQ(dialog->OnMouseMove(0, Pos(140, 240)), 0);
  high->Show(1);
  EXPECT_EQ(dialog->OnMouseMove(0, Pos(140, 240)), 1);
  // Background controls take no input, and Query does not see them.
  Probe* back = Probe::New(9, Wnd(), 0, 0, 50, 50);
  back->m_nResult = 1;
  dialog->PushBKControl(5, back);
  Probe::Calls().clear();
  high->m_nResult = 0;
  dialog->OnKeyDown('A', 0);
  EXPECT_EQ(Calls("keydown"), (std::vector<std::string>{"2@10,10", "1@5,5"}));
  EXPECT_EQ(dialog->Query(9), nullptr);
  EXPECT_EQ(dialog->Query(1), low);
  EXPECT_EQ(back->m_pDialog, dialog);
  // A key already in use keeps its control.
  Probe* clash = Probe::New(4, Wnd(), 0, 0, 5, 5);
  dialog->Push(10, clash);
  EXPECT_EQ(dialog->Query(4), nullptr);
  RX_DELETE(clash);
  // Pop takes a control out without deleting it.
  dialog->Pop(low);
  EXPECT_EQ(low->m_pDialog, nullptr);
  EXPECT_EQ(dialog->Query(1), nullptr);
  const int before = Probe::Deleted();
  RX_DELETE(dialog);
  EXPECT_EQ(Probe::Deleted(), before + 2);  // high and back
  RX_DELETE(low);
}

// A push that would make a cycle (a dialog or container into itself, or into a control it
// holds, however deep) is refused and changes nothing; processing and deleting stay finite.
TEST_F(DialogTest, PushRefusesNullAndCycles) {
  ProbeDialog* outer = ProbeDialog::New(1, Wnd(), 0, 0, 10, 10);
  ProbeDialog* inner = ProbeDialog::New(2, Wnd(), 0, 0, 10, 10);
  CRXGUI_Container* box = CRXGUI_Container::NewContainer();
  box->Create(3, 10, 10);
  EXPECT_FALSE(outer->Push(1, nullptr));
  EXPECT_FALSE(outer->PushBKControl(1, nullptr));
  EXPECT_FALSE(outer->Push(1, outer));
  EXPECT_FALSE(outer->PushBKControl(1, outer));
  EXPECT_FALSE(box->Push(box));
  EXPECT_TRUE(box->Push(inner));
  EXPECT_TRUE(outer->PushBKControl(5, box));  // outer > box > inner
  EXPECT_FALSE(inner->Push(1, outer));
  EXPECT_FALSE(inner->PushBKControl(1, outer));
  EXPECT_FALSE(inner->Push(2, box));
  CRXGUI_Container* deeper = CRXGUI_Container::NewContainer();
  EXPECT_TRUE(inner->Push(3, deeper));
  EXPECT_FALSE(deeper->Push(box));
  EXPECT_FALSE(deeper->Push(outer));
  EXPECT_TRUE(outer->m_mapControl.empty());
  EXPECT_EQ(outer->m_mapBKControl.size(), 1u);
  EXPECT_EQ(inner->m_mapControl.size(), 1u);
  EXPECT_EQ(box->m_vControl.Size(), 1u);
  EXPECT_EQ(deeper->m_vControl.Size(), 0u);
  EXPECT_TRUE(CRXGUI_Dialog::Contains(outer, deeper));
  EXPECT_FALSE(CRXGUI_Dialog::Contains(deeper, outer));
  outer->Process(0.1);
  RX_DELETE(outer);
}

// Query's answer after every kind of change to the controls or their ids, against a walk
// of the controls in key order (the first of the id): pushes, pops, a control replaced at
// its key, ids set, created again or copied, and controls Query never searches (the
// background's, a container's children, another dialog's) changing theirs.
TEST_F(DialogTest, QueryGivesTheFirstControlOfTheIdAfterEveryChange) {
  ProbeDialog* dialog = ProbeDialog::New(1, Wnd(), 0, 0, 10, 10);
  ProbeDialog* other = ProbeDialog::New(2, Wnd(), 0, 0, 10, 10);
  CRXGUI_Container* box = CRXGUI_Container::NewContainer();
  box->Create(7, 10, 10);
  ASSERT_TRUE(dialog->Push(100, box));
  Probe* background = Probe::New(3, Wnd(), 0, 0, 5, 5);
  ASSERT_TRUE(dialog->PushBKControl(1, background));
  Probe* child = Probe::New(4, Wnd(), 0, 0, 5, 5);
  ASSERT_TRUE(box->Push(child));
  Probe* outside = Probe::New(5, Wnd(), 0, 0, 5, 5);
  ASSERT_TRUE(other->Push(1, outside));
  // Ids below 256 and above (the dialog keeps the two apart), and ids no control gets.
  const std::vector<WORD> ids = {0, 1, 2, 5, 255, 256, 300, 65535};
  const std::vector<WORD> asked = {0, 1, 2, 3, 5, 7, 254, 255, 256, 300, 1000, 65535};
  auto walk = [&](WORD id) -> CRXGUI_Control* {
    for (const auto& entry : dialog->m_mapControl)
      if (entry.second->m_wID == id) return entry.second;
    return nullptr;
  };
  auto agree = [&](const std::string& step) {
    for (WORD id : asked) ASSERT_EQ(dialog->Query(id), walk(id)) << step << ", id " << id;
  };
  std::vector<Probe*> loose;  // popped, owned here
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  auto held = [&]() -> CRXGUI_Control* {
    if (dialog->m_mapControl.empty()) return nullptr;
    auto it = dialog->m_mapControl.begin();
    std::advance(it, next(static_cast<unsigned>(dialog->m_mapControl.size())));
    return it->second == box ? nullptr : it->second;
  };
  agree("start");
  for (int step = 0; step < 3000; ++step) {
    const unsigned what = next(9);
    const WORD id = ids[next(static_cast<unsigned>(ids.size()))];
    const DWORD key = next(12);
    if (what == 0 || what == 1) {  // a new control, or one popped before, pushed
      Probe* p;
      if (what == 1 && !loose.empty()) {
        p = loose.back();
        loose.pop_back();
      } else {
        p = Probe::New(id, Wnd(), 0, 0, 5, 5);
      }
      if (!dialog->Push(key, p)) loose.push_back(p);
    } else if (what == 2) {  // popped
      if (CRXGUI_Control* c = held()) {
        dialog->Pop(c);
        loose.push_back(static_cast<Probe*>(c));
      }
    } else if (what == 3) {  // replaced at its key by a control of another id
      auto it = dialog->m_mapControl.find(key);
      if (it != dialog->m_mapControl.end() && it->second != box) {
        CRXGUI_Control* c = it->second;
        dialog->Pop(c);
        loose.push_back(static_cast<Probe*>(c));
        ASSERT_TRUE(dialog->Push(key, Probe::New(id, Wnd(), 0, 0, 5, 5)));
      }
    } else if (what == 4) {
      if (CRXGUI_Control* c = held()) c->SetID(id);
    } else if (what == 5) {
      if (CRXGUI_Control* c = held()) c->CRXGUI_Control::Create(nullptr, id, Wnd());
    } else if (what == 6) {  // copied from a control out of the dialog
      if (CRXGUI_Control* c = held()) {
        Probe* from = Probe::New(id, Wnd(), 0, 0, 5, 5);
        *c = *from;
        c->OnPush(dialog);
        RX_DELETE(from);
      }
    } else if (what == 7) {  // controls never searched
      background->SetID(id);
      child->SetID(ids[next(static_cast<unsigned>(ids.size()))]);
      outside->SetID(ids[next(static_cast<unsigned>(ids.size()))]);
    } else if (!loose.empty()) {  // a popped control's id changes
      loose[next(static_cast<unsigned>(loose.size()))]->SetID(id);
    }
    agree("step " + std::to_string(step) + " (" + std::to_string(what) + ")");
    if (HasFatalFailure()) break;
  }
  for (Probe* p : loose) RX_DELETE(p);
  RX_DELETE(other);
  RX_DELETE(dialog);
}

TEST_F(DialogTest, KeysStopAtTheFirstTakerCharactersAndCommandsReachAll) {
  ProbeDialog* dialog = ProbeDialog::New(3, Wnd(), 0, 0, 10, 10);
  Probe* a = Probe::New(1, Wnd(), 0, 0, 5, 5);
  Probe* b = Probe::New(2, Wnd(), 0, 0, 5, 5);
  dialog->Push(1, a);
  dialog->Push(2, b);
  b->m_nResult = 1;
  EXPECT_EQ(dialog->OnKeyDown('A', 0), 1);
  EXPECT_EQ(Calls("keydown"), (std::vector<std::string>{"2@0,0"}));
  EXPECT_EQ(dialog->OnKeyUp('A', 0), 1);
  EXPECT_EQ(Calls("keyup").size(), 1u);
  dialog->OnChar('x', 0);
  EXPECT_EQ(Calls("char"), (std::vector<std::string>{"1@0,0", "2@0,0"}));
  EXPECT_EQ(dialog->OnCommand(0, 0), 1);
  EXPECT_EQ(Calls("command"), (std::vector<std::string>{"2@0,0", "1@0,0"}));
  dialog->Show(0);
  Probe::Calls().clear();
  EXPECT_EQ(dialog->OnKeyDown('A', 0), 0);
  EXPECT_EQ(dialog->OnCommand(0, 0), 0);
  dialog->OnChar('x', 0);
  EXPECT_EQ(dialog->OnLButtonDown(0, Pos(1, 1)), 0);
  EXPECT_TRUE(Probe::Calls().empty());
  RX_DELETE(dialog);
}

TEST_F(DialogTest, BackgroundPressesPostTheirEvents) {
  ProbeDialog* dialog = ProbeDialog::New(6, Wnd(), 10, 10, 20, 20);
  // Outside: 1803 and 0.
  EXPECT_EQ(dialog->OnLButtonDown(MK_LBUTTON | MK_CONTROL, Pos(5, 5)), 0);
  EXPECT_EQ(Events(), (std::vector<Event>{{6, 6, 1, 1803}}));
  // Right press and release need a texture object.
  EXPECT_EQ(dialog->OnRButtonDown(0, Pos(15, 15)), 0);
  CRXGraphics_Texture stand;
  dialog->m_pTexture = &stand;
  EXPECT_EQ(dialog->OnRButtonDown(MK_RBUTTON | MK_SHIFT, Pos(15, 15)), 1);
  EXPECT_EQ(dialog->OnRButtonUp(0, Pos(15, 15)), 1);
  EXPECT_EQ(dialog->OnRButtonDown(0, Pos(50, 15)), 0);
  EXPECT_EQ(dialog->OnRButtonUp(0, Pos(50, 15)), 0);
  dialog->m_pTexture = nullptr;
  EXPECT_EQ(Events(), (std::vector<Event>{{6, 6, 2, 1802}}));
  // Transparent: 1803 even inside, and hover reported for itself.
  dialog->SetTrans(1);
  EXPECT_EQ(dialog->OnLButtonDown(0, Pos(15, 15)), 0);
  // (its hover uses the hit rectangle, 1 x 1 from Create)
  EXPECT_EQ(dialog->OnMouseMove(0, Pos(10, 10)), 0);
  EXPECT_EQ(Events(), (std::vector<Event>{{6, 6, 0, 1803}, {0, 6, 0, 1001}}));
  RX_DELETE(dialog);
  // No cell: 0 without an event.
  D* bare = D::NewDialog();
  bare->SetWnd(Wnd());
  EXPECT_EQ(bare->OnLButtonDown(0, Pos(0, 0)), 0);
  EXPECT_EQ(bare->OnMouseMove(0, Pos(0, 0)), 0);
  EXPECT_TRUE(Events().empty());
  RX_DELETE(bare);
  // Create gives one 1 x 1 cell.
  D* made = D::NewDialog();
  EXPECT_EQ(made->Create(nullptr, 1, 0), 1);
  EXPECT_EQ(made->Width(), 1u);
  EXPECT_EQ(made->m_rcClip.right, 1);
  RX_DELETE(made);
}

TEST_F(DialogTest, DragsByTheBackgroundInsideTheViewport) {
  // Viewport 64 x 48.
  ASSERT_EQ(engine.m_pGraphics->m_Viewport.Width, 64u);
  ProbeDialog* dialog = ProbeDialog::New(2, Wnd(), 10, 10, 20, 10);
  Probe* child = Probe::New(1, Wnd(), 3, 4, 5, 5);
  dialog->Push(1, child);
  EXPECT_EQ(dialog->OnLButtonDown(0, Pos(15, 15)), 1);
  EXPECT_EQ(dialog->m_bDraging, 1);
  Probe::Calls().clear();
  EXPECT_EQ(dialog->OnMouseMove(0, Pos(20, 18)), 1);
  EXPECT_TRUE(Probe::Calls().empty());  // children are not asked while dragging
  EXPECT_EQ(dialog->m_nX, 15);
  EXPECT_EQ(dialog->m_nY, 13);
  EXPECT_EQ(child->m_nX, 3);  // relative: it moves with the dialog
  dialog->Draw(0.0, 0, nullptr);
  EXPECT_EQ(Calls("draw"), (std::vector<std::string>{"1@18,17"}));
  // Past the left and top edges: stops at 0.
  dialog->OnMouseMove(0, Pos(-100, -100));
  EXPECT_EQ(dialog->m_nX, 0);
  EXPECT_EQ(dialog->m_nY, 0);
  // Past the right and bottom: stops at the viewport's size less the dialog's.
  dialog->OnMouseMove(0, Pos(500, 500));
  EXPECT_EQ(dialog->m_nX, 64 - 20);
  EXPECT_EQ(dialog->m_nY, 48 - 10);
  // Moving back follows the mouse from the clamped point.
  dialog->OnMouseMove(0, Pos(39, 33));
  EXPECT_EQ(dialog->m_nX, 34);
  EXPECT_EQ(dialog->m_nY, 28);
  EXPECT_EQ(dialog->OnLButtonUp(0, Pos(0, 0)), 0);
  EXPECT_EQ(dialog->m_bDraging, 0);
  dialog->OnMouseMove(0, Pos(0, 0));
  EXPECT_EQ(dialog->m_nX, 34);
  // Wider than the viewport: aligned to the right edge with a negative position.
  RECT wide = {0, 0, 99, 9};
  dialog->SetOneSub(0, &wide);
  dialog->OnLButtonDown(0, Pos(40, 35));
  dialog->OnMouseMove(0, Pos(41, 35));
  EXPECT_EQ(dialog->m_nX, 64 - 100);
  dialog->OnRButtonUp(0, Pos(0, 0));
  EXPECT_EQ(dialog->m_bDraging, 0);
  // Not draggable: the press is taken, nothing moves.
  dialog->Draged(0);
  dialog->SetPos(0, 0);
  EXPECT_EQ(dialog->OnLButtonDown(0, Pos(5, 5)), 1);
  EXPECT_EQ(dialog->m_bDraging, 0);
  dialog->OnMouseMove(0, Pos(9, 9));
  EXPECT_EQ(dialog->m_nX, 0);
  RX_DELETE(dialog);
}

TEST_F(DialogTest, AnchorsKeepTheirPlaceOnAResize) {
  const struct {
    D::LOCK lock;
    int x, y;
  } cases[] = {
      {D::LOCK_NONE, 100, 50},           {D::LOCK_BOTTOM, 100, 306},   {D::LOCK_RIGHT, 356, 50},
      {D::LOCK_RIGHTBOTTOM, 356, 306},   {D::LOCK_CENTERX, 490, 50},   {D::LOCK_CENTERXBOTTOM, 490, 306},
      {D::LOCK_CENTER, 490, 412},        {D::LOCK_CENTERY, 100, 412},  {D::LOCK_RIGHTCENTERY, 356, 412},
      {static_cast<D::LOCK>(9), 100, 50},
  };
  for (const auto& c : cases) {
    ProbeDialog* dialog = ProbeDialog::New(1, 0, 100, 50, 300, 200);
    dialog->SetLock(c.lock);
    dialog->SetSize(1024, 768, 1280, 1024);
    EXPECT_EQ(dialog->m_nX, c.x) << c.lock;
    EXPECT_EQ(dialog->m_nY, c.y) << c.lock;
    RX_DELETE(dialog);
  }
  // Anchor 0 pushes a dialog back inside a smaller screen, never past 0.
  ProbeDialog* dialog = ProbeDialog::New(1, 0, 700, 500, 300, 200);
  dialog->SetSize(1024, 768, 800, 600);
  EXPECT_EQ(dialog->m_nX, 500);
  EXPECT_EQ(dialog->m_nY, 400);
  dialog->SetSize(800, 600, 200, 100);
  EXPECT_EQ(dialog->m_nX, 0);
  EXPECT_EQ(dialog->m_nY, 0);
  // Centring a dialog larger than the screen gives a negative place (halves truncated).
  dialog->SetLock(D::LOCK_CENTER);
  dialog->SetSize(200, 100, 201, 101);
  EXPECT_EQ(dialog->m_nX, -49);
  EXPECT_EQ(dialog->m_nY, -49);
  RX_DELETE(dialog);
}

// An edit box as far as hiding its dialog is concerned.
std::vector<CRXGUI_Control*> g_Accepted;
void RecordAccept(CRXGUI_Control* edit) { g_Accepted.push_back(edit); }

TEST_F(DialogTest, HidingReleasesTexturesAndShowingLoadsThemAgain) {
  const std::string bg = Png("bg.png", 16, 16, 0xFF0000FF);
  const std::string fg = Png("fg.png", 8, 8, 0xFFFF0000);
  ProbeDialog* dialog = ProbeDialog::New(5, Wnd(), 0, 0, 16, 16, bg.c_str());
  Probe* control = Probe::New(1, Wnd(), 0, 0, 8, 8, fg.c_str());
  Probe* back = Probe::New(2, Wnd(), 0, 0, 8, 8, fg.c_str());
  Probe* edit = Probe::New(3, Wnd(), 0, 0, 8, 8);
  edit->m_dwType = D::msc_dwTypeEdit;
  dialog->Push(1, control);
  dialog->PushBKControl(1, back);
  dialog->Push(3, edit);
  dialog->Process(0.0);
  ASSERT_TRUE(Loaded({dialog, control, back}));
  // Drawing: background first (its own texture), then background controls, then controls.
  dialog->Draw(0.0, 0, nullptr);
  ASSERT_EQ(engine.m_pSprites->m_Sprites.Size(), 2u);  // dialog, then the two fg sprites
  EXPECT_EQ(engine.m_pSprites->m_Sprites[0].m_pTexture, dialog->m_pTexture);
  EXPECT_EQ(engine.m_pSprites->m_Sprites[1].m_Count, 2u);
  engine.m_pSprites->Process();
  // Hiding: focus dropped, the edit box's input switched off, every texture released.
  control->SetFocus();
  Events();
  D::EDITACCEPT old = D::ms_pfnEditAccept;
  D::ms_pfnEditAccept = RecordAccept;
  g_Accepted.clear();
  dialog->Show(0);
  D::ms_pfnEditAccept = old;
  EXPECT_EQ(g_Accepted, (std::vector<CRXGUI_Control*>{edit}));
  EXPECT_EQ(Events(), (std::vector<Event>{{5, 1, 0, 1002}}));
  EXPECT_EQ(dialog->m_pTexture, nullptr);
  EXPECT_EQ(control->m_pTexture, nullptr);
  EXPECT_EQ(back->m_pTexture, nullptr);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
  // Hidden dialogs are still ticked but load nothing and draw nothing.
  dialog->Process(0.0);
  EXPECT_EQ(control->m_pTexture, nullptr);
  dialog->Draw(0.0, 1, nullptr);
  EXPECT_EQ(engine.m_pSprites->m_Sprites.Size(), 0u);
  // Shown: the next Process loads them again.
  dialog->Show(1);
  dialog->Process(0.0);
  EXPECT_NE(dialog->m_pTexture, nullptr);
  EXPECT_NE(control->m_pTexture, nullptr);
  EXPECT_NE(back->m_pTexture, nullptr);
  // ReleaseAllTexture keeps the background controls' textures.
  ASSERT_TRUE(Loaded({dialog, control, back}));
  dialog->ReleaseAllTexture();
  EXPECT_EQ(dialog->m_pTexture, nullptr);
  EXPECT_EQ(control->m_pTexture, nullptr);
  EXPECT_NE(back->m_pTexture, nullptr);
  RX_DELETE(dialog);
  EXPECT_TRUE(engine.m_pMgr->m_Nodes.empty());
}

TEST_F(DialogTest, ABackgroundStillLoadingDrawsNothingAtAll) {
  ProbeDialog* dialog = ProbeDialog::New(5, Wnd(), 0, 0, 16, 16);
  Probe* control = Probe::New(1, Wnd(), 0, 0, 8, 8);
  dialog->Push(1, control);
  CRXGraphics_Texture loading;  // a texture object whose load has not finished
  dialog->m_pTexture = &loading;
  Probe::Calls().clear();
  dialog->Draw(0.0, 1, nullptr);
  EXPECT_TRUE(Calls("draw").empty());
  dialog->m_pTexture = nullptr;
  dialog->Draw(0.0, 0, nullptr);
  EXPECT_EQ(Calls("draw").size(), 1u);
  RX_DELETE(dialog);
}

}  // namespace
