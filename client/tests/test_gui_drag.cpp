// Drag and pick between the windows of the in-game chain, in the offline world: every pick
// source with its accepting window and its restoration under the left press, the left
// release and the right press; the removal of a picked shortcut (request 351) and trade slot
// (request 58); CancelDrag with its fate-star refresh and the dragged item's source icon;
// the repair, colour-wash and split cursors; the boxes and the item lock that end a drag;
// the release over the world; slots and sources past their ranges.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLClient_Engine.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMClient_GUI_Dialogs.h"

namespace {

using Bytes = std::vector<BYTE>;

std::vector<Bytes>& Sent() {
  static std::vector<Bytes> sent;
  return sent;
}
void Trace(const CRXNetwork_Parser_Msg* pMsg) {
  const BYTE* b = reinterpret_cast<const BYTE*>(pMsg);
  Sent().emplace_back(b, b + pMsg->m_wLength);
}

class LockHost : public CVLMClient_GUI_BoxHost {
public:
  int GetState() override { return F_GAME; }
  bool ItemLockAllows() override { return lockAllows; }
  bool lockAllows = true;
};

// A control the script made under the id gives way to the test's own.
template <class T>
T* Add(CRXGUI_Dialog* dialog, WORD id) {
  while (CRXGUI_Control* old = dialog->Query(id)) {
    dialog->Pop(old);
    RX_DELETE(old);
  }
  T* control = RX_NEW(T, 1);
  control->CRXGUI_Control::Create(nullptr, id, 0);
  dialog->Push(id, control);
  return control;
}

// A control over its whole dialog that takes every press, release and right press on it.
class Catcher : public CRXGUI_Control {
public:
  static constexpr WORD msc_wID = 60000;
  int OnLButtonDown(DWORD, long pos) override { return Hit(pos); }
  int OnLButtonUp(DWORD, long pos) override { return Hit(pos); }
  int OnRButtonDown(DWORD, long pos) override { return Hit(pos); }
  int Hit(long pos) {
    if (!HitTest(pos)) return 0;
    ++hits;
    return 1;
  }
  int hits = 0;
};

long Point(int x, int y) { return static_cast<long>(MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y))); }
const long kOutside = Point(3000, 3000);

