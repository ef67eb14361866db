#pragma once
// A scripted game server on 127.0.0.1 for the client's tests and the demo.
//   It accepts one connection at a time (the next one after the current closes), cuts the
//   client's bytes into messages by the 4-byte header (u16 type, u16 total length) and
//   answers each message from a script: for every request type a queue of reactions, each
//   a list of messages to send and whether to drop the connection afterwards. A request
//   with no scripted reaction goes to the handler, when one is set (the demo account uses
//   it), and is otherwise only recorded. Tests may also push messages or drop the
//   connection at any time, and build hostile answers (wrong counts, short messages,
//   unknown types) with the builders below.
//   The login request arrives scrambled; Received() keeps it as it came, and
//   DecodeLogin undoes the scramble to read the account and the digest.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tzt {

typedef std::vector<uint8_t> Bytes;

struct GameMessage {
  uint16_t type = 0;
  Bytes bytes;  // the whole message, header included
  int connection = 0;
};

class GameServer {
public:
  struct Reaction {
    std::vector<Bytes> replies;
    bool drop = false;
  };
  typedef std::function<void(GameServer& server, const GameMessage& msg)> Handler;

  GameServer();
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens on 127.0.0.1 (port 0: a free port) and starts the serving thread.
  bool Start(uint16_t port = 0);
  void Stop();
  uint16_t Port() const { return m_Port; }

  // Queues a reaction for the next request of the type (reactions of a type run in order).
  void On(uint16_t type, std::vector<Bytes> replies, bool drop = false);
  void SetHandler(Handler handler);
  // Sends to the current connection (nothing when there is none); from any thread,
  // handlers included.
  void Send(const Bytes& bytes);
  // Closes the current connection; the next one is then accepted.
  void Drop();
  // Refuses (closes at once) the next count connections.
  void RefuseNext(int count);

  std::vector<GameMessage> Received() const;
  // Waits until a message of the type has arrived (count of them), at most ms.
  bool WaitFor(uint16_t type, size_t count = 1, int ms = 30000) const;
  int Connections() const { return m_nConnections; }
  // The name of the role the last selection chose (empty before one).
  std::u16string ChosenRole() const;
  void SetChosenRole(const std::u16string& name);
  bool Connected() const { return m_nClient.load() >= 0; }
  // The current connection's IPv4 address in host order, 0 when there is none.
  uint32_t PeerAddress() const { return Connected() ? m_dwPeer.load() : 0; }

  // ---- builders: the catalogue's answers, little-endian ----
  static Bytes Message(uint16_t type, const Bytes& body);
  // A header that claims a length of its own (short or long messages).
  static Bytes Claimed(uint16_t type, uint16_t length, const Bytes& body);
  static Bytes LoginRet(uint8_t result, uint32_t value0 = 0, uint32_t value1 = 0);
  struct Role {
    uint32_t id = 0;
    uint32_t lastTime = 0;
    std::u16string name;
    uint8_t rename = 0;
    uint16_t level = 1;
    uint32_t typeId = 0;  // the type of its first soul set
  };
  // The 2021-byte role record.
  static Bytes RoleRecord(const Role& role);
  // 515 with account id, rights, cash, flags and the records; count is the count byte (by
  // default the number of roles).
  static Bytes AccountPlayers(uint32_t account, const std::vector<Role>& roles, int count = -1,
                              uint8_t flags = 0, uint8_t flags2 = 0, uint32_t lockCancel = 0, uint32_t lockout = 0,
                              uint32_t rights = 0);
  static Bytes CreatePlayerRet(uint8_t result, const Role& role);
  static Bytes DeletePlayerRet(uint32_t id, uint8_t result);
  static Bytes SelectPlayerRet(uint8_t result);
  static Bytes SwitchMap(uint32_t typeId, uint32_t objId, uint32_t map, uint32_t instance, float x, float z,
                         uint32_t seed);
  static Bytes ServerTransfer(uint32_t gsid);
  // The hero's base data (594, 164 bytes): the server time (seconds since 1970) and the
  // number of open bag slots; the daily sign-in of 9 days, not signed today, with level-rush
  // award 0 to claim (base time the server time); the flag of lost things to take back
  // (bit 3); every other field 0.
  static Bytes HeroBase(uint32_t serverTime, uint32_t openSlots);
  // The hero's item list (396): each item a record of its type (Init with id and count) in
  // a container (1 worn, 2 bag, ...) and slot, with its arrival reason (0: the entry's list);
  // no item has a life time.
  struct Item {
    uint32_t id = 0;
    uint32_t typeId = 0;
    uint8_t container = 0;
    uint8_t slot = 0;
    uint8_t count = 1;
    uint8_t reason = 0;
    uint8_t bound = 0;  // the record's flag byte: non-zero for a bound item
    // Equipment only: the enhancement level (the record's u8 at 25) and the type level (its
    // u8 at 42).
    uint8_t level = 0;
    uint8_t typeLevel = 0;
  };
  static Bytes HeroItems(const std::vector<Item>& items);
  static Bytes ReturnToRoles();
  // The server's notices: a rolling text in a colour (488) and a text-table notice with a
  // display mode and numeric parameters (568; at most five are sent).
  static Bytes RollingText(uint8_t color, const std::u16string& text);
  static Bytes ShowInfo(uint8_t mode, uint32_t textId, const std::vector<uint32_t>& params);
  static Bytes SessionClosed();
  // An NPC (620) and another player (379) coming into view at (x, z), standing, with full
  // HP; the player wears nothing.
  static Bytes IncomingNPC(uint32_t objId, uint32_t typeId, float x, float z);
  static Bytes IncomingPlayer(uint32_t objId, uint32_t typeId, const std::u16string& name, float x, float z);

