// Actors entering and leaving view, dispatched by the game object of an offline world: the
// incoming player and NPC built from their appearance messages, the outgoing actor (at once,
// or fading when dead), paths, position checks and mount changes; then hostile messages
// (counts beyond their bytes, every message cut at every length, a seat of 0xFFFFFFFF).
// Every message lies in a buffer of exactly its length, so a read past it is a sanitizer
// fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "TestGameServer.h"
#include "VLClient_Engine.h"
#include "VLClient_SameObj.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Local.h"
#include "VLMCommon_Msg_Path.h"

namespace {

// A message built field by field; its header's length is the bytes written.
class Msg {
public:
  explicit Msg(WORD wType) { U16(wType).U16(0); }
  Msg(const Msg& other) : m_Bytes(other.m_Bytes) {}
  // The first wLength bytes of a built message (its own length field replaced).
  static Msg From(const CRXNetwork_Parser_Msg* pMsg, size_t nLength) {
    Msg m;
    const BYTE* p = reinterpret_cast<const BYTE*>(pMsg);
    m.m_Bytes.assign(p, p + nLength);
    return m;
  }
  Msg& U8(DWORD v) {
    m_Bytes.push_back(static_cast<BYTE>(v));
    return *this;
  }
  Msg& U16(DWORD v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
  Msg& U32(DWORD v) { return U16(v & 0xFFFF).U16(v >> 16); }
  Msg& F32(float f) {
    DWORD v;
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  size_t Size() const { return m_Bytes.size(); }
  // The first n bytes of this message (n may be below the header).
  Msg Cut(size_t n) const {
    Msg m;
    m.m_Bytes.assign(m_Bytes.begin(), m_Bytes.begin() + static_cast<long>(std::min(n, m_Bytes.size())));
    return m;
  }
  // The message in a buffer of exactly its length (a header at least).
  CRXNetwork_Parser_Msg* Get() {
    if (m_Bytes.size() < 4) m_Bytes.resize(4, 0);
    const WORD length = static_cast<WORD>(m_Bytes.size());
    std::memcpy(&m_Bytes[2], &length, 2);
    m_Buffer.reset(new BYTE[m_Bytes.size()]);
    std::memcpy(m_Buffer.get(), m_Bytes.data(), m_Bytes.size());
    return reinterpret_cast<CRXNetwork_Parser_Msg*>(m_Buffer.get());
  }

private:
  Msg() {}
  std::vector<BYTE> m_Bytes;
  std::unique_ptr<BYTE[]> m_Buffer;
};

CBuff2Client Buff(DWORD id) {
  CBuff2Client buff;
  std::memset(&buff, 0, sizeof buff);
  buff.m_dwBuffID = id;
  return buff;
}

struct PlayerIn {
  DWORD id = 5001;
  DWORD typeID = 100001;
  DWORD hp = 80;
  std::vector<DWORD> corners{vlm_msg::Point2DWORD(10.0f, 20.0f), vlm_msg::Point2DWORD(12.0f, 22.0f),
                             vlm_msg::Point2DWORD(14.0f, 24.0f)};
  std::vector<NSync::CPlayerEquip> equips;
  std::vector<CBuff2Client> buffs{Buff(7), Buff(0), Buff(9)};
  DWORD skill = 0;
  BYTE seat = 0, link = 0;
  DWORD seatID = 0;
  DWORD guild = 0;
  BYTE fashionMode = 1;
};

// An incoming player as the server builds it.
Msg IncomingPlayer(const PlayerIn& in) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player> msg(new CVLMCommon_Msg_G2C_Incoming_Player());
  msg->Fill_P(in.id, in.typeID, 12, 3, 0, 0, 0, 0, 0, 0, in.hp, 100, 50, 60, 4.0f, 1.5f, in.skill, 0xFF, in.seat,
              in.link, in.seatID, in.guild, 0, 0, L"客人", L"帮会", L"", in.equips.data(),
              static_cast<BYTE>(in.equips.size()), in.corners.data(), static_cast<BYTE>(in.corners.size()),
              in.buffs.data(), static_cast<BYTE>(in.buffs.size()), in.fashionMode, 0, 0, 0, L"", 0);
  return Msg::From(msg.get(), msg->m_wLength);
}

Msg IncomingNPC(DWORD id, DWORD typeID, DWORD hp, const std::vector<DWORD>& corners,
                const std::vector<CBuff2Client>& buffs) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC> msg(new CVLMCommon_Msg_G2C_Incoming_NPC());
  msg->Fill_P(id, typeID, hp, 100, 5, 0, 0, 3.0f, 0.0f, corners.data(), static_cast<BYTE>(corners.size()),
              buffs.data(), static_cast<BYTE>(buffs.size()));
  return Msg::From(msg.get(), msg->m_wLength);
}

// A server path: id, value, count, then the packed corners.
Msg Path(WORD wType, DWORD id, float value, const std::vector<std::pair<float, float>>& points) {
  Msg m(wType);
  m.U32(id).F32(value).U8(static_cast<DWORD>(points.size()));
  for (const auto& p : points) m.U32(vlm_msg::ServerPoint2DWORD(p.first, p.second));
  return m;
}

class View : public ::testing::Test {
protected:
  void SetUp() override {
    m_Engine.reset(new vlt::Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), true));
    ASSERT_TRUE(m_Engine->Start());
    g.Process();  // enters map 1: the hero
    ASSERT_EQ(g.GetState(), F_GAME);
    ASSERT_NE(g.m_pHero, nullptr);
  }
  void TearDown() override { m_Engine.reset(); }
  void Send(Msg m) { g.ProcessMsg(m.Get()); }
  static size_t Buffs(CVLMClient_Animal* p) { return p->m_listBuffs[0].size() + p->m_listBuffs[1].size(); }
  // The buff entries of every player and NPC in view.
  size_t AllBuffs() {
    size_t total = 0;
    for (auto& entry : g.m_Players) total += Buffs(entry.second);
    for (auto& entry : g.m_NPCs) total += Buffs(entry.second);
    return total;
  }

  std::unique_ptr<vlt::Engine> m_Engine;
  CVLMClient_Global& g = g_Global;
};

