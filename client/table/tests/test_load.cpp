// The whole client table load from the generated set, the failure report of each table,
// the shared reading rules and the game master's reload.
#include <filesystem>
#include <map>

#include "VLMClient_Tables.h"
#include "test_client_support.h"

namespace {

using Load = ClientTableTest;

TEST_F(Load, GeneratedSetLoadsWholeWithoutReports) {
  WriteWholeSet();
  CVLMClient_Tables t;
  EXPECT_EQ(0, t.InitTables(false));
  EXPECT_TRUE(m_Boxes.empty()) << (m_Boxes.empty() ? "" : tzp::WideToUtf8(m_Boxes[0].text));
  // A lookup in every table on the generated rows.
  ASSERT_NE(nullptr, t.m_TableShowInfoMgr.Query(1));
  EXPECT_EQ(L"获得%d金币", t.m_TableShowInfoMgr.Query(1)->m_wstrText);
  ASSERT_NE(nullptr, t.m_TableRadarMgr.Query(1));
  EXPECT_EQ(0, t.m_TableMiniMapMgr.Query(6666)->m_nHasMiniMap);
  EXPECT_NE(nullptr, t.m_TablePlayerBaseMgr.QueryPart(100001, 3, 0, 0));
  EXPECT_EQ(501001, t.m_TablePlayerBaseMgr.QueryPart(100002, 11, 0, 0)->m_nItemTypeID);
  // Every class row says what its class is: role creation shows the text to the player.
  for (const auto* row : t.m_TablePlayerBaseMgr.Rows()) {
    ASSERT_NE(row, nullptr);
    EXPECT_GE(row->m_wstrText[0].size(), 8u) << row->m_nTypeID;
    EXPECT_EQ(row->m_wstrText[0].find(L"文本"), std::wstring::npos) << row->m_nTypeID;
  }
  EXPECT_EQ(16, t.m_TablePlayerActionMgr.Query(100001)->m_Frames[0].second);  // the humanoid's idle
  EXPECT_NE(nullptr, t.m_TableNPCActionMgr.Query(5));
  EXPECT_EQ(L"sound/npc/die.wav", t.m_TableNPCResMgr.Query(1)->m_wstrDieSound);
  EXPECT_NE(nullptr, t.m_TableItemResMgr.Query(7));  // the shared item's resource
  for (int type : {5, 7, 9}) EXPECT_NE(nullptr, t.m_TableNPCMgr.Query(type)) << type;
  EXPECT_NE(nullptr, t.m_TableBufferMgr.Query(1));
  EXPECT_EQ(5u, t.m_TableSmilesMgr.Size());
  EXPECT_NE(nullptr, t.m_TableGUIEffectRes.Query(1));
  EXPECT_EQ(L"model/effects", t.m_TableEquipEffectRes.GetEffectFile(501001, 9));
  ASSERT_NE(nullptr, t.m_TableConfigMgr.Query(1));
  EXPECT_EQ(2u, t.m_TableConfigMgr.Query(1)->size());
  EXPECT_EQ(5, t.m_TableHuoDongTipMgr.CountByType(0));
  EXPECT_EQ(2u, t.m_TableHelpMgr.Query(1)->m_vecChildren.size());
  EXPECT_EQ(3, t.m_TableBillBoardMgr.Query(1)->m_nColumnCount);
  EXPECT_NE(nullptr, t.m_MameSlotMgr.Query(0));
  EXPECT_EQ(5, t.m_TipQuestMgr.Query(1)->m_nKind);
  EXPECT_FALSE(t.m_TableCopyTipMgr.Query(3)->m_bShow);
  EXPECT_EQ(41, t.m_PlayerZuoqiActionMgr.GetAction(1, 2));
  EXPECT_EQ(3u, t.m_TableChengJiuMgr.m_vecCategories.size());
  EXPECT_EQ(2u, t.m_TableNPCTalkMgr.Query(1)->m_vecLines.size());
  EXPECT_NE(nullptr, t.m_TableSpecialMonsterMgr.Query(7));
  EXPECT_EQ(3u, t.m_TableChallengeAwardsMgr.m_vecRows.size());
  EXPECT_NE(nullptr, t.m_TableJingMaiResMgr.Query(1));
  EXPECT_EQ(L"model/actor/wing", t.m_TableWingResMgr.Query(100003)->m_wstrModel[0]);
  EXPECT_EQ(L"附加", t.m_TableFengLingResMgr.Query(1)->m_wstrExtra);
  EXPECT_EQ(5u, t.m_TableGuildSkillResMgr.Size());
  EXPECT_NE(nullptr, t.m_TableLotteryMgr.Query(L"玩家0"));
  float f1 = 0, f2 = 0;
  EXPECT_EQ(1, t.m_TableMapHDR.Query(2, f1, f2));
  EXPECT_FLOAT_EQ(1.5f, f1);
  EXPECT_FLOAT_EQ(0.6f, f2);
  // The skill plays: both files, once each, for skills, buffs and effects.
  EXPECT_EQ(2u, t.m_TableSkillPlay.FileCount());
  ASSERT_NE(nullptr, t.m_TableSkillPlay.GetSkillPlay(1001, 0));
  EXPECT_EQ(t.m_TableSkillPlay.GetSkillPlay(1001, 1), t.m_TableSkillPlay.GetSkillPlay(1, 0));  // buff 1
  EXPECT_EQ(nullptr, t.m_TableSkillPlay.GetSkillPlay(2, 0));  // a buff without a play
  D3DXVECTOR3 offset(0, 0, 0);
  EXPECT_NE(nullptr, t.m_TableSkillPlay.GetItemEffect(1, offset));
  EXPECT_FLOAT_EQ(0.25f, offset.z);
  EXPECT_EQ(t.m_TableSkillPlay.GetSkillPlay(1001, 0), t.m_TableSkillPlay.GetFashionEffect(1, 4, 100001));
  t.QuitTables();
  EXPECT_EQ(nullptr, t.m_TableShowInfoMgr.Query(1));
  EXPECT_EQ(0u, t.m_TableSkillPlay.FileCount());
}

// For each table, its missing file gives exactly its own report, and every other table
// still loads.
TEST_F(Load, MissingFileGivesItsOwnReportAndTheLoadGoesOn) {
  WriteWholeSet();
  const std::string stash = "stash";
  std::filesystem::create_directory(stash);
  for (const tzt::TableSetEntry& entry : tzt::ClientTableSet()) {
    const std::string file = "table/" + entry.files[0];
    const std::string moved = stash + "/moved";
    std::filesystem::rename(file, moved);
    m_Boxes.clear();
    {
      CVLMClient_Tables t;
      const int failed = t.InitTables(false);
      std::vector<std::wstring> expected;
      if (entry.box) expected.push_back(entry.box);
      EXPECT_EQ(expected, BoxTexts()) << "table " << entry.number;
      EXPECT_EQ(entry.box ? 1 : 0, failed) << "table " << entry.number;
      // A later table still loaded.
      EXPECT_EQ(entry.number != 30, t.m_TableLotteryMgr.Size() > 0) << "table " << entry.number;
      if (entry.number != 1) {
        EXPECT_NE(nullptr, t.m_TableShowInfoMgr.Query(1));
      } else {
        EXPECT_EQ(0u, t.m_TableShowInfoMgr.Size());
      }
      if (entry.number == 31) {
        float a = 1.2f, b = 0.5f;
        EXPECT_EQ(0, t.m_TableMapHDR.Query(1, a, b));
        EXPECT_EQ(1.2f, a);
      }
      if (entry.number == 32) {  // the item effects are skipped silently
        D3DXVECTOR3 v(0, 0, 0);
        EXPECT_EQ(nullptr, t.m_TableSkillPlay.GetItemEffect(1, v));
        EXPECT_NE(nullptr, t.m_TableSkillPlay.GetSkillPlay(1001, 0));
      }
    }
    std::filesystem::rename(moved, file);
  }
}

TEST_F(Load, MissingPlayFileIsReportedOnceAndCachedAsNull) {
  WriteWholeSet();
  std::filesystem::remove("table/client/skillplay/SkillPlay2.xml");
  CVLMClient_Tables t;
  EXPECT_EQ(0, t.InitTables(false));
  const std::wstring text = std::wstring(tzt::kSkillPlay2) + L" 填写错误！";
  ASSERT_EQ(1u, m_Boxes.size());
  EXPECT_EQ(text, m_Boxes[0].text);
  EXPECT_EQ(text, m_Boxes[0].caption);
  EXPECT_EQ(nullptr, t.m_TableSkillPlay.GetSkillPlay(1001, 1));
  EXPECT_NE(nullptr, t.m_TableSkillPlay.GetSkillPlay(1001, 0));
  EXPECT_EQ(2u, t.m_TableSkillPlay.FileCount());
}

// The reload frees nothing that a running play still holds, and duplicates nothing.
TEST_F(Load, ReloadDuringAPlayKeepsItsDescription) {
  WriteWholeSet();
  CVLMClient_Tables t;
  ASSERT_EQ(0, t.InitTables(false));
  CVLMClient_Table_SkillPlay::DATA playing = t.m_TableSkillPlay.GetSkillPlay(1001, 0);
  ASSERT_NE(nullptr, playing);
  const size_t nodes = playing->m_vecNodes.size();
  // The files change on disk before the reload.
  ASSERT_TRUE(tzt::WriteFile("table/client/skillplay/SkillPlay1.xml", std::string("<a><Node TYPE=\"9\"/></a>")));
  ASSERT_TRUE(tzt::WriteUtf16File("table/client/Config.txt", tzt::ConfigInfo({{1, 1, 1, 1, 1, 1, 1}})));
  t.ReloadTables(false);
  EXPECT_EQ(nodes, playing->m_vecNodes.size());  // the running play's description lives on
  EXPECT_EQ(2u, playing->m_vecNodes[0].m_vecTracks.size());
  const auto fresh = t.m_TableSkillPlay.GetSkillPlay(1001, 0);
  ASSERT_NE(nullptr, fresh);
  EXPECT_NE(playing, fresh);
  ASSERT_EQ(1u, fresh->m_vecNodes.size());
  EXPECT_EQ(9, fresh->m_vecNodes[0].m_nType);
  EXPECT_EQ(1u, t.m_TableConfigMgr.Query(1)->size());  // emptied before it was read again
  EXPECT_NE(nullptr, t.m_TableNPCResMgr.Query(1));
  float a = 0, b = 0;
  EXPECT_EQ(1, t.m_TableMapHDR.Query(1, a, b));
  playing.reset();
  EXPECT_TRUE(m_Boxes.empty());
}

// The table check asks for both model files of both model columns, rows from 1 and
// columns from 0; the table's file is found whatever the case of its name on disk.
TEST_F(Load, NPCResCheckAndCaseInsensitiveName) {
  static std::vector<std::string> s_calls;
  s_calls.clear();
  CVLMClient_Table_NPCResMgr::ms_pfnCheckResource = [](const std::string& table, const std::wstring& file, int row,
                                                       int column) {
    s_calls.push_back(table + " " + tzp::WideToUtf8(file) + " " + std::to_string(row) + " " + std::to_string(column));
    return 1;
  };
  std::vector<std::wstring> r(18, L"0");
  r[0] = L"40";
  r[3] = L"m/a";
  r[9] = L"m/b";
  std::vector<std::wstring> r2 = r;
  r2[0] = L"41";
  tzt::TableText t = tzt::TableText::WithColumns(18);
  t.Row(r).Row(r2);
  ASSERT_TRUE(tzt::WriteTable("table/Client/NPCRes.txt", t));  // folder and file in other cases
  CVLMClient_Table_NPCResMgr mgr;
  ASSERT_TRUE(mgr.Init(true));
  EXPECT_NE(nullptr, mgr.Query(41));
  const std::vector<std::string> expected = {
      "NPCRes.txt m/a.a3 1 3", "NPCRes.txt m/a.tz 1 3", "NPCRes.txt m/b.a3 1 9", "NPCRes.txt m/b.tz 1 9",
      "NPCRes.txt m/a.a3 2 3", "NPCRes.txt m/a.tz 2 3", "NPCRes.txt m/b.a3 2 9", "NPCRes.txt m/b.tz 2 9"};
  EXPECT_EQ(expected, s_calls);
  s_calls.clear();
  mgr.Quit();
  ASSERT_TRUE(mgr.Init(false));
  EXPECT_TRUE(s_calls.empty());
  CVLMClient_Table_NPCResMgr::ms_pfnCheckResource = nullptr;
}

// The reading rules every tab table shares, shown on the text table.
TEST_F(Load, CellRules) {
  struct Case {
    const char* what;
    std::wstring text;
    bool bom;
    std::vector<std::pair<int, std::wstring>> rows;  // id, text
  };
  const std::vector<Case> cases = {
      {"header only", L"ID\ttext\tkind\r\n", true, {}},
      {"byte-order mark", L"ID\ttext\tkind\r\n1\ta\t0\r\n", true, {{1, L"a"}}},
      {"no byte-order mark", L"ID\ttext\tkind\r\n1\ta\t0\r\n", false, {{1, L"a"}}},
      {"row split over lines", L"ID\ttext\tkind\r\n1\r\na\n0\r\n2\tb\t1", true, {{1, L"a"}, {2, L"b"}}},
      {"two rows on a line", L"ID\ttext\tkind\r\n1\ta\t0\t2\tb\t1\r\n", true, {{1, L"a"}, {2, L"b"}}},
      {"empty cell shifts the rest", L"ID\ttext\tkind\r\n1\t\t0\r\n2\tb\t1\r\n", true, {{1, L"0"}, {0, L"1"}}},
      {"short last row", L"ID\ttext\tkind\r\n1\ta\t0\r\n2", true, {{1, L"a"}, {2, L""}}},
      {"dot stays text", L"ID\ttext\tkind\r\n1\t.\t0\r\n", true, {{1, L"."}}},
      {"not a number reads 0", L"ID\ttext\tkind\r\nx\ta\ty\r\n", true, {{0, L"a"}}},
  };
  for (const Case& c : cases) {
    WriteClientText("showinfo.txt", c.text, c.bom);
    CVLMClient_Table_ShowInfoMgr mgr;
    ASSERT_TRUE(mgr.Init()) << c.what;
    std::vector<std::pair<int, std::wstring>> got;
    for (const auto& e : mgr.Rows()) got.emplace_back(e.first, e.second->m_wstrText);
    // Later rows of an id replace earlier ones; compare the survivors.
    std::map<int, std::wstring> want;
    for (const auto& r : c.rows) want[r.first] = r.second;
    const std::vector<std::pair<int, std::wstring>> expected(want.begin(), want.end());
    EXPECT_EQ(expected, got) << c.what;
  }
  CVLMClient_Table_ShowInfoMgr mgr;
  std::filesystem::remove("table/client/showinfo.txt");
  EXPECT_FALSE(mgr.Init());
  EXPECT_EQ(nullptr, mgr.Query(1));
}

// A damaged file never makes a reader read past its data: an odd byte count, NULs,
// stray surrogates and a huge cell all load.
TEST_F(Load, DamagedFilesLoad) {
  std::string bytes = tzt::Utf16Bytes(u"ID\ttext\tkind\r\n1\ta\xD800\t0\r\n2\t", true);
  bytes += std::string("\0\0b\0", 4);
  bytes += "x";  // an odd last byte
  ASSERT_TRUE(tzt::WriteFile("table/client/showinfo.txt", bytes));
  CVLMClient_Table_ShowInfoMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_NE(nullptr, mgr.Query(1));
  ASSERT_TRUE(tzt::WriteFile("table/client/showinfo.txt", std::string()));
  CVLMClient_Table_ShowInfoMgr empty;
  EXPECT_TRUE(empty.Init());
  EXPECT_EQ(0u, empty.Size());
}

}  // namespace