class Drag : public ::testing::Test {
protected:
  void SetUp() override {
    m_pEngine = std::make_unique<vlt::Engine>(
        std::string("drag_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(), true);
    ASSERT_TRUE(m_pEngine->Start());
    g.Process();  // enters map 1 with the offline hero and the in-game dialogs
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    ASSERT_NE(chain().m_pBag, nullptr);
    SetBoxHost(&host);
    CVLMClient_Core_Global::ms_pfnSendTrace = &Trace;
    Sent().clear();
  }
  void TearDown() override {
    CVLMClient_Core_Global::ms_pfnSendTrace = nullptr;
    SetBoxHost(nullptr);
    m_pEngine.reset();
  }
  CVLMClient_GUI_Chain& chain() { return g.m_GUI_Mgr.m_Chain; }
  CVLMClient_GUI_Cursor& cursor() { return g.m_GUI_Mgr.m_Cursor; }
  // The dialog shown at (x, y), 100 x 100, taking the presses on it; a point inside.
  static long Place(CRXGUI_Dialog* dialog, int x, int y) {
    RECT cell = {0, 0, 99, 99};
    dialog->SetOneSub(0, &cell);
    dialog->m_nX = x;
    dialog->m_nY = y;
    Catcher* catcher = Add<Catcher>(dialog, Catcher::msc_wID);
    catcher->m_rcClip = {0, 0, 100, 100};
    dialog->Show(1);
    return Point(x + 50, y + 50);
  }
  static int Hits(CRXGUI_Dialog* dialog) {
    Catcher* catcher = dynamic_cast<Catcher*>(dialog->Query(Catcher::msc_wID));
    return catcher != nullptr ? catcher->hits : 0;
  }
  // The drag icon under the mouse as a window leaves it when it starts a drag.
  void ShowDragIcon() {
    cursor().m_DragIcon.Show(1);
    cursor().m_bSystemCursorShown = 0;
  }
  bool DragIconRemoved() { return cursor().HasDragIcon() == 0 && cursor().IsSystemCursorShown() == 1; }
  // A source slot as a window greys it when the pick starts: icon frame 1, button disabled.
  struct Slot {
    CRXGUI_ImageList* icon = nullptr;
    CRXGUI_Button* button = nullptr;
    bool Restored() const {
      return (icon == nullptr || icon->m_dwFrame == 0) && (button == nullptr || button->IsDisable() == 0);
    }
  };
  static Slot Grey(CRXGUI_Dialog* dialog, int iconID, int buttonID) {
    Slot s;
    if (dialog == nullptr) return s;
    if (iconID >= 0) {
      s.icon = Add<CRXGUI_ImageList>(dialog, static_cast<WORD>(iconID));
      s.icon->SetFrame(1);
    }
    if (buttonID >= 0) {
      s.button = Add<CRXGUI_Button>(dialog, static_cast<WORD>(buttonID));
      s.button->Disable(1);
    }
    return s;
  }
  CVLMClient_Item* NewItem(DWORD id, DWORD type) {
    CItem2Client rec;
    rec.m_dwID = id;
    rec.m_dwTypeID = type;
    return g.NewClientItem(&rec);
  }
  // Every pick and drag of the chain is none.
  bool NothingPicked() {
    CVLMClient_GUI_Chain& c = chain();
    for (BYTE b : c.m_PickedSlot)
      if (b != 255) return false;
    return c.m_pDragItem == nullptr && c.m_nPickShortcut == 255 && c.m_nPickTrade == 255 && c.m_nPickSkill == -1 &&
           c.m_nPickBaoShiHeCheng == 255 && c.m_nPickEquipGaiZao == 255 && c.m_nPickTaskNeedItem == 255 &&
           c.m_nPickEquipJianDing == 255 && c.m_nPickEquipBack == 255 && c.m_nPickZuoQiQiangHua == 255;
  }

  std::unique_ptr<vlt::Engine> m_pEngine;
  LockHost host;
  CVLMClient_Global& g = g_Global;
};

// One pick of the table: how it is armed, its source window with the icon and button a
// cancel gives back (-1 none), the windows that accept it, the stand-in call a cancel makes
// on the press, the release and the right press, and the right press's result.
struct Pick {
  const char* name;
  std::function<void(CVLMClient_GUI_Chain&, BYTE)> arm;
  std::function<CRXGUI_Dialog*(CVLMClient_GUI_Chain&)> source;
  int icon;
  int button;
  std::function<std::vector<CRXGUI_Dialog*>(CVLMClient_GUI_Chain&)> accepting;
  const char* downCall;
  const char* upCall;
  const char* rightCall;
  int rightResult;
  bool numbered;  // a numbered source: the cancel ends every pick
};

constexpr BYTE kSlot = 3;

std::vector<Pick> Picks() {
  using C = CVLMClient_GUI_Chain;
  auto numbered = [](BYTE source) { return [source](C& c, BYTE slot) { c.SetPickedSlot(source, slot); }; };
  auto bag = [](C& c) { return std::vector<CRXGUI_Dialog*>{c.m_pBag}; };
  auto bar = [](C& c) { return std::vector<CRXGUI_Dialog*>{c.m_pBase}; };
  return {
      {"4in1", numbered(12), [](C& c) { return c.m_p4In1; }, 1013, 13, bag, nullptr, nullptr, nullptr, 1, true},
      {"8in1", numbered(13), [](C& c) { return c.m_p8In1; }, 1013, 13, bag, nullptr, nullptr, nullptr, 1, true},
      {"fate star", numbered(14), [](C& c) { return c.m_pMingGeBag; }, -1, -1,
       [](C& c) { return std::vector<CRXGUI_Dialog*>{c.m_pMingGeBag, c.m_pMingGeChange}; }, nullptr, nullptr,
       nullptr, 1, true},
      {"enhancement transfer", numbered(15), [](C& c) { return c.m_pEquipQiangHuaMove; }, 113, 13, bag, nullptr,
       nullptr, nullptr, 1, true},
      {"tier upgrade", numbered(16), [](C& c) { return c.m_pEquipTL3TOTL4; }, 113, 13, bag, nullptr, nullptr, nullptr,
       1, true},
      {"meridian", numbered(17), [](C& c) { return c.m_pJingMai; }, 103, 3,
       [](C& c) { return std::vector<CRXGUI_Dialog*>{c.m_pXiBian, c.m_pJingMai}; }, nullptr, nullptr, nullptr, 1, true},
      {"soul", numbered(18), [](C& c) { return c.m_pAvatarSouls; }, -1, -1, bar, nullptr, nullptr, nullptr, 1, true},
      {"soul attribute", numbered(19), [](C& c) { return c.m_pAvatarAddAttrs; }, 23, 13, bag, nullptr, nullptr,
       nullptr, 1, true},
      {"couple skill", numbered(20), [](C& c) { return c.m_pCoupleInfo; }, 24, 21, bar, nullptr, nullptr, nullptr, 1,
       true},
      {"spirit seal", numbered(21), [](C& c) { return c.m_pFengLing; }, 103, 3,
       [](C& c) { return std::vector<CRXGUI_Dialog*>{c.m_pFengLing}; }, nullptr, nullptr, nullptr, 1, true},
      {"skill", [](C& c, BYTE slot) { c.m_nPickSkill = slot; },
       [](C& c) -> CRXGUI_Dialog* { return c.m_SkillHelper.m_pSkill; }, 103, -1, bar, nullptr, nullptr, nullptr, 0,
       false},
      {"gem synthesis", [](C& c, BYTE slot) { c.m_nPickBaoShiHeCheng = slot; }, [](C& c) { return c.m_pBaoShiHeCheng; },
       1004, 4, bag, nullptr, nullptr, nullptr, 0, false},
      {"remake", [](C& c, BYTE slot) { c.m_nPickEquipGaiZao = slot; }, [](C& c) { return c.m_pEquipGaiZao; }, 1004, 4,
       bag, nullptr, nullptr, nullptr, 0, false},
      {"refining", [](C& c, BYTE slot) { c.m_nPickEquipJianDing = slot; },
       [](C& c) { return c.m_pEquipJianDing; }, 1003, 3, bag, nullptr, nullptr, nullptr, 0, false},
      {"dismantle", [](C& c, BYTE slot) { c.m_nPickEquipBack = slot; }, [](C& c) { return c.m_pEquipBack; }, 103, 3,
       bag, nullptr, nullptr, nullptr, 0, false},
      {"mount strengthening", [](C& c, BYTE slot) { c.m_nPickZuoQiQiangHua = slot; },
       [](C& c) { return c.m_pZuoQiQiangHua; }, 3, 2, bag, nullptr, nullptr, nullptr, 1, false},
      {"quest item", [](C& c, BYTE slot) { c.m_nPickTaskNeedItem = slot; }, [](C& c) { return c.m_pTaskNeedItem; },
       1000, 0, bag, nullptr, nullptr, nullptr, 1, false},
  };
}

enum class Act { Down, Up, Right };

int Do(CVLMClient_GUI_Chain& c, Act act, long pos) {
  switch (act) {
    case Act::Down: return c.OnLButtonDown(0, pos);
    case Act::Up: return c.OnLButtonUp(0, pos);
    default: return c.OnRButtonDown(0, pos);
  }
}

}  // namespace

// Every pick outside its accepting windows: the press, the release and the right press give
// the source slot back (or call the window's own restoration), end the pick and remove the
// drag icon, with the handler's result; nothing is sent.
TEST_F(Drag, EveryPickIsRestoredWhenTheMouseActsOutsideItsWindows) {
  for (const Pick& p : Picks()) {
    for (Act act : {Act::Down, Act::Up, Act::Right}) {
      SCOPED_TRACE(std::string(p.name) + (act == Act::Down ? " press" : act == Act::Up ? " release" : " right press"));
      CRXGUI_Dialog* source = p.source(chain());
      const Slot slot = Grey(source, p.icon, p.button);
      p.arm(chain(), kSlot);
      ShowDragIcon();
      auto* standIn = dynamic_cast<CVLMClient_GUI_StandIn*>(source);
      const size_t calls = standIn != nullptr ? standIn->m_Calls.size() : 0;
      const int result = Do(chain(), act, kOutside);
      EXPECT_EQ(result, act == Act::Right ? p.rightResult : 1);
      EXPECT_TRUE(slot.Restored());
      EXPECT_TRUE(NothingPicked());
      EXPECT_TRUE(DragIconRemoved());
      const char* call = act == Act::Down ? p.downCall : act == Act::Up ? p.upCall : p.rightCall;
      if (call != nullptr) {
        ASSERT_NE(standIn, nullptr);
        std::vector<std::string> made(standIn->m_Calls.begin() + static_cast<long>(calls), standIn->m_Calls.end());
        EXPECT_NE(std::find(made.begin(), made.end(), call), made.end()) << call;
      }
      EXPECT_TRUE(Sent().empty());
    }
  }
}

// A press or release on an accepting window keeps the pick for that window's own handler.
TEST_F(Drag, AnAcceptingWindowTakesThePressAndThePickStays) {
  for (const Pick& p : Picks()) {
    for (CRXGUI_Dialog* accepting : p.accepting(chain())) {
      ASSERT_NE(accepting, nullptr) << p.name;
      for (Act act : {Act::Down, Act::Up}) {
        SCOPED_TRACE(std::string(p.name) + " on " + std::to_string(accepting->m_wID) +
                     (act == Act::Down ? " press" : " release"));
        const Slot slot = Grey(p.source(chain()), p.icon, p.button);
        p.arm(chain(), kSlot);
        const long at = Place(accepting, 200, 200);
        EXPECT_EQ(Do(chain(), act, at), 1);
        EXPECT_FALSE(NothingPicked());
        EXPECT_FALSE(slot.Restored() && slot.icon != nullptr);
        chain().CancelDrag();
        accepting->Show(0);
      }
    }
  }
}

// The colour-wash window that takes a meridian press comes to the top of its layer; a
// release changes no order.
TEST_F(Drag, AMeridianPressOnTheColourWashWindowBringsItToTheTop) {
  CVLMClient_GUI_Chain& c = chain();
  const long at = Place(c.m_pXiBian, 300, 300);
  Place(c.m_pMingGeChange, 600, 600);  // same layer, on top now
  ASSERT_EQ(c.m_Layer[0].Tail(), static_cast<CRXGUI_Dialog*>(c.m_pMingGeChange));
  c.SetPickedSlot(17, kSlot);
  EXPECT_EQ(c.OnLButtonUp(0, at), 1);
  EXPECT_EQ(c.m_Layer[0].Tail(), static_cast<CRXGUI_Dialog*>(c.m_pMingGeChange));
  EXPECT_EQ(c.OnLButtonDown(0, at), 1);
  EXPECT_EQ(c.m_Layer[0].Tail(), static_cast<CRXGUI_Dialog*>(c.m_pXiBian));
  EXPECT_EQ(c.GetPickedSlot(17), kSlot);
}

// A picked shortcut or trade slot dropped anywhere but its window is removed: request 351
// clears the bar slot, request 58 takes the item out of the offer; the right press does the
// same and lets the click reach the world (0). Dropped on its window, nothing is removed.
TEST_F(Drag, APickedShortcutOrTradeSlotDroppedOutsideIsRemoved) {
  CVLMClient_GUI_Chain& c = chain();
  CVLMClient_Hero& hero = *g.m_pHero;
  const Bytes removeShortcut = {0x5f, 0x01, 10, 0, 0, 0xe9, 0x03, 0, 0, kSlot};  // 351, skill 1001
  const Bytes removeTrade = {58, 0, 5, 0, kSlot};
  if (hero.m_YuanShen.GetCurrentSoul() == nullptr) hero.m_YuanShen.SetCurrent(nullptr, 0);
  ASSERT_NE(hero.m_YuanShen.GetCurrentSoul(), nullptr);  // the bar's entries are the active soul's
  struct Case {
    bool trade;
    Act act;
    bool onWindow;
    int result;
  };
  const Case cases[] = {
      {false, Act::Down, false, 1}, {false, Act::Up, false, 1}, {false, Act::Right, false, 0},
      {false, Act::Down, true, 1},  {true, Act::Down, false, 1}, {true, Act::Up, false, 1},
      {true, Act::Right, false, 0}, {true, Act::Up, true, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.trade ? "trade" : "shortcut") + " " + std::to_string(static_cast<int>(k.act)) +
                 (k.onWindow ? " on its window" : ""));
    Sent().clear();
    CRXGUI_Dialog* window = k.trade ? static_cast<CRXGUI_Dialog*>(c.m_pTrade) : c.m_pBase;
    CRXGUI_Button* tradeButton = Add<CRXGUI_Button>(c.m_pTrade, 1 + kSlot);
    if (k.trade) {
      hero.m_Trade.SetOwnEntry(301001, 0, kSlot);
      c.m_nPickTrade = kSlot;
    } else {
      hero.m_Base.SetSlot(1001, kSlot, 2);
      c.m_nPickShortcut = kSlot;
    }
    ShowDragIcon();
    const long at = k.onWindow ? Place(window, 400, 400) : kOutside;
    EXPECT_EQ(Do(c, k.act, at), k.result);
    if (k.onWindow) {
      EXPECT_TRUE(Sent().empty());
      EXPECT_EQ(k.trade ? c.m_nPickTrade : c.m_nPickShortcut, kSlot);
      c.m_nPickTrade = c.m_nPickShortcut = 255;
      window->Show(0);
      continue;
    }
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], k.trade ? removeTrade : removeShortcut);
    EXPECT_TRUE(NothingPicked());
    EXPECT_TRUE(DragIconRemoved());
    if (k.trade) {
      EXPECT_EQ(tradeButton->IsDisable(), 1);
    } else {
      EXPECT_EQ(hero.m_Base.GetSlot(kSlot)->m_byType, 0);
      EXPECT_EQ(c.m_pBase->m_nSlotType[kSlot], 0);
    }
  }
}

