// The decisive-battle window: the winners' message read whole or dropped, the figures and
// placeholders, the first opening's request, the viewports the script sets, the tip, the
// wait for the background.
#include <cstring>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_JueZhanTianJingCheng.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_NPC.h"
#include "VLMClient_PlugCopyInfo.h"
#include "VLMClient_Table_Actions.h"
#include "VLMClient_Table_ShowInfo.h"

using namespace actor_player_test;

namespace {

using Battle = CVLMClient_GUI_JueZhanTianJingCheng;

// A G2C 293 built field by field.
class BattleMsg {
public:
  // The first four bytes are kept free for the type and the length, which Get fills in.
  BattleMsg() : m_Bytes(4, 0) {}
  BattleMsg& U8(BYTE v) {
    m_Bytes.push_back(v);
    return *this;
  }
  BattleMsg& U32(DWORD v) {
    // Lowest byte first: 5001 (0x1389) goes in as 89 13 00 00.
    for (int i = 0; i < 4; ++i) m_Bytes.push_back(static_cast<BYTE>(v >> (8 * i)));
    return *this;
  }
  // nCount replaces only the count byte, not the units written, so a test can claim more units
  // than it sends.
  BattleMsg& Name(const std::u16string& s, int nCount = -1) {
    U8(static_cast<BYTE>(nCount < 0 ? s.size() : static_cast<size_t>(nCount)));
    for (char16_t c : s) {
      m_Bytes.push_back(static_cast<BYTE>(c & 0xFF));
      m_Bytes.push_back(static_cast<BYTE>(c >> 8));
    }
    return *this;
  }
  BattleMsg& Winner(DWORD id, const std::u16string& name, const std::u16string& guild, DWORD weapon = 0) {
    U32(id).U32(kPlayerType).U8(12).U8(3).Name(name).Name(guild);
    // The weapon is the first of the five equipment entries, at level 5; the other four are empty
    // but must still be there for the place to be complete.
    U32(weapon).U8(5);
    for (int e = 1; e < 5; ++e) U32(0).U8(0);
    return *this;
  }
  CRXNetwork_Parser_Msg* Get() {
    // The length is taken at the call, so Get comes after the last field. The result points into
    // m_Bytes and holds only while this builder lives and is not added to.
    const WORD type = 293, length = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[0], &type, 2);
    std::memcpy(&m_Bytes[2], &length, 2);
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Bytes.data());
  }

private:
  std::vector<BYTE> m_Bytes;
};

// Puts the window under test into the global GUI chain, so that a message fed to the plug reaches
// it by the same way as in the client, and builds by hand the controls it needs.
class BattleWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    std::vector<std::vector<std::wstring>> texts;
    for (int id : {20802, 20803, 20804, 20805}) texts.push_back({N(id), L"text" + N(id), L"0"});
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns, texts);
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    auto npc = [](DWORD type) {
      return std::vector<std::wstring>{N(type), L"npc", L"0", L"0", L"0", L"0", L"0",
                                       L"0",    L"0",   L"0", L"0", L"0", L"0", L"0"};
    };
    g_Global.m_TableNPCMgr.Quit();
    // Rows for both placeholder types: 202994 for the first place, 202160 for the other two.
    Write("NpcBase.txt", CVLMClient_Table_NPC::msc_dwColumns, {npc(202994), npc(202160)});
    ASSERT_TRUE(g_Global.m_TableNPCMgr.Init());
    g_Global.m_pHero = &m_Hero;
    // The old pointer is kept for TearDown, since m_Wnd goes away with the fixture and the chain
    // must not go on pointing at it.
    m_pOld = g_Global.m_GUI_Mgr.m_Chain.m_pJueZhanTianJingCheng;
    g_Global.m_GUI_Mgr.m_Chain.m_pJueZhanTianJingCheng = &m_Wnd;
    for (WORD id : {0, 2, 3}) {
      CRXGUI_Button* b = CRXGUI_Button::NewButton();
      b->SetID(id);
      m_Wnd.Push(id, b);
    }
    // A text's id is its base plus the place, so place 1 has 11, 21, 31 and 41. Base 20 is the
    // winner's name, 30 the guild and 40 the text of a place without a winner. They start hidden,
    // so a shown one was shown by the window.
    for (WORD i = 0; i < 3; ++i)
      for (WORD base : {10, 20, 30, 40}) {
        CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
        t->SetID(static_cast<WORD>(base + i));
        t->Show(0);
        m_Wnd.Push(base + i, t);
      }
    m_Wnd.Show(0);
  }
  void TearDown() override {
    m_Wnd.FreeFigures();  // made with the fixture's model hooks
    g_Global.m_GUI_Mgr.m_Chain.m_pJueZhanTianJingCheng = m_pOld;
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  bool Shown(WORD id) { return m_Wnd.Query(id)->m_bShow != 0; }
  std::wstring MarkupOf(WORD id) {
    auto it = m_Wnd.m_mapMarkup.find(id);
    return it != m_Wnd.m_mapMarkup.end() ? it->second : L"";
  }
  // Goes through the plug instead of calling ShowWinners, so the dispatch and the reading are
  // tested as well.
  void Feed(BattleMsg& m) { m_Plug.ProcessMsg(m.Get()); }

  CVLMClient_Hero m_Hero;
  Battle m_Wnd;
  Battle* m_pOld = nullptr;
  CVLMClient_PlugCopyInfo m_Plug;
};

}  // namespace

