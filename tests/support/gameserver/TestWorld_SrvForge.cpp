// Server-held forging in the scripted world: the forging hub's requests open the functions
// (15 gem synthesis and 98 dismantling answer with the same ids, 396 opens the modification
// with 383, 311 the refining with 36 and the bag's first equipment in its slot 0), the hero's
// chat lines "转换", "附魂" and "抽魂", like the smith's (900012) options "装备转换", "装备附魂"
// and "装备抽魂", open the conversion (606) and the two soul functions (686, 435); every put and take is confirmed or refused, every action answered (636, 698,
// 537, 420, 685, 37, 225 then 378) and every close request closed.
//
// The world keeps each function's slots as the client is told them and checks only what it
// knows of the hero: a put names a bag slot (or a worn slot) that holds an item, a free slot,
// and an item of the slot's kind by its type id's sort. The items stay where they are: the
// world keeps no grades, so a synthesis or a modification only answers with its result.
// The first function opened puts the functions' materials into the bag: two gems of level 1 (also the
// modification's material), one of level 2, a soul item, a blueprint, the two refining
// materials and a weapon to modify, refine and dismantle, 5000 silver taels and 5000 coins.
#include <map>
#include <set>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class SrvForge : public WorldFeature {
public:
  static constexpr uint8_t kWorn = 1, kBag = 2, kNone = 255;
  static constexpr uint32_t kSmith = 900012;
  // The demo tables' gems (sort 6 sub-sort 1, levels 1 and 2), soul item, blueprint and the
  // two refining materials (sort 9 sub-sorts 5 and 6).
  static constexpr uint32_t kGem1 = 601001, kGem2 = 601002, kSoul = 801001, kPrint = 901001, kRefine1 = 905001,
                            kRefine2 = 906001, kWeapon = 521002;

  const char* Name() const override { return "srvforge"; }
  std::vector<uint16_t> Requests() const override {
    return {1,  5,  6,  14, 15, 18, 31,  32,  37,  39,  45,  48,  49,  50,  51,  52,  66,  73,  76,
            77, 78, 83, 90, 98, 107, 122, 127, 271, 280, 288, 289, 311, 373, 374, 396, 398, 431};
  }
  void Install(World& world) override {
    // The smith's pages (the forging feature places the smith).
    const struct {
      uint32_t id;
      const char16_t* text;
      uint16_t type;
      uint8_t currency;
      const char* what;
    } pages[] = {{606, u"装备转换", 606, 0, "conversion"},
                 {686, u"装备附魂", 686, 1, "soul attaching"},
                 {435, u"装备抽魂", 435, 1, "soul extracting"}};
    for (const auto& page : pages) {
      World::Option option;
      option.kind = 9;
      option.id = page.id;
      option.text = page.text;
      const uint16_t type = page.type;
      const uint8_t currency = page.currency;
      const std::string what = std::string(page.what) + " from the smith";
      option.onChoice = [this, type, currency, what](World& w, const World::Npc&, double) {
        Open(w, type, {currency}, what);
      };
      world.AddOption(kSmith, option);
    }
  }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_Slots.clear();
    m_Open.clear();
    m_bStocked = false;
  }
  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    (void)now;
    if (text == u"转换") return Open(world, 606, {0}, "conversion");
    if (text == u"附魂") return Open(world, 686, {1}, "soul attaching");
    if (text == u"抽魂") return Open(world, 435, {1}, "soul extracting");
    return false;
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      // The hub's requests.
      case 15: Open(world, 15, {}, "gem synthesis"); break;
      case 98: Open(world, 98, {0}, "dismantling"); break;
      case 396: Open(world, 383, {}, "modification"); break;
      case 311: OpenRefining(world); break;
      // Gem synthesis.
      case 66: PutGem(world, msg); break;
      case 73: Take(world, msg, 15, 73, 16); break;
      case 431:
      case 271: Answer(world, 15, 636, 1, "gem synthesis " + std::to_string(msg.type)); break;
      case 76: Close(world, 15, 76); break;
      // Modification.
      case 77: PutModify(world, msg); break;
      case 14: Take(world, msg, 383, 14, 17); break;
      case 289: Answer(world, 383, 698, 1, "modification 289 in currency " + std::to_string(Byte(msg, 4))); break;
      case 122: Close(world, 383, 122); break;
      // Conversion.
      case 127: PutBySort(world, msg, 606, 127, {{8, 0}, {9, 1}}); break;
      case 39: Take(world, msg, 606, 39, 2); break;
      case 373: Answer(world, 606, 537, 1, "conversion 373"); break;
      case 83: Close(world, 606, 83); break;
      // The equipment soul.
      case 5: PutBySort(world, msg, 686, 5, {{5, 0}, {8, 1}}); break;
      case 48: PutBySort(world, msg, 435, 48, {{5, 0}}); break;
      case 49: Take(world, msg, 686, 49, 2); break;
      case 52: Take(world, msg, 435, 52, 1); break;
      case 280: Answer(world, 686, 420, 1, "soul attaching 280"); break;
      case 374: Answer(world, 435, 685, 1, "soul extracting 374"); break;
      case 32: Close(world, 686, 32); break;
      case 78: Close(world, 435, 78); break;
      // Dismantling.
      case 90: PutDismantle(world, msg); break;
      case 50: Clear(world, 98, 50, "dismantling"); break;
      case 37: Dismantle(world); break;
      case 6: Close(world, 98, 6); break;
      // Refining.
      case 1: PutMaterial(world, msg, 1, 5); break;
      case 45: PutMaterial(world, msg, 45, 6); break;
      case 31: ClearRefining(world, 0, 31); break;
      case 107: ClearRefining(world, 1, 107); break;
      case 51: ClearRefining(world, 2, 51); break;
      case 398: Preview(world); break;
      case 288: Keep(world); break;
      case 18: Close(world, 36, 18); break;
      default: break;
    }
  }

