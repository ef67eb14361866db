// The mount enhancement of the world: the forging hub's command (C2G 114) and the hero's chat
// line "坐骑强化" open it (G2C 114) and, the first time, puts a mount (701001, sort 7) and the enhancement stone (601001) into the
// bag and a second mount of the type on the hero (worn slot 13, item 790013), which he rides
// (516: the hero, the mount, level 0); every time it gives the hero 500 of money type 1 (the
// second cost). The choice (C2G 89: u8 location 1 worn or 2 bag, u8 slot) of a slot holding a mount is
// answered with G2C 89 (source, slot), anything else refused; the confirm (314) of a chosen
// mount is answered with a success (628 with 0, and 529 announcing the mount with the hero's
// name), the next with a failure (628 with 1), and so on in turn; without a choice with 628 2.
// The world keeps each mount's level by the client's rules (up one on success to 5, down one
// on failure not below 0); an enhancement of the ridden mount renews its look (516 with the
// new level).
// The removal (108) is answered with 108, the close (67) with 67.
#include <map>
#include <string>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class ZuoQiQiangHua : public WorldFeature {
public:
  static constexpr uint16_t kOpen = 114, kChoose = 89, kConfirm = 314, kRemove = 108, kClose = 67;
  static constexpr uint16_t kResult = 628, kAnnounce = 529, kRide = 516;
  static constexpr uint32_t kMount = 701001, kStone = 601001, kWornId = 790013;
  static constexpr uint8_t kWornSlot = 13, kTopLevel = 5, kMoney1Code = 55;
  static constexpr uint32_t kMoney1 = 500;
  static constexpr uint8_t kWorn = 1, kBag = 2, kNone = 255;

  const char* Name() const override { return "mountenhance"; }
  std::vector<uint16_t> Requests() const override { return {kOpen, kChoose, kConfirm, kRemove, kClose}; }
  void OnRoleChosen(World&) override {
    m_bGiven = false;
    m_bySource = kNone;
    m_bySlot = kNone;
    m_nConfirms = 0;
    m_Levels.clear();
  }
  bool OnHeroSays(World& world, const std::u16string& text, double) override {
    if (text.find(u"坐骑强化") == std::u16string::npos) return false;
    Open(world);
    return true;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    switch (msg.type) {
      case kOpen: Open(world); return;
      case kChoose: {
        if (msg.bytes.size() < 6) return;
        const uint8_t location = msg.bytes[4], slot = msg.bytes[5];
        const auto& items = location == kWorn ? world.Hero().worn : world.Hero().bag;
        const auto it = items.find(slot);
        if ((location != kWorn && location != kBag) || it == items.end() || it->second.typeId / 100000 != 7) {
          world.Say("world: no mount at " + std::to_string(location) + "/" + std::to_string(slot) + " (89 refused)");
          return;
        }
        m_bySource = location;
        m_bySlot = slot;
        Bytes body;
        Append8(body, location);
        Append8(body, slot);
        world.Send(GameServer::Message(kChoose, body));
        world.Say("world: the mount at " + std::to_string(location) + "/" + std::to_string(slot) + " is chosen (89)");
        return;
      }
      case kConfirm: {
        const bool chosen = m_bySource != kNone;
        const uint8_t result = !chosen ? 2 : (m_nConfirms++ % 2 == 0 ? 0 : 1);
        Bytes body;
        Append8(body, result);
        world.Send(GameServer::Message(kResult, body));
        if (result <= 1) {
          uint8_t& level = m_Levels[Key(m_bySource, m_bySlot)];
          if (result == 0 && level < kTopLevel) ++level;
          if (result == 1 && level > 0) --level;
          if (m_bySource == kWorn && m_bySlot == kWornSlot) {
            SendRide(world, level);
            world.Say("world: the ridden mount is now level " + std::to_string(level) + " (516)");
          }
        }
        if (result == 0) {
          Bytes news;
          Append32(news, kMount);
          AppendText(news, world.RoleName());
          world.Send(GameServer::Message(kAnnounce, news));
        }
        world.Say("world: the mount enhancement answers " + std::to_string(result) + " (314 -> 628)");
        return;
      }
      case kRemove:
        m_bySource = kNone;
        m_bySlot = kNone;
        world.Send(GameServer::Message(kRemove, Bytes{}));
        world.Say("world: the mount is taken out (108)");
        return;
      case kClose:
        m_bySource = kNone;
        m_bySlot = kNone;
        world.Send(GameServer::Message(kClose, Bytes{}));
        world.Say("world: the mount enhancement closes (67)");
        return;
      default: return;
    }
  }

private:
  void Open(World& world) {
    if (!m_bGiven) {
      m_bGiven = true;
      world.PutInBag(kMount, 1, 0);
      world.PutInBag(kStone, 1, 0);
      world.Hero().worn[kWornSlot] = World::BagItem{kWornId, kMount, 1, false};
      GameServer::Item worn;
      worn.id = kWornId;
      worn.typeId = kMount;
      worn.container = kWorn;
      worn.slot = kWornSlot;
      world.Send(GameServer::HeroItems({worn}));
      SendRide(world, 0);
      world.Say("world: the hero rides his worn mount (13, 516)");
    }
    // Money of type 1 for the enhancements' second cost (693 code 55).
    world.Send(HeroAttr(world.Role(), kMoney1Code, kMoney1));
    world.Send(GameServer::Message(kOpen, Bytes{}));
    world.Say("world: the mount enhancement opens (114)");
  }
  static uint16_t Key(uint8_t source, uint8_t slot) { return static_cast<uint16_t>(source << 8 | slot); }
  // The hero on his worn mount at the level (516: the hero's id, the mount type, the level).
  static void SendRide(World& world, uint8_t level) {
    Bytes ride;
    Append32(ride, world.Role());
    Append32(ride, kMount);
    Append8(ride, level);
    world.Send(GameServer::Message(kRide, ride));
  }

  bool m_bGiven = false;
  std::map<uint16_t, uint8_t> m_Levels;  // (source, slot) -> level
  uint8_t m_bySource = kNone, m_bySlot = kNone;
  int m_nConfirms = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeZuoQiQiangHuaFeature() { return std::make_unique<ZuoQiQiangHua>(); }

}  // namespace tzt
