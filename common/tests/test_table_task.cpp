// The quest tables: quests with their award block in both load modes, the server-mode
// parent links, and the step grammar of every step type.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "TableGen_Task.h"
#include "VLMCommon_Table_TaskMgr.h"
#include "test_table_skill_support.h"
#include "tzp_text.h"

namespace {

// Writes quest and step rows to a scratch folder, loads them through CVLMCommon::m_TableTaskMgr
// and compares the stored quests, steps, awards and parent links, or the error text of a load that
// fails. The manager and the mode flag ms_IsGS are shared statics, so Load empties the one and
// sets the other before it calls Init. Quest and Describe then read the result; Describe flattens
// a step's typed parameters into one string, so a whole grammar can be compared at once. A
// reference from Quest points into the manager and ends with the next Load or Quit.
typedef std::vector<std::vector<std::wstring>> Rows;
using tzt::QuestRow;
using tzt::QuestStepRow;
namespace QC = tzt::QuestCol;
namespace SC = tzt::StepCol;

class TaskTableTest : public TableFolderTest {
protected:
  void SetUp() override {
    TableFolderTest::SetUp();
    // The base TearDown runs this before it restores the old folder and mode, so the next test
    // starts with an empty manager.
    m_fnQuit = [] { CVLMCommon::m_TableTaskMgr.Quit(); };
  }
  // Writes both files and loads them in the mode, the console text in m_wstrOut.
  bool Load(const Rows& quests, const Rows& steps, bool bGS) {
    // Common gives paths under the scratch folder, which the base SetUp made the table folder, so
    // Init reads exactly these two files.
    EXPECT_TRUE(tzt::WriteTable(Common("Task.txt"), tzt::QuestTable(quests)));
    EXPECT_TRUE(tzt::WriteTable(Common("TaskStep.txt"), tzt::QuestStepTable(steps)));
    // Without this, a second Load in the same test would meet the quests of the first, and a
    // repeated id is a load error.
    CVLMCommon::m_TableTaskMgr.Quit();
    // Has to be set before Init, which picks the columns to read and the checks to make by this
    // flag.
    CVLMCommon::ms_IsGS = bGS;
    bool ok = false;
    m_wstrOut = ConsoleOf([&] { ok = CVLMCommon::m_TableTaskMgr.Init(); });
    return ok;
  }
  bool Said(const std::wstring& part) const { return m_wstrOut.find(part) != std::wstring::npos; }
  const CVLMCommon_Table_Task& Quest(DWORD id) const {
    static const CVLMCommon_Table_Task none;
    const CVLMCommon_Table_Task* q = CVLMCommon::m_TableTaskMgr.Query(id);
    EXPECT_NE(nullptr, q) << id;
    return q ? *q : none;
  }
  // Holds the text of the latest Load; each call replaces it.
  std::wstring m_wstrOut;
};

// The stored parameters as "kind value|kind value...".
std::wstring Describe(const CVLMCommon_Table_TaskStep& step) {
  std::wostringstream out;
  for (DWORD i = 0; i < CVLMCommon_Table_TaskStep::msc_dwParams; ++i) {
    // Unset parameters are skipped without a mark, so the string shows the order of the values but
    // not a gap between them.
    if (step.m_Params[i].empty()) continue;
    if (out.tellp() > 0) out << L'|';
    // Param gives null when the cell holds another type, so the chain finds the stored type by
    // trying each in turn. The type name goes into the text, which makes a u8 3 differ from a u32
    // 3.
    if (const uint8_t* v = step.Param<uint8_t>(i)) out << L"u8 " << unsigned(*v);
    else if (const uint16_t* v = step.Param<uint16_t>(i)) out << L"u16 " << *v;
    else if (const uint32_t* v = step.Param<uint32_t>(i)) out << L"u32 " << *v;
    else if (const int32_t* v = step.Param<int32_t>(i)) out << L"int " << *v;
    else if (const double* v = step.Param<double>(i)) out << L"f64 " << *v;
    else if (const std::wstring* v = step.Param<std::wstring>(i)) out << L"text " << *v;
    else out << L"?";
  }
  return out.str();
}

TEST_F(TaskTableTest, EveryStepTypeInBothModes) {
  // Indexed by step type, 0 to 21. Values too wide for their type keep the low bits: 300 - 256 =
  // 44 as a byte, 70000 - 65536 = 4464 in 16 bits, and 4294967296, which is 2 to the power 32,
  // leaves 0 in 32 bits.
  const wchar_t* const expected[22] = {
      L"",
      L"u8 2|u32 5001|u8 3|u32 5002|u8 4",
      L"u8 1|u32 6001|u8 2",
      L"u32 7|int -3|int 4",
      L"u32 1|u32 2|u32 3|u32 4|u32 5|u32 6|u32 7|u32 8|u32 9|u32 10|u32 11",
      L"u8 2|u32 10|u32 20|u32 30|u32 40",
      L"u32 9|text 问题一|text 问题二|u8 3|u32 101|u32 102|u32 103",
      L"u32 8|f64 0.5|int 1|int -2|int 3|int 4",
      L"u32 77",
      L"u8 44",  // 300, low byte
      L"u8 5",
      L"u32 12|u16 4464",  // 70000, low 16 bits
      L"u32 1|u32 2",
      L"u32 55|text 文本",
      L"u32 11|u32 12|u32 13|u32 14|u32 15|u32 16|u32 17|u32 18|u32 19|u32 20|u32 21",
      L"text 说话",
      L"u8 1",
      L"u8 2",
      L"",
      L"u8 3",
      L"u8 4",
      L"u32 0|u32 9",  // 4294967296, low 32 bits
  };
  Rows steps;
  // One step per type, in type order, all on quest 1, so the step index equals the type in the
  // checks below. The state value 900 + type differs per row and shows a cursor that stopped too
  // early or too late.
  for (int type = 0; type < 22; ++type)
    steps.push_back(QuestStepRow(1, type, tzt::StepParams(type), {{SC::kState1, std::to_wstring(900 + type)}}));
  // Both modes are held to the same expected strings: the parameter grammar does not depend on the
  // mode.
  for (bool bGS : {false, true}) {
    SCOPED_TRACE(bGS ? "server mode" : "client mode");
    ASSERT_TRUE(Load({QuestRow(1)}, steps, bGS)) << m_wstrOut;
    const CVLMCommon_Table_Task& quest = Quest(1);
    ASSERT_EQ(22u, quest.StepCount());
    for (DWORD type = 0; type < 22; ++type) {
      const CVLMCommon_Table_TaskStep* step = quest.Step(type);
      ASSERT_NE(nullptr, step);
      EXPECT_EQ(int(type), step->m_nType);
      EXPECT_EQ(expected[type], Describe(*step)) << type;
      // The grammar took exactly its eleven cells: the state slot after them is in place.
      EXPECT_EQ(900 + type, step->m_States[1].m_dwB) << type;
    }
  }
}

TEST_F(TaskTableTest, CountsThatFillEveryParameterCell) {
  // The largest counts that fit the eleven cells: type 1 takes one count and 5 pairs, 1 + 5 * 2 =
  // 11; type 6 takes an id, two texts, a count and 7 numbers, 1 + 2 + 1 + 7 = 11.
  ASSERT_TRUE(Load({QuestRow(1)},
                   {QuestStepRow(1, 1, {L"5", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"}),
                    QuestStepRow(1, 6, {L"1", L"a", L"b", L"7", L"1", L"2", L"3", L"4", L"5", L"6", L"7"}),
                    QuestStepRow(1, 2, {L"261", L"1", L"2"})},  // a count is the low byte: 261 reads 5
                   false));
  EXPECT_EQ(L"u8 5|u32 1|u8 2|u32 3|u8 4|u32 5|u8 6|u32 7|u8 8|u32 9|u8 10", Describe(*Quest(1).Step(0)));
  EXPECT_EQ(L"u32 1|text a|text b|u8 7|u32 1|u32 2|u32 3|u32 4|u32 5|u32 6|u32 7", Describe(*Quest(1).Step(1)));
  // 261 - 256 = 5, so five pairs are read although the row fills just one; the cells left blank
  // read as 0.
  EXPECT_EQ(L"u8 5|u32 1|u8 2|u32 0|u8 0|u32 0|u8 0|u32 0|u8 0|u32 0|u8 0", Describe(*Quest(1).Step(2)));
}

TEST_F(TaskTableTest, LoadedStepsReadAsTheCellListsGrammar) {
  // The load reads each step's parameters through the row's cursor; the grammar's cell-list
  // form (InitParam over a row's cells) reads the same file's cells to the same values and
  // results, for every type and parameter cells of every form, in both modes.
  const std::vector<std::vector<std::wstring>> cellSets = {
      {},
      {L"3", L"-7", L"12abc", L"4294967297", L"1.5", L"名\xD83D\xDE00", L"0", L"99999999999999999999", L"-", L"x", L"7"},
      {L"2", L"0.25", L"-3.5e2", L"文本", L"1", L"-2147483649", L"65537", L"300", L"1e", L"+4", L"00012"},
      {L"255", L"255", L"255", L"255", L"255", L"255", L"255", L"255", L"255", L"255", L"255"},
  };
  for (bool bGS : {false, true}) {
    for (int type = 0; type < 22; ++type) {
      // The bound is inclusive on purpose: the round past the last set uses the generator's own
      // parameters for the type.
      for (size_t set = 0; set <= cellSets.size(); ++set) {
        SCOPED_TRACE((bGS ? "server, type " : "client, type ") + std::to_string(type) + ", set " +
                     std::to_string(set));
        const std::vector<std::wstring> params = set < cellSets.size() ? cellSets[set] : tzt::StepParams(type);
        // A failed load is a valid outcome here, since some sets do not fit some types. With 255
        // in the first cell, type 1 would need 1 + 255 * 2 = 511 cells and both readers must
        // refuse it.
        const bool loaded = Load({QuestRow(1)}, {QuestStepRow(1, type, params, {{SC::kState1, L"901"}})}, bGS);
        CVLMCommon_TabelCells cells;
        ASSERT_TRUE(CVLMCommon::LoadTabel(tzp::Utf8ToWide(Common("TaskStep.txt")).c_str(), cells,
                                          CVLMCommon_Table_TaskStep::msc_dwColumns, true));
        // The file holds a single step row, so the cell count equals the column count and the
        // indexes below can address the row directly.
        ASSERT_EQ(CVLMCommon_Table_TaskStep::msc_dwColumns, cells.size());
        CVLMCommon_Table_TaskStep step;
        // InitParam is called here without the row load around it, so the fields it depends on are
        // filled by hand: the type selects the grammar, and the quest id appears in its error
        // texts.
        step.m_dwTaskID = 1;
        step.m_nType = cells[SC::kType - 1].I32();
        // The column constants count from 1 and the cell vector from 0, hence the - 1 here and in
        // the lines around it.
        CVLMCommon_Table_TaskStep::CELL it = &cells[SC::kParams - 1];
        const bool read = step.InitParam(it);
        // InitParam moves the cursor it is given. It must end on the first cell after the
        // parameters even when the read fails, so this is checked before the result is.
        EXPECT_EQ(&cells[SC::kState1 - 1], it);
        EXPECT_EQ(read, loaded) << m_wstrOut;
        // After a refused row there is no loaded step to compare with.
        if (!loaded) continue;
        ASSERT_EQ(1u, Quest(1).StepCount());
        const CVLMCommon_Table_TaskStep& got = *Quest(1).Step(0);
        EXPECT_EQ(Describe(step), Describe(got));
        EXPECT_EQ(901u, got.m_States[1].m_dwB);
        for (DWORD i = 0; i < CVLMCommon_Table_TaskStep::msc_dwParams; ++i) {
          // Reals exactly (Describe prints them rounded).
          if (const double* v = step.Param<double>(i)) {
            ASSERT_NE(nullptr, got.Param<double>(i));
            EXPECT_EQ(*v, *got.Param<double>(i));
          }
        }
      }
    }
  }
}

TEST_F(TaskTableTest, StepFaults) {
  struct StepFault {
    const char* name;
    Rows steps;
    std::wstring message;
  };
  // The numbers in the messages follow from the eleven cells: 6 pairs need 1 + 6 * 2 = 13, 255
  // pairs need 511, and type 6 has 11 - 4 = 7 cells left for answers once the id, two texts and
  // the count are taken. Types -1 and 22 lie just outside the valid range on either side.
  const StepFault cases[] = {
      {"type 1 with six pairs", {QuestStepRow(1, 1, {L"6"})}, L"任务[1]需要[13]个参数 实际参数个数[11] "},
      {"type 2 with 255 pairs", {QuestStepRow(1, 2, {L"255"})}, L"任务[1]需要[511]个参数"},
      {"type 5 with six pairs", {QuestStepRow(1, 5, {L"6"})}, L"任务[1]需要[13]个参数 实际参数个数[11] "},
      {"type 6 with eight questions", {QuestStepRow(1, 6, {L"1", L"a", L"b", L"8"})}, L"任务[1] 答题数[8] 可用参数个数[7]"},
      {"type -1", {QuestStepRow(1, -1, {})}, L"任务[1]步骤类型[-1]没有初始化参数"},
      {"type 22", {QuestStepRow(1, 22, {})}, L"任务[1]步骤类型[22]错误 取值范围[0,22)"},
      {"unknown quest", {QuestStepRow(1, 0, {}), QuestStepRow(9, 0, {})}, L"找不到步骤所属于的任务[9]"},
  };
  for (const StepFault& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Load({QuestRow(1)}, c.steps, false));
    // Said looks for a substring, so the expected texts are fragments and need not cover the whole
    // report.
    EXPECT_TRUE(Said(c.message)) << m_wstrOut;
    EXPECT_TRUE(Said(L"函数[CVLMCommon_Table_TaskMgr::Init]"));
  }
  // Only type 5 of the count faults carries the location block.
  EXPECT_FALSE(Load({QuestRow(1)}, {QuestStepRow(1, 5, {L"6"})}, false));
  EXPECT_TRUE(Said(L"函数[CVLMCommon_Table_TaskStep::InitParam]\n文件[Table/VLMCommon_Table_TaskStep.cpp "));
  // The step before the unknown quest stays attached.
  EXPECT_FALSE(Load({QuestRow(1)}, {QuestStepRow(1, 8, {L"3"}), QuestStepRow(9, 0, {})}, false));
  // A failed load does not roll back: the rows read before the bad one stay in the manager until
  // Quit.
  EXPECT_EQ(1u, Quest(1).StepCount());
}

TEST_F(TaskTableTest, RootEntryAndQuestFaults) {
  // Quest type 7 and money kind 3 are the highest accepted values; 8 and 4 are refused in the
  // cases below.
  ASSERT_TRUE(Load({QuestRow(1, 7, {{QC::kMoneyType, L"3"}})}, {}, false)) << m_wstrOut;
  // No row describes the root entry, yet it is present after the load. Its id is 0xFFFFFFFF, or
  // 4294967295 in decimal, so a row with that id is reported as a duplicate.
  const CVLMCommon_Table_Task& root = Quest(CVLMCommon_Table_Task::msc_dwRootID);
  EXPECT_EQ(0xFFFFFFFFu, root.m_dwID);
  EXPECT_EQ(0u, root.m_dwParentCount);

  struct QuestFault {
    const char* name;
    Rows quests;
    std::wstring message;
  };
  const QuestFault cases[] = {
      {"root id in the file", {QuestRow(4294967295u)}, L"任务ID[4294967295]重复"},
      {"duplicate id", {QuestRow(5), QuestRow(5)}, L"任务ID[5]重复"},
      {"type 8", {QuestRow(5, 8)}, L"任务[5] 类型[8] 必须[0,8)"},
      {"money kind 4", {QuestRow(5, 0, {{QC::kMoneyType, L"4"}})}, L"任务ID=[5]的奖励金钱类型=[4] 必须[0,4)"},
  };
  for (const QuestFault& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Load(c.quests, {}, false));
    EXPECT_TRUE(Said(c.message)) << m_wstrOut;
    EXPECT_TRUE(Said(L"函数[CVLMCommon_Table_TaskMgr::InitTask]\n文件[Table/VLMCommon_Table_TaskMgr.cpp "));
  }
  // The step file is not read after the quest file failed.
  EXPECT_FALSE(Said(L"TaskStep.txt"));
}

TEST_F(TaskTableTest, AwardItemsArePackedAndCounted) {
  // Builds the edits for one item, which takes three neighbouring columns: id, count and flag.
  auto item = [](size_t column, const wchar_t* id, const wchar_t* count, const wchar_t* flag) {
    return std::vector<std::pair<size_t, std::wstring>>{{column, id}, {column + 1, count}, {column + 2, flag}};
  };
  std::vector<std::wstring> row = QuestRow(1);
  std::vector<std::pair<size_t, std::wstring>> edits;
  // Each profession has two items of three columns, so its block is 6 wide and + 6 starts
  // profession 1. A random item has a fourth column for its chance, so the second one starts at +
  // 4 and its chance is at + 7.
  for (auto part : {item(QC::kProfession + 0, L"0", L"9", L"9"),   // profession 0, item 0: none
                    item(QC::kProfession + 3, L"7", L"260", L"0"),  // profession 0, item 1
                    item(QC::kProfession + 6, L"11", L"2", L"1"), item(QC::kProfession + 9, L"12", L"3", L"1"),
                    item(QC::kSelect + 6, L"21", L"1", L"1"),       // one choosable item, in its third place
                    item(QC::kRandom + 4, L"31", L"5", L"1")})      // the second random item only
    edits.insert(edits.end(), part.begin(), part.end());
  edits.push_back({QC::kRandom + 7, L"0.25"});
  edits.push_back({QC::kRandom + 3, L"0.75"});  // the chance of the empty first random item
  // Edits name columns from 1, while the row vector is indexed from 0.
  for (const auto& e : edits) row[e.first - 1] = e.second;
  for (size_t k = 0; k < 4; ++k) row[QC::kMoney + k - 1] = std::to_wstring(100 * (k + 1));
  std::vector<std::wstring> four = QuestRow(2);
  // Fills the id of all four choosable items with 40 to 43, three columns apart.
  for (size_t k = 0; k < 4; ++k) four[QC::kSelect + 3 * k - 1] = std::to_wstring(40 + k);
  ASSERT_TRUE(Load({row, four}, {}, false)) << m_wstrOut;

  const CVLMCommon_Table_Task::CAward& award = Quest(1).m_Award;
  // Items are packed to the front: the first place in the file has id 0 and is skipped, so the
  // second item lands at index 0.
  EXPECT_EQ(7u, DWORD(award.m_ProfessionItems[0][0].m_dwTypeID));
  EXPECT_EQ(4, award.m_ProfessionItems[0][0].m_byCount);  // 260, low byte
  EXPECT_EQ(0, award.m_ProfessionItems[0][0].m_byFlag);
  EXPECT_EQ(0u, DWORD(award.m_ProfessionItems[0][1].m_dwTypeID));
  EXPECT_EQ(1, award.m_ProfessionItems[0][1].m_byCount);  // unused places keep their built values
  EXPECT_EQ(1, award.m_ProfessionItems[0][1].m_byFlag);
  EXPECT_EQ(12u, DWORD(award.m_ProfessionItems[1][1].m_dwTypeID));
  EXPECT_EQ(21u, DWORD(award.m_SelectItems[0].m_dwTypeID));
  EXPECT_EQ(31u, DWORD(award.m_RandomItems[0].m_dwTypeID));
  // A chance moves together with its item. The 0.25 of the second random item is now at index 0,
  // and the 0.75 that belonged to the empty first one is dropped.
  EXPECT_EQ(0.25, award.m_dRandomGaiLv[0]);
  EXPECT_EQ(0.0, award.m_dRandomGaiLv[1]);
  EXPECT_EQ(400u, award.m_dwMoney[3]);
  // Per profession: its items, one for the choosable items, the random items.
  EXPECT_EQ(1 + 1 + 1, Quest(1).SlotCount(0));
  // Profession 1 has two items of its own, so 2 + 1 + 1 = 4 slots; profession 2 has none and still
  // needs the two shared slots.
  EXPECT_EQ(2 + 1 + 1, Quest(1).SlotCount(1));
  EXPECT_EQ(0 + 1 + 1, Quest(1).SlotCount(2));
  // Four choosable items take one slot.
  for (DWORD p = 0; p < 4; ++p) EXPECT_EQ(1, Quest(2).SlotCount(p));
  EXPECT_EQ(43u, DWORD(Quest(2).m_Award.m_SelectItems[3].m_dwTypeID));
}

TEST_F(TaskTableTest, ModesReadTheirOwnColumns) {
  // The same rows are loaded once per mode, so any difference between the two halves of the test
  // comes from the mode alone.
  const Rows quests = {QuestRow(1, 2,
                                {{QC::kParent1, L"5"}, {QC::kAutoPopup, L"1"}, {QC::kGSValue1, L"8"},
                                 {QC::kMinLevel, L"65546"}, {QC::kMaxLevel, L"30"}, {QC::kGSValue2, L"9"},
                                 {QC::kParam, L"3"}}),
                       QuestRow(5)};
  const Rows steps = {QuestStepRow(1, 0, {},
                                   {{SC::kTexts + 0, L"0"}, {SC::kTexts + 3, L"0"}, {SC::kTexts + 7, L"0"},
                                    {SC::kState2, L"1"}, {SC::kState2 + 1, L"2.5"}, {SC::kState2 + 2, L"3.5"},
                                    {SC::kState2 + 3, L"4"}, {SC::kState2 + 4, L"5"}, {SC::kState2 + 5, L"6"}}),
                      QuestStepRow(5, 0, {})};

  ASSERT_TRUE(Load(quests, steps, false)) << m_wstrOut;
  const CVLMCommon_Table_Task& c = Quest(1);
  EXPECT_EQ(L"描述1", c.m_wstrDesc);
  EXPECT_EQ(L"对话1", c.m_wstrDialog);
  EXPECT_EQ(0u, c.m_dwParentCount);
  EXPECT_FALSE(c.m_bAutoPopup);
  // The file holds 65546 here, but the client load leaves the level at its built value, as it does
  // with the parents and the pop-up flag.
  EXPECT_EQ(0, c.m_wMinLevel);
  EXPECT_TRUE(c.m_Param.empty());
  const CVLMCommon_Table_TaskStep& cs = *c.Step(0);
  EXPECT_EQ(L"0", cs.m_wstrTexts[0]);  // text 1 keeps "0"
  EXPECT_EQ(L"", cs.m_wstrTexts[3]);   // text 4 "0" becomes empty
  EXPECT_EQ(L"", cs.m_wstrTexts[7]);
  EXPECT_EQ(L"文本10", cs.m_wstrTexts[9]);
  EXPECT_TRUE(cs.m_bBubble);
  // The six cells of a state do not follow the field order: they are m_dwB, m_fX, m_fY, m_dwA,
  // m_dwAction and m_dwActionValue, so the leading 1 ends up in m_dwB and the 4 in m_dwA.
  const CVLMCommon_Table_TaskStep::CState& slot = cs.m_States[2];
  EXPECT_EQ(4u, slot.m_dwA);
  EXPECT_EQ(1u, slot.m_dwB);
  EXPECT_EQ(2.5f, slot.m_fX);
  EXPECT_EQ(3.5f, slot.m_fY);
  EXPECT_EQ(5u, slot.m_dwAction);
  EXPECT_EQ(6u, slot.m_dwActionValue);
  // Both fields are unsigned and small here, so a zero sum means that both are zero.
  for (DWORD i : {0u, 3u, 4u}) EXPECT_EQ(0u, cs.m_States[i].m_dwAction + cs.m_States[i].m_dwB);

  // Load frees the quests of the first load, so c, cs and slot must not be used from here on.
  ASSERT_TRUE(Load(quests, steps, true)) << m_wstrOut;
  const CVLMCommon_Table_Task& s = Quest(1);
  EXPECT_EQ(L"", s.m_wstrDesc);
  EXPECT_EQ(L"", s.m_wstrDialog);
  ASSERT_EQ(1u, s.m_dwParentCount);
  EXPECT_EQ(5u, s.m_dwParentIDs[0]);
  EXPECT_TRUE(s.m_bAutoPopup);
  EXPECT_EQ(8u, s.m_dwGSValue1);
  EXPECT_EQ(10, s.m_wMinLevel);  // 65546, low 16 bits
  EXPECT_EQ(30, s.m_wMaxLevel);
  EXPECT_EQ(9u, s.m_dwGSValue2);
  EXPECT_EQ(3u, s.DailyCount());
  const CVLMCommon_Table_TaskStep& ss = *s.Step(0);
  EXPECT_EQ(L"", ss.m_wstrTexts[0]);
  EXPECT_EQ(L"0", ss.m_wstrTexts[7]);  // the bubble text stays "0"
  // In server mode a bubble text of "0" clears the flag; the same row left it set in client mode.
  EXPECT_FALSE(ss.m_bBubble);
  EXPECT_TRUE(Quest(5).Step(0)->m_bBubble);
  ASSERT_EQ(1u, Quest(5).m_Children.Size());
  // The child list holds pointers to the loaded quests themselves, not copies, so the address is
  // compared.
  EXPECT_EQ(&s, Quest(5).m_Children.Data()[0]);
}

TEST_F(TaskTableTest, ServerModeChecksAndParentLinks) {
  struct ServerCase {
    const char* name;
    Rows quests;
    bool ok;
    std::wstring message;
  };
  // Each case is loaded in server mode, where these checks run. A quest may name itself as parent,
  // but not the same parent twice, nor a daily or script quest.
  const ServerCase cases[] = {
      {"same parent twice", {QuestRow(1), QuestRow(2, 0, {{QC::kParent1, L"1"}, {QC::kParent2, L"1"}})}, false,
       L"任务[2] 遇到重复的父任务[1] 父任务不允许重复"},
      {"no parents", {QuestRow(2, 0, {{QC::kParent1, L"0"}, {QC::kParent2, L"0"}})}, true, L""},
      {"pop-up 2", {QuestRow(2, 0, {{QC::kAutoPopup, L"2"}})}, false, L"任务[2] 是否自动弹出[2] 允许取值set(0,1)"},
      {"level range upside down", {QuestRow(2, 0, {{QC::kMinLevel, L"20"}, {QC::kMaxLevel, L"10"}})}, false,
       L"任务配置 任务ID=[2] 等级范围[20, 10]"},
      {"daily count 0", {QuestRow(2, 2, {{QC::kParam, L"0"}})}, false,
       L"日常任务任务ID=[2] 每日可完成次数[0] 必须[1, 4294967295]"},
      // The parents are looked up after the last row: a later parent is found.
      {"parent daily", {QuestRow(2, 0, {{QC::kParent2, L"3"}}), QuestRow(3, 2)}, false,
       L"任务ID=[2]的父任务ID=[3]是日常任务 日常任务不能做父任务"},
      {"parent script quest", {QuestRow(2, 0, {{QC::kParent1, L"3"}}), QuestRow(3, 4)}, false,
       L"任务ID=[2]的父任务ID=[3]是Lua任务 不能做父任务"},
      {"missing parent", {QuestRow(2, 0, {{QC::kParent1, L"8"}})}, false, L"任务ID=[2]的父任务ID=[8]没找到"},
      {"own parent", {QuestRow(2, 0, {{QC::kParent1, L"2"}})}, true, L""},
  };
  for (const ServerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ok, Load(c.quests, {}, true)) << m_wstrOut;
    EXPECT_TRUE(Said(c.message)) << m_wstrOut;
  }
  // A daily count of 0 is not read in client mode.
  EXPECT_TRUE(Load({QuestRow(2, 2, {{QC::kParam, L"0"}})}, {}, false));

