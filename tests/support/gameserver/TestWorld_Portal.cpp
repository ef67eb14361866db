// The world's portals (the transport areas of the demo tables): the hero whose walk, as the
// server follows it, comes into a portal area goes to the other map (687), once. The client
// walks at its own pace, so it may stand in the area before the server's hero is there, or
// still walk when the server's hero arrives: the server follows the walk to its end and takes
// the portal when its own hero comes into the area, whichever of the two arrived first. A
// portal is taken only on a walk of the map the hero is on: the arrival on the other map takes
// none, and a walk that the client sent on the map before and that arrives after the switch
// does not walk the hero on the new one (the core ignores it by its path seed).
#include "TestWorld.h"
#include "TestWorldFeature.h"

#include "TableGen_Base.h"

namespace tzt {

using namespace wire;

namespace {

const DemoPortal* PortalAt(uint32_t map, float x, float z) {
  for (const DemoPortal& portal : DemoPortals()) {
    if (portal.dwMap == map && portal.Holds(x, z)) return &portal;
  }
  return nullptr;
}

class Portal : public WorldFeature {
public:
  const char* Name() const override { return "portal"; }
  void OnEnterMap(World& world, uint32_t, double) override { m_dwWalks = world.Walks(); }
  bool Step(World& world, double now) override {
    // Only a walk on this map takes a portal.
    if (world.Walks() == m_dwWalks) return false;
    float hx = 0, hz = 0;
    world.HeroAt(now, hx, hz);
    const DemoPortal* portal = PortalAt(world.Map(), hx, hz);
    if (portal == nullptr) return false;
    const uint32_t from = world.Map(), to = portal->dwToMap;
    world.Say("world: the hero at " + At(hx, hz) + " is in the portal of map " + std::to_string(from) +
              ": switch 687 to map " + std::to_string(to) + " instance " + std::to_string(to) + " at " +
              At(portal->fToX, portal->fToZ));
    world.SwitchMap(to, portal->fToX, portal->fToZ, now);
    return true;
  }

private:
  uint32_t m_dwWalks = 0;  // the core's count of walks taken when the hero entered the map
};

}  // namespace

std::unique_ptr<WorldFeature> MakePortalFeature() { return std::unique_ptr<WorldFeature>(new Portal()); }

}  // namespace tzt