// The incoming player: its place and path, look, values, buffs, a repeated message
// replacing it, and HP 0 making it dead.
TEST_F(View, IncomingPlayerIsBuiltAndReplaced) {
  PlayerIn in;
  in.equips = {{(14u << 27) | (3u << 20) | 301001u}};
  in.guild = 77;
  Send(IncomingPlayer(in));
  CVLMClient_Player* player = g.FindPlayer(5001);
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->GetPos().x, 10.0f, 0.01f);
  EXPECT_NEAR(player->GetPos().z, 20.0f, 0.01f);
  ASSERT_NE(player->m_PathCmd.QueryPath(), nullptr);
  EXPECT_EQ(player->m_PathCmd.QueryPath()->m_dwCount, 3u);
  EXPECT_FLOAT_EQ(player->m_PathCmd.QueryPath()->m_fValue, 1.5f);
  EXPECT_EQ(player->m_strName, L"客人");
  EXPECT_EQ(player->m_wLevel, 12);
  EXPECT_EQ(player->m_dwHP, 80u);
  EXPECT_EQ(player->m_dwMaxHP, 100u);
  EXPECT_EQ(player->GetMP(), 50u);
  EXPECT_FLOAT_EQ(player->m_fSpeed, 4.0f);
  EXPECT_EQ(player->m_dwGuildID, 77u);
  EXPECT_EQ(player->m_strGuildName, L"帮会");
  EXPECT_EQ(player->m_dwFashionItemTypeID, 301001u);
  EXPECT_EQ(Buffs(player), 2u);  // the empty buff place is not added
  EXPECT_NE(player->GetState(), CVLMCommon_Animal::STATE_DEAD);

  // The same id again: one player, the buffs not doubled, HP 0 dead.
  in.hp = 0;
  in.buffs = {Buff(8)};
  Send(IncomingPlayer(in));
  EXPECT_EQ(g.m_Players.size(), 1u);
  player = g.FindPlayer(5001);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->GetState(), CVLMCommon_Animal::STATE_DEAD);
  EXPECT_EQ(Buffs(player), 1u);
  EXPECT_EQ(AllBuffs(), 1u);

  // The hero's own id never makes another player.
  in.id = g.m_pHero->m_dwID;
  Send(IncomingPlayer(in));
  EXPECT_EQ(g.FindPlayer(in.id), nullptr);
  EXPECT_EQ(g.m_Players.size(), 1u);
}

