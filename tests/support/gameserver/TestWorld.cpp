/*
 * Plays a small game world for one hero by building raw game messages and sending them through the
 * game server. Two threads drive it: the server's handler calls the hooks for role choice, world
 * entry and requests, while a clock thread calls Step about every 50 ms. Both take m_Lock and then
 * hand the work to the features, which call back into the core's services with the lock already
 * held. A role must be chosen and then enter the world before requests or clock steps do anything.
 * The hero's position is not stored as it walks but worked out from the path and the time.
 */
#include "TestWorld.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "RXNetwork_Parser_Signer.h"
#include "TestWorldFeature.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_CG.h"
#include "VLMCommon_Msg_Path.h"

namespace tzt {

namespace wire {

void Append8(Bytes& b, uint8_t v) { b.push_back(v); }
// Lowest byte first, whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void Append32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Sends the bit pattern of the float, not a rounded number: 1.0f is 0x3F800000 and goes out as 00
// 00 80 3F.
void AppendF(Bytes& b, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, 4);
  Append32(b, bits);
}
// Writes two bytes for each unit, low byte first, and a zero unit as the end mark. There is no
// limit here, so a caller with a bounded message has to cut the text first, as ChatLine does.
void AppendText(Bytes& b, const std::u16string& text) {
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  b.push_back(0);
  b.push_back(0);
}
// Fills exactly the given number of units. The last one stays zero even when the text is too long:
// a field of 10 units holds at most 9 of the text and takes 20 bytes.
void AppendField(Bytes& b, const std::u16string& text, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    const char16_t c = i < text.size() && i + 1 < units ? text[i] : 0;
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
}
// A position past the end reads as 0, so a short message cannot cause a read outside its bytes.
uint8_t U8At(const GameMessage& msg, size_t at) { return at < msg.bytes.size() ? msg.bytes[at] : 0; }

std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}
std::string At(float x, float z) { return "(" + Num(x) + ", " + Num(z) + ")"; }
float Distance(float ax, float az, float bx, float bz) { return std::hypot(ax - bx, az - bz); }

// Encodes unit by unit in one, two or three bytes. U+8DEF takes the last branch and gives E8 B7
// AF.
std::string Utf8(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) {
    const uint32_t u = c;
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

namespace {
// Lets the client's own message class lay out the path, so the bytes follow its structure. The
// length is read after the points and the header are filled in, and only that many bytes are
// copied, not the whole object.
template <class TMsg>
Bytes PathMessage(uint32_t id, float speed, float fromX, float fromZ, float toX, float toZ) {
  std::unique_ptr<TMsg> msg(new TMsg());
  msg->PushPoint(fromX, fromZ);
  msg->PushPoint(toX, toZ);
  msg->Fill_P(id, speed);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(msg.get());
  return Bytes(p, p + msg->m_wLength);
}
}  // namespace

Bytes NpcPath(uint32_t id, float speed, float fromX, float fromZ, float toX, float toZ) {
  return PathMessage<CVLMCommon_Msg_G2C_Path_NPC>(id, speed, fromX, fromZ, toX, toZ);
}
Bytes PlayerPath(uint32_t id, float speed, float fromX, float fromZ, float toX, float toZ) {
  return PathMessage<CVLMCommon_Msg_G2C_Path_Player>(id, speed, fromX, fromZ, toX, toZ);
}

// 693: u32 target, u32 source type, u32 source id, u8 flag, u8 count, (u8 code, u32 value).
Bytes HeroAttr(uint32_t role, uint8_t code, uint32_t value) {
  Bytes body;
  // The role stands both as target and as source, so the hero is the origin of its own change. The
  // one record carries the new value itself; Pay, for example, passes the money left, not the
  // amount paid.
  Append32(body, role);
  Append32(body, World::kHeroType);
  Append32(body, role);
  Append8(body, 0);
  Append8(body, 1);
  Append8(body, code);
  Append32(body, value);
  return GameServer::Message(693, body);
}

// 124: u32 sender, u8 0, u8 channel, the name in 10 units, the text (at most 513 units with
// the terminator).
Bytes ChatLine(uint32_t sender, uint8_t channel, const std::u16string& name, const std::u16string& text) {
  Bytes body;
  Append32(body, sender);
  Append8(body, 0);
  Append8(body, channel);
  AppendField(body, name, 10);
  AppendText(body, text.size() < 512 ? text : text.substr(0, 512));
  return GameServer::Message(124, body);
}

// 204: u32 NPC id, the text.
Bytes NpcTalk(uint32_t npc, const std::u16string& text) {
  Bytes body;
  Append32(body, npc);
  AppendText(body, text);
  return GameServer::Message(204, body);
}

}  // namespace wire

