// The world's quest: the talk NPC (900010) offers quest 100 "清理野怪" (the demo quest of the
// generated tables): the offer (512) is in view on map 1 until it is taken; the NPC's option
// "清理野怪" opens the offer page (364, mode 0); accepting it (294) gives the quest (220 with
// its counters 676 and state 1, 648) and withdraws the offer (509); each death of a monster
// (201001) counts a kill (676) until two make it done (648 state 2); the option then opens the
// hand-in page (364, mode 2), and the hand-in (322) ends it (648 state 3) with its award: 200
// money (693) and two potions into the bag (396). An abandon (326) ends it (648 state 4) and
// the offer comes back.
#include <set>

#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

class Quest : public WorldFeature {
public:
  static constexpr uint32_t kQuest = 100;
  static constexpr uint8_t kKind = 0;  // a quest offer
  static constexpr uint32_t kKills = 2;
  static constexpr uint32_t kExp = 500;
  static constexpr uint32_t kMoney = 200;
  static constexpr uint32_t kPotion = 301001;
  static constexpr uint8_t kMoneyCode = 54;
  enum State { OFFERED = 0, RUNNING = 1, DONE = 2, HANDED_IN = 3 };

  const char* Name() const override { return "quest"; }
  std::vector<uint16_t> Requests() const override { return {294, 322, 326}; }
  void Install(World& world) override {
    World::Option option;
    option.kind = kKind;
    option.id = kQuest;
    option.text = u"清理野怪";
    option.onChoice = [this](World& w, const World::Npc& npc, double) { OnOption(w, npc); };
    world.AddOption(World::kTalker, option);
  }
  void OnRoleChosen(World&) override {
    m_eState = OFFERED;
    m_dwKills = 0;
    m_Dead.clear();
  }
  void OnEnterMap(World& world, uint32_t map, double) override {
    if (map == 1 && m_eState == OFFERED) {
      world.Send(Offer());
      world.Say("world: quest " + std::to_string(kQuest) + " offered (512)");
    }
  }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    if (msg.type == 294) OnAccept(world, msg, now);
    else if (msg.type == 322) OnHandIn(world, msg, now);
    else OnAbandon(world, msg);
  }
  bool Step(World& world, double) override {
    // A monster that died since the last step counts once, while the quest runs.
    for (const World::Monster& m : world.MonstersHere()) {
      if (m.deathAt < 0) {
        m_Dead.erase(m.id);
        continue;
      }
      if (!m_Dead.insert(m.id).second || m_eState != RUNNING) continue;
      ++m_dwKills;
      world.Send(Counters(1, m_dwKills));
      world.Say("world: quest " + std::to_string(kQuest) + ": kill " + std::to_string(m_dwKills) + " (676)");
      if (m_dwKills >= kKills) {
        m_eState = DONE;
        world.Send(StateChange(1, DONE));
        world.Say("world: quest " + std::to_string(kQuest) + " done (648 state 2)");
      }
    }
    return false;
  }

