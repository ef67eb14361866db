// tzmirror: serves folders over HTTP on 127.0.0.1, as the updater's mirrors in the demo.
//
//   tzmirror <port-file> <prefix>=<folder>... [--fail-first SUFFIX]... [--rate BYTES] [--seconds N]
//
// Listens on a free port and writes it to the port file once serving. --fail-first makes
// the first request whose path ends with SUFFIX answer 503; --rate sends bodies at about
// that many bytes per second. It stops after N seconds
// (default 120) or on SIGINT/SIGTERM.
#include <signal.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "TestHttpServer.h"

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::printf("usage: tzmirror <port-file> <prefix>=<folder>... [--fail-first SUFFIX]... [--rate BYTES] [--seconds N]\n");
    return 0;
  }
  if (argc < 3 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: tzmirror <port-file> <prefix>=<folder>... [--fail-first SUFFIX]... [--rate BYTES] [--seconds N]\n");
    return 2;
  }
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  tzt::HttpServer server;
  long seconds = 120;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--fail-first" && i + 1 < argc) {
      server.FailNext(argv[++i], 1, 503);
    } else if (a == "--rate" && i + 1 < argc) {
      server.SetRate(static_cast<size_t>(std::strtoull(argv[++i], nullptr, 10)));
    } else if (a == "--seconds" && i + 1 < argc) {
      seconds = std::strtol(argv[++i], nullptr, 10);
    } else if (a.find('=') != std::string::npos && a[0] == '/') {
      server.SetRoot(a.substr(0, a.find('=')), a.substr(a.find('=') + 1));
    } else {
      std::fprintf(stderr, "tzmirror: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (!server.Start()) {
    std::fprintf(stderr, "tzmirror: cannot listen on 127.0.0.1\n");
    return 1;
  }
  const std::string tmp = std::string(argv[1]) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f || std::fprintf(f, "%u\n", server.Port()) < 0 || std::fclose(f) != 0 || std::rename(tmp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "tzmirror: cannot write %s\n", argv[1]);
    return 1;
  }
  timespec wait{seconds > 0 ? seconds : 120, 0};
  sigtimedwait(&stop, nullptr, &wait);
  server.Stop();
  for (const std::string& r : server.Requests()) std::fprintf(stderr, "tzmirror %u: GET %s\n", server.Port(), r.c_str());
  return 0;
}