TEST_F(BattleWindow, TheFirstOpeningAsksAndTheAnswerShowsTheFigures) {
  m_Wnd.Open();
  ASSERT_EQ(SentOfType(231).size(), 1u);
  // The request is the bare header of type and length, with no fields.
  EXPECT_EQ(SentOfType(231)[0].size(), 4u);
  EXPECT_EQ(m_Wnd.IsShow(), 0) << "it waits for the winners";
  BattleMsg m;
  // Two ways to have no winner in one message: the second place is sent with actor id 0, the third
  // lies past the count of 2. Both must give a placeholder.
  m.U8(2).Winner(5001, u"甲<b>", u"天下", 0).Winner(0, u"", u"");
  Feed(m);
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  EXPECT_EQ(m_Wnd.m_bLoaded, 1);
  ASSERT_NE(m_Wnd.m_pWinners[0], nullptr);
  EXPECT_EQ(m_Wnd.m_pWinners[0]->m_dwTypeID, kPlayerType);
  EXPECT_EQ(m_Wnd.m_pWinners[0]->m_byWingKind, 2);
  EXPECT_EQ(m_Wnd.m_pPlaceholders[0], nullptr);
  // The brackets in the name must come out escaped, or a player's name could act as markup.
  EXPECT_NE(MarkupOf(20).find(L"甲&lt;b&gt;"), std::wstring::npos);
  EXPECT_NE(MarkupOf(30).find(L"天下 家族"), std::wstring::npos);
  EXPECT_TRUE(Shown(10));
  EXPECT_FALSE(Shown(40));
  for (DWORD i : {1u, 2u}) {
    EXPECT_EQ(m_Wnd.m_pWinners[i], nullptr);
    ASSERT_NE(m_Wnd.m_pPlaceholders[i], nullptr);
    EXPECT_EQ(m_Wnd.m_pPlaceholders[i]->m_dwTypeID, 202160u);
    EXPECT_TRUE(Shown(static_cast<WORD>(40 + i)));
  }
  m_Wnd.Show(0);
  m_Wnd.Open();
  EXPECT_EQ(m_Wnd.IsShow(), 1);
  EXPECT_EQ(SentOfType(231).size(), 1u) << "loaded: no second request";
  // Key 27 is Escape.
  m_Wnd.OnKeyDown(27, 0);
  EXPECT_EQ(m_Wnd.IsShow(), 0);
  m_Wnd.Show(1);
  // The control id is the high word of wParam and the event the high word of lParam: here 1001
  // enters the info button, 1002 leaves it and 1101 on control 0 closes the window.
  m_Wnd.OnCommand(MAKELONG(0, 3), MAKELONG(0, 1001));
  EXPECT_EQ(m_Wnd.m_wHovered, 3);
  m_Wnd.OnCommand(MAKELONG(0, 3), MAKELONG(0, 1002));
  EXPECT_EQ(m_Wnd.m_wHovered, 0);
  m_Wnd.OnCommand(MAKELONG(0, 0), MAKELONG(0, 1101));
  EXPECT_EQ(m_Wnd.IsShow(), 0) << "the close button";
}