private:
  // 512: one offer of 25 bytes (quest, giver NPC type, quest type, the name in 8 units).
  static Bytes Offer() {
    Bytes body;
    Append8(body, 1);
    Append32(body, kQuest);
    Append32(body, World::kTalkType);
    Append8(body, 0);
    AppendField(body, u"清理野怪", 8);
    return GameServer::Message(512, body);
  }
  static Bytes Counters(uint8_t announce, uint32_t kills) {
    Bytes body;
    Append32(body, kQuest);
    Append8(body, announce);
    Append8(body, 1);
    Append32(body, kills);
    return GameServer::Message(676, body);
  }
  static Bytes StateChange(uint8_t announce, uint8_t state) {
    Bytes body;
    Append32(body, kQuest);
    Append8(body, announce);
    Append8(body, state);
    return GameServer::Message(648, body);
  }
  // 364: the page word (quest, mode in bits 29-30), the step, the page object, the amounts.
  static Bytes Page(uint32_t mode, uint32_t npc) {
    Bytes body;
    Append32(body, kQuest | (mode << 29));
    Append8(body, 0);
    Append8(body, 0);
    Append8(body, 0);
    Append8(body, 0);
    Append32(body, npc);
    Append32(body, kExp);
    Append32(body, kMoney);
    return GameServer::Message(364, body);
  }
  // Whether the hero stands within reach of the talk NPC.
  static bool NearTalker(World& world, double now, const std::string& what) {
    const World::Npc* npc = world.FindNpc(World::kTalker);
    float hx = 0, hz = 0;
    world.HeroAt(now, hx, hz);
    if (npc == nullptr || npc->map != world.Map() || Distance(hx, hz, npc->x, npc->z) > World::kPickReach) {
      world.Say("world: " + what + " refused: the hero is not at the talk NPC");
      return false;
    }
    return true;
  }
  void OnOption(World& world, const World::Npc& npc) {
    switch (m_eState) {
      case OFFERED:
        world.Send(Page(0, npc.id));
        world.Say("world: quest " + std::to_string(kQuest) + ": its offer page (364 mode 0)");
        break;
      case RUNNING:
        world.Send(NpcTalk(npc.id, u"野怪还没有消灭完呢，快去吧。"));
        world.Say("world: quest " + std::to_string(kQuest) + " runs: its NPC says so (204)");
        break;
      case DONE:
        world.Send(Page(2, npc.id));
        world.Say("world: quest " + std::to_string(kQuest) + ": its hand-in page (364 mode 2)");
        break;
      default:
        world.Send(NpcTalk(npc.id, u"多谢你帮村子赶走了野怪。"));
        world.Say("world: quest " + std::to_string(kQuest) + " was handed in: its NPC thanks (204)");
        break;
    }
  }
  // 294: u32 quest, u8 page mode, u32 page object.
  void OnAccept(World& world, const GameMessage& msg, double now) {
    if (msg.bytes.size() < 13 || GameServer::U32At(msg, 4) != kQuest) {
      world.Say("world: accept 294 refused: not quest " + std::to_string(kQuest));
      return;
    }
    if (m_eState != OFFERED) {
      world.Say("world: accept 294 refused: quest " + std::to_string(kQuest) + " is not offered");
      return;
    }
    if (!NearTalker(world, now, "accept 294")) return;
    m_eState = RUNNING;
    m_dwKills = 0;
    Bytes accepted;
    Append32(accepted, kQuest | 0x80000000u);
    Append32(accepted, 0);
    Append32(accepted, kExp);
    Append32(accepted, kMoney);
    world.Send(GameServer::Message(220, accepted));
    world.Send(Counters(0, 0));
    world.Send(StateChange(0, RUNNING));
    Bytes withdrawn;
    Append32(withdrawn, kQuest);
    world.Send(GameServer::Message(509, withdrawn));
    world.Say("world: quest " + std::to_string(kQuest) + " accepted (220, 676, 648 state 1, 509)");
  }
  // 322: u32 quest, u8 the optional reward (255 none).
  void OnHandIn(World& world, const GameMessage& msg, double now) {
    if (msg.bytes.size() < 9 || GameServer::U32At(msg, 4) != kQuest) {
      world.Say("world: hand-in 322 refused: not quest " + std::to_string(kQuest));
      return;
    }
    if (m_eState != DONE) {
      world.Say("world: hand-in 322 refused: quest " + std::to_string(kQuest) + " is not done");
      return;
    }
    if (!NearTalker(world, now, "hand-in 322")) return;
    m_eState = HANDED_IN;
    world.Send(StateChange(1, HANDED_IN));
    world.Hero().money += kMoney;
    world.Send(HeroAttr(world.Role(), kMoneyCode, world.Hero().money));
    const int slot = world.PutInBag(kPotion, 2, 0);
    world.Say("world: quest " + std::to_string(kQuest) + " handed in (648 state 3): money " +
              std::to_string(world.Hero().money) + " (693), two potions into bag slot " + std::to_string(slot) + " (396)");
  }
  // 326: u32 quest.
  void OnAbandon(World& world, const GameMessage& msg) {
    if (msg.bytes.size() < 8 || GameServer::U32At(msg, 4) != kQuest || (m_eState != RUNNING && m_eState != DONE)) {
      world.Say("world: abandon 326 refused: quest " + std::to_string(kQuest) + " is not running");
      return;
    }
    m_eState = OFFERED;
    world.Send(StateChange(1, 4));
    world.Send(Offer());
    world.Say("world: quest " + std::to_string(kQuest) + " abandoned (648 state 4), offered again (512)");
  }

  State m_eState = OFFERED;
  uint32_t m_dwKills = 0;
  std::set<uint32_t> m_Dead;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeQuestFeature() { return std::unique_ptr<WorldFeature>(new Quest()); }

}  // namespace tzt
