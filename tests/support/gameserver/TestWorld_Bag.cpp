// The bag's requests, answered on the hero's bag records: a move (106) within the bag merges
// stacks of one type, swaps two items or moves one into an empty slot, and wears a bag item
// or takes a worn one off; a split (2) takes a count off a stack (2) into the first free slot
// (396); the sort (17) lays the items out again by type from slot 0 (34 empties every slot,
// 396 fills them, 17 ends it); opening slots (413) answers the new count (26); destroying an
// item (95) removes it (95). The character window's requests: the display mode (369) is
// answered with the hero's new mode (684), a level-up (204) raises the level and empties the
// experience (693 codes 16 and 18), a repair (389) of a worn slot, or of every worn item for
// location 0, gives the repaired items their full durability (600). Out of bounds, empty or
// unknown slots are refused with a result (106 result 1, 95 result 1) or logged and ignored.
// The inspect phrase in the chat (the hero asks to look at the passer-by while it is near)
// is answered with the passer-by's soul answer (246): one soul of its class at level 20,
// two open fate-star slots, elixir totals and the sword worn in the weapon slot.
// The menu's observe entry by name (356) of the passer-by, while it is near, gets its
// equipment answer (449: the sword on slot 11) for the inspect panel; any other name is logged.
#include <algorithm>
#include <cstring>

#include "TableGen_Item.h"
#include "VLMCommon_Msg_Records.h"

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

namespace wire {

// The soul answer's body (the message after its 4-byte header): 50 bytes of the player,
// then three soul blocks of 1427 bytes, only the first holding a soul.
Bytes PasserbyInspectAnswer() {
  constexpr size_t kHeader = 4, kSouls = 54, kBlock = 1427;
  Bytes body(kSouls + 3 * kBlock - kHeader, 0);
  auto put32 = [&body](size_t at, uint32_t v) { std::memcpy(&body[at - kHeader], &v, sizeof v); };
  put32(4, World::kPasserby);
  body[48 - kHeader] = 20;  // level
  body[51 - kHeader] = 2;   // open fate-star slots
  body[52 - kHeader] = 1;   // one soul
  body[53 - kHeader] = 0;   // the current one
  const size_t b = kSouls;
  put32(b + 1, World::kPasserbyType);
  put32(b + 5, 2345);  // fight power
  body[b + 9 - kHeader] = 6;  // the first elixir total
  CItem2Client sword;
  sword.Init(501001, 880101, 1, 0);
  sword.m_dwTime = 0xFFFFFFFFu;
  const uint32_t durability = 100u * kEquipDurabilityMax;
  std::memcpy(sword.m_byTail, &durability, sizeof durability);
  std::memcpy(&body[b + 62 + 11 * sizeof sword - kHeader], &sword, sizeof sword);
  return body;
}

Bytes PasserbyEquipmentAnswer() {
  Bytes body;
  Append32(body, World::kPasserby);
  Append32(body, World::kPasserbyType);
  body.push_back(1);  // u16 one item
  body.push_back(0);
  CItem2Client sword;
  sword.Init(501001, 880101, 1, 0);
  sword.m_byValue1 = 11;  // the weapon slot
  sword.m_dwTime = 0xFFFFFFFFu;
  const uint32_t durability = 100u * kEquipDurabilityMax;
  std::memcpy(sword.m_byTail, &durability, sizeof durability);
  const uint8_t* raw = reinterpret_cast<const uint8_t*>(&sword);
  body.insert(body.end(), raw, raw + sizeof sword);
  return body;
}

const std::u16string& PasserbyName() {
  static const std::u16string name = u"路人";
  return name;
}

}  // namespace wire

using namespace wire;

