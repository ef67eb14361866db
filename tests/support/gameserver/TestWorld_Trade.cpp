// The world's player trade with the passer-by: the trade phrase in the chat has the passer-by
// ask the hero to trade (116 with its name); the hero's answer (20) opens the trade (20
// accepted with the passer-by's name) and the passer-by offers a sword and three potions
// (396 into container 6, slots 0 and 1) and money (68 on its side). The hero's put (30: bag slot, trade slot or 255) is
// answered with the slot taken (30), after which the passer-by locks (33 action 1); taking
// back (58), swapping (120) and money (68) are echoed. The hero's confirm (33 action 2) once
// both sides are locked finishes the trade (365 result 0): the offered bag items leave the
// hero's records and the sword and the potions take the first free bag slots in that order,
// as the client moves them; a
// cancel (33 action 3) ends it (33 action 3). A request by name (116) to the passer-by opens
// the trade at once; any other name is refused (401 reason 0).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

// Reads little-endian 16-bit units from byte offset at, so EF 8D becomes U+8DEF. It stops at a
// zero unit, after the given number of units or at the end of the message, where a lone last byte
// is ignored.
std::u16string TradeTextAt(const GameMessage& msg, size_t at, size_t units) {
  std::u16string text;
  for (size_t i = at; i + 1 < msg.bytes.size() && text.size() < units; i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

// The low byte comes first: F4 01 00 00 gives 500. The cast before the shift keeps a high fourth
// byte out of signed arithmetic.
uint32_t TradeU32(const GameMessage& msg, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
  return v;
}

// One trade at a time: an ask or a request by name leads to Open, puts and changes fill or reorder
// m_Own, and a confirm with both locks set moves the goods. The hero's bag stays untouched until
// that confirm.
class Trade : public WorldFeature {
public:
  static constexpr uint32_t kSwordType = 501001;
  // The item ids are used twice, in the offer shown by Open and in the bag records written on the
  // confirm, so both places must keep using the same constants.
  static constexpr uint32_t kSwordID = 880001;
  static constexpr uint32_t kPotionType = 301001;
  static constexpr uint32_t kPotionID = 880002;
  static constexpr uint8_t kPotions = 3;
  static constexpr uint32_t kPartnerMoney = 500;
  static constexpr uint8_t kSlots = 21;
  static const std::u16string& TradePhrase() {
    static const std::u16string text = u"交易吧";
    return text;
  }
  static const std::u16string& PartnerName() {
    static const std::u16string text = u"路人";
    return text;
  }

  const char* Name() const override { return "trade"; }
  std::vector<uint16_t> Requests() const override { return {20, 30, 33, 58, 68, 116, 120}; }
  void OnRoleChosen(World&) override { Reset(); }

  // The phrase may stand anywhere in the chat line. False means the line was not taken here, which
  // is also the result while the passer-by is absent.
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(TradePhrase()) == std::u16string::npos || !world.PasserbyHere()) return false;
    Bytes body;
    AppendText(body, PartnerName());
    world.Send(GameServer::Message(116, body));
    m_bAsked = true;
    world.Say("world: chat 124 with the trade phrase: the passer-by asks to trade (116)");
    return true;
  }

  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case 20:
        if (!m_bAsked) return world.Say("world: a trade answer without a request is ignored (20)");
        // Any answer uses up the ask, so a second 20 is ignored until the passer-by asks again.
        m_bAsked = false;
        if (U8At(msg, 4) == 0) return world.Say("world: the hero refuses the passer-by's trade (20)");
        Open(world);
        break;
      case 116: {
        const std::u16string name = TradeTextAt(msg, 4, 10);
        if (name != PartnerName() || !world.PasserbyHere()) {
          world.Send(GameServer::Message(401, {0}));
          world.Say("world: a trade request to " + Utf8(name) + " is refused (401 reason 0)");
          return;
        }
        // Needs no earlier ask. Open resets first, so a request during a running trade starts it
        // afresh with empty slots.
        Open(world);
        break;
      }
      case 30: Put(world, U8At(msg, 4), U8At(msg, 5)); break;
      case 58: {
        const uint8_t slot = U8At(msg, 4);
        // The range check must come before m_Own is indexed. A negative entry is an empty slot,
        // with nothing to take back.
        if (!m_bOpen || slot >= kSlots || m_Own[slot] < 0) return world.Say("world: trade take-back refused (58)");
        m_Own[slot] = -1;
        world.Send(GameServer::Message(58, {slot}));
        Unlock();
        world.Say("world: trade slot " + std::to_string(slot) + " taken back (58)");
        break;
      }
      case 120: {
        const uint8_t a = U8At(msg, 4), b = U8At(msg, 5);
        if (!m_bOpen || a >= kSlots || b >= kSlots) return world.Say("world: trade swap refused (120)");
        // Empty slots may take part: with bag slot 4 in trade slot 0 and trade slot 1 empty,
        // swapping 0 and 1 just moves the item.
        std::swap(m_Own[a], m_Own[b]);
        world.Send(GameServer::Message(120, {a, b, 1}));
        Unlock();
        world.Say("world: trade slots " + std::to_string(a) + " and " + std::to_string(b) + " swapped (120)");
        break;
      }
      case 68: {
        if (!m_bOpen) return;
        Bytes body;
        Append32(body, TradeU32(msg, 4));
        // The last byte of 68 names the side: 1 for the hero here, 0 for the passer-by in Open.
        // The amount is only echoed, not stored.
        Append8(body, 1);
        world.Send(GameServer::Message(68, body));
        Unlock();
        world.Say("world: the hero offers " + std::to_string(TradeU32(msg, 4)) + " money (68)");
        break;
      }
      default: Action(world, U8At(msg, 4)); break;
    }
  }

