// The world's talk: an NPC within reach answers a talk (422) with its text (204) and the
// dialog options the features added to it (701); a choice of an option (352) goes to the
// feature that added it. The talk NPC of map 1 stands here.
#include "TestWorld.h"
#include "TestWorldFeature.h"

namespace tzt {

using namespace wire;

namespace {

// 701: u32 NPC id, u8 count, entries of 71 bytes (u8 kind, u32 id, the text in 33 units).
Bytes NpcOptions(uint32_t npc, const std::vector<World::Option>& options) {
  Bytes body;
  Append32(body, npc);
  const size_t count = options.size() < 20 ? options.size() : 20;
  Append8(body, static_cast<uint8_t>(count));
  for (size_t i = 0; i < count; ++i) {
    Append8(body, options[i].kind);
    Append32(body, options[i].id);
    AppendField(body, options[i].text, 33);
  }
  return GameServer::Message(701, body);
}

class Talk : public WorldFeature {
public:
  const char* Name() const override { return "talk"; }
  std::vector<uint16_t> Requests() const override { return {422, 352}; }
  void Install(World& world) override {
    World::Npc talker;
    talker.id = World::kTalker;
    talker.type = World::kTalkType;
    talker.map = 1;
    talker.x = 96.0f;
    talker.z = 96.0f;
    talker.text = World::TalkText();
    world.AddNpc(talker);
  }
  void OnRoleChosen(World&) override { m_dwTalking = 0; }
  void OnEnterMap(World&, uint32_t, double) override { m_dwTalking = 0; }
  void OnRequest(World& world, const GameMessage& msg, double now) override {
    if (msg.type == 422) OnTalk(world, msg, now);
    else OnChoice(world, msg, now);
  }

private:
  // The NPC of the id on the hero's map within reach, or null (the log says why).
  const World::Npc* Near(World& world, uint32_t id, const std::string& what, double now) {
    const World::Npc* npc = world.FindNpc(id);
    if (npc == nullptr || npc->map != world.Map()) {
      world.Say("world: " + what + " refused: no talk NPC of that id here");
      return nullptr;
    }
    float hx = 0, hz = 0;
    world.HeroAt(now, hx, hz);
    const float d = Distance(hx, hz, npc->x, npc->z);
    if (d > World::kPickReach) {
      world.Say("world: " + what + " refused: the hero is " + Num(d) + " away");
      return nullptr;
    }
    return npc;
  }
  // 422: u32 NPC id.
  void OnTalk(World& world, const GameMessage& msg, double now) {
    if (msg.bytes.size() < 8) {
      world.Say("world: talk 422 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint32_t id = GameServer::U32At(msg, 4);
    const World::Npc* npc = Near(world, id, "talk 422 to " + std::to_string(id), now);
    if (npc == nullptr) return;
    m_dwTalking = id;
    world.Send(NpcTalk(id, npc->text));
    const std::vector<World::Option>& options = world.Options(id);
    if (!options.empty()) world.Send(NpcOptions(id, options));
    world.Say("world: talk 422 to " + std::to_string(id) + ": its text (204)" +
              (options.empty() ? "" : " and " + std::to_string(options.size()) + " options (701)"));
  }
  // 352: u8 option kind, u32 option id, of the NPC talked to last.
  void OnChoice(World& world, const GameMessage& msg, double now) {
    if (msg.bytes.size() < 9) {
      world.Say("world: choice 352 refused: " + std::to_string(msg.bytes.size()) + " bytes");
      return;
    }
    const uint8_t kind = U8At(msg, 4);
    const uint32_t id = GameServer::U32At(msg, 5);
    const std::string what = "choice 352 of option " + std::to_string(kind) + "/" + std::to_string(id);
    if (m_dwTalking == 0) {
      world.Say("world: " + what + " refused: no NPC talked to");
      return;
    }
    const World::Npc* npc = Near(world, m_dwTalking, what + " of NPC " + std::to_string(m_dwTalking), now);
    if (npc == nullptr) return;
    for (const World::Option& option : world.Options(npc->id)) {
      if (option.kind != kind || option.id != id) continue;
      world.Say("world: " + what + " of NPC " + std::to_string(npc->id) + ": taken");
      if (option.onChoice) option.onChoice(world, *npc, now);
      return;
    }
    world.Say("world: " + what + " refused: NPC " + std::to_string(npc->id) + " has no such option");
  }

  uint32_t m_dwTalking = 0;
};

}  // namespace

std::unique_ptr<WorldFeature> MakeTalkFeature() { return std::unique_ptr<WorldFeature>(new Talk()); }

}  // namespace tzt