namespace {

class BagFeature : public WorldFeature {
public:
  static constexpr uint8_t kBag = 2;
  static constexpr uint8_t kWorn = 1;
  static constexpr uint8_t kWornSlots = 15;
  static constexpr uint8_t kStack = 20;
  static constexpr uint8_t kMaxOpen = 147;
  static constexpr uint8_t kModes = 3;           // display modes 0-2
  static constexpr uint16_t kTopLevel = 69;      // the last level the class tables hold
  static constexpr uint32_t kFullDurability = 10000;  // the equipment rows' maximum of 100, in hundredths
  static constexpr uint8_t kLevelCode = 16, kExpCode = 18;

  const char* Name() const override { return "bag"; }
  std::vector<uint16_t> Requests() const override { return {106, 2, 17, 413, 95, 369, 204, 389, 356}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_byOpen = World::kBagSlots;
  }
  static const std::u16string& InspectPhrase() {
    static const std::u16string text = u"查看路人";
    return text;
  }
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(InspectPhrase()) == std::u16string::npos) return false;
    if (!world.PasserbyHere()) {
      world.Say("world: the inspect phrase without the passer-by near is ignored");
      return true;
    }
    world.Send(GameServer::Message(246, PasserbyInspectAnswer()));
    world.Say("world: chat 124 with the inspect phrase: the passer-by's souls (246)");
    return true;
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 106: OnMove(world, msg); break;
      case 2: OnSplit(world, msg); break;
      case 17: OnSort(world, msg); break;
      case 413: OnOpen(world, msg); break;
      case 95: OnDestroy(world, msg); break;
      case 369: OnAppearance(world, msg); break;
      case 204: OnLevelUp(world); break;
      case 389: OnRepair(world, msg); break;
      case 356: OnObserveByName(world, msg); break;
      default: break;
    }
  }