  // Quest 1 is the parent of three quests, named in the first parent column by quest 2 and in the
  // second by quests 3 and 4.
  ASSERT_TRUE(Load({QuestRow(1), QuestRow(2, 0, {{QC::kParent1, L"1"}}),
                    QuestRow(3, 0, {{QC::kParent1, L"2"}, {QC::kParent2, L"1"}}), QuestRow(4, 0, {{QC::kParent2, L"1"}})},
                   {}, true));
  const CVLMCommon_Table_Task& parent = Quest(1);
  // Children are linked in the file order of their rows, whichever parent column names the parent.
  ASSERT_EQ(3u, parent.m_Children.Size());
  EXPECT_EQ(2u, parent.m_Children.Data()[0]->m_dwID);
  EXPECT_EQ(3u, parent.m_Children.Data()[1]->m_dwID);
  EXPECT_EQ(4u, parent.m_Children.Data()[2]->m_dwID);
  EXPECT_EQ(1u, Quest(4).m_dwParentCount);  // packed to the front
  EXPECT_EQ(1u, Quest(4).m_dwParentIDs[0]);
}

TEST_F(TaskTableTest, StepsKeepFileOrderPerQuest) {
  // The steps of the two quests alternate and the quests stand in reverse id order. A step's index
  // counts within its own quest, so quest 1 gets 10 and 11, and quest 2 gets 20 and 21.
  ASSERT_TRUE(Load({QuestRow(2), QuestRow(1)},
                   {QuestStepRow(1, 8, {L"10"}), QuestStepRow(2, 8, {L"20"}), QuestStepRow(1, 8, {L"11"}),
                    QuestStepRow(2, 8, {L"21"})},
                   false));
  EXPECT_EQ(L"u32 10", Describe(*Quest(1).Step(0)));
  EXPECT_EQ(L"u32 11", Describe(*Quest(1).Step(1)));
  EXPECT_EQ(L"u32 21", Describe(*Quest(2).Step(1)));
  // An index equal to the step count gives null rather than reading past the end.
  EXPECT_EQ(nullptr, Quest(2).Step(2));
}

