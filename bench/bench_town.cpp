// A crowded town: one world frame of the client (its idle step, as bench_world_frame runs it)
// on GL, headless, in the offline world on map 1, with N players standing in the camera's
// view, each with its overhead board of three lines (title, guild and post, name), 50 NPCs
// with their boards, and the interface a player has open in a town: the portrait, the buff
// bar, the main bar with its shortcut icons, the mini map, the radar, the quest panes, the
// team frames of four mates and the chat, which has been sent 300 lines by the players
// around (its panes keep their newest 200).
//   Town/N (N = 100, 200, 400 players): frames taken in blocks of ten, in turn, with the
//   interface and the boards drawn (full) and with both switched off (bare: the same actors
//   and map, DRAW_GUI and DRAW_SCENECHAIN off), so that both are measured at the same speed
//   of a shared machine. The time is the frame thread's CPU time a full frame; counters:
//   full_ms, bare_ms (frame-thread CPU a frame), ratio (full / bare), and per frame of each
//   side from the Direct3D layer: full_draws, bare_draws, full_binds, bare_binds,
//   full_textures, bare_textures (distinct textures bound), full_states, bare_states;
//   players, npcs (in the world), visible (players shown), boards (their boards shown),
//   places (the places on screen the crowd stands on). Six iterations (120 frames) a
//   repetition: a crowded frame on the software rasteriser of a loaded machine is slow.
// Read the growth from Town/100 to Town/200 to Town/400 (full_ms).
#include <benchmark/benchmark.h>

#include "client_world.h"
#include "world_traffic.h"

#include <windows.h>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Dialog.h"
#include "TestGameServer.h"
#include "TestWorldFeature.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Buffer.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_MiniMap.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_GUI_TeamMate.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Msg_G2C.h"

namespace {

using tzt::Bytes;
using tzt::GameServer;

constexpr uint32_t kTownNPCs = 50;
constexpr uint32_t kTownNPCBase = 30000, kTownNPCType = tzb::WorldTraffic::kNPCType;
constexpr uint32_t kTownPlayerBase = 40000, kTownPlayerType = tzb::WorldTraffic::kPlayerType;
constexpr uint32_t kTownMateBase = 50000;
constexpr int kTownBlock = 10;  // frames of one side before the other's

tzb::WorldTraffic g_World;
bool g_bReady = false;
std::vector<std::pair<float, float>> g_Places;  // on screen, nearest first
uint32_t g_nPlayers = 0;
bool g_bInterface = false;

double TownThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void TownSend(Bytes m) { g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data())); }

Bytes TownOutgoing(uint32_t type, uint32_t id) {
  CVLMCommon_Msg_G2C_Outgoing msg;
  msg.Fill(type, id);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&msg);
  return Bytes(p, p + msg.m_wLength);
}

// The places the camera shows around the hero, half a unit apart, 3 to 40 units away, nearest
// first: the crowd stands where a player looking around a town square sees it.
void TownPlaces() {
  const D3DXVECTOR3 hero = g_Global.m_pHero->GetPos();
  const D3DXMATRIX viewProj = g_Global.m_Camera.m_View * g_Global.m_Camera.m_Proj;
  for (int dz = -80; dz <= 80; ++dz) {
    for (int dx = -80; dx <= 80; ++dx) {
      const float distance = 0.5f * std::sqrt(static_cast<float>(dx * dx + dz * dz));
      if (distance < 3.0f || distance > 40.0f) continue;
      const float x = hero.x + 0.5f * static_cast<float>(dx), z = hero.z + 0.5f * static_cast<float>(dz);
      const D3DXVECTOR3 at(x, g_Global.m_Map.SceneY(x, z) + 1.0f, z);
      D3DXVECTOR3 clip;
      D3DXVec3TransformCoord(&clip, &at, &viewProj);
      if (clip.x > -0.9f && clip.x < 0.9f && clip.y > -0.9f && clip.y < 0.9f && clip.z > 0.0f && clip.z < 1.0f)
        g_Places.push_back({x, z});
    }
  }
  std::sort(g_Places.begin(), g_Places.end(), [&hero](const auto& a, const auto& b) {
    const float da = (a.first - hero.x) * (a.first - hero.x) + (a.second - hero.z) * (a.second - hero.z);
    const float db = (b.first - hero.x) * (b.first - hero.x) + (b.second - hero.z) * (b.second - hero.z);
    return da < db;
  });
}

// The place of actor i: NPCs take every tenth place, players the others, so both spread.
std::pair<float, float> TownPlace(uint32_t i) {
  if (g_Places.empty()) return {0.0f, 0.0f};
  return g_Places[i % g_Places.size()];
}

