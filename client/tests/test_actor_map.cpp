// The actor registry's index beside the ordered map it indexes: after every kind of change
// (operator[] and writes through it, insert, erase by id and by iterator, clear), Find and
// find give what the map holds for every id, present or not, through growth and through runs
// of colliding ids that removals break up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMClient_ActorMap.h"

namespace {

struct Actor {
  DWORD dwID;
};

void ExpectSame(const CVLMClient_ActorMap<Actor>& index, const std::map<DWORD, Actor*>& model, DWORD dwMaxID) {
  ASSERT_EQ(index.size(), model.size());
  for (DWORD id = 0; id <= dwMaxID; ++id) {
    const auto it = model.find(id);
    ASSERT_EQ(index.Find(id), it != model.end() ? it->second : nullptr) << "id " << id;
    // find (through the index) gives the map's own entry or its end.
    const auto found = index.find(id);
    ASSERT_EQ(found != index.end(), it != model.end()) << "id " << id;
    if (found != index.end()) {
      ASSERT_EQ(found->first, id);
    }
  }
  // The map itself, walked in order (entries placed in kept nodes included).
  ASSERT_TRUE(std::equal(index.begin(), index.end(), model.begin(), model.end()));
  EXPECT_LE(index.KeptNodes(), CVLMClient_ActorMap<Actor>::msc_nKeep);
}

TEST(ActorMap, FindFollowsEveryChange) {
  std::vector<Actor> actors(4096);
  for (DWORD i = 0; i < actors.size(); ++i) actors[i].dwID = i;
  CVLMClient_ActorMap<Actor> index;
  std::map<DWORD, Actor*> model;
  EXPECT_EQ(index.Find(5), nullptr);  // empty: no table yet
  std::mt19937 random(7);
  // Ids of a small range collide often; a few far ids land anywhere.
  auto id = [&random]() { return random() % 8 == 0 ? 0x80000000u + random() % 64 : random() % 1500; };
  for (int step = 0; step < 6000; ++step) {
    const DWORD k = id();
    Actor* a = &actors[k % actors.size()];
    switch (random() % 6) {
      case 0:
      case 1:
        index[k] = a;
        model[k] = a;
        break;
      case 2:
        index.insert({k, a});
        model.insert({k, a});
        break;
      case 3:
        EXPECT_EQ(index.erase(k), model.erase(k));
        break;
      case 4: {
        auto it = index.find(k);
        if (it != index.end()) {
          index.erase(it);
          model.erase(k);
        }
        break;
      }
      case 5:
        if (!model.empty()) {  // a write through an iterator
          auto it = index.begin();
          it->second = a;
          model.begin()->second = a;
        }
        break;
    }
    if (step % 500 == 0) ExpectSame(index, model, 1500);
  }
  ExpectSame(index, model, 1500);
  for (DWORD k = 0x80000000u; k < 0x80000000u + 64; ++k)
    EXPECT_EQ(index.Find(k), model.count(k) ? model[k] : nullptr);
  index.clear();
  model.clear();
  ExpectSame(index, model, 1500);
  index[3] = &actors[3];
  EXPECT_EQ(index.Find(3), &actors[3]);
}

// Removed entries' nodes are kept (a bounded few, none in the sanitizer builds) and taken by
// the next ids added; erasing by iterator answers the entry after, as the map's erase does.
TEST(ActorMap, RemovedEntriesNodesServeTheNextIds) {
  std::vector<Actor> actors(64);
  CVLMClient_ActorMap<Actor> index;
  std::map<DWORD, Actor*> model;
  for (DWORD k = 0; k < 40; ++k) index[k * 3] = model[k * 3] = &actors[k];
  const size_t keep = CRXKernel_Memory::Recycling() ? CVLMClient_ActorMap<Actor>::msc_nKeep : 0;
  for (DWORD k = 0; k < 30; ++k) {
    const DWORD id = k * 3;
    auto it = index.find(id);
    ASSERT_NE(it, index.end());
    const auto next = index.erase(it);
    const auto expected = std::next(model.find(id));
    ASSERT_EQ(next == index.end(), expected == model.end());
    if (next != index.end()) {
      EXPECT_EQ(next->first, expected->first);
    }
    model.erase(id);
    EXPECT_EQ(index.KeptNodes(), std::min<size_t>(k + 1, keep));
  }
  EXPECT_EQ(index.erase(1000u), 0u);
  ExpectSame(index, model, 200);
  // New ids before, between and after the entries left, and one already there.
  const DWORD ids[] = {1, 200, 91, 4, 90, 0, 150, 2};
  for (size_t i = 0; i < sizeof ids / sizeof ids[0]; ++i) {
    const size_t kept = index.KeptNodes();
    const bool there = model.count(ids[i]) != 0;
    index[ids[i]] = model[ids[i]] = &actors[40 + i];
    EXPECT_EQ(index.KeptNodes(), there || kept == 0 ? kept : kept - 1) << ids[i];
    ExpectSame(index, model, 200);
  }
  EXPECT_EQ(index[4], &actors[43]);
  EXPECT_EQ(index.erase(4u), 1u);
  model.erase(4);
  EXPECT_EQ(index[4], nullptr);  // a new entry holds nothing, kept node or not
  model[4] = nullptr;
  ExpectSame(index, model, 200);
}

// The index alone: Put answers whether the id was new and replaces an entry's value in place,
// Take gives the entry's value and leaves the out value alone for an absent id; through
// every growth (a new id that fills the table to half grows it first) and colliding runs.
TEST(ActorMap, IndexPutAndTakeFollowAModel) {
  CVLMClient_IdIndex<int> index;
  std::map<DWORD, int> model;
  std::mt19937 random(11);
  auto check = [&](DWORD dwMaxID) {
    ASSERT_EQ(index.size(), model.size());
    for (DWORD id = 0; id <= dwMaxID; ++id) {
      const int* value = index.Find(id);
      const auto it = model.find(id);
      ASSERT_EQ(value != nullptr, it != model.end()) << "id " << id;
      if (value != nullptr) { ASSERT_EQ(*value, it->second) << "id " << id; }
    }
  };
  for (int step = 0; step < 8000; ++step) {
    // Mostly a small range (long runs), now and then a far id.
    const DWORD k = random() % 8 == 0 ? 0x40000000u + random() % 32 : random() % 1200;
    const int v = static_cast<int>(random() % 1000);
    if (random() % 3 != 0) {
      ASSERT_EQ(index.Put(k, v), model.count(k) == 0) << "step " << step;
      model[k] = v;
    } else {
      int out = -1;
      const auto it = model.find(k);
      ASSERT_EQ(index.Take(k, &out), it != model.end()) << "step " << step;
      ASSERT_EQ(out, it != model.end() ? it->second : -1) << "step " << step;
      if (it != model.end()) model.erase(it);
    }
    if (step % 400 == 0) check(1200);
  }
  check(1200);
  for (DWORD k = 0x40000000u; k < 0x40000000u + 32; ++k)
    EXPECT_EQ(index.Find(k) != nullptr, model.count(k) != 0);
}

}  // namespace