TEST_F(BattleWindow, NoWinnersShowThreePlaceholdersScaledByTheirViewports) {
  // The viewports are set before the record arrives, and the placeholders made from it must carry
  // these scales.
  m_Wnd.SetModalViews(0, 10, 20, 100, 200, 1.5f);
  m_Wnd.SetModalViews(1, 11, 21, 100, 200, 0.5f);
  m_Wnd.SetModalViews(2, 12, 22, 100, 200, 2.0f);
  m_Wnd.SetModalViews(3, 99, 99, 9, 9, 9.0f);  // no fourth place
  EXPECT_EQ(m_Wnd.m_Views[2].x, 12);
  BattleMsg m;
  // A count of 0 is a valid record: it fills the window with three placeholders instead of being
  // dropped.
  m.U8(0);
  Feed(m);
  const DWORD types[] = {202994, 202160, 202160};
  const float scales[] = {1.5f, 0.5f, 2.0f};
  for (DWORD i = 0; i < 3; ++i) {
    EXPECT_EQ(m_Wnd.m_pWinners[i], nullptr);
    ASSERT_NE(m_Wnd.m_pPlaceholders[i], nullptr);
    EXPECT_EQ(m_Wnd.m_pPlaceholders[i]->m_dwTypeID, types[i]);
    EXPECT_FLOAT_EQ(m_Wnd.m_pPlaceholders[i]->m_fScale, scales[i]);
    EXPECT_EQ(MarkupOf(static_cast<WORD>(20 + i)), L"");
  }
  // A second record frees the figures before it makes new ones.
  BattleMsg again;
  // Place 0 goes from placeholder to winner, so the old figure must be gone and its text 40 hidden
  // again.
  again.U8(1).Winner(7, u"乙", u"地上");
  Feed(again);
  ASSERT_NE(m_Wnd.m_pWinners[0], nullptr);
  EXPECT_EQ(m_Wnd.m_pPlaceholders[0], nullptr);
  EXPECT_FALSE(Shown(40));
}

// Counts, names and fields checked whole: a bad message changes nothing.
TEST_F(BattleWindow, ABadWinnersMessageIsDropped) {
  struct Case {
    const char* name;
    BattleMsg msg;
  };
  std::vector<Case> cases;
  // Four header bytes only, so the count at offset 4 is already past the end.
  cases.push_back({"no count", BattleMsg()});
  {
    BattleMsg m;
    m.U8(4);
    // All four places are written in full, so the count alone makes this message bad.
    for (int i = 0; i < 4; ++i) m.Winner(1, u"a", u"b");
    cases.push_back({"four places", m});
  }
  {
    BattleMsg m;
    // Fifteen units, one above the 14 allowed; the rest of the place is complete, so nothing else
    // is wrong with it.
    m.U8(1).U32(1).U32(kPlayerType).U8(1).U8(1).Name(u"123456789012345").Name(u"g");
    for (int e = 0; e < 5; ++e) m.U32(0).U8(0);
    cases.push_back({"a name past its room", m});
  }
  {
    BattleMsg m;
    // The count byte claims 30 units, but two follow and the message ends there.
    m.U8(1).U32(1).U32(kPlayerType).U8(1).U8(1).Name(u"ab", 30);
    cases.push_back({"a name past the end", m});
  }
  {
    BattleMsg m;
    // The first place is whole and the second missing, which catches a reader that fills the
    // record before it has read everything.
    m.U8(2).Winner(1, u"a", u"b");
    cases.push_back({"one place short", m});
  }
  for (Case& c : cases) {
    Battle::CWinners rec;
    // A mark that must survive: a reader that wrote into the record before failing would overwrite
    // the 99.
    rec.places[0].dwActorID = 99;
    EXPECT_FALSE(Battle::ReadWinners(c.msg.Get(), rec)) << c.name;
    EXPECT_EQ(rec.places[0].dwActorID, 99u) << c.name;
    Feed(c.msg);
    // One window serves all the cases, so a single accepted message would also fail those after
    // it.
    EXPECT_EQ(m_Wnd.m_bLoaded, 0) << c.name;
  }
  // The sub-sort is not the slot number: 4 is worn in slot 3, while 5 has no slot here.
  EXPECT_EQ(Battle::EquipSlotOf(4), 3);
  EXPECT_EQ(Battle::EquipSlotOf(22), 11);
  EXPECT_EQ(Battle::EquipSlotOf(42), 14);
  EXPECT_EQ(Battle::EquipSlotOf(5), -1);
}