  // A fight: a creature casts a skill at another (640; the caster last, as the message
  // holds it), an NPC loses HP to an attacker (498 with the one pair: code 4, the amount),
  // and a skill area the server orders under its key (374, with the point) and ends (457).
  static Bytes Attack(uint8_t seq, uint32_t skill, uint32_t targetType, uint32_t targetId, uint32_t casterType,
                      uint32_t casterId);
  static Bytes NPCDamage(uint32_t npcId, uint32_t srcType, uint32_t srcId, uint32_t amount);
  static Bytes SkillArea(uint32_t skill, uint32_t key, uint32_t casterType, uint32_t casterId, uint32_t targetType,
                         uint32_t targetId, float x, float z);
  static Bytes SkillAreaEnd(uint32_t key);

  // The login request's account, digest and version, its scramble undone; false when
  // the message is not a login request or is too short.
  static bool DecodeLogin(const GameMessage& msg, std::u16string& account, std::string& digest, uint32_t& version);
  // The role name of a creation request; the role id of a selection or deletion.
  static std::u16string CreateName(const GameMessage& msg);
  static uint32_t U32At(const GameMessage& msg, size_t offset);

  // Request types of the login path.
  enum : uint16_t {
    T_LOGIN = 200,
    T_CREATE = 364,
    T_SELECT = 365,
    T_DELETE = 61,
    T_RETURN_TO_ROLES = 38,
    T_LEAVE = 302,
  };

private:
  void Serve();
  void Handle(const GameMessage& msg);
  void CloseClient();

  int m_Listen = -1;
  int m_Wake[2] = {-1, -1};
  uint16_t m_Port = 0;
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_nClient{-1};
  std::atomic<uint32_t> m_dwPeer{0};
  std::atomic<int> m_nConnections{0};
  std::atomic<bool> m_bDrop{false};
  std::atomic<int> m_nRefuse{0};
  std::thread m_Thread;
  mutable std::mutex m_Lock;
  mutable std::condition_variable m_Arrived;
  std::mutex m_SendLock;
  std::map<uint16_t, std::deque<Reaction>> m_Script;
  Handler m_Handler;
  std::vector<GameMessage> m_Received;
  std::u16string m_strChosenRole;
};

// The demo account of the scripted server: any account logs in (the password "wrong"
// is refused with result 9), roles are created (the first soul set of the type the creation
// asks for), deleted and selected, a selection enters map 1. Prints each request to the log
// function when set. From the serving thread, with the role id: calls onRoleChosen, when set,
// when a role is selected, before the map entry is sent (the hero's data goes there), and
// onWorldEntry, when set, after the map entry was sent. A request of another type goes to
// onRequest, when set; what it does not take (false) is only printed.
void InstallDemoAccount(GameServer& server, std::function<void(const std::string&)> log = nullptr,
                        std::function<void(GameServer&, uint32_t role)> onWorldEntry = nullptr,
                        std::function<void(GameServer&, uint32_t role)> onRoleChosen = nullptr,
                        std::function<bool(GameServer&, const GameMessage&)> onRequest = nullptr,
                        uint32_t rights = 0);

// The hero's data of a world entry, sent when the role is chosen, ahead of the map switch
// that enters the world (so that the entry places the hero): the base data (40 open bag
// slots, the server time of now), then the items: the weapon 501001 worn in slot 11 and two
// potions 301001 in bag slots 0 and 1.
void SendHeroState(GameServer& server);

// The map switches that follow a world entry (map 1, instance 1, at 100, 100) with
// tzgameserver --mapswitch: one to the same instance (the role moves to 102, 100), then one
// to instance 2 of map 1 (at 100, 100).
void SendMapSwitches(GameServer& server, uint32_t role);

// One round of the demo's fight (tzgameserver --skills): the hero (the role, player type
// 100001) strikes the demo monster (NPC type 200001, id 900001, at 103, 100) with skill
// 1001, which loses 120 + 37 x (round mod 7) HP to it; the server orders skill area
// round + 1 of that skill from the hero at the monster and ends the area of the round
// before.
void SendSkillRound(GameServer& server, uint32_t role, uint32_t round);

// The demo's server list "sl.dat" (the format of docs/server-list.md): published version
// ver and sub-version subVer, one game server at 127.0.0.1:port (GSID 2: the generated
// server-data table has no row for it, so no switch leaves it out of the list) and one
// entry "Demo" of it (id 1).
// webPort is the port of the game's web server (FuncServer 127.0.0.1).
std::string DemoServerList(uint16_t port, uint32_t ver = 1, uint32_t subVer = 0, uint16_t webPort = 8888);

}  // namespace tzt
