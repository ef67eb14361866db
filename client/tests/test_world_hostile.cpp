// Hostile world messages over every handler of the game object's world families (actors in
// view, attribute updates, notices and texts, attacks and skill areas), dispatched by the
// game object of an offline world with a player and an NPC in view. Each type is sent from
// several fillings that name the actors in view at the places handlers look for them, cut
// at every length from 0 to the catalogue's largest, with a count or index field (any of
// the first bytes of the body) set to 0xFF, 200, 0xFFFF or 0xFFFFFFFF, and with NaN, the
// infinities and huge values in every float field (at each of those bytes, and at every
// fourth byte of the message at each alignment), a frame run after each filling's floats.
// Every message lies in a buffer of exactly its length, so a read past it is a sanitizer
// fault; afterwards the client is still in the world with its hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Msg_CG.h"
#include "test_player_ids.h"

namespace {

using vlt::kPlayerID;
using vlt::kPlayerType;
const DWORD kNPCID = 601, kNPCType = 200001;
// The body bytes whose values are varied one by one (counts and indexes lie among them).
const size_t kVariedBytes = 40;
// Floats no honest coordinate, angle or size holds: NaN (both signs), the infinities and the
// largest finite values.
const DWORD kFloats[] = {0x7FC00000u, 0xFFC00000u, 0x7F800000u, 0xFF800000u, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x4F000000u};

struct Family {
  const char* name;
  std::vector<WORD> types;
};

// The world handlers of the game object and of the core dispatch, by family.
const Family kFamilies[] = {
    {"View", {43, 59, 243, 253, 379, 389, 438, 448, 482, 496, 516, 524, 565, 579, 613, 620, 659, 718}},
    {"Attr", {498, 693}},
    {"Notice", {65,  204, 205, 221, 268, 271, 292, 343, 346, 371, 376, 418, 434,
                462, 488, 510, 522, 549, 568, 591, 597, 630, 649, 666, 701}},
    {"Attack", {113, 202, 213, 214, 374, 428, 457, 571, 598, 640, 674, 714}},
};

void PrintTo(const Family& family, std::ostream* os) { *os << family.name; }

void PutU32(std::vector<BYTE>& bytes, size_t at, DWORD v) {
  for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<BYTE>(v >> (8 * i));
}

class WorldHostile : public ::testing::TestWithParam<Family> {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
    EnsureActors();
    ASSERT_NE(g.FindPlayer(kPlayerID), nullptr);
    ASSERT_NE(g.FindNPC(kNPCID), nullptr);
  }
  void TearDown() override { m_Engine.reset(); }

  // The player and the NPC in view again (a hostile outgoing message may have taken them).
  void EnsureActors() {
    if (g.FindPlayer(kPlayerID) == nullptr) {
      VLMClient_NewPlayerInfo pi;
      pi.dwTypeID = kPlayerType;
      pi.dwID = kPlayerID;
      g.NewPlayer(pi);
    }
    if (g.FindNPC(kNPCID) == nullptr) Send(tzt::GameServer::IncomingNPC(kNPCID, kNPCType, 30.0f, 40.0f));
  }
  // The message in a buffer of exactly its length (a header at least, whose length field
  // says the bytes given).
  void Send(std::vector<BYTE> bytes) {
    const WORD length = static_cast<WORD>(bytes.size());
    if (bytes.size() < 4) bytes.resize(4, 0);
    std::memcpy(&bytes[2], &length, 2);
    std::unique_ptr<BYTE[]> buffer(new BYTE[bytes.size()]);
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.get()));
  }

  // The fillings of a message of the type and size: zeros; the player's id at every fourth
  // byte from 4 and from 5; (type id, object id) pairs of the player and of the hero from 4
  // and from 5, in both orders.
  std::vector<std::vector<BYTE>> Fillings(WORD wType, size_t nSize) const {
    std::vector<std::vector<BYTE>> out;
    std::vector<BYTE> base(nSize, 0);
    base[0] = static_cast<BYTE>(wType);
    base[1] = static_cast<BYTE>(wType >> 8);
    out.push_back(base);
    for (size_t from : {4u, 5u}) {
      std::vector<BYTE> ids = base;
      for (size_t at = from; at < nSize; at += 4) PutU32(ids, at, kPlayerID);
      out.push_back(ids);
      const DWORD pairs[2][2] = {{kPlayerType, kPlayerID}, {g.m_pHero->GetTypeID(), g.m_pHero->m_dwID}};
      for (const auto& pair : pairs) {
        for (int order = 0; order < 2; ++order) {
          std::vector<BYTE> m = base;
          for (size_t at = from, i = 0; at < nSize; at += 4, ++i) PutU32(m, at, pair[(i + order) % 2]);
          out.push_back(m);
        }
      }
    }
    return out;
  }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

TEST_P(WorldHostile, CutShortCountsAndIndexesReadNothingPastTheEnd) {
  CVLMCommon_Msg_CG::Init();  // the catalogue, as a connection sets it up
  const std::vector<CRXNetwork_Parser_Signer::SIGN>& signs = CVLMCommon_Msg_CG::m_Singer.m_Signs;
  size_t sent = 0;
  for (WORD type : GetParam().types) {
    ASSERT_LT(type, signs.size());
    const size_t full = signs[type].dwMax;
    ASSERT_GE(full, 4u) << type << " is not a registered type";
    for (const std::vector<BYTE>& filled : Fillings(type, full)) {
      EnsureActors();
      for (size_t n = 0; n <= full; ++n, ++sent) Send(std::vector<BYTE>(filled.begin(), filled.begin() + n));
      const size_t end = std::min(full, 4 + kVariedBytes);
      for (size_t at = 4; at < end; ++at) {
        EnsureActors();
        for (DWORD value : {0xFFu, 200u}) {
          std::vector<BYTE> m = filled;
          m[at] = static_cast<BYTE>(value);
          Send(m);
        }
        for (DWORD value : {0xFFFFu, 0xFFFFFFFFu}) {
          std::vector<BYTE> m = filled;
          for (size_t i = 0; i < (value == 0xFFFFu ? 2u : 4u) && at + i < full; ++i) m[at + i] = 0xFF;
          Send(m);
        }
        sent += 4;
        // A float at this byte: NaN, an infinity or a huge value.
        for (DWORD bits : kFloats) {
          EnsureActors();
          std::vector<BYTE> m = filled;
          PutU32(m, at, bits);
          Send(m);
          ++sent;
        }
      }
      // Every float field at once: the value at every fourth byte from the given slot on, at
      // each of the four alignments (the ids the filling put before that slot kept).
      for (DWORD bits : kFloats) {
        for (size_t align = 0; align < 4; ++align) {
          for (size_t firstSlot = 0; firstSlot < 3; ++firstSlot) {
            EnsureActors();
            std::vector<BYTE> m = filled;
            for (size_t at = 4 + align + 4 * firstSlot; at < full; at += 4) PutU32(m, at, bits);
            Send(m);
            ++sent;
          }
        }
      }
      // A frame with what they left (walkers, cells, the camera and the drawing).
      g.DeleteRemovedActors();
      g.Process();
    }
    EXPECT_EQ(g.GetState(), F_GAME) << "after type " << type;
    ASSERT_NE(g.m_pHero, nullptr) << "after type " << type;
  }
  // The world goes on: a frame runs with whatever the messages left.
  g.DeleteRemovedActors();
  g.Process();
  EXPECT_EQ(g.GetState(), F_GAME);
  EXPECT_GT(sent, 0u);
}

INSTANTIATE_TEST_SUITE_P(Families, WorldHostile, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

}  // namespace
