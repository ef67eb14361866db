// The world's loot: a pick-up (65) of an item on the ground within reach puts it into the
// first free bag slot (375, 396); an item use (72) of a bag item is first offered to the other
// features (a recipe is the forging's synthesis), else it takes one (72) and heals the hero
// (693).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

// 72: u8 container, u8 slot, u8 result (0: used).
Bytes UseItemRet(uint8_t container, uint8_t slot, uint8_t result) {
  return GameServer::Message(72, Bytes{container, slot, result});
}

class Loot : public WorldFeature {
public:
  const char* Name() const override { return "loot"; }
  std::vector<uint16_t> Requests() const override { return {65, 72}; }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    if (msg.type == 65) OnPickUp(world, msg, now);
    else OnUseItem(world, msg, now);
  }

private:
  // 65: u32 map item id.
  void OnPickUp(World& world, const GameMessage& msg, double now) {
    if (msg.bytes.size() < 8) {
      world.Say("world: pick-up 65 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint32_t id = GameServer::U32At(msg, 4);
    const std::string what = "pick-up 65 of item " + std::to_string(id);
    const World::GroundItem* item = nullptr;
    for (const World::GroundItem& each : world.Ground()) {
      if (each.id == id) item = &each;
    }
    if (item == nullptr) {
      world.Say("world: " + what + " refused: no such item here");
      return;
    }
    float hx = 0, hz = 0;
    world.HeroAt(now, hx, hz);
    const float d = Distance(hx, hz, item->x, item->z);
    if (d > World::kPickReach) {
      world.Say("world: " + what + " refused: the hero is " + Num(d) + " away");
      return;
    }
    if (world.Hero().bag.size() >= World::kBagSlots) {
      world.Say("world: " + what + " refused: the bag is full");
      return;
    }
    const uint32_t typeId = item->typeId;
    world.Pick(id);
    const int slot = world.PutInBag(typeId, 1, 7 /* found */, id);
    world.Say("world: " + what + ": 375, and 396 into bag slot " + std::to_string(slot));
  }
  // 72: u8 container, u8 slot.
  void OnUseItem(World& world, const GameMessage& msg, double now) {
    if (msg.bytes.size() < 6) {
      world.Say("world: item use 72 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint8_t container = U8At(msg, 4);
    const uint8_t slot = U8At(msg, 5);
    const std::string what = "item use 72 of " + std::to_string(container) + ":" + std::to_string(slot);
    if (container != 2 || slot >= World::kBagSlots) {
      world.Say("world: " + what + " refused: not a bag slot");
      return;
    }
    if (world.Hero().bag.count(slot) != 0 && world.OfferItemUse(slot, now)) return;
    if (!world.TakeFromBag(slot)) {
      world.Send(UseItemRet(container, slot, 3));
      world.Say("world: " + what + " refused: the slot is empty (72, result 3)");
      return;
    }
    world.Send(UseItemRet(container, slot, 0));
    world.Send(HeroAttr(world.Role(), 35, World::kHeal));
    world.Say("world: " + what + ": used (72), the hero heals " + std::to_string(World::kHeal) + " (693)");
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeLootFeature() { return std::unique_ptr<WorldFeature>(new Loot()); }

}  // namespace tzt
