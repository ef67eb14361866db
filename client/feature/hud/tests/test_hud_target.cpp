// The selected character's portrait: name, level and bars from the character (a maximum of 0
// or a value above it changes nothing but the display), the activities' masked names, the
// buff icons with their tooltips (debuffs alone move to the first icons), the portrait re-armed
// only by another character, and the player menu from the portrait frame.
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Target.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Table_Icons.h"

using namespace actor_player_test;

namespace {

constexpr DWORD kTargetHeroID = 77;
constexpr DWORD kTargetOtherID = 600;
constexpr DWORD kTargetNpcID = 601;
constexpr DWORD kTargetNpcType = 202001;
constexpr DWORD kTargetBuff = 20000001;    // first list
constexpr DWORD kTargetDebuffA = 10000001;  // second list
constexpr DWORD kTargetDebuffB = 10000002;
constexpr DWORD kTargetTitleBuff = 24322001;

// Wires a hero, another player and an NPC into the globals and pushes the window's controls by
// hand under the ids the tests query. The hero, tooltip and menu pointers lead to the fixture's
// own members, so TearDown unhooks them before those members die.
class HudTarget : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    m_Hero.Create(kPlayerType, kTargetHeroID);
    m_Hero.m_dwGuildID = 5;
    g_Global.m_pHero = &m_Hero;
    m_Other.Create(kPlayerType, kTargetOtherID);
    // Holds "]]>", the sequence that ends a CDATA section, so the name cannot go into one section
    // whole: the expected markup has "Bob]]" in the first and ">x" in a second.
    m_Other.m_strName = L"Bob]]>x";
    m_Other.m_wLevel = 12;
    g_Global.m_Players[kTargetOtherID] = &m_Other;
    m_Npc.Create(kTargetNpcType, kTargetNpcID);
    m_Npc.m_strName = L"Wolf";
    g_Global.m_NPCs[kTargetNpcID] = &m_Npc;
    std::vector<std::vector<std::wstring>> rows;
    for (DWORD id : {kTargetBuff, kTargetDebuffA, kTargetDebuffB, kTargetTitleBuff})
      rows.push_back({N(id), L"B" + N(id), L"d", L"buff.tga", L"3", L"."});
    Write("Buffer.txt", CVLMClient_Table_Buffer::msc_dwColumns, rows);
    ASSERT_TRUE(g_Global.m_TableBufferMgr.Init());
    m_Target.Create(nullptr, 700, 0);
    // The tests read 1 as the name, 2 as the level, 5 and 6 as the HP and MP figures; 3 and 4
    // below are the bars that go with 5 and 6.
    for (WORD id : {1, 2, 5, 6}) Text(id);
    for (WORD id : {3, 4}) Push(CRXGUI_Progress::NewProgress(), id);
    for (WORD id : {8, 9, 10, 11}) Push(CRXGUI_Image::NewImage(), id);
    // SetBuffIcon lights icon 100 + slot, so ten icons cover slots 0 to 9 and a slot of 10 or more
    // has no control.
    for (WORD i = 0; i < 10; ++i) {
      CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
      icon->Create(nullptr, 64, 64, 14, 14, 0, static_cast<WORD>(100 + i), 0);
      m_Target.Push(static_cast<WORD>(100 + i), icon);
    }
    m_Target.Show(0);
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldToolTip = chain.m_pToolTip;
    m_pOldMenu = chain.m_pMenu;
    chain.m_pToolTip = &m_ToolTip;
    chain.m_pMenu = &m_Menu;
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    chain.m_pToolTip = m_pOldToolTip;
    chain.m_pMenu = m_pOldMenu;
    // The activity records, the selection and the GM flag are global state: left set, they could
    // change the names and updates the next test sees.
    g_Global.m_HeroCopyInfo.m_mapRecords.clear();
    g_Global.m_dwSelectType = 0;
    g_Global.m_dwSelectID = 0;
    CVLMClient_GUI_Board::ms_bGMShowID = 0;
    g_Global.m_TableBufferMgr.Quit();
    g_Global.m_pHero = nullptr;
    // The actors' models go while the fixture's model factory is still in place.
    m_Hero.ReleaseModels();
    m_Other.ReleaseModels();
    m_Npc.ReleaseModels();
    PlayerTest::TearDown();
  }
  void Push(CRXGUI_Control* control, WORD id) {
    control->Create(nullptr, id, 0);
    m_Target.Push(id, control);
  }
  void Text(WORD id) {
    CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
    text->Create(id, 0);
    m_Target.Push(id, text);
  }
  void Select(DWORD type, DWORD id) {
    g_Global.m_dwSelectType = type;
    g_Global.m_dwSelectID = id;
    m_Target.SetTarget(type, id);
  }
  // Writes straight into the actor's list: 0 holds buffs, 1 debuffs. The tests follow it with
  // Select or UpdateIfTarget, which brings the window up to date.
  static void AddBuff(CVLMClient_Animal& actor, int list, DWORD id, BYTE slot) {
    CVLMClient_Buffer::CBuff buff;
    buff.dwBuffID = id;
    buff.dTime = 30.0;
    buff.strName = L"B" + std::to_wstring(id);
    buff.bySlot = slot;
    actor.m_listBuffs[list].push_back(buff);
  }
  // A bar's position in percent, 0 to 100. The id must be 3 or 4, the ones pushed as progress
  // bars, since the cast's result is used directly.
  DWORD Bar(WORD id) { return dynamic_cast<CRXGUI_Progress*>(m_Target.Query(id))->Pos(); }
  std::wstring Markup(WORD id) {
    auto it = m_Target.m_mapMarkup.find(id);
    return it != m_Target.m_mapMarkup.end() ? it->second : L"";
  }
  bool Shown(WORD id) { return m_Target.Query(id)->m_bShow != 0; }
  void Event(WORD id, DWORD event) {
    m_Target.OnCommand(MAKEWPARAM(m_Target.m_wID, id), static_cast<long>(MAKELPARAM(0, event)));
  }

  CVLMClient_Hero m_Hero;
  CVLMClient_Player m_Other;
  CVLMClient_NPC m_Npc;
  CVLMClient_GUI_Target m_Target;
  CVLMClient_GUI_ToolTip m_ToolTip;
  CVLMClient_GUI_Menu m_Menu;
  CVLMClient_GUI_ToolTip* m_pOldToolTip = nullptr;
  CVLMClient_GUI_Menu* m_pOldMenu = nullptr;
};

