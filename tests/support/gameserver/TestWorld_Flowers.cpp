// The flowers of the scripted world. Asking about a player (371) answers its flowers (548):
// the passer-by ("路人") has received two roses and one blue flower, with one gift record;
// anybody else is refused (670); the first answer comes with 100 of the hero's money type 1
// (693; roses are paid with it). A flower for the passer-by (375) is answered as given (552),
// announced server-wide (232), and the passer-by sends a rose back (520). The hero's own
// flowers (359) are one rose from the passer-by (587).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

void AppendShort(Bytes& b, const std::u16string& text) {
  Append8(b, static_cast<uint8_t>(text.size()));
  for (char16_t c : text) {
    Append8(b, static_cast<uint8_t>(c & 0xff));
    Append8(b, static_cast<uint8_t>(c >> 8));
  }
}

class Flowers : public WorldFeature {
public:
  static constexpr uint8_t kMoney1Code = 55;  // 693 code of money type 1
  static constexpr uint32_t kMoney1 = 100;

  const char* Name() const override { return "flowers"; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_bPaid = false;
  }
  std::vector<uint16_t> Requests() const override { return {371, 375, 359}; }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    const uint32_t target = msg.bytes.size() >= 8 ? GameServer::U32At(msg, 4) : 0;
    switch (msg.type) {
      case 371: {
        if (target != World::kPasserby) {
          Bytes refused;
          Append8(refused, 0);
          world.Send(GameServer::Message(670, refused));
          world.Say("world: flowers of an unknown player refused (670)");
          return;
        }
        if (!m_bPaid) {
          m_bPaid = true;
          world.Send(HeroAttr(world.Role(), kMoney1Code, kMoney1));
        }
        Bytes b;
        Append32(b, 2);
        Append32(b, 1);
        Append32(b, 0);
        Append8(b, 1);
        Append32(b, World::kPasserbyType);
        AppendShort(b, u"剑客");
        Append32(b, 100001);
        Append32(b, 1000);
        Append8(b, 0);
        AppendShort(b, u"路人");
        world.Send(GameServer::Message(548, b));
        world.Say("world: the passer-by's flowers (548)");
        return;
      }
      case 375: {
        if (target != World::kPasserby || msg.bytes.size() < 9) return;
        const uint8_t kind = msg.bytes[8];
        world.Send(GameServer::Message(552, Bytes{kind}));
        Bytes announce;
        Append8(announce, kind);
        AppendShort(announce, world.RoleName());
        AppendShort(announce, u"路人");
        world.Send(GameServer::Message(232, announce));
        Bytes back;
        Append8(back, 0);
        AppendText(back, u"路人");
        world.Send(GameServer::Message(520, back));
        world.Say("world: a flower for the passer-by (552, 232) and one back (520)");
        return;
      }
      case 359: {
        Bytes b;
        Append8(b, 1);
        AppendShort(b, u"路人");
        Append32(b, World::kPasserbyType);
        Append32(b, 1000);
        Append8(b, 0);
        world.Send(GameServer::Message(587, b));
        world.Say("world: the hero's flowers (587)");
        return;
      }
      default: return;
    }
  }

private:
  bool m_bPaid = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeFlowersFeature() { return std::make_unique<Flowers>(); }

}  // namespace tzt
