// The skill window: the level texts in numerals, the columns the helper keys 1-16 (learned
// skill, else the class's level-1 skill), new skills marked while hidden (the HUD button
// flashes) and not during the bulk load, the upgrade gating of Process, the upgrade clicks
// (item lock, restricted server, the typed box), the drag of draggable learned skills, and
// the experience-bar marks (none at the top level or without the level's row).
#include <cstdio>
#include <string>
#include <vector>

#include "ActorTest_Player.h"
#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Timer.h"
#include "TableGen_All.h"
#include "TableGen_Base.h"
#include "TableGen_Skill.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Skill.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"

using namespace actor_player_test;

namespace {

constexpr int kSkillWndServer = 985;
// SetUp writes a GSData row under this key with column 5 set to 1 and maps server 985 to it;
// Restricted(true) then makes 985 the login server.
constexpr DWORD kSkillWndRestrictedGS = 9985;

// Expected texts are compared whole, so the attribute spelling here has to match the window's
// output character for character.
const std::wstring kSkillLevelHead = L"<Root><div Algin = Left><char Stroke = ff221f0d Color = 0xffffffff>";
const std::wstring kSkillLevelTail = L"</char></Root>";

// Runs a real skill window and a real base bar, both fixture members, by hooking them into the
// global GUI chain. The tables are written and loaded anew, and the globals that SetUp replaces
// are kept in the m_Old and m_pOld fields for TearDown, so no pointer to a member outlives the
// test.
class SkillWindow : public PlayerTest {
protected:
  void SetUp() override {
    PlayerTest::SetUp();
    // Family 1 (levels 1-3) in column key 1, draggable; family 2 in key 2, not draggable;
    // family 3 without a column.
    std::vector<std::vector<std::wstring>> skills;
    // The ids are 1001, 1002 and 1003, all in key 1, so the skill shown in that column tells which
    // level was picked.
    for (uint32_t level = 1; level <= 3; ++level)
      skills.push_back(tzt::SkillRow(1000 + level, 1, level, {{10, L"1"}, {45, L"1"}, {46, L"gui/image/icon/1.tga"}}));
    skills.push_back(tzt::SkillRow(2001, 2, 1, {{10, L"2"}, {45, L"2"}}));
    skills.push_back(tzt::SkillRow(3001, 3, 1, {{10, L"1"}}));
    ASSERT_TRUE(tzt::WriteTable("table/common/skill.txt", tzt::SkillTable(skills)));
    // Skill 1002 is learned at level 5 with 50 experience and 1003 at level 8; the gating and mark
    // tests below rest on the 5 and the 50.
    ASSERT_TRUE(tzt::WriteTable(
        "table/common/SkillLearn.txt",
        tzt::SkillLearnTable({tzt::SkillLearnRow(0, 1, 1001, true, 0, 0), tzt::SkillLearnRow(0, 1, 2001, true, 0, 0),
                              tzt::SkillLearnRow(0, 5, 1002, false, 10, 50), tzt::SkillLearnRow(0, 8, 1003, false, 10, 0),
                              tzt::SkillLearnRow(0, 1, 3001, true, 0, 0)})));
    // The managers are global and may hold another test's rows, so each is emptied before it loads
    // the files just written.
    CVLMCommon::m_TableSkillMgr.Quit();
    ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
    CVLMCommon::m_TableSkillLearnMgr.Quit();
    ASSERT_EQ(CVLMCommon::m_TableSkillLearnMgr.Init(), 1);
    Write("showinfo.txt", CVLMClient_Table_ShowInfo::msc_dwColumns,
          {{L"21601", L"cross-server", L"1"}, {L"2309", L"%d: %s", L"0"}, {L"4601", L"upgrade", L"0"}});
    ASSERT_TRUE(g_Global.m_TableShowInfoMgr.Init());
    // Written only when the manager lacks the row, so a manager that already has it is not loaded
    // again.
    if (CVLMCommon::m_Table_GSDataMgr.Query(kSkillWndRestrictedGS) == nullptr) {
      std::vector<std::wstring> row = tzt::GSDataRow(kSkillWndRestrictedGS);
      row[5] = L"1";
      tzt::TableText t = tzt::TableText::WithColumns(row.size());
      t.Row(row);
      ASSERT_TRUE(tzt::WriteTable("table/common/GSData.txt", t));
      ASSERT_TRUE(CVLMCommon::m_Table_GSDataMgr.Init());
    }
    m_OldServerID = g_Global.m_Login.m_fnLoginServerID;
    g_Global.m_Login.m_Servers[kSkillWndServer].GS = static_cast<int>(kSkillWndRestrictedGS);
    Restricted(false);
    m_nOldLock = g_Global.m_PWD2.m_nLockState;
    m_pOldPWD2Host = g_Global.m_PWD2.m_pHost;
    g_Global.m_PWD2.m_pHost = nullptr;
    // Unlocked by default, so an upgrade click gets past the lock unless a test sets L_LOCKED
    // itself.
    g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_UNLOCKED;

    m_Hero.m_dwTypeID = kPlayerType;
    m_Hero.m_YuanShen.SetCurrent(nullptr, 0);
    m_Hero.m_wLevel = 5;
    g_Global.m_pHero = &m_Hero;
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    m_pOldWindow = chain.m_SkillHelper.m_pSkill;
    m_pOldBase = chain.m_pBase;
    // The helper keeps a raw pointer to the fixture's window; TearDown has to put the old one back
    // before the members are destroyed.
    chain.m_SkillHelper.m_pSkill = &m_Window;
    chain.m_pBase = &m_Base;
    m_Window.Create(nullptr, 1300, 0);
    // Each column gets one control from every id block, at the block's base plus c: column 1 has
    // its upgrade button at 251 and its drag button at 301.
    for (BYTE c = 0; c < CVLMClient_GUI_Skill::msc_byColumns; ++c) {
      Add(CRXGUI_ImageList::NewImageList(), 100 + c);
      Add(CRXGUI_Cooking::NewCooking(), 150 + c);
      Add(CRXGUI_Cooking::NewCooking(), 200 + c);
      Add(CRXGUI_Button::NewButton(), 250 + c);
      Add(CRXGUI_Button::NewButton(), 300 + c);
      Add(CRXGUI_Timer::NewTimer(), 350 + c);
    }
    // Every test starts with the window hidden and button 15 not flashing, since new skills are
    // marked only while it is hidden.
    m_Window.Show(0);
    m_Base.FlashButton(15, -1);
    Box().m_nType = 0;
  }
  void TearDown() override {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    // A test may end in the middle of a drag, so the pick and the cursor's icon are dropped while
    // the window still exists.
    chain.m_nPickSkill = -1;
    g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
    chain.m_SkillHelper.m_pSkill = m_pOldWindow;
    chain.m_pBase = m_pOldBase;
    g_Global.m_PWD2.m_nLockState = m_nOldLock;
    g_Global.m_PWD2.m_pHost = m_pOldPWD2Host;
    g_Global.m_Login.m_fnLoginServerID = m_OldServerID;
    g_Global.m_Login.m_Servers.erase(kSkillWndServer);
    g_Global.m_TableShowInfoMgr.Quit();
    PlayerTest::TearDown();
  }
  void Add(CRXGUI_Control* pControl, int nID) {
    // The control's own id and the key it is stored under must agree, so that a click and a lookup
    // by id mean the same control.
    pControl->SetID(static_cast<WORD>(nID));
    m_Window.Push(static_cast<DWORD>(nID), pControl);
  }
  void Restricted(bool bOn) {
    // The login server is read through a callable, so swapping the lambda is enough; -1 is not a
    // server registered here.
    g_Global.m_Login.m_fnLoginServerID = [bOn] { return bOn ? kSkillWndServer : -1; };
  }
  void Learn(DWORD dwSkill) { m_Hero.AddSkill(dwSkill, 0.0, true); }
  int Click(WORD wID, WORD wEvent = 1101) {
    // The control id travels in the high word of wParam and the event in the high word of lParam,
    // so Click(250) delivers control 250 with event 1101.
    return m_Window.OnCommand(MAKEWPARAM(1300, wID), static_cast<long>(MAKELPARAM(0, wEvent)));
  }
  CRXGUI_Button* Upgrade(BYTE c) { return m_Window.GetUpgradeButton(c); }
  // "FlashButton <button> <mode>": the mode the bar's button was last asked for.
  bool Flashed(const std::string& strCall) const {
    int button = 0, mode = 0;
    // Text that does not give two numbers yields false, the same as a mode that differs.
    if (std::sscanf(strCall.c_str(), "FlashButton %d %d", &button, &mode) != 2) return false;
    return m_Base.FlashMode(button) == mode;
  }
  static CVLMClient_GUI_MsgBoxInfo& Box() { return g_Global.m_GUI_Mgr.MsgBoxInfo(); }
  CVLMClient_GUI_SkillHelper& Helper() { return g_Global.m_GUI_Mgr.m_Chain.m_SkillHelper; }

