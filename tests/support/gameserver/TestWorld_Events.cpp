// Event windows: the talk NPC's page gets two options (also said as chat phrases). "开服抽奖" runs a lottery draw of
// grade 3 (277: a 3-second countdown and a 3-second drawing, then 276 with the winner "侠客"
// and no further grade); "世界杯竞猜" opens the world cup (274 and two matches, 273), as the
// world-cup request (220) does. Bets (219), shakes of the lucky tree (206), the festival's
// requests (287, 357) and gift codes (306) are logged; a five-day claim (229) is answered
// with success (290, code 0).
#include <cstring>
#include <ctime>
#include <string>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Events : public WorldFeature {
public:
  static constexpr uint8_t kKind = 9;
  static constexpr uint32_t kLotteryOption = 41;
  static constexpr uint32_t kWorldCupOption = 42;
  static constexpr double kDrawSeconds = 6.5;

  const char* Name() const override { return "events"; }
  std::vector<uint16_t> Requests() const override { return {206, 218, 219, 220, 229, 287, 306, 357}; }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_dResult = -1.0;
  }
  void Install(World& world) override {
    auto option = [&world](uint32_t id, const char16_t* text, std::function<void(World&, double)> fn) {
      World::Option o;
      o.kind = kKind;
      o.id = id;
      o.text = text;
      o.onChoice = [fn](World& w, const World::Npc&, double now) { fn(w, now); };
      world.AddOption(World::kTalker, o);
    };
    option(kLotteryOption, u"开服抽奖", [this](World& w, double now) { Lottery(w, now); });
    option(kWorldCupOption, u"世界杯竞猜", [](World& w, double) { WorldCup(w); });
  }
  // The same by chat phrases (the demo's way in).
  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    if (text.find(u"开服抽奖") != std::u16string::npos) {
      Lottery(world, now);
      return true;
    }
    if (text.find(u"世界杯竞猜") != std::u16string::npos) {
      WorldCup(world);
      return true;
    }
    return false;
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    (void)now;
    switch (msg.type) {
      case 220: WorldCup(world); break;
      case 229:
        world.Send(GameServer::Message(290, Bytes{0, 0, 0, 0, 0}));
        world.Say("world: the five-day award day " + std::to_string(msg.bytes.size() > 4 ? msg.bytes[4] : 0) +
                  " claimed (290)");
        break;
      default: world.Say("world: event request " + std::to_string(msg.type) + " noted"); break;
    }
  }
  bool Step(World& world, double now) override {
    if (m_dResult >= 0.0 && now >= m_dResult) {
      m_dResult = -1.0;
      Bytes b{3, 0, 0, 0, 0, 0, 0, 0};
      Append32(b, World::kHeroType);
      for (char16_t c : std::u16string(u"侠客")) {
        Append8(b, static_cast<uint8_t>(c & 0xFF));
        Append8(b, static_cast<uint8_t>(c >> 8));
      }
      Append8(b, 0);
      Append8(b, 0);
      world.Send(GameServer::Message(276, b));
      world.Say("world: the lottery's grade 3 winner is drawn (276)");
    }
    return false;
  }

private:
  void Lottery(World& world, double now) {
    world.Send(GameServer::Message(277, Bytes{3, 3, 3}));
    m_dResult = now + kDrawSeconds;
    world.Say("world: a lottery draw of grade 3 starts (277)");
  }
  static void WorldCup(World& world) {
    world.Send(GameServer::Message(274, Bytes{}));
    const uint32_t now = static_cast<uint32_t>(std::time(nullptr));
    for (uint32_t k = 0; k < 2; ++k) {
      Bytes b;
      Append32(b, 501 + k);
      Append32(b, now - 600);
      Append32(b, now + 3600 * (k + 1));
      Append8(b, static_cast<uint8_t>(2 * k));
      Append8(b, static_cast<uint8_t>(2 * k + 1));
      Append8(b, 0);
      Append8(b, 0);
      world.Send(GameServer::Message(273, b));
    }
    world.Say("world: the world cup's two matches (274, 273)");
  }

  double m_dResult = -1.0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeEventsFeature() { return std::make_unique<Events>(); }

}  // namespace tzt