using namespace wire;

namespace {

// Both edges belong to the map: 0 and 160 pass, 160.5 does not. NaN and infinity are refused, so
// they cannot get into a path.
bool OnMap(float x, float z) {
  return std::isfinite(x) && std::isfinite(z) && x >= 0 && z >= 0 && x <= World::kMapSize && z <= World::kMapSize;
}

// 453: u32 actor, u32 type, u8 count, 29-byte records (buff, f64 seconds, u8 kind, two u32
// parameters, f32 x, f32 z).
Bytes Buff(uint32_t id, uint32_t type, uint32_t buff, double seconds) {
  Bytes body;
  Append32(body, id);
  Append32(body, type);
  Append8(body, 1);
  Append32(body, buff);
  uint8_t time[8];
  std::memcpy(time, &seconds, 8);
  body.insert(body.end(), time, time + 8);
  Append8(body, 0);
  // The two parameters and the two coordinates, all zero; four zero bytes are also the float 0.0.
  // With them the record has its 29 bytes: 4 + 8 + 1 + 16.
  for (int i = 0; i < 4; ++i) Append32(body, 0);
  return GameServer::Message(453, body);
}

Bytes MapItemIn(uint32_t typeId, uint32_t id, float x, float z) {
  // 493: u32 type, u32 id, u8 count, u8 board state (1: may be picked up), u8 quality, u8
  // bound, f32 x, f32 z.
  Bytes body;
  Append32(body, typeId);
  Append32(body, id);
  // In order: a count of one, free to be picked up, quality 0, not bound.
  for (uint8_t v : {uint8_t{1}, uint8_t{1}, uint8_t{0}, uint8_t{0}}) Append8(body, v);
  AppendF(body, x);
  AppendF(body, z);
  return GameServer::Message(493, body);
}

Bytes MapItemOut(uint32_t id) {
  Bytes body;
  Append32(body, id);
  return GameServer::Message(375, body);
}

// The walk is answered by the core itself, so no feature may claim this type.
constexpr uint16_t T_WALK = 321;
constexpr uint8_t kMoneyCode = 54;  // 693 code of money type 0

}  // namespace

const std::u16string& World::PasserbyLine() {
  static const std::u16string text = u"今天天气不错，一起去打怪吧！";
  return text;
}
const std::u16string& World::PasserbyAnswer() {
  static const std::u16string text = u"你好！小心那边的怪物。";
  return text;
}
const std::u16string& World::TalkText() {
  static const std::u16string text = u"旅行者，你好。东边的传送点通往另一张地图。";
  return text;
}

std::vector<World::Monster> World::InitialMonsters() {
  struct Home {
    uint32_t id, map;
    float x, z;
  };
  static const Home homes[] = {
      {900001, 1, 103, 100}, {900003, 1, 96, 108}, {900004, 1, 106, 92}, {900005, 2, 66, 60}, {900006, 2, 56, 66}};
  // Each call builds fresh monsters that stand at their homes; the other members keep their
  // defaults: full HP, alive, not yet in view.
  std::vector<Monster> out;
  for (const Home& h : homes) {
    Monster m;
    m.id = h.id;
    m.map = h.map;
    m.homeX = m.x = h.x;
    m.homeZ = m.z = h.z;
    out.push_back(m);
  }
  return out;
}

