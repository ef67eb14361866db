#pragma once
// The small world of the scripted game server (tzgameserver --world, and the client's tests):
// it plays the demo account's world entry and answers the hero's requests as a game server
// would, within the catalogue's structures.
//   Map 1 (instance 1; the hero enters at 100, 100) holds three monsters (NPC type 201001, sub-sort 1: a monster)
//   that wander around their homes, a talk NPC (202001, no quest) and another player
//   ("路人") who walks up and down beside the start and says a chat line now and then; map 2
//   (instance 2) holds two more monsters. The portals of the demo tables link the maps.
//   At the entry the hero gets its data (base, a worn weapon, two bag potions), a rolling
//   text and a notice in each display mode, and a buff (453).
//   Requests: a walk (321) moves the hero along its corners at the hero's speed (a corner
//   off the map refuses the walk); an attack (210) at a live monster within reach strikes
//   it (640, damage 498); a monster at 0 HP leaves the view, drops a potion (493) and comes
//   back after a few seconds; a pick-up (65) of an item within reach puts it into the
//   first free bag slot (375, 396); an item use (72) of a bag item takes one (72) and heals
//   the hero (693); a talk (422) to the talk NPC within reach answers with its text (204);
//   a chat line (124) goes back to the chat channel under the hero's id and the other
//   player answers it; walking into a portal area switches the map (687).
//   Whatever is out of bounds (unknown ids, slots past the bag, a target out of reach, a
//   walk off the map, a short message) is logged and ignored, or an attack is refused with
//   its failure (202). Each request and its answer make one line of the log.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TestGameServer.h"

namespace tzt {

class World {
public:
  typedef std::function<void(const std::string&)> Log;

  // The world's fixed ids and values.
  static constexpr uint32_t kHeroType = 100001;
  static constexpr uint32_t kPasserbyType = 100002;
  static constexpr uint32_t kPasserby = 900002;
  static constexpr uint32_t kMonsterType = 201001;
  static constexpr uint32_t kTalkType = 202001;
  static constexpr uint32_t kTalker = 900010;
  static constexpr uint32_t kDropType = 301001;  // the potion a monster drops
  static constexpr uint32_t kBuff = 2;
  static constexpr uint32_t kMonsterHP = 100;
  static constexpr uint32_t kDamage = 30;
  static constexpr uint32_t kHeal = 50;
  static constexpr uint8_t kBagSlots = 40;
  static constexpr float kMapSize = 160.0f;
  static constexpr float kHeroSpeed = 5.0f;
  static constexpr float kReach = 10.0f;      // attacks
  static constexpr float kPickReach = 6.0f;   // pick-ups and talks
  static constexpr double kRespawnSeconds = 5.0;
  static constexpr double kOutgoingSeconds = 1.0;  // from death to leaving the view
  static constexpr double kWanderSeconds = 4.0;
  static constexpr double kPasserbySeconds = 6.0;
  static constexpr double kPasserbyChatSeconds = 20.0;
  // The passer-by's line and its answer to the hero's.
  static const std::u16string& PasserbyLine();
  static const std::u16string& PasserbyAnswer();
  static const std::u16string& TalkText();

  struct Monster {
    uint32_t id = 0;
    uint32_t map = 0;
    float homeX = 0, homeZ = 0;
    float x = 0, z = 0;
    uint32_t hp = kMonsterHP;
    bool inView = false;
    double deathAt = -1;  // the world's time of its death, -1 while it lives
    double nextWander = 0;
  };
  struct GroundItem {
    uint32_t id = 0;
    uint32_t typeId = 0;
    float x = 0, z = 0;
  };
  struct BagItem {
    uint32_t id = 0;
    uint32_t typeId = 0;
    uint8_t count = 0;
  };

  World(GameServer& server, Log log = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Installs the demo account with the world's hooks and starts the world's clock (a thread
  // that steps it every 50 ms). The server's handler then calls the world: stop the server
  // before the world goes.
  void Start();
  void Stop();

  // A request of the client: true when the world took it (the demo account's own types are
  // not the world's).
  bool OnRequest(GameServer& server, const GameMessage& msg);
  // The world entry of a role: its hero data, then (after the entry's map switch) the view.
  void OnRoleChosen(GameServer& server, uint32_t role);
  void OnWorldEntry(GameServer& server, uint32_t role);

  // What the world holds, for the tests.
  uint32_t HeroMap() const;
  void HeroPos(float& x, float& z) const;
  std::vector<Monster> Monsters() const;
  std::vector<GroundItem> GroundItems() const;
  std::map<uint8_t, BagItem> Bag() const;

  // The world's monsters of a map (ids from 900001; map 1: 900001, 900003, 900004; map 2:
  // 900005, 900006).
  static std::vector<Monster> InitialMonsters();

private:
  struct Path {
    std::vector<std::pair<float, float>> corners;
    double start = 0;
  };
  void Say(const std::string& text);
  double Now() const;
  void Run();
  void Step(double now);
  void EnterMap(uint32_t map, float x, float z, double now);
  void HeroPosAt(double now, float& x, float& z) const;
  void OnWalk(const GameMessage& msg, double now);
  void OnAttack(const GameMessage& msg, double now);
  void OnPickUp(const GameMessage& msg, double now);
  void OnUseItem(const GameMessage& msg);
  void OnTalk(const GameMessage& msg, double now);
  void OnChat(const GameMessage& msg);
  // The death and revive of the demo (TestWorld_Death.cpp): a chat line with the fall phrase
  // lays the hero down (true: the line is taken); the revive request stands it up again.
  static const std::u16string& FallPhrase();
  bool OnFallChat(const std::u16string& text, double now);
  void OnRevive(const GameMessage& msg);
  // A monster the hero struck down raises the hero a level (693 code 16).
  void RewardKill();
  Monster* FindMonster(uint32_t id);
  void Send(const Bytes& bytes);

  GameServer& m_Server;
  Log m_Log;
  mutable std::mutex m_Lock;
  std::thread m_Thread;
  bool m_bStop = false;
  std::chrono::steady_clock::time_point m_Start;

  // The hero's world; nothing happens until a role has entered.
  uint32_t m_dwRole = 0;
  std::u16string m_strRole;  // its name, which its own lines carry
  uint32_t m_dwMap = 0;
  uint32_t m_dwSeed = 1;
  float m_fX = 0, m_fZ = 0;  // where the current path starts (or the hero stands)
  Path m_Path;
  std::vector<Monster> m_Monsters;
  std::vector<GroundItem> m_Ground;
  std::map<uint8_t, BagItem> m_Bag;
  uint32_t m_dwNextItem = 800001;
  double m_dPasserbyNext = 0;
  double m_dPasserbyChat = 0;
  int m_nPasserbyLeg = 0;
  bool m_bHeroDown = false;  // fallen by the fall phrase, until its revive request
  uint16_t m_wHeroLevel = 1;  // the created role's level, raised by each kill
};

}  // namespace tzt
