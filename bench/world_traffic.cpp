/*
 * Feeds the running client a scripted stream of server messages, built as byte buffers and passed
 * straight to its message dispatch. Start must succeed first, since it records the hero's place
 * and the skill that later messages use; Populate then brings in the actors and picks who casts at
 * whom. Walks and Mix are called with the game time and send whatever has come due. One actor
 * index runs through it all: 0 to 49 are NPCs and 50 to 69 players, and HomeX and HomeZ turn it
 * into a place.
 */
#include "world_traffic.h"

#include <windows.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "RXKernel_AsynFileMgr.h"
#include "RXNetwork_Parser_Msg.h"
#include "TestGameServer.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Table_SkillMgr.h"
#include "client_world.h"

namespace tzb {

namespace {

typedef tzt::Bytes Bytes;

template <class T>
Bytes Of(const T& msg) {
  // Copies as many bytes as the message's own length field says, so the message must be filled
  // before it comes here.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&msg);
  return Bytes(p, p + msg.m_wLength);
}

void U8(Bytes& b, uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
void U32(Bytes& b, uint32_t v) {
  // Lowest byte first: 1000 (0x3E8) becomes E8 03 00 00.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Writes each UTF-16 unit low byte first and ends with a two-byte zero.
void Text(Bytes& b, const std::u16string& text) {
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  b.push_back(0);
  b.push_back(0);
}
uint32_t Bits(float f) {
  uint32_t v = 0;
  // Copies the bit pattern without breaking aliasing rules, so that U32 can write a float: 1.0f
  // gives 0x3F800000.
  std::memcpy(&v, &f, 4);
  return v;
}

// 693 (players) and 498 (NPCs): the HP and the maximum HP.
Bytes ModifyAttrs(uint16_t type, uint32_t id, uint32_t hp) {
  Bytes b;
  U32(b, id);
  U32(b, 0);
  U32(b, 0);
  // This extra byte makes the body 24 bytes for 693 and 23 for 498.
  if (type == 693) U8(b, 1);
  U8(b, 2);
  U8(b, 1);
  U32(b, 1000);
  U8(b, 20);
  U32(b, hp);
  return tzt::GameServer::Message(type, b);
}

// 124: a chat line of a player on the public channel.
Bytes ChatLine(uint32_t sender, const std::u16string& text) {
  Bytes b;
  U32(b, sender);
  U8(b, 0);
  U8(b, 0);
  for (int i = 0; i < 10; ++i) {
    b.push_back(0);
    b.push_back(0);
  }
  Text(b, text);
  return tzt::GameServer::Message(124, b);
}

Bytes Outgoing(uint32_t type, uint32_t id) {
  CVLMCommon_Msg_G2C_Outgoing msg;
  msg.Fill(type, id);
  return Of(msg);
}

bool PumpLoaded() {
  // The bound turns a map that never finishes loading into a false result instead of an endless
  // loop.
  for (int i = 0; i < 100000; ++i) {
    if (g_Global.m_Map.IsAllLoaded() != 0) return true;
    g_Global.Process();
  }
  return false;
}

}  // namespace

bool WorldTraffic::Start(const char* name) {
  const bool started = StartClientWith(name, [name](const fs::path& folder) {
    if (MakeClientFolder(folder, true, true)) return true;
    std::fprintf(stderr, "%s: tzclientdata failed for %s\n", name, folder.string().c_str());
    return false;
  });
  if (!started) {
    std::fprintf(stderr, "%s: the client did not start\n", name);
    return false;
  }
  g_Global.Process();  // enters the offline world
  g_Global.m_FPS.SetDelay(0.0);
  if (g_Global.GetState() != F_GAME || g_Global.m_pHero == nullptr) {
    std::fprintf(stderr, "%s: the client is in state %d, not in the world\n", name, g_Global.GetState());
    return false;
  }
  if (!PumpLoaded()) {
    std::fprintf(stderr, "%s: the map did not finish loading\n", name);
    return false;
  }
  CVLMCommon_Msg_CG::Init();
  // The place is read once; every home position is measured from it and does not follow the hero
  // afterwards.
  const D3DXVECTOR3 hero = g_Global.m_pHero->GetPos();
  m_fX = hero.x;
  m_fZ = hero.z;
  // Takes the key of the table's first row; with an empty table m_dwSkill stays 0.
  for (const auto& row : CVLMCommon::m_TableSkillMgr.Rows()) {
    m_dwSkill = row.first;
    break;
  }
  m_vecNextWalk.assign(kNPCs + kPlayers, 0.0);
  return true;
}

// The NPCs on two rings of 25 and the players on one of 20 around the hero, about 4 to 12
// units away: all before the camera's near plane and within its reach.
float WorldTraffic::HomeX(uint32_t i) const {
  const float radius = i < 25 ? 5.0f : i < kNPCs ? 9.0f : 12.0f;
  // k is the place within the ring and n the ring's size: i = 30 gives radius 9 and k = 5 of 25
  // (72 degrees), i = 55 gives radius 12 and k = 5 of 20 (90 degrees).
  const uint32_t k = i < 25 ? i : i < kNPCs ? i - 25 : i - kNPCs;
  const uint32_t n = i < kNPCs ? 25 : kPlayers;
  return m_fX + radius * std::cos(6.2831853f * static_cast<float>(k) / static_cast<float>(n));
}
float WorldTraffic::HomeZ(uint32_t i) const {
  // Radius, k and n must be chosen exactly as in HomeX, or the two coordinates no longer describe
  // one point on the ring.
  const float radius = i < 25 ? 5.0f : i < kNPCs ? 9.0f : 12.0f;
  const uint32_t k = i < 25 ? i : i < kNPCs ? i - 25 : i - kNPCs;
  const uint32_t n = i < kNPCs ? 25 : kPlayers;
  return m_fZ + radius * std::sin(6.2831853f * static_cast<float>(k) / static_cast<float>(n));
}

// The buffer is taken by value, which gives the dispatch writable bytes that last only until Send
// returns. Every message counts, including those of Populate and RemoveAll.
void WorldTraffic::Send(Bytes m) {
  g_Global.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data()));
  ++m_nMessages;
}

void WorldTraffic::Populate() {
  for (uint32_t i = 0; i < kNPCs; ++i) {
    const uint32_t id = kNPCBase + i;
    if (g_Global.FindNPC(id) == nullptr) Send(tzt::GameServer::IncomingNPC(id, kNPCType, HomeX(i), HomeZ(i)));
  }
  for (uint32_t i = 0; i < kPlayers; ++i) {
    const uint32_t id = kPlayerBase + i;
    if (g_Global.FindPlayer(id) == nullptr) {
      Send(tzt::GameServer::IncomingPlayer(id, kPlayerType, u"客人", HomeX(kNPCs + i), HomeZ(kNPCs + i)));
    }
  }
  // Zero makes every actor due at the next call of Walks.
  m_vecNextWalk.assign(kNPCs + kPlayers, 0.0);
  m_vecCasters.clear();
  m_vecTargets.clear();
  for (uint32_t i = 0; i < kNPCs + kPlayers; ++i) {
    if (!OnScreen(i)) continue;
    if (i < kNPCs) {
      m_vecTargets.push_back(kNPCBase + i);
    } else {
      m_vecCasters.push_back(kPlayerBase + (i - kNPCs));
    }
  }
  // If the camera shows none of a kind, its first actor stands in, so casts still happen after
  // Populate.
  if (m_vecCasters.empty()) m_vecCasters.push_back(kPlayerBase);
  if (m_vecTargets.empty()) m_vecTargets.push_back(kNPCBase);
}

// Within the camera's view at its place (the camera follows the hero, who stands).
bool WorldTraffic::OnScreen(uint32_t i) const {
  // The transform divides by w, so x and y run from -1 to 1 across the screen and the 0.9 limits
  // leave a margin at the edges. The tested point lies one unit above the scene's height at the
  // actor's home, not where the actor is walking now.
  const D3DXMATRIX viewProj = g_Global.m_Camera.m_View * g_Global.m_Camera.m_Proj;
  const D3DXVECTOR3 at(HomeX(i), g_Global.m_Map.SceneY(HomeX(i), HomeZ(i)) + 1.0f, HomeZ(i));
  D3DXVECTOR3 clip;
  D3DXVec3TransformCoord(&clip, &at, &viewProj);
  return clip.x > -0.9f && clip.x < 0.9f && clip.y > -0.9f && clip.y < 0.9f && clip.z > 0.0f && clip.z < 1.0f;
}

// Sends a message for all 70 ids without looking them up, so Messages() grows by 70 even when
// nobody is in view.
void WorldTraffic::RemoveAll() {
  for (uint32_t i = 0; i < kNPCs; ++i) Send(Outgoing(kNPCType, kNPCBase + i));
  for (uint32_t i = 0; i < kPlayers; ++i) Send(Outgoing(kPlayerType, kPlayerBase + i));
  g_Global.DeleteRemovedActors();
  g_Global.ClearSkillPlays(0);
}

// The loop of actor i: a quarter turn out, across and back to its place (about 10 units).
WorldTraffic::Bytes WorldTraffic::Walk(bool bNPC, uint32_t id, uint32_t i) const {
  const float x = HomeX(i), z = HomeZ(i);
  // One generic body serves both path message types. The legs are 3, 3 and about 4.24 units; at 4
  // units a second they take 2.56 s, just inside kWalkSeconds.
  auto fill = [&](auto& msg) {
    msg.PushPoint(x + 3.0f, z);
    msg.PushPoint(x + 3.0f, z + 3.0f);
    msg.PushPoint(x, z);
    msg.Fill_P(id, 4.0f);
    return Of(msg);
  };
  if (bNPC) {
    std::unique_ptr<CVLMCommon_Msg_G2C_Path_NPC> msg(new CVLMCommon_Msg_G2C_Path_NPC());
    return fill(*msg);
  }
  std::unique_ptr<CVLMCommon_Msg_G2C_Path_Player> msg(new CVLMCommon_Msg_G2C_Path_Player());
  return fill(*msg);
}

void WorldTraffic::Walks(double now) {
  for (uint32_t i = 0; i < kNPCs + kPlayers; ++i) {
    if (now < m_vecNextWalk[i]) continue;
    // Staggered, so that a few actors turn each frame rather than all at once.
    m_vecNextWalk[i] = now + kWalkSeconds + 0.01 * static_cast<double>(i % 7);
    const bool npc = i < kNPCs;
    const uint32_t id = npc ? kNPCBase + i : kPlayerBase + (i - kNPCs);
    // The next due time is already set, so an actor that is not in view is looked up again one
    // walk later rather than every frame.
    if (npc ? g_Global.FindNPC(id) == nullptr : g_Global.FindPlayer(id) == nullptr) continue;
    Send(Walk(npc, id, i));
  }
  // The next cast is timed from now, so a long gap yields one cast, not a burst. Before Populate
  // both lists are empty and nothing is cast.
  if (now >= m_dNextCast && !m_vecCasters.empty() && !m_vecTargets.empty()) {
    m_dNextCast = now + kCastSeconds;
    // One counter steps through both lists: with 3 casters and 4 targets, cast 5 pairs caster 2
    // with target 1, and all 12 pairs occur before one repeats.
    const uint32_t player = m_vecCasters[m_dwCast % m_vecCasters.size()];
    const uint32_t npc = m_vecTargets[m_dwCast % m_vecTargets.size()];
    ++m_dwCast;
    Send(tzt::GameServer::Attack(0, m_dwSkill, kNPCType, npc, kPlayerType, player));
  }
}

// One round of the world-message mix, 20 messages: 8 moves, 4 attribute updates, 3 attacks
// (the skill's begin, the cast, the hit targets), 1 notice, 4 actors out of and back into view.
void WorldTraffic::Round() {
  const uint32_t c = m_dwRound++;
  for (uint32_t k = 0; k < 4; ++k) {
    // Each round moves the next four, wrapping at the end: round 15 walks NPCs 10 to 13 and
    // players 0 to 3. These walks leave m_vecNextWalk alone, so the schedule in Walks is
    // unaffected.
    const uint32_t i = (c * 4 + k) % kNPCs;
    Send(Walk(true, kNPCBase + i, i));
  }
  for (uint32_t k = 0; k < 4; ++k) {
    const uint32_t i = (c * 4 + k) % kPlayers;
    Send(Walk(false, kPlayerBase + i, kNPCs + i));
  }
  // The offsets 7 and 3 are smaller than the actor counts, so the two NPCs differ, and so do the
  // two players.
  const uint32_t npc = kNPCBase + c % kNPCs, npc2 = kNPCBase + (c + 7) % kNPCs;
  const uint32_t player = kPlayerBase + c % kPlayers, player2 = kPlayerBase + (c + 3) % kPlayers;
  // The value drops by one each round and wraps after 100 (900 down to 801), so consecutive rounds
  // never repeat it.
  Send(ModifyAttrs(693, player, 900 - c % 100));
  Send(ModifyAttrs(693, player2, 950 - c % 100));
  Send(ModifyAttrs(498, npc, 800 - c % 100));
  Send(ModifyAttrs(498, npc2, 850 - c % 100));
  Bytes begin;
  U8(begin, 0);
  for (uint32_t v : {m_dwSkill, kNPCType, npc, kPlayerType, player}) U32(begin, v);
  Send(tzt::GameServer::Message(598, begin));
  Send(tzt::GameServer::Attack(0, m_dwSkill, kNPCType, npc, kPlayerType, player));
  Bytes hits;
  U8(hits, 0);
  U32(hits, player);
  U32(hits, 2);
  U32(hits, 0);
  U32(hits, kNPCType);
  U32(hits, npc);
  U32(hits, 1);
  // The hit position is the NPC's home, sent as raw float bits, even if the NPC is walking
  // elsewhere.
  U32(hits, Bits(HomeX(c % kNPCs)));
  U32(hits, Bits(HomeZ(c % kNPCs)));
  Send(tzt::GameServer::Message(714, hits));
  if (c % 2 == 0) {
    Send(tzt::GameServer::RollingText(static_cast<uint8_t>(c % 3), u"怪物出现在村口，请小心！"));
  } else {
    Send(tzt::GameServer::ShowInfo(0, 1, {c}));
  }
  // Offsets 13 and 11 differ from those used above, so an actor attacked or updated in this round
  // is not one that leaves in it.
  const uint32_t away = (c + 13) % kNPCs, gone = (c + 11) % kPlayers;
  Send(Outgoing(kNPCType, kNPCBase + away));
  Send(tzt::GameServer::IncomingNPC(kNPCBase + away, kNPCType, HomeX(away), HomeZ(away)));
  Send(Outgoing(kPlayerType, kPlayerBase + gone));
  Send(tzt::GameServer::IncomingPlayer(kPlayerBase + gone, kPlayerType, u"客人", HomeX(kNPCs + gone),
                                       HomeZ(kNPCs + gone)));
}

void WorldTraffic::Mix(double now) {
  Walks(now);
  // The due time advances in fixed thirds of a second, so slow frames catch up on missed rounds: a
  // first call at 0.5 s runs the rounds due at 0 and 0.333.
  while (now >= m_dNextRound) {
    m_dNextRound += 1.0 / kRoundsPerSecond;
    Round();
  }
  // Unlike the rounds, chat does not catch up: one line at most per call, the next timed from now.
  if (now >= m_dNextChat) {
    m_dNextChat = now + kChatSeconds;
    const uint32_t sender = kPlayerBase + m_dwChat++ % kPlayers;
    Send(ChatLine(sender, m_dwChat % 2 == 0 ? u"今天天气不错，一起去打怪吧！" : u"你好！小心那边的怪物。"));
  }
}

size_t ResidentBytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  unsigned long size = 0, resident = 0;
  // The file counts in pages, hence the multiplication by the page size: 1000 resident pages of
  // 4096 bytes give 4,096,000. A failed open or parse gives 0.
  const int read = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  if (read != 2) return 0;
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

size_t HeapBytes() {
  const struct mallinfo2 info = mallinfo2();
  // Blocks mapped on their own are not part of uordblks, so hblkhd is added.
  return info.uordblks + info.hblkhd;
}

double ProcessSeconds() {
  // Time adds up over threads, so two busy threads advance this by about 2 s per second of real
  // time; use differences between two calls.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace tzb