World::World(GameServer& server, Log log) : m_Server(server), m_Log(log), m_Web(log) {
  // Set before the features are installed, because Now() counts from this point.
  m_Start = std::chrono::steady_clock::now();
  m_Features = MakeWorldFeatures();
  for (auto& feature : m_Features) {
    for (uint16_t type : feature->Requests()) {
      // The first feature in the list to claim a type keeps it. A later claim is only logged, and
      // that feature is still installed with its other requests.
      if (type == T_WALK || !m_Handlers.emplace(type, feature.get()).second) {
        Say(std::string("world: feature ") + feature->Name() + " claims request " + std::to_string(type) +
            " of another: not taken");
      }
    }
    feature->Install(*this);
  }
}

// The clock thread uses the members, so it has to be joined before they are destroyed; destroying
// a thread that is still joinable would also end the program.
World::~World() { Stop(); }

void World::Start() {
  InstallDemoAccount(
      m_Server, m_Log, [this](GameServer& s, uint32_t role) { OnWorldEntry(s, role); },
      [this](GameServer& s, uint32_t role) { OnRoleChosen(s, role); },
      [this](GameServer& s, const GameMessage& msg) { return OnRequest(s, msg); }, kGMRights);
  // A second call while the clock runs installs the hooks again but starts no second thread.
  if (m_Thread.joinable()) return;
  m_bStop = false;
  m_Thread = std::thread([this] { Run(); });
}

void World::Stop() {
  {
    // The flag is set under the lock, but the join waits outside it: Run needs the lock to see the
    // flag, so joining while holding it would deadlock.
    std::lock_guard<std::mutex> guard(m_Lock);
    m_bStop = true;
  }
  if (m_Thread.joinable()) m_Thread.join();
}

void World::Run() {
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      if (m_bStop) return;
      Step(Now());
    }
    // Sleeps with the lock released, so that requests and the tests' readers get their turn
    // between steps.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

// Seconds since the world was made. The steady clock keeps walks and timers unaffected by changes
// of the system time, and no lock is needed.
double World::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

void World::Say(const std::string& text) {
  // The log is optional, and calling an empty std::function would throw.
  if (m_Log) m_Log(text);
}

// A message outside the length bounds the client's framer holds for its type would make the
// client drop the connection: the log names it (the client's table, when it is filled in this
// process).
void World::Send(const Bytes& bytes) {
  const std::vector<CRXNetwork_Parser_Signer::SIGN>& signs = CVLMCommon_Msg_CG::m_Singer.m_Signs;
  if (!CVLMCommon::ms_IsGS && bytes.size() >= 4 && !signs.empty()) {
    // The message starts with its type and its length, low byte first: B5 02 is type 693. The
    // check only writes to the log; the message is sent either way.
    const uint16_t type = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    const size_t length = static_cast<size_t>(bytes[2] | bytes[3] << 8);
    if (type < signs.size() && (length < signs[type].dwMin || length > signs[type].dwMax))
      Say("world: message " + std::to_string(type) + " of length " + std::to_string(length) +
          " is outside the client's bounds");
  }
  m_Server.Send(bytes);
}

// Takes the lock itself, so it is for the tests and must not be called from a feature's hook,
// where the lock is already held.
bool World::WalkMonster(uint32_t id, float x, float z, float speed) {
  std::lock_guard<std::mutex> guard(m_Lock);
  Monster* m = FindMonster(id);
  if (m == nullptr || m->map != m_dwMap || !m->inView || m->deathAt >= 0 || !OnMap(x, z)) return false;
  Send(PathMessage<CVLMCommon_Msg_G2C_Path_NPC>(m->id, speed, m->x, m->z, x, z));
  Say("world: monster " + std::to_string(id) + " walks from " + At(m->x, m->z) + " to " + At(x, z) + " (524)");
  // The monster counts as being at the goal at once, while the client still sees it walking. The
  // path above has to be sent first, since it starts at the old position.
  m->x = x;
  m->z = z;
  // A time that is not reached in practice, which puts off the next wandering.
  m->nextWander = 1e18;
  return true;
}

