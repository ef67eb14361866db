// The world's HUD, for the demo: a chat line of the hero holding the play-time phrase has the
// server send the play-time notice (568 in mode 5: the text of its id with the hours played),
// which the client shows in its play-time window.
#include <string>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

constexpr uint16_t T_SHOWINFO = 568;
constexpr uint8_t kPlayTimeMode = 5;
constexpr uint32_t kPlayTimeText = 1590;

class Hud : public WorldFeature {
public:
  static const std::u16string& PlayTimePhrase() {
    static const std::u16string text = u"在线时间";
    return text;
  }

  const char* Name() const override { return "hud"; }
  void OnRoleChosen(World&) override { m_dwHours = 0; }

  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(PlayTimePhrase()) == std::u16string::npos) return false;
    ++m_dwHours;
    Bytes body;
    Append8(body, kPlayTimeMode);
    Append32(body, kPlayTimeText);
    Append8(body, 1);
    Append32(body, m_dwHours);
    world.Send(GameServer::Message(T_SHOWINFO, body));
    world.Say("world: chat 124 with the play-time phrase: the play-time notice (568 mode 5, text " +
              std::to_string(kPlayTimeText) + ", " + std::to_string(m_dwHours) + " hours)");
    return true;
  }

private:
  uint32_t m_dwHours = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeHudFeature() { return std::unique_ptr<WorldFeature>(new Hud()); }

}  // namespace tzt
