// The hero's buff icons: a slot gets its icon and frame, loses them again (its effect stopped,
// where it has one), blinks in its last ten seconds as the one-second clock runs (which counts
// the hero's buffs down), and shows its tooltip on hover; unknown buffs, slots out of range
// and odd frame times change nothing but the display.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Image.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Buffer.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Table_Icons.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kBufferHeroID = 77;
constexpr DWORD kBufferBuffA = 20000001;
constexpr DWORD kBufferBuffB = 20000002;
constexpr DWORD kBufferDebuff = 10000001;

class HudBuffer : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Hero.Create(kPlayerType, kBufferHeroID);
    g_Global.m_pHero = &m_Hero;
    std::vector<std::vector<std::wstring>> rows;
    for (DWORD id : {kBufferBuffA, kBufferBuffB, kBufferDebuff, CVLMClient_GUI_Buffer::msc_dwBonusBuff})
      rows.push_back({N(id), L"B" + N(id), L"d", L"buff.tga", L"2", L"."});
    Write("Buffer.txt", CVLMClient_Table_Buffer::msc_dwColumns, rows);
    ASSERT_TRUE(g_Global.m_TableBufferMgr.Init());
    m_Hud.Create(nullptr, 3400, 0);
    for (WORD n = 0; n <= 10; ++n) {
      CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
      icon->Create(nullptr, 64, 64, 14, 14, 0, static_cast<WORD>(100 + n), 0);
      m_Hud.Push(static_cast<WORD>(100 + n), icon);
      for (WORD base : {200, 300}) {
        CRXGUI_Image* image = CRXGUI_Image::NewImage();
        image->Create(nullptr, static_cast<WORD>(base + n), 0);
        image->Show(0);
        m_Hud.Push(static_cast<WORD>(base + n), image);
      }
      icon->Show(0);
    }
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldToolTip = chain.m_pToolTip;
    m_pOldBuffer = chain.m_pBuffer;
    chain.m_pToolTip = &m_ToolTip;
    chain.m_pBuffer = &m_Hud;
    m_ToolTip.Show(0);
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pToolTip = m_pOldToolTip;
    chain.m_pBuffer = m_pOldBuffer;
    g_Global.m_TableBufferMgr.Quit();
    g_Global.m_pHero = nullptr;
    m_Hero.ReleaseModels();
    PlayerTest::TearDown();
  }
  void AddHeroBuff(int list, DWORD id, BYTE slot, double seconds) {
    CVLMClient_Buffer::CBuff buff;
    buff.dwBuffID = id;
    buff.dTime = seconds;
    buff.bySlot = slot;
    m_Hero.m_listBuffs[list].push_back(buff);
    m_Hud.SetBuff(id, slot);
  }
  bool Shown(WORD id) { return m_Hud.Query(id)->m_bShow != 0; }
  BYTE IconAlpha(BYTE slot) { return dynamic_cast<CRXGUI_ImageList*>(m_Hud.GetIconControl(slot))->m_byListAlpha; }
  void Event(WORD id, DWORD event) {
    m_Hud.OnCommand(MAKEWPARAM(m_Hud.m_wID, id), static_cast<long>(MAKELPARAM(0, event)));
  }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Buffer m_Hud;
  CVLMClient_GUI_ToolTip m_ToolTip;
  CVLMClient_GUI_ToolTip* m_pOldToolTip = nullptr;
  CVLMClient_GUI_Buffer* m_pOldBuffer = nullptr;
};

