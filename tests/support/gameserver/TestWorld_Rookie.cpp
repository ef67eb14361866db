// The newcomer goals and the newcomer join list: when the hero first enters map 1 the world
// marks newcomer goal 0 reached (289, set 0), so the award bar's newcomer icon glows and the
// novice award window can claim it; the claim (228) is answered with the taken bit (289,
// set 1) and the goal notice (288, code 0). A chat line with the join phrase has the world
// send its newcomer join list of two running rooms (465); a refresh (278) sends it again, a
// join (404) is answered with result 0 (535), and the close request (69) with 69, which
// hides the window.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Rookie : public WorldFeature {
public:
  const char* Name() const override { return "rookie"; }
  std::vector<uint16_t> Requests() const override { return {228, 69, 278, 404}; }
  void OnRoleChosen(World&) override { m_bTold = false; }
  void OnEnterMap(World& world, uint32_t map, double) override {
    if (map != 1 || m_bTold) return;
    m_bTold = true;
    world.Send(GameServer::Message(289, {0, 0}));
    world.Say("world: newcomer goal 0 reached (289, set 0)");
  }
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(JoinPhrase()) == std::u16string::npos) return false;
    world.Send(Rooms());
    world.Say("world: chat 124 with the join phrase: the newcomer join list of two rooms (465)");
    return true;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case 228: {
        const uint8_t goal = U8At(msg, 4);
        if (goal >= 13) return;
        world.Send(GameServer::Message(289, {1, goal}));
        world.Send(GameServer::Message(288, {0}));
        world.Say("world: newcomer award " + std::to_string(goal) + " taken (289 set 1, 288 code 0)");
        break;
      }
      case 278:
        world.Send(Rooms());
        world.Say("world: the newcomer join list again (465)");
        break;
      case 404: {
        uint32_t room = 0;
        for (size_t i = 0; i < 4 && 4 + i < msg.bytes.size(); ++i) room |= static_cast<uint32_t>(msg.bytes[4 + i]) << (8 * i);
        world.Send(GameServer::Message(535, {0}));
        world.Say("world: joined newcomer room " + std::to_string(room) + " (535 result 0)");
        break;
      }
      case 69:
        world.Send(GameServer::Message(69, {}));
        world.Say("world: the newcomer join list closed (69)");
        break;
      default: break;
    }
  }

  static const std::u16string& JoinPhrase() {
    static const std::u16string text = u"新手乱入";
    return text;
  }

private:
  // 465: u8 count at 4, then per room 13 UTF-16 units of name, u8 average level, u8
  // members, u8 minutes since the start, u32 room id.
  static Bytes Rooms() {
    Bytes body;
    Append8(body, 2);
    const struct {
      const char16_t* name;
      uint8_t level, members, minutes;
      uint32_t id;
    } rooms[] = {{u"幽冥洞窟", 32, 3, 12, 7001}, {u"<b>天魔塔</b>", 41, 5, 75, 7002}};
    for (const auto& r : rooms) {
      AppendField(body, r.name, 13);
      Append8(body, r.level);
      Append8(body, r.members);
      Append8(body, r.minutes);
      Append32(body, r.id);
    }
    return GameServer::Message(465, body);
  }
  bool m_bTold = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeRookieFeature() { return std::unique_ptr<WorldFeature>(new Rookie()); }

}  // namespace tzt
