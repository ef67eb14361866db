// tzgameserver: the scripted game server of the client's demo, on 127.0.0.1.
//   tzgameserver [--port N] [--sl-dat FILE] [--seconds S]
// Serves the demo account (any account logs in, the password "wrong" is refused; roles
// are created, deleted and selected, a selection enters map 1), prints each request, and
// with --sl-dat writes a server list whose one server points at it. Runs until it is
// interrupted or S seconds have passed.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "TestGameServer.h"

static volatile sig_atomic_t g_Stop = 0;
static void OnSignal(int) { g_Stop = 1; }

int main(int argc, char** argv) {
  int port = 0;
  int seconds = 0;
  const char* slDat = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) port = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--sl-dat") == 0 && i + 1 < argc) slDat = argv[++i];
    else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atoi(argv[++i]);
    else {
      std::fprintf(stderr, "usage: tzgameserver [--port N] [--sl-dat FILE] [--seconds S]\n");
      return 2;
    }
  }
  if (port < 0 || port > 65535) {
    std::fprintf(stderr, "tzgameserver: bad port\n");
    return 2;
  }
  tzt::GameServer server;
  tzt::InstallDemoAccount(server, [](const std::string& text) {
    std::printf("server: %s\n", text.c_str());
    std::fflush(stdout);
  });
  if (!server.Start(static_cast<uint16_t>(port))) {
    std::fprintf(stderr, "tzgameserver: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  if (slDat != nullptr) {
    FILE* file = std::fopen(slDat, "wb");
    if (file == nullptr) {
      std::fprintf(stderr, "tzgameserver: cannot write %s\n", slDat);
      return 1;
    }
    std::fprintf(file,
                 "<ServerList><GS><ID>1</ID><GSID>2</GSID><IP>127.0.0.1</IP><Port>%u</Port>"
                 "<FuncServer>127.0.0.1</FuncServer><WebPort>8888</WebPort><State>0</State>"
                 "<ShowType>0</ShowType><Type>0</Type><Weight>0</Weight></GS>"
                 "<Server><ID>1</ID><Name>Demo</Name><GS>1</GS></Server></ServerList>\n",
                 static_cast<unsigned>(server.Port()));
    std::fclose(file);
  }
  std::printf("server: listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
  std::fflush(stdout);
  signal(SIGINT, OnSignal);
  signal(SIGTERM, OnSignal);
  const auto start = std::chrono::steady_clock::now();
  while (!g_Stop) {
    if (seconds > 0 && std::chrono::steady_clock::now() - start > std::chrono::seconds(seconds)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  server.Stop();
  std::printf("server: stopped\n");
  return 0;
}
