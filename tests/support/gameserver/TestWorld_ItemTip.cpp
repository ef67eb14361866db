// The item tips' part of the scripted world: beside the worn weapon (equipment slot 11) and the
// two potions, the hero's bag holds a better piece for the same slot and a synthesis recipe,
// so that the bag shows the tip of each with its comparison tip.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

namespace {

class ItemTip : public WorldFeature {
public:
  // The demo tables' better piece for slot 11 and their recipe (recipe 1) of sort 3, 17.
  static constexpr uint32_t kBetterWeapon = 521002;
  static constexpr uint32_t kRecipe = 317001;
  static constexpr uint8_t kWeaponSlot = 4;
  static constexpr uint8_t kRecipeSlot = 5;

  const char* Name() const override { return "itemtip"; }
  void OnRoleChosen(World& world) override {
    World::Records& hero = world.Hero();
    hero.bag[kWeaponSlot] = World::BagItem{70010, kBetterWeapon, 1};
    hero.bag[kRecipeSlot] = World::BagItem{70011, kRecipe, 1};
    // After the hero's data: the two items into their bag slots (396).
    std::vector<GameServer::Item> items;
    for (uint8_t slot : {kWeaponSlot, kRecipeSlot}) {
      GameServer::Item item;
      item.id = hero.bag[slot].id;
      item.typeId = hero.bag[slot].typeId;
      item.container = 2;
      item.slot = slot;
      items.push_back(item);
    }
    world.Send(GameServer::HeroItems(items));
    world.Say("world: the item tips' bag: a better weapon in slot 4 and a recipe in slot 5 (396)");
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeItemTipFeature() { return std::unique_ptr<WorldFeature>(new ItemTip()); }

}  // namespace tzt
