// Item recovery in the scripted world: the hero message offers recovery (its flag bit 3, see
// GameServer::HeroBase); asking for the lists (428) is answered by the items (669: two
// potions, 3 and 7), the fortunes (432: two fate stars) and the list answer (667, code 0).
// Recovering the items (307) puts them into the bag and answers 216 (code 0 with their
// count); recovering the fortunes (275) puts the fate stars into the fate-star bag (414, by
// World::PutFateStar) and answers 384 likewise. A second recovery finds
// nothing (216/384 code 1); the lists come afresh when the hero is chosen again.
#include <cstring>

#include "TestWorld.h"
#include "TestWorldFeature.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_G2C_World.h"

namespace tzt {

using namespace wire;

namespace {

class ItemGetBack : public WorldFeature {
public:
  struct Lost {
    uint32_t typeId;
    uint8_t count;
  };
  static constexpr uint32_t kPotion = 301001;
  static const std::vector<Lost>& LostItems() {
    static const std::vector<Lost> items = {{kPotion, 3}, {kPotion, 7}};
    return items;
  }
  // Fate stars: type (u16) and experience (u32).
  static const std::vector<std::pair<uint16_t, uint32_t>>& LostFortunes() {
    static const std::vector<std::pair<uint16_t, uint32_t>> fortunes = {{2, 10}, {3, 0}};
    return fortunes;
  }

  const char* Name() const override { return "itemgetback"; }
  std::vector<uint16_t> Requests() const override { return {428, 307, 275}; }
  void OnRoleChosen(World&) override {
    m_bItemsTaken = false;
    m_bFortunesTaken = false;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case 428: List(world); break;
      case 307: TakeItems(world); break;
      default: TakeFortunes(world); break;
    }
  }

private:
  void List(World& world) {
    Bytes items;
    const std::vector<Lost> lost = m_bItemsTaken ? std::vector<Lost>() : LostItems();
    Append8(items, static_cast<uint8_t>(lost.size()));
    uint32_t id = 880001;
    for (const Lost& l : lost) {
      CItem2Client record;
      std::memset(static_cast<void*>(&record), 0, sizeof record);  // every byte sent is defined
      record.Init(l.typeId, id++, l.count, 0);
      record.m_dwTime = 0xFFFFFFFFu;
      const uint8_t* p = reinterpret_cast<const uint8_t*>(&record);
      items.insert(items.end(), p, p + sizeof record);
    }
    world.Send(GameServer::Message(669, items));
    Bytes fortunes;
    const size_t n = m_bFortunesTaken ? 0 : LostFortunes().size();
    Append8(fortunes, static_cast<uint8_t>(n));
    for (size_t i = 0; i < n; ++i) {
      const auto& f = LostFortunes()[i];
      Append8(fortunes, static_cast<uint8_t>(f.first & 0xFF));
      Append8(fortunes, static_cast<uint8_t>(f.first >> 8));
      Append32(fortunes, f.second);
    }
    world.Send(GameServer::Message(432, fortunes));
    world.Send(GameServer::Message(667, Bytes{0}));
    world.Say("world: the recovery lists (428): " + std::to_string(lost.size()) + " items, " + std::to_string(n) +
              " fortunes (669, 432, 667)");
  }
  void TakeItems(World& world) {
    if (m_bItemsTaken) {
      world.Send(GameServer::Message(216, Bytes{1, 0}));
      world.Say("world: nothing to recover (307)");
      return;
    }
    m_bItemsTaken = true;
    uint8_t n = 0;
    for (const Lost& l : LostItems())
      if (world.PutInBag(l.typeId, l.count, 0) >= 0) ++n;
    world.Send(GameServer::Message(216, Bytes{0, n}));
    world.Say("world: " + std::to_string(n) + " items recovered into the bag (307, 216)");
  }
  void TakeFortunes(World& world) {
    if (m_bFortunesTaken) {
      world.Send(GameServer::Message(384, Bytes{1, 0}));
      world.Say("world: no fortune to recover (275)");
      return;
    }
    m_bFortunesTaken = true;
    uint8_t n = 0;
    for (const auto& f : LostFortunes())
      if (world.PutFateStar(f.first, f.second)) ++n;
    world.Send(GameServer::Message(384, Bytes{0, n}));
    world.Say("world: " + std::to_string(n) + " fortunes recovered into the fate-star bag (275, 384)");
  }

  bool m_bItemsTaken = false;
  bool m_bFortunesTaken = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeItemGetBackFeature() { return std::unique_ptr<WorldFeature>(new ItemGetBack()); }

}  // namespace tzt