TEST_F(HudTarget, APlayerShowsItsNameLevelAndBarsWhateverItsValues) {
  struct Case {
    const char* name;
    DWORD hp, maxHp, mp, maxMp;
    DWORD hpBar, mpBar;
    const wchar_t* hpText;
  } cases[] = {
      {"half and a quarter", 100, 200, 25, 100, 50, 25, L">100/200<"},
      {"zero maximum HP", 10, 0, 5, 10, 0, 50, L">10/0<"},
      {"values above their maxima", 4000, 100, 0xffffffffu, 1, 100, 100, L">4000/100<"},
  };
  // 100 of 200 gives 50 and 25 of 100 gives 25; a maximum of 0 gives 0 instead of a division; 4000
  // of 100 is held at 100 while the text keeps the raw 4000/100. An MP of 0xffffffff would
  // overflow if multiplied by 100 in 32 bits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_Other.SetHP(c.hp);
    m_Other.m_dwMaxHP = c.maxHp;
    m_Other.SetMP(c.mp);
    m_Other.m_dwMaxMP = c.maxMp;
    Select(kPlayerType, kTargetOtherID);
    EXPECT_EQ(m_Target.IsShow(), 1);
    EXPECT_EQ(Bar(3), c.hpBar);
    EXPECT_EQ(Bar(4), c.mpBar);
    // The brackets tie the match to the whole figure: ">10/0<" is not found inside ">110/0<".
    EXPECT_NE(Markup(5).find(c.hpText), std::wstring::npos);
    EXPECT_TRUE(Shown(4));
    EXPECT_TRUE(Shown(6));
    EXPECT_TRUE(Shown(10));
    EXPECT_FALSE(Shown(11));
    EXPECT_EQ(m_Target.m_bNPCShown, 0);
  }
  // The name in its CDATA section, split where it holds "]]>"; the level.
  EXPECT_EQ(Markup(1),
            L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[Bob]]]]></char><char Stroke = ff221f0d>"
            L"<![CDATA[>x]]></char></Root>");
  EXPECT_EQ(Markup(2), L"<Root><div Algin = Center><char Stroke = ff221f0d>12</char></Root>");
  // No mana at all: bar 4 and text 6 keep what they showed.
  m_Other.m_dwMaxMP = 0;
  const std::wstring mpBefore = Markup(6);
  m_Target.SetTarget(kPlayerType, kTargetOtherID);
  EXPECT_EQ(Bar(4), 100u);
  EXPECT_EQ(Markup(6), mpBefore);
}

