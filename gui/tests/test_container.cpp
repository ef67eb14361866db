// Containers: children clipped to the container's window, moved with it, given every mouse
// event, ticked and drawn in push order; rich-text children shown at their view window.
#include <string>
#include <vector>

#include "RXGUI_Container.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "test_rich_fixture.h"
#include "test_sprite_queue.h"

using tzft::Pos;

namespace {

// A control that logs what reaches it ("what id x y") and answers the mouse with m_nResult.
class Recorder : public CRXGUI_Control {
public:
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  static int& Deleted() {
    static int deleted = 0;
    return deleted;
  }
  ~Recorder() override { ++Deleted(); }

  int m_nResult = 0;
  int OnMouseMove(DWORD, long) override { return Note("move"), m_nResult; }
  int OnLButtonDown(DWORD, long) override { return Note("ldown"), m_nResult; }
  int OnLButtonUp(DWORD, long) override { return Note("lup"), m_nResult; }
  int OnLButtonDBClick(DWORD, long) override { return Note("dbclick"), m_nResult; }
  int OnRButtonDown(DWORD, long) override { return Note("rdown"), m_nResult; }
  int OnRButtonUp(DWORD, long) override { return Note("rup"), m_nResult; }
  void Draw(double, int, CRXGUI_TextureCache::MAP*) override { Note("draw"); }
  void Process(double) override { Note("process"); }

  // w x h at (x, y).
  static Recorder* New(WORD id, int x, int y, LONG w, LONG h) {
    Recorder* r = RX_NEW(Recorder, 1);
    r->Create(nullptr, id, 0);
    RECT cell = {0, 0, w - 1, h - 1};
    r->SetSub(1, &cell, 1);
    r->SetPos(x, y);
    return r;
  }

private:
  void Note(const char* what) {
    Log().push_back(std::string(what) + " " + std::to_string(m_wID) + " " + std::to_string(m_nX) + " " +
                    std::to_string(m_nY));
  }
};

class Containers : public ::testing::Test {
protected:
  tzft::Env env;
  CRXGUI_Container box;
  void SetUp() override {
    Recorder::Log().clear();
    Recorder::Deleted() = 0;
    ASSERT_EQ(box.Create(4, 100, 100), 1);
    box.SetPos(100, 50);
    tzft::ClearSprites();
  }
  static std::vector<std::string> Take() {
    std::vector<std::string> v;
    v.swap(Recorder::Log());
    return v;
  }
};

RECT Clip(CRXGUI_Control* c) { return c->m_rcClip; }
bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(Containers, CreateSetsTypeIdAndSizeOnly) {
  EXPECT_EQ(box.m_dwType, 16u);
  EXPECT_EQ(box.m_wID, 4);
  EXPECT_EQ(box.Width(), 100u);
  EXPECT_EQ(box.Height(), 100u);
  EXPECT_EQ(box.m_dwWnd, 0u);
  EXPECT_TRUE(box.m_strTexture.empty());
  CRXGUI_Container* made = CRXGUI_Container::NewContainer();
  EXPECT_EQ(made->Width(), 0u);
  EXPECT_EQ(made->m_vControl.Size(), 0u);
  RX_DELETE(made);
}

TEST_F(Containers, ChildrenAreClippedToTheWindowAndHiddenOutsideIt) {
  Recorder* inside = Recorder::New(1, 100, 50, 40, 40);
  Recorder* half = Recorder::New(2, 180, 60, 40, 20);   // 20 of its 40 pixels inside
  Recorder* outside = Recorder::New(3, 300, 50, 40, 40);
  box.Push(inside);
  box.Push(half);
  box.Push(outside);
  box.SetClip(0, 0, 100, 100);
  EXPECT_TRUE(Same(box.m_rcClip, RECT{0, 0, 100, 100}));
  struct Case {
    Recorder* child;
    bool shown;
    RECT clip;
  } first[] = {{inside, true, {0, 0, 40, 40}}, {half, true, {0, 0, 20, 20}}, {outside, false, {0, 0, 40, 40}}};
  for (const Case& k : first) {
    EXPECT_EQ(k.child->m_bShow != 0, k.shown) << k.child->m_wID;
    if (k.shown) {
      EXPECT_TRUE(Same(Clip(k.child), k.clip)) << k.child->m_wID;
    }
  }
  // A window that starts inside the first child cuts its top and left; the wider window
  // reaches the third child and shows it again.
  box.SetClip(20, 20, 280, 60);
  Case second[] = {{inside, true, {20, 20, 20, 20}}, {half, true, {0, 10, 40, 10}}, {outside, true, {0, 20, 40, 20}}};
  for (const Case& k : second) {
    EXPECT_EQ(k.child->m_bShow != 0, k.shown) << k.child->m_wID;
    EXPECT_TRUE(Same(Clip(k.child), k.clip)) << k.child->m_wID << " " << Clip(k.child).left << ","
                                             << Clip(k.child).top << "," << Clip(k.child).right << ","
                                             << Clip(k.child).bottom;
  }
  // A child that only touches the window's edge is outside it.
  box.SetClip(40, 0, 60, 100);
  EXPECT_FALSE(inside->m_bShow);
  EXPECT_TRUE(half->m_bShow);
  EXPECT_TRUE(Same(Clip(half), RECT{0, 0, 20, 20}));
}

TEST_F(Containers, MovingMovesEveryChildByTheSameAmount) {
  box.Push(Recorder::New(1, 100, 50, 10, 10));
  box.Push(Recorder::New(2, 150, 90, 10, 10));
  box.SetPos(110, 55);
  EXPECT_EQ(box.m_nX, 110);
  EXPECT_EQ(box.m_nY, 55);
  EXPECT_EQ(box.Query(1)->m_nX, 110);
  EXPECT_EQ(box.Query(1)->m_nY, 55);
  EXPECT_EQ(box.Query(2)->m_nX, 160);
  EXPECT_EQ(box.Query(2)->m_nY, 95);
  // In a dialog: the dialog makes the container absolute for a draw and the children go
  // along, then everything is relative again.
  CRXGUI_Dialog* dialog = CRXGUI_Dialog::NewDialog();
  dialog->Create(nullptr, 9, 0);
  dialog->SetPos(1000, 2000);
  CRXGUI_Container* inner = CRXGUI_Container::NewContainer();
  inner->Create(5, 50, 50);
  inner->SetPos(10, 20);
  inner->Push(Recorder::New(7, 15, 25, 10, 10));
  dialog->Push(1, inner);
  Take();
  dialog->Draw(0.0, 0, nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"draw 7 1015 2025"}));
  EXPECT_EQ(inner->Query(7)->m_nX, 15);
  RX_DELETE(dialog);
  EXPECT_EQ(Recorder::Deleted(), 1);
}

