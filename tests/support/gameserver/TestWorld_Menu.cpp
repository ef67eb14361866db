// The player menu's requests that no other part of the world takes: the co-ride invitation
// (340) of the passer-by, while it is near, is declined in a private line of its own; an
// invitation of anyone else is logged.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class MenuFeature : public WorldFeature {
public:
  static const std::u16string& DeclineLine() {
    static const std::u16string text = u"多谢美意，我还是自己走吧。";
    return text;
  }
  const char* Name() const override { return "menu"; }
  std::vector<uint16_t> Requests() const override { return {340}; }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    const uint32_t target = msg.bytes.size() >= 8 ? GameServer::U32At(msg, 4) : 0;
    if (target != World::kPasserby || !world.PasserbyHere()) {
      world.Say("world: co-ride 340 of " + std::to_string(target) + " refused: nobody near");
      return;
    }
    world.PasserbySays(5, DeclineLine());
    world.Say("world: co-ride 340 of the passer-by: declined in a private line (124 on channel 5)");
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeMenuFeature() { return std::unique_ptr<WorldFeature>(new MenuFeature()); }

}  // namespace tzt
