// The achievements of the world: the chat phrase "成就" grants the hero achievement 4 (G2C 266:
// the new-title window announces it and the achievements window marks it reached); the title
// request (C2G 337, u8 title) is answered with the hero's worn title (G2C 233: u8 title, u32
// the hero's id, no name) for a granted achievement or 255 (taken off); any other title is
// refused.
#include <set>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class ChengJiu : public WorldFeature {
public:
  static constexpr uint16_t kGrant = 266;
  static constexpr uint16_t kSetTitle = 337;
  static constexpr uint16_t kWornTitle = 233;
  static constexpr uint8_t kGranted = 4;
  static constexpr uint8_t kNoTitle = 255;

  const char* Name() const override { return "achievements"; }
  std::vector<uint16_t> Requests() const override { return {kSetTitle}; }
  void OnRoleChosen(World&) override { m_Granted.clear(); }
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(u"成就") == std::u16string::npos) return false;
    m_Granted.insert(kGranted);
    Bytes body;
    Append8(body, kGranted);
    world.Send(GameServer::Message(kGrant, body));
    world.Say("world: achievement " + std::to_string(kGranted) + " granted (266)");
    return true;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    if (msg.bytes.size() < 5) return;
    const uint8_t title = msg.bytes[4];
    if (title != kNoTitle && m_Granted.count(title) == 0) {
      world.Say("world: title " + std::to_string(title) + " is not the hero's (337 refused)");
      return;
    }
    Bytes body;
    Append8(body, title);
    Append32(body, world.Role());
    world.Send(GameServer::Message(kWornTitle, body));
    world.Say("world: the hero wears title " + std::to_string(title) + " (337 -> 233)");
  }

private:
  std::set<uint8_t> m_Granted;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeChengJiuFeature() { return std::make_unique<ChengJiu>(); }

}  // namespace tzt
