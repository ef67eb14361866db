// The hero's portrait: its texts and bars from the hero (a maximum of 0 or a value above it
// changes nothing but the display), the fight-power digits and their roll, one frame a value,
// the PK mode icon and the mode list's rows by guild and alliance.
#include <algorithm>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_ChengJiu.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_MyFlowers.h"
#include "tzp_browser.h"
#include "VLMClient_Guild.h"

using namespace actor_player_test;

namespace {

// Builds a portrait window from bare controls under the ids its code looks up, then feeds it a
// hero, frame times and clicks and compares what the controls show. Refresh copies the hero's
// values into bars and markup, while UpdateFightPower fills a queue of values and takes them out
// again frame by frame. The mode icons, the list rows and their labels are tied by id: icon 100
// belongs to row 300 and label 400, and so on up to 104. The hero is reached through g_Global, so
// it must be set before the window is used and cleared before the fixture goes away.
class HudHead : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g_Global.m_pHero = &m_Hero;
    m_Head.Create(nullptr, 600, 0);
    for (WORD id : {1, 2, 5, 6, 8, 13, 150, 400, 401, 402, 403, 404, 410}) Text(id);
    for (WORD id : {3, 4}) Push(CRXGUI_Progress::NewProgress(), id);
    for (WORD id : {11, 100, 101, 102, 103, 104}) Push(CRXGUI_Image::NewImage(), id);
    for (WORD id : {300, 301, 302, 303, 304}) Push(CRXGUI_RadioButton::NewRadioButton(), id);
    m_Head.Show(1);
  }
  void TearDown() override {
    g_Global.m_pHero = nullptr;
    PlayerTest::TearDown();
  }
  void Push(CRXGUI_Control* control, WORD id) {
    // The control is created with the same id it is filed under, so its events and its lookups
    // agree.
    control->Create(nullptr, id, 0);
    m_Head.Push(id, control);
  }
  void Text(WORD id) {
    CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
    // The text control's Create takes the id first and no parent, which is why it cannot go
    // through Push.
    text->Create(id, 0);
    m_Head.Push(id, text);
  }
  DWORD Bar(WORD id) { return dynamic_cast<CRXGUI_Progress*>(m_Head.Query(id))->Pos(); }
  std::wstring Markup(WORD id) {
    // Uses find because operator[] would insert an empty entry into the window's own map. Markup
    // that was never set reads as empty.
    auto it = m_Head.m_mapMarkup.find(id);
    return it != m_Head.m_mapMarkup.end() ? it->second : L"";
  }
  bool Shown(WORD id) { return m_Head.Query(id)->m_bShow != 0; }
  int Y(WORD id) { return m_Head.Query(id)->m_nY; }
  // The values the roll shows, one a frame, until it has nothing left to show.
  std::vector<DWORD> Roll() {
    // Rebuilds each shown number from its digits, most significant first: 9, 8, 8 becomes 9, then
    // 98, then 988. The frame time of 0.0 adds nothing to the clock, so draining the queue does
    // not start another roll. The limit of 64 frames ends the loop if the queue never empties.
    std::vector<DWORD> shown;
    for (int frame = 0; frame < 64 && !m_Head.m_Queue.empty(); ++frame) {
      m_Head.UpdateFightPower(0.0);
      DWORD v = 0;
      for (BYTE d : m_Head.m_Digits) v = v * 10 + d;
      shown.push_back(v);
    }
    return shown;
  }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Head m_Head;
};

