// The microblog binding reward: the account web host answers the binding check and the share
// of the demo account (7) with "1" (bound, shared); the reward request (403) puts a potion
// into the bag and answers 550 code 0, once: a second request answers code 3 (taken before),
// a full bag code 4 (nothing given).
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Microblog : public WorldFeature {
public:
  static constexpr const char* kCheck = "/index.php/txweibo/isBind/userid/7";
  static constexpr const char* kShare = "/index.php/txweibo/sendtext/userid/7";

  const char* Name() const override { return "microblog"; }
  std::vector<uint16_t> Requests() const override { return {403}; }
  void OnRoleChosen(World& world) override {
    world.Web().SetFile(kCheck, "1");
    world.Web().SetFile(kShare, "1");
    m_bClaimed = false;
  }
  void OnRequest(World& world, const GameMessage& msg, double) override {
    if (msg.type != 403) return;
    if (m_bClaimed) {
      world.Send(GameServer::Message(550, {3}));
      world.Say("world: the microblog reward was taken before (550 code 3)");
      return;
    }
    if (world.PutInBag(World::kDropType, 1, 0) < 0) {
      world.Send(GameServer::Message(550, {4}));
      world.Say("world: the microblog reward waits: the bag is full (550 code 4)");
      return;
    }
    m_bClaimed = true;
    world.Send(GameServer::Message(550, {0}));
    world.Say("world: the microblog reward: a potion into the bag (396, 550 code 0)");
  }

private:
  bool m_bClaimed = false;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeMicroblogFeature() { return std::unique_ptr<WorldFeature>(new Microblog()); }

}  // namespace tzt