  CVLMClient_Hero m_Hero;
  CVLMClient_GUI_Skill m_Window;
  CVLMClient_GUI_Base m_Base;
  CVLMClient_GUI_Skill* m_pOldWindow = nullptr;
  CVLMClient_GUI_Base* m_pOldBase = nullptr;
  // Holds the callable itself, not the id it returned, so restoring it brings back the live
  // lookup.
  std::function<int()> m_OldServerID;
  int m_nOldLock = 0;
  CVLMClient_PWD2_Host* m_pOldPWD2Host = nullptr;
};

// Covers the places where the wording changes: level 0 gives no markup at all, the two-digit
// levels that are not round tens carry a space before the text, 101 needs the zero word, 110 and
// 115 spell out the one before ten, and 1000 falls back to digits.
TEST(SkillLevelText, LevelsReadInNumeralsToTheTop) {
  const struct {
    DWORD level;
    std::wstring text;  // empty: an empty text
  } cases[] = {
      {0, L""},
      {1, kSkillLevelHead + L"第一级" + kSkillLevelTail},
      {9, kSkillLevelHead + L"第九级" + kSkillLevelTail},
      {10, kSkillLevelHead + L"第十级" + kSkillLevelTail},
      {11, kSkillLevelHead + L" 第十一级" + kSkillLevelTail},
      {19, kSkillLevelHead + L" 第十九级" + kSkillLevelTail},
      {20, kSkillLevelHead + L"第二十级" + kSkillLevelTail},
      {21, kSkillLevelHead + L" 第二十一级" + kSkillLevelTail},
      {99, kSkillLevelHead + L" 第九十九级" + kSkillLevelTail},
      {100, kSkillLevelHead + L"第一百级" + kSkillLevelTail},
      {101, kSkillLevelHead + L"第一百零一级" + kSkillLevelTail},
      {110, kSkillLevelHead + L"第一百一十级" + kSkillLevelTail},
      {115, kSkillLevelHead + L"第一百一十五级" + kSkillLevelTail},
      {120, kSkillLevelHead + L"第一百二十级" + kSkillLevelTail},
      {255, kSkillLevelHead + L"第二百五十五级" + kSkillLevelTail},
      {999, kSkillLevelHead + L"第九百九十九级" + kSkillLevelTail},
      {1000, kSkillLevelHead + L"第1000级" + kSkillLevelTail},
  };
  for (const auto& c : cases) EXPECT_EQ(CVLMClient_GUI_Skill::FormatLevelText(c.level), c.text) << c.level;
}

TEST_F(SkillWindow, ColumnKeysGiveTheLearnedSkillElseTheLevelOneSkill) {
  EXPECT_EQ(Helper().GetColumnSkillId(1), 1001u);  // not learned: the class's level-1 skill
  EXPECT_EQ(Helper().GetColumnSkillId(2), 2001u);
  // Keys 3 and 16 are in range but have no skill, while 0, 17 and 255 are out of range; both kinds
  // give 0.
  for (DWORD key : {0u, 3u, 16u, 17u, 255u}) EXPECT_EQ(Helper().GetColumnSkillId(key), 0u) << key;
  Learn(1001);
  Learn(1002);
  EXPECT_EQ(Helper().GetColumnSkillId(1), 1002u);  // the highest level learned
  EXPECT_EQ(g_Global.m_pHero->m_YuanShen.GetColumnSkill(1), 1002u);
  // The soul's own lookup has no level-1 fallback, so key 2 gives 0 here although the helper
  // answers 2001.
  for (DWORD key : {0u, 2u, 17u}) EXPECT_EQ(g_Global.m_pHero->m_YuanShen.GetColumnSkill(key), 0u) << key;
  EXPECT_EQ(CVLMClient_GUI_SkillHelper::FindLevel1Skill(kPlayerType, 1), 1001u);
  EXPECT_EQ(CVLMClient_GUI_SkillHelper::FindLevel1Skill(kPlayerType + 3000, 1), 0u);  // another class
  g_Global.m_pHero = nullptr;
  // Without a hero there is no class to look up, so even key 1, which has a level-1 skill, gives
  // 0.
  EXPECT_EQ(Helper().GetColumnSkillId(1), 0u);
}

TEST_F(SkillWindow, ASkillLearnedWhileHiddenFlashesTheButtonAndOpeningStopsIt) {
  Helper().Rebuild(kPlayerType);
  EXPECT_EQ(m_Window.GetSkillIcon(0)->m_dwFrame, 1u);  // greyed until learned
  // An unlearned column has no upgrade button either; learning the skill brings up both the normal
  // frame 0 and the button.
  EXPECT_EQ(Upgrade(0)->m_bShow, 0);
  Learn(1001);
  EXPECT_EQ(m_Window.GetSkillIcon(0)->m_dwFrame, 0u);
  EXPECT_EQ(Upgrade(0)->m_bShow, 1);
  EXPECT_EQ(m_Window.m_NewColumns, std::vector<BYTE>{0});
  EXPECT_TRUE(Flashed("FlashButton 15 0"));
  // A skill without a column changes nothing.
  Learn(3001);
  EXPECT_EQ(m_Window.m_NewColumns, std::vector<BYTE>{0});
  m_Window.Show(1);
  EXPECT_TRUE(Flashed("FlashButton 15 -1"));
  // Opening stops the flashing but keeps the mark; hiding the window again is what drops it.
  EXPECT_EQ(m_Window.m_NewColumns.size(), 1u);
  m_Window.Show(0);
  EXPECT_TRUE(m_Window.m_NewColumns.empty());
  // The bulk load of the soul's skills marks nothing.
  m_Hero.m_YuanShen.GetCurrentSoul()->mapSkillCD[2001] = 0.0;
  // The flash is reset first so that a mode of 0 afterwards could only come from the relearning.
  // Skill 2001 was put straight into the soul's map, bypassing AddSkill.
  m_Base.FlashButton(15, -1);
  m_Hero.RelearnSkills();
  EXPECT_TRUE(m_Window.m_NewColumns.empty());
  EXPECT_FALSE(Flashed("FlashButton 15 0"));
  // Marking must be on again after the bulk load, or skills learned later would go unnoticed.
  EXPECT_EQ(m_Window.m_bMarkNew, 1u);
  // The unmarked skill is still shown as learned.
  EXPECT_EQ(m_Window.GetSkillIcon(1)->m_dwFrame, 0u);
}

// The next level of 1001 is 1002, which needs level 5 and 50 experience. Being above level 5 is
// enough with no experience at all, exactly level 5 needs the full 50 (49 fails), and 1000
// experience does not make up for level 4.
TEST_F(SkillWindow, ProcessEnablesTheUpgradeOnlyWhenTheNextLevelIsWithinReach) {
  Helper().Rebuild(kPlayerType);
  Learn(1001);
  const struct {
    const char* name;
    WORD level;
    DWORD exp;
    bool dead;
    bool enabled;
  } cases[] = {
      {"above the row's level", 6, 0, false, true},
      {"at the level with the experience", 5, 50, false, true},
      {"at the level without it", 5, 49, false, false},
      {"below the level", 4, 1000, false, false},
      {"dead", 6, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_Hero.m_wLevel = c.level;
    m_Hero.SetExp(c.exp);
    m_Hero.m_eState = c.dead ? CVLMCommon_Animal::STATE_DEAD : CVLMCommon_Animal::STATE_STAND;
    m_Window.Process(0.1);
    // The button stays visible in every case; only its disabled state changes.
    EXPECT_EQ(Upgrade(0)->m_bShow, 1);
    EXPECT_EQ(Upgrade(0)->IsDisable() == 0, c.enabled);
  }
  // The last case left the hero dead, which would disable the button by itself.
  m_Hero.m_eState = CVLMCommon_Animal::STATE_STAND;
  // At the top level (no learning row for level 4) the button hides.
  Learn(1002);
  Learn(1003);
  // Level 50 is far above any row, so the hero's level cannot be the reason the button disappears.
  m_Hero.m_wLevel = 50;
  m_Window.Process(0.1);
  EXPECT_EQ(Upgrade(0)->m_bShow, 0);
  g_Global.m_pHero = nullptr;
  m_Window.Process(0.1);  // nothing without a hero
}

TEST_F(SkillWindow, UpgradeClicksAskTheLockAndTheServerBeforeTheBox) {
  Helper().Rebuild(kPlayerType);
  Learn(1001);
  TestNotice notice;
  g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_LOCKED;
  // The click still counts as handled although the lock stops it before any box opens.
  EXPECT_EQ(Click(250), 1);
  EXPECT_EQ(Box().m_nType, 0);
  g_Global.m_PWD2.m_nLockState = CVLMClient_PWD2::L_UNLOCKED;
  Restricted(true);
  Click(250);
  EXPECT_EQ(Box().m_nType, 0);
  // The lock is open now, so the click reaches the server check, which shows the text of row
  // 21601.
  EXPECT_EQ(notice.Texts(), std::vector<std::wstring>{L"cross-server"});
  Restricted(false);
  Click(250);
  EXPECT_EQ(Box().m_nType, 10);
  EXPECT_TRUE(Sent().empty());  // the box sends on its own OK only
  // The type is set back to 0 by hand, so the box does not look open to later checks.
  Box().Show(0);
  Box().m_nType = 0;
  // Close and Esc hide the window.
  m_Window.Show(1);
  Click(0);
  EXPECT_EQ(m_Window.IsShow(), 0);
  m_Window.Show(1);
  EXPECT_EQ(m_Window.OnKeyDown(VK_ESCAPE, 0), 1);
  EXPECT_EQ(m_Window.IsShow(), 0);
}

TEST_F(SkillWindow, OnlyLearnedDraggableSkillsAreDragged) {
  Helper().Rebuild(kPlayerType);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  Click(300, 1102);  // not learned
  EXPECT_EQ(chain.m_nPickSkill, -1);
  Learn(2001);
  // Skill 2001 is learned, so only the 2 in its column 10 can refuse the drag.
  Click(301, 1102);  // kind 2
  EXPECT_EQ(chain.m_nPickSkill, -1);
  Learn(1001);
  Click(300, 1102);
  EXPECT_EQ(chain.m_nPickSkill, 0);
  // The source icon is greyed while its skill is on the cursor.
  EXPECT_EQ(m_Window.GetSkillIcon(0)->m_dwFrame, 1u);
  // A click ends the drag first (then starts another from the clicked column).
  Click(0);
  EXPECT_EQ(chain.m_nPickSkill, -1);
  EXPECT_EQ(m_Window.GetSkillIcon(0)->m_dwFrame, 0u);
  // Event 1101 starts a drag just as 1102 does.
  Click(300, 1101);
  EXPECT_EQ(chain.m_nPickSkill, 0);
}

TEST_F(SkillWindow, LevelMarksNeedTheLevelsExperience) {
  m_Hero.m_wLevel = 5;
  // The manager is emptied so the query for level 5 finds nothing.
  CVLMCommon::m_TablePlayerBaseMgr.Quit();
  // No player-base row for the level: no marks, no fault.
  m_Window.UpdateLevelSkillMarks();
  EXPECT_TRUE(m_Base.m_LevelSkillMarks.empty());
  for (const std::wstring& text : m_Base.m_strMarkText) EXPECT_TRUE(text.empty());
  ASSERT_TRUE(tzt::WriteAllTables("table", tzt::ScaleFor(1)));
  // Only the player-base manager is reloaded, so the skill and learning rows from SetUp remain in
  // memory.
  CVLMCommon::m_TablePlayerBaseMgr.Quit();
  ASSERT_TRUE(CVLMCommon::m_TablePlayerBaseMgr.Init());
  CVLMCommon_Table_PlayerBase* base = CVLMCommon::m_TablePlayerBaseMgr.Query(m_Hero.SubSort(), m_Hero.m_wLevel);
  ASSERT_NE(base, nullptr);
  CVLMCommon_Table_PlayerBase* row = base;
  const DWORD dwOld = row->m_dwExp;
  // The row belongs to the manager, so the change is seen without a reload. Skill 1002 needs 50
  // experience at level 5, and 50 / 200 puts the mark at 0.25.
  row->m_dwExp = 200;
  m_Window.UpdateLevelSkillMarks();
  EXPECT_EQ(m_Base.m_LevelSkillMarks, std::vector<float>{0.25f});
  row->m_dwExp = 0;  // the top level: no need to divide by
  m_Window.UpdateLevelSkillMarks();
  EXPECT_TRUE(m_Base.m_LevelSkillMarks.empty());
  row->m_dwExp = dwOld;
  CVLMCommon::m_TablePlayerBaseMgr.Quit();
}

}  // namespace