private:
  void Reset() {
    m_bAsked = m_bOpen = m_bHeroLocked = m_bPartnerLocked = false;
    for (int& s : m_Own) s = -1;
  }
  // A changed offer voids both locks. Only Put sets the passer-by's lock again, so after a
  // take-back, swap or money change another put must come before a confirm can succeed.
  void Unlock() { m_bHeroLocked = m_bPartnerLocked = false; }
  void Open(World& world) {
    // Clears the slots of an earlier trade, which would otherwise still count as offered.
    Reset();
    m_bOpen = true;
    Bytes body;
    Append8(body, 1);
    AppendText(body, PartnerName());
    world.Send(GameServer::Message(20, body));
    GameServer::Item sword;
    sword.id = kSwordID;
    sword.typeId = kSwordType;
    sword.container = 6;
    sword.slot = 0;
    GameServer::Item potions;
    potions.id = kPotionID;
    potions.typeId = kPotionType;
    potions.container = 6;
    potions.slot = 1;
    potions.count = kPotions;
    world.Send(GameServer::HeroItems({sword, potions}));
    Bytes money;
    Append32(money, kPartnerMoney);
    Append8(money, 0);
    world.Send(GameServer::Message(68, money));
    world.Say("world: the trade with the passer-by is open (20); it offers a sword and " + std::to_string(kPotions) +
              " potions (396 container 6) and " +
              std::to_string(kPartnerMoney) + " money (68)");
  }
  void Put(World& world, uint8_t bagSlot, uint8_t tradeSlot) {
    const auto bag = world.Hero().bag;
    bool offered = false;
    // A bag slot may be offered only once. Empty entries are -1 and can't equal an unsigned bag
    // slot.
    for (int s : m_Own) offered = offered || s == bagSlot;
    // 255 asks for the first free trade slot. If all are taken it stays 255, which fails the range
    // check below and is refused.
    if (tradeSlot == 255)
      for (uint8_t s = 0; s < kSlots && tradeSlot == 255; ++s)
        if (m_Own[s] < 0) tradeSlot = s;
    if (!m_bOpen || bag.count(bagSlot) == 0 || offered || tradeSlot >= kSlots) {
      world.Send(GameServer::Message(30, {bagSlot, 255}));
      world.Say("world: the trade put of bag slot " + std::to_string(bagSlot) + " is refused (30 with 255)");
      return;
    }
    m_Own[tradeSlot] = bagSlot;
    world.Send(GameServer::Message(30, {bagSlot, tradeSlot}));
    Unlock();
    world.Say("world: bag slot " + std::to_string(bagSlot) + " offered in trade slot " + std::to_string(tradeSlot) +
              " (30)");
    // Must follow Unlock, which would clear it. The hero's own lock stays off, so he has to lock
    // after his last put.
    m_bPartnerLocked = true;
    world.Send(GameServer::Message(33, {1}));
    world.Say("world: the passer-by locks its offer (33 action 1)");
  }
  void Action(World& world, uint8_t action) {
    if (!m_bOpen) return world.Say("world: a trade action without a trade is ignored (33)");
    switch (action) {
      case 1:
        m_bHeroLocked = true;
        world.Say("world: the hero locks its offer (33 action 1)");
        break;
      case 2: {
        if (!m_bHeroLocked || !m_bPartnerLocked) return world.Say("world: a confirm before both locks is ignored (33)");
        // A reference, unlike the copy in Put, because the hero's records are changed here.
        auto& bag = world.Hero().bag;
        // Offered items leave before the search for room, so their slots can be reused: with bag
        // slots 0, 1 and 2 full and 1 offered, the sword goes into 1 and the potions into 3.
        for (int s : m_Own)
          if (s >= 0) bag.erase(static_cast<uint8_t>(s));
        uint8_t free = 0;
        while (free < World::kBagSlots && bag.count(free) != 0) ++free;
        // Kept for the log, since the second search moves free onward past the sword.
        const uint8_t swordSlot = free;
        if (free < World::kBagSlots) bag[free] = World::BagItem{kSwordID, kSwordType, 1};
        while (free < World::kBagSlots && bag.count(free) != 0) ++free;
        if (free < World::kBagSlots) bag[free] = World::BagItem{kPotionID, kPotionType, kPotions};
        m_bOpen = false;
        world.Send(GameServer::Message(365, {0}));
        world.Say("world: the trade is done: the sword into bag slot " + std::to_string(swordSlot) + ", the potions into " +
                  std::to_string(free) + " (365 result 0)");
        Reset();
        break;
      }
      // Nothing has to be given back, as an offer only notes bag slot numbers.
      case 3:
        world.Send(GameServer::Message(33, {3}));
        world.Say("world: the trade is cancelled (33 action 3)");
        Reset();
        break;
      default: world.Say("world: trade action " + std::to_string(action) + " ignored"); break;
    }
  }

  bool m_bAsked = false;
  bool m_bOpen = false;
  bool m_bHeroLocked = false;
  bool m_bPartnerLocked = false;
  // Index is the trade slot, value the bag slot offered there, or -1 for none. The list must grow
  // with kSlots, or the added entries would start at 0, a real bag slot.
  int m_Own[kSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

}  // namespace

// The class is local to this source, so other code gets it only through this function.
std::unique_ptr<WorldFeature> MakeTradeFeature() { return std::unique_ptr<WorldFeature>(new Trade()); }

}  // namespace tzt