// The incoming NPC, the outgoing messages, paths, checks and mount changes, each from a
// fresh world of one player and two NPCs (one dead).
TEST_F(View, EdgeCases) {
  const DWORD hero = g.m_pHero->m_dwID;
  struct Case {
    const char* name;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"an incoming NPC at its point with its buff",
       [] {},
       [this] {
         CVLMClient_NPC* npc = g.FindNPC(601);
         ASSERT_NE(npc, nullptr);
         EXPECT_NEAR(npc->GetPos().x, 30.0f, 0.01f);
         EXPECT_EQ(npc->m_dwHP, 50u);
         EXPECT_EQ(Buffs(npc), 1u);
       }},
      {"an NPC with HP 0 comes in dead",
       [] {},
       [this] { EXPECT_EQ(g.FindNPC(602)->GetState(), CVLMCommon_Animal::STATE_DEAD); }},
      {"outgoing for the hero's id changes nothing",
       [&] { Send(Msg(659).U32(100001).U32(hero)); },
       [this] { EXPECT_NE(g.m_pHero, nullptr); }},
      {"outgoing of a living player removes it and its buffs",
       [this] { Send(Msg(659).U32(100001).U32(5001)); },
       [this] {
         EXPECT_EQ(g.FindPlayer(5001), nullptr);
         EXPECT_EQ(AllBuffs(), 2u);  // the NPCs' are left
       }},
      {"outgoing of a living NPC removes it",
       [this] { Send(Msg(659).U32(200001).U32(601)); },
       [this] { EXPECT_EQ(g.FindNPC(601), nullptr); }},
      {"outgoing of a dead NPC fades it for one second",
       [this] { Send(Msg(659).U32(200001).U32(602)); },
       [this] {
         CVLMClient_NPC* npc = g.FindNPC(602);
         ASSERT_NE(npc, nullptr);
         EXPECT_EQ(npc->m_dFadeTime, 0.0);
         float d = 0.0f;
         g.m_DelNPCID.Resize(0);
         npc->Process(0.5, &d);
         EXPECT_EQ(g.m_DelNPCID.Size(), 0u);
         npc->Process(0.6, &d);
         ASSERT_EQ(g.m_DelNPCID.Size(), 1u);
         EXPECT_EQ(g.m_DelNPCID[0], 602u);
         // The frame's removal takes its buff entry with it.
         EXPECT_EQ(Buffs(npc), 1u);
         g.DeleteRemovedActors();
         EXPECT_EQ(g.FindNPC(602), nullptr);
         EXPECT_EQ(AllBuffs(), 2u);
       }},
      {"outgoing of an unknown sort or a short message changes nothing",
       [this] {
         Send(Msg(659).U32(300001).U32(601));
         Send(Msg(659).U32(200001).U16(601));
       },
       [this] { EXPECT_NE(g.FindNPC(601), nullptr); }},
      {"a path of zero corners queues nothing",
       [this] { Send(Path(718, 5001, 2.0f, {})); },
       [this] { EXPECT_EQ(g.FindPlayer(5001)->m_PathCmd.Count(), 0u); }},
      {"a path of two corners is queued with its value",
       [this] { Send(Path(524, 601, 2.0f, {{31.0f, 40.0f}, {32.0f, 41.0f}})); },
       [this] {
         auto* path = g.FindNPC(601)->m_PathCmd.QueryPath();
         ASSERT_NE(path, nullptr);
         EXPECT_EQ(path->m_dwCount, 2u);
         EXPECT_FLOAT_EQ(path->m_fValue, 2.0f);
         EXPECT_NEAR(path->m_vecPoints[1].z, 41.0f, 0.01f);
       }},
      {"a path whose count is beyond its bytes takes the corners that came",
       [this] {
         Send(Msg(524).U32(601).F32(1.0f).U8(200).U32(vlm_msg::ServerPoint2DWORD(31.0f, 40.0f)));
       },
       [this] {
         auto* path = g.FindNPC(601)->m_PathCmd.QueryPath();
         ASSERT_NE(path, nullptr);
         EXPECT_EQ(path->m_dwCount, 1u);
       }},
      {"a path for the hero is ignored",
       [&] { Send(Path(718, hero, 2.0f, {{1.0f, 1.0f}, {2.0f, 2.0f}})); },
       [this] { EXPECT_EQ(g.m_pHero->m_PathCmd.Count(), 0u); }},
      {"a position check hands the queued paths to the walker",
       [this] {
         Send(Path(524, 601, 2.0f, {{31.0f, 40.0f}, {32.0f, 41.0f}}));
         Send(Msg(243).U32(601).F32(0.5f));
       },
       [this] { EXPECT_EQ(g.FindNPC(601)->m_PathCmd.Count(), 0u); }},
      {"a mount change of a walking unmounted player is queued behind its path",
       [this] {
         Send(Path(718, 5001, 2.0f, {{11.0f, 20.0f}, {12.0f, 20.0f}}));
         Send(Msg(516).U32(5001).U32(401001).U8(2));
       },
       [this] {
         CVLMClient_Player* player = g.FindPlayer(5001);
         EXPECT_EQ(player->m_byMountGrade, 2);
         ASSERT_EQ(player->m_PathCmd.Count(), 2u);
         ASSERT_NE(player->m_PathCmd.QueryPath(), nullptr);
         player->m_PathCmd.Pop(player->m_PathCmd.QueryPath());
         auto* cmd = player->m_PathCmd.QueryCmd();
         ASSERT_NE(cmd, nullptr);
         EXPECT_EQ(static_cast<DWORD>(cmd->m_eCmd), 9u);
       }},
      {"the mount message queues command 8 for another player only",
       [&] {
         Send(Msg(59).U32(5001));
         Send(Msg(59).U32(hero));
       },
       [this] {
         ASSERT_NE(g.FindPlayer(5001)->m_PathCmd.QueryCmd(), nullptr);
         EXPECT_EQ(static_cast<DWORD>(g.FindPlayer(5001)->m_PathCmd.QueryCmd()->m_eCmd), 8u);
         EXPECT_EQ(g.m_pHero->m_PathCmd.Count(), 0u);
       }},
      {"fashion mode 0, then 1 gives the player its own fashion back",
       [this] {
         CVLMClient_Player* player = g.FindPlayer(5001);
         player->SetFashion(301001, 4);
         Send(Msg(389).U32(5001));
         EXPECT_EQ(player->m_dwFashionMode, static_cast<DWORD>(CVLMClient_Player::FASHION_HIDDEN));
         player->m_dwFashionItemTypeID = 301001;
         Send(Msg(438).U32(5001));
       },
       [this] {
         CVLMClient_Player* player = g.FindPlayer(5001);
         EXPECT_EQ(player->m_dwFashionMode, static_cast<DWORD>(CVLMClient_Player::FASHION_OWN));
         EXPECT_EQ(player->m_dwFashionItemTypeID, 301001u);
         EXPECT_EQ(player->m_byFashionGrade, 4);
       }},
      {"hovering the NPC refreshes its board once; the same pair again refreshes nothing",
       [this] {
         g.m_dwHoverTypeID = g.m_dwHoverID = 0;
         CVLMClient_NPC* npc = g.FindNPC(601);
         const int before = npc->m_Board.m_nRefreshed;
         g.SetHoverTarget(200001, 601);
         EXPECT_EQ(npc->m_Board.m_nRefreshed, before + 1);
         g.SetHoverTarget(200001, 601);
         EXPECT_EQ(npc->m_Board.m_nRefreshed, before + 1);
         // Away to the player: the old and the new board.
         const int player = g.FindPlayer(5001)->m_Board.m_nRefreshed;
         g.SetHoverTarget(100001, 5001);
         EXPECT_EQ(npc->m_Board.m_nRefreshed, before + 2);
         EXPECT_EQ(g.FindPlayer(5001)->m_Board.m_nRefreshed, player + 1);
       },
       [] {}},
      {"the path seed goes to the hero",
       [this] { Send(Msg(253).U32(0xABCD)); },
       [this] { EXPECT_EQ(g.m_pHero->m_dwPathSeed, 0xABCDu); }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.ClearPlayers();
    g.ClearNPCs();
    g.m_pHero->m_PathCmd.PopAll();
    PlayerIn in;
    in.corners = {vlm_msg::Point2DWORD(10.0f, 20.0f)};
    in.buffs = {Buff(5)};
    Send(IncomingPlayer(in));
    Send(IncomingNPC(601, 200001, 50, {vlm_msg::Point2DWORD(30.0f, 40.0f)}, {Buff(3)}));
    Send(IncomingNPC(602, 200001, 0, {vlm_msg::Point2DWORD(35.0f, 40.0f)}, {Buff(6)}));
    ASSERT_NE(g.FindPlayer(5001), nullptr);
    ASSERT_NE(g.FindNPC(601), nullptr);
    ASSERT_NE(g.FindNPC(602), nullptr);
    c.act();
    c.check();
  }
}

