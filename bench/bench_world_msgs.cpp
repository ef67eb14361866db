// A recorded burst of 100,000 world messages in the scripted server's mix, cut by the
// framer from 1024-byte data blocks (64 a receive step, as the frame's network step gets
// them) and handled by the game object's dispatch, beside the same burst only cut and read:
// every message's body read field by field through the bounded cursor, handled by no one.
// The game object starts as the program starts it, offline, in a working folder made by
// tzclientdata, and is in the world with its hero; 50 NPCs and 20 players are in view.
// The mix, per 20 messages: 8 moves (paths of NPCs 524 and players 718, three points each),
// 4 attribute updates (693 of players, 498 of NPCs: HP and maximum HP), 3 attacks (598 and
// 640 of a player on an NPC, 714 with two hit targets), 1 notice (488 rolling text and 568
// text-table notice by turns), and 4 actors out of and back into view (659 and 620 of an
// NPC, 659 and 379 of a player).
#include <benchmark/benchmark.h>

#include "client_world.h"

#include <windows.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Stuff.h"
#include "TestGameServer.h"
#include "VLMClient_App.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Table_SkillMgr.h"

namespace {

namespace fs = std::filesystem;

const size_t kMessages = 100000;
const size_t kBlocksPerStep = 64;
const DWORD kNPCs = 50, kPlayers = 20;
const DWORD kNPCBase = 1000, kNPCType = 200001;
const DWORD kPlayerBase = 2000, kPlayerType = 100001;

bool g_bReady = false;

class BenchDg : public CRXNetwork_Dg {
public:
  DWORD DataLen() override { return m_dwLen; }
  char* Data() override { return m_Data; }
  char m_Data[1024];
  DWORD m_dwLen = 0;
};

typedef tzt::Bytes Bytes;

template <class T>
Bytes Of(const T& msg) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&msg);
  return Bytes(p, p + msg.m_wLength);
}

