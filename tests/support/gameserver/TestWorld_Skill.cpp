// The skills of the world: the skill window's upgrade (CG 113, the skill and the money kind)
// is answered with the upgrade (G2C 113, the old skill: the client takes the next level) while
// the skill is below level 5, the top of the generated families; anything else is refused.
// The chat phrase "修炼" brings the hero to level 2 (693, attribute 16), the level the first
// upgrade asks for.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Skill : public WorldFeature {
public:
  static constexpr uint16_t kUpgrade = 113;
  static constexpr uint32_t kTopLevel = 5;
  static constexpr uint16_t kUpgradeLevel = 2;

  const char* Name() const override { return "skill"; }
  std::vector<uint16_t> Requests() const override { return {kUpgrade}; }
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(u"修炼") == std::u16string::npos) return false;
    uint16_t& level = world.Hero().level;
    if (level < kUpgradeLevel) {
      level = kUpgradeLevel;
      world.Send(HeroAttr(world.Role(), 16, level));
    }
    world.Say("world: the hero trains to level " + std::to_string(level) + " (693)");
    return true;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    if (msg.bytes.size() < 9) return;
    const uint32_t skill = GameServer::U32At(msg, 4);
    const uint32_t level = skill % 1000;
    if (level == 0 || level >= kTopLevel) {
      world.Say("world: the upgrade of skill " + std::to_string(skill) + " is refused (113)");
      return;
    }
    Bytes body;
    Append32(body, skill);
    Append8(body, 0);
    world.Send(GameServer::Message(kUpgrade, body));
    world.Say("world: skill " + std::to_string(skill) + " rises to level " + std::to_string(level + 1) + " (113)");
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeSkillFeature() { return std::make_unique<Skill>(); }

}  // namespace tzt
