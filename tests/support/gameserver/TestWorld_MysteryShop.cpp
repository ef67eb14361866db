// The mystery shop of the shop NPC (900011): its option "神秘商店" opens the shop (719) with
// six offers (577: the seconds to the next renewal, the sold bits, then each offer's count,
// type and price in money of type 0). A purchase (341: offer slot) pays the price (693),
// puts the goods into the bag (396) and marks the offer sold (431 slot, result 0); a sold or
// unknown slot, a full bag or too little money is refused and logged. The renewal (79 with
// value 1, the confirm box's OK) uses up one renewal item of the bag (34), lays out the
// offers anew, none sold (577), and answers 399 with result 0; without a renewal item it
// answers 399 with result 1; any other value is refused with 79 (its one byte unread, but
// the message is five bytes long both ways). Closing (55) answers 55. The first opening
// after the role was chosen gives the hero one renewal item (396, bound) when it holds none:
// the demo's renewal item is the generated tables' (entry 1 of the configuration's item list).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class MysteryShop : public WorldFeature {
public:
  static constexpr uint32_t kShopNpc = 900011;
  static constexpr uint32_t kOption = 4;
  static constexpr uint8_t kKind = 9;
  static constexpr uint8_t kOffers = 6;
  static constexpr uint32_t kRefreshSeconds = 3661;
  static constexpr uint32_t kRenewItem = 318001;

  struct Offer {
    uint8_t count;
    uint32_t typeId;
    uint32_t price;
  };

  const char* Name() const override { return "mysteryshop"; }
  std::vector<uint16_t> Requests() const override { return {341, 79, 55}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_dwSold = 0;
    m_dwRound = 0;
    m_bGiven = false;
  }
  void Install(World& world) override {
    World::Option open;
    open.kind = kKind;
    open.id = kOption;
    open.text = u"神秘商店";
    open.onChoice = [this](World& w, const World::Npc&, double) {
      if (!m_bGiven && RenewSlot(w) < 0) {
        const int slot = w.PutInBag(kRenewItem, 1, 0, 0, true);
        if (slot >= 0) w.Say("world: a renewal item given into bag slot " + std::to_string(slot) + " (396)");
      }
      m_bGiven = true;
      w.Send(GameServer::Message(719, Bytes{}));
      SendOffers(w);
      w.Say("world: the mystery shop opened with " + std::to_string(kOffers) + " offers (719, 577)");
    };
    world.AddOption(kShopNpc, open);
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 341: Buy(world, U8At(msg, 4)); break;
      case 79:
        if (U8At(msg, 4) != 1) {
          world.Send(GameServer::Message(79, Bytes{0}));
          return world.Say("world: the mystery shop's renewal declined (79)");
        }
        {
          const int slot = RenewSlot(world);
          if (slot < 0) {
            world.Send(GameServer::Message(399, Bytes{1}));
            return world.Say("world: the mystery shop's renewal refused: no renewal item (399 result 1)");
          }
          world.TakeFromBag(static_cast<uint8_t>(slot));
          const auto it = world.Hero().bag.find(static_cast<uint8_t>(slot));
          Bytes left{2, static_cast<uint8_t>(slot), 1, 0};
          Append32(left, it != world.Hero().bag.end() ? it->second.count : 0u);
          world.Send(GameServer::Message(34, left));
          world.Say("world: a renewal item of bag slot " + std::to_string(slot) + " used up (34)");
        }
        ++m_dwRound;
        m_dwSold = 0;
        SendOffers(world);
        world.Send(GameServer::Message(399, Bytes{0}));
        world.Say("world: the mystery shop's offers renewed (577, 399)");
        break;
      case 55:
        world.Send(GameServer::Message(55, Bytes{}));
        world.Say("world: the mystery shop closed (55)");
        break;
      default: break;
    }
  }

private:
  // The bag slot of a renewal item, or -1.
  static int RenewSlot(World& world) {
    for (const auto& entry : world.Hero().bag)
      if (entry.second.typeId == kRenewItem) return entry.first;
    return -1;
  }
  // The potion and the hat by turns, the round shifting which comes first.
  Offer OfferAt(uint8_t slot) const {
    const bool potion = (slot + m_dwRound) % 2 == 0;
    return potion ? Offer{5, World::kDropType, 30u + slot} : Offer{1, 501001, 200u + 10u * slot};
  }
  void SendOffers(World& world) const {
    Bytes body;
    Append32(body, kRefreshSeconds);
    Append32(body, m_dwSold);
    Append8(body, kOffers);
    for (uint8_t s = 0; s < kOffers; ++s) {
      const Offer o = OfferAt(s);
      Append8(body, o.count);
      Append8(body, 0);
      Append8(body, 0);
      Append8(body, 0);
      Append32(body, o.typeId);
      Append32(body, o.price);
    }
    world.Send(GameServer::Message(577, body));
  }
  void Buy(World& world, uint8_t slot) {
    if (slot >= kOffers || (m_dwSold >> slot & 1u) != 0)
      return world.Say("world: a mystery purchase refused: slot " + std::to_string(slot) + " (341)");
    if (world.Hero().bag.size() >= World::kBagSlots) return world.Say("world: a mystery purchase refused: the bag is full (341)");
    const Offer o = OfferAt(slot);
    if (!world.Pay(o.price)) return world.Say("world: a mystery purchase refused: too little money (341)");
    const int bagSlot = world.PutInBag(o.typeId, o.count, 0);
    m_dwSold |= 1u << slot;
    world.Send(GameServer::Message(431, Bytes{slot, 0}));
    world.Say("world: mystery offer " + std::to_string(slot) + " bought into bag slot " + std::to_string(bagSlot) +
              " (693, 396, 431)");
  }

  uint32_t m_dwSold = 0;
  uint32_t m_dwRound = 0;
  bool m_bGiven = false;  // the renewal item of the first opening given
};

}  // namespace

std::unique_ptr<WorldFeature> MakeMysteryShopFeature() { return std::unique_ptr<WorldFeature>(new MysteryShop()); }

}  // namespace tzt
