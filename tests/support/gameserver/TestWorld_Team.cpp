// The world's team: the hero forms a team (117: u8 0, the name; answered by 117 and 402 with
// the hero as leader); two seconds later the passer-by applies (487); the hero's answer (47)
// brings it in (402 with its record, then its worn equipment 612) or sends it away; its
// health drops (566) a second after joining. The loot mode (112) is echoed, leaving (54)
// dissolves the world's team, and the find-team window gets three listed teams (24) for its
// serial, the members of one (456 for the member serial) and an application by name is
// answered (404, code 0 for a known leader, 3 otherwise). The player menu's invite by name
// (123) of the passer-by brings it in at once, forming the hero's team first when he has none.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

void Append16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
uint32_t U32(const GameMessage& msg, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
  return v;
}
std::u16string TextAt(const GameMessage& msg, size_t at, size_t units) {
  std::u16string text;
  for (size_t i = at; i + 1 < msg.bytes.size() && text.size() < units; i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) break;
    text += c;
  }
  return text;
}

class Team : public WorldFeature {
public:
  static constexpr uint16_t kPasserbyLevel = 28;
  static constexpr uint32_t kPasserbyHP = 400;
  static constexpr uint32_t kPasserbyWeapon = 501001;
  struct Listed {
    std::u16string leader;
    uint32_t a, b;
    uint16_t members, level;
  };

  const char* Name() const override { return "team"; }
  std::vector<uint16_t> Requests() const override { return {117, 23, 54, 92, 102, 112, 24, 212, 382, 47, 46, 298, 123}; }
  void OnRoleChosen(World&) override { Reset(); }

  void OnRequest(World& world, const GameMessage& msg, double now) override {
    switch (msg.type) {
      case 117: Form(world, TextAt(msg, 5, 12), now); break;  // u8 0 at 4, the name at 5
      case 47: Answer(world, U8At(msg, 4), TextAt(msg, 5, 10), now); break;
      case 123: InviteByName(world, TextAt(msg, 8, 10), now); break;  // u32 0 at 4, the name at 8
      case 112:
        if (!m_bTeam) return;
        world.Send(GameServer::Message(112, {U8At(msg, 4)}));
        world.Say("world: the loot mode is " + std::to_string(U8At(msg, 4)) + " (112)");
        break;
      case 54:
      case 23: {
        if (!m_bTeam) return;
        Bytes body;
        Append32(body, world.Role());
        world.Send(GameServer::Message(54, body));
        world.Say("world: the hero left the team (54)");
        Reset();
        break;
      }
      case 24: ListTeams(world, U32(msg, 4)); break;
      case 212: ListMembers(world, U32(msg, 4), U32(msg, 8), U32(msg, 12)); break;
      case 382: {
        const std::u16string name = TextAt(msg, 4, 10);
        bool known = false;
        for (const Listed& t : Teams()) known = known || t.leader == name;
        Bytes body;
        Append8(body, known ? 0 : 3);
        AppendText(body, name);
        world.Send(GameServer::Message(404, body));
        world.Say("world: an application to " + Utf8(name) + "'s team: code " + (known ? "0" : "3") + " (404)");
        break;
      }
      default: world.Say("world: team request " + std::to_string(msg.type) + " noted"); break;
    }
  }

