// The world's fight: monsters that wander around their homes; an attack (210) at a live
// monster within reach strikes it (640 and 498); at 0 HP it drops a potion (493), leaves the
// view (659) and comes back after a few seconds (620). Out of reach or at no live monster
// the attack is refused (202).
#include <cmath>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

// 202: u8 sequence, u32 caster type, u32 caster id, u32 skill, u8 reset, and the byte the
// catalogue's 19 bytes leave.
Bytes AttackFail(uint8_t seq, uint32_t type, uint32_t id, uint32_t skill) {
  Bytes body{seq};
  Append32(body, type);
  Append32(body, id);
  Append32(body, skill);
  Append8(body, 0);
  Append8(body, 0);
  return GameServer::Message(202, body);
}

Bytes Outgoing(uint32_t type, uint32_t id) {
  Bytes body;
  Append32(body, type);
  Append32(body, id);
  return GameServer::Message(659, body);
}

class Fight : public WorldFeature {
public:
  const char* Name() const override { return "fight"; }
  std::vector<uint16_t> Requests() const override { return {210}; }
  void OnRoleChosen(World& world) override { world.MonstersHere() = World::InitialMonsters(); }
  void OnEnterMap(World& world, uint32_t map, double now) override {
    for (World::Monster& m : world.MonstersHere()) {
      m.inView = m.map == map && m.deathAt < 0;
      m.nextWander = now + World::kWanderSeconds * 0.5;
      if (m.inView) world.Send(GameServer::IncomingNPC(m.id, World::kMonsterType, m.x, m.z));
    }
  }
  bool Step(World& world, double now) override {
    for (World::Monster& m : world.MonstersHere()) {
      if (m.map != world.Map()) continue;
      if (m.deathAt >= 0) {
        if (m.inView && now - m.deathAt >= World::kOutgoingSeconds) {
          m.inView = false;
          world.Send(Outgoing(World::kMonsterType, m.id));
          world.Say("world: monster " + std::to_string(m.id) + " leaves the view (659)");
        }
        if (now - m.deathAt >= World::kRespawnSeconds) {
          m.deathAt = -1;
          m.hp = World::kMonsterHP;
          m.x = m.homeX;
          m.z = m.homeZ;
          m.inView = true;
          m.nextWander = now + World::kWanderSeconds;
          world.Send(GameServer::IncomingNPC(m.id, World::kMonsterType, m.x, m.z));
          world.Say("world: monster " + std::to_string(m.id) + " respawns at " + At(m.x, m.z) + " (620)");
        }
        continue;
      }
      if (now >= m.nextWander) {
        // A step to a point around its home.
        const double angle = std::fmod(now * 1.7 + m.id, 6.2831853);
        const float toX = m.homeX + 3.0f * static_cast<float>(std::cos(angle));
        const float toZ = m.homeZ + 3.0f * static_cast<float>(std::sin(angle));
        world.Send(NpcPath(m.id, 2.0f, m.x, m.z, toX, toZ));
        m.x = toX;
        m.z = toZ;
        m.nextWander = now + World::kWanderSeconds;
      }
    }
    return false;
  }
  // 210: u8 sequence, u32 skill, u32 target type, u32 target id.
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    if (msg.bytes.size() < 17) {
      world.Say("world: attack 210 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint8_t seq = U8At(msg, 4);
    const uint32_t skill = GameServer::U32At(msg, 5);
    const uint32_t type = GameServer::U32At(msg, 9);
    const uint32_t id = GameServer::U32At(msg, 13);
    const std::string what = "attack 210 (skill " + std::to_string(skill) + " at " + std::to_string(type) + "/" +
                             std::to_string(id) + ")";
    World::Monster* m = nullptr;
    if (type == World::kMonsterType) {
      for (World::Monster& each : world.MonstersHere()) {
        if (each.id == id) m = &each;
      }
    }
    if (m == nullptr || m->map != world.Map() || !m->inView || m->deathAt >= 0 || skill == 0) {
      world.Send(AttackFail(seq, World::kHeroType, world.Role(), skill));
      world.Say("world: " + what + " refused: no such live monster here (202)");
      return;
    }
    float hx = 0, hz = 0;
    world.HeroAt(now, hx, hz);
    const float d = Distance(hx, hz, m->x, m->z);
    if (d > World::kReach) {
      world.Send(AttackFail(seq, World::kHeroType, world.Role(), skill));
      world.Say("world: " + what + " refused: the hero is " + Num(d) + " away (202)");
      return;
    }
    const uint32_t damage = m->hp < World::kDamage ? m->hp : World::kDamage;
    m->hp -= damage;
    world.Send(GameServer::Attack(seq, skill, World::kMonsterType, m->id, World::kHeroType, world.Role()));
    world.Send(GameServer::NPCDamage(m->id, World::kHeroType, world.Role(), damage));
    std::string result = "640 and 498 (" + std::to_string(damage) + " damage, HP " + std::to_string(m->hp) + ")";
    if (m->hp == 0) {
      m->deathAt = now;
      const float x = m->x + 0.5f, z = m->z;
      const uint32_t item = world.Drop(World::kDropType, x, z);
      result += "; it dies and drops item " + std::to_string(item) + " at " + At(x, z) + " (493)";
      // Each kill raises the hero a level, which the client announces.
      const uint16_t level = ++world.Hero().level;
      world.Send(HeroAttr(world.Role(), 16, level));
      result += "; the hero reaches level " + std::to_string(level) + " (693)";
    }
    world.Say("world: " + what + ": " + result);
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakeFightFeature() { return std::unique_ptr<WorldFeature>(new Fight()); }

}  // namespace tzt