// An NPC coming into view takes the quest mark of the first record of its type in the
// map's NPC list; a type without a record has none, and a repeated message takes it again.
TEST_F(View, IncomingNPCTakesTheQuestMarkOfItsTypesFirstRecord) {
  const DWORD marked = 200007, unmarked = 200008;
  auto record = [](DWORD typeID, int mark) {
    CVLMClient_NPC::CMapNPCInfo info;
    info.dwTypeID = typeID;
    info.nQuestMark = mark;
    return info;
  };
  g.m_MapNPCInfo.Clear();
  g.m_MapNPCInfo.Append() = record(200001, 2);
  g.m_MapNPCInfo.Append() = record(marked, 9);
  g.m_MapNPCInfo.Append() = record(marked, 3);
  const std::vector<DWORD> corners{vlm_msg::Point2DWORD(30.0f, 40.0f)};
  Send(IncomingNPC(701, marked, 50, corners, {}));
  Send(IncomingNPC(702, unmarked, 50, corners, {}));
  ASSERT_NE(g.FindNPC(701), nullptr);
  ASSERT_NE(g.FindNPC(702), nullptr);
  EXPECT_EQ(g.FindNPC(701)->m_nQuestMark, 9);
  EXPECT_EQ(g.FindNPC(702)->m_nQuestMark, 0);
  g.m_MapNPCInfo[1].nQuestMark = 5;
  Send(IncomingNPC(701, marked, 50, corners, {}));
  EXPECT_EQ(g.FindNPC(701)->m_nQuestMark, 5);
}

