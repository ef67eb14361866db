// The NPC spawn table: general and per-server points, and the two random choices with
// seeded generators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RXKernel.h"
#include "TableGen_Base.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "test_table_config_logs.h"

namespace {

// The fixture writes both spawn files into a temporary table directory and loads them through one
// manager, so each test starts from the same rows. General points are found by map, per-server
// points by server and map together, and Init fills both sets from their own files. The tests then
// check plain lookups, the random picks and failed reads. A random pick is checked by giving a
// second generator the same seed and repeating the draws in the same order, so the number and
// order of draws is part of what is tested.
class TableMapNPC : public ::testing::Test {
protected:
  void SetUp() override {
    tzt::TableText general = tzt::TableText::WithColumns(6);
    // Map 1: three points of type 5 and one of type 7, type 7 listed between them.
    general.Row(tzt::MapNPCRow(1, true, 1, 1, 5))
        .Row(tzt::MapNPCRow(1, false, 2, 2, 7))
        .Row(tzt::MapNPCRow(1, true, 3, 3, 5))
        .Row(tzt::MapNPCRow(1, true, 4, 4, 5))
        .Row(tzt::MapNPCRow(2, true, 9, 9, 5));
    tzt::TableText servers = tzt::TableText::WithColumns(6);
    servers.Row(tzt::GSMapNPCRow(11, 1, 5, 5, 8)).Row(tzt::GSMapNPCRow(11, 1, 6, 6, 8));
    // A fatal failure here makes the framework skip the test body, so no test runs on a
    // half-loaded manager.
    ASSERT_TRUE(tzt::WriteTable(dir / "common/mapnpc.txt", general));
    ASSERT_TRUE(tzt::WriteTable(dir / "common/GSMapNPC.txt", servers));
    ASSERT_TRUE(mgr.Init());
  }
  tzt::TableDir dir;
  CVLMCommon_Table_MapNPCMgr mgr;
};

TEST_F(TableMapNPC, Lookups) {
  CVLMCommon_Table_MapNPC::SPAWNS* map1 = mgr.Query(1);
  ASSERT_NE(nullptr, map1);
  ASSERT_EQ(4u, map1->Size());
  // Index 1 is the type 7 row: a map's list keeps file order and is not grouped by type.
  EXPECT_EQ(0, (*map1)[1]->m_byShow);
  EXPECT_FLOAT_EQ(2.0f, (*map1)[1]->m_fX);
  EXPECT_FLOAT_EQ(0.5f, (*map1)[1]->m_fValue);
  EXPECT_EQ(nullptr, mgr.Query(3));
  EXPECT_FLOAT_EQ(1.0f, mgr.Query(1, 5)->m_fX);  // the first in file order
  EXPECT_EQ(nullptr, mgr.Query(1, 6));
  // With no point of the type, or no such map, the random choice gives null, so callers have to
  // test the result.
  EXPECT_EQ(nullptr, mgr.QueryRandom(1, 6));
  EXPECT_EQ(nullptr, mgr.QueryRandom(3, 5));

  CVLMCommon_Table_MapNPC::SPAWNS* extra = mgr.QueryByGSIDAndMapTypeID(11, 1);
  ASSERT_NE(nullptr, extra);
  ASSERT_EQ(2u, extra->Size());
  // The per-server rows are built without a show flag, and the loaded points are expected to carry
  // this constant instead.
  EXPECT_EQ(CVLMCommon_Table_MapNPCMgr::msc_byGSShow, (*extra)[0]->m_byShow);
  EXPECT_FLOAT_EQ(6.0f, (*extra)[1]->m_fZ);
  EXPECT_EQ(nullptr, mgr.QueryByGSIDAndMapTypeID(12, 1));
  EXPECT_EQ(nullptr, mgr.QueryByGSIDAndMapTypeID(11, 2));

  // Quit drops both sets, so map1 and extra must not be used after this.
  mgr.Quit();
  EXPECT_EQ(nullptr, mgr.Query(1));
  EXPECT_EQ(nullptr, mgr.QueryByGSIDAndMapTypeID(11, 1));
}

TEST_F(TableMapNPC, RandomChoicesFollowTheirGenerators) {
  CVLMCommon_Table_MapNPC::SPAWNS* map1 = mgr.Query(1);
  // Positions 0, 2 and 3 of the list are the type 5 points. Die(0, 2) includes both ends, so a
  // draw is a direct index into this vector.
  const std::vector<CVLMCommon_Table_MapNPC*> fives = {(*map1)[0], (*map1)[2], (*map1)[3]};
  for (unsigned seed = 1; seed <= 20; ++seed) {
    // The client's choice draws on the library's generator, one draw per type with more
    // than one point, types in ascending order.
    CVLMCommon::m_Random.Seed(seed);
    CRXKernel_Random expected;
    expected.Seed(seed);
    // One draw is enough for the whole map: type 5 has three points, while type 7 has one and is
    // taken without drawing.
    const int pick = expected.Die(0, 2);
    CRXKernel_Vector<CVLMCommon_Table_MapNPC*> out;
    out.Append() = nullptr;  // entries already there stay in front
    mgr.Query2Client(1, &out);
    ASSERT_EQ(3u, out.Size());
    EXPECT_EQ(nullptr, out[0]);
    EXPECT_EQ(fives[pick], out[1]);
    EXPECT_EQ((*map1)[1], out[2]);

    // The path links' choice draws on the kernel's generator.
    CRXKernel::m_Random.Seed(seed);
    // Reseeding is needed because expected has already been used once, while the kernel's
    // generator starts fresh from the seed.
    expected.Seed(seed);
    EXPECT_EQ(fives[expected.Die(0, 2)], mgr.QueryRandom(1, 5));
  }
}

TEST_F(TableMapNPC, Query2ClientWithoutOutputDrawsNothing) {
  CVLMCommon::m_Random.Seed(77);
  mgr.Query2Client(1, nullptr);
  CRXKernel_Random expected;
  expected.Seed(77);
  // Had the call with a null output drawn a number, the library's generator would be one step
  // ahead and the two draws would almost surely differ.
  EXPECT_EQ(expected.Die(0, 1000000), CVLMCommon::m_Random.Die(0, 1000000));
  CRXKernel_Vector<CVLMCommon_Table_MapNPC*> out;
  mgr.Query2Client(3, &out);
  EXPECT_EQ(0u, out.Size());
}

TEST(TableMapNPCFiles, ReadFaults) {
  tzt::TableDir dir;
  tzt::LogLines log;
  CVLMCommon_Table_MapNPCMgr mgr;
  // The directory is still empty, so Init fails on the general table.
  EXPECT_FALSE(mgr.Init());
  EXPECT_EQ(L"MapNPC表读取出错\n", tzt::LogLines::OfLevel(log.Take(), L"ERROR").at(0));

  tzt::TableText general = tzt::TableText::WithColumns(6);
  general.Row(tzt::MapNPCRow(1, true, 1, 1, 5));
  ASSERT_TRUE(tzt::WriteTable(dir / "common/mapnpc.txt", general));
  EXPECT_FALSE(mgr.Init());
  const std::vector<std::wstring> errors = tzt::LogLines::OfLevel(log.Take(), L"ERROR");
  ASSERT_EQ(1u, errors.size());
  // Now only the per-server file is missing. Position 0 means that the error begins with the name
  // of the loading step, which tells it from the general table's error.
  EXPECT_EQ(0u, errors[0].find(L"函数[CVLMCommon_Table_MapNPCMgr::Init_GSID2MapTypeID2NPCs]\n"));
  EXPECT_NE(std::wstring::npos, errors[0].find(L" MapNPC表读取出错\n"));
  EXPECT_NE(nullptr, mgr.Query(1));  // the general points stay
}

}  // namespace