void U8(Bytes& b, DWORD v) { b.push_back(static_cast<uint8_t>(v)); }
void U32(Bytes& b, DWORD v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
DWORD Bits(float f) {
  DWORD v = 0;
  std::memcpy(&v, &f, 4);
  return v;
}

float X(DWORD i) { return 20.0f + static_cast<float>(i % 10) * 3.0f; }
float Z(DWORD i) { return 20.0f + static_cast<float>(i / 10 % 10) * 3.0f; }

template <class T>
Bytes Path(DWORD id, DWORD step) {
  std::unique_ptr<T> msg(new T());
  for (DWORD k = 0; k < 3; ++k) msg->PushPoint(X(id + k + step), Z(id + k + step));
  msg->Fill_P(id, 4.0f);
  return Of(*msg);
}

Bytes ModifyAttrs(WORD type, DWORD id, DWORD hp) {
  Bytes b = {static_cast<uint8_t>(type & 0xFF), static_cast<uint8_t>(type >> 8), 0, 0};
  U32(b, id);
  U32(b, 0);
  U32(b, 0);
  if (type == 693) U8(b, 1);
  U8(b, 2);
  U8(b, 1);
  U32(b, 1000);
  U8(b, 20);
  U32(b, hp);
  return tzt::GameServer::Message(type, Bytes(b.begin() + 4, b.end()));
}

// The kinds of the mix, for the parts' timings.
enum KIND { KIND_MOVE, KIND_ATTR, KIND_ATTACK, KIND_NOTICE, KIND_VIEW, KIND_ALL };
const char* const kKindNames[] = {"moves", "attrs", "attacks", "notices", "in_out", "all"};

KIND KindOf(const Bytes& m) {
  switch (m[0] | m[1] << 8) {
    case 524: case 718: return KIND_MOVE;
    case 693: case 498: return KIND_ATTR;
    case 598: case 640: case 714: return KIND_ATTACK;
    case 488: case 568: return KIND_NOTICE;
    default: return KIND_VIEW;
  }
}

// The burst, message by message.
std::vector<Bytes> Burst() {
  std::vector<Bytes> out;
  out.reserve(kMessages);
  DWORD skill = 0;
  for (const auto& row : CVLMCommon::m_TableSkillMgr.Rows()) skill = row.first;
  for (DWORD c = 0; out.size() < kMessages; ++c) {
    const DWORD npc = kNPCBase + c % kNPCs, npc2 = kNPCBase + (c + 7) % kNPCs;
    const DWORD player = kPlayerBase + c % kPlayers, player2 = kPlayerBase + (c + 3) % kPlayers;
    for (DWORD k = 0; k < 4; ++k) out.push_back(Path<CVLMCommon_Msg_G2C_Path_NPC>(kNPCBase + (c * 4 + k) % kNPCs, c));
    for (DWORD k = 0; k < 4; ++k)
      out.push_back(Path<CVLMCommon_Msg_G2C_Path_Player>(kPlayerBase + (c * 4 + k) % kPlayers, c));
    out.push_back(ModifyAttrs(693, player, 900 - c % 100));
    out.push_back(ModifyAttrs(693, player2, 950 - c % 100));
    out.push_back(ModifyAttrs(498, npc, 800 - c % 100));
    out.push_back(ModifyAttrs(498, npc2, 850 - c % 100));
    Bytes begin;
    U8(begin, 0);
    U32(begin, skill);
    U32(begin, kNPCType);
    U32(begin, npc);
    U32(begin, kPlayerType);
    U32(begin, player);
    out.push_back(tzt::GameServer::Message(598, begin));
    Bytes attack;
    U8(attack, 0);
    U32(attack, skill);
    U32(attack, kNPCType);
    U32(attack, npc);
    U32(attack, kPlayerType);
    U32(attack, player);
    out.push_back(tzt::GameServer::Message(640, attack));
    Bytes hits;
    U8(hits, 0);
    U32(hits, player);
    U32(hits, 2);
    U32(hits, 0);
    U32(hits, kNPCType);
    U32(hits, npc);
    U32(hits, 1);
    U32(hits, Bits(X(c)));
    U32(hits, Bits(Z(c)));
    out.push_back(tzt::GameServer::Message(714, hits));
    if (c % 2 == 0)
      out.push_back(tzt::GameServer::RollingText(static_cast<uint8_t>(c % 3), u"怪物出现在村口，请小心！"));
    else
      out.push_back(tzt::GameServer::ShowInfo(0, 1, {c}));
    const DWORD away = kNPCBase + (c + 13) % kNPCs, gone = kPlayerBase + (c + 11) % kPlayers;
    CVLMCommon_Msg_G2C_Outgoing outNPC;
    outNPC.Fill(kNPCType, away);
    out.push_back(Of(outNPC));
    out.push_back(tzt::GameServer::IncomingNPC(away, kNPCType, X(away), Z(away)));
    CVLMCommon_Msg_G2C_Outgoing outPlayer;
    outPlayer.Fill(kPlayerType, gone);
    out.push_back(Of(outPlayer));
    out.push_back(tzt::GameServer::IncomingPlayer(gone, kPlayerType, u"客人", X(gone), Z(gone)));
  }
  out.resize(kMessages);
  return out;
}

// The burst in receive steps of 1024-byte blocks.
struct Stream {
  std::vector<std::unique_ptr<CRXNetwork_Stuff>> steps;
  size_t bytes = 0;
  size_t messages = 0;

  void Record(const std::vector<Bytes>& messages) {
    std::string data;
    for (const Bytes& m : messages) data.append(reinterpret_cast<const char*>(m.data()), m.size());
    bytes = data.size();
    this->messages = messages.size();
    for (size_t at = 0; at < data.size();) {
      std::unique_ptr<CRXNetwork_Stuff> stuff(new CRXNetwork_Stuff);
      for (size_t b = 0; b < kBlocksPerStep && at < data.size(); ++b) {
        BenchDg* dg = RX_NEW(BenchDg, 1);
        dg->m_dwLen = static_cast<DWORD>(data.size() - at < 1024 ? data.size() - at : 1024);
        std::memcpy(dg->m_Data, data.data() + at, dg->m_dwLen);
        at += dg->m_dwLen;
        stuff->Push(dg);
      }
      steps.push_back(std::move(stuff));
    }
  }
};

// The whole burst, and each kind's messages of it alone.
Stream g_Streams[KIND_ALL + 1];

// The actors of the burst in view, as the burst leaves them.
void Populate() {
  for (DWORD i = 0; i < kNPCs; ++i) {
    const DWORD id = kNPCBase + i;
    if (g_Global.FindNPC(id) != nullptr) continue;
    Bytes m = tzt::GameServer::IncomingNPC(id, kNPCType, X(id), Z(id));
    g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data()));
  }
  for (DWORD i = 0; i < kPlayers; ++i) {
    const DWORD id = kPlayerBase + i;
    if (g_Global.FindPlayer(id) != nullptr) continue;
    Bytes m = tzt::GameServer::IncomingPlayer(id, kPlayerType, u"客人", X(id), Z(id));
    g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data()));
  }
}