// Sources, slots and columns past their ranges: a source past the array is neither stored
// nor reported, a shortcut or trade slot without an entry sends nothing, a slot whose
// controls would lie past the ids restores nothing and fails nothing.
TEST_F(Drag, OutOfRangeSourcesAndSlotsAreIgnored) {
  CVLMClient_GUI_Chain& c = chain();
  c.SetPickedSlot(22, 5);
  c.SetPickedSlot(255, 5);
  EXPECT_EQ(c.GetPickedSlot(22), 255);
  EXPECT_EQ(c.IsPicked(255), 0);
  EXPECT_EQ(c.IsDragging(), 0);
  struct Case {
    std::function<void()> arm;
    Act act;
  };
  const Case cases[] = {
      {[&] { c.m_nPickShortcut = 25; }, Act::Down},
      {[&] { c.m_nPickShortcut = 254; }, Act::Right},
      {[&] { c.m_nPickTrade = 30; }, Act::Up},
      {[&] { c.m_nPickTrade = 7; }, Act::Right},  // no item in the slot
      {[&] { c.SetPickedSlot(12, 254); }, Act::Down},
      {[&] { c.SetPickedSlot(14, 200); }, Act::Down},
      {[&] { c.SetPickedSlot(17, 254); }, Act::Right},
      {[&] { c.SetPickedSlot(21, 254); }, Act::Up},
      {[&] { c.m_nPickSkill = 4000; }, Act::Down},
      {[&] { c.m_nPickSkill = 4000; }, Act::Right},
      {[&] { c.m_nPickEquipBack = 254; }, Act::Right},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    SCOPED_TRACE(i);
    cases[i].arm();
    Do(c, cases[i].act, kOutside);
    EXPECT_TRUE(NothingPicked());
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(g.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput->m_bShow != 0);
}

// CancelDrag ends everything: the dragged item's source icon by its container, the picked
// shortcut's caption, icon and timer, the skill icon, every field; entry 14 refreshes its
// fate star, 255 refreshes nothing. IsDragging counts the item and the numbered sources only.
TEST_F(Drag, CancelDragGivesEverySourceBackAndClearsEveryField) {
  CVLMClient_GUI_Chain& c = chain();
  // By container: 1 character window (1000 + slot), 2 bag (1001 + slot), 3 storage; others none.
  struct Source {
    DWORD place;
    CRXGUI_Dialog* window;
    int icon;
    int button;
  };
  const Source sources[] = {
      {1, c.m_pEquipBag, 1000 + kSlot, 100 + kSlot},
      {2, c.m_pBag, 1001 + kSlot, 1 + kSlot},
      {3, c.m_pStorage, 1001 + kSlot, 1 + kSlot},
      {6, c.m_pBag, 1001 + kSlot, 1 + kSlot},
  };
  CVLMClient_Item* item = NewItem(5, 301001);
  for (const Source& s : sources) {
    SCOPED_TRACE(s.place);
    const Slot slot = Grey(s.window, s.icon, s.button);
    item->m_dwPlace = s.place;
    item->m_byPlaceKind = kSlot;
    c.m_pDragItem = item;
    EXPECT_EQ(c.IsDragging(), 1);
    EXPECT_EQ(c.GetDragSourceIcon(), s.place <= 3 ? static_cast<CRXGUI_Control*>(slot.icon) : nullptr);
    EXPECT_EQ(c.GetDragSourceButton(), s.place <= 3 ? static_cast<CRXGUI_Control*>(slot.button) : nullptr);
    ShowDragIcon();
    c.CancelDrag();
    EXPECT_EQ(slot.icon->m_dwFrame, s.place <= 3 ? 0u : 1u);
    EXPECT_EQ(c.m_pDragItem, nullptr);
    EXPECT_TRUE(DragIconRemoved());
  }
  CVLMClient_Core_Global::DeleteClientItem(item);

  // The picked shortcut's controls shown again; the skill icon's frame; the fate star.
  CVLMClient_GUI_Base& bar = *c.m_pBase;
  CRXGUI_Button* button = Add<CRXGUI_Button>(&bar, CVLMClient_GUI_Base::msc_wSlotButton + kSlot);
  CRXGUI_ImageList* icon = Add<CRXGUI_ImageList>(&bar, CVLMClient_GUI_Base::msc_wSlotIcon + kSlot);
  CRXGUI_ImageList* timer = Add<CRXGUI_ImageList>(&bar, CVLMClient_GUI_Base::msc_wSlotTimer + kSlot);
  button->m_Text.Show(0);
  icon->Show(0);
  timer->Show(0);
  const Slot skill = Grey(c.m_SkillHelper.m_pSkill, 100 + 2, -1);
  const Slot star = Grey(c.m_pMingGeBag, -1, 300 + 9);
  c.m_nPickShortcut = kSlot;
  c.m_nPickSkill = 2;
  c.m_nPickBaoShiHeCheng = c.m_nPickEquipGaiZao = c.m_nPickTaskNeedItem = c.m_nPickEquipJianDing = 1;
  c.m_nPickEquipBack = c.m_nPickZuoQiQiangHua = c.m_nPickTrade = 1;
  EXPECT_EQ(c.IsDragging(), 0);  // named fields do not count
  for (BYTE source = 12; source <= 21; ++source) c.SetPickedSlot(source, 9);
  c.SetPickedSlot(1, 9);
  EXPECT_EQ(c.IsDragging(), 1);
  c.m_nSplitOwner = 2;
  c.CancelDrag();
  EXPECT_EQ(button->m_Text.m_bShow, 1);
  EXPECT_EQ(icon->m_bShow, 1);
  EXPECT_EQ(timer->m_bShow, 1);
  EXPECT_TRUE(skill.Restored());
  EXPECT_TRUE(NothingPicked());
  EXPECT_EQ(c.m_nSplitOwner, 2);
  EXPECT_EQ(star.button->IsDisable(), 0) << "the picked fate star's slot 9 is refreshed";
  // Nothing picked at 14: no refresh.
  star.button->Disable(1);
  c.CancelDrag();
  EXPECT_EQ(star.button->IsDisable(), 1);
  EXPECT_TRUE(NothingPicked());
}

// Repair mode swallows presses outside the bag and the character window and a right press
// ends it; the colour-wash target hands the press to its window alone; the split cursor ends
// on a press outside its window; with nothing picked the presses reach the chain's dialogs.
TEST_F(Drag, CursorModesAndTheSplitOwner) {
  CVLMClient_GUI_Chain& c = chain();
  CVLMClient_GUI_Cursor& cur = cursor();
  // A dialog of the chain that takes presses where the bag is not.
  CRXGUI_Dialog* other = c.m_pFriend;
  const long atOther = Place(other, 500, 100);
  const long atBag = Place(c.m_pBag, 100, 100);
  // Beside the bag's column: the bag's own controls (60 x 20 buttons in rows) reach far below
  // its 100 x 100 cell.
  const long atEquip = Place(c.m_pEquipBag, 400, 300);
  const long atWash = Place(c.m_pXiBian, 700, 300);
  EXPECT_EQ(c.OnLButtonDown(0, atOther), 1);  // normal mode: the chain delivers
  EXPECT_EQ(c.OnRButtonDown(0, kOutside), 0);
  EXPECT_EQ(c.OnRButtonDown(0, atOther), 1);
  EXPECT_EQ(Hits(other), 2);

  cur.SetMode(6, 1);
  EXPECT_EQ(c.OnLButtonDown(0, kOutside), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atOther), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atWash), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atBag), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atEquip), 1);
  EXPECT_EQ(Hits(other), 2);
  EXPECT_EQ(Hits(c.m_pXiBian), 0);
  EXPECT_EQ(Hits(c.m_pBag), 1);
  EXPECT_EQ(Hits(c.m_pEquipBag), 1);
  EXPECT_EQ(cur.GetMode(), 6);
  EXPECT_EQ(c.OnRButtonDown(0, kOutside), 1);
  EXPECT_EQ(cur.GetMode(), 0);

  cur.SetMode(10, 1);
  EXPECT_EQ(c.OnLButtonDown(0, kOutside), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atOther), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atBag), 1);
  EXPECT_EQ(c.OnLButtonDown(0, atWash), 1);
  EXPECT_EQ(Hits(other), 2);
  EXPECT_EQ(Hits(c.m_pBag), 1);
  EXPECT_EQ(Hits(c.m_pXiBian), 1);
  cur.SetMode(0, 1);

  // The split cursor of the bag (1) and of the storage (2).
  const long atStorage = Place(c.m_pStorage, 300, 300);
  struct Case {
    int owner;
    Act act;
    long at;
    int ownerAfter;
  };
  const Case cases[] = {
      {1, Act::Down, kOutside, 0}, {1, Act::Up, kOutside, 0},  {1, Act::Right, kOutside, 0},
      {1, Act::Down, atBag, 1},    {1, Act::Up, atBag, 1},     {2, Act::Down, atBag, 0},
      {2, Act::Down, atStorage, 2}, {2, Act::Right, atStorage, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.owner) + " " + std::to_string(static_cast<int>(k.act)) + " " + std::to_string(k.at));
    c.m_nSplitOwner = k.owner;
    cur.SetMode(1, 1);
    EXPECT_EQ(Do(c, k.act, k.at), 1);
    EXPECT_EQ(c.m_nSplitOwner, k.ownerAfter);
    EXPECT_EQ(cur.GetMode(), k.ownerAfter == 0 ? 0 : 1);
  }
  c.m_nSplitOwner = 0;
  cur.SetMode(0, 1);
}