// A player's board of three lines: a title, the guild and its post, the name.
void TownBoard(uint32_t id, uint32_t i) {
  CVLMClient_Player* player = g_Global.FindPlayer(id);
  if (player == nullptr) return;
  static const wchar_t* const kGuilds[] = {L"青龙会", L"白虎堂", L"朱雀门", L"玄武帮"};
  player->m_dwGuildID = 100 + i % 4;
  player->m_strGuildName = kGuilds[i % 4];
  player->m_byGuildPosition = i % 7 == 0 ? 3 : 100;
  const auto& rows = g_Global.m_TableChengJiuMgr.m_vecRows;
  for (size_t k = 0; k < rows.size(); ++k) {
    const CVLMClient_Table_ChengJiu* row = rows[(i + k) % rows.size()];
    if (!row->m_wstrTitle.empty() && row->m_nID >= 0 && row->m_nID < 251) {
      player->m_byTitleID = static_cast<BYTE>(row->m_nID);
      break;
    }
  }
  player->m_Board.Refresh();
}

// n players and the 50 NPCs in view (those beyond n leave).
void TownPopulate(uint32_t n) {
  for (uint32_t i = 0; i < kTownNPCs; ++i) {
    const uint32_t id = kTownNPCBase + i;
    if (g_Global.FindNPC(id) != nullptr) continue;
    const auto at = TownPlace(i * 9);
    TownSend(GameServer::IncomingNPC(id, kTownNPCType, at.first, at.second));
  }
  for (uint32_t i = 0; i < std::max(n, g_nPlayers); ++i) {
    const uint32_t id = kTownPlayerBase + i;
    const bool here = g_Global.FindPlayer(id) != nullptr;
    if (i >= n) {
      if (here) TownSend(TownOutgoing(kTownPlayerType, id));
      continue;
    }
    if (here) continue;
    const uint32_t slot = i + i / 8 + 1;  // around the NPCs' every ninth place
    const auto at = TownPlace(slot);
    const std::u16string name = u"路人" + std::u16string(1, static_cast<char16_t>(u'甲' + i % 10)) +
                                std::u16string(1, static_cast<char16_t>(u'0' + (i / 10) % 10)) +
                                std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
    TownSend(GameServer::IncomingPlayer(id, kTownPlayerType, name, at.first, at.second));
    TownBoard(id, i);
  }
  g_Global.DeleteRemovedActors();
  g_nPlayers = n;
}

// A chat line of a player on the public channel (124).
Bytes TownChat(uint32_t sender, const std::u16string& text) {
  Bytes b;
  tzt::wire::Append32(b, sender);
  tzt::wire::Append8(b, 0);
  tzt::wire::Append8(b, 0);
  b.insert(b.end(), 20, 0);
  tzt::wire::AppendText(b, text);
  return GameServer::Message(124, b);
}

// One 72-byte member entry of the team list (402).
void TownMate(Bytes& b, uint32_t id, uint32_t type, const std::u16string& name, uint8_t leader) {
  const size_t start = b.size();
  tzt::wire::Append32(b, id);
  tzt::wire::Append32(b, type);
  tzt::wire::AppendField(b, name, 10);
  tzt::wire::Append8(b, leader);
  b.insert(b.end(), 3, 0);
  tzt::wire::Append32(b, 1);
  tzt::wire::Append32(b, 1);
  tzt::wire::AppendF(b, 90.0f);
  tzt::wire::AppendF(b, 96.0f);
  b.push_back(30);
  b.push_back(0);
  b.insert(b.end(), 2, 0);
  for (uint32_t v : {800u, 1000u, 150u, 200u}) tzt::wire::Append32(b, v);
  tzt::wire::Append8(b, 0);
  b.insert(b.end(), 72 - (b.size() - start), 0);
}

// The town's interface: a team of the hero and four mates, 300 chat lines, and the windows
// a player keeps open shown.
void TownInterface() {
  if (g_bInterface) return;
  g_bInterface = true;
  Bytes formed;
  tzt::wire::Append8(formed, 0);
  tzt::wire::AppendText(formed, u"城中小队");
  TownSend(GameServer::Message(117, formed));
  Bytes members;
  tzt::wire::Append8(members, 0);
  members.insert(members.end(), 3, 0);
  tzt::wire::Append8(members, 5);
  TownMate(members, g_Global.m_pHero->m_dwID, g_Global.m_pHero->m_dwTypeID, u"队长", 1);
  static const char16_t* const kMates[] = {u"剑客", u"刀客", u"侠女", u"药师"};
  for (uint32_t k = 0; k < 4; ++k) TownMate(members, kTownMateBase + k, kTownPlayerType, kMates[k], 0);
  TownSend(GameServer::Message(402, members));
  for (int line = 0; line < 300; ++line) {
    TownSend(TownChat(kTownPlayerBase + static_cast<uint32_t>(line) % std::max<uint32_t>(g_nPlayers, 1),
                      line % 2 == 0 ? u"今天天气不错，一起去打怪吧！" : u"城里的药店在哪？"));
  }
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CRXGUI_Dialog* const shown[] = {chain.m_pHead,    chain.m_pBuffer,    chain.m_pBase,     chain.m_pMiniMap,
                                  chain.m_pRadar,   chain.m_pTaskPanes, chain.m_pTeamMate, chain.m_pChat};
  for (CRXGUI_Dialog* dialog : shown) {
    if (dialog != nullptr) dialog->Show(1);
  }
}