// Hostile messages: counts beyond the bytes, and each message cut at every length; nothing
// is read past the end (the sanitizer tree reports it) and nothing crashes.
TEST_F(View, HostileMessagesReadNothingPastTheirEnd) {
  // An incoming player that claims 127 corners, 31 equipment entries and 31 buffs but
  // holds one of each; and one whose equipment entries name places up to 31.
  PlayerIn in;
  in.corners = {vlm_msg::Point2DWORD(1.0f, 1.0f)};
  in.buffs = {Buff(4)};
  for (DWORD place = 0; place < 31; ++place) in.equips.push_back({(place << 27) | 301001u});
  Msg full = IncomingPlayer(in);
  {
    CRXNetwork_Parser_Msg* p = full.Get();
    auto* msg = reinterpret_cast<BYTE*>(p);
    DWORD a;
    std::memcpy(&a, msg + 8, 4);
    a |= 0x7Fu << 25;  // 127 corners
    std::memcpy(msg + 8, &a, 4);
    WORD b;
    std::memcpy(&b, msg + 12, 2);
    b |= 0x1F | (0x1F << 5);  // 31 equipment entries, 31 buffs
    std::memcpy(msg + 12, &b, 2);
    Msg claimed = Msg::From(p, full.Size());
    for (size_t n = 4; n <= claimed.Size(); ++n) Send(claimed.Cut(n));
  }
  CVLMClient_Player* player = g.FindPlayer(in.id);
  ASSERT_NE(player, nullptr);
  EXPECT_LE(Buffs(player), 10u);

  // An NPC claiming 127 corners and 15 buffs with none behind.
  Msg npc = IncomingNPC(777, 200001, 10, {}, {});
  {
    CRXNetwork_Parser_Msg* p = npc.Get();
    auto* msg = reinterpret_cast<BYTE*>(p);
    DWORD bits;
    std::memcpy(&bits, msg + 4, 4);
    bits |= 0xFu << 28;
    std::memcpy(msg + 4, &bits, 4);
    WORD w;
    std::memcpy(&w, msg + 8, 2);
    w |= 0x7F << 4;
    std::memcpy(msg + 8, &w, 2);
    Msg claimed = Msg::From(p, npc.Size());
    for (size_t n = 4; n <= claimed.Size(); ++n) Send(claimed.Cut(n));
  }
  CVLMClient_NPC* made = g.FindNPC(777);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_PathCmd.Count(), 0u);
  EXPECT_EQ(Buffs(made), 0u);

  // The fixed layouts, each cut at every length: a seat of 0xFFFFFFFF, a huge corner count.
  const DWORD id = in.id;
  std::vector<Msg> msgs;
  msgs.push_back(Msg(448).U32(id).U32(777).U32(0xFFFFFFFF));
  msgs.push_back(Msg(718).U32(id).F32(1.0f).U8(255).U32(5).U32(6));
  msgs.push_back(Msg(524).U32(777).F32(1.0f).U8(100));
  msgs.push_back(Msg(613).U32(id).F32(2.0f));
  msgs.push_back(Msg(243).U32(777).F32(2.0f));
  msgs.push_back(Msg(516).U32(id).U32(401001).U8(1));
  msgs.push_back(Msg(43).U8(1).U32(id));
  msgs.push_back(Msg(59).U32(id));
  msgs.push_back(Msg(496).U32(id).U8(1));
  msgs.push_back(Msg(579).U32(g.m_pHero->m_dwID).U32(g.m_pHero->m_dwTypeID).U8(1));
  msgs.push_back(Msg(565).U32(777).U16(u'名').U16(u'字').U8(0x41));  // an odd last byte
  msgs.push_back(Msg(253).U32(9));
  for (WORD type : {389, 438, 482}) msgs.push_back(Msg(type).U32(id));
  for (Msg& m : msgs) {
    for (size_t n = 4; n <= m.Size(); ++n) Send(m.Cut(n));
  }
  // Seated on seat 0xFFFFFFFF of the NPC: held as given, nothing else.
  EXPECT_EQ(player->m_dwSeat, 0xFFFFFFFFu);
  EXPECT_EQ(made->m_strName, L"名字");
  // The outgoing messages last, whole.
  Send(Msg(659).U32(100001).U32(id));
  Send(Msg(659).U32(200001).U32(777));
  EXPECT_EQ(g.FindPlayer(id), nullptr);
  EXPECT_EQ(g.FindNPC(777), nullptr);
}

