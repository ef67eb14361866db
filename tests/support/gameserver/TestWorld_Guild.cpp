// The world's guild: the passer-by leads the guild 龙门 (600). The guild button of a hero
// without a guild (281) opens the guild list (575, then 582 with three guilds); selecting a
// guild asks its details (424, answered by 681 for that guild); applying (290) makes the hero
// a member (690, 586, 217 with both members, 681 for the own guild), and a second later the
// guilds the guild may challenge (502) and the challenge records (474) arrive. Closing the
// list (21) is noted; leaving (330, the leave box's OK) is answered by 507 for the hero. A
// challenge (377) of a rival guild is answered by 415 (code 0 for a member, 1 otherwise).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

uint32_t U32(const GameMessage& msg, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8At(msg, at + i)) << (8 * i);
  return v;
}

class Guild : public WorldFeature {
public:
  static constexpr uint32_t kOwnGuild = 600;
  struct Listed {
    uint32_t id;
    uint8_t level;
    std::u16string name;
    std::u16string leader;
    uint32_t members;
  };

  const char* Name() const override { return "guild"; }
  std::vector<uint16_t> Requests() const override { return {281, 21, 424, 420, 290, 330, 377}; }
  void OnRoleChosen(World&) override {
    m_bMember = false;
    m_dRecordsAt = -1;
  }

  void OnRequest(World& world, const GameMessage& msg, double now) override {
    switch (msg.type) {
      case 281: OpenList(world); break;
      case 21: world.Say("world: the guild list closed (21)"); break;
      case 420: world.Say("world: no more guilds after " + std::to_string(U32(msg, 4)) + " (420)"); break;
      case 424: Details(world, U32(msg, 4)); break;
      case 290: Apply(world, U32(msg, 4), now); break;
      case 377: Challenge(world, msg.bytes.size() >= 8 ? GameServer::U32At(msg, 4) : 0); break;
      case 330:
        if (!m_bMember) return;
        m_bMember = false;
        world.Send(GameServer::Message(507, Id(world.Role())));
        world.Say("world: the hero left the guild (507)");
        break;
      default: break;
    }
  }

