// The row storage of the tables: the row arena, in-row parameters, index sets and the map
// of rows by id.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "VLMCommon_TabelArena.h"
#include "VLMCommon_TabelIdMap.h"
#include "VLMCommon_TabelValue.h"

namespace {

// Checks the row arena, the value holder, the index set and the id map against plain references: a
// live counter, std::set and std::map. Counted raises a shared counter when built and lowers it
// when destroyed, so a skipped or doubled destructor shows as a wrong total. The arena builds
// objects in its own memory, but the test destroys each one itself before it calls Clear. The two
// containers take the same input as their references and must then give the same answers.
struct Counted {
  explicit Counted(int* pLive, uint32_t dwValue) : m_pLive(pLive), m_dwValue(dwValue) { ++*m_pLive; }
  ~Counted() { --*m_pLive; }
  int* m_pLive;
  uint32_t m_dwValue;
  double m_dPad[3] = {};
  std::wstring m_wstrName = L"a name long enough to live on the heap";
};

TEST(TabelArena, ObjectsKeepTheirPlacesAndAlignmentAcrossBlocks) {
  int live = 0;
  CVLMCommon_TabelArena arena;
  std::vector<Counted*> rows;
  // More than one block's worth, with an odd-sized object between the rows.
  const size_t count = 2 * CVLMCommon_TabelArena::msc_Block / sizeof(Counted) + 7;
  // The rows alone need more than two blocks: the division above rounds down by less than one row,
  // and seven rows are added.
  for (size_t i = 0; i < count; ++i) {
    rows.push_back(arena.New<Counted>(&live, static_cast<uint32_t>(i)));
    ASSERT_NE(nullptr, rows.back());
    ASSERT_EQ(0u, reinterpret_cast<uintptr_t>(rows.back()) % alignof(Counted));
    // Three bytes at alignment 1 push the free position off the row boundary, so the next New has
    // to pad before it places a row.
    ASSERT_NE(nullptr, arena.Take(3, 1));
  }
  // An object larger than a block gets a block of its own.
  void* big = arena.Take(3 * CVLMCommon_TabelArena::msc_Block, 16);
  ASSERT_NE(nullptr, big);
  // Fills the whole large object before the rows are read back, so an overlap would spoil a number
  // or a name.
  std::memset(big, 0xAB, 3 * CVLMCommon_TabelArena::msc_Block);
  // Rows of more than two blocks take up at least three, and the large object adds three more.
  EXPECT_GE(arena.Capacity(), 6 * CVLMCommon_TabelArena::msc_Block);
  for (size_t i = 0; i < count; ++i) {
    ASSERT_EQ(static_cast<uint32_t>(i), rows[i]->m_dwValue);
    ASSERT_EQ(std::wstring(L"a name long enough to live on the heap"), rows[i]->m_wstrName);
  }
  EXPECT_EQ(static_cast<int>(count), live);
  // Every object lies in the arena; memory of anyone else's does not.
  EXPECT_TRUE(arena.Owns(rows.front()) && arena.Owns(rows.back()) && arena.Owns(big));
  const int outside = 0;
  const std::unique_ptr<int> heap(new int(0));
  EXPECT_FALSE(arena.Owns(&outside));
  EXPECT_FALSE(arena.Owns(heap.get()));
  EXPECT_FALSE(arena.Owns(nullptr));
  // The destructor still reads the row, so it has to run before Clear gives the memory up.
  for (Counted* row : rows) CVLMCommon_TabelArena::Destroy(row);
  EXPECT_EQ(0, live);
  arena.Clear();
  EXPECT_EQ(0u, arena.Capacity());
  Counted* again = arena.New<Counted>(&live, 1u);  // usable again after Clear
  ASSERT_NE(nullptr, again);
  EXPECT_EQ(1u, again->m_dwValue);
  EXPECT_EQ(1, live);
  CVLMCommon_TabelArena::Destroy(again);
  EXPECT_EQ(0, live);
}

// Get matches the stored type exactly and does not convert, so a float is not readable as a
// double. AsDouble does convert, and gives 0.0 for an empty value.
TEST(TabelValue, HoldsOneKindAndAnswersOnlyForIt) {
  CVLMCommon_TabelValue v;
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(nullptr, v.Get<uint32_t>());
  EXPECT_EQ(0.0, v.AsDouble());
  v = static_cast<uint32_t>(4000000000u);
  ASSERT_NE(nullptr, v.Get<uint32_t>());
  EXPECT_EQ(4000000000u, *v.Get<uint32_t>());
  EXPECT_EQ(nullptr, v.Get<double>());
  EXPECT_EQ(nullptr, v.Get<float>());
  EXPECT_EQ(nullptr, v.Get<int32_t>());
  EXPECT_EQ(4000000000.0, v.AsDouble());
  v = 1.5f;
  EXPECT_EQ(nullptr, v.Get<uint32_t>());
  ASSERT_NE(nullptr, v.Get<float>());
  EXPECT_EQ(1.5f, *v.Get<float>());
  v = 0.1;
  ASSERT_NE(nullptr, v.Get<double>());
  // Passing through a float would change 0.1, so equality shows that the full double is kept.
  EXPECT_EQ(0.1, *v.Get<double>());
  EXPECT_EQ(0.1, v.AsDouble());
  EXPECT_FALSE(v.empty());
}

TEST(TabelIndexSet, BehavesAsTheSetOfItsIndices) {
  struct Case {
    std::vector<uint32_t> inserts;
  };
  const Case cases[] = {{{}}, {{0}}, {{13, 0, 3}}, {{31, 31, 5}}, {{32, 7}}, {{2, 1, 0, 1, 2}}};
  for (const Case& c : cases) {
    CVLMCommon_TabelIndexSet set;
    std::set<uint32_t> want;
    for (uint32_t j : c.inserts) {
      const bool added = set.insert(j).second;
      // The limit is tested first: && keeps an index at or above msc_dwMax out of the reference
      // set, so insert must report false for it just as for a repeat.
      const bool wanted = j < CVLMCommon_TabelIndexSet::msc_dwMax && want.insert(j).second;
      EXPECT_EQ(wanted, added) << j;
    }
    EXPECT_EQ(want, set);
    EXPECT_EQ(want.size(), set.size());
    EXPECT_EQ(want.empty(), set.empty());
    EXPECT_EQ(std::vector<uint32_t>(want.begin(), want.end()), std::vector<uint32_t>(set.begin(), set.end()));
    for (uint32_t j = 0; j < 40; ++j) EXPECT_EQ(want.count(j), set.count(j)) << j;
    CVLMCommon_TabelIndexSet copy = set;
    EXPECT_EQ(set, copy);
    // No case holds 9, so adding it to the copy must make the two differ; storage shared between
    // them would leave them equal.
    copy.insert(9);
    EXPECT_EQ(want.count(9) != 0, copy == set);
  }
}

TEST(TabelIdMap, FindsEveryIdAsAStandardMapDoesAndKeepsTheLoadOrder) {
  // Ids in runs, far apart and at both ends of the range, some given twice; enough of them
  // for the index to grow several times.
  std::vector<uint32_t> ids = {0u, 0xFFFFFFFFu, 7u, 0x80000000u};
  // Even n gives 300000, 300128 and so on, odd n gives 500001, 500003 and so on. One run is even
  // and the other odd, so they share no id.
  for (uint32_t n = 0; n < 3000; ++n) ids.push_back(n % 2 ? 500000u + n : 300000u + 64u * n);
  ids.push_back(7u);
  ids.push_back(300000u);
  CVLMCommon_TabelIdMap<int> map;
  std::map<uint32_t, int> want;
  std::vector<uint32_t> order;
  int value = 0;
  for (uint32_t id : ids) {
    // Asked before want takes the id, so order records an id only at its first appearance.
    if (!want.count(id)) order.push_back(id);
    ++value;
    // A repeated id gets a new value but keeps its place: 7 is first set to 3 and near the end to
    // 3005.
    map[id] = value;
    want[id] = value;
    ASSERT_EQ(want.size(), map.size());
  }
  for (const auto& entry : want) {
    ASSERT_NE(map.end(), map.find(entry.first)) << entry.first;
    EXPECT_EQ(entry.second, map.find(entry.first)->second) << entry.first;
    EXPECT_EQ(1u, map.count(entry.first));
  }
  // Direct neighbours of stored ids, which must not be mistaken for them.
  for (uint32_t id : {1u, 8u, 300001u, 0xFFFFFFFEu}) {
    EXPECT_EQ(map.end(), map.find(id)) << id;
    EXPECT_EQ(0u, map.count(id)) << id;
  }
  std::vector<uint32_t> walked;
  for (const auto& entry : map) walked.push_back(entry.first);
  EXPECT_EQ(order, walked);
  const CVLMCommon_TabelIdMap<int>& constant = map;
  EXPECT_EQ(want[7u], constant.find(7u)->second);
  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.end(), map.find(7u));
  // Index entries left over from before clear would lead to a removed row here.
  map[7u] = 1;
  EXPECT_EQ(1, map.find(7u)->second);
}

}  // namespace
