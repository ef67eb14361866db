// The warehouse of the shop NPC (900011): its option "打开仓库" tells the opened slot count
// (226: 24 slots) and opens the warehouse (263). Deposit (42: bag slot, warehouse slot or
// 255 for the first free one), withdrawal (60: warehouse slot, bag slot or 255) and a move in
// the warehouse (104: from, to) are answered with the slots used (42, 60, 104; the target 255
// when refused) after the same rule the client mirrors: a stack merges only onto a stack of
// the same type and the same bound flag below the stack size (what does not fit stays where
// it came from), anything else changes places; a move onto its own slot changes nothing.
// A split (86: slot, count) takes the count off a warehouse stack (86) into the first free
// warehouse slot (396 into container 3). Money goes in (53) and out (91) with the hero's
// money told (693); closing (63) answers 63. Items keep their bound flag between the bag and
// the warehouse.
#include <map>

#include "TestWorld.h"
#include "TestWorldFeature.h"
#include "VLMCommon_Item.h"

namespace tzt {

using namespace wire;

namespace {

// Keeps the warehouse side of each exchange itself and changes the bag directly through
// World::Hero(). A request is settled completely inside OnRequest, so no half-done transfer
// survives between messages, and a reply goes out only after both sides hold their final contents.
class Storage : public WorldFeature {
public:
  static constexpr uint32_t kShopNpc = 900011;
  static constexpr uint32_t kOption = 3;
  static constexpr uint8_t kKind = 9;
  static constexpr uint8_t kOpen = 24;
  // Has two meanings: in a request it asks for the first free slot, in a reply it marks a refusal.
  // The FirstFree helpers also return it when nothing is free, and since 255 is not below kOpen
  // the ordinary range check in Deposit then refuses a full warehouse.
  static constexpr uint8_t kNone = 255;
  static constexpr uint8_t kContainer = 3;
  static constexpr uint8_t kMoneyCode = 54;

  struct Stored {
    uint32_t id = 0;
    uint32_t typeId = 0;
    uint8_t count = 0;
    bool bound = false;
  };

