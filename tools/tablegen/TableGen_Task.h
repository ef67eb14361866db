#pragma once
// Generators of valid files for the quest tables, the forbidden words and the NPC menus.
// Rows come with every cell set to a value that loads in both load modes; tests change
// single cells by column number (from 1) and write the files under a table folder.
#include <cstdint>
#include <string>
#include <vector>

#include "TableGen_Skill.h"
#include "TableSupport.h"

namespace tzt {

// Columns of "/common/Task.txt" (64 cells).
namespace QuestCol {
const size_t kID = 1, kName = 2, kType = 3, kFlag = 4, kValue = 5, kMoneyType = 6, kMoney = 7;
// Award item k of profession p: id, count, flag at kProfession + 3 * (2p + k) + 0, 1, 2.
const size_t kProfession = 11;
const size_t kSelect = 35;  // choosable item k at kSelect + 3k
const size_t kRandom = 47;  // random item k at kRandom + 4k: id, count, flag, chance
const size_t kParent1 = 55, kParent2 = 56, kAutoPopup = 57, kGSValue1 = 58, kMinLevel = 59, kMaxLevel = 60,
             kGSValue2 = 61, kParam = 62, kDesc = 63, kDialog = 64;
}  // namespace QuestCol

// Columns of "/common/TaskStep.txt" (45 cells).
namespace StepCol {
const size_t kTaskID = 1, kType = 2, kParams = 7;
const size_t kState1 = 18, kState2 = 24, kState5 = 30;  // each B, X, Y, A, action kind, action value
const size_t kTexts = 36;                               // text t (1 to 10) at kTexts + t - 1
}  // namespace StepCol

// One quest row: named "任务<id>", no award, no parents, levels 0 to 0, texts "描述<id>" and
// "对话<id>". A daily quest (type 2) gets a daily count of 1.
std::vector<std::wstring> QuestRow(uint32_t dwID, uint32_t dwType = 0, CellEdits edits = {});
TableText QuestTable(const std::vector<std::vector<std::wstring>>& rows);

// Parameter cells of each step type (0 to 21) that load.
std::vector<std::wstring> StepParams(int nType);
// One step row of the quest: parameters from the front of the 11 parameter columns (the
// rest "0"), state slots 0, texts "文本1" to "文本10".
std::vector<std::wstring> QuestStepRow(uint32_t dwTaskID, int nType, const std::vector<std::wstring>& params,
                                       CellEdits edits = {});
TableText QuestStepTable(const std::vector<std::vector<std::wstring>>& rows);

// The forbidden words (word, mask), the NPC talk menus (NPC type, label, reply) and the
// type-18 menu entries (group, map; the other cells from the map id).
TableText InvalidStringTable(const std::vector<std::pair<std::wstring, uint32_t>>& words);
TableText NPCTalkMenuTable(const std::vector<std::vector<std::wstring>>& rows);
std::vector<std::wstring> NMT18Row(uint32_t dwGroupID, uint32_t dwMapID);
TableText NMT18Table(const std::vector<std::vector<std::wstring>>& rows);
// The demo world's transport group (the talk NPC's portal map): its destinations, maps 3 and
// 101, rows 3 and 4 of the file, each for a price in currency 0 (entry value 1 the
// currency, entry value 3 the price).
constexpr uint32_t kDemoTransportGroup = 5;
constexpr uint32_t kDemoTransportPrice = 50;
constexpr uint32_t kDemoTransportFirstRow = 3;
std::vector<std::wstring> DemoTransportRow(uint32_t dwMapID);

// Writes a valid set under folder + "/common/": Task.txt (quest 1, its child 2, daily quest
// 3, script quest 4) and TaskStep.txt (one step of every type for quest 1, two for quest
// 2), InvalidString.txt, NPCTalkMenu.txt and NPCMenu_NMT_18.txt. False when a file
// cannot be written.
// With bDemoQuest the demo world's quest (kDemoQuest) is added: see AppendDemoQuestRows.
bool WriteTaskTables(const std::string& folder, bool bDemoQuest = false);

// The demo world's quest, kept apart from the test rows above: quest 100 "清理野怪", a main
// quest of the talk NPC (202001) on map 1 whose one step asks for two kills of monster
// 201001; it awards 500 experience, 200 money and two potions (301001).
constexpr uint32_t kDemoQuest = 100;
void AppendDemoQuestRows(std::vector<std::vector<std::wstring>>& quests, std::vector<std::vector<std::wstring>>& steps);

}  // namespace tzt