TEST_F(HudHead, RefreshShowsTheHerosValuesAndGuardsTheBars) {
  struct Case {
    const char* name;
    DWORD hp, maxHp, mp, maxMp;
    // The bars run from 0 to 100: 25 of 100 gives 25, and 4000 of 100 would be 4000 percent but
    // stops at 100. A maximum of 0 has to give an empty bar without a division. The value
    // 0xffffffff also catches a percentage worked out in 32 bits, where multiplying by 100 would
    // wrap.
    DWORD hpBar, mpBar;
  } cases[] = {
      {"half and a quarter", 500, 1000, 25, 100, 50, 25},
      {"full", 7, 7, 3, 3, 100, 100},
      {"zero maxima", 10, 0, 5, 0, 0, 0},
      {"values above their maxima", 4000, 100, 0xffffffffu, 1, 100, 100},
      {"empty", 0, 50, 0, 50, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Hero.m_strName = L"Ann<b>&";
    m_Hero.m_wLevel = 37;
    m_Hero.SetHP(c.hp);
    m_Hero.m_dwMaxHP = c.maxHp;
    m_Hero.SetMP(c.mp);
    m_Hero.m_dwMaxMP = c.maxMp;
    m_Head.Refresh();
    EXPECT_EQ(Bar(3), c.hpBar);
    EXPECT_EQ(Bar(4), c.mpBar);
    // The text shows the raw numbers even where the bar is limited, so the fourth case reads
    // 4000/100.
    EXPECT_EQ(Markup(5), L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(c.hp) + L"/" +
                           std::to_wstring(c.maxHp) + L"</char></Root>");
    EXPECT_EQ(Markup(6), L"<Root><div Algin = Center><char Stroke = ff221f0d>" + std::to_wstring(c.mp) + L"/" +
                           std::to_wstring(c.maxMp) + L"</char></Root>");
    EXPECT_EQ(Markup(2), L"<Root><div Algin = Center><char Stroke = ff221f0d>37</char></Root>");
    // The name is character data, its markup characters kept as text.
    EXPECT_EQ(Markup(1), L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[Ann<b>&]]></char></Root>");
  }
}

TEST_F(HudHead, DigitsAreMostSignificantFirstAndTheirSpritesHaveTheirPlaces) {
  struct Case {
    DWORD value;
    std::list<BYTE> digits;
  } cases[] = {{0, {0}}, {7, {7}}, {1234, {1, 2, 3, 4}}, {4294967295u, {4, 2, 9, 4, 9, 6, 7, 2, 9, 5}}};
  for (const Case& c : cases) {
    // The list starts with old digits in it, so the split must empty it first. Zero still yields
    // one digit, and the largest DWORD yields ten.
    std::list<BYTE> digits = {9, 9};
    SplitDecimalDigits(digits, c.value);
    EXPECT_EQ(digits, c.digits) << c.value;
  }
  // In both sets of digits zero lies to the right of the other digit checked, 421 against 274 and
  // 217 against 202, so the offset is not simply the digit times a width.
  EXPECT_EQ(GetDigitSpriteX(0, true), 421u);
  EXPECT_EQ(GetDigitSpriteX(3, true), 274u);
  EXPECT_EQ(GetDigitSpriteX(0, false), 217u);
  EXPECT_EQ(GetDigitSpriteX(9, false), 202u);
}

TEST_F(HudHead, TheFightPowerRollsToItsNewValueOneStepAFrame) {
  // Without a connection the hero's fight power is 0: the roll runs from the last value to 0.
  struct Case {
    int last;
    std::vector<DWORD> shown;
  } cases[] = {
      {1234, {1111, 988, 865, 742, 619, 496, 373, 250, 127, 4, 0}},
      {5, {4, 3, 2, 1, 0}},
      {10, {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    m_Head.m_nLastFightPower = c.last;
    m_Head.m_dElapsed = 0.0;
    m_Head.UpdateFightPower(0.5);  // not yet: half a second is not past the wait
    EXPECT_TRUE(m_Head.m_Queue.empty());
    // Together with the half second before, this makes 0.75, which is past the wait and starts the
    // roll.
    m_Head.UpdateFightPower(0.25);
    EXPECT_EQ(m_Head.m_dElapsed, 0.0);
    // The target is stored as soon as the roll is queued, not when it has been shown, so the next
    // comparison is made against the new value while the old digits are still running down.
    EXPECT_EQ(m_Head.m_nLastFightPower, 0);
    EXPECT_EQ(Roll(), c.shown);
  }
  // Unchanged: nothing is queued and the clock starts again.
  m_Head.UpdateFightPower(0.75);
  EXPECT_TRUE(m_Head.m_Queue.empty());
  EXPECT_EQ(m_Head.m_dElapsed, 0.0);
}

TEST_F(HudHead, TheModeIconAndRowFollowTheModeAndOtherValuesChangeNothing) {
  struct Case {
    BYTE mode;
    WORD icon;
  } cases[] = {{4, 100}, {1, 101}, {2, 102}, {5, 103}, {3, 104}};
  for (const Case& c : cases) {
    m_Head.SetPKModeIcon(c.mode);
    for (WORD id = 100; id <= 104; ++id) EXPECT_EQ(Shown(id), id == c.icon) << int(c.mode) << " " << id;
    // The row to be ticked is the icon's id plus 200, so icon 103 goes with row 303.
    EXPECT_NE(dynamic_cast<CRXGUI_CheckBox*>(m_Head.Query(c.icon + 200))->IsCheck(), 0);
  }
  for (BYTE bad : {0, 6, 255}) {
    // An unknown mode must leave the previous icon standing instead of hiding them all.
    m_Head.SetPKModeIcon(bad);
    EXPECT_TRUE(Shown(104));
    EXPECT_FALSE(Shown(100));
  }
  m_Head.ShowTeamMark(true);
  EXPECT_TRUE(Shown(150));
  m_Head.ShowTeamMark(false);
  EXPECT_FALSE(Shown(150));
}

TEST_F(HudHead, TheModeListHasTheRowsOfTheHerosGuildAndAlliance) {
  struct Case {
    const char* name;
    DWORD guild;
    bool alliance;
    std::vector<WORD> rows;  // shown while open
    int y303, yFooter;
  } cases[] = {
      {"no guild", 0, false, {300, 301, 303}, 114, 152},
      {"a guild", 8, false, {300, 301, 302, 303}, 137, 175},
      {"a guild with an alliance", 8, true, {300, 301, 302, 303, 304}, 160, 198},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Hero.m_dwGuildID = c.guild;
    // The same hero serves all the cases, so allies from one must not carry over into the next.
    m_Hero.m_Guild.m_mapAllies.clear();
    if (c.alliance) m_Hero.m_Guild.m_mapAllies[9] = L"盟友";
    m_Head.TogglePKList(true);
    // Stops here if the list did not open, since the next open request would then open it and turn
    // the remaining checks around.
    ASSERT_EQ(m_Head.m_bPKListOpen, 1);
    for (WORD row = 300; row <= 304; ++row) {
      const bool want = std::find(c.rows.begin(), c.rows.end(), row) != c.rows.end();
      EXPECT_EQ(Shown(row), want) << row;
      EXPECT_EQ(Shown(row + 100), want) << row + 100;
    }
    EXPECT_EQ(Y(303), c.y303);
    // A label sits 4 lower than its row.
    EXPECT_EQ(Y(403), c.y303 + 4);
    EXPECT_EQ(Y(410), c.yFooter);
    EXPECT_TRUE(Shown(13));
    // A second open closes it, and a close always closes.
    m_Head.TogglePKList(true);
    EXPECT_EQ(m_Head.m_bPKListOpen, 0);
    for (WORD id : {300, 301, 302, 303, 304, 410, 13}) EXPECT_FALSE(Shown(id)) << id;
    m_Head.TogglePKList(false);
    EXPECT_EQ(m_Head.m_bPKListOpen, 0);
  }
}

TEST_F(HudHead, HoveringABarShowsBothNumbersUntilTheMouseLeavesIt) {
  auto event = [this](WORD id, WORD code) {
    return m_Head.OnCommand(MAKEWPARAM(600, id), static_cast<long>(MAKELPARAM(0, code)));
  };
  // Both texts are hidden first, so that finding them shown can only come from the hover.
  m_Head.Query(5)->Show(0);
  m_Head.Query(6)->Show(0);
  EXPECT_EQ(event(3, 1001), 1);
  EXPECT_TRUE(Shown(5));
  EXPECT_TRUE(Shown(6));
  // A leave event counts only for the control recorded as hovered. Without that check, a leave
  // from the other bar would hide numbers that are still wanted.
  event(4, 1002);  // not the hovered control
  EXPECT_TRUE(Shown(5));
  event(3, 1002);
  EXPECT_FALSE(Shown(5));
  EXPECT_FALSE(Shown(6));
  EXPECT_EQ(m_Head.m_wHovered, 0);
  // A click on the mode icon opens the list, a second closes it.
  event(100, 1101);
  EXPECT_EQ(m_Head.m_bPKListOpen, 1);
  event(100, 1101);
  EXPECT_EQ(m_Head.m_bPKListOpen, 0);
}

// The recharge button opens the account web server's recharge page of the setting, and
// nothing for a setting that makes no web address; the other buttons open the own menu, the
// flowers and the achievements.
std::vector<std::string>& HeadOpenedPages() {
  // The hook below captures nothing, so it reaches the recorded addresses through this static
  // list. The list outlives a test and is therefore cleared before use.
  static std::vector<std::string> opened;
  return opened;
}

TEST_F(HudHead, TheButtonsOpenTheRechargePageTheOwnMenuFlowersAndAchievements) {
  HeadOpenedPages().clear();
  // Takes the place of the real opener: it records the address and reports success.
  tzp::UrlOpenHook old = tzp::SetUrlOpenHook([](const std::string& url) {
    HeadOpenedPages().push_back(url);
    return true;
  });
  const std::string oldHost = vlm_web::AccountHost();
  const int oldPort = vlm_web::AccountPort();
  auto click = [this](WORD id) { m_Head.OnCommand(MAKEWPARAM(600, id), static_cast<long>(MAKELPARAM(0, 1101))); };
  struct Case {
    const char* host;
    int port;
    const char* opened;  // "" none
  } cases[] = {
      {"pay.example", 0, "http://pay.example/index.php/Recharge"},
      {"https://pay.example", 8443, "https://pay.example:8443/index.php/Recharge"},
      {"bad host", 0, ""},
      {"file:///etc", 0, ""},
      {"x;xdg-open /bin/sh", 0, ""},
      {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    HeadOpenedPages().clear();
    vlm_web::SetAccountHost(c.host, c.port);
    click(CVLMClient_GUI_Head::C_RECHARGE);
    // No page means an empty list, which differs from a list holding one empty string.
    const std::vector<std::string> want = *c.opened != 0 ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
    EXPECT_EQ(HeadOpenedPages(), want);
  }
  vlm_web::SetAccountHost(oldHost, oldPort);
  tzp::SetUrlOpenHook(old);

  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_Menu menu;
  CVLMClient_GUI_MyFlowers flowers;
  CVLMClient_GUI_ChengJiu achievements;
  // The three windows are locals, so the chain's own pointers are saved here and restored before
  // the locals go out of scope. The checks in between are EXPECT, which does not leave the
  // function, so a failed one cannot skip the restore.
  CVLMClient_GUI_Menu* oldMenu = chain.m_pMenu;
  CVLMClient_GUI_MyFlowers* oldFlowers = chain.m_pMyFlowers;
  CVLMClient_GUI_ChengJiu* oldAchievements = chain.m_pChengJiu;
  chain.m_pMenu = &menu;
  chain.m_pMyFlowers = &flowers;
  chain.m_pChengJiu = &achievements;
  flowers.Show(0);
  m_Hero.m_dwID = 4321;
  click(CVLMClient_GUI_Head::C_OWN_MENU);
  click(CVLMClient_GUI_Head::C_FLOWERS);
  // Hidden first because the button toggles: one click has to show the window and the next has to
  // hide it.
  achievements.Show(0);
  click(CVLMClient_GUI_Head::C_ACHIEVEMENTS);
  EXPECT_EQ(achievements.IsShow(), 1);
  click(CVLMClient_GUI_Head::C_ACHIEVEMENTS);
  EXPECT_EQ(achievements.IsShow(), 0);
  // The own menu is aimed at the hero, so its target must be the id set above.
  EXPECT_EQ(menu.m_dwTargetID, 4321u);
  EXPECT_EQ(menu.m_byKind, 4);
  EXPECT_EQ(flowers.IsShow(), 1);
  chain.m_pMenu = oldMenu;
  chain.m_pMyFlowers = oldFlowers;
  chain.m_pChengJiu = oldAchievements;
}

}  // namespace