TEST_F(Containers, EveryChildGetsEveryMouseEvent) {
  Recorder* a = Recorder::New(1, 100, 50, 40, 40);
  Recorder* b = Recorder::New(2, 120, 60, 40, 40);  // overlaps a
  box.Push(a);
  box.Push(b);
  typedef int (CRXGUI_Control::*Handler)(DWORD, long);
  struct Case {
    Handler handler;
    const char* name;
  } cases[] = {{&CRXGUI_Control::OnMouseMove, "move"},       {&CRXGUI_Control::OnLButtonDown, "ldown"},
               {&CRXGUI_Control::OnLButtonUp, "lup"},        {&CRXGUI_Control::OnLButtonDBClick, "dbclick"},
               {&CRXGUI_Control::OnRButtonDown, "rdown"},    {&CRXGUI_Control::OnRButtonUp, "rup"}};
  for (const Case& k : cases) {
    const std::string n = k.name;
    // Nobody claims it: 0, both asked in push order.
    a->m_nResult = b->m_nResult = 0;
    EXPECT_EQ((box.*k.handler)(0, Pos(125, 65)), 0) << n;
    EXPECT_EQ(Take(), (std::vector<std::string>{n + " 1 100 50", n + " 2 120 60"}));
    // The first claims it: the second is still asked; 1.
    a->m_nResult = 1;
    EXPECT_EQ((box.*k.handler)(0, Pos(125, 65)), 1) << n;
    EXPECT_EQ(Take().size(), 2u) << n;
    // Only the last claims it: 1.
    a->m_nResult = 0;
    b->m_nResult = 1;
    EXPECT_EQ((box.*k.handler)(0, Pos(125, 65)), 1) << n;
    Take();
  }
  // A hidden container takes nothing and asks no child.
  box.Show(0);
  EXPECT_EQ(box.OnLButtonDown(0, Pos(125, 65)), 0);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Containers, DrawAndProcessInPushOrder) {
  box.Push(Recorder::New(1, 100, 50, 10, 10));
  box.Push(Recorder::New(2, 110, 50, 10, 10));
  box.Process(0.1);
  box.Draw(0.1, 0, nullptr);
  EXPECT_EQ(Take(), (std::vector<std::string>{"process 1 100 50", "process 2 110 50", "draw 1 100 50",
                                              "draw 2 110 50"}));
  // The debug outline is the container's size.
  box.Draw(0.1, 1, nullptr);
  std::vector<tzft::Sprite> q = tzft::Queued(nullptr);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].op, CRXGraphics_SpriteMgr::DRAWOP_LINE);
  Take();
  // Hidden: nothing is drawn, but children still tick.
  box.Show(0);
  box.Draw(0.1, 0, nullptr);
  EXPECT_TRUE(Take().empty());
  box.Process(0.1);
  EXPECT_EQ(Take().size(), 2u);
}