// A dragged item: the right press puts its source icon back and ends the drag; freeing the
// item ends the drag too, so no pointer to it is left.
TEST_F(Drag, TheRightPressOrFreeingTheItemEndsAnItemDrag) {
  CVLMClient_GUI_Chain& c = chain();
  const Slot slot = Grey(c.m_pBag, 1001 + kSlot, 1 + kSlot);
  CVLMClient_Item* item = NewItem(6, 301001);
  item->m_dwPlace = 2;
  item->m_byPlaceKind = kSlot;
  c.m_pDragItem = item;
  ShowDragIcon();
  EXPECT_EQ(c.OnRButtonDown(0, kOutside), 1);
  EXPECT_EQ(c.m_pDragItem, nullptr);
  EXPECT_EQ(slot.icon->m_dwFrame, 0u);
  EXPECT_TRUE(DragIconRemoved());

  slot.icon->SetFrame(1);
  c.m_pDragItem = item;
  ShowDragIcon();
  CVLMClient_Core_Global::DeleteClientItem(item);
  EXPECT_EQ(c.m_pDragItem, nullptr);
  EXPECT_EQ(slot.icon->m_dwFrame, 0u);
  EXPECT_TRUE(DragIconRemoved());
}

// What ends a drag from outside the chain: the death box and the confirm box when they show
// in the world, the item lock when it refuses, and a release over the world with a bag item
// (the destroy question, box type 4 with the slot), a stored item (its icon back) or none.
TEST_F(Drag, BoxesTheItemLockAndTheWorldEndADrag) {
  CVLMClient_GUI_Chain& c = chain();
  const std::function<void()> enders[] = {
      [&] { c.m_pDeadMsgBox->Open(); },
      [&] { g.m_GUI_Mgr.MsgBoxInfo().ShowMsg(L"?", 2); },
      [&] { c.m_pMsgBox->ShowMsg(L"?", 2); },
      [&] {
        g.m_PWD2.m_nLockState = 1;
        EXPECT_EQ(g.m_PWD2.CheckLock(), 0);
        g.m_PWD2.m_nLockState = 0;
      },
  };
  for (size_t i = 0; i < sizeof(enders) / sizeof(enders[0]); ++i) {
    SCOPED_TRACE(i);
    c.SetPickedSlot(16, kSlot);
    c.m_nPickEquipBack = kSlot;
    ShowDragIcon();
    enders[i]();
    EXPECT_TRUE(NothingPicked());
    EXPECT_TRUE(DragIconRemoved());
  }
  c.m_pDeadMsgBox->Show(0);

  CVLMClient_GUI_Bag& bag = *c.m_pBag;
  EXPECT_EQ(bag.DropHeldItem(), 0);  // nothing dragged
  CVLMClient_GUI_MsgBoxInfo& box = g.m_GUI_Mgr.MsgBoxInfo();
  box.Show(0);
  CVLMClient_Item* item = NewItem(7, 301001);
  ASSERT_NE(item, nullptr);
  g.m_pHero->m_Bag.SetOpenSlots(20);
  ASSERT_EQ(g.m_pHero->m_Bag.PutItem(item, 255), nullptr);
  ASSERT_EQ(item->m_dwPlace, 2u);
  const BYTE bagSlot = item->m_byPlaceKind;
  const Slot slot = Grey(&bag, 1001 + bagSlot, 1 + bagSlot);
  slot.button->Disable(0);
  // The item lock keeps the drag.
  host.lockAllows = false;
  c.m_pDragItem = item;
  EXPECT_EQ(bag.DropHeldItem(), 1);
  EXPECT_EQ(c.m_pDragItem, item);
  host.lockAllows = true;
  ShowDragIcon();
  EXPECT_EQ(bag.DropHeldItem(), 1);
  EXPECT_EQ(c.m_pDragItem, nullptr);
  EXPECT_TRUE(DragIconRemoved());
  EXPECT_EQ(box.m_bShow, 1);
  if (item->CanDrop()) {
    EXPECT_EQ(box.m_nType, 4);
    EXPECT_EQ(box.m_nParam1, bagSlot);
    EXPECT_EQ(slot.button->IsDisable(), 1);
  } else {
    EXPECT_EQ(box.m_nType, 2);
  }
  box.Show(0);

  // A stored item goes back to its slot.
  CVLMClient_Item* stored = NewItem(8, 301001);
  stored->m_dwPlace = 3;
  stored->m_byPlaceKind = kSlot;
  const Slot storage = Grey(c.m_pStorage, 1001 + kSlot, 1 + kSlot);
  c.m_pDragItem = stored;
  // Through the game object's release over the world (the lock's prompt closed).
  g.m_GUI_Mgr.m_ModalChain.m_pPWD2Protected->Show(0);
  ASSERT_EQ(g.m_GUI_Mgr.m_ModalChain.IsBlocking(), 0);
  g.OnLButtonUp(0, kOutside);
  EXPECT_EQ(c.m_pDragItem, nullptr);
  EXPECT_EQ(storage.icon->m_dwFrame, 0u);
  CVLMClient_Core_Global::DeleteClientItem(stored);
}