// The scripted server's actors after world entry: a monster and another player, found in the
// registries beside the hero.
TEST_F(View, ScriptedServerActorsComeIntoView) {
  auto send = [this](const tzt::Bytes& bytes) {
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
  };
  send(tzt::GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f));
  send(tzt::GameServer::IncomingPlayer(900002, 100002, u"路人", 98.0f, 100.0f));
  CVLMClient_NPC* npc = g.FindNPC(900001);
  ASSERT_NE(npc, nullptr);
  EXPECT_NEAR(npc->GetPos().x, 103.0f, 0.01f);
  EXPECT_EQ(npc->m_dwHP, 100u);
  CVLMClient_Player* player = g.FindPlayer(900002);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->m_strName, L"路人");
  EXPECT_EQ(player->m_dwTypeID, 100002u);
  EXPECT_NEAR(player->GetPos().z, 100.0f, 0.01f);
}

// A player leaving view and coming back: the body model it freed is taken again by the same
// look, made as the model of a player that came into view while no model was kept.
TEST_F(View, PlayersComingBackIntoViewGetTheirModelsAsNew) {
  auto send = [this](const tzt::Bytes& bytes) {
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
  };
  const vlt::FixedObjClock clock;
  CVLMClient_Core_3DObj::ReleaseParked();
  send(tzt::GameServer::IncomingPlayer(7001, 100001, u"甲", 20.0f, 20.0f));
  CVLMClient_Player* ref = g.FindPlayer(7001);
  ASSERT_NE(ref, nullptr);
  ASSERT_NE(ref->m_pPart[0], nullptr);

  // Another comes in, is used (another animation played, placed, tinted) and leaves.
  send(tzt::GameServer::IncomingPlayer(7002, 100001, u"乙", 24.0f, 20.0f));
  CVLMClient_Player* used = g.FindPlayer(7002);
  ASSERT_NE(used, nullptr);
  CVLMClient_Core_3DObj* body = used->m_pPart[0];
  ASSERT_NE(body, nullptr);
  body->SetAnimation(static_cast<DWORD>(body->m_vecAnims.size() - 1));
  body->Process(0.5, 0, 10);
  body->SetPos(5.0f, 1.0f, 5.0f);
  used->SetColor(0.5f, 1.0f, 1.0f, 1.0f);
  Send(Msg(659).U32(100001).U32(7002));
  ASSERT_EQ(g.FindPlayer(7002), nullptr);
  EXPECT_GE(CVLMClient_Core_3DObj::ParkedCount(), 1u);

  // Back in view: the freed body again, as a new player's.
  send(tzt::GameServer::IncomingPlayer(7002, 100001, u"乙", 24.0f, 20.0f));
  CVLMClient_Player* player = g.FindPlayer(7002);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->m_pPart[0], body);
  vlt::ExpectSameObj(*player->m_pPart[0], *ref->m_pPart[0]);
  for (DWORD i = 1; i < CVLMClient_Core_Animal::msc_dwParts; ++i) {
    EXPECT_EQ(player->m_pPart[i] == nullptr, ref->m_pPart[i] == nullptr) << i;
  }
  EXPECT_EQ(player->m_dwAnimation, ref->m_dwAnimation);
  EXPECT_EQ(player->m_fScale, ref->m_fScale);
}