TEST_F(HudTarget, AMonsterHasNoManaAndAnUnknownCharacterChangesNothing) {
  m_Npc.SetHP(30);
  m_Npc.m_dwMaxHP = 120;
  Select(kTargetNpcType, kTargetNpcID);
  EXPECT_EQ(m_Target.m_bNPCShown, 1);
  EXPECT_EQ(Bar(3), 25u);
  EXPECT_FALSE(Shown(4));
  EXPECT_FALSE(Shown(6));
  EXPECT_TRUE(Shown(10));
  EXPECT_FALSE(Shown(11));
  EXPECT_NE(Markup(1).find(L"<![CDATA[Wolf]]>"), std::wstring::npos);
  // A click on the frame of an NPC opens no menu.
  Event(CVLMClient_GUI_Target::C_FRAME_CLICK, 1101);
  EXPECT_EQ(m_Menu.m_dwTargetID, 0u);
  // Nobody of that id: the window still shows the monster.
  const std::wstring before = Markup(1);
  // The set-up registers no player 4242, so the lookup fails: SetTarget returns 0 and leaves the
  // text and the shown id as they were.
  EXPECT_EQ(m_Target.SetTarget(kPlayerType, 4242), 0);
  EXPECT_EQ(Markup(1), before);
  EXPECT_EQ(m_Target.m_dwShownID, kTargetNpcID);
}