void TownSwitches(int on) {
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] = on;
  g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_SCENECHAIN] = on;
}

struct TownSide {
  double seconds = 0.0;
  tzp::D3D9FrameStats counts;
  uint64_t frames = 0;
};

void TownBlock(TownSide& side, int on) {
  TownSwitches(on);
  const tzp::D3D9FrameStats before = tzb::DeviceFrameTotals();
  const double start = TownThreadSeconds();
  for (int i = 0; i < kTownBlock; ++i) g_Global.Process();
  side.seconds += TownThreadSeconds() - start;
  const tzp::D3D9FrameStats after = tzb::DeviceFrameTotals();
  side.counts.drawCalls += after.drawCalls - before.drawCalls;
  side.counts.textureBinds += after.textureBinds - before.textureBinds;
  side.counts.textures += after.textures - before.textures;
  side.counts.stateChanges += after.stateChanges - before.stateChanges;
  side.frames += after.frames - before.frames;
}

void BM_Town(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  if (g_Places.empty()) {
    for (int i = 0; i < 30; ++i) g_Global.Process();  // the camera set behind the hero
    TownPlaces();
    if (g_Places.size() < 450) std::fprintf(stderr, "bench_town: %zu places on screen\n", g_Places.size());
  }
  TownPopulate(static_cast<uint32_t>(state.range(0)));
  TownInterface();
  TownSwitches(1);
  // The models and pictures of the crowd arrive through the loader in the first frames.
  for (int i = 0; i < 90; ++i) g_Global.Process();
  TownSide full, bare;
  bool fullFirst = true;
  for (auto _ : state) {
    const double before = full.seconds;
    if (fullFirst) {
      TownBlock(full, 1);
      TownBlock(bare, 0);
    } else {
      TownBlock(bare, 0);
      TownBlock(full, 1);
    }
    fullFirst = !fullFirst;
    state.SetIterationTime((full.seconds - before) / kTownBlock);
  }
  TownSwitches(1);
  auto each = [](const TownSide& side, uint64_t value) {
    return side.frames > 0 ? static_cast<double>(value) / static_cast<double>(side.frames) : 0.0;
  };
  const double frames = static_cast<double>(state.iterations()) * kTownBlock;
  const double fullMs = frames > 0 ? 1000.0 * full.seconds / frames : 0.0;
  const double bareMs = frames > 0 ? 1000.0 * bare.seconds / frames : 0.0;
  state.counters["full_ms"] = fullMs;
  state.counters["bare_ms"] = bareMs;
  state.counters["ratio"] = bareMs > 0 ? fullMs / bareMs : 0.0;
  state.counters["full_draws"] = each(full, full.counts.drawCalls);
  state.counters["bare_draws"] = each(bare, bare.counts.drawCalls);
  state.counters["full_binds"] = each(full, full.counts.textureBinds);
  state.counters["bare_binds"] = each(bare, bare.counts.textureBinds);
  state.counters["full_textures"] = each(full, full.counts.textures);
  state.counters["bare_textures"] = each(bare, bare.counts.textures);
  state.counters["full_states"] = each(full, full.counts.stateChanges);
  state.counters["bare_states"] = each(bare, bare.counts.stateChanges);
  size_t visible = 0, boards = 0;
  for (auto& entry : g_Global.m_Players) {
    if (entry.second == nullptr || !entry.second->IsVisible()) continue;
    ++visible;
    if (entry.second->m_Board.m_bShow != 0) ++boards;
  }
  state.counters["visible"] = static_cast<double>(visible);  // players shown, and their boards
  state.counters["boards"] = static_cast<double>(boards);
  state.counters["places"] = static_cast<double>(g_Places.size());
  state.counters["players"] = static_cast<double>(g_Global.m_Players.size());
  state.counters["npcs"] = static_cast<double>(g_Global.m_NPCs.size());
}

}  // namespace

BENCHMARK(BM_Town)
    ->Name("Town")
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3);

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = g_World.Start("bench_town"); });
}
