// The actor registry's index beside the ordered map it indexes: after every kind of change
// (operator[] and writes through it, insert, erase by id and by iterator, clear), Find gives
// what the map holds for every id, present or not, through growth and through runs of
// colliding ids that removals break up.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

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
  }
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

}  // namespace
