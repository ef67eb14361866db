// Local forging in the scripted world: the tier upgrade (419: two bag indexes; answer 201), the
// enhancement transfer (230: two locations, then two indexes; answer 656 and the announcement
// 291), the eight-in-one (282: eight bag indexes; answer 458 and the announcement 228) and the
// four-in-one (417: currency, six bag indexes; answer 694 and the announcement 658).
//
// The world checks only what it keeps of the hero: every index names a bag slot that holds an
// item (a worn location of 230 names a worn slot that does), no slot twice, the currency is 0
// or 1. A request that passes is answered with result 0 (done) and its announcement under the
// hero's name; one that fails with the request's failure (201 result 1, 656 result 2, 458
// result 1, 694 result 1). The items stay where they are: the world keeps no grades.
#include <set>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Forging : public WorldFeature {
public:
  static constexpr uint8_t kWorn = 1, kBag = 2;

  const char* Name() const override { return "forge"; }
  std::vector<uint16_t> Requests() const override { return {419, 230, 282, 417}; }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 419: OnTierUpgrade(world, msg); break;
      case 230: OnTransfer(world, msg); break;
      case 282: OnMerge(world, msg, 8, 0, 458, 228, "eight-in-one"); break;
      case 417: OnMerge(world, msg, 6, 1, 694, 658, "four-in-one"); break;
      default: break;
    }
  }

private:
  static Bytes Result(uint16_t type, uint8_t result) { return GameServer::Message(type, Bytes{result}); }
  // An announcement: u32 item type, then a name (228, 658), or the transfer's two types, the
  // level and the name (291).
  static Bytes Announcement(World& world, uint16_t type, const std::vector<uint32_t>& types, int level) {
    Bytes body;
    for (uint32_t t : types) Append32(body, t);
    if (level >= 0) Append8(body, static_cast<uint8_t>(level));
    AppendText(body, world.RoleName());
    return GameServer::Message(type, body);
  }
  static const World::BagItem* Find(World& world, uint8_t location, uint8_t index) {
    const auto& items = location == kWorn ? world.Hero().worn : world.Hero().bag;
    if (location != kWorn && location != kBag) return nullptr;
    const auto it = items.find(index);
    return it == items.end() ? nullptr : &it->second;
  }
  // The bag items of distinct indexes, or an empty list when one is missing or named twice.
  static std::vector<const World::BagItem*> BagItems(World& world, const GameMessage& msg, size_t at, size_t count) {
    std::vector<const World::BagItem*> items;
    std::set<uint8_t> seen;
    for (size_t i = 0; i < count; ++i) {
      const uint8_t index = U8At(msg, at + i);
      const World::BagItem* item = Find(world, kBag, index);
      if (item == nullptr || !seen.insert(index).second) return {};
      items.push_back(item);
    }
    return items;
  }
  static std::string Slots(const GameMessage& msg, size_t at, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(U8At(msg, at + i));
    return s;
  }

  // 419: u8 bag index of the grade-3 item, u8 bag index of the grade-4 item.
  void OnTierUpgrade(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 6) {
      world.Say("world: tier upgrade 419 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const std::string what = "tier upgrade 419 of bag slots " + Slots(msg, 4, 2);
    if (BagItems(world, msg, 4, 2).empty()) {
      world.Send(Result(201, 1));
      world.Say("world: " + what + " refused: a slot is empty or named twice (201 result 1)");
      return;
    }
    world.Send(Result(201, 0));
    world.Say("world: " + what + ": upgraded (201 result 0)");
  }
  // 230: u8 source location, u8 target location, u8 source index, u8 target index.
  void OnTransfer(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 8) {
      world.Say("world: transfer 230 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint8_t fromAt = U8At(msg, 4), toAt = U8At(msg, 5), from = U8At(msg, 6), to = U8At(msg, 7);
    const std::string what = "transfer 230 from " + std::to_string(fromAt) + ":" + std::to_string(from) + " to " +
                             std::to_string(toAt) + ":" + std::to_string(to);
    const World::BagItem* source = Find(world, fromAt, from);
    const World::BagItem* target = Find(world, toAt, to);
    if (source == nullptr || target == nullptr || source == target) {
      world.Send(Result(656, 2));
      world.Say("world: " + what + " refused: a slot is empty or named twice (656 result 2)");
      return;
    }
    world.Send(Result(656, 0));
    world.Send(Announcement(world, 291, {source->typeId, target->typeId}, 1));
    world.Say("world: " + what + ": moved (656 result 0, 291)");
  }
  // 282: eight bag indexes, the main piece first; 417: u8 currency, six bag indexes, the
  // blueprint first.
  void OnMerge(World& world, const GameMessage& msg, size_t count, size_t head, uint16_t answer, uint16_t announce,
               const std::string& name) {
    const std::string what = name + " " + std::to_string(msg.type);
    if (msg.bytes.size() < 4 + head + count) {
      world.Say("world: " + what + " refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const std::string slots = " of bag slots " + Slots(msg, 4 + head, count);
    const uint8_t currency = head != 0 ? U8At(msg, 4) : 0;
    const std::vector<const World::BagItem*> items = BagItems(world, msg, 4 + head, count);
    if (items.empty() || currency > 1) {
      world.Send(Result(answer, 1));
      world.Say("world: " + what + slots + " refused: a slot is empty or named twice, or currency " +
                std::to_string(currency) + " (" + std::to_string(answer) + " result 1)");
      return;
    }
    const uint32_t result = items[head != 0 ? 1 : 0]->typeId;
    world.Send(Result(answer, 0));
    world.Send(Announcement(world, announce, {result}, -1));
    world.Say("world: " + what + slots + (head != 0 ? " in currency " + std::to_string(currency) : std::string()) +
              ": merged (" + std::to_string(answer) + " result 0, " + std::to_string(announce) + ")");
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeForgingFeature() { return std::make_unique<Forging>(); }

}  // namespace tzt