// Quests and steps made elsewhere (with RX_NEW) may sit beside the loaded ones: Quit and a
// quest's destructor free each the way it was made (the sanitizer build sees a wrong free or
// a leak).
TEST_F(TaskTableTest, RowsMadeOutsideTheLoadAreFreedBesideTheLoadedOnes) {
  ASSERT_TRUE(Load({QuestRow(1), QuestRow(2)}, {QuestStepRow(1, 8, {L"10"}), QuestStepRow(2, 8, {L"20"})}, false));
  CVLMCommon_Table_Task* pTask = RX_NEW(CVLMCommon_Table_Task, 1);
  ASSERT_NE(nullptr, pTask);
  pTask->m_dwID = 7;
  // Append returns a reference to the new slot, which takes the pointer; from then on the quest's
  // destructor frees the step.
  pTask->m_Steps.Append() = RX_NEW(CVLMCommon_Table_TaskStep, 1);
  // A short string may be stored inside the object itself. A long one needs its own heap block, so
  // a step released without running its destructor shows up as a leak.
  pTask->m_Steps[0]->m_wstrTexts[0] = L"a text long enough to live on the heap";
  // Storing the pointer hands the quest to the manager, and Quit frees it; the test must not
  // delete it.
  CVLMCommon::m_TableTaskMgr[7] = pTask;
  CVLMCommon_Table_Task* pLoaded = CVLMCommon::m_TableTaskMgr.Query(1);
  ASSERT_NE(nullptr, pLoaded);
  // Now one quest owns steps of both origins, so the way to free a step has to be decided per step
  // and not per quest.
  pLoaded->m_Steps.Append() = RX_NEW(CVLMCommon_Table_TaskStep, 1);  // a made step on a loaded quest
  EXPECT_EQ(2u, pLoaded->StepCount());
  EXPECT_EQ(L"u32 10", Describe(*pLoaded->Step(0)));
  CVLMCommon::m_TableTaskMgr.Quit();
  EXPECT_EQ(nullptr, CVLMCommon::m_TableTaskMgr.Query(7));
  // Loaded again after the arenas were given back.
  ASSERT_TRUE(Load({QuestRow(3)}, {QuestStepRow(3, 8, {L"30"})}, false));
  EXPECT_EQ(L"u32 30", Describe(*Quest(3).Step(0)));
}

// Calls Init directly instead of Load, because the files come from the generator and are written
// once for both modes. The emptying and the mode flag are therefore handled by hand in the loop.
TEST_F(TaskTableTest, GeneratedSetLoadsInBothModes) {
  ASSERT_TRUE(tzt::WriteTaskTables(Dir()));
  for (bool bGS : {false, true}) {
    CVLMCommon::m_TableTaskMgr.Quit();
    CVLMCommon::ms_IsGS = bGS;
    EXPECT_TRUE(CVLMCommon::m_TableTaskMgr.Init()) << bGS;
    EXPECT_EQ(5u, CVLMCommon::m_TableTaskMgr.size());  // four quests and the root entry
    EXPECT_EQ(22u, Quest(1).StepCount());
  }
  // Holds because the last pass ran in server mode; the client load keeps no parent links.
  EXPECT_EQ(1u, Quest(1).m_Children.Size());
  const CVLMCommon_Table_TaskMgr& mgr = CVLMCommon::m_TableTaskMgr;
  // Looking up an unknown id through a const manager gives null and adds no entry.
  EXPECT_EQ(nullptr, mgr.Query(77));
}

}  // namespace
