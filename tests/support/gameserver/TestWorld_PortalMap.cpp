// The talk NPC's transport (the portal map): its dialog offers a transport option (kind 18,
// the demo transport group), which the client answers with its portal map; a destination
// chosen there comes as 325 with the group's row. The scripted world has only maps 1 and 2,
// so each journey of the group ends on map 2, where the portal of map 1 leads, after the
// price is paid; the hero must stand by the talk NPC on map 1. The world transport map's
// 372 to one of its demo maps (1003, 1101: maps 3 and 101 + 1000) takes the hero the same
// way, free and from anywhere; any other map is refused.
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
      const std::string what = "world transport 372 to map " + std::to_string(value);
      if (value != 1003 && value != 1101) {
        world.Say("world: " + what + " refused: not a map of the world transport");
        return;
      }
      Travel(world, what, now);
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
    Travel(world,
           what + " (map " + (value == kDemoTransportFirstRow ? "3" : "101") + ", paid " +
               std::to_string(kDemoTransportPrice) + ")",
           now);
  }

private:
  // The journey's end: the world's other map, where the portal of the hero's map leads.
  static void Travel(World& world, const std::string& what, double now) {
    for (const DemoPortal& portal : DemoPortals()) {
      if (portal.dwMap != world.Map()) continue;
      world.Say("world: " + what + ": the world's other map, switch 687 to map " + std::to_string(portal.dwToMap) +
                " at " + At(portal.fToX, portal.fToZ));
      world.SwitchMap(portal.dwToMap, portal.fToX, portal.fToZ, now);
      return;
    }
    world.Say("world: " + what + ": no portal leads from map " + std::to_string(world.Map()));
  }
};

}  // namespace

std::unique_ptr<WorldFeature> MakePortalMapFeature() { return std::unique_ptr<WorldFeature>(new PortalMap()); }

}  // namespace tzt
