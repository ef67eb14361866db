/*
 * Runs a scripted game server on the loopback address and builds the binary messages it sends. One
 * thread serves one client at a time: it cuts the byte stream into messages, records them and
 * answers from a queue of scripted reactions or, when none is left for the type, through the
 * handler. Other threads may send, drop or wait meanwhile; m_Lock guards script and records,
 * m_SendLock the client socket. Built messages start with a four-byte header, type then length,
 * little-endian. The demo functions at the end put a small in-memory account on top of the
 * handler.
 */
#include "TestGameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <md5.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "TableGen_Item.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Local.h"
#include "VLMCommon_Msg_Records.h"

namespace tzt {

namespace {

void Put16(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
void Append32(Bytes& b, uint32_t v) {
  b.resize(b.size() + 4);
  Put32(b, b.size() - 4, v);
}

// send may take only part of the data, so the loop goes on from where it stopped. MSG_NOSIGNAL
// turns a write to a closed connection into an error instead of a SIGPIPE, which would end the
// test program.
bool SendAll(int fd, const uint8_t* data, size_t size) {
  while (size != 0) {
    const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

std::string DigestOf(const std::string& text) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned>(text.size()));
  MD5Final(&context);
  // Sixteen bytes give 32 digits; the 33rd place takes the terminator of the last snprintf.
  char hex[33];
  for (int i = 0; i < 16; ++i) snprintf(hex + 2 * i, 3, "%02X", context.digest[i]);
  return std::string(hex, 32);
}

}  // namespace

GameServer::GameServer() {}
GameServer::~GameServer() { Stop(); }

bool GameServer::Start(uint16_t port) {
  // A Start while the server runs keeps the old port and ignores the new one.
  if (m_Listen >= 0) return true;
  m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_Listen < 0) return false;
  int one = 1;
  setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // With port 0 the system chooses a free port, which getsockname below reads back for m_Port.
  addr.sin_port = htons(port);
  socklen_t len = sizeof addr;
  if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_Listen, 8) != 0 ||
      ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe2(m_Wake, O_CLOEXEC) != 0) {
    ::close(m_Listen);
    m_Listen = -1;
    return false;
  }
  m_Port = ntohs(addr.sin_port);
  m_Stop = false;
  m_Thread = std::thread([this] { Serve(); });
  return true;
}

// The byte written to the pipe wakes poll at once. The thread is joined before the descriptors are
// closed, since Serve uses them until it ends. A repeated call does nothing, as m_Listen is -1 by
// then. A handler must not call this: it runs on the very thread that is joined here.
void GameServer::Stop() {
  if (m_Listen < 0) return;
  m_Stop = true;
  const char c = 0;
  if (::write(m_Wake[1], &c, 1) < 0) {
  }
  if (m_Thread.joinable()) m_Thread.join();
  CloseClient();
  ::close(m_Listen);
  ::close(m_Wake[0]);
  ::close(m_Wake[1]);
  m_Listen = -1;
  m_Wake[0] = m_Wake[1] = -1;
}

// Reactions for a type queue up and are used once each, in the order added. After two calls for
// one type, its first two messages get these reactions and the third goes to the handler.
void GameServer::On(uint16_t type, std::vector<Bytes> replies, bool drop) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Script[type].push_back(Reaction{std::move(replies), drop});
}

void GameServer::SetHandler(Handler handler) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_Handler = std::move(handler);
}

void GameServer::Send(const Bytes& bytes) {
  // Keeps messages sent by several threads from mixing, and keeps CloseClient from closing the
  // descriptor in the middle of a send. Without a client the bytes are discarded.
  std::lock_guard<std::mutex> guard(m_SendLock);
  const int fd = m_nClient.load();
  if (fd >= 0) SendAll(fd, bytes.data(), bytes.size());
}

void GameServer::Drop() {
  // Set before the wake-up byte, so that Serve finds the flag when it comes round. The server
  // thread does the closing, so the connection may still be open when this returns.
  m_bDrop = true;
  const char c = 1;
  if (m_Wake[1] >= 0 && ::write(m_Wake[1], &c, 1) < 0) {
  }
}

// Refused connections are accepted and closed at once, and do not add to m_nConnections.
void GameServer::RefuseNext(int count) { m_nRefuse = count; }