  bool Step(World& world, double now) override {
    if (m_bTeam && m_dApplyAt > 0 && now >= m_dApplyAt && world.PasserbyHere()) {
      m_dApplyAt = 0;
      Bytes body;
      Append32(body, World::kPasserby);
      Append32(body, World::kPasserbyType);
      AppendField(body, u"路人", 20);
      Append16(body, kPasserbyLevel);
      world.Send(GameServer::Message(487, body));
      world.Say("world: the passer-by applies to join the team (487)");
    }
    if (m_bMate && m_dHurtAt > 0 && now >= m_dHurtAt) {
      m_dHurtAt = 0;
      Bytes body;
      Append32(body, World::kPasserby);
      Append8(body, 1);
      Append8(body, 6);
      Append32(body, kPasserbyHP / 2);
      world.Send(GameServer::Message(566, body));
      world.Say("world: the passer-by's health is " + std::to_string(kPasserbyHP / 2) + " (566)");
    }
    return false;
  }

private:
  static const std::vector<Listed>& Teams() {
    static const std::vector<Listed> teams = {
        {u"剑客", 11, 21, 3, 30}, {u"刀客", 12, 22, 2, 25}, {u"侠女", 13, 23, 4, 40}};
    return teams;
  }
  void Reset() {
    m_bTeam = m_bMate = false;
    m_dApplyAt = m_dHurtAt = 0;
  }
  // One 72-byte member entry of 402.
  static void Entry(Bytes& b, uint32_t id, uint32_t type, const std::u16string& name, uint8_t leader, uint16_t level,
                    uint32_t hp) {
    const size_t start = b.size();
    Append32(b, id);
    Append32(b, type);
    AppendField(b, name, 10);
    Append8(b, leader);
    b.insert(b.end(), 3, 0);
    Append32(b, 1);  // map 1
    Append32(b, 1);
    AppendF(b, 90.0f);
    AppendF(b, 96.0f);
    Append16(b, level);
    b.insert(b.end(), 2, 0);
    Append32(b, hp);
    Append32(b, hp);
    Append32(b, 200);
    Append32(b, 200);
    Append8(b, 0);
    b.insert(b.end(), 72 - (b.size() - start), 0);
  }
  void Form(World& world, const std::u16string& name, double now) {
    if (m_bTeam) return;
    m_bTeam = true;
    Bytes formed;
    Append8(formed, 0);
    AppendText(formed, name);
    world.Send(GameServer::Message(117, formed));
    Bytes members;
    Append8(members, 0);
    members.insert(members.end(), 3, 0);
    Append8(members, 1);
    Entry(members, world.Role(), World::kHeroType, world.RoleName(), 1, world.Hero().level, 500);
    world.Send(GameServer::Message(402, members));
    m_dApplyAt = now + 2.0;
    world.Say("world: the hero formed the team " + Utf8(name) + " (117, 402)");
  }
  void Answer(World& world, uint8_t answer, const std::u16string& name, double now) {
    if (!m_bTeam || name != u"路人") return;
    if (answer == 0) {
      world.Say("world: the passer-by was refused");
      return;
    }
    Join(world, now);
  }
  // 123 (the player menu's invite): the passer-by, while near, accepts at once; a hero without a
  // team forms one under his own name first. Anyone else, or a mate already in, is logged.
  void InviteByName(World& world, const std::u16string& name, double now) {
    if (name != u"路人" || !world.PasserbyHere() || m_bMate) {
      world.Say("world: invite 123 of " + Utf8(name) + " refused");
      return;
    }
    if (!m_bTeam) {
      Form(world, world.RoleName() + u"的队伍", now);
      m_dApplyAt = 0;  // invited: no application of its own
    }
    Join(world, now);
  }
  // The passer-by comes in (402 with its record) wearing its weapon (612); it is hurt a second
  // later (566).
  void Join(World& world, double now) {
    m_bMate = true;
    Bytes members;
    Append8(members, 0);
    members.insert(members.end(), 3, 0);
    Append8(members, 1);
    Entry(members, World::kPasserby, World::kPasserbyType, u"路人", 0, kPasserbyLevel, kPasserbyHP);
    world.Send(GameServer::Message(402, members));
    Bytes equip;
    Append32(equip, World::kPasserby);
    Append8(equip, 1);
    Append32(equip, kPasserbyWeapon);
    Append8(equip, 3);
    world.Send(GameServer::Message(612, equip));
    m_dHurtAt = now + 1.0;
    world.Say("world: the passer-by joined the team (402) wearing its weapon (612)");
  }
  void ListTeams(World& world, uint32_t serial) {
    for (const Listed& t : Teams()) {
      Bytes body;
      Append32(body, serial);
      Append32(body, t.a);
      Append32(body, t.b);
      Append16(body, t.members);
      Append16(body, t.level);
      AppendText(body, t.leader);
      world.Send(GameServer::Message(24, body));
    }
    world.Say("world: three teams listed for serial " + std::to_string(serial) + " (24)");
  }
  void ListMembers(World& world, uint32_t serial, uint32_t a, uint32_t b) {
    const Listed* team = nullptr;
    for (const Listed& t : Teams())
      if (t.a == a && t.b == b) team = &t;
    Bytes body;
    Append32(body, serial);
    if (team == nullptr) {
      Append8(body, 0);
    } else {
      Append8(body, 2);
      const std::u16string names[2] = {team->leader, u"随从"};
      for (int i = 0; i < 2; ++i) {
        Append8(body, 1);
        Append8(body, i == 0 ? 1 : 0);
        Append16(body, static_cast<uint16_t>(team->level - i));
        Append32(body, i == 0 ? World::kHeroType : World::kPasserbyType);
        AppendField(body, names[i], 10);
      }
    }
    world.Send(GameServer::Message(456, body));
    world.Say("world: the members of team " + std::to_string(a) + " (456)");
  }

  bool m_bTeam = false;
  bool m_bMate = false;
  double m_dApplyAt = 0;
  double m_dHurtAt = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeTeamFeature() { return std::unique_ptr<WorldFeature>(new Team()); }

}  // namespace tzt
