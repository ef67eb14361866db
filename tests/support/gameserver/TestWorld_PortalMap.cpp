// The talk NPC's transport (the portal map): its dialog offers a transport option (kind 18,
// the demo transport group), which the client answers with its portal map; a destination
// chosen there comes as 325 with the group's row. The scripted world has only maps 1 and 2,
// so each journey of the group ends on map 2, where the portal of map 1 leads, after the
// price is paid; the hero must stand by the talk NPC on map 1. The world transport map's
// 372 is refused: the world has none.
#include "TestWorld.h"
#include "TestWorldFeature.h"

#include "TableGen_Base.h"
#include "TableGen_Task.h"

namespace tzt {

using namespace wire;

namespace {

constexpr uint8_t kTransportKind = 18;

class PortalMap : public WorldFeature {
public:
  const char* Name() const override { return "portalmap"; }
  std::vector<uint16_t> Requests() const override { return {325, 372}; }
  void Install(World& world) override {
    World::Option transport;
    transport.kind = kTransportKind;
    transport.id = kDemoTransportGroup;
    transport.text = u"传送";
    world.AddOption(World::kTalker, transport);
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    if (msg.bytes.size() < 8) {
      world.Say("world: transport " + std::to_string(msg.type) + " refused: " + std::to_string(msg.bytes.size()) +
                " bytes");
      return;
    }
    const uint32_t value = GameServer::U32At(msg, 4);
    if (msg.type == 372) {
      world.Say("world: world transport 372 to map " + std::to_string(value) + " refused: no world transport here");
      return;
    }
    const std::string what = "transport 325 of row " + std::to_string(value);
    if (value != kDemoTransportFirstRow && value != kDemoTransportFirstRow + 1) {
      world.Say("world: " + what + " refused: not a row of the talk NPC's group");
      return;
    }
    const World::Npc* talker = world.FindNpc(World::kTalker);
    float hx = 0, hz = 0;
    world.HeroAt(now, hx, hz);
    if (talker == nullptr || world.Map() != talker->map ||
        Distance(hx, hz, talker->x, talker->z) > World::kPickReach * 2.0f) {
      world.Say("world: " + what + " refused: the hero is not by the talk NPC");
      return;
    }
    if (!world.Pay(kDemoTransportPrice)) {
      world.Say("world: " + what + " refused: not enough money");
      return;
    }
    for (const DemoPortal& portal : DemoPortals()) {
      if (portal.dwMap != world.Map()) continue;
      world.Say("world: " + what + " (map " + (value == kDemoTransportFirstRow ? "3" : "101") + ", paid " +
                std::to_string(kDemoTransportPrice) + "): the world's other map, switch 687 to map " +
                std::to_string(portal.dwToMap) + " at " + At(portal.fToX, portal.fToZ));
      world.SwitchMap(portal.dwToMap, portal.fToX, portal.fToZ, now);
      return;
    }
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakePortalMapFeature() { return std::unique_ptr<WorldFeature>(new PortalMap()); }

}  // namespace tzt