std::vector<GameMessage> GameServer::Received() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_Received;
}

// Counts the messages of the type already in m_Received too, so one that came before the call is
// not missed; false when the time runs out. Replies may still be on their way when this returns,
// as Handle wakes the waiters before it answers.
bool GameServer::WaitFor(uint16_t type, size_t count, int ms) const {
  std::unique_lock<std::mutex> guard(m_Lock);
  return m_Arrived.wait_for(guard, std::chrono::milliseconds(ms), [&] {
    size_t n = 0;
    for (const GameMessage& m : m_Received) n += m.type == type ? 1 : 0;
    return n >= count;
  });
}

void GameServer::CloseClient() {
  std::lock_guard<std::mutex> guard(m_SendLock);
  // The exchange hands the descriptor to one caller only; a repeated call gets -1 and closes
  // nothing.
  const int fd = m_nClient.exchange(-1);
  if (fd >= 0) ::close(fd);
}

std::u16string GameServer::ChosenRole() const {
  std::lock_guard<std::mutex> guard(m_Lock);
  return m_strChosenRole;
}

void GameServer::SetChosenRole(const std::u16string& name) {
  std::lock_guard<std::mutex> guard(m_Lock);
  m_strChosenRole = name;
}

void GameServer::Handle(const GameMessage& msg) {
  Reaction reaction;
  bool scripted = false;
  Handler handler;
  {
    // Reaction and handler are only picked under the lock and run after it is released, because a
    // handler may call Received or SetChosenRole, which take the same mutex.
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Received.push_back(msg);
    auto it = m_Script.find(msg.type);
    if (it != m_Script.end() && !it->second.empty()) {
      reaction = std::move(it->second.front());
      it->second.pop_front();
      scripted = true;
    } else {
      handler = m_Handler;
    }
  }
  m_Arrived.notify_all();
  if (scripted) {
    for (const Bytes& reply : reaction.replies) Send(reply);
    // The replies go out first, so a reaction can answer and then hang up; one with no replies and
    // no drop leaves the message unanswered.
    if (reaction.drop) CloseClient();
  } else if (handler) {
    handler(*this, msg);
  }
}

