// The world's chat: a line of the hero (124) goes back under the hero's name and the
// passer-by answers it (a friend line on channel 5 only the answer); the passer-by says a line of its own every 20 s on map 1. Command
// lines need rights that no account of this server has.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Chat : public WorldFeature {
public:
  const char* Name() const override { return "chat"; }
  std::vector<uint16_t> Requests() const override { return {124}; }
  void OnEnterMap(World&, uint32_t, double now) override { m_dNext = now + 3.0; }
  bool Step(World& world, double now) override {
    if (world.PasserbyHere() && now >= m_dNext) {
      world.PasserbySays(2, World::PasserbyLine());
      world.Say("world: the passer-by says \"" + Utf8(World::PasserbyLine()) + "\" (124)");
      m_dNext = now + World::kPasserbyChatSeconds;
    }
    return false;
  }
  // 124: u32 sender, u8, u8 channel, the target name (10 units), the text from 30.
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    if (msg.bytes.size() < 32) {
      world.Say("world: chat 124 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint8_t channel = U8At(msg, 9);
    std::u16string target, text;
    bool ended = false;
    for (size_t i = 10; i + 1 < 30; i += 2) {
      const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
      if (c == 0) break;
      target += c;
    }
    for (size_t i = 30; i + 1 < msg.bytes.size() && text.size() < 513; i += 2) {
      const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
      if (c == 0) {
        ended = true;
        break;
      }
      text += c;
    }
    if (!ended || text.empty()) {
      world.Say("world: chat 124 refused: no terminated text");
      return;
    }
    if (text.compare(0, 3, u"gm ") == 0 || text.compare(0, 12, u"<![CDATA[gm ") == 0) {
      // The demo account is a game master: its command lines go to the world's GM.
      if (!world.HeroSays(text, now)) world.Say("world: chat 124 refused: a command line without the rights for it");
      return;
    }
    if (world.HeroSays(text, now)) return;
    // A friend line (channel 5) names its friend by id in the sender field: not echoed; the
    // passer-by answers its own.
    if (channel == 5) {
      uint32_t friendID = 0;
      for (int i = 3; i >= 0; --i) friendID = friendID << 8 | msg.bytes[4 + static_cast<size_t>(i)];
      if (friendID != World::kPasserby) {
        world.Say("world: chat 124 on channel 5 to " + std::to_string(friendID) + ": nobody answers");
        return;
      }
      world.PasserbySays(5, World::PasserbyAnswer());
      world.Say("world: chat 124 on channel 5 \"" + Utf8(text) + "\": answered by the passer-by (124)");
      return;
    }
    // The sender is the connection's hero, whatever the message claims. The passer-by
    // answers near by, or privately to a private line; a line carries its speaker's name (a
    // private line's echo its target's).
    world.Send(ChatLine(world.Role(), channel, channel == 0 ? target : world.RoleName(), text));
    world.PasserbySays(channel == 0 ? 1 : channel, World::PasserbyAnswer());
    world.Say("world: chat 124 on channel " + std::to_string(channel) + " \"" + Utf8(text) +
              "\": echoed (124) and answered by the passer-by (124)");
  }

private:
  double m_dNext = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeChatFeature() { return std::unique_ptr<WorldFeature>(new Chat()); }

}  // namespace tzt
