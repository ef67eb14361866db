#pragma once
// The small world of the scripted game server (tzgameserver --world, and the client's tests):
// it plays the demo account's world entry and answers the hero's requests as a game server
// would, within the catalogue's structures.
//
// The world is a core and its features. The core keeps what every feature shares and sends
// nothing of its own accord but the entry and the view of a map: the hero (its map, its walk,
// its records: bag, money, level, worn items), the items on the ground, the NPCs that the
// features place (with their talk texts and dialog options), and the passer-by ("路人", the
// other party of player-to-player features), who walks up and down beside the start on map 1.
// A feature (TestWorldFeature.h) is one unit of its own: the requests it answers, what it
// sends on a map entry and on the world's clock. The units of the world (TestWorldFeatures.cpp):
//   talk    the NPCs' talk (422) and their dialog options (701; a choice 352 goes to the
//           feature that added the option); the talk NPC (202001, id 900010, at 96, 96)
//   fight   three monsters (NPC type 201001) on map 1 wandering around their homes, two on
//           map 2; an attack (210) at a live monster within reach strikes it (640, damage
//           498); at 0 HP it leaves the view, drops a potion (493) and comes back after 5 s
//   loot    a pick-up (65) of an item within reach puts it into the first free bag slot
//           (375, 396); an item use (72) of a bag item takes one (72) and heals the hero (693)
//   chat    a chat line (124) goes back under the hero's name and the passer-by answers it;
//           the passer-by says a line of its own every 20 s
//   portal  walking into a portal area of the demo tables switches the map (687), once
//   shop    the example of a feature: an option of the talk NPC and a shop NPC of its own
//           (900011) sell the potion: the money goes down and the potion is in the bag
//   quest   the talk NPC offers quest 100 (512, its option's page 364), accepted (294: 220,
//           648), two monster kills make it done (676, 648), handed in (322: 648, award)
// At the entry the hero gets its data (base, a worn weapon, two bag potions, its money), a
// rolling text, a notice in each display mode and a buff (453). The world's web host
// (TestWebHost.h) serves the files the features publish.
// Whatever is out of bounds (unknown ids, slots past the bag, a target out of reach, a walk
// off the map, a short message) is logged and ignored, or an attack is refused with its
// failure (202). Each request and its answer make one line of the log.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestGameServer.h"
#include "TestWebHost.h"

