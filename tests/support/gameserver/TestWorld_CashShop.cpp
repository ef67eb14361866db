// The cash shop of the scripted world: the hero's account holds 1000 in cash (572 on entering
// the world). A purchase (407: u32 mall row, u32 unit price, u16 count) is priced by the
// world's own list of the demo mall's rows (the potion, row 2, at 20; the hat, row 3, at 50),
// never by the price the client sent: the cash is taken (572), the goods go into the bag
// (396) and the answer is 603 code 8 (bought); 603 code 10 for too little cash, 9 for a full
// bag, 11 for a row the world does not sell.
//
// The exchange of cash against game money: opening its window (353) brings the hero's
// holdings in the exchange and own order (442: 100 cash and 5000 game money held, buying
// cash at 12 a piece, 10 of them) and the offer lists (385: three first offers, two second);
// the query (209) sends the offers again; cancelling the own order (291) leaves none (442);
// closing (434) is only reported.
//
// Gifts: on entering the world the hero has one gift waiting (393: two potions from the
// passer-by, three days to take it); accepting it (81: the gift's number) puts it into the bag
// (396) and answers 81 with the number. The recipient query (350) finds only the passer-by
// ("900002-0": 545 with its id, type, level and name; any other id 660); a gift to it (390:
// u32 recipient, u32 mall row, u32 unit price shown, u8 count) is charged at the world's own
// price (572), never at the price sent.
//
// Recharge rewards: on entering the world the hero's recharge gift shows progress 1 on its
// first tier (244) and the account has recharged 150 (227). A claim of a recharge gift tier
// (400: u8 spending, u8 tier) is paid once per tier (360 code 0, else code 1); a claim of a
// recharge award tier (384: u8 tier) is paid once when the 150 reach its threshold of 100 a
// tier (519 code 0; claimed before 5, not reached 3).
//
// The cash market's orders (320 buying, 433 selling cash: u32 unit price, u32 quantity): with
// an own order open the world refuses (430 / 543 code 3); a sale of more cash than the account
// holds is refused (543 code 4); otherwise the order becomes the own order (442), a sale takes
// its cash from the account into the exchange (572), and the answer is 430 / 543 code 0.
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class CashShop : public WorldFeature {
public:
  static constexpr uint32_t kStartCash = 1000;
  static constexpr uint32_t kHat = 501001;

  const char* Name() const override { return "cashshop"; }
  std::vector<uint16_t> Requests() const override { return {407, 353, 434, 209, 291, 320, 433, 350, 390, 81, 400, 384}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_Cash = kStartCash;
    m_Sent = false;
    m_bOrder = true;
    m_OrderSide = 1;
    m_OrderPrice = 12;
    m_OrderQuantity = 10;
    m_bGiftWaiting = true;
    m_PaidGift.clear();
    m_PaidAward.clear();
  }
  void OnEnterMap(World& world, uint32_t map, double now) override {
    (void)map;
    (void)now;
    if (m_Sent) return;
    m_Sent = true;
    SendCash(world);
    world.Say("world: the account holds " + std::to_string(m_Cash) + " in cash (572)");
    {
      Bytes progress;
      Append32(progress, 0);
      Append32(progress, 1);
      Append8(progress, 0);
      world.Send(GameServer::Message(244, progress));
      Bytes recharge;
      Append32(recharge, kRecharged);
      world.Send(GameServer::Message(227, recharge));
      world.Say("world: the recharge gift's first tier shows 1 (244), the account recharged " +
                std::to_string(kRecharged) + " (227)");
    }
    if (m_bGiftWaiting) {
      Bytes body;
      Append32(body, World::kDropType);
      Append32(body, static_cast<uint32_t>(std::time(nullptr)) + 3 * 86400);
      for (uint8_t v : {uint8_t(0), uint8_t(2), kGiftNumber, uint8_t(0)}) Append8(body, v);
      AppendField(body, u"路人", 10);
      world.Send(GameServer::Message(393, body));
      world.Say("world: a gift from the passer-by waits for the hero (393)");
    }
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 353:
        SendExchangeData(world);
        SendOffers(world);
        world.Say("world: the exchange opened: holdings and own order (442), offers (385)");
        return;
      case 434: world.Say("world: the exchange closed"); return;
      case 209:
        SendOffers(world);
        world.Say("world: the exchange's offers sent again (385)");
        return;
      case 291:
        m_bOrder = false;
        SendExchangeData(world);
        world.Say("world: the own exchange order cancelled (442)");
        return;
      case 320:
      case 433: TakeOrder(world, msg); return;
      case 350: FindRecipient(world, msg); return;
      case 390: TakeGift(world, msg); return;
      case 81: AcceptGift(world, msg); return;
      case 400: {
        if (msg.bytes.size() < 6) return;
        const uint8_t spending = U8At(msg, 4), tier = U8At(msg, 5);
        const bool paid = tier < 4 && m_PaidGift.insert(spending * 4u + tier).second;
        world.Send(GameServer::Message(360, Bytes{spending, uint8_t(paid ? 0 : 1), tier}));
        world.Say("world: recharge gift tier " + std::to_string(tier) + (paid ? " paid (360 code 0)" : " refused (360 code 1)"));
        return;
      }
      case 384: {
        if (msg.bytes.size() < 5) return;
        const uint8_t tier = U8At(msg, 4);
        uint8_t code = 0;
        if (tier >= 4 || kRecharged < 100u * (tier + 1u)) code = 3;
        else if (!m_PaidAward.insert(tier).second) code = 5;
        world.Send(GameServer::Message(519, Bytes{tier, code}));
        world.Say("world: recharge award tier " + std::to_string(tier) + " (519 code " + std::to_string(code) + ")");
        return;
      }
      default: break;
    }
    if (msg.type != 407 || msg.bytes.size() < 14) return;
    const uint32_t row = GameServer::U32At(msg, 4);
    const uint32_t shown = GameServer::U32At(msg, 8);
    const unsigned count = U8At(msg, 12) | (unsigned(U8At(msg, 13)) << 8);
    auto answer = [&world](uint8_t code) { world.Send(GameServer::Message(603, Bytes{code})); };
    const auto it = Rows().find(row);
    if (it == Rows().end() || count == 0 || count > (it->second.first == kHat ? 1u : 20u)) {
      answer(11);
      world.Say("world: a cash purchase refused: row " + std::to_string(row) + " x" + std::to_string(count) + " (603 code 11)");
      return;
    }
    // The world's own price; the client's is only reported.
    const uint64_t total = static_cast<uint64_t>(it->second.second) * count;
    if (world.Hero().bag.size() >= World::kBagSlots) {
      answer(9);
      world.Say("world: a cash purchase refused: the bag is full (603 code 9)");
      return;
    }
    if (total > m_Cash) {
      answer(10);
      world.Say("world: a cash purchase refused: " + std::to_string(m_Cash) + " in cash (603 code 10)");
      return;
    }
    m_Cash -= static_cast<uint32_t>(total);
    const int slot = world.PutInBag(it->second.first, static_cast<uint8_t>(count), 0);
    SendCash(world);
    answer(8);
    world.Say("world: mall row " + std::to_string(row) + " x" + std::to_string(count) + " bought for " +
              std::to_string(total) + " (shown " + std::to_string(shown) + ") into bag slot " + std::to_string(slot) +
              ": cash " + std::to_string(m_Cash) + " (396, 572, 603 code 8)");
  }