namespace {

// Counts its drawings (the window's controls are drawn only when the window draws).
class BattleDrawProbe : public CRXGUI_Control {
public:
  void Draw(double, int, CRXGUI_TextureCache::MAP*) override {
    ++drawn;
    // The place is noted during the drawing, because the window's offset is on the control only
    // then; afterwards m_nX is its own place again.
    at.push_back(POINT{m_nX, m_nY});
  }
  int drawn = 0;
  std::vector<POINT> at;  // where each drawing found it
};

}  // namespace

// While the background image's texture is still loading the window draws nothing; once it
// is in, or when its file failed (no load running, nothing loaded), the window draws.
TEST_F(BattleWindow, NothingIsDrawnWhileTheBackgroundLoads) {
  CRXGUI_Image* back = CRXGUI_Image::NewImage();
  back->SetID(Battle::msc_wBackground);
  m_Wnd.Push(Battle::msc_wBackground, back);
  BattleDrawProbe* probe = RX_NEW(BattleDrawProbe, 1);  // the dialog frees its controls
  probe->SetID(50);
  m_Wnd.Push(50, probe);
  m_Wnd.Show(1);
  CRXGraphics_Texture texture;
  // Only its address is used, as a pointer that is not null to stand for a running load; it is no
  // real file object and must not be read through.
  int dummy = 0;
  struct Case {
    const char* name;
    bool loading;  // an asynchronous load running
    int loaded;
    bool drawn;
  };
  // The first and third case both have nothing loaded; only the running load tells them apart, so
  // a test of m_Loaded alone would keep a window with a missing file from ever drawing.
  const Case cases[] = {{"loading", true, 0, false}, {"loaded", false, 1, true}, {"failed", false, 0, true}};
  back->m_pTexture = &texture;
  for (const Case& c : cases) {
    texture.m_pAsynFile = c.loading ? reinterpret_cast<CRXKernel_AsynFile*>(&dummy) : nullptr;
    texture.m_Loaded = c.loaded;
    EXPECT_EQ(Battle::IsLoading(&texture), !c.drawn) << c.name;
    // Window and probe are shared by the cases, so the count starts again for each.
    probe->drawn = 0;
    m_Wnd.Draw(0.0, 0, nullptr);
    EXPECT_EQ(probe->drawn != 0, c.drawn) << c.name;
  }
  // Both pointers are cleared before the local texture ends: the load is not real, and the image
  // in m_Wnd outlives this function.
  texture.m_pAsynFile = nullptr;
  back->m_pTexture = nullptr;  // the test's own texture, not the manager's
  EXPECT_FALSE(Battle::IsLoading(nullptr));
}

// The info button, drawn again over the figures, stands where the dialog drew it: at the
// window's offset, both times.
TEST_F(BattleWindow, ControlsDrawnAgainOnTopKeepTheWindowsOffset) {
  CRXGUI_Control* button = m_Wnd.Query(3);
  // The probe takes over id 3 from the fixture's button, which is taken out of the dialog first
  // and then freed by hand.
  m_Wnd.Pop(button);
  RX_DELETE(button);
  BattleDrawProbe* info = RX_NEW(BattleDrawProbe, 1);
  info->SetID(3);
  info->SetPos(5, 6);
  m_Wnd.Push(3, info);
  m_Wnd.SetPos(100, 50);
  m_Wnd.Show(1);
  m_Wnd.Draw(0.0, 0, nullptr);
  // One drawing is the dialog's own pass, the other the one over the figures. Both must find 100 +
  // 5 = 105 and 50 + 6 = 56; an offset added twice would give 205.
  ASSERT_EQ(info->at.size(), 2u);
  for (const POINT& p : info->at) {
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(p.y, 56);
  }
  EXPECT_EQ(info->m_nX, 5) << "its own place is kept";
}