// The actors' factory passes over the release in the Create that follows its construction:
// a player and an NPC just constructed are, byte for byte, what releasing their models and
// fields leaves of them; the factory's actors come in with the mark taken, and a player made
// again over a released one answers as one made new.
TEST_F(View, JustMadeActorsAreWhatAReleaseLeaves) {
  auto check = [](auto* pTag) {
    using T = std::remove_pointer_t<decltype(pTag)>;
    alignas(T) unsigned char room[sizeof(T)];
    std::memset(room, 0xA5, sizeof room);  // the padding keeps one value throughout
    T* actor = new (room) T();
    const std::vector<unsigned char> made(room, room + sizeof room);
    actor->ReleaseModels();
    EXPECT_EQ(0, std::memcmp(made.data(), room, sizeof room));
    actor->~T();
  };
  check(static_cast<CVLMClient_Player*>(nullptr));
  check(static_cast<CVLMClient_NPC*>(nullptr));

  Send(Msg(659).U32(100001).U32(7101));  // nothing of that id: no change
  auto send = [this](const tzt::Bytes& bytes) {
    std::vector<BYTE> buffer(bytes.begin(), bytes.end());
    g.ProcessMsg(reinterpret_cast<CRXNetwork_Parser_Msg*>(buffer.data()));
  };
  send(tzt::GameServer::IncomingPlayer(7101, 100001, u"甲", 20.0f, 20.0f));
  send(tzt::GameServer::IncomingNPC(7102, 200001, 22.0f, 20.0f));
  CVLMClient_Player* player = g.FindPlayer(7101);
  CVLMClient_NPC* npc = g.FindNPC(7102);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(player->m_bJustMade, 0u);
  EXPECT_EQ(npc->m_bJustMade, 0u);
  // A second Create of the same player releases what it holds as before: it answers as a
  // player constructed and created without the mark.
  ASSERT_NE(player->m_pPart[0], nullptr);
  player->m_fScale = 3.0f;
  player->m_dwPartGrade[13] = 5;
  player->m_StatusBits.Set(40);
  player->Create(player->m_dwTypeID, player->m_dwID);
  CVLMClient_Player fresh;
  fresh.Create(player->m_dwTypeID, player->m_dwID);
  EXPECT_EQ(player->m_fScale, fresh.m_fScale);
  EXPECT_EQ(player->m_dwPartGrade[13], fresh.m_dwPartGrade[13]);
  EXPECT_EQ(player->m_StatusBits.m_dwCount, fresh.m_StatusBits.m_dwCount);
  EXPECT_EQ(player->m_dwModelSlots, fresh.m_dwModelSlots);
  EXPECT_EQ(player->m_dwAnimation, fresh.m_dwAnimation);
  EXPECT_EQ(player->GetState(), fresh.GetState());
}

}  // namespace
