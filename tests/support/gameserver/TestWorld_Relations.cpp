// The master and the marriage of the scripted world. The phrase "拜师" in the chat makes the
// passer-by the team's leader (102) and has him offer to take the hero as apprentice (637,
// his id); the hero's yes (391 with his id, answer 1) makes him the hero's master (657). The
// phrase "求婚" makes the hero the leader (102) and puts a ring 613003 into the bag (396); a
// proposal with that ring (263) is answered by the wedding of the hero and the passer-by
// (338 with the ring's type and both names).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

void AppendRelationsShort(Bytes& b, const std::u16string& text) {
  Append8(b, static_cast<uint8_t>(text.size()));
  for (char16_t c : text) {
    Append8(b, static_cast<uint8_t>(c & 0xff));
    Append8(b, static_cast<uint8_t>(c >> 8));
  }
}

class Relations : public WorldFeature {
public:
  static constexpr uint32_t kRing = 613003;

  const char* Name() const override { return "relations"; }
  std::vector<uint16_t> Requests() const override { return {391, 263}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_bOffered = false;
  }
  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    (void)now;
    if (text.find(u"拜师") != std::u16string::npos) {
      Leader(world, World::kPasserby);
      Bytes offer;
      Append32(offer, World::kPasserby);
      world.Send(GameServer::Message(637, offer));
      m_bOffered = true;
      world.Say("world: chat 124 with the master phrase: the passer-by leads (102) and offers to teach (637)");
      return true;
    }
    if (text.find(u"求婚") != std::u16string::npos) {
      Leader(world, world.Role());
      const int slot = world.PutInBag(kRing, 1, 0);
      world.Say("world: chat 124 with the proposal phrase: the hero leads (102), a ring " + std::to_string(kRing) +
                " in bag slot " + std::to_string(slot) + " (396)");
      return true;
    }
    return false;
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    if (msg.type == 391) {
      if (msg.bytes.size() < 9 || !m_bOffered || GameServer::U32At(msg, 4) != World::kPasserby) return;
      m_bOffered = false;
      if (msg.bytes[8] != 1) {
        world.Say("world: the passer-by's offer refused (391)");
        return;
      }
      Bytes master;
      Append32(master, World::kPasserby);
      world.Send(GameServer::Message(657, master));
      world.Say("world: the passer-by is the hero's master (391, 657)");
      return;
    }
    if (msg.type == 263) {
      if (msg.bytes.size() < 12) return;
      const uint32_t ring = GameServer::U32At(msg, 8);
      bool held = false;
      for (const auto& e : world.Hero().bag) held = held || (e.second.id == ring && e.second.typeId == kRing);
      if (!held) {
        world.Say("world: a proposal without the ring refused (263)");
        return;
      }
      Bytes wedding;
      Append32(wedding, kRing);
      AppendRelationsShort(wedding, world.RoleName());
      AppendRelationsShort(wedding, u"路人");
      world.Send(GameServer::Message(338, wedding));
      world.Say("world: the hero's proposal with ring " + std::to_string(kRing) + ": the wedding (263, 338)");
    }
  }

private:
  static void Leader(World& world, uint32_t id) {
    Bytes leader;
    Append32(leader, id);
    world.Send(GameServer::Message(102, leader));
  }

  bool m_bOffered = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeRelationsFeature() { return std::make_unique<Relations>(); }

}  // namespace tzt