TEST_F(Containers, PushQueryAndRelease) {
  CRXGUI_Dialog dialog;
  dialog.Create(nullptr, 3, 0);
  box.OnPush(&dialog);
  Recorder* a = Recorder::New(6, 0, 0, 1, 1);
  box.Push(a);
  box.Push(nullptr);
  EXPECT_EQ(box.m_vControl.Size(), 1u);
  EXPECT_EQ(a->m_pDialog, &dialog);
  // Only direct children are found; the first of an id wins.
  CRXGUI_Container* inner = CRXGUI_Container::NewContainer();
  inner->Create(7, 10, 10);
  inner->Push(Recorder::New(8, 0, 0, 1, 1));
  box.Push(inner);
  box.Push(Recorder::New(6, 0, 0, 1, 1));
  EXPECT_EQ(box.Query(6), a);
  EXPECT_EQ(box.Query(7), inner);
  EXPECT_EQ(box.Query(8), nullptr);
  EXPECT_EQ(inner->Query(8)->m_wID, 8);
  // Release deletes every child (and theirs), keeps the size and takes new children.
  box.Release();
  EXPECT_EQ(Recorder::Deleted(), 3);
  EXPECT_EQ(box.m_vControl.Size(), 0u);
  EXPECT_EQ(box.Query(6), nullptr);
  EXPECT_EQ(box.Width(), 100u);
  box.Push(Recorder::New(9, 0, 0, 1, 1));
  {
    CRXGUI_Container other;
    other.Push(Recorder::New(10, 0, 0, 1, 1));
  }
  EXPECT_EQ(Recorder::Deleted(), 4);  // a container's children die with it
}

