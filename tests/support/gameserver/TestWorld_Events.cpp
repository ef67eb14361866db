// Event windows: the talk NPC's page gets two options (also said as chat phrases). "开服抽奖" runs a lottery draw of
// grade 3 (277: a 3-second countdown and a 3-second drawing, then 276 with the winner "侠客"
// and no further grade); "世界杯竞猜" opens the world cup (274 and two matches, 273), as the
// world-cup request (220) does. A shake of the lucky tree (206) counts the day's shake of its
// kind (547 for the money kind, 483 for the other) and tells its result (254, 2: a plain
// shake). The festival's opening (287) sends the hero's twelve day amounts (663: days 0-2
// hold 1000, 2000, 3000); a claim (357) of a day with an amount gives it (382, 4) and empties
// it, any other day is answered "claimed already" (382, 3). A gift code (306) of nine ASCII
// letters and digits is logged with its code; a five-day claim (229) is answered with
// success (290, code 0). Bets (219) are logged.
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
  static constexpr uint32_t kFestivalDays = 12;
  static constexpr uint8_t kShakeDone = 2;

  void OnRoleChosen(World& world) override {
    (void)world;
    m_dResult = -1.0;
    for (uint32_t i = 0; i < kFestivalDays; ++i) m_dwFestival[i] = i < 3 ? 1000 * (i + 1) : 0;
    m_byShakes[0] = m_byShakes[1] = 0;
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
      case 206: Shake(world, msg); break;
      case 287: {
        Bytes b;
        for (uint32_t i = 0; i < kFestivalDays; ++i) Append32(b, m_dwFestival[i]);
        world.Send(GameServer::Message(663, b));
        world.Say("world: the festival's twelve day amounts (663)");
        break;
      }
      case 357: {
        const uint8_t day = msg.bytes.size() > 4 ? msg.bytes[4] : 0xFF;
        const bool has = day < kFestivalDays && m_dwFestival[day] != 0;
        if (has) m_dwFestival[day] = 0;
        world.Send(GameServer::Message(382, Bytes{day, static_cast<uint8_t>(has ? 4 : 3)}));
        world.Say("world: the festival's day " + std::to_string(day) + (has ? " claimed (382, 4)" : " claimed already (382, 3)"));
        break;
      }
      case 306: GiftCode(world, msg); break;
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
  void Shake(World& world, const GameMessage& msg) {
    const uint8_t kind = msg.bytes.size() > 5 ? msg.bytes[5] : 0xFF;
    if (kind > 1) {
      world.Say("world: a lucky-tree shake of an unknown kind ignored");
      return;
    }
    ++m_byShakes[kind];
    world.Send(GameServer::Message(kind == 0 ? 547 : 483, Bytes{}));
    world.Send(GameServer::Message(254, Bytes{kShakeDone}));
    world.Say("world: the lucky tree's shake " + std::to_string(m_byShakes[kind]) + " of kind " + std::to_string(kind) +
              " (" + (kind == 0 ? "547" : "483") + ", 254)");
  }
  static void GiftCode(World& world, const GameMessage& msg) {
    // Kind at 4, the code's ten bytes at 5 (nine characters and the end).
    std::string code;
    for (size_t i = 5; i < msg.bytes.size() && i < 15 && msg.bytes[i] != 0; ++i) {
      const char c = static_cast<char>(msg.bytes[i]);
      const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
      code += alnum ? c : '?';
    }
    world.Say("world: the gift code " + code + " noted (306)");
  }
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
  uint32_t m_dwFestival[kFestivalDays] = {};
  uint8_t m_byShakes[2] = {};
};

}  // namespace

std::unique_ptr<WorldFeature> MakeEventsFeature() { return std::make_unique<Events>(); }

}  // namespace tzt
