// The world's death, revive and level, for the demo: a chat line holding the fall phrase lays the
// hero down where it stands (attribute update 693: HP 0 and the position, which puts the
// actor in its falling state); the revive request 338 of a fallen hero stands it up there
// with full hit points (693: maximum HP and HP, then the switch 687 to the same instance)
// and hides the death box (591 sub-code 1). A request while standing is only logged. A
// monster the hero kills raises the hero a level (693 code 16), which the client announces.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"

namespace tzt {

namespace {

constexpr uint32_t kReviveHP = 100;

void Put32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
std::string At(float x, float z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }
uint32_t Bits(float f) {
  uint32_t v = 0;
  std::memcpy(&v, &f, 4);
  return v;
}

// 693 for the hero, from no source: the (code, value) pairs.
Bytes HeroAttrs(uint32_t role, const std::vector<std::pair<uint8_t, uint32_t>>& pairs) {
  Bytes body;
  Put32(body, role);
  Put32(body, 0);
  Put32(body, 0);
  body.push_back(0);
  body.push_back(static_cast<uint8_t>(pairs.size()));
  for (const auto& p : pairs) {
    body.push_back(p.first);
    Put32(body, p.second);
  }
  return GameServer::Message(693, body);
}

}  // namespace

const std::u16string& World::FallPhrase() {
  static const std::u16string text = u"倒下吧";
  return text;
}

bool World::OnFallChat(const std::u16string& text, double now) {
  if (text.find(FallPhrase()) == std::u16string::npos) return false;
  float x = 0, z = 0;
  HeroPosAt(now, x, z);
  m_fX = x;
  m_fZ = z;
  m_Path = Path();
  m_bHeroDown = true;
  Send(HeroAttrs(m_dwRole, {{20, 0}, {33, Bits(x)}, {34, Bits(z)}}));
  Say("world: chat 124 with the fall phrase: the hero falls at " + At(x, z) + " (693: HP 0)");
  return true;
}

void World::OnRevive(const GameMessage& msg) {
  const unsigned mode = msg.bytes.size() >= 5 ? msg.bytes[4] : 0;
  if (!m_bHeroDown) {
    Say("world: revive 338 (mode " + std::to_string(mode) + ") while standing: ignored");
    return;
  }
  m_bHeroDown = false;
  ++m_dwSeed;
  Send(HeroAttrs(m_dwRole, {{1, kReviveHP}, {20, kReviveHP}}));
  Send(GameServer::SwitchMap(kHeroType, m_dwRole, m_dwMap, m_dwMap, m_fX, m_fZ, m_dwSeed));
  Send(GameServer::Message(591, Bytes{1, 0, 0, 0, 0, 0, 0}));
  Say("world: revive 338 (mode " + std::to_string(mode) + "): the hero stands at " + At(m_fX, m_fZ) +
      " with " + std::to_string(kReviveHP) + " HP (693, 687, 591)");
}

void World::RewardKill() {
  ++m_wHeroLevel;
  Send(HeroAttrs(m_dwRole, {{16, m_wHeroLevel}}));
  Say("world: the hero reaches level " + std::to_string(m_wHeroLevel) + " (693)");
}

}  // namespace tzt
