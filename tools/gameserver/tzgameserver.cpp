// tzgameserver: the scripted game server of the client's demo, on 127.0.0.1.
//   tzgameserver [--port N] [--sl-dat FILE [--ver V] [--subver SUB]] [--seconds S] [--notices]
//                [--mapswitch] [--skills] [--world [--web-token FILE]]
// Serves the demo account (any account logs in, the password "wrong" is refused; roles
// are created, deleted and selected, a selection enters map 1), prints each request, and
// with --sl-dat writes a server list (docs/server-list.md) whose one server points at it,
// published as version V (default 1) and sub-version SUB (default 0). Runs until it is
// interrupted or S seconds have passed. A selection sends the hero's base data (594) and
// items (396: the weapon 501001 worn, two potions 301001 in the bag) ahead of the map
// switch that enters the world. With --notices, every world entry is followed by a
// rolling text (488) and by client text 1 ("获得%d金币" in the generated table) in each
// display mode 0 to 5 (568), the amount 100 times the mode + 1, then by a monster (NPC type
// 200001, id 900001) and another player ("路人", id 900002) coming into view beside the hero.
// With --mapswitch, every world entry is then followed by a map switch to the same instance
// (the role moves to 102, 100) and one to instance 2 of map 1, after which (with --notices)
// the monster and the player come into view again. With --skills, half a second after the
// last world entry the hero starts to fight the monster: every 0.6 s for a minute the hero
// strikes it with skill 1001, it loses HP to the hero, and the server orders a skill area
// of that skill from the hero at the monster (ending the one before).
// With --world (alone: not with --notices, --mapswitch or --skills) the server plays the
// small demo world of tzt::World: map 1 with three wandering monsters (NPC type 201001),
// a talk NPC (202001, id 900010, at 96, 96) and a passer-by ("路人", id 900002) who walks
// beside the start and says a chat line every 20 s; map 2 behind the portal area
// (114, 94)-(120, 106) of map 1 (arrival at 60, 60; the way back is the area (40, 40)-(46, 46)
// of map 2) with two more monsters. The entry brings the hero's data, a rolling text, client
// text 1 in each display mode and a buff (453). The server answers the hero's walk (321),
// attack (210: 30 damage a strike, a monster of 100 HP dies, drops a potion and comes back
// after 5 s), pick-up (65), item use (72), talk (422) and chat (124: echoed, and answered by
// the passer-by), switches the map when the hero walks into a portal area, refuses what is
// out of bounds, and prints each request and its answer in one line. With --world the
// world's web host listens on another free port of 127.0.0.1, which the server list names as
// the game's web server (FuncServer 127.0.0.1, WebPort); each of its requests carries the
// session token (the query parameter "session"), which --web-token writes to FILE (readable
// by its owner only) and nothing prints.
#include <sys/stat.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "TestGameServer.h"
#include "TestWorld.h"

static volatile sig_atomic_t g_Stop = 0;
static void OnSignal(int) { g_Stop = 1; }

