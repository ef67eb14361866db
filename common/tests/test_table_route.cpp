// Transport areas and the route search across maps, and the relive-money table.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RXKernel_Random.h"
#include "TableGen_Base.h"
#include "VLMCommon_Table_MapTransportAreaMgr.h"
#include "VLMCommon_Table_ReliveMoneyMgr.h"
#include "test_table_config_logs.h"

namespace {

// Order matters here: a map's areas are tried in the order of their rows, so swapping two links
// can change the expected route even though the graph stays the same.
typedef std::vector<std::pair<DWORD, DWORD>> Links;  // (map, destination) in file order

// Init takes no path and reads from the table folder in force, so the TableDir passed in must be
// the one made last. An empty list still has to load, because the random test may draw zero areas.
bool LoadAreas(const tzt::TableDir& dir, CVLMCommon_Table_MapTransportAreaMgr& mgr, const Links& links) {
  tzt::TableText t = tzt::TableText::WithColumns(11);
  for (const auto& link : links) t.Row(tzt::TransportAreaRow(link.first, link.second));
  EXPECT_TRUE(tzt::WriteTable(dir / "common/MapTransportArea.txt", t));
  return mgr.Init() == 1;
}

// The route as the (map, destination) pairs of its areas.
Links Hops(const CVLMCommon_Table_MapTransportAreaMgr::ROUTE& route) {
  // Pairs compare by value, so an expected route can be written as literals instead of pointers
  // into the manager's rows.
  Links hops;
  for (const CVLMCommon_Table_MapTransportArea* area : route) hops.push_back({area->m_dwMapTypeID, area->m_dwToMapTypeID});
  return hops;
}

// Each case checks the result and the route together; where found is 0 the route must stay empty.
// In the last case 1->2->5 fails because 5 leads only back to 2. The search then takes 1->3,
// enters 5 again without success, and ends with 3->6.
TEST(TableRoute, SearchCases) {
  struct Case {
    const char* name;
    Links links;
    DWORD start, goal;
    int found;
    Links route;
  };
  const Case cases[] = {
      {"dead end tried first", {{1, 4}, {1, 2}, {2, 3}}, 1, 3, 1, {{1, 2}, {2, 3}}},
      {"cycle without the goal", {{1, 2}, {2, 1}}, 1, 3, 0, {}},
      {"start without areas", {{1, 2}}, 5, 2, 0, {}},
      {"first chain, not the shortest", {{1, 2}, {1, 3}, {2, 3}}, 1, 3, 1, {{1, 2}, {2, 3}}},
      {"start equal to goal, direct", {{1, 1}}, 1, 1, 1, {{1, 1}}},
      {"start equal to goal, out and back", {{1, 2}, {2, 1}}, 1, 1, 1, {{1, 2}, {2, 1}}},
      {"maps left are not entered again", {{1, 2}, {2, 1}, {2, 3}, {3, 2}, {3, 4}}, 1, 4, 1, {{1, 2}, {2, 3}, {3, 4}}},
      {"a map explored in a failed branch is explored again",
       {{1, 2}, {1, 3}, {2, 5}, {3, 5}, {5, 2}, {3, 6}}, 1, 6, 1, {{1, 3}, {3, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::TableDir dir;
    CVLMCommon_Table_MapTransportAreaMgr mgr;
    ASSERT_TRUE(LoadAreas(dir, mgr, c.links));
    // The route has to start empty: PathFinding appends to it, and areas already in it bar the
    // maps they leave.
    CVLMCommon_Table_MapTransportAreaMgr::ROUTE route;
    EXPECT_EQ(c.found, mgr.PathFinding(c.start, c.goal, route));
    EXPECT_EQ(c.route, Hops(route));
  }
}

// The search as first written: depth-first through every branch, without memory.
int PlainSearch(const CVLMCommon_Table_MapTransportAreaMgr& mgr, DWORD start, DWORD goal,
                CVLMCommon_Table_MapTransportAreaMgr::ROUTE& route) {
  const CVLMCommon_Table_MapTransportArea::AREAS* areas = mgr.Query(start);
  // Query gives null for a map without areas, which makes such a map a dead end.
  if (!areas) return 0;
  for (CVLMCommon_Table_MapTransportArea* area : *areas) {
    // The goal is tested before the maps already left, so a start can be its own goal. With links
    // 1->2 and 2->1, a search from 1 to 1 accepts 2->1 although the route has left map 1.
    if (area->m_dwToMapTypeID == goal) {
      route.push_back(area);
      return 1;
    }
    // Find tells whether an area of the route leaves the given map. Skipping those maps keeps the
    // recursion from running round a cycle for ever.
    if (!CVLMCommon_Table_MapTransportAreaMgr::Find(route, area->m_dwToMapTypeID)) {
      route.push_back(area);
      if (PlainSearch(mgr, area->m_dwToMapTypeID, goal, route)) return 1;
      // Only a failed branch is undone, so failure hands back the route as it came in and success
      // keeps the whole chain.
      route.pop_back();
    }
  }
  return 0;
}

// PlainSearch serves as the reference: on small random graphs PathFinding must give the same
// result and the same route for each pair of start and goal from 1 to 9.
TEST(TableRoute, SameRoutesAsTheSearchWithoutMemory) {
  tzt::TableDir dir;
  CRXKernel_Random random;
  // A fixed seed draws the same graphs on each run, so the graph number in a failure message can
  // be reproduced.
  random.Seed(2024);
  for (int graph = 0; graph < 80; ++graph) {
    Links links;
    const int areas = random.Die(0, 20);
    for (int i = 0; i < areas; ++i) links.push_back({DWORD(random.Die(1, 8)), DWORD(random.Die(1, 9))});
    CVLMCommon_Table_MapTransportAreaMgr mgr;
    ASSERT_TRUE(LoadAreas(dir, mgr, links));
    for (DWORD start = 1; start <= 9; ++start) {
      for (DWORD goal = 1; goal <= 9; ++goal) {
        CVLMCommon_Table_MapTransportAreaMgr::ROUTE fast, plain;
        ASSERT_EQ(PlainSearch(mgr, start, goal, plain), mgr.PathFinding(start, goal, fast)) << graph;
        // Both routes hold pointers into the same manager, so this also demands the same area
        // where two rows are equal.
        ASSERT_EQ(plain, fast) << graph << ": " << start << " -> " << goal;
      }
    }
  }
}

TEST(TableRoute, UnreachableGoalOnADenseTableEndsQuickly) {
  // Every map of 40 leads to every other: without skipping hopeless branches the search
  // would walk all simple paths (more than 39!) before giving up.
  tzt::TableDir dir;
  Links links;
  for (DWORD from = 1; from <= 40; ++from) {
    for (DWORD to = 1; to <= 40; ++to) {
      if (from != to) links.push_back({from, to});
    }
  }
  CVLMCommon_Table_MapTransportAreaMgr mgr;
  ASSERT_TRUE(LoadAreas(dir, mgr, links));
  CVLMCommon_Table_MapTransportAreaMgr::ROUTE route;
  // No area leads to map 41, so the search has to exhaust the table.
  EXPECT_EQ(0, mgr.PathFinding(1, 41, route));
  EXPECT_TRUE(route.empty());
  // The first chain, not the shortest: map 1's first area leads to map 2, and so on.
  EXPECT_EQ(1, mgr.PathFinding(1, 40, route));
  // Each map takes its first area to a map not yet left: 2->1 is skipped and 2->3 taken, which
  // gives 39 hops from 1->2 to 39->40.
  const Links hops = Hops(route);
  ASSERT_EQ(39u, hops.size());
  EXPECT_EQ((std::pair<DWORD, DWORD>(39, 40)), hops.back());
}

TEST(TableRoute, RouteIsExtendedNotCleared) {
  tzt::TableDir dir;
  CVLMCommon_Table_MapTransportAreaMgr mgr;
  ASSERT_TRUE(LoadAreas(dir, mgr, {{1, 2}, {2, 3}, {3, 1}}));
  CVLMCommon_Table_MapTransportAreaMgr::ROUTE route = {mgr.Query(3)->front()};  // already leaves map 3
  // The 3->1 already in the route bars map 3, so the search stops after 1->2 and must remove only
  // what it added itself.
  EXPECT_EQ(0, mgr.PathFinding(1, 4, route));
  EXPECT_EQ((Links{{3, 1}}), Hops(route));
  // Map 3 is reached this time although the route leaves it, because it is the goal.
  EXPECT_EQ(1, mgr.PathFinding(1, 3, route));
  EXPECT_EQ((Links{{3, 1}, {1, 2}, {2, 3}}), Hops(route));
  EXPECT_EQ(1, CVLMCommon_Table_MapTransportAreaMgr::Find(route, 2));
  EXPECT_EQ(0, CVLMCommon_Table_MapTransportAreaMgr::Find(route, 4));
}

TEST(TableRoute, AreasKeepTheirColumns) {
  tzt::TableDir dir;
  tzt::TableText t = tzt::TableText::WithColumns(11);
  t.Row({L"8", L"1.5", L"2.5", L"3.5", L"4.5", L"9", L"5.5", L"6.5", L"70000", L"2", L"3"});
  t.Row(tzt::TransportAreaRow(8, 9));  // equal rows are both kept
  t.Row(tzt::TransportAreaRow(8, 9));
  ASSERT_TRUE(tzt::WriteTable(dir / "common/MapTransportArea.txt", t));
  CVLMCommon_Table_MapTransportAreaMgr mgr;
  ASSERT_EQ(1, mgr.Init());
  const CVLMCommon_Table_MapTransportArea::AREAS* areas = mgr.Query(8);
  ASSERT_NE(nullptr, areas);
  ASSERT_EQ(3u, areas->size());
  const CVLMCommon_Table_MapTransportArea& a = *areas->front();
  EXPECT_FLOAT_EQ(1.5f, a.m_fX1);
  EXPECT_FLOAT_EQ(4.5f, a.m_fZ2);
  EXPECT_EQ(9u, a.m_dwToMapTypeID);
  EXPECT_FLOAT_EQ(6.5f, a.m_fToZ);
  // The column is kept in 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(static_cast<WORD>(70000), a.m_wValue9);
  EXPECT_EQ(3u, a.m_dwValue11);
  // Map 9 is only a destination, and areas are looked up by the map they leave.
  EXPECT_EQ(nullptr, mgr.Query(9));
  mgr.Quit();
  EXPECT_EQ(nullptr, mgr.Query(8));

  // The newer folder takes over from dir and holds no table, so Init has to fail.
  tzt::TableDir empty;
  tzt::LogLines log;
  EXPECT_EQ(0, mgr.Init());
  EXPECT_EQ(L"MapTransportArea表读取出错\n", tzt::LogLines::OfLevel(log.Take(), L"ERROR").at(0));
}

TEST(TableReliveMoney, LevelsAndFaults) {
  tzt::TableDir dir;
  tzt::TableText t = tzt::TableText::WithColumns(2);
  t.Row({L"1", L"100"}).Row({L"10", L"900"});
  ASSERT_TRUE(tzt::WriteTable(dir / "common/ReliveMoney.txt", t));
  CVLMCommon_Table_ReliveMoneyMgr mgr;
  ASSERT_TRUE(mgr.Init());
  EXPECT_EQ(900u, mgr.QueryMoneyByLevel(10));
  // Levels match exactly: 2 lies between the rows for 1 and 10 and still gives 0.
  EXPECT_EQ(0u, mgr.QueryMoneyByLevel(2));

  // The rows are added to the two already in t, so the file now lists levels 1, 10, 10 and 11.
  // Loading stops at the second 10, and level 11 is never stored.
  t.Row({L"10", L"5"}).Row({L"11", L"6"});
  ASSERT_TRUE(tzt::WriteTable(dir / "common/ReliveMoney.txt", t));
  CVLMCommon_Table_ReliveMoneyMgr repeated;
  tzt::LogLines log;
  EXPECT_FALSE(repeated.Init());
  EXPECT_EQ(L"等级 10不允许重复\n", tzt::LogLines::OfLevel(log.Take(), L"ERROR").at(0));
  EXPECT_EQ(900u, repeated.QueryMoneyByLevel(10));  // the first row of the level stays
  EXPECT_EQ(0u, repeated.QueryMoneyByLevel(11));

  tzt::TableDir empty;
  CVLMCommon_Table_ReliveMoneyMgr missing;
  EXPECT_FALSE(missing.Init());
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ReliveMoney.txt";
  EXPECT_EQ(L"[" + path + L"]表读取出错\n", tzt::LogLines::OfLevel(log.Take(), L"ERROR").at(0));
}

}  // namespace