private:
  // 356: u32 1, u8 1, then the wide name (the menu's observe entry for a player out of view):
  // the passer-by's name, while it is near, answers with its equipment answer.
  void OnObserveByName(World& world, const GameMessage& msg) {
    if (Short(world, msg, 11, "observe 356")) return;
    std::u16string name;
    for (size_t at = 9; at + 1 < msg.bytes.size() && name.size() < 10; at += 2) {
      const char16_t c = static_cast<char16_t>(msg.bytes[at] | msg.bytes[at + 1] << 8);
      if (c == 0) break;
      name += c;
    }
    if (name != PasserbyName() || !world.PasserbyHere()) {
      world.Say("world: observe 356 of " + Utf8(name) + " refused: nobody of that name near");
      return;
    }
    world.Send(GameServer::Message(449, PasserbyEquipmentAnswer()));
    world.Say("world: observe 356 of the passer-by: its equipment (449)");
  }
  static Bytes MoveRet(uint8_t from, uint8_t fromSlot, uint8_t to, uint8_t toSlot, uint8_t result) {
    return GameServer::Message(106, Bytes{from, fromSlot, to, toSlot, result});
  }
  static bool Short(World& world, const GameMessage& msg, size_t size, const char* what) {
    if (msg.bytes.size() >= size) return false;
    world.Say(std::string("world: ") + what + " refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return true;
  }
  // The container's slots, or null for any other container.
  static std::map<uint8_t, World::BagItem>* Slots(World& world, uint8_t container) {
    if (container == kBag) return &world.Hero().bag;
    if (container == kWorn) return &world.Hero().worn;
    return nullptr;
  }
  uint8_t Limit(uint8_t container) const { return container == kBag ? std::min<uint8_t>(m_byOpen, World::kBagSlots) : kWornSlots; }

  // 106: u8 source container, u8 source slot, u8 target container, u8 target slot.
  void OnMove(World& world, const GameMessage& msg) {
    if (Short(world, msg, 8, "move 106")) return;
    const uint8_t from = U8At(msg, 4), fromSlot = U8At(msg, 5), to = U8At(msg, 6), toSlot = U8At(msg, 7);
    const std::string what = "move 106 of " + std::to_string(from) + ":" + std::to_string(fromSlot) + " to " +
                             std::to_string(to) + ":" + std::to_string(toSlot);
    auto* source = Slots(world, from);
    auto* target = Slots(world, to);
    if (source == nullptr || target == nullptr || fromSlot >= Limit(from) || toSlot >= Limit(to) ||
        source->count(fromSlot) == 0 || (from == to && fromSlot == toSlot)) {
      world.Send(MoveRet(from, fromSlot, to, toSlot, 1));
      world.Say("world: " + what + " refused (106, result 1)");
      return;
    }
    World::BagItem moved = (*source)[fromSlot];
    auto there = target->find(toSlot);
    if (from == kBag && to == kBag && there != target->end() && there->second.typeId == moved.typeId) {
      const unsigned sum = static_cast<unsigned>(there->second.count) + moved.count;
      there->second.count = static_cast<uint8_t>(std::min<unsigned>(sum, kStack));
      if (sum <= kStack)
        source->erase(fromSlot);
      else
        (*source)[fromSlot].count = static_cast<uint8_t>(sum - kStack);
      world.Send(MoveRet(from, fromSlot, to, toSlot, 0));
      world.Say("world: " + what + ": merged to " + std::to_string(there->second.count) + " (106)");
      return;
    }
    if (there != target->end()) {
      const World::BagItem other = there->second;
      (*target)[toSlot] = moved;
      (*source)[fromSlot] = other;
    } else {
      (*target)[toSlot] = moved;
      source->erase(fromSlot);
    }
    world.Send(MoveRet(from, fromSlot, to, toSlot, 0));
    world.Say("world: " + what + ": " + (there != target->end() ? "swapped" : "moved") + " (106)");
  }

  // 2: u8 bag slot, u8 count split off.
  void OnSplit(World& world, const GameMessage& msg) {
    if (Short(world, msg, 6, "split 2")) return;
    const uint8_t slot = U8At(msg, 4), count = U8At(msg, 5);
    const std::string what = "split 2 of " + std::to_string(count) + " from bag slot " + std::to_string(slot);
    auto& bag = world.Hero().bag;
    auto it = bag.find(slot);
    if (it == bag.end() || count == 0 || count >= it->second.count || bag.size() >= Limit(kBag)) {
      world.Say("world: " + what + " refused");
      return;
    }
    it->second.count = static_cast<uint8_t>(it->second.count - count);
    const uint32_t typeId = it->second.typeId;
    world.Send(GameServer::Message(2, Bytes{slot, count}));
    const int put = world.PutInBag(typeId, count, 0);
    world.Say("world: " + what + ": 2, and 396 into bag slot " + std::to_string(put));
  }

  // 17: u8 container (2 the bag).
  void OnSort(World& world, const GameMessage& msg) {
    if (Short(world, msg, 5, "sort 17")) return;
    const uint8_t container = U8At(msg, 4);
    if (container != kBag) {
      world.Say("world: sort 17 of container " + std::to_string(container) + " refused");
      return;
    }
    auto& bag = world.Hero().bag;
    std::vector<World::BagItem> items;
    for (auto& entry : bag) items.push_back(entry.second);
    std::stable_sort(items.begin(), items.end(),
                     [](const World::BagItem& a, const World::BagItem& b) { return a.typeId < b.typeId; });
    // Every slot emptied (34: container, slot, one entry of count 0), then refilled.
    for (auto& entry : bag) {
      Bytes body{kBag, entry.first, 1, 0};
      Append32(body, 0);
      world.Send(GameServer::Message(34, body));
    }
    bag.clear();
    std::vector<GameServer::Item> records;
    for (size_t i = 0; i < items.size(); ++i) {
      bag[static_cast<uint8_t>(i)] = items[i];
      GameServer::Item item;
      item.id = items[i].id;
      item.typeId = items[i].typeId;
      item.container = kBag;
      item.slot = static_cast<uint8_t>(i);
      item.count = items[i].count;
      records.push_back(item);
    }
    if (!records.empty()) world.Send(GameServer::HeroItems(records));
    world.Send(GameServer::Message(17, Bytes{kBag}));
    world.Say("world: sort 17: " + std::to_string(items.size()) + " items laid out from slot 0 (34, 396, 17)");
  }

  // 413: u8 mode (0 free, 1 bought), u8 the number of open slots asked for.
  void OnOpen(World& world, const GameMessage& msg) {
    if (Short(world, msg, 6, "slot opening 413")) return;
    const uint8_t mode = U8At(msg, 4), count = U8At(msg, 5);
    if (count <= m_byOpen || count > kMaxOpen || mode > 1) {
      world.Say("world: slot opening 413 to " + std::to_string(count) + " refused (" + std::to_string(m_byOpen) +
                " open)");
      return;
    }
    m_byOpen = count;
    world.Send(GameServer::Message(26, Bytes{count}));
    world.Say("world: slot opening 413 (mode " + std::to_string(mode) + "): " + std::to_string(count) +
              " slots open (26)");
  }

  // 95: u8 bag slot.
  void OnDestroy(World& world, const GameMessage& msg) {
    if (Short(world, msg, 5, "destroy 95")) return;
    const uint8_t slot = U8At(msg, 4);
    auto& bag = world.Hero().bag;
    if (bag.erase(slot) == 0) {
      world.Send(GameServer::Message(95, Bytes{slot, 1}));
      world.Say("world: destroy 95 of bag slot " + std::to_string(slot) + " refused: empty (95, result 1)");
      return;
    }
    world.Send(GameServer::Message(95, Bytes{slot, 0}));
    world.Say("world: destroy 95 of bag slot " + std::to_string(slot) + ": destroyed (95)");
  }

  // 369: u8 display mode.
  static void OnAppearance(World& world, const GameMessage& msg) {
    if (Short(world, msg, 5, "display mode 369")) return;
    const uint8_t mode = U8At(msg, 4);
    if (mode >= kModes) {
      world.Say("world: display mode 369 of " + std::to_string(mode) + " refused");
      return;
    }
    world.Send(GameServer::Message(684, Bytes{mode}));
    world.Say("world: display mode 369: mode " + std::to_string(mode) + " (684)");
  }

  // 204: header only.
  static void OnLevelUp(World& world) {
    uint16_t& level = world.Hero().level;
    if (level >= kTopLevel) {
      world.Say("world: level-up 204 refused: the hero is at the top level " + std::to_string(level));
      return;
    }
    ++level;
    world.Send(HeroAttr(world.Role(), kLevelCode, level));
    world.Send(HeroAttr(world.Role(), kExpCode, 0));
    world.Say("world: level-up 204: level " + std::to_string(level) + ", experience 0 (693)");
  }

  // 389: u8 location (1 one worn slot, 0 every worn item), u8 slot.
  static void OnRepair(World& world, const GameMessage& msg) {
    if (Short(world, msg, 6, "repair 389")) return;
    const uint8_t location = U8At(msg, 4), slot = U8At(msg, 5);
    const auto& worn = world.Hero().worn;
    std::vector<uint8_t> slots;
    if (location == 0 && slot == 0) {
      for (const auto& entry : worn) slots.push_back(entry.first);
    } else if (location == kWorn && slot < kWornSlots && worn.count(slot) != 0) {
      slots.push_back(slot);
    }
    if (slots.empty()) {
      world.Say("world: repair 389 of " + std::to_string(location) + ":" + std::to_string(slot) + " refused: nothing worn there");
      return;
    }
    for (uint8_t s : slots) {
      Bytes body{kWorn, s};
      Append32(body, kFullDurability);
      world.Send(GameServer::Message(600, body));
    }
    world.Say("world: repair 389 of " + std::to_string(location) + ":" + std::to_string(slot) + ": " +
              std::to_string(slots.size()) + " worn items at full durability (600)");
  }

  uint8_t m_byOpen = World::kBagSlots;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeBagFeature() { return std::unique_ptr<WorldFeature>(new BagFeature()); }

}  // namespace tzt
