// The example of a world feature: the potion for sale. The talk NPC gets the option
// "购买药水（20两）" and a shop NPC of the feature's own (900011, beside the talk NPC) offers
// the same; choosing it (352) takes the price from the hero's money (693) and puts a potion
// into the bag (396), or says why not.
//
// The shop NPC also runs an NPC shop: its option "打开商店" sends the goods list (614: the
// potion and the hat) and opens the shop in money of type 0 (580). A purchase (84: goods
// index, count) pays the goods' buy price per piece and puts them into the bag bound, as
// goods bought with money of type 0 are (396, answer 84 result 1; 2 for a full bag, 3 for too
// little money); a sale (74: bag slot, count) pays the sell price (693), keeps the sold item
// among the last four for buying back and answers 74 (count 0 when refused); buying back (4:
// slot) pays the sell price again in the item's currency, money of type 0 for a bound item
// and type 1 for an unbound one (which the hero here never holds), and puts the item back as
// it was (396, answer 4 result 1; 2 full bag, 3 money); closing (96) answers 96.
//
// The exchange shop: the shop NPC's option "兑换商店" is an NPC function of sort 16
// (kind 2, id 1600001), which the client opens by itself from the exchange table's rows for
// that id (the generated table's rows 1 and 2: a bound hat for two potions, an unbound potion
// for a hat). A purchase (323: u32 shop id, u32 the NPC's id, u32 row, u16 count) takes the
// row's items from the bag (34), puts the goods into it (396) and answers 391 result 0; a
// wrong shop, NPC or row, a count of 0 or above the stack, too few items or a full bag is
// answered 391 result 1 and logged.
//
// The VIP shop, open anywhere: a purchase (327: u32 item type, u16 count, u8 entry of the
// ShopSelf table) of the entry's item pays the buy price per piece in money of type 0 (the
// demo's VIP shop money) and puts the goods into the bag bound (396, answer 391 result 0); a
// wrong entry or type, a count of 0 or above the stack, a full bag or too little money is
// answered 391 result 1 and logged.
#include <algorithm>
#include <deque>
#include <iterator>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Shop : public WorldFeature {
public:
  static constexpr uint32_t kShopNpc = 900011;
  static constexpr uint32_t kOption = 1;
  // An NPC function the client does not handle itself: a click on the line sends the choice
  // (352) and the dialog stays open for the answer. (Kind 15 would only copy the line.)
  static constexpr uint8_t kKind = 9;
  static constexpr uint32_t kPrice = 20;

  static constexpr uint32_t kShopOption = 2;
  static constexpr uint32_t kHat = 501001;
  static constexpr uint32_t kBuyPrice = 100;   // the item table's buy price of every goods
  static constexpr uint32_t kSellPrice = 40;   // and its sell price
  static constexpr uint8_t kStack = 20;
  static constexpr uint8_t kMoneyCode = 54;    // 693 code of money type 0

  const char* Name() const override { return "shop"; }
  static constexpr uint8_t kFunctionKind = 2;
  static constexpr uint32_t kExchangeShop = 1600001;  // sort 16: a table shop

  std::vector<uint16_t> Requests() const override { return {84, 74, 4, 96, 327, 323}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_Sold.clear();
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 84: OnBuy(world, msg); break;
      case 74: OnSell(world, msg); break;
      case 4: OnBuyBack(world, msg); break;
      case 327: OnVIPBuy(world, msg); break;
      case 323: OnExchange(world, msg); break;
      case 96:
        world.Send(GameServer::Message(96, Bytes{}));
        world.Say("world: the shop closed (96)");
        break;
      default: break;
    }
  }
  void Install(World& world) override {
    World::Npc shop;
    shop.id = kShopNpc;
    shop.type = World::kTalkType;
    shop.map = 1;
    shop.x = 93.0f;
    shop.z = 99.0f;
    shop.text = u"药铺掌柜：上好的药水，一瓶只要20两。";
    world.AddNpc(shop);
    World::Option buy;
    buy.kind = kKind;
    buy.id = kOption;
    buy.text = u"购买药水（20两）";
    buy.onChoice = [](World& w, const World::Npc& npc, double) { Buy(w, npc); };
    world.AddOption(World::kTalker, buy);
    world.AddOption(kShopNpc, buy);
    World::Option open;
    open.kind = kKind;
    open.id = kShopOption;
    open.text = u"打开商店";
    open.onChoice = [](World& w, const World::Npc&, double) { Open(w); };
    world.AddOption(kShopNpc, open);
    World::Option exchange;
    exchange.kind = kFunctionKind;
    exchange.id = kExchangeShop;
    exchange.text = u"兑换商店";
    world.AddOption(kShopNpc, exchange);
  }

