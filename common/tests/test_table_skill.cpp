// The skill table, skill learning, guild skills and the skill questions built on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "RXKernel_String.h"
#include "TableGen_Base.h"
#include "TableGen_Skill.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Table_FactionSkillMgr.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMCommon_Table_SkillLearnMgr.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "test_table_skill_support.h"

namespace {

// Cells are kept as text, so a test can write values that a typed row could not hold, such as -1
// in a flag column.
typedef std::vector<std::vector<std::wstring>> Rows;

// The managers are static members of the facade, so loaded rows would outlive a test unless they
// are emptied. The function set in SetUp empties all three, the learning rows before the skills
// they name. LoadSkills and LoadLearn do not empty anything themselves: a test that loads twice
// has to call Quit in between.
class SkillTableTest : public TableFolderTest {
protected:
  void SetUp() override {
    TableFolderTest::SetUp();
    m_fnQuit = [] {
      CVLMCommon::m_TableSkillLearnMgr.Quit();
      CVLMCommon::m_TableSkillMgr.Quit();
      CVLMCommon::m_TablePlayerBaseMgr.Quit();
    };
  }
  // Writes skill.txt with the rows and loads it, the console text in m_wstrOut.
  bool LoadSkills(const Rows& rows) {
    // EXPECT is used because an ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(tzt::WriteTable(Common("skill.txt"), tzt::SkillTable(rows)));
    bool ok = false;
    m_wstrOut = ConsoleOf([&] { ok = CVLMCommon::m_TableSkillMgr.Init(); });
    return ok;
  }
  bool LoadLearn(const Rows& rows) {
    EXPECT_TRUE(tzt::WriteTable(Common("SkillLearn.txt"), tzt::SkillLearnTable(rows)));
    int ok = 0;
    // This Init returns an int, and 1 means success; the skill manager's Init returns a bool.
    m_wstrOut = ConsoleOf([&] { ok = CVLMCommon::m_TableSkillLearnMgr.Init(); });
    return ok == 1;
  }
  std::wstring m_wstrOut;
};

// A missing id is recorded as a failure and an empty row is handed back, so the caller's next
// comparison fails too instead of reading through null.
const CVLMCommon_Table_Skill& Row(DWORD id) {
  static const CVLMCommon_Table_Skill empty;
  const CVLMCommon_Table_Skill* row = CVLMCommon::m_TableSkillMgr.Query(id);
  EXPECT_NE(nullptr, row) << id;
  return row ? *row : empty;
}

TEST_F(SkillTableTest, GeneratedSetLoadsWithItsIndexes) {
  ASSERT_TRUE(tzt::WriteSkillTables(Dir()));
  ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  EXPECT_EQ(15u, CVLMCommon::m_TableSkillMgr.Size());
  // Any skill of a family can be used to ask for another level of it: 33003 with level 5 gives
  // 33005. A level the family lacks, or an unknown skill, gives 0.
  EXPECT_EQ(33005u, CVLMCommon::m_TableSkillMgr.QueryLevelSkill(33003, 5));
  EXPECT_EQ(0u, CVLMCommon::m_TableSkillMgr.QueryLevelSkill(33003, 6));
  EXPECT_EQ(0u, CVLMCommon::m_TableSkillMgr.QueryLevelSkill(777, 1));
  EXPECT_EQ(1002u, CVLMCommon::m_TableSkillMgr.QueryLevelSkillByIndex(CVLMCommon_Skill::INDEX(1), 2));
  // Family 2 has no rows in the generated set, so the lookup by family gives 0 as well.
  EXPECT_EQ(0u, CVLMCommon::m_TableSkillMgr.QueryLevelSkillByIndex(CVLMCommon_Skill::INDEX(2), 2));
  EXPECT_EQ(90001u, CVLMCommon::m_TableSkillMgr.QuerySkillBySubSort(1));
  EXPECT_EQ(0u, CVLMCommon::m_TableSkillMgr.QuerySkillBySubSort(2));
  EXPECT_EQ(nullptr, CVLMCommon::m_TableSkillMgr.Query(4));

  const CVLMCommon_Table_Skill& r = Row(33002);
  EXPECT_EQ(L"技能33002", r.m_wstrText1);
  EXPECT_EQ(L"table/client/skillplay/SkillPlay2.xml", r.m_wstrText5);
  EXPECT_EQ(2u, r.m_dwLevel);
  // 1.5 has an exact binary form, so the double can be compared for equality.
  EXPECT_EQ(1.5, r.m_dCD);
  EXPECT_EQ(std::string("gui/icon/skill.tga"), r.m_strAnsi46);

  // Each class learns its basic attack at level 1 by itself, and the attack has a reach: a
  // click on a monster has a skill to follow it with.
  ASSERT_EQ(1, CVLMCommon::m_TableSkillLearnMgr.Init());
  typedef CVLMCommon_Table_SkillLearnMgr::PLAYER_SUBSORT C;
  const DWORD attacks[4] = {38001, 23001, 54001, 69001};
  for (DWORD c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    const CVLMCommon_Table_SkillLearn* learn = CVLMCommon::m_TableSkillLearnMgr.HasSkill(C(c), attacks[c]);
    ASSERT_NE(nullptr, learn);
    EXPECT_TRUE(learn->m_bAuto);
    EXPECT_EQ(1u, learn->m_dwLevel);
    // The generated ids are family * 1000 + level, so 38001 / 1000 gives family 38.
    EXPECT_EQ(attacks[c] / 1000, static_cast<DWORD>(Row(attacks[c]).m_Index));
    EXPECT_GT(Row(attacks[c]).m_fValue19, 0.0f);
  }
}

// SkillRow takes the id, the family and the level, then the cells to replace as pairs of column
// and text. The three rows of family 1 need different levels, because a repeated level stops the
// load.
TEST_F(SkillTableTest, CellRules) {
  ASSERT_TRUE(LoadSkills({
      tzt::SkillRow(1, 1, 1, {{21, L"0"}, {12, L"0"}, {13, L"0"}, {8, L"15"}}),
      tzt::SkillRow(2, 1, 2, {{12, L"1"}, {13, L"5"}, {21, L"-3"}}),
      tzt::SkillRow(3, 83, 1, {{39, L"1"}}),
      tzt::SkillRow(4, 1, 3, {{4, L"1"}, {6, L"3"}, {14, L"1"}, {16, L"1"}, {17, L"1"}, {18, L"1"}}),
  })) << m_wstrOut;
  // A cooldown of 0 and one of -3 are both raised to the minimum.
  EXPECT_EQ(CVLMCommon_Table_Skill::msc_dCDMin, Row(1).m_dCD);
  EXPECT_EQ(CVLMCommon_Table_Skill::msc_dCDMin, Row(2).m_dCD);
  EXPECT_TRUE(Row(1).m_setCommonCDGroup.empty());
  // The cells count the groups from 1, the set from 0: 1 and 5 are stored as 0 and 4. A cell of 0
  // names no group, which leaves the set of row 1 empty.
  EXPECT_EQ((std::set<DWORD>{0, 4}), Row(2).m_setCommonCDGroup);
  // The cell 15, binary 1111, is read back as 7, binary 111.
  EXPECT_EQ(7, Row(1).m_byFlags);
  // The six parameters start at column 36, so column 39 is parameter 3.
  ASSERT_NE(nullptr, Row(3).Param<uint32_t>(3));
  EXPECT_EQ(1u, *Row(3).Param<uint32_t>(3));
  const CVLMCommon_Table_Skill& r4 = Row(4);
  EXPECT_TRUE(r4.m_bAbolish && r4.m_bAttackInvisible && r4.m_bCanOnMount && r4.m_bDismountOnCast && r4.m_bNeedWeapon);
  // 3 is the highest launch type that loads; 4 is refused in the fault cases below.
  EXPECT_EQ(3u, static_cast<uint32_t>(r4.m_LaunchType));
}

TEST_F(SkillTableTest, AnsiColumnIsTheCodePagesConversion) {
  // Plain ASCII, Chinese, the two mixed, a character without a form in the ANSI code page,
  // DEL and the first unit above ASCII: each as the kernel's conversion gives it.
  const std::wstring texts[] = {L"fx/skill_01.eff", L"特效", L"fx/特效_1", L"a\u20ACb", L"x\u0E01y", L"\u007F", L"\u0080"};
  Rows rows;
  DWORD id = 1;
  for (const std::wstring& text : texts) {
    rows.push_back(tzt::SkillRow(id, 1, id, {{46, text}}));  // one family: a level per row
    ++id;
  }
  ASSERT_TRUE(LoadSkills(rows)) << m_wstrOut;
  id = 1;
  for (const std::wstring& text : texts) {
    SCOPED_TRACE(id);
    std::string expected;
    // The expected text is computed by the kernel's conversion at run time, so the test does not
    // depend on which ANSI code page the machine uses.
    CRXKernel_String::Unicode2Ansi(text.c_str(), expected);
    // EXPECT_EQ evaluates each argument once, so the id moves on by exactly one row.
    EXPECT_EQ(expected, Row(id++).m_strAnsi46);
  }
  // The literal makes sure that the plain ASCII text really arrives, which a comparison of two
  // conversions alone would not show.
  EXPECT_EQ("fx/skill_01.eff", Row(1).m_strAnsi46);
}

TEST_F(SkillTableTest, PlayFilesReadAsTheirTextsAndRunsShareOne) {
  // The play-file columns 48 and 52: a row that gives the row before's text shares its
  // string; every row reads its own text (a short one, and one of the row before the row
  // before), as a wide string does.
  const struct {
    const wchar_t* text48;
    const wchar_t* text52;
  } cases[] = {
      {L"table/client/skillplay/SkillPlay1.xml", L"table/client/skillplay/SkillPlay2.xml"},
      {L"table/client/skillplay/SkillPlay1.xml", L"table/client/skillplay/SkillPlay2.xml"},
      {L"table/client/skillplay/SkillPlay1.xml", L"."},
      {L"table/client/skillplay/SkillPlay3.xml", L"."},
      {L"a", L"a"},
      {L"table/client/skillplay/SkillPlay1.xml", L"x"},
      {L"table/client/skillplay/SkillPlay1.xml", L"table/client/skillplay/SkillPlay3.xml"},
  };
  Rows rows;
  DWORD id = 1;
  for (const auto& c : cases) {
    rows.push_back(tzt::SkillRow(id, 1, id, {{48, c.text48}, {52, c.text52}}));
    ++id;
  }
  ASSERT_TRUE(LoadSkills(rows)) << m_wstrOut;
  // After the loop above, id is one past the last row, and row i was made from cases[i - 1].
  for (DWORD i = 1; i < id; ++i) {
    SCOPED_TRACE(i);
    const CVLMCommon_Table_Skill& r = Row(i);
    const std::wstring& text48 = r.m_wstrText3;
    EXPECT_EQ(std::wstring(cases[i - 1].text48), text48);
    EXPECT_EQ(std::wstring(cases[i - 1].text52), r.m_wstrText5.str());
    EXPECT_TRUE(r.m_wstrText3 == cases[i - 1].text48);
    EXPECT_FALSE(r.m_wstrText5 != std::wstring(cases[i - 1].text52));
    EXPECT_EQ(*cases[i - 1].text48 == 0, r.m_wstrText3.empty());
    EXPECT_EQ(std::wcslen(cases[i - 1].text52), r.m_wstrText5.size());
    // The first row has no row before it to share with.
    if (i == 1) continue;
    const CVLMCommon_Table_Skill& before = Row(i - 1);
    // Wrapping one side in a wstring compares the characters and not the literals' addresses. The
    // last condition leaves empty texts out of the sharing.
    const bool same48 = std::wstring(cases[i - 1].text48) == cases[i - 2].text48 && *cases[i - 1].text48;
    const bool same52 = std::wstring(cases[i - 1].text52) == cases[i - 2].text52 && *cases[i - 1].text52;
    EXPECT_EQ(same48, r.m_wstrText3.Shares(before.m_wstrText3));
    EXPECT_EQ(same52, r.m_wstrText5.Shares(before.m_wstrText5));
  }
  // A row's copy reads the same texts and keeps them after the table is gone.
  const CVLMCommon_Table_Skill copy = Row(2);
  CVLMCommon::m_TableSkillMgr.Quit();
  EXPECT_EQ(L"table/client/skillplay/SkillPlay1.xml", copy.m_wstrText3);
  EXPECT_EQ(L"table/client/skillplay/SkillPlay2.xml", copy.m_wstrText5);
}

TEST_F(SkillTableTest, ParametersKeepTheFamilysKinds) {
  ASSERT_TRUE(LoadSkills({
      tzt::SkillRow(1, 48, 1, {{36, L"0.25"}, {37, L"7"}, {41, L"1.5"}}),
      tzt::SkillRow(2, 4242, 1, {{36, L"9"}, {41, L"2.5"}}),
      tzt::SkillRow(3, 1500, 1),
  })) << m_wstrOut;
  // One letter for each parameter: d is a double, u a uint32_t and f a float. Columns 36 to 41
  // fill them in order, so "7" in column 37 is parameter 1 and "1.5" in column 41 is parameter 5.
  const char* kinds48 = "duuuuf";
  for (DWORD i = 0; i < 6; ++i) EXPECT_EQ(kinds48[i], CVLMCommon_Table_Skill::ParamKind(CVLMCommon_Skill::INDEX(48), i));
  const CVLMCommon_Table_Skill& r1 = Row(1);
  ASSERT_NE(nullptr, r1.Param<double>(0));
  EXPECT_EQ(0.25, *r1.Param<double>(0));
  ASSERT_NE(nullptr, r1.Param<uint32_t>(1));
  EXPECT_EQ(7u, *r1.Param<uint32_t>(1));
  ASSERT_NE(nullptr, r1.Param<float>(5));
  EXPECT_EQ(1.5f, *r1.Param<float>(5));
  // Param checks the kind and the index and answers null instead of converting, so a caller has to
  // ask with the type that the family uses.
  EXPECT_EQ(nullptr, r1.Param<double>(1));   // another kind
  EXPECT_EQ(nullptr, r1.Param<uint32_t>(6)); // past the six
  // A family without its own kinds holds six doubles.
  const CVLMCommon_Table_Skill& r2 = Row(2);
  ASSERT_NE(nullptr, r2.Param<double>(0));
  EXPECT_EQ(9.0, *r2.Param<double>(0));
  EXPECT_EQ(2.5, *r2.Param<double>(5));
  // Family 1500 mixes its kinds: parameter 3 is a uint32_t and parameter 4 a double.
  EXPECT_NE(nullptr, Row(3).Param<uint32_t>(3));
  EXPECT_NE(nullptr, Row(3).Param<double>(4));
}

// The rows are complete files: a fault that needs two rows, such as a repeated id, lists both.
struct SkillFault {
  const char* name;
  Rows rows;
  std::wstring message;  // part of the reported message
};

// In the names, p1 to p5 stand for columns 36 to 40. Some limits depend on another cell: for
// family 1001, p2 = 3 fails because p1 is 2 and the range is therefore 1 to 2. For family 1500, p5
// = 0.4 fails because it must not be below p2 = 0.5.
TEST_F(SkillTableTest, FaultsStopTheLoadWithTheirValues) {
  const SkillFault cases[] = {
      {"launch type 0", {tzt::SkillRow(7, 1, 1, {{6, L"0"}})}, L"技能[7]错误的 释放类型[0]"},
      {"launch type 4", {tzt::SkillRow(7, 1, 1, {{6, L"4"}})}, L"技能[7]错误的 释放类型[4]"},
      {"caster kind 3", {tzt::SkillRow(7, 1, 1, {{7, L"3"}})}, L"由那类对象释放[3]"},
      {"attack type 0", {tzt::SkillRow(7, 1, 1, {{9, L"0"}})}, L"攻击类型[0]"},
      {"skill type 3", {tzt::SkillRow(7, 1, 1, {{10, L"3"}})}, L"技能类型[3]"},
      {"duplicate id", {tzt::SkillRow(7, 1, 1), tzt::SkillRow(7, 2, 1)}, L"技能[7]错误的 重复"},
      {"level twice in a family", {tzt::SkillRow(7, 1, 2), tzt::SkillRow(8, 1, 2)}, L"技能[8]错误的 等级[2]重复"},
      {"cooldown group twice", {tzt::SkillRow(7, 1, 1, {{12, L"3"}, {13, L"3"}})}, L"公共CD组号[3]重复"},
      {"cooldown group 6", {tzt::SkillRow(7, 1, 1, {{13, L"6"}})}, L"公共CD组号[6] 必须[1,5]"},
      {"invisible flag 2", {tzt::SkillRow(7, 1, 1, {{14, L"2"}})}, L"是否攻击隐身目标[2] 只能是[0,1]"},
      {"mount flag 2", {tzt::SkillRow(7, 1, 1, {{16, L"2"}})}, L"能否在坐骑上释放[2]"},
      {"dismount flag -1", {tzt::SkillRow(7, 1, 1, {{17, L"-1"}})}, L"则释放时是否自动下马[-1]"},
      {"weapon flag 5", {tzt::SkillRow(7, 1, 1, {{18, L"5"}})}, L"需要武器[5]"},
      {"family 90 interval 0", {tzt::SkillRow(7, 90, 1, {{36, L"0"}})}, L"技能[7]挖矿间隔时间[0.000000]"},
      {"family 1001 p1 0", {tzt::SkillRow(7, 1001, 1, {{36, L"0"}})}, L"获取NPC个数[0]最少要1"},
      {"family 1001 p2 above p1", {tzt::SkillRow(7, 1001, 1, {{36, L"2"}, {37, L"3"}})},
       L"选取NPC个数[3]必须[1, 获取NPC个数2]"},
      {"family 1001 p3 0.4", {tzt::SkillRow(7, 1001, 1, {{38, L"0.4"}})}, L"间隔秒[0.400000]最少要0.5"},
      {"family 83 p2 0", {tzt::SkillRow(7, 83, 1, {{37, L"0"}})}, L"总共需要抛[0]个炸弹"},
      {"family 83 p4 0", {tzt::SkillRow(7, 83, 1, {{39, L"0"}})}, L"偏移[0]的矩形区域"},
      {"family 85 p3 0", {tzt::SkillRow(7, 85, 1, {{38, L"0"}})}, L"被攻击的目标减少HP=最大血量*[0.000000]"},
      {"family 1500 p5 below p2", {tzt::SkillRow(7, 1500, 1, {{37, L"0.5"}, {40, L"0.4"}})},
       L"参数1角色掉血比率Max[0.400000]必须[0.500000, ...)"},
      {"family 1500 p3 negative", {tzt::SkillRow(7, 1500, 1, {{38, L"-1"}})}, L"参数2NPC掉血比率[-1.000000]"},
      {"artefact sub-type 4", {tzt::SkillRow(7, 1, 1, {{42, L"4"}})}, L"错误的神器子类型[4]"},
      {"artefact sub-type twice", {tzt::SkillRow(7, 1, 1, {{42, L"2"}}), tzt::SkillRow(8, 1, 2, {{42, L"2"}})},
       L"神器子类型[2] 重复"},
  };
  for (const SkillFault& c : cases) {
    SCOPED_TRACE(c.name);
    // The failed load of the case before leaves its row 7 in the manager, and that would be
    // reported as a repeated id here.
    CVLMCommon::m_TableSkillMgr.Quit();
    EXPECT_FALSE(LoadSkills(c.rows));
    EXPECT_NE(std::wstring::npos, m_wstrOut.find(c.message)) << m_wstrOut;
    // The faulty row stays once its id is stored.
    EXPECT_NE(nullptr, CVLMCommon::m_TableSkillMgr.Query(7));
  }
}

// One bad cell is reported twice, first by the reader of the row and then by the manager that
// called it. The searched text ends after the file name, so what follows it is not checked.
TEST_F(SkillTableTest, ReportsNameTheReaderAndTheManager) {
  EXPECT_FALSE(LoadSkills({tzt::SkillRow(7, 1, 1, {{6, L"9"}})}));
  EXPECT_NE(std::wstring::npos, m_wstrOut.find(L"函数[CVLMCommon_Table_Skill::Init]\n文件[Table/VLMCommon_Table_Skill.cpp "))
      << m_wstrOut;
  EXPECT_NE(std::wstring::npos, m_wstrOut.find(L"函数[CVLMCommon_Table_SkillMgr::Init]\n文件[Table/VLMCommon_Table_SkillMgr.cpp "));
  CVLMCommon::m_TableSkillMgr.Quit();
  // The removal is asserted, since a file left in place would test the wrong failure below.
  ASSERT_EQ(0, std::remove(Common("skill.txt").c_str()));
  m_wstrOut = ConsoleOf([] { EXPECT_FALSE(CVLMCommon::m_TableSkillMgr.Init()); });
  EXPECT_NE(std::wstring::npos, m_wstrOut.find(L"错误的 加载失败"));
}

// Quit has to empty the lookups by family and by sub-sort along with the rows. Anything left over
// would make the second Init meet repeated ids, levels or sub-types and fail.
TEST_F(SkillTableTest, QuitEmptiesEverySoTheTableLoadsAgain) {
  ASSERT_TRUE(tzt::WriteSkillTables(Dir()));
  ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  CVLMCommon::m_TableSkillMgr.Quit();
  EXPECT_EQ(0u, CVLMCommon::m_TableSkillMgr.QueryLevelSkillByIndex(CVLMCommon_Skill::INDEX(1), 1));
  EXPECT_EQ(0u, CVLMCommon::m_TableSkillMgr.QuerySkillBySubSort(1));
  EXPECT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
}

TEST_F(SkillTableTest, SkillQuestions) {
  ASSERT_TRUE(tzt::WriteSkillTables(Dir()));
  ASSERT_TRUE(CVLMCommon::m_TableSkillMgr.Init());
  // Id 0 stands for no skill and gives the NONE values.
  EXPECT_EQ(CVLMCommon_Skill::INDEX_NONE, CVLMCommon_Skill::Index(0u));
  EXPECT_EQ(CVLMCommon_Skill::LAUNCH_TYPE_NONE, CVLMCommon_Skill::LaunchType(0u));
  EXPECT_EQ(33u, static_cast<uint32_t>(CVLMCommon_Skill::Index(33004u)));
  EXPECT_EQ(4u, CVLMCommon_Skill::Level(33004u));
  // The id changes within its family: 33004 asked for level 1 gives 33001.
  EXPECT_EQ(33001u, CVLMCommon_Skill::GetSkillTypeID(33004u, 1u));
  EXPECT_TRUE(CVLMCommon_Skill::OnlyUse2Self(33001u));  // family 33 is self-only
  EXPECT_TRUE(CVLMCommon_Skill::IsPuGong(1001u));       // family 1 is a normal attack
  EXPECT_FALSE(CVLMCommon_Skill::CanUse2Self(1001u));

  // These questions are answered from the family number alone, so families without a row in the
  // table, such as 2, can be asked about too. Each self-only family must also answer yes to
  // CanUse2Self, and family 2 is neither self-only nor a normal attack.
  struct FamilyCase {
    uint32_t family;
    bool self, pugong;
  };
  const FamilyCase families[] = {{10000, true, false}, {81, false, true}, {2, false, false},
                                 {7, true, false},     {1, false, true},  {1003, true, false}};
  for (const FamilyCase& f : families) {
    const auto index = CVLMCommon_Skill::INDEX(f.family);
    EXPECT_EQ(f.self, CVLMCommon_Skill::OnlyUse2Self(index)) << f.family;
    EXPECT_EQ(f.self, CVLMCommon_Skill::CanUse2Self(index)) << f.family;
    EXPECT_EQ(f.pugong, CVLMCommon_Skill::IsPuGong(index)) << f.family;
  }

  CVLMCommon_Skill skill;
  skill.Create(33002);
  ASSERT_NE(nullptr, skill.Table());
  EXPECT_EQ(2u, skill.Level());
  EXPECT_EQ(33005u, skill.GetSkillTypeID(5));
  EXPECT_EQ(1u, static_cast<uint32_t>(skill.LaunchType()));
  // Create replaces the earlier skill even when the id is unknown: the object no longer points at
  // 33002 and its Table is null.
  skill.Create(5);
  EXPECT_EQ(nullptr, skill.Table());
}

TEST_F(SkillTableTest, SkillLearningIndexes) {
  // The skills must be loaded first, because the learning table refuses a row whose skill it
  // cannot find.
  ASSERT_TRUE(LoadSkills({tzt::SkillRow(1001, 1, 1), tzt::SkillRow(5001, 5, 1), tzt::SkillRow(5002, 5, 2)}));
  // The first three arguments are class, level and skill. Two classes learn 5001, and class 1
  // learns two skills at level 10, so each index has an entry with more than one row.
  ASSERT_TRUE(LoadLearn({
      tzt::SkillLearnRow(0, 10, 5001),
      tzt::SkillLearnRow(1, 10, 5001),
      tzt::SkillLearnRow(1, 1, 1001, true, 0, 0),
      tzt::SkillLearnRow(1, 10, 5002),
  })) << m_wstrOut;
  typedef CVLMCommon_Table_SkillLearnMgr::PLAYER_SUBSORT C;
  const CVLMCommon_Table_SkillLearnMgr& mgr = CVLMCommon::m_TableSkillLearnMgr;
  const CVLMCommon_Table_SkillLearn* has = mgr.HasSkill(C(1), 5001);
  ASSERT_NE(nullptr, has);
  EXPECT_EQ(1u, has->m_dwClass);
  EXPECT_EQ(nullptr, mgr.HasSkill(C(2), 5001));
  EXPECT_EQ(nullptr, mgr.HasSkill(C(1), 9999));
  // The argument type picks the index: a plain number asks by skill, a class asks by class, and a
  // class with a level asks for the rows of that level.
  ASSERT_NE(nullptr, mgr.Query(5001u));
  EXPECT_EQ(2u, mgr.Query(5001u)->size());
  EXPECT_EQ(nullptr, mgr.Query(9999u));
  const auto* at10 = mgr.Query(C(1), 10);
  ASSERT_NE(nullptr, at10);
  ASSERT_EQ(2u, at10->size());  // file order
  EXPECT_EQ(5001u, (*at10)[0]->m_dwSkillID);
  EXPECT_EQ(5002u, (*at10)[1]->m_dwSkillID);
  EXPECT_EQ(nullptr, mgr.Query(C(2), 30));
  ASSERT_NE(nullptr, mgr.Query(C(1)));
  // Class 1 has three rows but only two levels, 1 and 10: the entries here are levels, not rows.
  EXPECT_EQ(2u, mgr.Query(C(1))->size());
  EXPECT_EQ(nullptr, mgr.Query(C(3)));
  EXPECT_TRUE(mgr.Query(C(1), 1)->front()->m_bAuto);
}

TEST_F(SkillTableTest, SkillLearningFaults) {
  struct LearnFault {
    const char* name;
    Rows rows;
    std::wstring message;
  };
  // The rows written as plain cells hold values put in directly, such as class -1 or flag 2. The
  // repeated row differs from the first in its costs, yet it is refused, because class, level and
  // skill already match. In the last case the level that counts is the skill's own, 2 for 5002,
  // not the class level 1.
  const LearnFault cases[] = {
      {"class 4", {tzt::SkillLearnRow(4, 1, 5001)}, L"学习技能职业4 错误"},
      {"class -1", {tzt::SkillLearnRow(0, 1, 5001), {L"-1", L"1", L"5001", L"0", L"0", L"0"}}, L"错误"},
      {"unknown skill", {tzt::SkillLearnRow(0, 1, 777)}, L"学习技能表 技能777未找到"},
      {"repeated", {tzt::SkillLearnRow(2, 10, 5001), tzt::SkillLearnRow(2, 10, 5001, false, 1, 1)},
       L"技能5001 等级10 职业2 重复"},
      {"automatic flag 2", {{L"0", L"1", L"5001", L"2", L"0", L"0"}}, L"是否自动学习只能为1或者0"},
      {"automatic with money", {tzt::SkillLearnRow(0, 1, 5001, true, 10, 0)}, L"自动学习不能消耗经验或者钱"},
      {"automatic level 2", {tzt::SkillLearnRow(0, 1, 5002, true, 0, 0)}, L"技能5002 自动学习只能是1级"},
  };
  ASSERT_TRUE(LoadSkills({tzt::SkillRow(5001, 5, 1), tzt::SkillRow(5002, 5, 2)}));
  for (const LearnFault& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the learning rows are emptied; the skills loaded before the loop serve all cases.
    CVLMCommon::m_TableSkillLearnMgr.Quit();
    EXPECT_FALSE(LoadLearn(c.rows));
    EXPECT_NE(std::wstring::npos, m_wstrOut.find(c.message)) << m_wstrOut;
  }
  CVLMCommon::m_TableSkillLearnMgr.Quit();
  // The heading has six cells and the row only two, so the file is refused as unreadable before
  // any rule on the values applies.
  ASSERT_TRUE(tzt::WriteUtf16File(Common("SkillLearn.txt"), L"a\tb\tc\td\te\tf\r\n1\t2\r\n"));
  m_wstrOut = ConsoleOf([] { EXPECT_EQ(0, CVLMCommon::m_TableSkillLearnMgr.Init()); });
  EXPECT_NE(std::wstring::npos, m_wstrOut.find(L"读取学习技能表出错"));
}

TEST_F(SkillTableTest, SkillLearningCrossCheck) {
  ASSERT_TRUE(tzt::WriteTable(Common("PlayerBase.txt"), tzt::PlayerBaseTable()));  // experience: level * 100
  // Column 4 marks a skill as abolished. The load still accepts 5002, and only CheckTable objects
  // to learning it.
  ASSERT_TRUE(LoadSkills({tzt::SkillRow(5001, 5, 1), tzt::SkillRow(5002, 5, 2, {{4, L"1"}})}));
  struct CheckCase {
    const char* name;
    bool playerBase;
    Rows rows;
    bool ok;
    std::wstring message;
  };
  // At level 10 a character needs 10 * 100 = 1000 experience, so a cost of 1000 passes and 1001
  // fails. The level 70 row uses the abolished 5002 and passes all the same, which shows that the
  // check skips it.
  const CheckCase cases[] = {
      {"valid", true, {tzt::SkillLearnRow(0, 10, 5001, false, 5, 1000)}, true, L""},
      {"abolished skill", true, {tzt::SkillLearnRow(0, 10, 5002)}, false, L"要学习的技能[5002]已废除"},
      {"cost above the level's experience", true, {tzt::SkillLearnRow(3, 10, 5001, false, 5, 1001)}, false,
       L"技能[5001] 职业[3]等级[10]需要经验[1001] 但角色升级经验只要[1000]"},
      {"no player base", false, {tzt::SkillLearnRow(1, 20, 5001)}, false, L"技能[5001] 职业[1]等级[20]在角色数据表中未找到"},
      // Levels past 69 are not checked.
      {"level 70", true, {tzt::SkillLearnRow(0, 70, 5002)}, true, L""},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    CVLMCommon::m_TableSkillLearnMgr.Quit();
    // The player base is emptied in each round, or the case without one would still find the rows
    // of the case before.
    CVLMCommon::m_TablePlayerBaseMgr.Quit();
    if (c.playerBase) {
      ASSERT_EQ(1, CVLMCommon::m_TablePlayerBaseMgr.Init());
    }
    // Each case has to load cleanly, so that a failure below can come only from CheckTable.
    ASSERT_TRUE(LoadLearn(c.rows)) << m_wstrOut;
    bool ok = false;
    m_wstrOut = ConsoleOf([&] { ok = CVLMCommon::m_TableSkillLearnMgr.CheckTable(); });
    EXPECT_EQ(c.ok, ok);
    // An empty message is found in any text, so the passing cases rest on the comparison above.
    EXPECT_NE(std::wstring::npos, m_wstrOut.find(c.message)) << m_wstrOut;
    if (!c.ok) {
      EXPECT_NE(std::wstring::npos, m_wstrOut.find(L"函数[CVLMCommon_Table_SkillLearnMgr::CheckTable]"));
    }
  }
}

TEST_F(SkillTableTest, GuildSkillsNeedExactlyAHundredRows) {
  // One row too few, one too many and none at all are refused alike.
  for (size_t rows : {99u, 101u, 0u}) {
    CVLMCommon_Table_FactionSkillMgr mgr;
    ASSERT_TRUE(tzt::WriteTable(Common("FactionSkill.txt"), tzt::FactionSkillTable(rows)));
    // It starts as true so that the expected false can come only from Init.
    bool ok = true;
    const std::wstring out = ConsoleOf([&] { ok = mgr.Init(); });
    EXPECT_FALSE(ok) << rows;
    EXPECT_NE(std::wstring::npos, out.find(L"读取出错 必须有100行数据")) << out;
  }
  CVLMCommon_Table_FactionSkillMgr mgr;
  ASSERT_TRUE(tzt::WriteTable(Common("FactionSkill.txt"), tzt::FactionSkillTable(100)));
  ASSERT_TRUE(mgr.Init());
  // Level 0 has no row in the file, yet Query gives an entry for it, with all its numbers at zero.
  const CVLMCommon_Table_FactionSkill* zero = mgr.Query(0);
  ASSERT_NE(nullptr, zero);
  for (DWORD i = 0; i < 5; ++i) EXPECT_EQ(0u, zero->m_dwA[i] + zero->m_dwB[i] + zero->m_dwC[i] + zero->m_dwD[i]);
  const CVLMCommon_Table_FactionSkill* last = mgr.Query(100);
  ASSERT_NE(nullptr, last);
  // The values checked follow row * 1000 + i * 10 + 1 to 4 for A to D, so a swapped column would
  // show. For B[4] of row 100 that is 100000 + 40 + 2 = 100042.
  EXPECT_EQ(100001u, last->m_dwA[0]);
  EXPECT_EQ(100042u, last->m_dwB[4]);
  EXPECT_EQ(100023u, last->m_dwC[2]);
  EXPECT_EQ(100014u, last->m_dwD[1]);
  EXPECT_EQ(nullptr, mgr.Query(101));
  EXPECT_TRUE(mgr.CheckTable());
}

}  // namespace