// Hovering the info button shows the item tip window as a text tip beside it: the title, both
// blocks and the icon of item resource 3470; leaving the button hides it.
TEST_F(BattleWindow, TheInfoTipShowsItsTextsAndTheItemIcon) {
  // Gives the tip's icon resource a row, so that the lookup by 3470 finds something when the
  // button is hovered.
  Write("Itemres.txt", 15,
        {{N(Battle::msc_dwTipIconRes), L"物品", L"gui/icon/item.tga", L"3", L"gui/icon/item2.tga", L"0", L".", L".", L".",
          L".", L"1", L"0.6", L"0", L"0", L"."}});
  ASSERT_TRUE(g_Global.m_TableItemResMgr.Init());
  CVLMClient_GUI_EquipTip tip;
  // The tip's text and icon controls are made by hand, as no script is run to create them.
  for (WORD id : {CVLMClient_GUI_EquipTip::C_TITLE, CVLMClient_GUI_EquipTip::C_NEED, CVLMClient_GUI_EquipTip::C_DESC}) {
    CRXGUI_Cooking* t = CRXGUI_Cooking::NewCooking();
    t->SetID(id);
    tip.Push(id, t);
  }
  CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
  icon->SetID(CVLMClient_GUI_EquipTip::C_ICON);
  tip.Push(CVLMClient_GUI_EquipTip::C_ICON, icon);
  tip.Show(0);
  // The tip is a local, so the chain's former pointer is kept and put back at the end.
  CVLMClient_GUI_EquipTip* old = g_Global.m_GUI_Mgr.m_Chain.m_pEquipTip;
  g_Global.m_GUI_Mgr.m_Chain.m_pEquipTip = &tip;
  m_Wnd.SetPos(10, 20);
  m_Wnd.Query(3)->SetPos(30, 40);
  m_Wnd.Show(1);
  m_Wnd.OnCommand(MAKELONG(0, 3), MAKELONG(0, 1001));
  EXPECT_EQ(tip.m_bShow, 1);
  // The tip's left edge lies on the button's right edge: window 10 plus button 30 plus the
  // button's width. Its top is level with the button's, 20 + 40 = 60.
  EXPECT_EQ(tip.m_nX, 10 + 30 + static_cast<int>(m_Wnd.Query(3)->Width()));
  EXPECT_EQ(tip.m_nY, 20 + 40);
  ASSERT_NE(tip.m_pRes, nullptr);
  EXPECT_EQ(tip.m_pRes, g_Global.m_TableItemResMgr.Query(static_cast<int>(Battle::msc_dwTipIconRes)));
  // A text tip has an item resource for its icon but no item behind it.
  EXPECT_EQ(tip.m_pItem, nullptr);
  // A height above 0 shows that each of the three controls was given text and laid it out.
  for (WORD id : {CVLMClient_GUI_EquipTip::C_TITLE, CVLMClient_GUI_EquipTip::C_NEED, CVLMClient_GUI_EquipTip::C_DESC})
    EXPECT_GT(static_cast<CRXGUI_Cooking*>(tip.Query(id))->GetXMLHeight(), 0u) << id;
  m_Wnd.OnCommand(MAKELONG(0, 3), MAKELONG(0, 1002));
  EXPECT_EQ(tip.m_bShow, 0);
  EXPECT_EQ(m_Wnd.m_wHovered, 0);
  g_Global.m_GUI_Mgr.m_Chain.m_pEquipTip = old;
  g_Global.m_TableItemResMgr.Quit();
}