int main(int argc, char** argv) {
  int port = 0;
  int seconds = 0;
  const char* slDat = nullptr;
  long ver = 1, subVer = 0;
  bool notices = false;
  bool mapSwitch = false;
  bool skills = false;
  bool world = false;
  const char* webToken = nullptr;
  static const char kUsage[] =
      "usage: tzgameserver [--port N] [--sl-dat FILE [--ver V] [--subver SUB]] [--seconds S] [--notices] [--mapswitch] "
      "[--skills] [--world [--web-token FILE]]\n";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) port = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--sl-dat") == 0 && i + 1 < argc) slDat = argv[++i];
    else if (std::strcmp(argv[i], "--ver") == 0 && i + 1 < argc) ver = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--subver") == 0 && i + 1 < argc) subVer = std::atol(argv[++i]);
    else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--notices") == 0) notices = true;
    else if (std::strcmp(argv[i], "--mapswitch") == 0) mapSwitch = true;
    else if (std::strcmp(argv[i], "--skills") == 0) skills = true;
    else if (std::strcmp(argv[i], "--world") == 0) world = true;
    else if (std::strcmp(argv[i], "--web-token") == 0 && i + 1 < argc) webToken = argv[++i];
    else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  if (world && (notices || mapSwitch || skills)) {
    std::fprintf(stderr, "tzgameserver: --world plays the whole world: not with --notices, --mapswitch or --skills\n");
    return 2;
  }
  if (webToken != nullptr && !world) {
    std::fprintf(stderr, "tzgameserver: --web-token is the web host's of --world\n");
    return 2;
  }
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "tzgameserver: bad port\n");
    return 2;
  }
  if (ver < 1 || ver > 0x7FFFFFFF || subVer < 0 || subVer > 0x7FFFFFFF) {
    std::fprintf(stderr, "tzgameserver: --ver wants a number from 1, --subver one from 0\n");
    return 2;
  }
  tzt::GameServer server;
  auto say = [](const std::string& text) {
    std::printf("server: %s\n", text.c_str());
    std::fflush(stdout);
  };
  // The hero's data goes ahead of the entry's map switch, so that the entry places the hero.
  auto sendHero = [say](tzt::GameServer& s, uint32_t role) {
    tzt::SendHeroState(s);
    say("hero data sent to role " + std::to_string(role) + ": base, a worn weapon and two bag potions");
  };
  std::function<void(tzt::GameServer&, uint32_t)> onWorldEntry;
  // A monster and another player beside the hero (who enters at 100, 100).
  auto sendActors = [say](tzt::GameServer& s, uint32_t role) {
    s.Send(tzt::GameServer::IncomingNPC(900001, 200001, 103.0f, 100.0f));
    s.Send(tzt::GameServer::IncomingPlayer(900002, 100002, u"路人", 98.0f, 100.0f));
    say("actors sent to role " + std::to_string(role));
  };
  if (notices) {
    onWorldEntry = [say, sendActors](tzt::GameServer& s, uint32_t role) {
      s.Send(tzt::GameServer::RollingText(0, u"欢迎来到演示世界"));
      for (uint8_t mode = 0; mode <= 5; ++mode) s.Send(tzt::GameServer::ShowInfo(mode, 1, {100u * (mode + 1u)}));
      say("notices sent to role " + std::to_string(role));
      sendActors(s, role);
    };
  }
  if (mapSwitch) {
    onWorldEntry = [say, sendActors, notices, first = onWorldEntry](tzt::GameServer& s, uint32_t role) {
      if (first) first(s, role);
      tzt::SendMapSwitches(s, role);
      say("map switches sent to role " + std::to_string(role) + ": the same instance, then instance 2");
      if (notices) sendActors(s, role);
    };
  }
  // The fight of --skills: rounds from the serving thread's last world entry on, sent by
  // the main loop.
  typedef std::chrono::steady_clock Clock;
  std::mutex fightLock;
  uint32_t fightRole = 0, fightRound = 0;
  Clock::time_point fightNext;
  const uint32_t kFightRounds = 100;
  const auto kFightPeriod = std::chrono::milliseconds(600);
  if (skills) {
    onWorldEntry = [say, &fightLock, &fightRole, &fightRound, &fightNext, first = onWorldEntry](tzt::GameServer& s,
                                                                                              uint32_t role) {
      if (first) first(s, role);
      std::lock_guard<std::mutex> lock(fightLock);
      fightRole = role;
      fightRound = 0;
      fightNext = Clock::now() + std::chrono::milliseconds(500);
      say("the hero of role " + std::to_string(role) + " fights the monster from now on");
    };
  }
  tzt::World demoWorld(server, say);
  if (world) demoWorld.Start();
  else tzt::InstallDemoAccount(server, say, onWorldEntry, sendHero);
  if (!server.Start(static_cast<uint16_t>(port))) {
    std::fprintf(stderr, "tzgameserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  uint16_t webPort = 8888;
  if (world) {
    if (!demoWorld.Web().Start()) {
      std::fprintf(stderr, "tzgameserver: the web host cannot listen on 127.0.0.1\n");
      return 1;
    }
    webPort = demoWorld.Web().Port();
    std::printf("server: web host on 127.0.0.1:%u\n", static_cast<unsigned>(webPort));
  }
  if (webToken != nullptr) {
    const mode_t old = umask(077);
    FILE* file = std::fopen(webToken, "wb");
    umask(old);
    const std::string& token = demoWorld.Web().Token();
    const bool written = file != nullptr && std::fwrite(token.data(), 1, token.size(), file) == token.size();
    if (file == nullptr || std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "tzgameserver: cannot write %s\n", webToken);
      return 1;
    }
  }
  if (slDat != nullptr) {
    FILE* file = std::fopen(slDat, "wb");
    if (file == nullptr) {
      std::fprintf(stderr, "tzgameserver: cannot write %s\n", slDat);
      return 1;
    }
    const std::string list =
        tzt::DemoServerList(server.Port(), static_cast<uint32_t>(ver), static_cast<uint32_t>(subVer), webPort);
    const bool written = std::fwrite(list.data(), 1, list.size(), file) == list.size();
    if (std::fclose(file) != 0 || !written) {
      std::fprintf(stderr, "tzgameserver: cannot write %s\n", slDat);
      return 1;
    }
  }
  std::printf("server: listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  const auto start = std::chrono::steady_clock::now();
  while (!g_Stop) {
    if (seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) break;
    if (skills) {
      std::lock_guard<std::mutex> lock(fightLock);
      if (fightRole != 0 && fightRound < kFightRounds && Clock::now() >= fightNext) {
        tzt::SendSkillRound(server, fightRole, fightRound);
        if (fightRound == 0) say("the hero strikes the monster (skill 1001, a skill area, damage)");
        ++fightRound;
        fightNext += kFightPeriod;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(skills ? 20 : 100));
  }
  demoWorld.Web().Stop();
  demoWorld.Stop();
  server.Stop();
  std::printf("server: stopped\n");
  return 0;
}
