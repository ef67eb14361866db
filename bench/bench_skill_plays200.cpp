// 200 skill plays at once, each one node of three effect tracks (an effect on the caster's
// ground point, one at the target's bone, a beam from caster to target), stepped and drawn
// every frame of 1/30 s, with 200 casters and 200 targets standing in the game object's
// registries over a flat map.
//   SkillPlays200/Timeline: every play's Process and Draw: the node's gate, each track's
//                           step (actor lookups by id, the bind rules) and draw (bind point,
//                           beam span, tint, the model's step and draw).
//   SkillPlays200/Objects:  the baseline: the same 600 effect models placed at the same
//                           points (ground heights, actor heights, the bone) from actor
//                           pointers held by the loop, tinted, stepped and drawn, without the
//                           timeline.
// Both run without a graphics device, so a model's draw ends where it would queue: the
// ratio Timeline / Objects is the timeline's cost over the models' own work.
#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Skill_Data.h"
#include "VLMClient_Skill_Play.h"
#include "VLMCommon_Walker.h"

namespace {

constexpr int kPlays = 200;
constexpr double kFrame = 1.0 / 30.0;
constexpr int kGrid = 256;
constexpr DWORD kNPCType = 201001u;

void FlatMap() {
  CVLMClient_Map& map = g_Global.m_Map;
  CVLMCommon_MapInfo& info = map.m_MapInfo;
  info.m_fGridSize = 1.0f;
  info.m_nGridCol = info.m_nGridRow = kGrid;
  info.m_nVertexCol = info.m_nVertexRow = kGrid + 1;
  info.m_fWidth = info.m_fHeight = static_cast<float>(kGrid);
  map.m_vecHeightMap.assign(static_cast<size_t>(kGrid + 1) * (kGrid + 1), 0.0f);
}

std::shared_ptr<const CVLMClient_Skill_Data> Description() {
  auto data = std::make_shared<CVLMClient_Skill_Data>();
  const std::string xml =
      "<SkillPlay><Node TYPE=\"0\" PreNode=\"-1\">"
      "<Trackinfo Type=\"1\" Dir=\"7\" Delay=\"0\" ParamCount=\"0\" Bind=\"0\" OffsetY=\"0.5\" Path=\"skill/aura\" "
      "Plug=\"0\" Bonename=\"\" Scale=\"1\"/>"
      "<Trackinfo Type=\"1\" Dir=\"0\" Delay=\"0\" ParamCount=\"0\" Bind=\"1\" OffsetY=\"0\" Path=\"skill/hit\" "
      "Plug=\"1\" Bonename=\"Bip01 Spine2\" Scale=\"1\"/>"
      "<Trackinfo Type=\"1\" Dir=\"0\" Delay=\"0\" ParamCount=\"0\" Bind=\"5\" OffsetY=\"0.5\" Path=\"skill/beam\" "
      "Plug=\"0\" Bonename=\"\" Scale=\"1\"/>"
      "</Node></SkillPlay>";
  if (!data->Parse(xml)) return nullptr;
  return data;
}

// The casters (ids 1 to 200) and targets (1001 to 1200), each pair a few units apart.
struct World {
  World() {
    FlatMap();
    for (int i = 0; i < kPlays; ++i) {
      const float x = static_cast<float>(10 + (i * 37) % 200), z = static_cast<float>(10 + (i * 53) % 200);
      casters.push_back(Make(static_cast<DWORD>(i + 1), D3DXVECTOR3(x, 0, z)));
      targets.push_back(Make(static_cast<DWORD>(i + 1001), D3DXVECTOR3(x + 3.0f, 0, z + 4.0f)));
    }
  }
  ~World() {
    for (auto& e : g_Global.m_NPCs) RX_DELETE(e.second);
    g_Global.m_NPCs.clear();
  }
  static CVLMClient_NPC* Make(DWORD id, const D3DXVECTOR3& at) {
    CVLMClient_NPC* npc = RX_NEW(CVLMClient_NPC, 1);
    npc->Create(kNPCType, id);
    npc->SetPos(&at);
    g_Global.m_NPCs[id] = npc;
    return npc;
  }
  std::vector<CVLMClient_NPC*> casters, targets;
};

void BM_Timeline(benchmark::State& state) {
  World world;
  auto data = Description();
  if (data == nullptr) {
    state.SkipWithError("description");
    return;
  }
  std::vector<CVLMClient_Skill_Play*> plays;
  for (int i = 0; i < kPlays; ++i) {
    CVLMClient_Skill_PlayParam param;
    param.dwID = 1001;
    param.dwCasterTypeID = kNPCType;
    param.dwCasterID = static_cast<DWORD>(i + 1);
    param.dwTargetTypeID = kNPCType;
    param.dwTargetID = static_cast<DWORD>(i + 1001);
    CVLMClient_Skill_Play* play = RX_NEW(CVLMClient_Skill_Play, 1);
    play->Init(param, data);
    plays.push_back(play);
  }
  for (auto _ : state) {
    for (CVLMClient_Skill_Play* play : plays) {
      benchmark::DoNotOptimize(play->Process(kFrame));
      play->Draw();
    }
  }
  for (CVLMClient_Skill_Play* play : plays) RX_DELETE(play);
  state.counters["plays"] = kPlays;
  state.counters["tracks"] = 3 * kPlays;
  state.SetItemsProcessed(state.iterations() * kPlays);
}

void BM_Objects(benchmark::State& state) {
  World world;
  struct Effect {
    CVLMClient_Core_3DObj aura, hit, beam;
    double time = 0.0;
  };
  std::vector<std::unique_ptr<Effect>> effects;
  for (int i = 0; i < kPlays; ++i) {
    std::unique_ptr<Effect> e(new Effect);
    e->aura.Create(L"skill/aura", L"skill/aura", 1);
    e->hit.Create(L"skill/hit", L"skill/hit", 1);
    e->beam.Create(L"skill/beam", L"skill/beam", 1);
    effects.push_back(std::move(e));
  }
  const float s = g_Global.m_fEffectScale;
  for (auto _ : state) {
    for (int i = 0; i < kPlays; ++i) {
      Effect& e = *effects[static_cast<size_t>(i)];
      CVLMClient_NPC* caster = world.casters[static_cast<size_t>(i)];
      CVLMClient_NPC* target = world.targets[static_cast<size_t>(i)];
      // The same points: the caster's ground point lifted by half its height, the target's
      // bone, the target lifted by half its height.
      D3DXVECTOR3 from = caster->GetPos();
      from.y = g_Global.m_Map.SceneY(from.x, from.z) + 0.5f * caster->GetHeight();
      D3DXVECTOR3 bone = target->GetPos();
      target->GetBonePos("Bip01 Spine2", &bone);
      D3DXVECTOR3 to = target->GetPos();
      to.y += 0.5f * target->GetHeight();
      D3DXVECTOR3 v = to - from;
      const float length = D3DXVec3Length(&v);
      auto step = [&](CVLMClient_Core_3DObj& m, const D3DXVECTOR3& at, float dir) {
        m.SetColor(1.0f, s, s, s);
        m.SetDir(dir);
        m.SetPos(at.x, at.y, at.z);
        m.Process(e.time, INT_MAX, INT_MAX);
        m.SetScale(1.0f);
        m.Draw();
      };
      step(e.aura, from, caster->GetDir());
      step(e.hit, bone, 0.0f);
      e.beam.SetScale(1.0f, 1.0f, length);
      e.beam.SetRotX(std::asin(v.y / length));
      step(e.beam, from, CVLMCommon_Walker::Radian(&v));
      e.time += kFrame;
    }
  }
  state.counters["plays"] = kPlays;
  state.counters["tracks"] = 3 * kPlays;
  state.SetItemsProcessed(state.iterations() * kPlays);
}

}  // namespace

BENCHMARK(BM_Timeline)->Name("SkillPlays200/Timeline")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Objects)->Name("SkillPlays200/Objects")->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