private:
  static constexpr uint8_t kGiftNumber = 1;
  static constexpr uint32_t kRecharged = 150;

  void FindRecipient(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 8) return;
    const uint32_t id = GameServer::U32At(msg, 4);
    if (id != World::kPasserby) {
      world.Send(GameServer::Message(660, Bytes{}));
      world.Say("world: no gift recipient " + std::to_string(id) + " (660)");
      return;
    }
    Bytes body;
    Append32(body, World::kPasserby);
    Append32(body, World::kPasserbyType);
    Append8(body, 12);
    Append8(body, 0);
    AppendField(body, u"路人", 10);
    world.Send(GameServer::Message(545, body));
    world.Say("world: the gift recipient is the passer-by (545)");
  }
  void TakeGift(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 17) return;
    const uint32_t to = GameServer::U32At(msg, 4);
    const uint32_t row = GameServer::U32At(msg, 8);
    const uint32_t shown = GameServer::U32At(msg, 12);
    const unsigned count = U8At(msg, 16);
    const auto it = Rows().find(row);
    if (to != World::kPasserby || it == Rows().end() || count == 0) {
      world.Send(GameServer::Message(553, Bytes{}));
      world.Say("world: a gift refused: recipient " + std::to_string(to) + ", row " + std::to_string(row) + " (553)");
      return;
    }
    const uint64_t total = static_cast<uint64_t>(it->second.second) * count;
    if (total > m_Cash) {
      world.Send(GameServer::Message(447, Bytes{}));
      world.Say("world: a gift refused: " + std::to_string(m_Cash) + " in cash (447)");
      return;
    }
    m_Cash -= static_cast<uint32_t>(total);
    SendCash(world);
    world.Say("world: mall row " + std::to_string(row) + " x" + std::to_string(count) + " given to the passer-by for " +
              std::to_string(total) + " (shown " + std::to_string(shown) + "): cash " + std::to_string(m_Cash) + " (572)");
  }
  void AcceptGift(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 5) return;
    const uint8_t number = U8At(msg, 4);
    if (!m_bGiftWaiting || number != kGiftNumber) {
      world.Say("world: no gift " + std::to_string(number) + " to accept");
      return;
    }
    const int slot = world.PutInBag(World::kDropType, 2, 0);
    if (slot < 0) {
      world.Say("world: the gift waits: the bag is full");
      return;
    }
    m_bGiftWaiting = false;
    world.Send(GameServer::Message(81, Bytes{number}));
    world.Say("world: the passer-by's gift accepted into bag slot " + std::to_string(slot) + " (396, 81)");
  }
  void TakeOrder(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 12) return;
    const bool sell = msg.type == 433;
    const uint16_t answer = sell ? 543 : 430;
    const uint32_t price = GameServer::U32At(msg, 4);
    const uint32_t quantity = GameServer::U32At(msg, 8);
    const std::string what = std::string(sell ? "sell" : "buy") + " order " + std::to_string(price) + " x " +
                             std::to_string(quantity);
    auto reply = [&world, answer](uint8_t code) { world.Send(GameServer::Message(answer, Bytes{code})); };
    if (m_bOrder) {
      reply(3);
      world.Say("world: a cash " + what + " refused: an own order is open (" + std::to_string(answer) + " code 3)");
      return;
    }
    if (price == 0 || quantity == 0 || (sell && quantity > m_Cash)) {
      reply(4);
      world.Say("world: a cash " + what + " refused (" + std::to_string(answer) + " code 4)");
      return;
    }
    if (sell) {
      m_Cash -= quantity;
      SendCash(world);
    }
    m_bOrder = true;
    m_OrderSide = sell ? 2 : 1;
    m_OrderPrice = price;
    m_OrderQuantity = quantity;
    SendExchangeData(world);
    reply(0);
    world.Say("world: the cash " + what + " placed: cash " + std::to_string(m_Cash) + " (442, " +
              std::to_string(answer) + " code 0)");
  }
  // Mall row -> (item type, price): the demo mall's rows the world sells.
  static const std::map<uint32_t, std::pair<uint32_t, uint32_t>>& Rows() {
    static const std::map<uint32_t, std::pair<uint32_t, uint32_t>> kRows = {{2, {World::kDropType, 20}},
                                                                             {3, {kHat, 50}}};
    return kRows;
  }
  void SendCash(World& world) {
    Bytes body;
    Append32(body, m_Cash);
    world.Send(GameServer::Message(572, body));
  }
  void SendExchangeData(World& world) {
    Bytes body;
    Append8(body, m_bOrder ? 7 : 3);
    Append32(body, 100);
    Append32(body, 5000);
    if (m_bOrder) {
      for (uint32_t v : {m_OrderSide, m_OrderPrice, m_OrderQuantity, 0u}) Append32(body, v);
    }
    world.Send(GameServer::Message(442, body));
  }
  void SendOffers(World& world) {
    // (unit price, quantity): the first three, then the second two.
    static const uint32_t kOffers[][2] = {{11, 40}, {12, 25}, {13, 8}, {9, 30}, {10, 15}};
    Bytes body;
    Append8(body, 5);
    Append8(body, 3);
    for (const auto& offer : kOffers) {
      Append32(body, offer[0]);
      Append32(body, offer[1]);
    }
    world.Send(GameServer::Message(385, body));
  }
  uint32_t m_Cash = kStartCash;
  bool m_Sent = false;
  bool m_bOrder = true;
  uint32_t m_OrderSide = 1;  // 1 buying, 2 selling cash
  uint32_t m_OrderPrice = 12;
  uint32_t m_OrderQuantity = 10;
  bool m_bGiftWaiting = true;
  std::set<unsigned> m_PaidGift;  // spending x 4 + tier
  std::set<unsigned> m_PaidAward;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeCashShopFeature() { return std::make_unique<CashShop>(); }

}  // namespace tzt
