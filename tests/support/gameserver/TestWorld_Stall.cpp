// The world's stalls. The hero's own stall: the stall request (70 with its name) opens it
// (70 with the name, the hero's id and place); a put (35: bag slot, stall slot or 255,
// price) is answered with the slot taken (35), after which the passer-by buys one piece
// (the sale record 475, then 118 with the new count, or 0 for the last unit); a re-price
// (118 operation 1) and a take-off (118 operation 2) are answered in kind; a rename (12) and
// the close (62) are told back. The passer-by's stall: the stall phrase in the chat has it
// open a stall (70 under its id) a few steps from the hero, within the stall range, where
// it stands until the hero leaves its view; the hero gets its purse of the stall's currency
// (693, money of type 1). The hero's look at it (16) opens the view (16) with its goods (396
// into container 5) and their prices (521); a purchase (88: item id, unit price, count) is
// checked against the stall's own price, goods and the purse, the pieces go into the bag
// (396), the purse pays (693) and the purchase is answered (88); leaving the view (3) is
// answered (3) and the passer-by packs up (62) and walks on.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

uint32_t StallU32(const GameMessage& msg, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
  return v;
}

std::u16string StallTextAt(const GameMessage& msg, size_t at, size_t units) {
  std::u16string text;
  for (size_t i = at; i + 1 < msg.bytes.size() && text.size() < units; i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

class Stall : public WorldFeature {
public:
  static constexpr uint8_t kSlots = 28;
  static constexpr size_t kNameUnits = 65;
  static constexpr uint32_t kGoodsType = 301001;  // the passer-by sells potions
  static constexpr uint32_t kGoodsID = 880101;
  static constexpr uint8_t kGoodsCount = 5;
  static constexpr uint32_t kGoodsPrice = 20;
  static constexpr uint32_t kPurse = 500;      // the hero's money of type 1 in this world
  static constexpr float kStallAside = 3.0f;   // the passer-by's stall from the hero (x)
  static const std::u16string& StallPhrase() {
    static const std::u16string text = u"摆摊吧";
    return text;
  }
  static const std::u16string& PasserbyStallName() {
    static const std::u16string text = u"路人的小摊";
    return text;
  }

  const char* Name() const override { return "stall"; }
  std::vector<uint16_t> Requests() const override { return {3, 12, 16, 35, 62, 70, 88, 118}; }
  void OnRoleChosen(World&) override { Reset(); }

  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    if (text.find(StallPhrase()) == std::u16string::npos || !world.PasserbyHere()) return false;
    m_bPasserbyStall = true;
    m_byGoodsLeft = kGoodsCount;
    float x = 0, z = 0;
    world.HeroAt(now, x, z);
    x = x + kStallAside <= World::kMapSize - 1.0f ? x + kStallAside : x - kStallAside;
    world.HoldPasserby(x, z);
    world.Send(Opened(PasserbyStallName(), World::kPasserby, x, z));
    world.Send(Purse(world.Role(), m_dwPurse));
    world.Say("world: chat 124 with the stall phrase: the passer-by opens a stall at " + std::to_string(x) + ", " +
              std::to_string(z) + " (70); the hero's purse " + std::to_string(m_dwPurse) + " (693)");
    return true;
  }

  void OnRequest(World& world, const GameMessage& msg, double now) override {
    switch (msg.type) {
      case 70: {
        const std::u16string name = StallTextAt(msg, 4, kNameUnits - 1);
        if (m_bOwnOpen || name.empty()) return world.Say("world: the stall request is refused (70)");
        m_bOwnOpen = true;
        float x = 0, z = 0;
        world.HeroAt(now, x, z);
        world.Send(Opened(name, world.Role(), x, z));
        world.Say("world: the hero's stall " + Utf8(name) + " is open (70)");
        break;
      }
      case 35: Put(world, U8At(msg, 4), U8At(msg, 5), StallU32(msg, 6)); break;
      case 118: Change(world, U8At(msg, 4), U8At(msg, 5), StallU32(msg, 6)); break;
      case 12: {
        if (!m_bOwnOpen) return world.Say("world: a rename without a stall is ignored (12)");
        Bytes body;
        Append32(body, world.Role());
        AppendText(body, StallTextAt(msg, 8, kNameUnits - 1));
        world.Send(GameServer::Message(12, body));
        world.Say("world: the hero's stall is renamed (12)");
        break;
      }
      case 62: {
        if (!m_bOwnOpen) return world.Say("world: a close without a stall is ignored (62)");
        Bytes body;
        Append32(body, world.Role());
        world.Send(GameServer::Message(62, body));
        ResetOwn();
        world.Say("world: the hero's stall is closed (62)");
        break;
      }
      case 16: View(world, StallU32(msg, 4)); break;
      case 88: Buy(world, StallU32(msg, 4), StallU32(msg, 8), U8At(msg, 12)); break;
      default: {  // 3
        m_bViewing = false;
        world.Send(GameServer::Message(3, {}));
        if (m_bPasserbyStall) {
          m_bPasserbyStall = false;
          Bytes body;
          Append32(body, World::kPasserby);
          world.Send(GameServer::Message(62, body));
          world.ReleasePasserby();
        }
        world.Say("world: the hero leaves the passer-by's stall (3), which packs up (62)");
        break;
      }
    }
  }

private:
  struct OwnSlot {
    int bagSlot = -1;
    uint32_t price = 0;
  };

  // 693 of the hero: money of type 1 (attribute code 55).
  static Bytes Purse(uint32_t role, uint32_t money) {
    Bytes body;
    Append32(body, role);
    Append32(body, World::kHeroType);
    Append32(body, role);
    Append8(body, 0);
    Append8(body, 1);
    Append8(body, 55);
    Append32(body, money);
    return GameServer::Message(693, body);
  }
  static Bytes Opened(const std::u16string& name, uint32_t owner, float x, float z) {
    Bytes body;
    AppendField(body, name, kNameUnits);
    Append32(body, owner);
    AppendF(body, x);
    AppendF(body, z);
    return GameServer::Message(70, body);
  }
  void Reset() {
    ResetOwn();
    m_bPasserbyStall = m_bViewing = false;
    m_byGoodsLeft = kGoodsCount;
    m_dwPurse = kPurse;
  }
  void ResetOwn() {
    m_bOwnOpen = false;
    for (OwnSlot& s : m_Own) s = OwnSlot();
  }
  void SlotChanged(World& world, uint8_t slot, uint8_t change, uint32_t value) {
    Bytes body;
    Append8(body, slot);
    Append8(body, change);
    Append32(body, value);
    Append32(body, world.Role());
    world.Send(GameServer::Message(118, body));
  }
  void Put(World& world, uint8_t bagSlot, uint8_t slot, uint32_t price) {
    auto& bag = world.Hero().bag;
    bool offered = false;
    for (const OwnSlot& s : m_Own) offered = offered || s.bagSlot == bagSlot;
    if (slot == 255)
      for (uint8_t s = 0; s < kSlots && slot == 255; ++s)
        if (m_Own[s].bagSlot < 0) slot = s;
    if (!m_bOwnOpen || bag.count(bagSlot) == 0 || offered || slot >= kSlots || m_Own[slot].bagSlot >= 0 || price == 0)
      return world.Say("world: the stall put of bag slot " + std::to_string(bagSlot) + " is refused (35)");
    m_Own[slot] = OwnSlot{bagSlot, price};
    Bytes body;
    Append8(body, bagSlot);
    Append8(body, slot);
    Append32(body, price);
    world.Send(GameServer::Message(35, body));
    world.Say("world: bag slot " + std::to_string(bagSlot) + " on stall slot " + std::to_string(slot) + " at " +
              std::to_string(price) + " (35)");
    // The passer-by buys one piece at once.
    if (!world.PasserbyHere()) return;
    World::BagItem& item = bag[bagSlot];
    const uint8_t left = static_cast<uint8_t>(item.count > 1 ? item.count - 1 : 0);
    Bytes sale;  // the record first: the stall slot still names the item
    Append32(sale, World::kPasserby);
    Append8(sale, slot);
    Append32(sale, price);
    Append8(sale, 1);
    world.Send(GameServer::Message(475, sale));
    SlotChanged(world, slot, 0, left);
    if (left == 0) {
      bag.erase(bagSlot);
      m_Own[slot] = OwnSlot();
    } else {
      item.count = left;
    }
    world.Say("world: the passer-by buys one piece of stall slot " + std::to_string(slot) + ", " +
              std::to_string(left) + " left (475, 118)");
  }
  void Change(World& world, uint8_t slot, uint8_t operation, uint32_t price) {
    if (!m_bOwnOpen || slot >= kSlots || m_Own[slot].bagSlot < 0)
      return world.Say("world: a stall change of an empty slot is ignored (118)");
    if (operation == 1 && price != 0) {
      m_Own[slot].price = price;
      SlotChanged(world, slot, 1, price);
      world.Say("world: stall slot " + std::to_string(slot) + " re-priced at " + std::to_string(price) + " (118)");
    } else if (operation == 2) {
      m_Own[slot] = OwnSlot();
      SlotChanged(world, slot, 2, 0);
      world.Say("world: stall slot " + std::to_string(slot) + " taken off (118)");
    } else {
      world.Say("world: stall operation " + std::to_string(operation) + " ignored (118)");
    }
  }
  void View(World& world, uint32_t owner) {
    if (owner != World::kPasserby || !m_bPasserbyStall || !world.PasserbyHere())
      return world.Say("world: no stall to look at (16)");
    m_bViewing = true;
    Bytes body;
    Append32(body, owner);
    world.Send(GameServer::Message(16, body));
    std::vector<GameServer::Item> goods;
    if (m_byGoodsLeft != 0) {
      GameServer::Item potion;
      potion.id = kGoodsID;
      potion.typeId = kGoodsType;
      potion.container = 5;
      potion.slot = 0;
      potion.count = m_byGoodsLeft;
      goods.push_back(potion);
      world.Send(GameServer::HeroItems(goods));
    }
    Bytes prices;
    Append8(prices, 1);
    Append8(prices, 0);
    Append32(prices, kGoodsPrice);
    world.Send(GameServer::Message(521, prices));
    world.Say("world: the hero looks at the passer-by's stall (16, 396 container 5, 521)");
  }
  void Buy(World& world, uint32_t id, uint32_t price, uint8_t count) {
    // The price the client showed is checked against the stall's own: a purchase at another
    // price, of goods not on the stall or of more than are left is refused.
    if (!m_bViewing || id != kGoodsID || count == 0 || count > m_byGoodsLeft || price != kGoodsPrice ||
        static_cast<uint64_t>(price) * count > m_dwPurse)
      return world.Say("world: the purchase is refused (88)");
    if (world.PutInBag(kGoodsType, count, 0) < 0) return world.Say("world: the purchase finds no bag room (88)");
    m_byGoodsLeft = static_cast<uint8_t>(m_byGoodsLeft - count);
    m_dwPurse -= price * count;
    world.Send(Purse(world.Role(), m_dwPurse));
    Bytes body;
    Append32(body, id);
    Append32(body, 0);
    Append8(body, count);
    world.Send(GameServer::Message(88, body));
    world.Say("world: the hero buys " + std::to_string(count) + " from the passer-by's stall, " +
              std::to_string(m_byGoodsLeft) + " left (88)");
  }

  bool m_bOwnOpen = false;
  bool m_bPasserbyStall = false;
  bool m_bViewing = false;
  uint8_t m_byGoodsLeft = kGoodsCount;
  uint32_t m_dwPurse = kPurse;
  OwnSlot m_Own[kSlots];
};

}  // namespace

std::unique_ptr<WorldFeature> MakeStallFeature() { return std::unique_ptr<WorldFeature>(new Stall()); }

}  // namespace tzt
