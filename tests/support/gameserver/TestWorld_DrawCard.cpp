// The event windows of the award bar: the card draw and the challenge award. On entering
// map 1 the world tells the hero's draw counters (607: none used, no waiting) and the
// challenge progress (639: goals 1-4 at 3, 2, 1 and 0). The card-draw icon's ask (395) is
// answered with five cards (673: an item, experience, silver, reputation, experience); a
// pick (360) with the won card (709: card 1, the experience); the draw's end (368) with the
// counters again (607, one draw used). The challenge award's first opening asks for the
// progress (317), answered with 639 again; its claim (336) is answered with the usage of
// key 52 taken. The escort token's claim (399) is noted. The chat phrase "抽牌" brings a hero below level 5 (whose award bar shows no
// card-draw icon) to level 5 and tells the counters again.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class DrawCard : public WorldFeature {
public:
  static constexpr uint32_t kCardItem = World::kDropType;
  static constexpr uint8_t kWonCard = 1;
  static constexpr uint16_t kCardLevel = 5;  // the award bar shows the card draw from level 5

  const char* Name() const override { return "drawcard"; }
  std::vector<uint16_t> Requests() const override { return {395, 360, 368, 317, 336, 399}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_bTold = false;
    m_byUsed = 0;
    m_bDrawing = false;
    m_bPicked = false;
  }
  void OnEnterMap(World& world, uint32_t map, double) override {
    if (map != 1 || m_bTold) return;
    m_bTold = true;
    SendCounters(world);
    SendProgress(world);
  }
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(u"抽牌") == std::u16string::npos) return false;
    uint16_t& level = world.Hero().level;
    if (level < kCardLevel) {
      level = kCardLevel;
      world.Send(HeroAttr(world.Role(), 16, level));
    }
    SendCounters(world);
    world.Say("world: the card draw at level " + std::to_string(level) + " (693, 607)");
    return true;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case 395: {
        if (m_bDrawing) {
          world.Say("world: a card draw asked for while one runs (395 ignored)");
          return;
        }
        m_bDrawing = true;
        m_bPicked = false;
        Bytes b;
        const uint32_t cards[5][3] = {{0, kCardItem, 2}, {1, 1000, 0}, {2, 5000, 0}, {3, 70, 0}, {1, 200, 0}};
        for (const auto& c : cards) {
          b.push_back(static_cast<uint8_t>(c[0]));
          b.push_back(0);
          b.push_back(0);
          b.push_back(0);
          Append32(b, c[1]);
          b.push_back(static_cast<uint8_t>(c[2]));
          b.push_back(0);
          b.push_back(0);
          b.push_back(0);
        }
        world.Send(GameServer::Message(673, b));
        world.Say("world: five cards offered (395 -> 673)");
        return;
      }
      case 360:
        if (!m_bDrawing || m_bPicked) {
          world.Say("world: a card turned without a draw (360 ignored)");
          return;
        }
        m_bPicked = true;
        world.Send(GameServer::Message(709, Bytes{kWonCard}));
        world.Say("world: card " + std::to_string(kWonCard) + " won (360 -> 709)");
        return;
      case 368:
        if (!m_bDrawing) return;
        m_bDrawing = false;
        if (m_bPicked) ++m_byUsed;
        SendCounters(world);
        world.Say("world: the card draw ended (368 -> 607, " + std::to_string(m_byUsed) + " used)");
        return;
      case 317:
        SendProgress(world);
        world.Say("world: the challenge progress asked for (317 -> 639)");
        return;
      case 336:
        world.Say("world: the challenge award claimed (336)");
        return;
      case 399:
        world.Say("world: the escort token claimed (399)");
        return;
      default: return;
    }
  }

private:
  void SendCounters(World& world) {
    world.Send(GameServer::Message(607, Bytes{m_byUsed, 0, 0}));
  }
  static void SendProgress(World& world) {
    world.Send(GameServer::Message(639, Bytes{0, 3, 2, 1, 0, 0, 0, 0, 0}));
  }

  bool m_bTold = false;
  uint8_t m_byUsed = 0;
  bool m_bDrawing = false;
  bool m_bPicked = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeDrawCardFeature() { return std::unique_ptr<WorldFeature>(new DrawCard()); }

}  // namespace tzt