  bool Step(World& world, double now) override {
    if (m_dRecordsAt < 0 || now < m_dRecordsAt) return false;
    m_dRecordsAt = -1;
    Bytes list;
    const Listed rivals[] = {{610, 4, u"青云", u"青云子", 18}, {611, 2, u"落霞", u"霞客", 9}};
    Append8(list, 2);
    for (const Listed& g : rivals) AppendListed(list, g);
    world.Send(GameServer::Message(502, list));
    Bytes records;
    Append8(records, 2);
    Append32(records, 77);
    const struct {
      uint32_t time;
      std::u16string a, b;
      uint32_t n1, n2;
      uint8_t kind;
    } log[] = {{1700000000, u"龙门", u"青云", 3, 1, 1}, {1700086400, u"落霞", u"龙门", 0, 2, 0}};
    for (const auto& r : log) {
      Append32(records, r.time);
      Packed(records, r.a);
      Packed(records, r.b);
      Append32(records, r.n1);
      Append32(records, r.n2);
      Append8(records, r.kind);
    }
    world.Send(GameServer::Message(474, records));
    world.Say("world: two challengeable guilds (502) and two challenge records (474)");
    return false;
  }

private:
  static Bytes Id(uint32_t id) {
    Bytes b;
    Append32(b, id);
    return b;
  }
  static void Packed(Bytes& b, const std::u16string& text) {
    Append8(b, static_cast<uint8_t>(text.size()));
    for (char16_t c : text) {
      b.push_back(static_cast<uint8_t>(c & 0xFF));
      b.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  static void AppendListed(Bytes& b, const Listed& g) {
    Append32(b, g.id);
    Append8(b, g.level);
    AppendField(b, g.name, 12);
    AppendField(b, g.leader, 10);
    Append32(b, g.members);
  }
  static const std::vector<Listed>& Guilds() {
    static const std::vector<Listed> guilds = {
        {kOwnGuild, 3, u"龙门", u"路人", 1}, {610, 4, u"青云", u"青云子", 18}, {611, 2, u"落霞", u"霞客", 9}};
    return guilds;
  }
  static Bytes Info(const Listed& g, const std::u16string& founder, const std::u16string& bulletin) {
    Bytes b;
    Append32(b, g.id);
    Append8(b, g.level);
    Append32(b, 5);            // value A
    Append32(b, 120 + g.id % 7);  // activity
    Append32(b, 1690000000);   // created
    Append32(b, 0);            // no timer
    AppendField(b, founder, 10);
    for (uint32_t a = 0; a < 6; ++a) Append32(b, a == 0 ? 3500 : 10 * a);
    AppendText(b, bulletin);
    return b;
  }

  // 377 (the player menu's declaration of war on the target's guild): a member's challenge of
  // a listed rival guild is sent (415 code 0); a hero in no guild is refused (415 code 1);
  // the own guild or an unknown one is logged.
  void Challenge(World& world, uint32_t id) {
    const bool rival = id == 610 || id == 611;
    if (!rival) {
      world.Say("world: challenge 377 of guild " + std::to_string(id) + " refused: no rival");
      return;
    }
    Bytes body;
    Append32(body, id);
    Append8(body, m_bMember ? 0 : 1);
    Append32(body, 0);
    world.Send(GameServer::Message(415, body));
    world.Say("world: challenge 377 of guild " + std::to_string(id) + ": code " + (m_bMember ? "0" : "1") + " (415)");
  }
  void OpenList(World& world) {
    if (m_bMember) return;
    world.Send(GameServer::Message(575, {0}));
    Bytes list;
    Append8(list, static_cast<uint8_t>(Guilds().size()));
    for (const Listed& g : Guilds()) AppendListed(list, g);
    world.Send(GameServer::Message(582, list));
    world.Say("world: the guild list opened (575) with three guilds (582)");
  }
  void Details(World& world, uint32_t id) {
    for (const Listed& g : Guilds()) {
      if (g.id != id) continue;
      world.Send(GameServer::Message(681, Info(g, g.leader, g.name + u"家族欢迎各位侠士加入！")));
      world.Say("world: the details of guild " + std::to_string(id) + " (681)");
      return;
    }
  }
  void Apply(World& world, uint32_t id, double now) {
    if (m_bMember || id != kOwnGuild) return;
    m_bMember = true;
    const Listed& g = Guilds()[0];
    Bytes joined;
    Append32(joined, world.Role());
    Append32(joined, kOwnGuild);
    Append8(joined, g.level);
    AppendText(joined, g.name);
    world.Send(GameServer::Message(690, joined));
    Bytes mine;
    Append32(mine, kOwnGuild);
    Append8(mine, g.level);
    Append8(mine, 100);
    AppendText(mine, g.name);
    world.Send(GameServer::Message(586, mine));
    Bytes members;
    Append8(members, 2);
    AppendMember(members, World::kPasserby, World::kPasserbyType, 28, 0, 900, u"路人", 1);
    AppendMember(members, world.Role(), World::kPasserbyType, world.Hero().level, 0, 0, world.RoleName(), 100);
    world.Send(GameServer::Message(217, members));
    world.Send(GameServer::Message(681, Info(g, u"路人", u"欢迎来到龙门家族！每晚八点家族活动，不见不散。")));
    m_dRecordsAt = now + 1.0;
    world.Say("world: the hero joined guild 600 (690, 586, 217 with two members, 681)");
  }
  static void AppendMember(Bytes& b, uint32_t id, uint32_t type, uint16_t level, uint32_t offline, uint32_t points,
                           const std::u16string& name, uint8_t position) {
    Append32(b, id);
    Append32(b, type);
    b.push_back(static_cast<uint8_t>(level & 0xFF));
    b.push_back(static_cast<uint8_t>(level >> 8));
    b.push_back(0);
    b.push_back(0);
    Append32(b, 1);  // map
    Append32(b, offline);
    Append32(b, 0);
    Append32(b, points);
    AppendField(b, name, 10);
    Append8(b, position);
    Append8(b, 0);
    Append8(b, 0);
    Append8(b, 0);
  }

  bool m_bMember = false;
  double m_dRecordsAt = -1;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeGuildFeature() { return std::unique_ptr<WorldFeature>(new Guild()); }

}  // namespace tzt