  const char* Name() const override { return "storage"; }
  std::vector<uint16_t> Requests() const override { return {42, 60, 104, 86, 53, 91, 63}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    // m_dwNextID is not reset here, so stacks split off after a new role choice still get ids this
    // object has not handed out before.
    m_Slots.clear();
    m_Bound.clear();
    m_dwMoney = 0;
  }
  void Install(World& world) override {
    World::Option open;
    open.kind = kKind;
    open.id = kOption;
    open.text = u"打开仓库";
    open.onChoice = [](World& w, const World::Npc&, double) {
      w.Send(GameServer::Message(226, Bytes{kOpen}));
      w.Send(GameServer::Message(263, Bytes{}));
      w.Say("world: the warehouse opened with " + std::to_string(kOpen) + " slots (226, 263)");
    };
    world.AddOption(kShopNpc, open);
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 42: Deposit(world, U8At(msg, 4), U8At(msg, 5)); break;
      case 60: Withdraw(world, U8At(msg, 4), U8At(msg, 5)); break;
      case 104: Move(world, U8At(msg, 4), U8At(msg, 5)); break;
      case 86: Split(world, U8At(msg, 4), U8At(msg, 5)); break;
      case 53: MoneyIn(world, U32At(msg, 4)); break;
      case 91: MoneyOut(world, U32At(msg, 4)); break;
      case 63:
        world.Send(GameServer::Message(63, Bytes{}));
        world.Say("world: the warehouse closed (63)");
        break;
      default: break;
    }
  }

private:
  // Reads four bytes, lowest first: 10 27 00 00 in hex gives 0x2710, which is 10000.
  static uint32_t U32At(const GameMessage& msg, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
    return v;
  }
  // Equipment has a stack size of 1, so a stored piece is never below its limit and Mergeable
  // turns it down; two equal pieces change places instead.
  static uint8_t StackOf(uint32_t typeId) {
    return CVLMCommon_Item::Sort(typeId) == CVLMCommon_Item::SORT_EQUIP ? 1 : 20;
  }
  // Asks only whether the target has any room, not whether everything fits; MergeOnto deals with
  // the excess. A target already at 20 fails the test, so the two stacks are swapped.
  static bool Mergeable(const Stored& from, const Stored& onto) {
    return from.typeId == onto.typeId && from.bound == onto.bound && onto.count < StackOf(onto.typeId);
  }
  uint8_t FirstFree() const {
    for (uint8_t s = 0; s < kOpen; ++s)
      if (m_Slots.count(s) == 0) return s;
    return kNone;
  }
  static uint8_t FirstFreeBag(World& world) {
    for (uint8_t s = 0; s < World::kBagSlots; ++s)
      if (world.Hero().bag.count(s) == 0) return s;
    return kNone;
  }
  // Moves or merges a onto b (either side a bag or a warehouse record); the rest stays in a.
  // True when a is used up.
  static bool MergeOnto(Stored& a, Stored& b) {
    // With 15 in a and 12 in b and a limit of 20, the total of 27 leaves 20 in b and 7 in a. When
    // everything fits, a.count is not set to zero, so the caller has to remove a on true.
    const unsigned stack = StackOf(b.typeId);
    const unsigned total = static_cast<unsigned>(a.count) + b.count;
    if (total > stack) {
      a.count = static_cast<uint8_t>(total - stack);
      b.count = static_cast<uint8_t>(stack);
      return false;
    }
    b.count = static_cast<uint8_t>(total);
    return true;
  }
  // The bag slot must be occupied, because at() throws on a missing key; both callers check with
  // count() first.
  Stored FromBag(World& world, uint8_t slot) {
    const World::BagItem& item = world.Hero().bag.at(slot);
    Stored s;
    s.id = item.id;
    s.typeId = item.typeId;
    s.count = item.count;
    // An item counts as bound if either the bag record or the flag remembered under its id says
    // so.
    s.bound = item.bound || (m_Bound.count(item.id) != 0 && m_Bound.at(item.id));
    return s;
  }
  // Overwrites whatever the bag slot held, so a caller that still needs the old item must copy it
  // beforehand.
  void ToBag(World& world, uint8_t slot, const Stored& s) {
    world.Hero().bag[slot] = World::BagItem{s.id, s.typeId, s.count, s.bound};
    m_Bound[s.id] = s.bound;
  }
  void Deposit(World& world, uint8_t bagSlot, uint8_t slot) {
    auto refuse = [&](const std::string& why) {
      world.Send(GameServer::Message(42, Bytes{bagSlot, kNone}));
      world.Say("world: a deposit refused: " + why + " (42, 255)");
    };
    if (world.Hero().bag.count(bagSlot) == 0) return refuse("bag slot " + std::to_string(bagSlot) + " is empty");
    // A request for 255 takes the lowest empty slot and does not look for a matching stack to fill
    // up.
    if (slot == kNone) slot = FirstFree();
    if (slot >= kOpen) return refuse("no free or no such warehouse slot");
    Stored item = FromBag(world, bagSlot);
    auto it = m_Slots.find(slot);
    std::string how;
    if (it == m_Slots.end()) {
      m_Slots[slot] = item;
      world.Hero().bag.erase(bagSlot);
      how = "moved";
    } else if (Mergeable(item, it->second)) {
      // The warehouse record is changed in place, but item is only a copy of the bag record, so
      // what is left over must be written back to the bag.
      if (MergeOnto(item, it->second)) world.Hero().bag.erase(bagSlot);
      else world.Hero().bag[bagSlot].count = item.count;
      how = "merged";
    } else {
      // The copy is needed because the next line overwrites the warehouse record the old item
      // lives in.
      const Stored old = it->second;
      it->second = item;
      ToBag(world, bagSlot, old);
      how = "swapped";
    }
    // Carries the slot actually used, so a request made with 255 learns where the item went.
    world.Send(GameServer::Message(42, Bytes{bagSlot, slot}));
    world.Say("world: bag slot " + std::to_string(bagSlot) + " deposited into warehouse slot " + std::to_string(slot) +
              ": " + how + " (42)");
  }
  void Withdraw(World& world, uint8_t slot, uint8_t bagSlot) {
    auto refuse = [&](const std::string& why) {
      world.Send(GameServer::Message(60, Bytes{slot, kNone}));
      world.Say("world: a withdrawal refused: " + why + " (60, 255)");
    };
    auto it = m_Slots.find(slot);
    if (slot >= kOpen || it == m_Slots.end()) return refuse("warehouse slot " + std::to_string(slot) + " is empty");
    if (bagSlot == kNone) bagSlot = FirstFreeBag(world);
    if (bagSlot >= World::kBagSlots) return refuse("no free or no such bag slot");
    // Copied before any change, since the map entry may be erased or overwritten below.
    Stored item = it->second;
    std::string how;
    if (world.Hero().bag.count(bagSlot) == 0) {
      ToBag(world, bagSlot, item);
      m_Slots.erase(it);
      how = "moved";
    } else {
      // Both stacks are copies here, so after a merge the warehouse count and the bag record each
      // have to be stored again.
      Stored onto = FromBag(world, bagSlot);
      if (Mergeable(item, onto)) {
        if (MergeOnto(item, onto)) m_Slots.erase(it);
        else it->second.count = item.count;
        ToBag(world, bagSlot, onto);
        how = "merged";
      } else {
        it->second = onto;
        ToBag(world, bagSlot, item);
        how = "swapped";
      }
    }
    world.Send(GameServer::Message(60, Bytes{slot, bagSlot}));
    world.Say("world: warehouse slot " + std::to_string(slot) + " withdrawn into bag slot " + std::to_string(bagSlot) +
              ": " + how + " (60)");
  }
  void Move(World& world, uint8_t from, uint8_t to) {
    auto it = m_Slots.find(from);
    if (from >= kOpen || to >= kOpen || it == m_Slots.end()) {
      world.Send(GameServer::Message(104, Bytes{from, kNone}));
      world.Say("world: a warehouse move refused (104, 255)");
      return;
    }
    std::string how = "kept";
    // Without this test a stack of 8 moved onto itself would merge with itself and then be erased,
    // losing the item. The request is still answered as a success.
    if (from != to) {
      auto onto = m_Slots.find(to);
      if (onto == m_Slots.end()) {
        // Inserting into a std::map leaves its iterators valid, so it still points at the source
        // record.
        m_Slots[to] = it->second;
        m_Slots.erase(from);
        how = "moved";
      } else if (Mergeable(it->second, onto->second)) {
        if (MergeOnto(it->second, onto->second)) m_Slots.erase(from);
        how = "merged";
      } else {
        std::swap(it->second, onto->second);
        how = "swapped";
      }
    }
    world.Send(GameServer::Message(104, Bytes{from, to}));
    world.Say("world: warehouse slot " + std::to_string(from) + " onto " + std::to_string(to) + ": " + how + " (104)");
  }
  void Split(World& world, uint8_t slot, uint8_t count) {
    auto it = m_Slots.find(slot);
    const uint8_t free = FirstFree();
    // The count must be below the stack's own, so at least one piece stays behind: 5 off 12 leaves
    // 7, while 12 off 12 is refused. A refusal is only logged and sends no message. No range check
    // on slot is needed, as only keys below kOpen are ever stored.
    if (it == m_Slots.end() || count == 0 || count >= it->second.count || free == kNone) {
      world.Say("world: a warehouse split refused (86)");
      return;
    }
    it->second.count = static_cast<uint8_t>(it->second.count - count);
    Stored part = it->second;
    // The new stack needs its own id, while type and bound flag carry over from the copied record.
    part.id = m_dwNextID++;
    part.count = count;
    m_Slots[free] = part;
    world.Send(GameServer::Message(86, Bytes{slot, count}));
    GameServer::Item rec;
    rec.id = part.id;
    rec.typeId = part.typeId;
    rec.container = kContainer;
    rec.slot = free;
    rec.count = count;
    rec.bound = part.bound ? 1 : 0;
    world.Send(GameServer::HeroItems({rec}));
    world.Say("world: warehouse slot " + std::to_string(slot) + " split by " + std::to_string(count) + " into slot " +
              std::to_string(free) + " (86, 396)");
  }
  void MoneyIn(World& world, uint32_t amount) {
    // Zero is rejected before Pay is called, and the kept sum grows only once Pay has succeeded.
    if (amount == 0 || !world.Pay(amount)) return world.Say("world: a money deposit refused (53)");
    m_dwMoney += amount;
    Bytes body;
    Append32(body, amount);
    world.Send(GameServer::Message(53, body));
    world.Say("world: " + std::to_string(amount) + " money into the warehouse, " + std::to_string(m_dwMoney) +
              " kept (53)");
  }
  void MoneyOut(World& world, uint32_t amount) {
    // The upper limit keeps the unsigned subtraction below from wrapping around.
    if (amount == 0 || amount > m_dwMoney) return world.Say("world: a money withdrawal refused (91)");
    m_dwMoney -= amount;
    world.Hero().money += amount;
    // Sends the hero's new total, whereas the 91 that follows carries just the amount withdrawn.
    world.Send(HeroAttr(world.Role(), kMoneyCode, world.Hero().money));
    Bytes body;
    Append32(body, amount);
    world.Send(GameServer::Message(91, body));
    world.Say("world: " + std::to_string(amount) + " money out of the warehouse, " + std::to_string(m_dwMoney) +
              " kept (91)");
  }

  // Holds occupied slots only: a missing key means an empty slot, so emptying one means erasing
  // its entry, not zeroing the count.
  std::map<uint8_t, Stored> m_Slots;
  // Keyed by item id and written by ToBag; entries stay until the next role choice, even after the
  // item leaves the bag.
  std::map<uint32_t, bool> m_Bound;  // the bound flag of items that were in the warehouse
  uint32_t m_dwMoney = 0;
  uint32_t m_dwNextID = 890001;
};

}  // namespace

// Storage sits in an unnamed namespace, so other source files can create it only through this
// function.
std::unique_ptr<WorldFeature> MakeStorageFeature() { return std::unique_ptr<WorldFeature>(new Storage()); }

}  // namespace tzt