namespace tzt {

class WorldFeature;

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
  static constexpr uint32_t kStartMoney = 1000;
  static constexpr uint8_t kBagSlots = 40;
  static constexpr uint32_t kGMRights = 1;  // the demo account is a game master of level 1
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
    bool bound = false;  // told the client in the record's flag byte
  };
  // The hero's records, kept as the client is told them.
  struct Records {
    std::map<uint8_t, BagItem> bag;
    std::map<uint8_t, BagItem> worn;  // by equipment slot
    uint32_t money = 0;               // money of type 0
    uint16_t level = 1;
  };
  // An NPC that a feature places: in view on its map, with its talk text and options.
  struct Npc {
    uint32_t id = 0;
    uint32_t type = 0;
    uint32_t map = 1;
    float x = 0, z = 0;
    std::u16string text;
  };
  // A dialog option of an NPC (701 entry: kind, id, text); a choice of it (352) calls the
  // handler with the world (under its lock), the NPC and the time.
  typedef std::function<void(World& world, const Npc& npc, double now)> Choice;
  struct Option {
    uint8_t kind = 0;
    uint32_t id = 0;
    std::u16string text;
    Choice onChoice;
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

  // A request of the client: true when a feature of the world took it (the demo account's
  // own types are not the world's).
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
  uint32_t Money() const;
  // The names of the features, in the order of their list.
  std::vector<std::string> FeatureNames() const;
  // Sends a live monster of the hero's map on a walk to (x, z) at the speed (its path, 524)
  // and keeps it there: it wanders no more until it respawns. False when there is none.
  bool WalkMonster(uint32_t id, float x, float z, float speed);

  // The world's monsters of a map (ids from 900001; map 1: 900001, 900003, 900004; map 2:
  // 900005, 900006).
  static std::vector<Monster> InitialMonsters();

  // ---- services of the core for the features; called under the world's lock (from a
  // feature's hooks) ----
  void Send(const Bytes& bytes);
  void Say(const std::string& text);
  double Now() const;
  uint32_t Role() const { return m_dwRole; }
  const std::u16string& RoleName() const { return m_strRole; }
  uint32_t Map() const { return m_dwMap; }
  // Where the hero is at the time on its walk, and whether the walk has ended.
  void HeroAt(double now, float& x, float& z) const;
  bool Walking(double now) const;
  // Ends the hero's walk where it is at the time.
  void StopWalk(double now);
  // Offers a chat line of the hero to the features (OnHeroSays): true when one took it.
  bool HeroSays(const std::u16string& text, double now);
  // Offers a use (72) of a bag item to the features (OnUseItem): true when one took it.
  bool OfferItemUse(uint8_t slot, double now);
  // How many walks the core has taken (a feature compares counts to see a new one).
  uint32_t Walks() const { return m_dwWalks; }
  // Sends the hero to another map (687 with a new path seed) and plays the entry of its view.
  void SwitchMap(uint32_t map, float x, float z, double now);
  // The hero's records. PutInBag puts count of a type into the first free slot and tells the
  // client (396 with the reason): the slot, or -1 when the bag is full. TakeFromBag takes one
  // of a slot (false when it is empty). Pay takes money and tells the client (693, money of
  // type 0): false, and nothing taken, when there is not enough.
  Records& Hero() { return m_Hero; }
  int PutInBag(uint32_t typeId, uint8_t count, uint8_t reason, uint32_t id = 0, bool bound = false);
  bool TakeFromBag(uint8_t slot);
  bool Pay(uint32_t amount);
  // The role's fate-star bag, kept by the fate-star feature (which sets the hook when it is
  // installed): PutFateStar puts a star into the first free open place and tells the client
  // (414); false when the bag is full or no feature keeps it.
  typedef std::function<bool(World& world, uint16_t type, uint32_t exp)> FateStarPut;
  void SetFateStarPut(FateStarPut put) { m_FateStarPut = std::move(put); }
  bool PutFateStar(uint16_t type, uint32_t exp) { return m_FateStarPut && m_FateStarPut(*this, type, exp); }
  // The items on the ground of the current map: Drop places one (493) and gives its id;
  // Pick removes one (375).
  std::vector<GroundItem>& Ground() { return m_Ground; }
  uint32_t Drop(uint32_t typeId, float x, float z);
  void Pick(uint32_t id);
  // Monsters of the fight, kept here for the tests' view of the world.
  std::vector<Monster>& MonstersHere() { return m_Monsters; }
  // NPCs and their menus: AddNpc places one (in view whenever the hero enters its map);
  // AddOption adds a dialog option to an NPC's talk, the NPC's text, FindNpc looks one up.
  void AddNpc(const Npc& npc);
  void AddOption(uint32_t npc, const Option& option);
  const Npc* FindNpc(uint32_t id) const;
  const std::vector<Option>& Options(uint32_t npc) const;
  std::vector<const Npc*> NpcsOn(uint32_t map) const;
  // The world's web host (not started by the world): features publish their files on it in
  // Install.
  WebHost& Web() { return m_Web; }
  // The passer-by (on map 1): says a line on a channel (124 under its name).
  void PasserbySays(uint8_t channel, const std::u16string& text);
  bool PasserbyHere() const { return m_dwMap == 1; }
  // Keeps the passer-by standing at (x, z) (where a feature has placed it: a stall keeper
  // does not walk); released, it walks from there back onto its beat.
  void HoldPasserby(float x, float z);
  void ReleasePasserby();

private:
  struct Path {
    std::vector<std::pair<float, float>> corners;
    double start = 0;
  };
  void Run();
  void Step(double now);
  void EnterMap(uint32_t map, float x, float z, double now);
  void OnWalk(const GameMessage& msg, double now);
  Monster* FindMonster(uint32_t id);

  GameServer& m_Server;
  Log m_Log;
  mutable std::mutex m_Lock;
  std::thread m_Thread;
  bool m_bStop = false;
  std::chrono::steady_clock::time_point m_Start;
  WebHost m_Web;
  std::vector<std::unique_ptr<WorldFeature>> m_Features;
  std::map<uint16_t, WorldFeature*> m_Handlers;  // request type -> the feature that answers it
  FateStarPut m_FateStarPut;

  // The hero's world; nothing happens until a role has entered.
  uint32_t m_dwRole = 0;
  std::u16string m_strRole;  // its name, which its own lines carry
  uint32_t m_dwMap = 0;
  uint32_t m_dwSeed = 1;
  uint32_t m_dwWalkSeed = 0;   // the path seed of the last walk taken
  bool m_bWalked = false;
  uint32_t m_dwWalks = 0;
  uint32_t m_dwStaleSeed = 0;  // the seed of the walks of the map before the last switch
  bool m_bStaleSeed = false;
  float m_fX = 0, m_fZ = 0;  // where the current path starts (or the hero stands)
  Path m_Path;
  Records m_Hero;
  std::vector<Monster> m_Monsters;
  std::vector<GroundItem> m_Ground;
  std::vector<Npc> m_Npcs;
  std::map<uint32_t, std::vector<Option>> m_Options;
  uint32_t m_dwNextItem = 800001;
  double m_dPasserbyNext = 0;
  int m_nPasserbyLeg = 0;
  bool m_bPasserbyHeld = false;
  bool m_bPasserbyAside = false;  // released away from its beat: the next walk starts there
  float m_fPasserbyX = 0, m_fPasserbyZ = 0;
};

}  // namespace tzt