void GameServer::Serve() {
  Bytes buffer;
  while (!m_Stop) {
    if (m_bDrop.exchange(false)) CloseClient();
    const int client = m_nClient.load();
    // The listening socket is watched only while there is no client; further connections wait in
    // its backlog until the current one is closed.
    pollfd fds[2] = {{m_Wake[0], POLLIN, 0}, {client >= 0 ? client : m_Listen, POLLIN, 0}};
    if (::poll(fds, 2, 1000) < 0) continue;
    if (fds[0].revents & POLLIN) {
      char drain[16];
      if (::read(m_Wake[0], drain, sizeof drain) < 0) {
      }
      // Back to the top, where m_Stop and m_bDrop are looked at before any more input is read.
      continue;
    }
    if (!(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    if (client < 0) {
      sockaddr_in peer{};
      socklen_t peerSize = sizeof peer;
      const int fd = ::accept4(m_Listen, reinterpret_cast<sockaddr*>(&peer), &peerSize, SOCK_CLOEXEC);
      if (fd < 0) continue;
      if (m_nRefuse > 0) {
        --m_nRefuse;
        ::close(fd);
        continue;
      }
      // Part of a message left over from the previous connection must not be joined to the bytes
      // of this one.
      buffer.clear();
      ++m_nConnections;
      m_dwPeer = peer.sin_family == AF_INET ? ntohl(peer.sin_addr.s_addr) : 0;
      m_nClient = fd;
      continue;
    }
    uint8_t chunk[4096];
    const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
    // 0 means that the client closed its side, a negative value an error; both end the connection.
    if (n <= 0) {
      CloseClient();
      continue;
    }
    buffer.insert(buffer.end(), chunk, chunk + n);
    // TCP keeps no message borders, so one recv may bring several messages or a part of one. With
    // 10 bytes buffered and a length of 6, the first 6 are handled and the other 4 are read as the
    // next header. An incomplete message stays in the buffer until more bytes come.
    while (buffer.size() >= 4) {
      const uint16_t type = static_cast<uint16_t>(buffer[0] | buffer[1] << 8);
      const uint16_t length = static_cast<uint16_t>(buffer[2] | buffer[3] << 8);
      if (length < 4) {  // not a message: the connection is given up
        CloseClient();
        buffer.clear();
        break;
      }
      if (buffer.size() < length) break;
      GameMessage msg;
      msg.type = type;
      msg.bytes.assign(buffer.begin(), buffer.begin() + length);
      msg.connection = m_nConnections;
      buffer.erase(buffer.begin(), buffer.begin() + length);
      Handle(msg);
      // A scripted drop closes the client inside Handle; whatever it had sent after that message
      // is then ignored.
      if (m_nClient.load() < 0) break;
    }
  }
}

// ---- builders ----

Bytes GameServer::Message(uint16_t type, const Bytes& body) {
  // The length counts the header, so an empty body gives 4. It has 16 bits, which limits a body to
  // 65531 bytes.
  return Claimed(type, static_cast<uint16_t>(4 + body.size()), body);
}

// The length is written as given, so a test can send one that disagrees with the body.
Bytes GameServer::Claimed(uint16_t type, uint16_t length, const Bytes& body) {
  Bytes b(4);
  Put16(b, 0, type);
  Put16(b, 2, length);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

Bytes GameServer::LoginRet(uint8_t result, uint32_t value0, uint32_t value1) {
  Bytes body{result};
  Append32(body, value0);
  Append32(body, value1);
  return Message(200, body);
}

Bytes GameServer::RoleRecord(const Role& role) {
  static_assert(sizeof(CPlayer2Client) == 2021, "role record");
  CPlayer2Client record;
  record.m_dwID = role.id;
  record.m_dwLastTime = role.lastTime;
  record.m_byRename = role.rename;
  // The name is cut to msc_dwNameMax - 1 units and the rest of the field filled with zeros, so it
  // always ends in a zero.
  for (size_t i = 0; i < CPlayer2Client::msc_dwNameMax; ++i)
    record.m_wszName[i] = i < role.name.size() && i + 1 < CPlayer2Client::msc_dwNameMax ? role.name[i] : 0;
  Bytes b(sizeof record);
  std::memcpy(b.data(), &record, sizeof record);
  // Type id and level are written into the copied bytes by offset: the id at 33 to 36, the level
  // at 37 and 38.
  Put32(b, 33, role.typeId);
  Put16(b, 33 + 4, role.level);
  return b;
}

Bytes GameServer::AccountPlayers(uint32_t account, const std::vector<Role>& roles, int count, uint8_t flags,
                                 uint8_t flags2, uint32_t lockCancel, uint32_t lockout, uint32_t rights) {
  // 103 fixed bytes, then 2021 for each role: ten roles make a message of 4 + 103 + 20210 = 20317
  // bytes.
  Bytes body(103, 0);
  Put32(body, 0, account);
  Put32(body, 4, rights);
  Put32(body, 16, lockout);
  Put32(body, 20, lockCancel);
  body[100] = flags;
  body[101] = flags2;
  // A negative count stands for the real number of roles. Any other value is sent as given, low
  // byte only, and may differ from the number of records that follow.
  body[102] = static_cast<uint8_t>(count >= 0 ? count : static_cast<int>(roles.size()));
  for (const Role& role : roles) {
    const Bytes record = RoleRecord(role);
    body.insert(body.end(), record.begin(), record.end());
  }
  return Message(515, body);
}

Bytes GameServer::CreatePlayerRet(uint8_t result, const Role& role) {
  Bytes body{result};
  // The record follows only on success; otherwise the message ends after the result, 5 bytes in
  // all.
  if (result == 0) {
    const Bytes record = RoleRecord(role);
    body.insert(body.end(), record.begin(), record.end());
  }
  return Message(484, body);
}

Bytes GameServer::DeletePlayerRet(uint32_t id, uint8_t result) {
  Bytes body;
  Append32(body, id);
  body.push_back(result);
  return Message(61, body);
}

Bytes GameServer::SelectPlayerRet(uint8_t result) { return Message(689, Bytes{result}); }

Bytes GameServer::SwitchMap(uint32_t typeId, uint32_t objId, uint32_t map, uint32_t instance, float x, float z,
                            uint32_t seed) {
  Bytes body;
  Append32(body, typeId);
  Append32(body, objId);
  Append32(body, map);
  Append32(body, instance);
  // Coordinates travel as the float's bit pattern: 100.0f is 0x42C80000, sent as 00 00 C8 42.
  uint32_t bits;
  std::memcpy(&bits, &x, 4);
  Append32(body, bits);
  std::memcpy(&bits, &z, 4);
  Append32(body, bits);
  Append32(body, seed);
  return Message(687, body);
}

Bytes GameServer::ServerTransfer(uint32_t gsid) {
  Bytes body;
  Append32(body, gsid);
  return Message(272, body);
}

Bytes GameServer::HeroBase(uint32_t serverTime, uint32_t openSlots) {
  Bytes body(160, 0);
  // Offsets are written as the place in the message less the four header bytes: 28 - 4 is byte 24
  // of the body.
  Put32(body, 28 - 4, serverTime);
  Put32(body, 64 - 4, openSlots);
  // The daily sign-in: 9 days signed, not today, no tier claimed; level-rush award 0 may be
  // claimed, its time counted from now.
  Put32(body, 32 - 4, serverTime);
  body[84 - 4] = 9;
  body[87 - 4] = 1;
  // The flags: bit 3, lost things can be taken back (the world's item recovery).
  body[0] = 0x08;
  return Message(594, body);
}

Bytes GameServer::HeroItems(const std::vector<Item>& items) {
  std::unique_ptr<CVLMCommon_Msg_G2C_HeroItems> msg(new CVLMCommon_Msg_G2C_HeroItems());
  // The count goes out as one byte, so items after the 255th are left out.
  const size_t count = items.size() < 255 ? items.size() : 255;
  for (size_t i = 0; i < count; ++i) {
    CItem2Client& rec = msg->m_Items[i];
    // Init has to come first, as the assignments below replace values it sets.
    rec.Init(items[i].typeId, items[i].id, items[i].count, 0);
    // Equipment arrives whole: its durability (the u32 at 21, in hundredths of the shown
    // value) at the generated rows' maximum, where the record's default leaves 0xFFFFFFFF.
    if (CVLMCommon_Item::Sort(items[i].typeId) == CVLMCommon_Item::SORT_EQUIP) {
      const uint32_t durability = 100u * tzt::kEquipDurabilityMax;
      std::memcpy(rec.m_byTail, &durability, sizeof durability);
      // m_byTail starts at byte 21 of the record, so 25 - 21 is its index 4.
      rec.m_byTail[25 - 21] = items[i].level;
      rec.m_byTail[42 - 21] = items[i].typeLevel;
    }
    rec.m_dwTime = 0xFFFFFFFFu;  // no life time
    rec.m_byFlag = 0;            // not bound (the record's Init leaves the flag as it was)
    rec.m_byValue0 = items[i].container;
    rec.m_byValue1 = items[i].slot;
    rec.m_byValue2 = items[i].reason;
    rec.m_byFlag = items[i].bound;
  }
  msg->Fill_P(static_cast<BYTE>(count));
  // m_wLength is read after Fill_P, and only that many bytes are copied instead of the whole
  // structure.
  const uint8_t* p = reinterpret_cast<const uint8_t*>(msg.get());
  return Bytes(p, p + msg->m_wLength);
}

Bytes GameServer::ReturnToRoles() { return Message(38, Bytes()); }

Bytes GameServer::IncomingNPC(uint32_t objId, uint32_t typeId, float x, float z) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_NPC> msg(new CVLMCommon_Msg_G2C_Incoming_NPC());
  // The position is passed as a list of one packed point.
  const DWORD corner = vlm_msg::Point2DWORD(x, z);
  msg->Fill_P(objId, typeId, 100, 100, 1, 0, 0, 3.0f, 0.0f, &corner, 1, nullptr, 0);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(msg.get());
  return Bytes(p, p + msg->m_wLength);
}

Bytes GameServer::IncomingPlayer(uint32_t objId, uint32_t typeId, const std::u16string& name, float x, float z) {
  std::unique_ptr<CVLMCommon_Msg_G2C_Incoming_Player> msg(new CVLMCommon_Msg_G2C_Incoming_Player());
  const DWORD corner = vlm_msg::Point2DWORD(x, z);
  const std::wstring wname(name.begin(), name.end());
  msg->Fill_P(objId, typeId, 1, 0, 0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 4.5f, 0.0f, 0, 0xFF, 0, 0, 0, 0, 0, 0,
              wname.c_str(), L"", L"", nullptr, 0, &corner, 1, nullptr, 0, 1, 0, 0, 0, L"", 0);
  const uint8_t* p = reinterpret_cast<const uint8_t*>(msg.get());
  return Bytes(p, p + msg->m_wLength);
}

Bytes GameServer::RollingText(uint8_t color, const std::u16string& text) {
  Bytes body{color};
  for (char16_t c : text) {
    body.push_back(static_cast<uint8_t>(c & 0xFF));
    body.push_back(static_cast<uint8_t>(c >> 8));
  }
  // A 16-bit zero ends the text, so an empty text still gives a body of 1 + 2 bytes.
  body.push_back(0);
  body.push_back(0);
  return Message(488, body);
}

Bytes GameServer::ShowInfo(uint8_t mode, uint32_t textId, const std::vector<uint32_t>& params) {
  // At most five parameters are sent. The count byte is cut along with them, so it matches what
  // follows: two parameters give a body of 1 + 4 + 1 + 8 = 14 bytes.
  const size_t count = params.size() < 5 ? params.size() : 5;
  Bytes body{mode};
  auto u32 = [&body](uint32_t v) {
    for (int i = 0; i < 4; ++i) body.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  u32(textId);
  body.push_back(static_cast<uint8_t>(count));
  for (size_t i = 0; i < count; ++i) u32(params[i]);
  return Message(568, body);
}
Bytes GameServer::Attack(uint8_t seq, uint32_t skill, uint32_t targetType, uint32_t targetId, uint32_t casterType,
                         uint32_t casterId) {
  Bytes body{seq};
  for (uint32_t v : {skill, targetType, targetId, casterType, casterId}) Append32(body, v);
  return Message(640, body);
}

Bytes GameServer::NPCDamage(uint32_t npcId, uint32_t srcType, uint32_t srcId, uint32_t amount) {
  Bytes body;
  for (uint32_t v : {npcId, srcType, srcId}) Append32(body, v);
  body.push_back(1);  // one pair
  body.push_back(4);  // HP taken
  Append32(body, amount);
  return Message(498, body);
}

// The key is what SkillAreaEnd later sends to refer to this area, so areas open at the same time
// need different keys.
Bytes GameServer::SkillArea(uint32_t skill, uint32_t key, uint32_t casterType, uint32_t casterId, uint32_t targetType,
                            uint32_t targetId, float x, float z) {
  Bytes body;
  uint32_t bx = 0, bz = 0;
  std::memcpy(&bx, &x, 4);
  std::memcpy(&bz, &z, 4);
  for (uint32_t v : {skill, key, casterType, casterId, targetType, targetId, bx, bz}) Append32(body, v);
  return Message(374, body);
}

Bytes GameServer::SkillAreaEnd(uint32_t key) {
  Bytes body;
  Append32(body, key);
  return Message(457, body);
}

Bytes GameServer::SessionClosed() { return Message(633, Bytes(4, 0)); }

bool GameServer::DecodeLogin(const GameMessage& msg, std::u16string& account, std::string& digest, uint32_t& version) {
  // 43 bytes are the least: header and version take 8, the digest field 33 and one UTF-16 unit 2.
  if (msg.type != T_LOGIN || msg.bytes.size() < 43) return false;
  Bytes b = msg.bytes;
  version = static_cast<uint32_t>(b[4] | b[5] << 8 | b[6] << 16 | static_cast<uint32_t>(b[7]) << 24);
  // The key is the message size plus the version, which is itself sent plain. Its four bytes are
  // XORed in turn over everything from byte 8 on. A message of 43 bytes with version 1 has the key
  // 44 (0x2C), so bytes 8, 12, 16 and so on change and the others stay. The work is done on a
  // copy, so the recorded message keeps its bytes.
  const uint32_t key = static_cast<uint32_t>(b.size()) + version;
  for (size_t i = 8; i < b.size(); ++i) b[i] ^= static_cast<uint8_t>(key >> (8 * (i % 4)));
  digest.assign(reinterpret_cast<const char*>(&b[8]), strnlen(reinterpret_cast<const char*>(&b[8]), 33));
  account.clear();
  for (size_t i = 41; i + 1 < b.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(b[i] | b[i + 1] << 8);
    if (c == 0) break;
    account += c;
  }
  return true;
}

std::u16string GameServer::CreateName(const GameMessage& msg) {
  std::u16string name;
  // The name starts at byte 14 and runs to a zero unit or the end of the message; a message too
  // short for it gives an empty name.
  for (size_t i = 14; i + 1 < msg.bytes.size(); i += 2) {
    const char16_t c = static_cast<char16_t>(msg.bytes[i] | msg.bytes[i + 1] << 8);
    if (c == 0) break;
    name += c;
  }
  return name;
}

uint32_t GameServer::U32At(const GameMessage& msg, size_t offset) {
  // A message that is too short gives 0, which the caller cannot tell from a real 0.
  if (msg.bytes.size() < offset + 4) return 0;
  const uint8_t* p = &msg.bytes[offset];
  return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void InstallDemoAccount(GameServer& server, std::function<void(const std::string&)> log,
                        std::function<void(GameServer&, uint32_t role)> onWorldEntry,
                        std::function<void(GameServer&, uint32_t role)> onRoleChosen,
                        std::function<bool(GameServer&, const GameMessage&)> onRequest, uint32_t rights) {
  struct Account {
    std::vector<GameServer::Role> roles;
    uint32_t next = 1001;
    std::mutex lock;
  };
  // Handle copies the handler before it calls it, so the account is held through a shared pointer:
  // the copies work on the same roles, which also outlast a reconnect.
  auto account = std::make_shared<Account>();
  const std::string wrong = DigestOf("wrong");
  server.SetHandler([account, wrong, log, onWorldEntry, onRoleChosen, onRequest, rights](GameServer& s,
                                                                                         const GameMessage& msg) {
    std::lock_guard<std::mutex> guard(account->lock);
    auto say = [&](const std::string& text) {
      if (log) log(text);
    };
    switch (msg.type) {
      case GameServer::T_LOGIN: {
        std::u16string name;
        std::string digest;
        uint32_t version = 0;
        if (!GameServer::DecodeLogin(msg, name, digest, version)) return;
        // The digest decides, not the account name: that of the text "wrong" is refused with
        // result 9, and any other is let in.
        if (digest == wrong) {
          say("login refused");
          s.Send(GameServer::LoginRet(9));
          return;
        }
        say("login accepted, " + std::to_string(account->roles.size()) + " roles");
        s.Send(GameServer::AccountPlayers(7, account->roles, -1, 0, 0, 0, 0, rights));
        return;
      }
      case GameServer::T_CREATE: {
        GameServer::Role role;
        // Taken before the limit is checked, so a refused creation uses up an id too. The counter
        // only rises, so a deleted role's id is not given out again.
        role.id = account->next++;
        role.name = GameServer::CreateName(msg);
        // The rising id serves as the time, so a role created later has the larger value.
        role.lastTime = role.id;
        role.typeId = GameServer::U32At(msg, 4);
        if (account->roles.size() >= 10) {
          s.Send(GameServer::CreatePlayerRet(1, role));
          return;
        }
        account->roles.push_back(role);
        say("role created " + std::to_string(role.id));
        s.Send(GameServer::CreatePlayerRet(0, role));
        return;
      }
      case GameServer::T_DELETE: {
        const uint32_t id = GameServer::U32At(msg, 4);
        for (auto it = account->roles.begin(); it != account->roles.end(); ++it) {
          if (it->id == id) {
            // erase invalidates the iterator, so the loop is left right after the reply.
            account->roles.erase(it);
            say("role deleted " + std::to_string(id));
            s.Send(GameServer::DeletePlayerRet(id, 0));
            return;
          }
        }
        s.Send(GameServer::DeletePlayerRet(id, 1));
        return;
      }
      case GameServer::T_SELECT: {
        const uint32_t id = GameServer::U32At(msg, 4);
        for (const GameServer::Role& role : account->roles) {
          if (role.id == id) {
            say("role selected " + std::to_string(id));
            // The name is set before onRoleChosen runs, so the callback can read it. What that
            // callback sends arrives ahead of the map switch, and what onWorldEntry sends arrives
            // after it.
            s.SetChosenRole(role.name);
            if (onRoleChosen) onRoleChosen(s, id);
            s.Send(GameServer::SwitchMap(1, id, 1, 1, 100.0f, 100.0f, 1));
            if (onWorldEntry) onWorldEntry(s, id);
            return;
          }
        }
        s.Send(GameServer::SelectPlayerRet(2));
        return;
      }
      case GameServer::T_RETURN_TO_ROLES: s.Send(GameServer::ReturnToRoles()); return;
      default:
        // onRequest returns true for a message it has dealt with; the others are only logged and
        // get no reply.
        if (onRequest && onRequest(s, msg)) return;
        say("request " + std::to_string(msg.type));
        return;
    }
  });
}

void SendHeroState(GameServer& server) {
  server.Send(GameServer::HeroBase(static_cast<uint32_t>(std::time(nullptr)), 40));
  GameServer::Item weapon;
  weapon.id = 70001;
  weapon.typeId = 501001;
  weapon.container = 1;
  weapon.slot = 11;
  std::vector<GameServer::Item> items{weapon};
  for (uint8_t slot = 0; slot < 2; ++slot) {
    GameServer::Item potion;
    // Gives 70002 and 70003, following the weapon's 70001, so that no two items share an id.
    potion.id = 70002u + slot;
    potion.typeId = 301001;
    potion.container = 2;
    potion.slot = slot;
    items.push_back(potion);
  }
  server.Send(GameServer::HeroItems(items));
}

// Continues from the switch the demo account sends when a role is selected, which has seed 1. The
// first one here keeps map 1 and instance 1 and moves x to 102; the second goes to instance 2 of
// the same map. Each has a new seed.
void SendMapSwitches(GameServer& server, uint32_t role) {
  server.Send(GameServer::SwitchMap(100001, role, 1, 1, 102.0f, 100.0f, 2));
  server.Send(GameServer::SwitchMap(100001, role, 1, 2, 100.0f, 100.0f, 3));
}

// Meant for rounds that rise by one from 0: round n opens the area with key n + 1 and ends key n,
// which the round before opened. Round 0 has nothing to end, and one area stays open after the
// last call.
void SendSkillRound(GameServer& server, uint32_t role, uint32_t round) {
  const uint32_t kHeroType = 100001, kMonsterType = 200001, kMonster = 900001, kSkill = 1001;
  server.Send(GameServer::Attack(static_cast<uint8_t>(round), kSkill, kMonsterType, kMonster, kHeroType, role));
  // The amount runs from 120 to 342 and repeats every seven rounds; round 8 gives 120 + 37 = 157.
  server.Send(GameServer::NPCDamage(kMonster, kHeroType, role, 120 + 37 * (round % 7)));
  server.Send(GameServer::SkillArea(kSkill, round + 1, kHeroType, role, kMonsterType, kMonster, 103.0f, 100.0f));
  if (round > 0) server.Send(GameServer::SkillAreaEnd(round));
}

// The Server entry refers to the GS entry by its ID, 1, so the two must change together. The text
// is plain ASCII, so its bytes also fit the declared GBK encoding.
std::string DemoServerList(uint16_t port, uint32_t ver, uint32_t subVer, uint16_t webPort) {
  return "<?xml version=\"1.0\" encoding=\"GBK\"?>\n"
         "<ServerList>\n"
         "  <Ver>" + std::to_string(ver) + "</Ver>\n"
         "  <SubVer>" + std::to_string(subVer) + "</SubVer>\n"
         "  <GS><ID>1</ID><GSID>2</GSID><IP>127.0.0.1</IP><Port>" + std::to_string(port) + "</Port>"
         "<FuncServer>127.0.0.1</FuncServer><WebPort>" + std::to_string(webPort) + "</WebPort>"
         "<State>2</State><ShowType>0</ShowType>"
         "<Type>0</Type><Weight>0</Weight></GS>\n"
         "  <Server><ID>1</ID><Name>Demo</Name><GS>1</GS></Server>\n"
         "</ServerList>\n";
}

}  // namespace tzt
