// The features of the scripted world, in the order of their hooks. A new feature adds its
// file (TestWorld_<name>.cpp with its maker, declared in TestWorldFeature.h) and one line here.
#include "TestWorldFeature.h"

namespace tzt {

// Builds a fresh set of features on each call, owned by the caller through the unique pointers.
// List position is hook order, so moving a line can change what is sent first on a map entry. A
// maker with no line here still compiles, but its feature never joins the world.
std::vector<std::unique_ptr<WorldFeature>> MakeWorldFeatures() {
  std::vector<std::unique_ptr<WorldFeature>> features;
  features.push_back(MakeTalkFeature());
  features.push_back(MakeFightFeature());
  features.push_back(MakeLootFeature());
  features.push_back(MakeChatFeature());
  features.push_back(MakeShopFeature());
  features.push_back(MakeStorageFeature());
  features.push_back(MakeMysteryShopFeature());
  // Takes the inspect phrase in OnHeroSays, which runs before the chat answers, so standing after
  // the chat feature does not lose it the line.
  features.push_back(MakeBagFeature());
  features.push_back(MakeFriendFeature());
  features.push_back(MakeDeathFeature());
  features.push_back(MakeTeamFeature());
  features.push_back(MakeQuestFeature());
  features.push_back(MakePortalFeature());
  features.push_back(MakeItemTipFeature());
  features.push_back(MakeHudFeature());
  features.push_back(MakeGuildFeature());
  features.push_back(MakeAwardBarFeature());
  features.push_back(MakeRookieFeature());
  features.push_back(MakeMicroblogFeature());
  features.push_back(MakeTradeFeature());
  features.push_back(MakeStallFeature());
  features.push_back(MakeSkillFeature());
  features.push_back(MakeGmFeature());
  features.push_back(MakeMailFeature());
  features.push_back(MakeItemGetBackFeature());
  features.push_back(MakeCashShopFeature());
  features.push_back(MakePortalMapFeature());
  features.push_back(MakeFlowersFeature());
  // Ends its activity from Step, not from a request: started at 100 s, it sends 411 on the first
  // tick at or after 160 s.
  features.push_back(MakeActivityFeature());
  features.push_back(MakeForgingFeature());
  features.push_back(MakeSrvForgeFeature());
  features.push_back(MakeRelationsFeature());
  features.push_back(MakeSpiritsFeature());
  features.push_back(MakeSoulsFeature());
  features.push_back(MakeDuelFeature());
  features.push_back(MakeMingGeFeature());
  features.push_back(MakeQuizFeature());
  features.push_back(MakeEventsFeature());
  features.push_back(MakeDrawCardFeature());
  features.push_back(MakeMenuFeature());
  features.push_back(MakeChengJiuFeature());
  features.push_back(MakeZuoQiQiangHuaFeature());
  // Moves the vector out, as its unique pointers cannot be copied.
  return features;
}

}  // namespace tzt