TEST_F(Containers, RichTextChildrenCountTheirLaidOutHeightAndShowTheirVisiblePartInPlace) {
  // A rich text holding one 20 x 40 image on its only line, at the container's corner.
  tzft::OwnTexture texture(64, 64);
  ASSERT_TRUE(texture.ok());
  CRXGUI_Cooking* rich = CRXGUI_Cooking::NewCooking();
  rich->Create(11, 0);
  CRXGUI_Image* image = CRXGUI_Image::NewImage();
  image->Create(nullptr, 20, 40, 12, 0);
  RECT cell = {0, 0, 19, 39};
  image->SetSub(&cell, 0);
  CRXGUI_Cooking_Control* element = RX_NEW(CRXGUI_Cooking_Control, 1);
  element->m_pControl = image;
  tzft::AddLine(*rich, {element});
  ASSERT_EQ(rich->m_dwHeight, 40u);
  rich->SetClip(0, 0, 20, 5);
  ASSERT_EQ(rich->Height(), 5u);  // a small view window: the laid-out height counts instead
  rich->SetPos(100, 50);
  box.Push(rich);
  box.SetClip(0, 10, 100, 20);
  ASSERT_TRUE(rich->m_bShow);
  EXPECT_EQ(rich->m_rcView.top, 10);
  EXPECT_EQ(rich->Height(), 20u);
  // Its rows 10 to 30 appear where they lie: at y 60 to 80.
  image->m_pTexture = texture.get();
  box.Draw(0.0, 0, nullptr);
  std::vector<tzft::Sprite> q = tzft::Queued(texture.get());
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].y0, 60.0f);
  EXPECT_EQ(q[0].y1, 80.0f);
  EXPECT_EQ(q[0].sy0, 10);
  EXPECT_EQ(q[0].sy1, 30);
  image->m_pTexture = nullptr;
  EXPECT_EQ(rich->m_nY, 50);  // moved back after the draw
  // The mouse finds the image there too: a press at y 65 reaches it at the same place.
  Recorder* probe = Recorder::New(13, 0, 0, 5, 5);
  CRXGUI_Cooking_Control* pe = RX_NEW(CRXGUI_Cooking_Control, 1);
  pe->m_pControl = probe;
  rich->m_Lines.Head()->m_vElement.Append() = pe;
  rich->m_Lines.Head()->m_vControl.Append() = pe;
  box.SetClip(0, 10, 100, 20);
  Take();
  box.OnLButtonDown(0, Pos(125, 65));
  const std::vector<std::string> log = Take();
  ASSERT_EQ(log.size(), 1u);
  // The probe stands on the line's bottom (y 50 + 40 - 5) beside the image (x 100 + 20).
  EXPECT_EQ(log[0], "ldown 13 120 85");
  EXPECT_EQ(rich->m_nY, 50);
}

namespace {

// A rich text at (x, y) holding one 20 x 40 image (returned) on its only line, with a
// view window of its whole content.
CRXGUI_Cooking* RichImage(int x, int y, WORD id, CRXGUI_Image** pImage) {
  CRXGUI_Cooking* rich = CRXGUI_Cooking::NewCooking();
  rich->Create(id, 0);
  CRXGUI_Image* image = CRXGUI_Image::NewImage();
  image->Create(nullptr, 20, 40, static_cast<WORD>(id + 1), 0);
  RECT cell = {0, 0, 19, 39};
  image->SetSub(&cell, 0);
  CRXGUI_Cooking_Control* element = RX_NEW(CRXGUI_Cooking_Control, 1);
  element->m_pControl = image;
  tzft::AddLine(*rich, {element});
  rich->SetClip(0, 0, 20, 40);
  rich->SetPos(x, y);
  *pImage = image;
  return rich;
}

}  // namespace

TEST_F(Containers, StackedRichTextChildrenScrollTogether) {
  // Two rich texts one under the other, 20 and 60 pixels below the container's top; the
  // window starts 30 pixels down, as a list scrolled by 30 would.
  tzft::OwnTexture texture(64, 64);
  ASSERT_TRUE(texture.ok());
  CRXGUI_Image* first = nullptr;
  CRXGUI_Image* second = nullptr;
  box.Push(RichImage(100, 70, 20, &first));
  box.Push(RichImage(100, 110, 30, &second));
  box.SetClip(0, 30, 100, 40);
  first->m_pTexture = second->m_pTexture = texture.get();
  box.Draw(0.0, 0, nullptr);
  std::vector<tzft::Sprite> q = tzft::Queued(texture.get());
  first->m_pTexture = second->m_pTexture = nullptr;
  ASSERT_EQ(q.size(), 2u);
  // The first shows its rows 10 to 40 at y 80 to 110, the second its rows 0 to 10 below.
  EXPECT_EQ(q[0].y0, 80.0f);
  EXPECT_EQ(q[0].y1, 110.0f);
  EXPECT_EQ(q[0].sy0, 10);
  EXPECT_EQ(q[1].y0, 110.0f);
  EXPECT_EQ(q[1].y1, 120.0f);
  EXPECT_EQ(q[1].sy0, 0);
  EXPECT_EQ(q[1].sy1, 10);
}