private:
  static uint8_t Byte(const GameMessage& msg, size_t at) { return msg.bytes.size() > at ? U8At(msg, at) : kNone; }
  static uint8_t SortOf(uint32_t type) { return static_cast<uint8_t>((type / 100000) % 100); }
  static uint8_t SubSortOf(uint32_t type) { return static_cast<uint8_t>((type / 1000) % 100); }
  static const World::BagItem* Find(World& world, uint8_t location, uint8_t index) {
    if (location != kWorn && location != kBag) return nullptr;
    const auto& items = location == kWorn ? world.Hero().worn : world.Hero().bag;
    const auto it = items.find(index);
    return it == items.end() ? nullptr : &it->second;
  }
  bool IsOpen(uint16_t function) const { return m_Open.count(function) != 0; }
  std::map<uint8_t, std::pair<uint8_t, uint8_t>>& SlotsOf(uint16_t function) { return m_Slots[function]; }
  bool Used(uint16_t function, uint8_t location, uint8_t index) {
    for (const auto& s : SlotsOf(function))
      if (s.second.first == location && s.second.second == index) return true;
    return false;
  }

  // The first function opened puts the forging materials into the bag.
  void Stock(World& world) {
    if (m_bStocked) return;
    m_bStocked = true;
    int placed = 0;
    for (uint32_t type : {kGem1, kGem1, kGem2, kSoul, kPrint, kRefine1, kRefine2, kWeapon})
      if (world.PutInBag(type, 1, 0, 0) >= 0) ++placed;
    // The refining is paid in silver taels (money type 1, attribute code 55), the gem
    // synthesis in coins (money type 0, code 54) as well.
    world.Send(HeroAttr(world.Role(), 55, 5000));
    world.Hero().money += 5000;
    world.Send(HeroAttr(world.Role(), 54, world.Hero().money));
    world.Say("world: the forging materials into the bag: " + std::to_string(placed) + " items, 5000 taels, 5000 coins");
  }
  bool Open(World& world, uint16_t type, const Bytes& body, const std::string& what) {
    Stock(world);
    m_Open.insert(type);
    SlotsOf(type).clear();
    world.Send(GameServer::Message(type, body));
    world.Say("world: " + what + " opened (" + std::to_string(type) + ")");
    return true;
  }
  void OpenRefining(World& world) {
    Open(world, 36, {0}, "refining");
    // The refining's equipment comes from the server: the bag's first equipment, else the
    // worn weapon.
    for (const auto& item : world.Hero().bag) {
      if (SortOf(item.second.typeId) != 5) continue;
      PlaceRefining(world, kBag, item.first);
      return;
    }
    if (world.Hero().worn.count(11) != 0) PlaceRefining(world, kWorn, 11);
  }
  void PlaceRefining(World& world, uint8_t location, uint8_t index) {
    SlotsOf(36)[0] = {location, index};
    world.Send(GameServer::Message(93, Bytes{location, index}));
    world.Say("world: refining equipment " + std::to_string(location) + ":" + std::to_string(index) + " (93)");
  }
  void Close(World& world, uint16_t function, uint16_t type) {
    m_Open.erase(function);
    SlotsOf(function).clear();
    world.Send(GameServer::Message(type, {}));
    world.Say("world: forging function " + std::to_string(function) + " closed (" + std::to_string(type) + ")");
  }
  void Answer(World& world, uint16_t function, uint16_t type, uint32_t code, const std::string& what) {
    if (!IsOpen(function) || SlotsOf(function).empty()) {
      Bytes body;
      Append32(body, function == 383 || function == 606 ? 0 : function == 15 ? 2 : 0);
      world.Send(GameServer::Message(type, body));
      world.Say("world: " + what + " refused: nothing placed (" + std::to_string(type) + ")");
      return;
    }
    Bytes body;
    Append32(body, code);
    world.Send(GameServer::Message(type, body));
    // What the client clears: gem synthesis all its gems, modification its materials.
    if (function == 383) {
      auto& slots = SlotsOf(383);
      for (auto it = slots.begin(); it != slots.end();) it = it->first != 0 ? slots.erase(it) : std::next(it);
    } else if (function == 15 || function == 686 || function == 435) {
      SlotsOf(function).clear();
    }
    world.Say("world: " + what + ": done (" + std::to_string(type) + " " + std::to_string(code) + ")");
  }
  void Take(World& world, const GameMessage& msg, uint16_t function, uint16_t type, uint8_t slots) {
    const uint8_t slot = Byte(msg, 4);
    auto& placed = SlotsOf(function);
    if (slot >= slots || placed.count(slot) == 0) {
      world.Say("world: take " + std::to_string(type) + " of slot " + std::to_string(slot) + " refused: empty");
      return;
    }
    placed.erase(slot);
    world.Send(GameServer::Message(type, Bytes{slot}));
    world.Say("world: take " + std::to_string(type) + " of slot " + std::to_string(slot) + ": done");
  }
  // 66: u8 bag index, u8 slot (255 the first free).
  void PutGem(World& world, const GameMessage& msg) {
    const uint8_t index = Byte(msg, 4);
    uint8_t slot = Byte(msg, 5);
    const World::BagItem* item = Find(world, kBag, index);
    auto& placed = SlotsOf(15);
    if (slot == kNone)
      for (slot = 0; slot < 16 && placed.count(slot) != 0;) ++slot;
    const bool ok = IsOpen(15) && item != nullptr && SortOf(item->typeId) == 6 && slot < 16 && placed.count(slot) == 0 &&
                    !Used(15, kBag, index);
    world.Send(GameServer::Message(66, Bytes{index, ok ? slot : kNone}));
    if (ok) placed[slot] = {kBag, index};
    world.Say("world: gem 66 of bag slot " + std::to_string(index) + (ok ? " into slot " + std::to_string(slot) : " refused"));
  }
  // 77: u8 location, u8 index, u8 slot (255: by the item: equipment slot 0, a material the
  // first free of 1-16).
  void PutModify(World& world, const GameMessage& msg) {
    const uint8_t location = Byte(msg, 4), index = Byte(msg, 5);
    uint8_t slot = Byte(msg, 6);
    const World::BagItem* item = Find(world, location, index);
    auto& placed = SlotsOf(383);
    uint8_t error = 0;
    if (!IsOpen(383) || item == nullptr || Used(383, location, index)) {
      error = 252;
    } else if (SortOf(item->typeId) == 5) {
      slot = 0;
      if (placed.count(0) != 0) error = 252;
    } else if (SortOf(item->typeId) == 6) {
      if (placed.count(0) == 0) error = 253;
      for (slot = 1; slot <= 16 && placed.count(slot) != 0;) ++slot;
      if (error == 0 && slot > 16) error = 252;
    } else {
      error = 251;
    }
    world.Send(GameServer::Message(77, Bytes{location, index, error != 0 ? error : slot}));
    if (error == 0) placed[slot] = {location, index};
    world.Say("world: modification 77 of " + std::to_string(location) + ":" + std::to_string(index) +
              (error == 0 ? " into slot " + std::to_string(slot) : " refused (" + std::to_string(error) + ")"));
  }
  // 127 and 5: u8 bag index, u8 slot; 48: u8 bag index, u8 0. The slot follows the item's
  // sort.
  void PutBySort(World& world, const GameMessage& msg, uint16_t function, uint16_t type,
                 const std::map<uint8_t, uint8_t>& slotOfSort) {
    const uint8_t index = Byte(msg, 4);
    const World::BagItem* item = Find(world, kBag, index);
    auto& placed = SlotsOf(function);
    uint8_t slot = kNone;
    if (IsOpen(function) && item != nullptr && !Used(function, kBag, index)) {
      const auto it = slotOfSort.find(SortOf(item->typeId));
      if (it != slotOfSort.end() && placed.count(it->second) == 0) slot = it->second;
    }
    // The attach put refuses with 255, the extract put answers 255 or 0.
    world.Send(GameServer::Message(type, Bytes{index, slot}));
    if (slot != kNone) placed[slot] = {kBag, index};
    world.Say("world: put " + std::to_string(type) + " of bag slot " + std::to_string(index) +
              (slot != kNone ? " into slot " + std::to_string(slot) : " refused"));
  }
  // 90: u8 location, u8 index of an equipment.
  void PutDismantle(World& world, const GameMessage& msg) {
    const uint8_t location = Byte(msg, 4), index = Byte(msg, 5);
    const World::BagItem* item = Find(world, location, index);
    if (!IsOpen(98) || item == nullptr || SortOf(item->typeId) != 5) {
      world.Say("world: dismantling 90 of " + std::to_string(location) + ":" + std::to_string(index) + " refused");
      return;
    }
    SlotsOf(98)[0] = {location, index};
    world.Send(GameServer::Message(90, Bytes{location, index}));
    world.Say("world: dismantling 90 of " + std::to_string(location) + ":" + std::to_string(index) + ": placed");
  }
  void Clear(World& world, uint16_t function, uint16_t type, const std::string& what) {
    SlotsOf(function).clear();
    world.Send(GameServer::Message(type, {}));
    world.Say("world: " + what + " emptied (" + std::to_string(type) + ")");
  }
  void Dismantle(World& world) {
    if (!IsOpen(98) || SlotsOf(98).empty()) {
      world.Say("world: dismantling 37 refused: nothing placed");
      return;
    }
    SlotsOf(98).clear();
    world.Send(GameServer::Message(37, {}));
    world.Say("world: dismantling 37: done (37)");
  }
  // 1 and 45: u8 bag index of a material of sub-sort 5 or 6.
  void PutMaterial(World& world, const GameMessage& msg, uint16_t type, uint8_t subSort) {
    const uint8_t index = Byte(msg, 4);
    const World::BagItem* item = Find(world, kBag, index);
    if (!IsOpen(36) || item == nullptr || SortOf(item->typeId) != 9 || SubSortOf(item->typeId) != subSort) {
      world.Say("world: refining material " + std::to_string(type) + " of bag slot " + std::to_string(index) + " refused");
      return;
    }
    SlotsOf(36)[type == 1 ? 1 : 2] = {kBag, index};
    world.Send(GameServer::Message(type, Bytes{index}));
    world.Say("world: refining material " + std::to_string(type) + " of bag slot " + std::to_string(index) + ": placed");
  }
  void ClearRefining(World& world, uint8_t slot, uint16_t type) {
    if (SlotsOf(36).erase(slot) == 0) return;
    world.Send(GameServer::Message(type, {}));
    world.Say("world: refining slot " + std::to_string(slot) + " emptied (" + std::to_string(type) + ")");
  }
  // 398: the preview of the equipment in slot 0: a new roll value.
  void Preview(World& world) {
    auto& placed = SlotsOf(36);
    const World::BagItem* item =
        placed.count(0) != 0 ? Find(world, placed[0].first, placed[0].second) : nullptr;
    if (!IsOpen(36) || item == nullptr || placed.count(1) == 0) {
      world.Send(GameServer::Message(464, {}));
      world.Say("world: refining 398 refused (464)");
      return;
    }
    // The new roll value, then six bytes the client keeps.
    Bytes body;
    Append32(body, 4242);
    for (int i = 0; i < 6; ++i) Append8(body, 0);
    world.Send(GameServer::Message(225, body));
    world.Say("world: refining 398: the preview (225)");
  }
  void Keep(World& world) {
    if (!IsOpen(36) || SlotsOf(36).count(0) == 0) return;
    SlotsOf(36).erase(0);
    world.Send(GameServer::Message(378, {}));
    world.Say("world: refining 288: kept (378)");
  }

  std::map<uint16_t, std::map<uint8_t, std::pair<uint8_t, uint8_t>>> m_Slots;  // by open message
  std::set<uint16_t> m_Open;
  bool m_bStocked = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeSrvForgeFeature() { return std::make_unique<SrvForge>(); }

}  // namespace tzt
