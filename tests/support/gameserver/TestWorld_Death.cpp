// The world's death and revive, for the demo: a chat line of the hero holding the fall phrase
// lays the hero down where it stands (attribute update 693: HP 0 and the position, which puts
// the actor in its falling state); the revive request 338 of a fallen hero stands it up there
// with full hit points (693: maximum HP and HP, then the switch 687 into the same map, whose
// view is played again) and hides the death box (591 sub-code 1). A revive request while
// standing is only logged.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

constexpr uint16_t T_REVIVE = 338;
constexpr uint32_t kReviveHP = 100;

uint32_t Bits(float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  return v;
}

// 693 for the hero, from no source: the (code, value) pairs in one message.
Bytes HeroAttrs(uint32_t role, const std::vector<std::pair<uint8_t, uint32_t>>& pairs) {
  Bytes body;
  Append32(body, role);
  Append32(body, 0);
  Append32(body, 0);
  Append8(body, 0);
  Append8(body, static_cast<uint8_t>(pairs.size()));
  for (const auto& p : pairs) {
    Append8(body, p.first);
    Append32(body, p.second);
  }
  return GameServer::Message(693, body);
}

class Death : public WorldFeature {
public:
  // The words that make the hero fall.
  static const std::u16string& FallPhrase() {
    static const std::u16string text = u"倒下吧";
    return text;
  }

  const char* Name() const override { return "death"; }
  std::vector<uint16_t> Requests() const override { return {T_REVIVE}; }
  void OnRoleChosen(World&) override { m_bDown = false; }

  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    if (text.find(FallPhrase()) == std::u16string::npos) return false;
    world.StopWalk(now);
    world.HeroAt(now, m_fX, m_fZ);
    m_bDown = true;
    world.Send(HeroAttrs(world.Role(), {{20, 0}, {33, Bits(m_fX)}, {34, Bits(m_fZ)}}));
    world.Say("world: chat 124 with the fall phrase: the hero falls at " + At(m_fX, m_fZ) + " (693: HP 0)");
    return true;
  }

  // 338: u32 role, u8 mode.
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    const unsigned mode = msg.bytes.size() >= 5 ? msg.bytes[4] : 0;
    if (!m_bDown) {
      world.Say("world: revive 338 (mode " + std::to_string(mode) + ") while standing: ignored");
      return;
    }
    m_bDown = false;
    world.Send(HeroAttrs(world.Role(), {{1, kReviveHP}, {20, kReviveHP}}));
    world.SwitchMap(world.Map(), m_fX, m_fZ, now);
    world.Send(GameServer::Message(591, Bytes{1, 0, 0, 0, 0, 0, 0}));
    world.Say("world: revive 338 (mode " + std::to_string(mode) + "): the hero stands at " + At(m_fX, m_fZ) +
              " with " + std::to_string(kReviveHP) + " HP (693, 687, 591)");
  }

private:
  bool m_bDown = false;
  float m_fX = 0, m_fZ = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeDeathFeature() { return std::unique_ptr<WorldFeature>(new Death()); }

}  // namespace tzt
