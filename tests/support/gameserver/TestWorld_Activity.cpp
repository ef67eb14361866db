// Activities: the talk NPC's page gets three options. "参加活动" starts activity 3 (650: ten
// kills to make, 60 seconds) and ends it a minute later (411); "活动报名" asks the hero's
// sign-up (236); "查看对阵" sends the 2v2 bracket (490: eight teams, two semi-finalists, one
// finalist). The start also puts two sign-up notices on the award bar (683: activity 42,
// whose sign-up page the notice opens, and activity 24, whose notice opens the sign-up box;
// the page keeps its options, so that the dialog's layout holds). The world takes the hero's sign-ups (343 with the activity, 303 the team join)
// and the idle request (201: four NPC object ids and the hours) and notes each; idling itself
// is not run.
#include <cstring>
#include <string>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Activity : public WorldFeature {
public:
  static constexpr uint8_t kKind = 9;
  static constexpr uint32_t kStartOption = 31;
  static constexpr uint32_t kSignUpOption = 32;
  static constexpr uint32_t kBracketOption = 33;
  static constexpr uint8_t kActivity = 3;
  static constexpr double kSeconds = 60.0;

  const char* Name() const override { return "activity"; }
  std::vector<uint16_t> Requests() const override { return {201, 303, 343}; }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case 201: {
        if (msg.bytes.size() < 21) return;
        std::string ids;
        for (size_t at = 4; at < 20; at += 4) ids += (ids.empty() ? "" : " ") + std::to_string(GameServer::U32At(msg, at));
        world.Say("world: idling at " + ids + " for " + std::to_string(U8At(msg, 20)) + " hours (201)");
        return;
      }
      case 303:
        if (msg.bytes.size() < 6) return;
        world.Say("world: the team joins activity " + std::to_string(U8At(msg, 4)) + " (" +
                  std::to_string(U8At(msg, 5)) + ") (303)");
        return;
      case 343:
        if (msg.bytes.size() < 5) return;
        world.Say("world: the hero signs up for activity " + std::to_string(U8At(msg, 4)) + " (343)");
        return;
      default: return;
    }
  }
  void OnRoleChosen(World& world) override {
    (void)world;
    m_dEnd = -1.0;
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
    option(kStartOption, u"参加活动", [this](World& w, double now) { Start(w, now); });
    option(kSignUpOption, u"活动报名", [](World& w, double) {
      w.Send(GameServer::Message(236, Bytes{}));
      w.Say("world: the hero is asked to confirm a sign-up (236)");
    });
    option(kBracketOption, u"查看对阵", [](World& w, double) { Bracket(w); });
  }
  bool Step(World& world, double now) override {
    if (m_dEnd >= 0.0 && now >= m_dEnd) {
      m_dEnd = -1.0;
      world.Send(GameServer::Message(411, Bytes{kActivity}));
      world.Say("world: activity 3 ended (411)");
    }
    return false;
  }

private:
  void Start(World& world, double now) {
    Bytes b{kActivity};
    uint8_t time[8];
    std::memcpy(time, &kSeconds, sizeof time);
    b.insert(b.end(), time, time + 8);
    for (uint32_t counter : {0u, 10u, 0u, 0u}) Append32(b, counter);
    world.Send(GameServer::Message(650, b));
    m_dEnd = now + kSeconds;
    world.Say("world: activity 3 started for 60 seconds (650)");
    for (uint8_t activity : {42, 24}) {
      Bytes notice{activity};
      Append32(notice, 180);
      world.Send(GameServer::Message(683, notice));
    }
    world.Say("world: sign-up notices of activities 42 and 24 (683)");
  }
  static void Bracket(World& world) {
    Bytes b;
    for (uint32_t t = 0; t < 8; ++t) Append32(b, 7000 + t);
    for (uint32_t k : {7000u, 7003u, 7004u, 7006u}) Append32(b, k);
    for (uint32_t k : {7003u, 7004u}) Append32(b, k);
    Append32(b, 0);
    for (uint32_t t = 0; t < 8; ++t) Append32(b, 800000 + 2 * t);
    for (uint32_t t = 0; t < 8; ++t) Append32(b, 800001 + 2 * t);
    for (uint32_t t = 0; t < 16; ++t) Append32(b, World::kHeroType);
    static const char16_t* kNames[16] = {u"青龙", u"白虎", u"朱雀", u"玄武", u"麒麟", u"凤凰", u"貔貅", u"饕餮",
                                         u"天狼", u"北斗", u"南斗", u"紫微", u"太白", u"荧惑", u"辰星", u"岁星"};
    for (const char16_t* name : kNames) {
      const std::u16string s(name);
      Append8(b, static_cast<uint8_t>(s.size()));
      for (char16_t c : s) {
        Append8(b, static_cast<uint8_t>(c & 0xFF));
        Append8(b, static_cast<uint8_t>(c >> 8));
      }
    }
    world.Send(GameServer::Message(490, b));
    world.Say("world: the 2v2 bracket sent (490)");
  }

  double m_dEnd = -1.0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeActivityFeature() { return std::make_unique<Activity>(); }

}  // namespace tzt
