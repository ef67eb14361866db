// Each table's columns, lookups and duplicate rule.
#include <functional>

#include "VLMClient_Tables.h"
#include "test_client_support.h"

namespace {

using Tables = ClientTableTest;

// Builds a row of n cells filled with "0" and overwrites the listed ones. Columns count from 1, so
// {4, "a"} sets r[3]; a column of 0 or above n would index outside the row. The filler matters
// because an empty cell would shift the cells after it.
std::vector<std::wstring> Cells(size_t n, std::initializer_list<std::pair<size_t, std::wstring>> set) {
  std::vector<std::wstring> r(n, L"0");
  for (const auto& s : set) r[s.first - 1] = s.second;
  return r;
}

// Every duplicate rule: the row that stays and the box that is shown.
TEST_F(Tables, DuplicateRules) {
  // A case overwrites one file of the generated set, loads everything and reads back a single
  // value. The boxes are compared in full, so an empty list asserts that the duplicate passes
  // silently.
  struct Case {
    const char* what;
    std::function<void()> write;
    std::function<std::wstring(CVLMClient_Tables&)> value;  // the value of id 5's row
    std::wstring expected;
    std::vector<std::wstring> boxes;
    // Compared only when a box is expected, so the silent cases leave it empty.
    std::wstring caption;
  };
  // Most cases write id 5 first with "a" and then with "b": a result of "a" means the first row
  // was kept, "b" that the later one replaced it. In the mame case slot 257 is stored as 257 - 256
  // = 1, so it is found under 1.
  const std::vector<Case> cases = {
      {"text: trace, later wins",
       [] { WriteClient("showinfo.txt", 3, {{L"5", L"a", L"0"}, {L"5", L"b", L"0"}}); },
       [](CVLMClient_Tables& t) { return t.m_TableShowInfoMgr.Query(5)->m_wstrText; }, L"b", {}, L""},
      {"radar: replace",
       [] { WriteClient("radar.txt", 3, {{L"5", L"a", L"x"}, {L"5", L"b", L"x"}}); },
       [](CVLMClient_Tables& t) { return t.m_TableRadarMgr.Query(5)->m_wstrFile; }, L"b", {}, L""},
      {"npc resource: keep first with report",
       [] { WriteClient("npcres.txt", 18, {Cells(18, {{1, L"5"}, {4, L"a"}}), Cells(18, {{1, L"5"}, {4, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableNPCResMgr.Query(5)->m_wstrModel; }, L"a",
       {L"NPCResID重复！重复ID是5"}, L"错误！"},
      {"item resource: replace with report",
       [] { WriteClient("Itemres.txt", 15, {Cells(15, {{1, L"5"}, {2, L"a"}}), Cells(15, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableItemResMgr.Query(5)->m_wstrText2; }, L"b", {L"ItemRes ID 重复5"},
       L"错误！"},
      {"wing: replace with report",
       [] { WriteClient("WingRes.txt", 9, {Cells(9, {{1, L"5"}, {2, L"a"}}), Cells(9, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableWingResMgr.Query(5)->m_wstrModel[0]; }, L"b",
       {L"WingRes ID 重复5"}, L"错误！"},
      {"npc base: keep first with its own caption",
       [] { WriteClient("NpcBase.txt", 14, {Cells(14, {{1, L"5"}, {2, L"a"}}), Cells(14, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableNPCMgr.Query(5)->m_wstrName; }, L"a",
       {L"NPCBASE表中TYPEID = 5 发现有重复的！"}, L"NPCBASE表格填写错误！"},
      {"guild skill: replace with report",
       [] { WriteClient("GuildSkillRes.txt", 6, {Cells(6, {{1, L"5"}, {2, L"a"}}), Cells(6, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableGuildSkillResMgr.Query(5)->m_wstrName; }, L"b",
       {L"GuildSkill ID 重复5"}, L"错误！"},
      {"feng-ling: replace with report",
       [] { WriteClient("fengLingRes.txt", 6, {Cells(6, {{1, L"5"}, {2, L"a"}}), Cells(6, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableFengLingResMgr.Query(5)->m_wstrName; }, L"b",
       {L"FengLingRes ID 重复5"}, L"错误！"},
      {"meridian: replace with report",
       [] { WriteClient("JingMaiRes.txt", 5, {Cells(5, {{1, L"5"}, {2, L"a"}}), Cells(5, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableJingMaiResMgr.Query(5)->m_wstrName; }, L"b",
       {L"JingMaiRes ID 重复5"}, L"错误！"},
      {"gui effect: keep first",
       [] { WriteClient("GUIEffectRes.txt", 9, {Cells(9, {{1, L"5"}, {2, L"a"}}), Cells(9, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) { return t.m_TableGUIEffectRes.Query(5)->m_wstrModel; }, L"a", {}, L""},
      {"achievement: keep all, first found",
       [] { WriteClient("ChengJiu.txt", 12, {Cells(12, {{1, L"5"}, {2, L"a"}}), Cells(12, {{1, L"5"}, {2, L"b"}})}); },
       [](CVLMClient_Tables& t) {
         // The row count is appended to the text so that one string proves both halves of the
         // rule: "a2" means the first row is found and both rows are still stored.
         return t.m_TableChengJiuMgr.Query(5)->m_wstrCondition + std::to_wstring(t.m_TableChengJiuMgr.m_vecRows.size());
       },
       L"a2", {}, L""},
      {"npc talk: a repeated group is reported and wins",
       [] {
         // Consecutive lines with the same id form one group. The second group of 5 is followed by
         // id 7 and is reported; in the next case the same group ends the file and replaces the
         // first one without a report.
         WriteClient("npctalk.txt", 3, {{L"5", L"1", L"a"}, {L"6", L"1", L"x"}, {L"5", L"1", L"b"}, {L"7", L"1", L"y"}});
       },
       [](CVLMClient_Tables& t) { return t.m_TableNPCTalkMgr.Query(5)->m_vecLines.at(0).second; }, L"b",
       {L"NPCTALK.txt填写有重复任务对话！ID:5"}, L"错误！"},
      {"npc talk: the last group replaces silently",
       [] { WriteClient("npctalk.txt", 3, {{L"5", L"1", L"a"}, {L"6", L"1", L"x"}, {L"5", L"1", L"b"}}); },
       [](CVLMClient_Tables& t) { return t.m_TableNPCTalkMgr.Query(5)->m_vecLines.at(0).second; }, L"b", {}, L""},
      {"lottery: a repeated name replaces",
       [] { WriteClient("LotteryRobot.txt", 2, {{L"1", L"N"}, {L"2", L"N"}}); },
       [](CVLMClient_Tables& t) { return std::to_wstring(t.m_TableLotteryMgr.Query(L"N")->m_nTypeID); }, L"2", {},
       L""},
      {"mame: slot ids wrap at 256",
       [] { WriteClient("MameMap.txt", 4, {{L"257", L"a", L"1", L"2"}, {L"5", L"b", L"1", L"2"}}); },
       [](CVLMClient_Tables& t) { return t.m_MameSlotMgr.Query(1)->m_wstrFile + t.m_MameSlotMgr.Query(5)->m_wstrFile; },
       L"ab", {}, L""},
  };
  for (const Case& c : cases) {
    // The whole set is written again for each case, so the duplicate file of the previous case
    // cannot influence this one.
    WriteWholeSet();
    c.write();
    // The fixture's box list collects over the whole test, so it is emptied before every load.
    m_Boxes.clear();
    CVLMClient_Tables t;
    // A duplicate is reported but does not count as a failed table, so the result stays 0 even
    // where a box is shown.
    EXPECT_EQ(0, t.InitTables(false)) << c.what;
    EXPECT_EQ(c.expected, c.value(t)) << c.what;
    EXPECT_EQ(c.boxes, BoxTexts()) << c.what;
    // The size is tested again because the comparison above does not stop the test, and m_Boxes[0]
    // must exist.
    if (!c.boxes.empty() && m_Boxes.size() == 1) {
      EXPECT_EQ(c.caption, m_Boxes[0].caption) << c.what;
      EXPECT_EQ(static_cast<UINT>(MB_OK), m_Boxes[0].type) << c.what;
    }
  }
}

TEST_F(Tables, PlayerBaseGroupsAndParts) {
  // Produces the 21 cells of a line: 8 leading ones, 8 animation names, 4 texts and the last
  // column. The second text is ".", which lets the test see that such a cell leaves the field
  // empty.
  auto line = [](const wchar_t* id, const wchar_t* height, const wchar_t* col4, const wchar_t* kind,
                 const wchar_t* model, const wchar_t* col21) {
    std::vector<std::wstring> r = {id, height, L"1", col4, kind, model, L"t", L"x"};
    for (int i = 0; i < 8; ++i) r.push_back(L"an" + std::to_wstring(i));
    for (int i = 0; i < 4; ++i) r.push_back(i == 1 ? L"." : L"s");
    r.push_back(col21);
    return r;
  };
  std::vector<std::wstring> weapon = line(L"1", L"3", L".", L"11", L"w", L"z");
  // Index 7 is the eighth column, which holds the item type id that QueryPart returns for this
  // weapon line.
  weapon[7] = L"501001";
  // The ids run 1, 1, 1, 2, 1. Neighbouring lines with the same id are joined, so this gives three
  // rows, and the last line starts a second row of type 1 instead of extending the first.
  WriteClient("PlayerBase.txt", 21,
              {line(L"1", L"1.5", L"first", L"3", L"body", L"show"), line(L"1", L"1.7", L"second", L"1", L".", L"no"),
               weapon, line(L"2", L"2", L"f2", L"1", L"face2", L"s2"), line(L"1", L"9", L"again", L"3", L"b2", L"s3")});
  CVLMClient_Table_PlayerBaseMgr mgr;
  ASSERT_TRUE(mgr.Init());
  ASSERT_EQ(3u, mgr.Rows().size());
  const auto* row = mgr.Query(1);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(mgr.Rows()[0], row);  // the later group of type 1 is never returned
  EXPECT_FLOAT_EQ(3.0f, row->m_fHeight);  // the group's last line
  EXPECT_EQ(L"show", row->m_wstrShowModel);  // its first line
  EXPECT_EQ(L"first", row->m_wstrColumn4[0]);
  EXPECT_EQ(L"second", row->m_wstrColumn4[1]);
  EXPECT_EQ(L"s", row->m_wstrText[0]);
  EXPECT_EQ(L"", row->m_wstrText[1]);  // "." never overwrites
  // One part for each of the kinds 3, 1 and 11. The later line of type 1 with kind 3 belongs to
  // another row and does not replace "body".
  EXPECT_EQ(3u, row->m_mapParts.size());
  EXPECT_EQ(501001, mgr.QueryPart(1, 11, 0, 0)->m_nItemTypeID);
  EXPECT_EQ(L"", mgr.QueryPart(1, 1, 0, 0)->m_wstrModel);  // "." read as empty
  EXPECT_EQ(L"body", mgr.QueryPart(1, 3, 1, 0)->m_wstrModel);  // hair without face: the type's own row
  EXPECT_EQ(L"face2", mgr.QueryPart(1, 1, 1, 2)->m_wstrModel);  // the face of row 2
  EXPECT_EQ(L"body", mgr.QueryPart(1, 3, 1, 2)->m_wstrModel);
  EXPECT_TRUE(m_Boxes.empty());
  // Hair and face count from 1 in the call but from 0 in the message: 4 and 1 become 3 and 0. With
  // three rows the highest index is 2, so hair index 3 has no row, and the call reports it and
  // returns null.
  EXPECT_EQ(nullptr, mgr.QueryPart(1, 3, 4, 1));
  ASSERT_EQ(1u, m_Boxes.size());
  EXPECT_EQ(L"错误的发型[3]脸型[0]!", m_Boxes[0].text);
  EXPECT_EQ(m_Boxes[0].text, m_Boxes[0].caption);
  EXPECT_EQ(nullptr, mgr.QueryPart(3, 3, 0, 0));
  // A kind that the row has no part for gives null, just as an unknown type does in the line
  // above.
  EXPECT_EQ(nullptr, mgr.QueryPart(1, 7, 0, 0));
}

TEST_F(Tables, ActionsAndCreatures) {
  std::vector<std::wstring> npc = {L"5"};
  // Pair k runs from k * 10 to k * 10 + 9, except pair 2, which is 10 to 10. A range whose end
  // equals its start is what triggers the report.
  for (int k = 0; k < 6; ++k) {
    npc.push_back(k == 2 ? L"10" : std::to_wstring(k * 10));
    npc.push_back(k == 2 ? L"10" : std::to_wstring(k * 10 + 9));
  }
  WriteClient("NPCAction.txt", 13, {npc});
  CVLMClient_Table_NPCActionMgr actions;
  ASSERT_TRUE(actions.Init());
  ASSERT_NE(nullptr, actions.Query(5));
  // The faulty range is reported but still stored as written, and the table loads.
  EXPECT_EQ(std::make_pair(10, 10), actions.Query(5)->m_Frames[2]);
  ASSERT_EQ(1u, m_Boxes.size());
  EXPECT_EQ(L"5 帧数填写有问题", m_Boxes[0].text);
  EXPECT_EQ(L"", m_Boxes[0].caption);

  // The second row of id 3 replaces the first, so the values expected below are 11, 21 and 31.
  WriteClient("ZuoqiPlayerAciont.txt", 4, {{L"3", L"10", L"20", L"30"}, {L"3", L"11", L"21", L"31"}});
  CVLMClient_Table_PlayerZuoqiAction zuoqi;
  ASSERT_TRUE(zuoqi.Init());
  EXPECT_EQ(11, zuoqi.GetAction(3, 0));
  // The kinds do not follow the column order: kind 2 reads the third column and kind 1 the fourth.
  EXPECT_EQ(21, zuoqi.GetAction(3, 2));
  EXPECT_EQ(31, zuoqi.GetAction(3, 1));
  // 55 is the answer for a kind outside 0 to 2 and also for an id without a row, so a caller
  // cannot tell the two apart.
  EXPECT_EQ(55, zuoqi.GetAction(3, 3));
  for (int kind : {0, 1, 2}) EXPECT_EQ(55, zuoqi.GetAction(4, kind));

  std::vector<std::wstring> pa = {L"100001"};
  // The 110 cells hold their own index, and each neighbouring two make one range. The last range,
  // number 54, therefore comes from cells 108 and 109.
  for (int k = 0; k < 110; ++k) pa.push_back(std::to_wstring(k));
  WriteClient("playeraction.txt", 111, {pa});
  CVLMClient_Table_PlayerActionMgr player;
  ASSERT_TRUE(player.Init());
  EXPECT_EQ(std::make_pair(108, 109), player.Query(100001)->m_Frames[54]);
  EXPECT_EQ(55u, sizeof(CVLMClient_Table_PlayerAction::m_Frames) / sizeof(CVLMClient_Table_PlayerAction::FRAMES));
}

TEST_F(Tables, EffectFilesByGrade) {
  // The second column never shows up in a result, and the second row of id 9 is ignored because
  // the first one stays.
  WriteClient("EquipEffect.txt", 6, {{L"9", L"skipped", L"a", L"b", L"c", L"."}, {L"9", L"x", L"x", L"x", L"x", L"x"}});
  CVLMClient_Table_EquipEffect e;
  ASSERT_TRUE(e.Init());
  // The grades sit on both sides of each boundary: 4 to 7 give "a", 8 to 11 "b", 12 to 19 "c", and
  // from 20 on the last column applies, whose "." reads as an empty name. Below 4 there is no
  // effect.
  const std::vector<std::pair<int, std::wstring>> grades = {{3, L""},  {4, L"a"},  {7, L"a"}, {8, L"b"}, {11, L"b"},
                                                            {12, L"c"}, {19, L"c"}, {20, L""}, {99, L""}};
  for (const auto& g : grades) EXPECT_EQ(g.second, e.GetEffectFile(9, g.first)) << g.first;
  EXPECT_EQ(L"", e.GetEffectFile(10, 5));
}

TEST_F(Tables, HelpTreeAndDuplicatePages) {
  // The third column names the parent page, with 0 for a top page. The order of the rows matters,
  // because a page is linked to its parent while the file is read.
  WriteClient("Help.txt", 4,
              {{L"2", L"child first", L"1", L"t"},
               {L"1", L"top", L"0", L"."},
               {L"3", L"child", L"1", L"t"},
               {L"4", L"child", L"1", L"t"},
               {L"3", L"moved", L"4", L"t"}});
  CVLMClient_Table_HelpMgr help;
  ASSERT_TRUE(help.Init());
  const CVLMClient_Table_Help* top = help.Query(1);
  ASSERT_NE(nullptr, top);
  EXPECT_EQ(L"", top->m_wstrText);
  // Page 2 came before its parent; the replaced page 3 left page 1's children.
  ASSERT_EQ(1u, top->m_vecChildren.size());
  EXPECT_EQ(help.Query(4), top->m_vecChildren[0]);
  ASSERT_EQ(1u, help.Query(4)->m_vecChildren.size());
  EXPECT_EQ(help.Query(3), help.Query(4)->m_vecChildren[0]);
  EXPECT_EQ(L"moved", help.Query(3)->m_wstrTitle);
  // A page whose parent came too late is in nobody's list of children but can still be looked up
  // by its id.
  EXPECT_NE(nullptr, help.Query(2));
  // Every child listed is a page of the table.
  for (const auto& e : help.Rows()) {
    // The parents hold plain pointers to pages owned by the table. A replaced page has to leave
    // its old parent's list, or this comparison would meet a pointer that is no longer the page of
    // that id.
    for (const CVLMClient_Table_Help* child : e.second->m_vecChildren) EXPECT_EQ(help.Query(child->m_wID), child);
  }
}

TEST_F(Tables, ActivityTips) {
  std::vector<std::vector<std::wstring>> rows;
  for (int id = 1; id <= 10; ++id) {
    std::vector<std::wstring> r(17, L"0");
    r[0] = std::to_wstring(id * 10);
    r[1] = id == 10 ? L"1" : L"0";
    // The remainders run 1, 2, 0 and so on, so the first row with activity 0 is the third one,
    // which has id 30.
    r[2] = std::to_wstring(id % 3);
    r[13] = id == 1 ? L"." : L"link";
    // Awards are separated by "x", so "1x22x3" gives 1, 22 and 3, and a text without a separator
    // gives a single award.
    r[14] = id == 1 ? L"7" : L"1x22x3";
    // Each digit is one day, so this row is active on days 2, 4 and 6 only.
    r[16] = L"246";
    rows.push_back(r);
  }
  WriteClient("HuoDongTip.txt", 17, rows);
  CVLMClient_Table_HuoDongTipMgr tips;
  ASSERT_TRUE(tips.Init());
  EXPECT_EQ(9, tips.CountByType(0));
  // Positions within a type count from 0 in file order. The nine rows of type 0 end at position 8
  // with id 90, and position 9 gives null.
  EXPECT_EQ(90, tips.QueryByType(0, 8)->m_nID);
  EXPECT_EQ(nullptr, tips.QueryByType(0, 9));
  EXPECT_EQ(100, tips.QueryByType(1, 0)->m_nID);
  EXPECT_EQ(30, tips.QueryByActivity(0)->m_nID);
  EXPECT_EQ(std::vector<int>{7}, tips.Query(10)->m_vecAwards);
  EXPECT_EQ((std::vector<int>{1, 22, 3}), tips.Query(20)->m_vecAwards);
  EXPECT_EQ(L"", tips.Query(10)->m_wstrLink);
  const auto* t = tips.Query(20);
  EXPECT_TRUE(t->IsOnDay(2) && t->IsOnDay(4) && t->IsOnDay(6));
  EXPECT_FALSE(t->IsOnDay(3));
}

TEST_F(Tables, IconsBoardsAndLottery) {
  // The group is kept in one byte, so 258 becomes 258 - 256 = 2.
  WriteClient("Smiles.txt", 6, {{L"1", L"s.tga", L"0", L"7", L"0.5", L"258"}, {L"2", L"t.tga", L"1", L"3", L"2", L"1"}});
  CVLMClient_Table_SmilesMgr smiles;
  ASSERT_TRUE(smiles.Init());
  EXPECT_EQ(2, smiles.Query(1)->m_byGroup);
  // The markup closes the running CDATA text, inserts the control and opens a new CDATA section,
  // so it can be placed in the middle of a chat text. Both the leading "]]>" and the trailing
  // opener are needed for that.
  EXPECT_EQ(L"]]></char><control Type = smiles ID = 1 IFS = 0.5 DestWidth = 32 DestHeight = 32 SFrame = 0 "
            L"EFrame = 7 Path = \"s.tga\" /><char><![CDATA[",
            smiles.Query(1)->m_wstrMarkup);
  // A whole interval is written without decimals, as "2" and not as "2.0".
  EXPECT_NE(std::wstring::npos, smiles.Query(2)->m_wstrMarkup.find(L"IFS = 2 DestWidth"));

  WriteClient("BillBoard.txt", 15, {Cells(15, {{1, L"3"}, {5, L"1"}, {6, L"2"}})});
  CVLMClient_Table_BillBoardMgr boards;
  ASSERT_TRUE(boards.Init());
  EXPECT_EQ(11u, boards.Query(3)->m_vecSettings.size());
  EXPECT_EQ(2, boards.Query(3)->m_nColumnCount);

  WriteClient("ChengJiu.txt", 12,
              {Cells(12, {{1, L"1"}, {3, L"2"}, {4, L"B"}}), Cells(12, {{1, L"2"}, {3, L"1"}, {4, L"A"}}),
               Cells(12, {{1, L"3"}, {3, L"2"}, {4, L"B"}})});
  CVLMClient_Table_ChengJiuMgr cj;
  ASSERT_TRUE(cj.Init());
  // Categories are listed once each in the order they first appear, not sorted by number. The
  // third row repeats category 2 and adds nothing.
  const std::vector<CVLMClient_Table_ChengJiuMgr::CATEGORY> categories = {{2, L"B"}, {1, L"A"}};
  EXPECT_EQ(categories, cj.m_vecCategories);

  WriteClient("tiaozhan.txt", 5, {{L"1", L"65537", L"2", L"257", L"奖励"}});
  CVLMClient_Table_ChallengeAwardsMgr awards;
  ASSERT_TRUE(awards.Init());
  // The value is kept in 16 bits and the one below in 8, so 65537 and 257 both become 1. Query
  // takes the position of the row and not its first column, which is why 0 finds the row that
  // starts with 1.
  EXPECT_EQ(1, awards.Query(0)->m_wValue2);
  EXPECT_EQ(1, awards.Query(0)->m_byValue4);
  EXPECT_EQ(nullptr, awards.Query(1));

  CVLMClient_Table_LotteryMgr lottery;
  EXPECT_EQ(nullptr, lottery.PickRandom());
  // The names n0 to n198 carry their own number as type id, which leaves exactly one free place
  // below the limit of 200.
  for (int i = 0; i < 199; ++i) lottery.AddRobot(L"n" + std::to_wstring(i), i);
  lottery.AddRobot(L"n5", 1000);  // replaced at 199
  EXPECT_EQ(1000, lottery.Query(L"n5")->m_nTypeID);
  lottery.AddRobot(L"last", 1);
  EXPECT_EQ(200u, lottery.Size());
  lottery.AddRobot(L"more", 1);
  // Once 200 names are stored, AddRobot ignores every call, even for a name it already has. So n6
  // keeps 6, while n5 could still change to 1000 at 199 entries.
  lottery.AddRobot(L"n6", 2000);
  EXPECT_EQ(nullptr, lottery.Query(L"more"));
  EXPECT_EQ(6, lottery.Query(L"n6")->m_nTypeID);
  int nulls = 0;
  for (int i = 0; i < 2000; ++i) nulls += lottery.PickRandom() == nullptr;
  // Even a full table sometimes yields null, so callers must check the result. The bounds are wide
  // because the draw is random: at least one null in 2000 picks, but fewer than 5 percent.
  EXPECT_GT(nulls, 0);
  EXPECT_LT(nulls, 100);
}

}  // namespace