bool StartClient() {
  if (!tzb::StartClient("bench_world_msgs", true)) return false;
  g_Global.Process();  // enters the offline world
  if (g_Global.GetState() != F_GAME || g_Global.m_pHero == nullptr) return false;
  CVLMCommon_Msg_CG::Init();
  Populate();
  const std::vector<Bytes> burst = Burst();
  for (int k = 0; k < KIND_ALL; ++k) {
    std::vector<Bytes> part;
    for (const Bytes& m : burst)
      if (KindOf(m) == k) part.push_back(m);
    g_Streams[k].Record(part);
  }
  g_Streams[KIND_ALL].Record(burst);
  return true;
}

// Cuts the burst step by step and gives each message to fn; false when framing failed.
template <class Fn>
bool Cut(const Stream& stream, CRXNetwork_Parser& parser, Fn&& fn) {
  parser.Release();
  for (const auto& step : stream.steps) {
    if (!parser.Parser(step.get(), &CVLMCommon_Msg_CG::m_Singer, nullptr, nullptr)) return false;
    for (DWORD i = 0; i < parser.m_Msgs.Size(); ++i) fn(parser.m_Msgs[i]);
  }
  return true;
}

void BM_WorldMsgs_Handle(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  const Stream& stream = g_Streams[state.range(0)];
  state.SetLabel(kKindNames[state.range(0)]);
  CRXNetwork_Parser parser;
  for (auto _ : state) {
    if (!Cut(stream, parser, [](CRXNetwork_Parser_Msg* pMsg) { g_Global.ProcessMsg(pMsg); }))
      state.SkipWithError("framing failed");
    // The rolling lines the notices leave get their text controls, and the chat lines they
    // leave their layout, as the next frame's drawing of the notice and the chat gives them.
    if (CVLMClient_GUI_Rolling* rolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) rolling->Lines();
    if (CVLMClient_GUI_Chat* chat = g_Global.m_GUI_Mgr.m_Chain.m_pChat) chat->LayOutPanes();
    state.PauseTiming();
    // What the next frames would do: the removed actors go, the actors' queued commands
    // are dropped (the chat's panes bound their lines themselves).
    g_Global.DeleteRemovedActors();
    for (auto& entry : g_Global.m_Players) entry.second->m_PathCmd.PopAll();
    for (auto& entry : g_Global.m_NPCs) entry.second->m_PathCmd.PopAll();
    Populate();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream.messages));
}
// Argument: the kind of the mix handled alone (0 moves to 4 actors in and out), 5 the whole burst.
BENCHMARK(BM_WorldMsgs_Handle)->DenseRange(0, KIND_ALL)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void BM_WorldMsgs_CutAndRead(benchmark::State& state) {
  if (!g_bReady) {
    state.SkipWithError("the client did not start");
    return;
  }
  const Stream& stream = g_Streams[KIND_ALL];
  CRXNetwork_Parser parser;
  for (auto _ : state) {
    DWORD sum = 0;
    const bool ok = Cut(stream, parser, [&sum](CRXNetwork_Parser_Msg* pMsg) {
      CVLMClient_MsgCursor cur(pMsg, 4);
      DWORD dw = 0;
      BYTE by = 0;
      while (cur.Left() >= 4 && cur.U32(dw)) sum += dw;
      while (cur.Left() != 0 && cur.U8(by)) sum += by;
    });
    if (!ok) state.SkipWithError("framing failed");
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream.messages));
}
BENCHMARK(BM_WorldMsgs_CutAndRead)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

}  // namespace

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = StartClient(); });
}
