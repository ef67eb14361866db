// The example of a world feature: the potion for sale. The talk NPC gets the option
// "购买药水（20两）" and a shop NPC of the feature's own (900011, beside the talk NPC) offers
// the same; choosing it (352) takes the price from the hero's money (693) and puts a potion
// into the bag (396), or says why not.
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

  const char* Name() const override { return "shop"; }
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
  }

private:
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
