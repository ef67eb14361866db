// The map table: client-mode rows, the loader's faults, the cross-row check and the
// game-server mode that loads each map's files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TableGen_Base.h"
#include "VLMCommon_Table_MapMgr.h"
#include "test_table_config_logs.h"

namespace {

// Table lines in file order, each a list of cell texts.
typedef std::vector<std::vector<std::wstring>> Rows;

// Puts the rows where the map manager's Init looks for its table, under the scratch folder. A
// failed write comes back as false, so callers assert on it.
bool WriteMaps(const tzt::TableDir& dir, const Rows& rows) {
  return tzt::WriteTable(dir / "common/map.txt", tzt::MapTable(rows));
}

// Matches part of a line, so the expected text can leave out whatever else the log puts around it.
// No lines at all gives false.
bool AnyContains(const std::vector<std::wstring>& lines, const std::wstring& text) {
  for (const std::wstring& line : lines) {
    if (line.find(text) != std::wstring::npos) return true;
  }
  return false;
}

// Starts from the default row for the id and replaces the given cells, whose columns count from 1:
// {4, L"0"} rewrites index 3. A column outside the row throws through at() instead of writing past
// the end.
std::vector<std::wstring> Row(DWORD id, std::vector<std::pair<int, std::wstring>> cells = {}) {
  std::vector<std::wstring> row = tzt::MapRow(id);
  for (const auto& cell : cells) row.at(cell.first - 1) = cell.second;
  return row;
}

// Loads two rows and follows their cells into the fields, then checks the file-order list, the id
// lookup and Quit.
TEST(TableMap, ClientModeRows) {
  tzt::TableDir dir;
  std::vector<std::wstring> second = Row(7, {{4, L"4294967296"},  // only the low 32 bits count
                                             {6, L"-1"},
                                             {9, L"3"},
                                             {16, L"2.25"},
                                             {26, L"1"},
                                             {37, L"12"},
                                             {38, L"0"},
                                             {39, L"0"},
                                             {46, L"5"}});
  ASSERT_TRUE(WriteMaps(dir, {Row(3), second}));
  // The mode is a static flag shared by the tests. If it were left on, Init would try to open map
  // files that this test does not write.
  ASSERT_FALSE(CVLMCommon::ms_IsGS);
  CVLMCommon_Table_MapMgr maps;
  ASSERT_TRUE(maps.Init());

  ASSERT_EQ(2u, maps.Rows().size());
  EXPECT_EQ(7u, maps.Rows()[1]->m_dwTypeID);  // file order
  const CVLMCommon_Table_Map* row = maps.Query(7);
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(L"地图7", row->m_wstrName);
  // 4294967296 is 2^32, so its low 32 bits are 0 and the map counts as closed.
  EXPECT_FALSE(row->m_bOpen);
  // The loader stores a limit of -1 as it stands; limits are judged later, in CheckTable.
  EXPECT_EQ(-1, row->m_nPlayerMax);
  EXPECT_EQ(L"maps/m7", row->m_wstrPath);
  EXPECT_EQ(3u, row->m_dwReturnTypeID);
  EXPECT_DOUBLE_EQ(2.25, row->m_dReliveHereTime);
  EXPECT_TRUE(row->m_bSwitch[0]);
  EXPECT_EQ(L"Effect/normalwater/water.material", row->m_wstrWaterPath);
  // The zeros in columns 38 and 39 mean no skill and are skipped, so they do not trip the check
  // for repeated skills.
  EXPECT_EQ((std::set<DWORD>{5, 12}), row->m_setBanSkill);
  EXPECT_EQ(6, row->m_wAttackLevelKey[5]);
  EXPECT_EQ(55, row->m_wAttackLevel[5][5]);
  // The client loads no map files.
  EXPECT_EQ(0, row->m_MapInfo.m_nGridCol);
  EXPECT_TRUE(row->m_Navigation.m_vecCells.empty());
  EXPECT_TRUE(row->m_vecHeightmap.empty());
  EXPECT_TRUE(maps.Query(3)->m_bOpen);
  EXPECT_EQ(nullptr, maps.Query(4));

  // The call adds to the set and does not clear it, so 99 stays. Map 7 is listed although it is
  // closed, because closed maps leave the table only through CheckTable with removal.
  std::set<DWORD> ids = {99};
  maps.GetCanUseMapTypeIDs(ids);
  EXPECT_EQ((std::set<DWORD>{3, 7, 99}), ids);
  maps.Quit();
  EXPECT_EQ(nullptr, maps.Query(3));
  EXPECT_TRUE(maps.Rows().empty());
}

// Each faulty table must fail Init with an error line and a function line. The kept counts show
// when a row enters the table: a zero or repeated id is refused before that, whereas a repeated
// forbidden skill is found afterwards, so that row stays.
TEST(TableMap, LoaderFaults) {
  struct Fault {
    const char* name;
    Rows rows;
    const wchar_t* error;
    size_t kept;  // rows in the table afterwards
  };
  const Fault faults[] = {
      {"map type id 0", {Row(1), Row(0)}, L"地图TypeID=0 正确取值范围[1,4294967295]", 1},
      {"repeated id", {Row(1), Row(2), Row(1)}, L"TypeID [1]重复", 2},
      {"repeated forbidden skill", {Row(4, {{40, L"9"}, {44, L"9"}})}, L"地图TypeID[4]禁止的技能流水号[9]已存在", 1},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    tzt::TableDir dir;
    ASSERT_TRUE(WriteMaps(dir, fault.rows));
    tzt::LogLines log;
    CVLMCommon_Table_MapMgr maps;
    EXPECT_FALSE(maps.Init());
    const std::vector<std::wstring> lines = log.Take();
    EXPECT_TRUE(AnyContains(tzt::LogLines::OfLevel(lines, L"ERROR"), fault.error));
    EXPECT_TRUE(AnyContains(tzt::LogLines::OfLevel(lines, L"FUN"), L"函数[CVLMCommon_Table_MapMgr::Init]"));
    EXPECT_EQ(fault.kept, maps.Rows().size());
  }
  // A folder without a map table also fails the load, with its own error text.
  tzt::TableDir empty;
  tzt::LogLines log;
  CVLMCommon_Table_MapMgr maps;
  EXPECT_FALSE(maps.Init());
  EXPECT_TRUE(AnyContains(tzt::LogLines::OfLevel(log.Take(), L"ERROR"), L"Map表读取出错"));
}

// Covers the rules between rows that Init leaves open. The flag chooses the depth: without removal
// a closed map with limit 0 and money type 9 passes, and just the return map is looked up. With
// removal the closed maps go first, so a return to closed map 2 is reported as not found. Type ids
// from 10000 count as copies by number alone, which is why 10001 is refused as a relive map
// although the table has no such row.
TEST(TableMap, CheckTable) {
  struct Case {
    const char* name;
    Rows rows;
    bool remove;
    const wchar_t* error;  // null: the check passes
  };
  const Case cases[] = {
      {"without removal only return maps count",
       {Row(1, {{4, L"0"}, {6, L"0"}, {20, L"9"}}), Row(2, {{9, L"1"}})}, false, nullptr},
      {"missing return map", {Row(1, {{9, L"5"}})}, false, L"地图TypeID[1]的回城地图TypeID[5]未找到"},
      {"return map removed as closed", {Row(1), Row(2, {{4, L"0"}}), Row(3, {{9, L"2"}})}, true,
       L"地图TypeID[3]的回城地图TypeID[2]未找到"},
      {"player limit 0", {Row(1, {{6, L"0"}})}, true, L"TypeID[1] 人数上限0 只能是(0, ...)"},
      {"return map is a copy", {Row(1, {{9, L"10000"}}), Row(10000)}, true,
       L"地图TypeID[1]的回城卷回城点地图TypeID[10000]是副本  不能是副本"},
      {"relive map is a copy", {Row(1, {{12, L"10001"}})}, true,
       L"地图TypeID[1]的回城复活点地图TypeID[10001]是副本  不能是副本"},
      {"negative town countdown", {Row(1, {{15, L"-1"}})}, true, L"地图TypeID[1]的回城复活点倒计时[-1.000000]必须>0.0"},
      {"negative in-place countdown", {Row(1, {{16, L"-2"}})}, true, L"地图TypeID[1]的原地复活倒计时[-2.000000]必须>0.0"},
      {"relive money type 4", {Row(1, {{20, L"4"}})}, true, L"地图[1] 复活要求钱类型 出错 只能[0, 4)"},
      {"idle copy from a copy", {Row(1), Row(10000, {{5, L"10001"}, {9, L"1"}}), Row(10001, {{9, L"1"}})}, true,
       L"从TypeID[10000]地图去挂机副本 不能是副本"},
      {"idle copy missing", {Row(1, {{5, L"10002"}})}, true, L"挂机副本TypeID[10002]未找到"},
      {"idle copy not a copy", {Row(1, {{5, L"2"}}), Row(2)}, true, L"挂机地图TypeID[2]不是副本"},
      {"idle copy valid", {Row(1, {{5, L"10003"}}), Row(10003, {{9, L"1"}})}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::TableDir dir;
    ASSERT_TRUE(WriteMaps(dir, c.rows));
    CVLMCommon_Table_MapMgr maps;
    // Every table here must load, so that a failure below can come from CheckTable alone.
    ASSERT_TRUE(maps.Init());
    tzt::LogLines log;
    EXPECT_EQ(c.error == nullptr, maps.CheckTable(c.remove));
    // IsChecked follows the result, so a failed check must not leave the table marked as checked.
    EXPECT_EQ(c.error == nullptr, maps.IsChecked());
    if (c.error) {
      EXPECT_TRUE(AnyContains(tzt::LogLines::OfLevel(log.Take(), L"ERROR"), c.error));
    }
  }
}

// The table is reachable both by id and through the file-order list. Removing map 2 has to update
// both, or the list would still lead to a removed row; the remaining maps keep their order.
TEST(TableMap, RemovingClosedMapsKeepsFileOrderListValid) {
  tzt::TableDir dir;
  ASSERT_TRUE(WriteMaps(dir, {Row(1), Row(2, {{4, L"0"}}), Row(3)}));
  CVLMCommon_Table_MapMgr maps;
  ASSERT_TRUE(maps.Init());
  ASSERT_TRUE(maps.CheckTable(true));
  EXPECT_EQ(nullptr, maps.Query(2));
  ASSERT_EQ(2u, maps.Rows().size());
  EXPECT_EQ(1u, maps.Rows()[0]->m_dwTypeID);
  EXPECT_EQ(3u, maps.Rows()[1]->m_dwTypeID);
}

// Writes the files of map <id> under the folder: a 100 x 100 description, a barrier of
// two triangles over the whole square, and a flat height map.
void WriteMapFiles(const tzt::TableDir& dir, DWORD id) {
  // The path has no extension. The map table's column 8 holds the same form, and the loader adds
  // the extension itself.
  const std::string base = dir / ("maps/m" + std::to_string(id));
  tzt::MapDescription description;
  // The description carries the height map's path as UTF-16 text, so it must name the file written
  // below. A failed assert leaves just this helper, and the calling test goes on.
  description.heightMap = tzp::WideToUtf16(tzp::Utf8ToWide(base + ".hmap"));
  ASSERT_TRUE(tzt::WriteFile(base + ".map", description.Bytes()));
  ASSERT_TRUE(tzt::WriteFile(base + ".barrier", tzt::SquareBarrierBytes(100)));
  // Heights belong to grid corners, so 100 squares a side need 101 values a side.
  ASSERT_TRUE(tzt::WriteFile(base + ".hmap", tzt::HeightmapBytes(std::vector<float>(101 * 101, 2.0f))));
}

// Runs its tests in game-server mode, where loading a row also reads the map's files. TearDown
// runs even after a fatal assert, so the static flag is off again before the next test.
class TableMapServer : public ::testing::Test {
protected:
  void SetUp() override { CVLMCommon::ms_IsGS = true; }
  void TearDown() override { CVLMCommon::ms_IsGS = false; }
  tzt::TableDir dir;
};

TEST_F(TableMapServer, RowsLoadTheirMapFiles) {
  WriteMapFiles(dir, 1);
  ASSERT_TRUE(WriteMaps(dir, {Row(1, {{8, dir.Wide("maps/m1")}})}));
  CVLMCommon_Table_MapMgr maps;
  ASSERT_TRUE(maps.Init());
  CVLMCommon_Table_Map* row = maps.Query(1);
  ASSERT_NE(nullptr, row);
  EXPECT_FLOAT_EQ(100.0f, row->m_MapInfo.m_fWidth);
  EXPECT_EQ(101u * 101u, row->m_vecHeightmap.size());
  EXPECT_EQ(1u, row->m_dwReturnTypeID);  // columns after the map files are read too
  EXPECT_TRUE(row->IsInMap(50, 50));
  // The far edge is outside the map: x must stay below the width of 100.
  EXPECT_FALSE(row->IsInMap(100, 50));
  EXPECT_FALSE(row->IsInBarrier(50, 50));
  EXPECT_TRUE(row->IsInBarrier(9.99f, 50));

  // Collects the free whole-number points. With 10 units blocked along each side, 10 to 90 remain
  // on both axes, which makes 81 * 81 points, and the second coordinate is stored as y.
  row->CreateNoBarrier();
  // x and z from 1 to 99; the border strip of 10 units is blocked.
  ASSERT_EQ(81u * 81u, row->m_vecNoBarrier.size());
  EXPECT_FLOAT_EQ(10.0f, row->m_vecNoBarrier.front().x);
  EXPECT_FLOAT_EQ(90.0f, row->m_vecNoBarrier.back().y);
}

TEST_F(TableMapServer, MissingMapFileFailsTheLoad) {
  WriteMapFiles(dir, 1);
  // Map 2 has a row but no files, so the first row loads and the second one fails.
  ASSERT_TRUE(WriteMaps(dir, {Row(1, {{8, dir.Wide("maps/m1")}}), Row(2, {{8, dir.Wide("maps/m2")}})}));
  tzt::BoxRecorder boxes;
  tzt::LogLines log;
  CVLMCommon_Table_MapMgr maps;
  EXPECT_FALSE(maps.Init());
  // One message box for the missing description and no more: the load stops there and does not go
  // on to the other files.
  ASSERT_EQ(1u, boxes.texts.size());
  EXPECT_EQ(L"无法找到文件 " + dir.Wide("maps/m2.map"), boxes.texts[0]);
  const std::vector<std::wstring> lines = log.Take();
  EXPECT_TRUE(AnyContains(tzt::LogLines::OfLevel(lines, L"FUN"), L"函数[CVLMCommon_Table_Map::Init]"));
  EXPECT_NE(nullptr, maps.Query(2));  // the failed row stays with the columns read so far
  // Cells are read in column order. The path in column 8 triggers the file load, so its failure
  // leaves the return map of column 9 at 0.
  EXPECT_EQ(0u, maps.Query(2)->m_dwReturnTypeID);
}

}  // namespace