TEST_F(HudBuffer, ASlotGetsItsIconAndFrameAndLosesThemAgain) {
  struct Case {
    const char* name;
    DWORD buff;
    int slot;
    bool made;
  } cases[] = {
      {"a buff in slot 0", kBufferBuffA, 0, true},
      {"a debuff in slot 7", kBufferDebuff, 7, true},
      {"the bonus slot", CVLMClient_GUI_Buffer::msc_dwBonusBuff, 10, true},
      {"an unknown buff", 99999999, 3, false},
      {"a slot past the bonus", kBufferBuffA, 11, false},
      {"the last slot number", kBufferBuffA, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BYTE slot = static_cast<BYTE>(c.slot);
    EXPECT_EQ(m_Hud.SetBuff(c.buff, slot), c.made);
    if (slot <= 10) {
      EXPECT_EQ(Shown(static_cast<WORD>(100 + slot)), c.made);
      EXPECT_EQ(Shown(static_cast<WORD>(300 + slot)), c.made);
    }
    m_Hud.RemoveBuff(slot);
    if (slot <= 10) {
      EXPECT_FALSE(Shown(static_cast<WORD>(100 + slot)));
      EXPECT_FALSE(Shown(static_cast<WORD>(300 + slot)));
    }
  }
  // The effects: slots 0-4 and 10 have one, the debuff slots none.
  for (BYTE slot : {0, 4, 10}) EXPECT_NE(m_Hud.EffectOf(slot), nullptr) << int(slot);
  for (BYTE slot : {5, 6, 7, 9, 11}) EXPECT_EQ(m_Hud.EffectOf(slot), nullptr) << int(slot);
  // A flash on slot 2 sets its effect's scale; slot 6 has none to play, and removing a
  // playing slot stops its effect.
  EXPECT_EQ(m_Hud.PlayBuffEffect(2), 0);
  EXPECT_FLOAT_EQ(m_Hud.EffectOf(2)->m_fScale, 0.5f);
  EXPECT_EQ(m_Hud.PlayBuffEffect(6), 0);
  m_Hud.EffectOf(2)->m_bPlaying = 1;
  m_Hud.RemoveBuff(2);
  EXPECT_EQ(m_Hud.EffectOf(2)->m_bPlaying, 0);
}

TEST_F(HudBuffer, TheLastTenSecondsBlinkOnTheOneSecondClock) {
  struct AlphaCase {
    double clock;
    BYTE alpha;
  } alphas[] = {{0.0, 255}, {0.25, 127}, {0.5, 0}, {0.75, 127}, {1.0, 255}, {std::nan(""), 255}};
  for (const AlphaCase& c : alphas) EXPECT_EQ(CVLMClient_GUI_Buffer::BlinkAlpha(c.clock), c.alpha) << c.clock;
  struct BlinkCase {
    double seconds;
    bool blinks;
  } blinks[] = {{9.5, true}, {0.5, true}, {10.0, false}, {0.0, false}, {-0.5, false}, {1e300, false}};
  for (const BlinkCase& c : blinks) EXPECT_EQ(CVLMClient_GUI_Buffer::Blinks(c.seconds), c.blinks) << c.seconds;

  AddHeroBuff(0, kBufferBuffA, 0, 9.5);
  AddHeroBuff(0, kBufferBuffB, 1, 10.0);
  m_Hud.Process(0.5);
  EXPECT_EQ(IconAlpha(0), 0);
  EXPECT_EQ(IconAlpha(1), 255);
  // Past one second: the clock starts again and the hero's buffs lose a second each.
  m_Hud.Process(0.6);
  EXPECT_DOUBLE_EQ(m_Hud.m_dBlink, 0.0);
  EXPECT_DOUBLE_EQ(m_Hero.m_listBuffs[0].front().dTime, 8.5);
  EXPECT_DOUBLE_EQ(m_Hero.m_listBuffs[0].back().dTime, 9.0);
  m_Hud.Process(0.5);
  EXPECT_EQ(IconAlpha(0), 0);
  EXPECT_EQ(IconAlpha(1), 0);
  // Odd frame times leave the clock as it was.
  for (double dt : {std::nan(""), -5.0, std::numeric_limits<double>::infinity()}) {
    m_Hud.Process(dt);
    EXPECT_DOUBLE_EQ(m_Hud.m_dBlink, 0.5);
  }
}

TEST_F(HudBuffer, HoveringAnIconShowsItsBuffsTooltip) {
  AddHeroBuff(0, kBufferBuffA, 0, 30.0);
  AddHeroBuff(1, kBufferDebuff, 5, 30.0);
  for (WORD id : {100, 105}) {
    SCOPED_TRACE(id);
    Event(id, 1001);
    EXPECT_EQ(m_Hud.m_wHovered, id);
    EXPECT_EQ(m_ToolTip.m_bShow, 1);
    Event(id, 1002);
    EXPECT_EQ(m_Hud.m_wHovered, 0);
    EXPECT_EQ(m_ToolTip.m_bShow, 0);
  }
  // No buff in the slot, and the bonus slot while there is no multiplier: nothing.
  for (WORD id : {103, 110, 150}) {
    Event(id, 1001);
    EXPECT_EQ(m_Hud.m_wHovered, 0) << id;
    EXPECT_EQ(m_ToolTip.m_bShow, 0) << id;
  }
  m_Hud.m_dwExpMultiplier = 2;
  Event(110, 1001);
  EXPECT_EQ(m_Hud.m_wHovered, 110);
  EXPECT_EQ(m_ToolTip.m_bShow, 1);
}

}  // namespace
