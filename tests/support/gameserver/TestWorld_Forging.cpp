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
//
// The smith (900012, beside the talk NPC) offers the tier upgrade (function 132, which the
// client opens itself); choosing it the first time puts the forging demo's items into the bag:
// six quality-3 weapons of one type (bag order: a bound one of type level 3, one of type level
// 4, three more of type level 3, and one enhanced to +5), the any-kind blueprint of the
// four-in-one, the two pieces the synthesis recipe asks for, and money of both kinds.
//
// The synthesis: the loot feature offers the use (72) of a recipe (sort 3, sub-sort 17) here.
// With the recipe's materials in the bag the world takes them (2 for a part of a stack, 95 for
// a whole one), takes the recipe (72 result 0) and puts the result into the bag (396); without
// them it answers 72 with result 1 and keeps everything.
#include <set>
#include <vector>

#include "TableGen_All.h"
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Forging : public WorldFeature {
public:
  static constexpr uint8_t kWorn = 1, kBag = 2;

  static constexpr uint32_t kSmith = 900012;
  static constexpr uint8_t kFunctionKind = 9;
  static constexpr uint32_t kTierUpgrade = 132;
  // The demo tables' synthesis recipe (recipe 1): two hats make a hat.
  static constexpr uint32_t kRecipe = 317001, kRecipeResult = 501001, kRecipeMaterial = 501001;
  static constexpr uint8_t kRecipeNeed = 2;

  const char* Name() const override { return "forge"; }
  std::vector<uint16_t> Requests() const override { return {419, 230, 282, 417}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_bStocked = false;
  }
  void Install(World& world) override {
    World::Npc smith;
    smith.id = kSmith;
    smith.type = World::kTalkType;
    smith.map = 1;
    smith.x = 99.0f;
    smith.z = 99.0f;
    smith.text = u"铁匠：刀剑升阶、强化转移、四合一，尽管来找我。";
    world.AddNpc(smith);
    World::Option tier;
    tier.kind = kFunctionKind;
    tier.id = kTierUpgrade;
    tier.text = u"装备升阶";
    tier.onChoice = [this](World& w, const World::Npc&, double) {
      Stock(w);
      w.Say("world: the smith's tier upgrade (function 132) chosen");
    };
    world.AddOption(kSmith, tier);
  }
  bool OnUseItem(World& world, uint8_t slot, double now) override {
    (void)now;
    const auto it = world.Hero().bag.find(slot);
    if (it == world.Hero().bag.end() || it->second.typeId != kRecipe) return false;
    Synthesise(world, slot);
    return true;
  }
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
  static int FreeBagSlot(World& world) {
    for (uint8_t slot = 0; slot < World::kBagSlots; ++slot)
      if (world.Hero().bag.count(slot) == 0) return slot;
    return -1;
  }
  // The demo's forging items, once per role.
  void Stock(World& world) {
    if (m_bStocked) return;
    m_bStocked = true;
    struct Piece {
      uint32_t type;
      uint8_t level, typeLevel;
      bool bound;
    };
    const Piece pieces[] = {{kDemoForgeWeapon, 0, 3, true},   {kDemoForgeWeapon, 0, 4, false},
                            {kDemoForgeWeapon, 0, 3, false},  {kDemoForgeWeapon, 0, 3, false},
                            {kDemoForgeWeapon, 0, 3, false},  {kDemoForgeWeapon, 5, 3, false},
                            {kDemoForgeBlueprint, 0, 0, false}, {kRecipeMaterial, 0, 0, false},
                            {kRecipeMaterial, 0, 0, false}};
    std::vector<GameServer::Item> items;
    for (const Piece& p : pieces) {
      const int slot = FreeBagSlot(world);
      if (slot < 0) break;
      World::BagItem kept{m_dwNextItem++, p.type, 1, p.bound};
      world.Hero().bag[static_cast<uint8_t>(slot)] = kept;
      GameServer::Item item;
      item.id = kept.id;
      item.typeId = p.type;
      item.container = kBag;
      item.slot = static_cast<uint8_t>(slot);
      item.bound = p.bound ? 1 : 0;
      item.level = p.level;
      item.typeLevel = p.typeLevel;
      items.push_back(item);
    }
    world.Send(GameServer::HeroItems(items));
    // Money of both kinds for the transfer's and the merges' costs (693: codes 54 and 55).
    world.Hero().money += 50000;
    world.Send(HeroAttr(world.Role(), 54, world.Hero().money));
    world.Send(HeroAttr(world.Role(), 55, 50000));
    world.Say("world: the forging items into the bag: " + std::to_string(items.size()) + " items (396), money (693)");
  }
  // 72 of a recipe: the materials, then the recipe, then the result.
  void Synthesise(World& world, uint8_t recipeSlot) {
    const std::string what = "synthesis 72 of the recipe in bag slot " + std::to_string(recipeSlot);
    auto& bag = world.Hero().bag;
    uint32_t have = 0;
    for (const auto& each : bag)
      if (each.second.typeId == kRecipeMaterial) have += each.second.count;
    if (have < kRecipeNeed) {
      world.Send(GameServer::Message(72, Bytes{kBag, recipeSlot, 1}));
      world.Say("world: " + what + " refused: " + std::to_string(have) + " of " + std::to_string(kRecipeNeed) +
                " materials (72 result 1)");
      return;
    }
    uint8_t need = kRecipeNeed;
    for (auto it = bag.begin(); it != bag.end() && need != 0;) {
      if (it->second.typeId != kRecipeMaterial) {
        ++it;
        continue;
      }
      const uint8_t slot = it->first;
      const uint8_t take = it->second.count < need ? it->second.count : need;
      need = static_cast<uint8_t>(need - take);
      if (take == it->second.count) {
        it = bag.erase(it);
        world.Send(GameServer::Message(95, Bytes{slot, 0}));
      } else {
        it->second.count = static_cast<uint8_t>(it->second.count - take);
        world.Send(GameServer::Message(2, Bytes{slot, take}));
        ++it;
      }
    }
    world.TakeFromBag(recipeSlot);
    world.Send(GameServer::Message(72, Bytes{kBag, recipeSlot, 0}));
    const int put = world.PutInBag(kRecipeResult, 1, 0);
    world.Say("world: " + what + ": the materials and the recipe taken (95, 72), the result into bag slot " +
              std::to_string(put) + " (396)");
  }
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

  bool m_bStocked = false;
  uint32_t m_dwNextItem = 71001;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeForgingFeature() { return std::make_unique<Forging>(); }

}  // namespace tzt
