#include "TestWorld.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "TableGen_Base.h"
#include "VLMCommon_Msg_Path.h"

namespace tzt {

namespace {

void Append8(Bytes& b, uint8_t v) { b.push_back(v); }
void Append32(Bytes& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void AppendF(Bytes& b, float f) {
  uint32_t bits = 0;
  std::memcpy(&bits, &f, 4);
  Append32(b, bits);
}
void AppendText(Bytes& b, const std::u16string& text) {
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  b.push_back(0);
  b.push_back(0);
}
uint8_t U8At(const GameMessage& msg, size_t at) { return at < msg.bytes.size() ? msg.bytes[at] : 0; }

std::string Num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
  return text;
}
std::string At(float x, float z) { return "(" + Num(x) + ", " + Num(z) + ")"; }
float Distance(float ax, float az, float bx, float bz) { return std::hypot(ax - bx, az - bz); }
bool OnMap(float x, float z) {
  return std::isfinite(x) && std::isfinite(z) && x >= 0 && z >= 0 && x <= World::kMapSize && z <= World::kMapSize;
}

const DemoPortal* PortalAt(uint32_t map, float x, float z) {
  for (const DemoPortal& portal : DemoPortals()) {
    if (portal.dwMap == map && portal.Holds(x, z)) return &portal;
  }
  return nullptr;
}

// The server's path of an actor (524 for an NPC, 718 for a player) from one point to another.
template <class TMsg>
Bytes PathMessage(uint32_t id, float speed, float fromX, float fromZ, float toX, float toZ) {
  std::unique_ptr<TMsg> msg(new TMsg());
  msg->PushPoint(fromX, fromZ);
  msg->PushPoint(toX, toZ);
  msg->Fill_P(id, speed);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(msg.get());
  return Bytes(p, p + msg->m_wLength);
}

// 202: u8 sequence, u32 caster type, u32 caster id, u32 skill, u8 reset, and the byte the
// catalogue's 19 bytes leave.
Bytes AttackFail(uint8_t seq, uint32_t type, uint32_t id, uint32_t skill) {
  Bytes body{seq};
  Append32(body, type);
  Append32(body, id);
  Append32(body, skill);
  Append8(body, 0);
  Append8(body, 0);
  return GameServer::Message(202, body);
}

// 493: u32 type, u32 id, u8 count, u8 board state (1: may be picked up), u8 quality, u8
// bound, f32 x, f32 z.
Bytes MapItemIn(uint32_t typeId, uint32_t id, float x, float z) {
  Bytes body;
  Append32(body, typeId);
  Append32(body, id);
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

Bytes Outgoing(uint32_t type, uint32_t id) {
  Bytes body;
  Append32(body, type);
  Append32(body, id);
  return GameServer::Message(659, body);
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
  for (int i = 0; i < 4; ++i) Append32(body, 0);
  return GameServer::Message(453, body);
}

// 693: u32 target, u32 source type, u32 source id, u8 flag, u8 count, (u8 code, u32 value).
Bytes HeroAttr(uint32_t role, uint8_t code, uint32_t value) {
  Bytes body;
  Append32(body, role);
  Append32(body, World::kHeroType);
  Append32(body, role);
  Append8(body, 0);
  Append8(body, 1);
  Append8(body, code);
  Append32(body, value);
  return GameServer::Message(693, body);
}

// 72: u8 container, u8 slot, u8 result (0: used).
Bytes UseItemRet(uint8_t container, uint8_t slot, uint8_t result) {
  return GameServer::Message(72, Bytes{container, slot, result});
}

// 204: u32 NPC id, the text.
Bytes NpcTalk(uint32_t npc, const std::u16string& text) {
  Bytes body;
  Append32(body, npc);
  AppendText(body, text);
  return GameServer::Message(204, body);
}

// 124: u32 sender, u8 0, u8 channel, the target name in 10 units, the text (at most 513
// units with the terminator).
Bytes ChatLine(uint32_t sender, uint8_t channel, const std::u16string& target, const std::u16string& text) {
  Bytes body;
  Append32(body, sender);
  Append8(body, 0);
  Append8(body, channel);
  for (size_t i = 0; i < 10; ++i) {
    const char16_t c = i < target.size() && i < 9 ? target[i] : 0;
    body.push_back(static_cast<uint8_t>(c & 0xFF));
    body.push_back(static_cast<uint8_t>(c >> 8));
  }
  AppendText(body, text.size() < 512 ? text : text.substr(0, 512));
  return GameServer::Message(124, body);
}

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

// Client request types of the world.
enum : uint16_t {
  T_WALK = 321,
  T_ATTACK = 210,
  T_TALK = 422,
  T_PICKUP = 65,
  T_USE = 72,
  T_CHAT = 124,
  T_REVIVE = 338,
};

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

World::World(GameServer& server, Log log) : m_Server(server), m_Log(std::move(log)) {
  m_Start = std::chrono::steady_clock::now();
}

World::~World() { Stop(); }

void World::Start() {
  InstallDemoAccount(
      m_Server, m_Log, [this](GameServer& s, uint32_t role) { OnWorldEntry(s, role); },
      [this](GameServer& s, uint32_t role) { OnRoleChosen(s, role); },
      [this](GameServer& s, const GameMessage& msg) { return OnRequest(s, msg); });
  if (m_Thread.joinable()) return;
  m_bStop = false;
  m_Thread = std::thread([this] { Run(); });
}

void World::Stop() {
  {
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
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

double World::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
}

void World::Say(const std::string& text) {
  if (m_Log) m_Log(text);
}

void World::Send(const Bytes& bytes) { m_Server.Send(bytes); }

World::Monster* World::FindMonster(uint32_t id) {
  for (Monster& m : m_Monsters) {
    if (m.id == id) return &m;
  }
  return nullptr;
}

void World::HeroPosAt(double now, float& x, float& z) const {
  x = m_fX;
  z = m_fZ;
  float left = static_cast<float>((now - m_Path.start) * kHeroSpeed);
  for (size_t i = 0; i + 1 < m_Path.corners.size() && left > 0; ++i) {
    const float ax = m_Path.corners[i].first, az = m_Path.corners[i].second;
    const float bx = m_Path.corners[i + 1].first, bz = m_Path.corners[i + 1].second;
    const float leg = Distance(ax, az, bx, bz);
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

void World::OnRoleChosen(GameServer& server, uint32_t role) {
  std::lock_guard<std::mutex> guard(m_Lock);
  SendHeroState(server);
  m_dwRole = role;
  m_strRole = server.ChosenRole();
  m_Bag.clear();
  m_Bag[0] = BagItem{70002, 301001, 1};
  m_Bag[1] = BagItem{70003, 301001, 1};
  m_Monsters = InitialMonsters();
  m_Ground.clear();
  Say("world: role " + std::to_string(role) + " chosen: hero data sent (base, a worn weapon, two bag potions)");
}

void World::OnWorldEntry(GameServer& server, uint32_t role) {
  std::lock_guard<std::mutex> guard(m_Lock);
  if (role != m_dwRole) return;
  server.Send(GameServer::RollingText(0, u"欢迎来到演示世界"));
  for (uint8_t mode = 0; mode <= 5; ++mode) server.Send(GameServer::ShowInfo(mode, 1, {100u * (mode + 1u)}));
  Say("world: notices sent: a rolling text and text 1 in display modes 0 to 5");
  // The entry's switch put the hero on map 1 at (100, 100).
  EnterMap(1, 100.0f, 100.0f, Now());
}

// The view of a map the hero has just entered: its monsters, and on map 1 the talk NPC and
// the passer-by; the hero's buff.
void World::EnterMap(uint32_t map, float x, float z, double now) {
  m_dwMap = map;
  m_fX = x;
  m_fZ = z;
  m_Path = Path();
  m_Ground.clear();
  std::string view;
  for (Monster& m : m_Monsters) {
    m.inView = m.map == map && m.deathAt < 0;
    m.nextWander = now + kWanderSeconds * 0.5;
    if (!m.inView) continue;
    Send(GameServer::IncomingNPC(m.id, kMonsterType, m.x, m.z));
    view += " " + std::to_string(m.id);
  }
  if (map == 1) {
    Send(GameServer::IncomingNPC(kTalker, kTalkType, 96.0f, 96.0f));
    Send(GameServer::IncomingPlayer(kPasserby, kPasserbyType, u"路人", 98.0f, 106.0f));
    m_nPasserbyLeg = 0;
    m_dPasserbyNext = now + 1.0;
    m_dPasserbyChat = now + 3.0;
  }
  Send(Buff(m_dwRole, kHeroType, kBuff, 600.0));
  Say("world: hero on map " + std::to_string(map) + " at " + At(x, z) + ": monsters" + view +
      (map == 1 ? ", talk NPC 900010, passer-by 900002" : "") + ", buff " + std::to_string(kBuff) + " (453)");
}

void World::Step(double now) {
  if (m_dwRole == 0 || m_dwMap == 0 || !m_Server.Connected()) return;
  // The hero in a portal area goes to the other map.
  float hx = 0, hz = 0;
  HeroPosAt(now, hx, hz);
  if (const DemoPortal* portal = PortalAt(m_dwMap, hx, hz)) {
    const uint32_t to = portal->dwToMap;
    ++m_dwSeed;
    Send(GameServer::SwitchMap(kHeroType, m_dwRole, to, to, portal->fToX, portal->fToZ, m_dwSeed));
    Say("world: the hero at " + At(hx, hz) + " is in the portal of map " + std::to_string(m_dwMap) +
        ": switch 687 to map " + std::to_string(to) + " instance " + std::to_string(to) + " at " +
        At(portal->fToX, portal->fToZ));
    EnterMap(to, portal->fToX, portal->fToZ, now);
    return;
  }
  for (Monster& m : m_Monsters) {
    if (m.map != m_dwMap) continue;
    if (m.deathAt >= 0) {
      if (m.inView && now - m.deathAt >= kOutgoingSeconds) {
        m.inView = false;
        Send(Outgoing(kMonsterType, m.id));
        Say("world: monster " + std::to_string(m.id) + " leaves the view (659)");
      }
      if (now - m.deathAt >= kRespawnSeconds) {
        m.deathAt = -1;
        m.hp = kMonsterHP;
        m.x = m.homeX;
        m.z = m.homeZ;
        m.inView = true;
        m.nextWander = now + kWanderSeconds;
        Send(GameServer::IncomingNPC(m.id, kMonsterType, m.x, m.z));
        Say("world: monster " + std::to_string(m.id) + " respawns at " + At(m.x, m.z) + " (620)");
      }
      continue;
    }
    if (now >= m.nextWander) {
      // A step to a point around its home.
      const double angle = std::fmod(now * 1.7 + m.id, 6.2831853);
      const float toX = m.homeX + 3.0f * static_cast<float>(std::cos(angle));
      const float toZ = m.homeZ + 3.0f * static_cast<float>(std::sin(angle));
      Send(PathMessage<CVLMCommon_Msg_G2C_Path_NPC>(m.id, 2.0f, m.x, m.z, toX, toZ));
      m.x = toX;
      m.z = toZ;
      m.nextWander = now + kWanderSeconds;
    }
  }
  if (m_dwMap == 1 && now >= m_dPasserbyNext) {
    const float fromX = m_nPasserbyLeg % 2 == 0 ? 98.0f : 110.0f;
    const float toX = m_nPasserbyLeg % 2 == 0 ? 110.0f : 98.0f;
    Send(PathMessage<CVLMCommon_Msg_G2C_Path_Player>(kPasserby, 4.5f, fromX, 106.0f, toX, 106.0f));
    ++m_nPasserbyLeg;
    m_dPasserbyNext = now + kPasserbySeconds;
  }
  if (m_dwMap == 1 && now >= m_dPasserbyChat) {
    Send(ChatLine(kPasserby, 2, u"路人", PasserbyLine()));
    Say("world: the passer-by says \"" + Utf8(PasserbyLine()) + "\" (124)");
    m_dPasserbyChat = now + kPasserbyChatSeconds;
  }
}

bool World::OnRequest(GameServer&, const GameMessage& msg) {
  switch (msg.type) {
    case T_WALK:
    case T_ATTACK:
    case T_TALK:
    case T_PICKUP:
    case T_USE:
    case T_CHAT:
    case T_REVIVE:
      break;
    default:
      return false;
  }
  std::lock_guard<std::mutex> guard(m_Lock);
  const double now = Now();
  if (m_dwRole == 0 || m_dwMap == 0) {
    Say("world: request " + std::to_string(msg.type) + " before a world entry: ignored");
    return true;
  }
  switch (msg.type) {
    case T_WALK: OnWalk(msg, now); break;
    case T_ATTACK: OnAttack(msg, now); break;
    case T_TALK: OnTalk(msg, now); break;
    case T_PICKUP: OnPickUp(msg, now); break;
    case T_USE: OnUseItem(msg); break;
    case T_CHAT: OnChat(msg); break;
    case T_REVIVE: OnRevive(msg); break;
    default: break;
  }
  return true;
}

// 321: the path's corners as the client packs them, at most what the message holds.
void World::OnWalk(const GameMessage& msg, double now) {
  if (msg.bytes.size() < 13) {
    Say("world: walk 321 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  std::unique_ptr<CVLMCommon_Msg_C2G_Path_Player> path(new CVLMCommon_Msg_C2G_Path_Player());
  std::memcpy(static_cast<void*>(path.get()), msg.bytes.data(), std::min(msg.bytes.size(), sizeof(*path)));
  const DWORD count = path->CornerCount();
  if (count == 0) {
    Say("world: walk 321 refused: no corners");
    return;
  }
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
  HeroPosAt(now, hx, hz);
  walk.corners.insert(walk.corners.begin(), std::make_pair(hx, hz));
  walk.start = now;
  m_fX = hx;
  m_fZ = hz;
  m_Path = walk;
  Say("world: walk 321 of " + std::to_string(count) + " corners from " + At(hx, hz) + " to " +
      At(walk.corners.back().first, walk.corners.back().second) + ": taken");
}

// 210: u8 sequence, u32 skill, u32 target type, u32 target id.
void World::OnAttack(const GameMessage& msg, double now) {
  if (msg.bytes.size() < 17) {
    Say("world: attack 210 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  const uint8_t seq = U8At(msg, 4);
  const uint32_t skill = GameServer::U32At(msg, 5);
  const uint32_t type = GameServer::U32At(msg, 9);
  const uint32_t id = GameServer::U32At(msg, 13);
  const std::string what = "attack 210 (skill " + std::to_string(skill) + " at " + std::to_string(type) + "/" +
                           std::to_string(id) + ")";
  Monster* m = type == kMonsterType ? FindMonster(id) : nullptr;
  if (m == nullptr || m->map != m_dwMap || !m->inView || m->deathAt >= 0 || skill == 0) {
    Send(AttackFail(seq, kHeroType, m_dwRole, skill));
    Say("world: " + what + " refused: no such live monster here (202)");
    return;
  }
  float hx = 0, hz = 0;
  HeroPosAt(now, hx, hz);
  const float d = Distance(hx, hz, m->x, m->z);
  if (d > kReach) {
    Send(AttackFail(seq, kHeroType, m_dwRole, skill));
    Say("world: " + what + " refused: the hero is " + Num(d) + " away (202)");
    return;
  }
  const uint32_t damage = m->hp < kDamage ? m->hp : kDamage;
  m->hp -= damage;
  Send(GameServer::Attack(seq, skill, kMonsterType, m->id, kHeroType, m_dwRole));
  Send(GameServer::NPCDamage(m->id, kHeroType, m_dwRole, damage));
  std::string result = "640 and 498 (" + std::to_string(damage) + " damage, HP " + std::to_string(m->hp) + ")";
  if (m->hp == 0) {
    m->deathAt = now;
    GroundItem item;
    item.id = m_dwNextItem++;
    item.typeId = kDropType;
    item.x = m->x + 0.5f;
    item.z = m->z;
    m_Ground.push_back(item);
    Send(MapItemIn(item.typeId, item.id, item.x, item.z));
    result += "; it dies and drops item " + std::to_string(item.id) + " at " + At(item.x, item.z) + " (493)";
    RewardKill();
  }
  Say("world: " + what + ": " + result);
}

// 65: u32 map item id.
void World::OnPickUp(const GameMessage& msg, double now) {
  if (msg.bytes.size() < 8) {
    Say("world: pick-up 65 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  const uint32_t id = GameServer::U32At(msg, 4);
  auto it = m_Ground.begin();
  while (it != m_Ground.end() && it->id != id) ++it;
  if (it == m_Ground.end()) {
    Say("world: pick-up 65 of item " + std::to_string(id) + " refused: no such item here");
    return;
  }
  float hx = 0, hz = 0;
  HeroPosAt(now, hx, hz);
  const float d = Distance(hx, hz, it->x, it->z);
  if (d > kPickReach) {
    Say("world: pick-up 65 of item " + std::to_string(id) + " refused: the hero is " + Num(d) + " away");
    return;
  }
  uint8_t slot = 0;
  while (slot < kBagSlots && m_Bag.count(slot) != 0) ++slot;
  if (slot == kBagSlots) {
    Say("world: pick-up 65 of item " + std::to_string(id) + " refused: the bag is full");
    return;
  }
  m_Bag[slot] = BagItem{it->id, it->typeId, 1};
  GameServer::Item item;
  item.id = it->id;
  item.typeId = it->typeId;
  item.container = 2;
  item.slot = slot;
  item.count = 1;
  item.reason = 7;  // found
  m_Ground.erase(it);
  Send(MapItemOut(id));
  Send(GameServer::HeroItems({item}));
  Say("world: pick-up 65 of item " + std::to_string(id) + ": 375, and 396 into bag slot " + std::to_string(slot));
}

// 72: u8 container, u8 slot.
void World::OnUseItem(const GameMessage& msg) {
  if (msg.bytes.size() < 6) {
    Say("world: item use 72 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  const uint8_t container = U8At(msg, 4);
  const uint8_t slot = U8At(msg, 5);
  const std::string what = "item use 72 of " + std::to_string(container) + ":" + std::to_string(slot);
  if (container != 2 || slot >= kBagSlots) {
    Say("world: " + what + " refused: not a bag slot");
    return;
  }
  auto it = m_Bag.find(slot);
  if (it == m_Bag.end()) {
    Send(UseItemRet(container, slot, 3));
    Say("world: " + what + " refused: the slot is empty (72, result 3)");
    return;
  }
  if (--it->second.count == 0) m_Bag.erase(it);
  Send(UseItemRet(container, slot, 0));
  Send(HeroAttr(m_dwRole, 35, kHeal));
  Say("world: " + what + ": used (72), the hero heals " + std::to_string(kHeal) + " (693)");
}

// 422: u32 NPC id.
void World::OnTalk(const GameMessage& msg, double now) {
  if (msg.bytes.size() < 8) {
    Say("world: talk 422 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  const uint32_t id = GameServer::U32At(msg, 4);
  if (id != kTalker || m_dwMap != 1) {
    Say("world: talk 422 to " + std::to_string(id) + " refused: no talk NPC of that id here");
    return;
  }
  float hx = 0, hz = 0;
  HeroPosAt(now, hx, hz);
  const float d = Distance(hx, hz, 96.0f, 96.0f);
  if (d > kPickReach) {
    Say("world: talk 422 to " + std::to_string(id) + " refused: the hero is " + Num(d) + " away");
    return;
  }
  Send(NpcTalk(id, TalkText()));
  Say("world: talk 422 to " + std::to_string(id) + ": its text (204)");
}

// 124: u32 sender, u8, u8 channel, the target name (10 units), the text from 30.
void World::OnChat(const GameMessage& msg) {
  if (msg.bytes.size() < 32) {
    Say("world: chat 124 refused: " + std::to_string(msg.bytes.size()) + " bytes");
    return;
  }
  const uint8_t channel = U8At(msg, 9);
  std::u16string target, text;
  bool ended = false;
  for (size_t i = 10; i + 1 < 30; i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) break;
    target += c;
  }
  for (size_t i = 30; i + 1 < msg.bytes.size() && text.size() < 513; i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) {
      ended = true;
      break;
    }
    text += c;
  }
  if (!ended || text.empty()) {
    Say("world: chat 124 refused: no terminated text");
    return;
  }
  // Command lines need rights that no account of this server has.
  if (text.compare(0, 3, u"gm ") == 0 || text.compare(0, 12, u"<![CDATA[gm ") == 0) {
    Say("world: chat 124 refused: a command line without the rights for it");
    return;
  }
  if (OnFallChat(text, Now())) return;
  // The sender is the connection's hero, whatever the message claims.
  // The passer-by answers near by, or privately to a private line; a line carries its
  // speaker's name (a private line's echo its target's).
  Send(ChatLine(m_dwRole, channel, channel == 0 ? target : m_strRole, text));
  Send(ChatLine(kPasserby, channel == 0 ? 1 : channel, u"路人", PasserbyAnswer()));
  Say("world: chat 124 on channel " + std::to_string(channel) + " \"" + Utf8(text) +
      "\": echoed (124) and answered by the passer-by (124)");
}

uint32_t World::HeroMap() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_dwMap;
}

void World::HeroPos(float& x, float& z) const {
  std::lock_guard<std::mutex> guard(m_Lock);
  HeroPosAt(Now(), x, z);
}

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
  return m_Bag;
}

}  // namespace tzt
