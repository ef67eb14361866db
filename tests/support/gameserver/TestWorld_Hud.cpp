// The world's HUD, for the demo: on the hero's first map entry after the role is chosen the
// server sends the hero's hit and mana points (693: maximum HP, maximum MP, HP, MP), which the
// own portrait shows in its bars, with its experience and stored offline experience (codes
// 18 and 52), which the HUD bar shows in its experience bars; a chat line of the hero holding the play-time phrase has
// the server send the play-time notice (568 in mode 5: the text of its id with the hours
// played), which the client shows in its play-time window; a chat line holding the
// meditation phrase starts a timed action of three seconds (505 with the seconds as a
// double), which the client shows in its casting bar, and ends it when they have passed
// (505 with 0); a chat line holding the potion phrase puts two potions into the bag (396),
// for the shortcut bar. The bar's requests are taken
// and logged: two shortcut slots exchanged (328: source slot, target slot; the world keeps
// no shortcut records, so nothing goes back) and the shared-mount leave (388, header only;
// the hero shares no mount here, so nothing changes).
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

constexpr uint16_t T_SHOWINFO = 568;
constexpr uint8_t kPlayTimeMode = 5;
constexpr uint32_t kPlayTimeText = 1590;
constexpr uint16_t T_MODIFYATTRS = 693;
constexpr uint16_t T_SETSHORTCUT = 328;
constexpr uint16_t T_LEAVEMOUNT = 388;
constexpr uint16_t T_PROGRESS = 505;
constexpr double kActionSeconds = 3.0;
constexpr uint32_t kHudPotion = 301001;

// 505: the seconds of the hero's timed action (0 ends it).
Bytes HudProgress(double seconds) {
  Bytes body;
  uint64_t bits = 0;
  std::memcpy(&bits, &seconds, sizeof bits);
  Append32(body, static_cast<uint32_t>(bits));
  Append32(body, static_cast<uint32_t>(bits >> 32));
  return GameServer::Message(T_PROGRESS, body);
}

// 693 for the hero, from no source: the (code, value) pairs in one message.
Bytes HudHeroAttrs(uint32_t role, const std::vector<std::pair<uint8_t, uint32_t>>& pairs) {
  Bytes body;
  Append32(body, role);
  Append32(body, 0);
  Append32(body, 0);
  Append8(body, 0);
  Append8(body, static_cast<uint8_t>(pairs.size()));
  for (const auto& p : pairs) {
    Append8(body, p.first);
    Append32(body, p.second);
  }
  return GameServer::Message(T_MODIFYATTRS, body);
}

class Hud : public WorldFeature {
public:
  static const std::u16string& PlayTimePhrase() {
    static const std::u16string text = u"在线时间";
    return text;
  }
  static const std::u16string& ActionPhrase() {
    static const std::u16string text = u"打坐";
    return text;
  }
  static const std::u16string& PotionPhrase() {
    static const std::u16string text = u"补给药水";
    return text;
  }

  // The hero's points as the world enters it: the bars show part full.
  static constexpr uint32_t kMaxHP = 1200;
  static constexpr uint32_t kHP = 900;
  static constexpr uint32_t kMaxMP = 600;
  static constexpr uint32_t kMP = 450;
  // Experience and offline experience: part of the level's, and one and a half quarters of
  // the offline cap of the first level's row.
  static constexpr uint32_t kExp = 60;
  static constexpr uint32_t kOfflineExp = 150;

  const char* Name() const override { return "hud"; }
  std::vector<uint16_t> Requests() const override { return {T_SETSHORTCUT, T_LEAVEMOUNT}; }

  void OnRequest(World& world, const GameMessage& msg, double) override {
    if (msg.type == T_SETSHORTCUT) {
      if (msg.bytes.size() < 6) return;
      world.Say("world: shortcut slots " + std::to_string(U8At(msg, 4)) + " and " + std::to_string(U8At(msg, 5)) +
                " exchanged (328)");
    } else if (msg.type == T_LEAVEMOUNT) {
      world.Say("world: the hero asks to leave the shared mount; it shares none (388)");
    }
  }
  void OnRoleChosen(World&) override {
    m_dwHours = 0;
    m_bPointsSent = false;
    m_dActionEnd = -1.0;
  }

  bool Step(World& world, double now) override {
    if (m_dActionEnd >= 0.0 && now >= m_dActionEnd) {
      m_dActionEnd = -1.0;
      world.Send(HudProgress(0.0));
      world.Say("world: the timed action is done (505, 0 seconds)");
    }
    return false;
  }

  // Codes 1, 2, 20 and 21: maximum HP, maximum MP, HP, MP; 18 and 52: experience and offline
  // experience.
  void OnEnterMap(World& world, uint32_t, double) override {
    if (m_bPointsSent) return;
    m_bPointsSent = true;
    world.Send(HudHeroAttrs(world.Role(), {{1, kMaxHP}, {2, kMaxMP}, {20, kHP}, {21, kMP}, {18, kExp}, {52, kOfflineExp}}));
    world.Say("world: the hero's points: HP " + std::to_string(kHP) + "/" + std::to_string(kMaxHP) + ", MP " +
              std::to_string(kMP) + "/" + std::to_string(kMaxMP) + ", experience " + std::to_string(kExp) +
              ", offline experience " + std::to_string(kOfflineExp) + " (693)");
  }

  bool OnHeroSays(World& world, const std::u16string& text, double now) override {
    if (text.find(PotionPhrase()) != std::u16string::npos) {
      const int slot = world.PutInBag(kHudPotion, 2, 0);
      world.Say(slot < 0 ? std::string("world: the potion phrase, but the bag is full")
                         : "world: the potion phrase: two potions into bag slot " + std::to_string(slot) + " (396)");
      return true;
    }
    if (text.find(ActionPhrase()) != std::u16string::npos) {
      m_dActionEnd = now + kActionSeconds;
      world.Send(HudProgress(kActionSeconds));
      world.Say("world: chat 124 with the meditation phrase: a timed action of 3 seconds (505)");
      return true;
    }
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
  bool m_bPointsSent = false;
  double m_dActionEnd = -1.0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeHudFeature() { return std::unique_ptr<WorldFeature>(new Hud()); }

}  // namespace tzt