// The hero's guild is 5, so 9 is another guild and 5 its own. Masks are matched as text between
// brackets and the real name as the start of a CDATA section, so one cannot pass for the other.
// With 46 alone the demon name shows; adding 49 puts the mask over it, which pins the order of the
// rules.
TEST_F(HudTarget, TheActivitiesMaskOrRenameThePlayer) {
  struct Case {
    const char* name;
    std::vector<DWORD> activities;
    DWORD otherGuild;
    bool demon, title, gmIds;
    const wchar_t* contains;
  } cases[] = {
      {"no activity", {}, 9, false, false, false, L"<![CDATA[Bob]]"},
      {"the guild masks another guild", {40}, 9, false, false, false, L">蒙面人<"},
      {"the guild keeps its own", {40}, 5, false, false, false, L"<![CDATA[Bob]]"},
      {"a demon in the camp activity", {46}, 9, true, false, false, L">魔人<"},
      {"a later rule masks the demon", {46, 49}, 9, true, false, false, L">蒙面人<"},
      {"the hostile activity masks", {1013}, 9, false, false, false, L">蒙面人<"},
      {"a title buff names him, escaped", {}, 9, false, true, false, L">B24322001&lt;i&gt;<"},
      {"with the GM ids shown the title buff does not", {}, 9, false, true, true, L"<![CDATA[Bob]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_Global.m_HeroCopyInfo.m_mapRecords.clear();
    // operator[] inserts a default record; the presence of the key is what switches the activity
    // on here.
    for (DWORD a : c.activities) g_Global.m_HeroCopyInfo.m_mapRecords[a];
    m_Other.m_dwGuildID = c.otherGuild;
    m_Other.m_listBuffs[0].clear();
    if (c.demon) AddBuff(m_Other, 0, CVLMClient_GUI_Target::msc_dwDemonBuff, 0);
    if (c.title) {
      AddBuff(m_Other, 0, kTargetTitleBuff, 0);
      // Replaces the name AddBuff gave. Its angle brackets must come out as entities, which shows
      // that a buff's name is escaped before it enters the markup.
      m_Other.m_listBuffs[0].back().strName = L"B24322001<i>";
    }
    CVLMClient_GUI_Board::ms_bGMShowID = c.gmIds ? 1 : 0;
    Select(kPlayerType, kTargetOtherID);
    EXPECT_NE(Markup(1).find(c.contains), std::wstring::npos) << Markup(1).size();
  }
  m_Other.m_listBuffs[0].clear();
  // The activity that hides levels releases the level.
  g_Global.m_HeroCopyInfo.m_mapRecords.clear();
  g_Global.m_HeroCopyInfo.m_mapRecords[CVLMClient_GUI_Target::msc_dwActivityNoLevel];
  Select(kPlayerType, kTargetOtherID);
  EXPECT_EQ(Markup(2), L"");
}

TEST_F(HudTarget, BuffIconsAndTheirTooltips) {
  // Debuffs alone take the first icons; hovering icon 101 shows the debuff of slot 6.
  AddBuff(m_Other, 1, kTargetDebuffA, 5);
  AddBuff(m_Other, 1, kTargetDebuffB, 6);
  Select(kPlayerType, kTargetOtherID);
  EXPECT_TRUE(Shown(100));
  EXPECT_TRUE(Shown(101));
  // 105 and 106 are the debuffs' own places, 100 + slot. Moved down by 5 to 100 and 101, they must
  // be dark here, or each debuff would show twice.
  EXPECT_FALSE(Shown(105));
  EXPECT_FALSE(Shown(106));
  Event(101, 1001);
  EXPECT_EQ(m_Target.m_wHovered, 101);
  EXPECT_EQ(m_ToolTip.m_bShow, 1);
  Event(101, 1002);
  EXPECT_EQ(m_Target.m_wHovered, 0);
  EXPECT_EQ(m_ToolTip.m_bShow, 0);
  // With a buff the debuffs keep their own slots.
  AddBuff(m_Other, 0, kTargetBuff, 0);
  m_Target.UpdateIfTarget(kPlayerType, kTargetOtherID);
  EXPECT_TRUE(Shown(100));
  // Icon 101 was lit by the moved debuff before, so an update has to switch old icons off as well
  // as light new ones.
  EXPECT_FALSE(Shown(101));
  EXPECT_TRUE(Shown(105));
  EXPECT_TRUE(Shown(106));
  // An icon with no buff behind it shows no tooltip; unknown buffs and slots make no icon.
  Event(103, 1001);
  EXPECT_EQ(m_Target.m_wHovered, 0);
  EXPECT_FALSE(m_Target.SetBuffIcon(99999999, 2));
  // Ten icons make 9 the last slot: 10 and 255 are refused, while 9 below lights icon 109.
  EXPECT_FALSE(m_Target.SetBuffIcon(kTargetBuff, 10));
  EXPECT_FALSE(m_Target.SetBuffIcon(kTargetBuff, 255));
  EXPECT_TRUE(m_Target.SetBuffIcon(kTargetBuff, 9));
  m_Target.ClearBuffIcons();
  for (WORD id = 100; id < 110; ++id) EXPECT_FALSE(Shown(id)) << id;
}

TEST_F(HudTarget, OnlyAnotherCharacterReArmsThePortraitAndTheFrameOpensTheMenu) {
  Select(kPlayerType, kTargetOtherID);
  EXPECT_EQ(m_Target.m_bPortraitPending, 1);
  m_Target.m_bPortraitPending = 0;
  Select(kPlayerType, kTargetOtherID);
  EXPECT_EQ(m_Target.m_bPortraitPending, 0);
  Select(kTargetNpcType, kTargetNpcID);
  EXPECT_EQ(m_Target.m_bPortraitPending, 1);
  EXPECT_EQ(m_Target.m_dwShownTypeID, kTargetNpcType);
  // Not the current target: no update.
  m_Target.m_bPortraitPending = 0;
  // The NPC is the selected one here; an update for the player must not bring the player back into
  // the window.
  m_Target.UpdateIfTarget(kPlayerType, kTargetOtherID);
  EXPECT_EQ(m_Target.m_dwShownID, kTargetNpcID);
  // The frame of a player: kind 0, or 10 for a player hostile to the hero.
  Select(kPlayerType, kTargetOtherID);
  Event(CVLMClient_GUI_Target::C_FRAME_CLICK, 1101);
  EXPECT_EQ(m_Menu.m_dwTargetID, kTargetOtherID);
  EXPECT_EQ(m_Menu.m_byKind, 0);
  // Reset, since the first click left the same id here and the check below would pass without a
  // second one.
  m_Menu.m_dwTargetID = 0;
  // A record under key 4 is enough to make the other player hostile in this set-up, and the menu
  // kind goes from 0 to 10.
  g_Global.m_HeroCopyInfo.m_mapRecords[4];
  Event(CVLMClient_GUI_Target::C_FRAME_CLICK, 1101);
  EXPECT_EQ(m_Menu.m_dwTargetID, kTargetOtherID);
  EXPECT_EQ(m_Menu.m_byKind, 10);
}

}  // namespace
