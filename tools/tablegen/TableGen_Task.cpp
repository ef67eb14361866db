/*
 * Builds the quest, quest-step, forbidden-word and NPC menu tables as text and writes them under a
 * folder's common directory. QuestRow and QuestStepRow produce full rows of defaults that callers
 * adjust through column edits, and Table turns lists of such rows into text. WriteTaskTables
 * starts from a small fixed set of quests and steps, appends the demo world's rows, optionally
 * adds the demo quest, and then writes the files in turn. Steps belong to a quest through the
 * quest id in their first column, so both lists must agree on it.
 */
#include "TableGen_Task.h"

#include "TableGen_DemoRows.h"

namespace tzt {

namespace {

std::wstring N(uint64_t v) { return std::to_wstring(v); }

// Shared by the tables whose rows already arrive as text; columns has to match the length of the
// rows the callers build.
TableText Table(size_t columns, const std::vector<std::vector<std::wstring>>& rows) {
  TableText t = TableText::WithColumns(columns);
  for (const auto& r : rows) t.Row(r);
  return t;
}

}  // namespace

std::vector<std::wstring> QuestRow(uint32_t dwID, uint32_t dwType, CellEdits edits) {
  std::vector<std::wstring> c(64, L"0");
  // Maps the 1-based QuestCol numbers onto the 0-based vector. There is no range check, so an
  // edit's column must lie within 1 to 64.
  auto at = [&c](size_t column) -> std::wstring& { return c[column - 1]; };
  at(QuestCol::kID) = N(dwID);
  at(QuestCol::kName) = L"任务" + N(dwID);
  at(QuestCol::kType) = N(dwType);
  // Sets the count cell of all eight profession awards (four professions, two items each), columns
  // 12, 15 and so on to 33. The id cells stay 0, which is what leaves the row without an award;
  // the two loops below do the same for the choosable and random items.
  for (size_t k = 0; k < 8; ++k) at(QuestCol::kProfession + 3 * k + 1) = L"1";
  for (size_t k = 0; k < 4; ++k) at(QuestCol::kSelect + 3 * k + 1) = L"1";
  for (size_t k = 0; k < 2; ++k) at(QuestCol::kRandom + 4 * k + 1) = L"1";
  if (dwType == 2) at(QuestCol::kParam) = L"1";
  at(QuestCol::kDesc) = L"描述" + N(dwID);
  at(QuestCol::kDialog) = L"对话" + N(dwID);
  // Applied after the defaults so that a caller can replace any of them, including the daily
  // count.
  for (const auto& e : edits) at(e.first) = e.second;
  return c;
}

TableText QuestTable(const std::vector<std::vector<std::wstring>>& rows) { return Table(64, rows); }

std::vector<std::wstring> StepParams(int nType) {
  switch (nType) {
    // The first cell counts the pairs that follow: here two, 5001 with 3 and 5002 with 4. The demo
    // quest's step uses the same layout with one pair.
    case 1: return {L"2", L"5001", L"3", L"5002", L"4"};
    case 2: return {L"1", L"6001", L"2"};
    case 3: return {L"7", L"-3", L"4"};
    // Uses all 11 parameter columns, as type 14 does, so these two rows leave no parameter cell at
    // its default.
    case 4: return {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11"};
    case 5: return {L"2", L"10", L"20", L"30", L"40"};
    case 6: return {L"9", L"问题一", L"问题二", L"3", L"101", L"102", L"103"};
    case 7: return {L"8", L"0.5", L"1", L"-2", L"3", L"4"};
    case 8: return {L"77"};
    case 9: return {L"300"};
    case 10: return {L"5"};
    case 11: return {L"12", L"70000"};
    case 12: return {L"1", L"2"};
    case 13: return {L"55", L"文本"};
    case 14: return {L"11", L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20", L"21"};
    case 15: return {L"说话"};
    case 16: return {L"1"};
    case 17: return {L"2"};
    case 19: return {L"3"};
    case 20: return {L"4"};
    // The first value is 2 to the power of 32, one more than an unsigned 32-bit number can hold.
    case 21: return {L"4294967296", L"9"};
    // Types 0 and 18 end up here, and their rows keep 0 in every parameter cell.
    default: return {};
  }
}

std::vector<std::wstring> QuestStepRow(uint32_t dwTaskID, int nType, const std::vector<std::wstring>& params,
                                       CellEdits edits) {
  std::vector<std::wstring> c(45, L"0");
  auto at = [&c](size_t column) -> std::wstring& { return c[column - 1]; };
  at(StepCol::kTaskID) = N(dwTaskID);
  // The type is a signed int, so it is converted directly; N takes an unsigned value and would
  // turn a negative type into a huge number.
  at(StepCol::kType) = std::to_wstring(nType);
  // The limit of 11 keeps parameters within columns 7 to 17. A twelfth would land in column 18,
  // the first cell of state slot 1.
  for (size_t i = 0; i < params.size() && i < 11; ++i) at(StepCol::kParams + i) = params[i];
  for (size_t t = 1; t <= 10; ++t) at(StepCol::kTexts + t - 1) = L"文本" + N(t);
  for (const auto& e : edits) at(e.first) = e.second;
  return c;
}

TableText QuestStepTable(const std::vector<std::vector<std::wstring>>& rows) { return Table(45, rows); }

TableText InvalidStringTable(const std::vector<std::pair<std::wstring, uint32_t>>& words) {
  TableText t = TableText::WithColumns(2);
  for (const auto& w : words) t.Row({w.first, N(w.second)});
  return t;
}

TableText NPCTalkMenuTable(const std::vector<std::vector<std::wstring>>& rows) { return Table(3, rows); }

std::vector<std::wstring> NMT18Row(uint32_t dwGroupID, uint32_t dwMapID) {
  // Most cells derive from the map id, so rows of different maps can be told apart: group 1, map
  // 10 gives 1, 10, 10.5, 2.25, 11, 12, 13, 14.
  return {N(dwGroupID), N(dwMapID), N(dwMapID) + L".5", L"2.25", N(dwMapID + 1), N(dwMapID + 2), N(dwMapID + 3),
          N(dwMapID + 4)};
}

TableText NMT18Table(const std::vector<std::vector<std::wstring>>& rows) { return Table(8, rows); }

std::vector<std::wstring> DemoTransportRow(uint32_t dwMapID) {
  // The currency is the fifth cell and the price the seventh, which are entry values 1 and 3.
  return {N(kDemoTransportGroup), N(dwMapID), L"0", L"0", L"0", L"0", N(kDemoTransportPrice), L"0"};
}

// ---- the demo world's quest (the scripted world's talk NPC offers it) ----

void AppendDemoQuestRows(std::vector<std::vector<std::wstring>>& quests, std::vector<std::vector<std::wstring>>& steps) {
  std::vector<std::wstring> row =
      QuestRow(kDemoQuest, 0,
               {{QuestCol::kName, L"清理野怪"},
                {QuestCol::kMoneyType, L"0"},
                {QuestCol::kMoney, L"200"},      // money
                {QuestCol::kMoney + 1, L"500"},  // experience
                {QuestCol::kDesc, L"村长说，村子东边的野怪越来越多，%t若能消灭两只，村民们就能安心了。"},
                {QuestCol::kDialog, L"年轻人，村子东边的野怪越来越多，能帮我消灭两只吗？"}});
  // The potion for every profession, two of it, bound.
  for (size_t k = 0; k < 4; ++k) {
    // Here k is the profession, and the factor 2 skips its second award item. The vector is
    // indexed directly, hence the - 1 for the id, while the count sits one cell further on:
    // profession 1 writes columns 17 and 18.
    row[QuestCol::kProfession + 3 * (2 * k) - 1] = L"301001";
    row[QuestCol::kProfession + 3 * (2 * k)] = L"2";
  }
  // push_back copies the row, so the awards must be in place by now. The step added next has the
  // kill count 2 in its parameters and again as plain text in texts 3 and 7, so a new count means
  // changing all of them.
  quests.push_back(row);
  // One step: two kills of 201001. Step value 1 is the step's NPC (the talk NPC), value 2 its
  // map; running, the walk leads to the monsters' ground and fights there; done, back to the NPC.
  // Texts: 1 main, 2 hand-in, 3 tracking, 4 done, 5 extra, 6 tip, 7 notice, 8 talk.
  steps.push_back(QuestStepRow(kDemoQuest, 1, {L"1", N(201001), L"2"},
                               {{3, L"202001"},
                                {4, L"1"},
                                {StepCol::kState1, L"1"},
                                {StepCol::kState1 + 1, L"100"},
                                {StepCol::kState1 + 2, L"100"},
                                {StepCol::kState1 + 4, L"3"},
                                {StepCol::kState2, L"1"},
                                {StepCol::kState2 + 1, L"96"},
                                {StepCol::kState2 + 2, L"96"},
                                {StepCol::kState2 + 4, L"1"},
                                {StepCol::kState2 + 5, L"202001"},
                                {StepCol::kTexts + 0, L"附近的野怪越来越多了，帮我消灭两只吧。"},
                                {StepCol::kTexts + 1, L"干得好！这是给你的奖励。"},
                                {StepCol::kTexts + 2, L"消灭野怪（%1%/2）TaskTrans"},
                                {StepCol::kTexts + 3, L"野怪已经消灭，回去找村长交付任务。TaskTrans"},
                                {StepCol::kTexts + 4, L"0"},
                                {StepCol::kTexts + 5, L"野怪就在村子的东边。"},
                                {StepCol::kTexts + 6, L"消灭野怪：%1%/2"},
                                {StepCol::kTexts + 7, L"0"},
                                {StepCol::kTexts + 8, L"0"},
                                {StepCol::kTexts + 9, L"0"}}));
}

bool WriteTaskTables(const std::string& folder, bool bDemoQuest) {
  std::vector<std::vector<std::wstring>> quests = {
      QuestRow(1),
      QuestRow(2, 0, {{QuestCol::kParent1, L"1"}, {QuestCol::kMinLevel, L"10"}, {QuestCol::kMaxLevel, L"20"}}),
      QuestRow(3, 2),
      QuestRow(4, 3),
  };
  std::vector<std::vector<std::wstring>> steps;
  // Gives quest 1 one step of each type, 22 in all, in ascending order of type.
  for (int type = 0; type < 22; ++type) steps.push_back(QuestStepRow(1, type, StepParams(type)));
  steps.push_back(QuestStepRow(2, 8, StepParams(8)));
  steps.push_back(QuestStepRow(2, 0, {}));
  // NPC type 5 appears twice with type 6 in between, so the rows of one type are not adjacent.
  std::vector<std::vector<std::wstring>> functions = {{L"5", L"你好", L"欢迎"}, {L"6", L"任务", L"去吧"}, {L"5", L"再见", L"慢走"}};
  // The demo world's units add theirs.
  const DemoRows& demo = AllDemoRows();
  // The demo units' rows are added on every call; bDemoQuest decides only about the quest that
  // AppendDemoQuestRows supplies.
  quests.insert(quests.end(), demo.quests.begin(), demo.quests.end());
  steps.insert(steps.end(), demo.questSteps.begin(), demo.questSteps.end());
  functions.insert(functions.end(), demo.npcFunctions.begin(), demo.npcFunctions.end());
  if (bDemoQuest) AppendDemoQuestRows(quests, steps);
  const std::string common = folder + "/common/";
  // Writing stops at the first failure and leaves the earlier files in place. In the last table
  // the three test rows must stay ahead of the transport rows, because kDemoTransportFirstRow
  // counts from 0 and expects the first of them at index 3.
  return WriteTable(common + "Task.txt", QuestTable(quests)) &&
         WriteTable(common + "TaskStep.txt", QuestStepTable(steps)) &&
         WriteTable(common + "InvalidString.txt", InvalidStringTable({{L"坏话", 7}, {L"GM", 3}, {L"fuck", 4}})) &&
         WriteTable(common + "NPCTalkMenu.txt", NPCTalkMenuTable(functions)) &&
         WriteTable(common + "NPCMenu_NMT_18.txt", NMT18Table({NMT18Row(1, 10), NMT18Row(2, 20), NMT18Row(1, 30),
                                                               DemoTransportRow(3), DemoTransportRow(101)}));
}

}  // namespace tzt
