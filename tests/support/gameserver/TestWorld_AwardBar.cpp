// The award bar and the daily sign-in: when the hero first enters map 1 the world tells of
// two awards waiting (370: the true qi, kind 3, and the microblog reward, kind 6), which
// show the bar's unclaimed icon and its panel; it answers the sign (402 with 532), the tier
// claim (211 with 708), the level-rush claim (376 with 646) and the panel's claims (292: the
// kind's notice taken off with 370). The hero's sign-in record itself comes with the hero
// data (9 days, not signed today, level-rush award 0 to claim).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class AwardBar : public WorldFeature {
public:
  const char* Name() const override { return "awardbar"; }
  std::vector<uint16_t> Requests() const override { return {402, 211, 376, 292}; }
  void OnRoleChosen(World& /*world*/) override {
    // The binding check and the share of the panel's microblog button are the microblog
    // feature's (TestWorld_Microblog.cpp).
    m_bTold = false;
    m_bSigned = false;
    m_byDays = 9;
  }
  void OnEnterMap(World& world, uint32_t map, double) override {
    if (map != 1 || m_bTold) return;
    m_bTold = true;
    for (uint8_t kind : {3, 6}) world.Send(Notice(kind, 1));
    world.Say("world: two awards wait: the true qi (kind 3) and the microblog reward (kind 6) (370)");
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case 402:
        if (m_bSigned) {
          world.Send(GameServer::Message(532, {1}));
          world.Say("world: signed today already (532 refused)");
          return;
        }
        m_bSigned = true;
        ++m_byDays;
        world.Send(GameServer::Message(532, {0}));
        world.Say("world: signed: " + std::to_string(m_byDays) + " days (532)");
        break;
      case 211: {
        const uint8_t tier = U8At(msg, 4);
        world.Send(GameServer::Message(708, {tier, 0}));
        world.Say("world: sign tier " + std::to_string(tier) + " claimed (708)");
        break;
      }
      case 376: {
        const uint8_t index = U8At(msg, 4);
        world.Send(GameServer::Message(646, {index, 0}));
        world.Say("world: level-rush award " + std::to_string(index) + " claimed (646)");
        break;
      }
      case 292: {
        const uint8_t kind = U8At(msg, 4);
        world.Send(Notice(kind, 0));
        world.Say("world: award kind " + std::to_string(kind) + " claimed (370 with count 0)");
        break;
      }
      default: break;
    }
  }

private:
  // 370: u8 id at 4, u8 value at 5, u8 count at 6.
  static Bytes Notice(uint8_t kind, uint8_t count) { return GameServer::Message(370, {kind, 0, count}); }
  bool m_bTold = false;
  bool m_bSigned = false;
  uint8_t m_byDays = 9;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeAwardBarFeature() { return std::unique_ptr<WorldFeature>(new AwardBar()); }

}  // namespace tzt
