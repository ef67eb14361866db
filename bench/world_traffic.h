#pragma once
// The playable world of the world-frame benchmarks: the game object started offline (with
// the demo's skill plays) in a working folder of tzclientdata, in the world on map 1 with
// its in-game interface made on entry, 50 NPCs and 20 players standing around the hero,
// and the scripted world's traffic handed to the game object's dispatch as the network
// step would hand it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tzb {

class WorldTraffic {
public:
  static constexpr uint32_t kNPCs = 50, kPlayers = 20;
  static constexpr uint32_t kNPCBase = 1000, kNPCType = 201001;  // the demo world's monster
  static constexpr uint32_t kPlayerBase = 2000, kPlayerType = 100001;
  // The seconds of one walk (a closed three-corner loop around the actor's place) and
  // between two skill casts.
  static constexpr double kWalkSeconds = 2.6;
  static constexpr double kCastSeconds = 1.0;
  // The mix's rounds a second (20 messages each) and the seconds between chat lines.
  static constexpr double kRoundsPerSecond = 3.0;
  static constexpr double kChatSeconds = 2.0;

  // Starts the game object in the folder of the name, enters the world and waits for the
  // map to be drawable; false when any step failed (a line on stderr tells which).
  bool Start(const char* name);

  // The 50 NPCs and 20 players in view, each at its place (those already in view stay);
  // the casters and targets of the casts are those whose places the camera shows.
  void Populate();
  // Every NPC and player out of view and gone, the skill plays ended: the map alone.
  void RemoveAll();

  // The walks and casts due at the game time now: an actor whose walk has ended gets the
  // next loop, and a player casts the skill at an NPC each kCastSeconds.
  void Walks(double now);
  // The scripted world's whole mix due at now: the walks and casts, the rounds of the
  // world-message mix (moves, attribute updates, attacks with hit targets, a notice,
  // actors out of and back into view) and the chat lines.
  void Mix(double now);

  size_t Messages() const { return m_nMessages; }

private:
  typedef std::vector<uint8_t> Bytes;
  void Send(Bytes m);
  void Round();
  float HomeX(uint32_t i) const;
  float HomeZ(uint32_t i) const;
  Bytes Walk(bool bNPC, uint32_t id, uint32_t i) const;
  bool OnScreen(uint32_t i) const;

  float m_fX = 0.0f, m_fZ = 0.0f;  // the hero's place
  uint32_t m_dwSkill = 0;
  std::vector<double> m_vecNextWalk;  // per actor: NPCs, then players
  std::vector<uint32_t> m_vecCasters, m_vecTargets;  // players' and NPCs' ids on screen
  double m_dNextCast = 0.0, m_dNextRound = 0.0, m_dNextChat = 0.0;
  uint32_t m_dwCast = 0, m_dwRound = 0, m_dwChat = 0;
  size_t m_nMessages = 0;
};

// The resident set of the process in bytes (/proc/self/statm).
size_t ResidentBytes();
// The bytes in use on the heap (allocated and not freed, mapped blocks included).
size_t HeapBytes();
// The CPU time of the whole process in seconds (every thread's, the driver's too).
double ProcessSeconds();

}  // namespace tzb