// The pointer is good only until the list of monsters changes.
World::Monster* World::FindMonster(uint32_t id) {
  for (Monster& m : m_Monsters) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

// Spends the distance walked so far leg by leg. With corners (100, 100), (103, 100), (103, 110),
// one second at speed 5 gives 5: the first leg uses 3, and the 2 left lead to (103, 102). Past the
// end the result is the last corner; without a path it is the standing position.
void World::HeroAt(double now, float& x, float& z) const {
  x = m_fX;
  z = m_fZ;
  float left = static_cast<float>((now - m_Path.start) * kHeroSpeed);
  for (size_t i = 0; i + 1 < m_Path.corners.size() && left > 0; ++i) {
    const float ax = m_Path.corners[i].first, az = m_Path.corners[i].second;
    const float bx = m_Path.corners[i + 1].first, bz = m_Path.corners[i + 1].second;
    const float leg = Distance(ax, az, bx, bz);
    // A leg of length zero also ends here, so the division below does not meet a zero.
    if (left >= leg) {
      x = bx;
      z = bz;
      left -= leg;
      continue;
    }
    x = ax + (bx - ax) * left / leg;
    z = az + (bz - az) * left / leg;
    return;
  }
}

// Compares the distance walked with the whole length: a path of 13 is walked for 2.6 seconds.
// Fewer than two corners are no walk.
bool World::Walking(double now) const {
  if (m_Path.corners.size() < 2) return false;
  float length = 0;
  for (size_t i = 0; i + 1 < m_Path.corners.size(); ++i)
    length += Distance(m_Path.corners[i].first, m_Path.corners[i].second, m_Path.corners[i + 1].first,
                       m_Path.corners[i + 1].second);
  return (now - m_Path.start) * kHeroSpeed < length;
}

void World::OnRoleChosen(GameServer& server, uint32_t role) {
  std::lock_guard<std::mutex> guard(m_Lock);
  SendHeroState(server);
  m_dwRole = role;
  m_strRole = server.ChosenRole();
  // Map 0 means not yet in the world: Step and OnRequest do nothing for the hero until
  // OnWorldEntry sets a map.
  m_dwMap = 0;
  m_bWalked = m_bStaleSeed = false;
  m_Web.SetSessionPeer(0);
  m_Hero = Records();
  m_Hero.bag[0] = BagItem{70002, 301001, 1};
  m_Hero.bag[1] = BagItem{70003, 301001, 1};
  m_Hero.worn[11] = BagItem{70001, 501001, 1};
  m_Hero.money = kStartMoney;
  m_Monsters.clear();
  m_Ground.clear();
  // Called after the reset, so the features start from the new records and empty lists and what
  // they add here is kept.
  for (auto& feature : m_Features) feature->OnRoleChosen(*this);
  Say("world: role " + std::to_string(role) + " chosen: hero data sent (base, a worn weapon, two bag potions)");
}

void World::OnWorldEntry(GameServer& server, uint32_t role) {
  std::lock_guard<std::mutex> guard(m_Lock);
  // An entry counts only for the role that OnRoleChosen has prepared.
  if (role != m_dwRole) return;
  // The web host serves the session's own pages (mail bodies) to the address that came in.
  m_Web.SetSessionPeer(server.PeerAddress());
  server.Send(GameServer::RollingText(0, u"欢迎来到演示世界"));
  for (uint8_t mode = 0; mode <= 5; ++mode) server.Send(GameServer::ShowInfo(mode, 1, {100u * (mode + 1u)}));
  Send(HeroAttr(m_dwRole, kMoneyCode, m_Hero.money));
  Say("world: notices sent: a rolling text and text 1 in display modes 0 to 5; money " +
      std::to_string(m_Hero.money) + " (693)");
  // The entry's switch put the hero on map 1 at (100, 100).
  EnterMap(1, 100.0f, 100.0f, Now());
}

// The position is worked out while the path is still there; clearing it first would put the hero
// back at the start of the walk.
void World::StopWalk(double now) {
  float x = 0, z = 0;
  HeroAt(now, x, z);
  m_fX = x;
  m_fZ = z;
  m_Path = Path();
}

// Features are asked in list order and the first to take the line ends the search.
bool World::HeroSays(const std::u16string& text, double now) {
  for (auto& feature : m_Features) {
    if (feature->OnHeroSays(*this, text, now)) return true;
  }
  return false;
}

bool World::OfferItemUse(uint8_t slot, double now) {
  for (auto& feature : m_Features) {
    if (feature->OnUseItem(*this, slot, now)) return true;
  }
  return false;
}

void World::SwitchMap(uint32_t map, float x, float z, double now) {
  ++m_dwSeed;
  // Remembers the seed of the last walk, so that a late walk from the old map can be told apart.
  // If that walk carried 1 and the seed now becomes 2, OnWalk ignores walks with 1 until one with
  // another seed arrives. An equal seed could not be told apart, so nothing is marked then.
  m_bStaleSeed = m_bWalked && m_dwWalkSeed != m_dwSeed;
  m_dwStaleSeed = m_dwWalkSeed;
  // The switch goes out before EnterMap, so that the client gets the new map's NPCs and items
  // after it.
  Send(GameServer::SwitchMap(kHeroType, m_dwRole, map, map, x, z, m_dwSeed));
  EnterMap(map, x, z, now);
}

// The view of a map the hero has just entered: the NPCs the features placed there, the
// passer-by on map 1, each feature's part, and the hero's buff.
void World::EnterMap(uint32_t map, float x, float z, double now) {
  m_dwMap = map;
  m_fX = x;
  m_fZ = z;
  m_Path = Path();
  // Cleared before the features are called, so that what they drop on entry stays.
  m_Ground.clear();
  std::string view;
  for (auto& feature : m_Features) feature->OnEnterMap(*this, map, now);
  // Only gathers the ids for the log line; showing the monsters is left to the features' hooks
  // above, which is why this comes after them.
  for (const Monster& m : m_Monsters) {
    if (m.inView) view += " " + std::to_string(m.id);
  }
  std::string npcs;
  for (const Npc* npc : NpcsOn(map)) {
    Send(GameServer::IncomingNPC(npc->id, npc->type, npc->x, npc->z));
    npcs += (npcs.empty() ? "" : ", ") + std::string(npc->id == kTalker ? "talk NPC " : "NPC ") + std::to_string(npc->id);
  }
  if (map == 1) {
    Send(GameServer::IncomingPlayer(kPasserby, kPasserbyType, u"路人", 98.0f, 106.0f));
    m_nPasserbyLeg = 0;
    // Each entry to map 1 puts the passer-by back on its beat. This runs after the features' entry
    // hooks, so a hold made in one of them does not last.
    m_bPasserbyHeld = m_bPasserbyAside = false;
    m_dPasserbyNext = now + 1.0;
    npcs += (npcs.empty() ? "" : ", ") + std::string("passer-by 900002");
  }
  Send(Buff(m_dwRole, kHeroType, kBuff, 600.0));
  Say("world: hero on map " + std::to_string(map) + " at " + At(x, z) + ": monsters" + view +
      (npcs.empty() ? "" : ", " + npcs) + ", buff " + std::to_string(kBuff) + " (453)");
}

void World::Step(double now) {
  // Comes before the early return below, so that the address loses its access to the web host once
  // the connection is gone.
  if (!m_Server.Connected()) m_Web.SetSessionPeer(0);
  if (m_dwRole == 0 || m_dwMap == 0 || !m_Server.Connected()) return;
  for (auto& feature : m_Features) {
    // A feature that returns true ends this step: the features after it and the passer-by wait for
    // the next one.
    if (feature->Step(*this, now)) return;
  }
  if (PasserbyHere() && !m_bPasserbyHeld && now >= m_dPasserbyNext) {
    if (m_bPasserbyAside) {
      // Back from where a feature kept it to the start of its beat.
      m_bPasserbyAside = false;
      m_nPasserbyLeg = 0;
      Send(PlayerPath(kPasserby, 4.5f, m_fPasserbyX, m_fPasserbyZ, 98.0f, 106.0f));
    } else {
      // Even legs lead from 98 to 110, odd ones back. The 12 units at speed 4.5 take about 2.7
      // seconds, well within the 6 seconds between legs, so each leg starts where the last one
      // ended.
      const float fromX = m_nPasserbyLeg % 2 == 0 ? 98.0f : 110.0f;
      const float toX = m_nPasserbyLeg % 2 == 0 ? 110.0f : 98.0f;
      Send(PlayerPath(kPasserby, 4.5f, fromX, 106.0f, toX, 106.0f));
      ++m_nPasserbyLeg;
    }
    m_dPasserbyNext = now + kPasserbySeconds;
  }
}

bool World::OnRequest(GameServer&, const GameMessage& msg) {
  // Looked up without the lock, as the table is filled in the constructor and not changed
  // afterwards.
  auto handler = m_Handlers.find(msg.type);
  if (msg.type != T_WALK && handler == m_Handlers.end()) return false;
  std::lock_guard<std::mutex> guard(m_Lock);
  const double now = Now();
  if (m_dwRole == 0 || m_dwMap == 0) {
    Say("world: request " + std::to_string(msg.type) + " before a world entry: ignored");
    // The request counts as taken although nothing is done, as its type belongs to the world.
    return true;
  }
  if (msg.type == T_WALK) OnWalk(msg, now);
  else handler->second->OnRequest(*this, msg, now);
  return true;
}

// 321: the path's corners as the client packs them, at most what the message holds.
void World::OnWalk(const GameMessage& msg, double now) {
  if (msg.bytes.size() < 13) {
    Say("world: walk 321 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  std::unique_ptr<CVLMCommon_Msg_C2G_Path_Player> path(new CVLMCommon_Msg_C2G_Path_Player());
  // Copies no more than the object holds, so an overlong message cannot write past it.
  std::memcpy(static_cast<void*>(path.get()), msg.bytes.data(), std::min(msg.bytes.size(), sizeof(*path)));
  const DWORD count = path->CornerCount();
  if (count == 0) {
    Say("world: walk 321 refused: no corners");
    return;
  }
  // A walk sent on the map before the last switch (it carries the path seed of the walks
  // there) that arrives after the switch: its corners are another map's.
  const uint32_t seed = GameServer::U32At(msg, 4);
  if (m_bStaleSeed && seed == m_dwStaleSeed) {
    Say("world: walk 321 with the path seed " + std::to_string(seed) + " of the map before: ignored");
    return;
  }
  // A walk with another seed shows that the client has moved on from the old map, so the mark is
  // lifted.
  m_bStaleSeed = false;
  m_dwWalkSeed = seed;
  m_bWalked = true;
  // The corners are gathered in a local path; if one is off the map, the hero keeps its present
  // walk.
  Path walk;
  for (DWORD i = 0; i < count; ++i) {
    float x = 0, z = 0;
    path->GetCorner(i, x, z);
    if (!OnMap(x, z)) {
      Say("world: walk 321 refused: corner " + At(x, z) + " is off the map");
      return;
    }
    walk.corners.emplace_back(x, z);
  }
  // The hero walks on from where it is now.
  float hx = 0, hz = 0;
  HeroAt(now, hx, hz);
  // The hero's present place becomes the first corner, so it does not jump if the client's path
  // starts elsewhere. It has to be taken from the old path before that is replaced.
  walk.corners.insert(walk.corners.begin(), std::make_pair(hx, hz));
  walk.start = now;
  m_fX = hx;
  m_fZ = hz;
  m_Path = walk;
  ++m_dwWalks;
  Say("world: walk 321 of " + std::to_string(count) + " corners from " + At(hx, hz) + " to " +
      At(walk.corners.back().first, walk.corners.back().second) + ": taken");
}

// Uses the lowest free slot. A full bag gives -1, with nothing sent and no id used up; an id of 0
// asks for a new one.
int World::PutInBag(uint32_t typeId, uint8_t count, uint8_t reason, uint32_t id, bool bound) {
  uint8_t slot = 0;
  while (slot < kBagSlots && m_Hero.bag.count(slot) != 0) ++slot;
  if (slot == kBagSlots) return -1;
  if (id == 0) id = m_dwNextItem++;
  m_Hero.bag[slot] = BagItem{id, typeId, count, bound};
  GameServer::Item item;
  item.id = id;
  item.typeId = typeId;
  item.container = 2;
  item.slot = slot;
  item.count = count;
  item.reason = reason;
  item.bound = bound ? 1 : 0;
  Send(GameServer::HeroItems({item}));
  return slot;
}

// The last piece frees the slot for PutInBag. Nothing is sent from here, so telling the client is
// up to the caller.
bool World::TakeFromBag(uint8_t slot) {
  auto it = m_Hero.bag.find(slot);
  if (it == m_Hero.bag.end()) return false;
  if (--it->second.count == 0) m_Hero.bag.erase(it);
  return true;
}

bool World::Pay(uint32_t amount) {
  // Checked before subtracting, because the unsigned sum would wrap: 30 less 50 would become a
  // huge amount.
  if (m_Hero.money < amount) return false;
  m_Hero.money -= amount;
  Send(HeroAttr(m_dwRole, kMoneyCode, m_Hero.money));
  return true;
}

uint32_t World::Drop(uint32_t typeId, float x, float z) {
  GroundItem item;
  // Ground and bag draw new ids from the same counter, so an item on the ground does not share one
  // with an item newly made for the bag.
  item.id = m_dwNextItem++;
  item.typeId = typeId;
  item.x = x;
  item.z = z;
  m_Ground.push_back(item);
  Send(MapItemIn(item.typeId, item.id, item.x, item.z));
  return item.id;
}

void World::Pick(uint32_t id) {
  for (auto it = m_Ground.begin(); it != m_Ground.end(); ++it) {
    if (it->id != id) continue;
    m_Ground.erase(it);
    Send(MapItemOut(id));
    // Leaves at once, since erasing has made the iterator invalid. An unknown id changes nothing
    // and sends nothing.
    return;
  }
}

// Sends nothing: the NPC shows when the hero next enters its map. Adding one may move the list, so
// pointers from FindNpc or NpcsOn must not be kept across this call.
void World::AddNpc(const Npc& npc) { m_Npcs.push_back(npc); }

// Options are kept by NPC id, so they may be added before the NPC itself.
void World::AddOption(uint32_t npc, const Option& option) { m_Options[npc].push_back(option); }

const World::Npc* World::FindNpc(uint32_t id) const {
  for (const Npc& npc : m_Npcs) {
    if (npc.id == id) return &npc;
  }
  return nullptr;
}

const std::vector<World::Option>& World::Options(uint32_t npc) const {
  // Gives an NPC without options an empty list that outlives the call, as the result is a
  // reference.
  static const std::vector<Option> none;
  auto it = m_Options.find(npc);
  return it == m_Options.end() ? none : it->second;
}

std::vector<const World::Npc*> World::NpcsOn(uint32_t map) const {
  std::vector<const Npc*> out;
  for (const Npc& npc : m_Npcs) {
    if (npc.map == map) out.push_back(&npc);
  }
  return out;
}

// Only notes the place and stops the beat; the feature shows the client how the passer-by got
// there.
void World::HoldPasserby(float x, float z) {
  m_bPasserbyHeld = true;
  m_fPasserbyX = x;
  m_fPasserbyZ = z;
}

void World::ReleasePasserby() {
  // Releasing a passer-by that is not held leaves its beat and timer alone.
  if (!m_bPasserbyHeld) return;
  m_bPasserbyHeld = false;
  m_bPasserbyAside = true;
  m_dPasserbyNext = Now() + 1.0;
}

void World::PasserbySays(uint8_t channel, const std::u16string& text) {
  Send(ChatLine(kPasserby, channel, u"路人", text));
}

// This and the readers below take the lock themselves, so a feature's hook must use Map(),
// HeroAt(), Ground() and the like instead: locking twice in one thread is not allowed for this
// mutex.
uint32_t World::HeroMap() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_dwMap;
}

void World::HeroPos(float& x, float& z) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  HeroAt(Now(), x, z);
}

// Returns a copy, which the caller can read without the lock while the world goes on.
std::vector<World::Monster> World::Monsters() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Monsters;
}

std::vector<World::GroundItem> World::GroundItems() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Ground;
}

std::map<uint8_t, World::BagItem> World::Bag() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Hero.bag;
}

uint32_t World::Money() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Hero.money;
}

// Needs no lock, since the list of features is set in the constructor and stays as it is.
std::vector<std::string> World::FeatureNames() const {
  std::vector<std::string> out;
  for (const auto& feature : m_Features) out.push_back(feature->Name());
  return out;
}

}  // namespace tzt