private:
  static const std::vector<uint32_t>& Goods() {
    static const std::vector<uint32_t> kGoods = {World::kDropType, kHat};
    return kGoods;
  }
  static void Open(World& world) {
    Bytes list{static_cast<uint8_t>(Goods().size())};
    for (uint32_t type : Goods()) Append32(list, type);
    world.Send(GameServer::Message(614, list));
    world.Send(GameServer::Message(580, Bytes{0}));
    world.Say("world: the shop opened with " + std::to_string(Goods().size()) + " goods (614, 580)");
  }
  static void Earn(World& world, uint32_t amount) {
    world.Hero().money += amount;
    world.Send(HeroAttr(world.Role(), kMoneyCode, world.Hero().money));
  }
  static bool BagFull(World& world) { return world.Hero().bag.size() >= World::kBagSlots; }
  // 84: u8 goods index, u16 count.
  void OnBuy(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 7) return;
    const uint8_t index = U8At(msg, 4);
    const unsigned count = U8At(msg, 5) | (unsigned(U8At(msg, 6)) << 8);
    auto answer = [&world](uint8_t result) { world.Send(GameServer::Message(84, Bytes{0, 0, 0, result})); };
    if (index >= Goods().size() || count == 0 || count > (Goods()[index] == kHat ? 1u : kStack)) {
      world.Say("world: a purchase refused: goods " + std::to_string(index) + " x" + std::to_string(count) + " (84)");
      return;
    }
    if (BagFull(world)) {
      answer(2);
      world.Say("world: a purchase refused: the bag is full (84 result 2)");
      return;
    }
    if (!world.Pay(kBuyPrice * count)) {
      answer(3);
      world.Say("world: a purchase refused: " + std::to_string(world.Hero().money) + " money (84 result 3)");
      return;
    }
    const int slot = world.PutInBag(Goods()[index], static_cast<uint8_t>(count), 0, 0, true);
    answer(1);
    world.Say("world: goods " + std::to_string(index) + " x" + std::to_string(count) + " bought into bag slot " +
              std::to_string(slot) + ": money " + std::to_string(world.Hero().money) + " (693, 396, 84 result 1)");
  }
  // 74: u8 bag slot, u8 count.
  void OnSell(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 6) return;
    const uint8_t slot = U8At(msg, 4), count = U8At(msg, 5);
    auto it = world.Hero().bag.find(slot);
    if (it == world.Hero().bag.end() || count == 0 || count > it->second.count) {
      world.Send(GameServer::Message(74, Bytes{slot, 0}));
      world.Say("world: a sale refused: bag slot " + std::to_string(slot) + " (74, count 0)");
      return;
    }
    World::BagItem sold = it->second;
    sold.count = count;
    if (count == it->second.count) world.Hero().bag.erase(it);
    else it->second.count = static_cast<uint8_t>(it->second.count - count);
    m_Sold.push_back(sold);
    if (m_Sold.size() > 4) m_Sold.pop_front();
    Earn(world, kSellPrice * count);
    world.Send(GameServer::Message(74, Bytes{slot, count}));
    world.Say("world: bag slot " + std::to_string(slot) + " x" + std::to_string(count) + " sold: money " +
              std::to_string(world.Hero().money) + " (693, 74)");
  }
  // 4: u8 buy-back slot.
  void OnBuyBack(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 5) return;
    const uint8_t n = U8At(msg, 4);
    if (n >= m_Sold.size()) {
      world.Say("world: a buy-back refused: slot " + std::to_string(n) + " (4)");
      return;
    }
    if (BagFull(world)) {
      world.Send(GameServer::Message(4, Bytes{n, 2}));
      return;
    }
    const World::BagItem item = m_Sold[n];
    // An unbound item is bought back with money of type 1, which the hero does not hold.
    if (!item.bound || !world.Pay(kSellPrice * item.count)) {
      world.Send(GameServer::Message(4, Bytes{n, 3}));
      world.Say("world: a buy-back refused: " + std::to_string(world.Hero().money) + " money (4 result 3)");
      return;
    }
    m_Sold.erase(m_Sold.begin() + n);
    const int slot = world.PutInBag(item.typeId, item.count, 0, 0, item.bound);
    world.Send(GameServer::Message(4, Bytes{n, 1}));
    world.Say("world: buy-back slot " + std::to_string(n) + " into bag slot " + std::to_string(slot) + ": money " +
              std::to_string(world.Hero().money) + " (693, 396, 4 result 1)");
  }

  // 327: u32 item type, u16 count, u8 ShopSelf entry. The VIP goods are those of the
  // generated ShopSelf table (the potion), at the buy price of every goods; the server runs
  // without the tables.
  static const std::vector<uint32_t>& VIPGoods() {
    static const std::vector<uint32_t> kVIPGoods = {World::kDropType};
    return kVIPGoods;
  }
  static void OnVIPBuy(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 11) return;
    const uint32_t typeId =
        U8At(msg, 4) | uint32_t(U8At(msg, 5)) << 8 | uint32_t(U8At(msg, 6)) << 16 | uint32_t(U8At(msg, 7)) << 24;
    const unsigned count = U8At(msg, 8) | (unsigned(U8At(msg, 9)) << 8);
    const uint8_t entry = U8At(msg, 10);
    auto refuse = [&world](const std::string& why) {
      world.Send(GameServer::Message(391, Bytes{1}));
      world.Say("world: a VIP purchase refused: " + why + " (391 result 1)");
    };
    if (entry >= VIPGoods().size() || VIPGoods()[entry] != typeId) return refuse("entry " + std::to_string(entry));
    if (count == 0 || count > kStack) return refuse("count " + std::to_string(count));
    if (BagFull(world)) return refuse("the bag is full");
    if (!world.Pay(kBuyPrice * count)) return refuse(std::to_string(world.Hero().money) + " money");
    const int slot = world.PutInBag(typeId, static_cast<uint8_t>(count), 0, 0, true);
    world.Send(GameServer::Message(391, Bytes{0}));
    world.Say("world: VIP entry " + std::to_string(entry) + " x" + std::to_string(count) + " bought into bag slot " +
              std::to_string(slot) + ": money " + std::to_string(world.Hero().money) + " (693, 396, 391 result 0)");
  }

  // The exchange shop's goods: rows of the generated exchange table (row 0 is the table's
  // own, the demo's follow), the world running without the tables.
  struct ExchangeRow {
    uint32_t row, needType, needCount, typeId;
    bool bound;
  };
  static const std::vector<ExchangeRow>& ExchangeRows() {
    static const std::vector<ExchangeRow> kRows = {{1, World::kDropType, 2, kHat, true}, {2, kHat, 1, World::kDropType, false}};
    return kRows;
  }
  static uint32_t BagCountOf(World& world, uint32_t typeId) {
    uint32_t n = 0;
    for (const auto& entry : world.Hero().bag)
      if (entry.second.typeId == typeId) n += entry.second.count;
    return n;
  }
  // Takes n of a type from the bag's slots in order, telling the client each slot's count (34).
  static void TakeOfType(World& world, uint32_t typeId, uint32_t n) {
    auto& bag = world.Hero().bag;
    for (auto it = bag.begin(); it != bag.end() && n > 0;) {
      if (it->second.typeId != typeId) {
        ++it;
        continue;
      }
      const uint32_t take = std::min<uint32_t>(n, it->second.count);
      n -= take;
      it->second.count = static_cast<uint8_t>(it->second.count - take);
      Bytes left{2, it->first, 1, 0};
      Append32(left, it->second.count);
      world.Send(GameServer::Message(34, left));
      it = it->second.count == 0 ? bag.erase(it) : std::next(it);
    }
  }
  static void OnExchange(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 18) return;
    const uint32_t shop = GameServer::U32At(msg, 4), npc = GameServer::U32At(msg, 8), row = GameServer::U32At(msg, 12);
    const unsigned count = U8At(msg, 16) | (unsigned(U8At(msg, 17)) << 8);
    auto refuse = [&world](const std::string& why) {
      world.Send(GameServer::Message(391, Bytes{1}));
      world.Say("world: an exchange refused: " + why + " (391 result 1)");
    };
    if (shop != kExchangeShop || npc != kShopNpc) return refuse("shop " + std::to_string(shop));
    const ExchangeRow* goods = nullptr;
    for (const ExchangeRow& r : ExchangeRows())
      if (r.row == row) goods = &r;
    if (goods == nullptr) return refuse("row " + std::to_string(row));
    if (count == 0 || count > (goods->typeId == kHat ? 1u : kStack)) return refuse("count " + std::to_string(count));
    const uint32_t need = goods->needCount * count;
    if (BagCountOf(world, goods->needType) < need) return refuse("too few items");
    if (BagFull(world)) return refuse("the bag is full");
    TakeOfType(world, goods->needType, need);
    const int slot = world.PutInBag(goods->typeId, static_cast<uint8_t>(count), 0, 0, goods->bound);
    world.Send(GameServer::Message(391, Bytes{0}));
    world.Say("world: exchange row " + std::to_string(row) + " x" + std::to_string(count) + " for " +
              std::to_string(need) + " items into bag slot " + std::to_string(slot) + " (34, 396, 391 result 0)");
  }

  std::deque<World::BagItem> m_Sold;  // the last four sold, oldest first

  static void Buy(World& world, const World::Npc& npc) {
    if (world.Hero().bag.size() >= World::kBagSlots) {
      world.Send(NpcTalk(npc.id, u"你的背包已经满了。"));
      world.Say("world: the potion is not sold: the bag is full (204)");
      return;
    }
    if (!world.Pay(kPrice)) {
      world.Send(NpcTalk(npc.id, u"你的钱不够。"));
      world.Say("world: the potion is not sold: " + std::to_string(world.Hero().money) + " money (204)");
      return;
    }
    const int slot = world.PutInBag(World::kDropType, 1, 0);
    world.Send(NpcTalk(npc.id, u"这瓶药水是你的了。"));
    world.Say("world: a potion sold for " + std::to_string(kPrice) + ": money " + std::to_string(world.Hero().money) +
              " (693), the potion into bag slot " + std::to_string(slot) + " (396)");
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeShopFeature() { return std::unique_ptr<WorldFeature>(new Shop()); }

}  // namespace tzt
