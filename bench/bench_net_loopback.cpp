// Loopback throughput and round-trip latency of the completion-port TCP transport (both
// ends CRXNetwork_T sockets), beside a plain blocking socket pair of the C library; and 8
// connections at once carrying data both ways, beside 8 plain pairs doing the same.
#include <benchmark/benchmark.h>

#include <netinet/tcp.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RXNetwork.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Stuff.h"
#include "RXKernel_Double.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Dg.h"
#include "RXNetwork_T_Socket.h"

namespace {

typedef CRXNetwork_T_Socket Sock;
const size_t kBulk = 1u << 20;  // bytes per throughput round
const size_t kPing = 64;        // bytes per round trip
#ifndef SPIN
#define SPIN 5
#endif
// Spin before waiting on an empty socket. Kept short: an answer on loopback takes tens of
// microseconds through the workers, so a longer spin mostly takes a processor away from
// them (measured: 20 us gave a slower round trip than 5 us or none).
const int kSpinMicroseconds = SPIN;

sockaddr_in Loopback(u_short port) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof addr);
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  return addr;
}

// The data-ready event of a socket's received-block queue, set by each push of a worker.
struct ReadyEvent : CRXKernel_Double<CRXNetwork_T_Dg*> {
  static HANDLE Of(Sock* s) { return (s->m_Recvs.*(&ReadyEvent::m_hEvent))[0]; }
};

// Waits for s to have received something: a short spin (the answer to what was just sent
// often comes within it), then a wait on the data-ready event, bounded so that a socket
// closed meanwhile is noticed. The transport has no blocking receive (the game polls it
// once a frame); polling Recv in a loop would fight the workers for its locks, and a
// yield on a loaded machine can give the processor away for a whole time slice.
void AwaitData(Sock* s, bool spin) {
  HANDLE ready = ReadyEvent::Of(s);
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicroseconds);
  while (spin) {
    // Each look takes the process's lock of waitable objects, which the workers' pushes
    // need too: look only every few microseconds.
    for (int i = 0; i < 512; ++i) {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (WaitForSingleObject(ready, 0) == WAIT_OBJECT_0) return;
    if (std::chrono::steady_clock::now() >= until) break;
  }
  WaitForSingleObject(ready, 1);
}

// Receives on s until want bytes have come; false when the socket closed. spin: for a
// round trip, where one thread waits and the answer comes within microseconds; bulk
// traffic leaves the processors to the workers.
bool Drain(Sock* s, CRXNetwork_Stuff& stuff, size_t want, bool spin = false) {
  size_t got = 0;
  while (got < want) {
    if (!s->Recv(&stuff)) return false;
    got += stuff.m_dwTotal;
    if (stuff.m_dwTotal == 0) AwaitData(s, spin);
  }
  return true;
}

// An endpoint with one connected pair of its sockets.
struct TPair {
  CRXNetwork_T t;
  Sock* listener = nullptr;
  Sock* client = nullptr;
  Sock* server = nullptr;
  std::atomic<bool> stop{false};
  std::thread echo;

  bool Open() {
    if (t.Init(4, 4) != 1) return false;
    sockaddr_in any = Loopback(0);
    listener = t.Listen(&any);
    if (listener == nullptr) return false;
    sockaddr_in addr = Loopback(listener->m_wLocalPort);
    client = t.Connect(&addr);
    if (client == nullptr) return false;
    for (int i = 0; i < 100000 && server == nullptr; ++i) {
      CRXKernel_Vector<Sock*>* batch = listener->Accepts();
      if (batch->Size() > 0) server = (*batch)[0];
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    for (int i = 0; i < 100000 && client->State() == Sock::S_CONNECTING; ++i)
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    return server != nullptr && client->State() == Sock::S_ESTABLISHED;
  }
  // The server side sends back whatever it receives.
  void StartEcho() {
    echo = std::thread([this] {
      CRXNetwork_Stuff stuff;
      while (!stop.load()) {
        if (!server->Recv(&stuff)) break;
        for (DWORD i = 0; i < stuff.m_Dgs.Size(); ++i)
          server->Send(stuff.m_Dgs[i]->Data(), stuff.m_Dgs[i]->DataLen());
        if (stuff.m_dwTotal > 0)
          server->End();
        else
          AwaitData(server, true);
      }
    });
  }
  void Close() {
    stop = true;
    if (echo.joinable()) echo.join();
    t.Close(&server, 1);
    t.Close(&client, 1);
    t.Close(&listener, 1);
  }
};

// A plain blocking TCP pair of the C library, with a helper thread.
struct PlainPair {
  int client = -1;
  int server = -1;
  std::thread helper;
  std::mutex lock;
  std::condition_variable wake;
  int rounds = 0;
  bool stop = false;

  bool Open() {
    const int listener = ::socket(AF_INET, static_cast<int>(SOCK_STREAM), 0);
    sockaddr_in addr = Loopback(0);
    socklen_t len = sizeof addr;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return false;
    client = ::socket(AF_INET, static_cast<int>(SOCK_STREAM), 0);
    if (::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return false;
    server = ::accept(listener, nullptr, nullptr);
    ::close(listener);
    const int on = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return server >= 0;
  }
  static bool SendAll(int fd, const char* data, size_t n) {
    while (n > 0) {
      const ssize_t sent = ::send(fd, data, n, 0);
      if (sent <= 0) return false;
      data += sent;
      n -= static_cast<size_t>(sent);
    }
    return true;
  }
  static bool RecvAll(int fd, char* data, size_t n) {
    while (n > 0) {
      const ssize_t got = ::recv(fd, data, n, 0);
      if (got <= 0) return false;
      data += got;
      n -= static_cast<size_t>(got);
    }
    return true;
  }
  // The helper sends kBulk bytes from the client for each round asked for.
  void StartSender() {
    helper = std::thread([this] {
      std::string bulk(kBulk, 'x');
      for (;;) {
        std::unique_lock<std::mutex> guard(lock);
        wake.wait(guard, [&] { return stop || rounds > 0; });
        if (stop) return;
        --rounds;
        guard.unlock();
        SendAll(client, bulk.data(), bulk.size());
      }
    });
  }
  void AskRound() {
    std::lock_guard<std::mutex> guard(lock);
    ++rounds;
    wake.notify_one();
  }
  // The helper sends back what the server receives.
  void StartEcho() {
    helper = std::thread([this] {
      char buf[4096];
      for (;;) {
        const ssize_t got = ::recv(server, buf, sizeof buf, 0);
        if (got <= 0 || !SendAll(server, buf, static_cast<size_t>(got))) return;
      }
    });
  }
  void Close() {
    {
      std::lock_guard<std::mutex> guard(lock);
      stop = true;
      wake.notify_one();
    }
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
    if (helper.joinable()) helper.join();
    ::close(client);
    ::close(server);
  }
};

void BM_T_Throughput(benchmark::State& state) {
  TPair pair;
  if (!pair.Open()) {
    state.SkipWithError("no connection");
    pair.Close();
    return;
  }
  std::string block(1000, 'x');
  CRXNetwork_Stuff stuff;
  for (auto _ : state) {
    for (size_t sent = 0; sent < kBulk; sent += block.size()) {
      pair.client->Send(&block[0], static_cast<DWORD>(block.size()));
      if ((sent / block.size()) % 16 == 15) pair.client->End();
    }
    pair.client->End();
    if (!Drain(pair.server, stuff, kBulk / block.size() * block.size() + block.size())) {
      state.SkipWithError("closed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (kBulk / 1000 + 1) * 1000));
  pair.Close();
}
BENCHMARK(BM_T_Throughput)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Plain_Throughput(benchmark::State& state) {
  PlainPair pair;
  if (!pair.Open()) {
    state.SkipWithError("no connection");
    return;
  }
  pair.StartSender();
  std::string buf(kBulk, '\0');
  for (auto _ : state) {
    pair.AskRound();
    if (!PlainPair::RecvAll(pair.server, &buf[0], kBulk)) {
      state.SkipWithError("closed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBulk));
  pair.Close();
}
BENCHMARK(BM_Plain_Throughput)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_T_RoundTrip(benchmark::State& state) {
  TPair pair;
  if (!pair.Open()) {
    state.SkipWithError("no connection");
    pair.Close();
    return;
  }
  pair.StartEcho();
  std::string ping(kPing, 'p');
  CRXNetwork_Stuff stuff;
  for (auto _ : state) {
    pair.client->Send(&ping[0], kPing);
    pair.client->End();
    if (!Drain(pair.client, stuff, kPing, true)) {
      state.SkipWithError("closed");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  pair.Close();
}
BENCHMARK(BM_T_RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Plain_RoundTrip(benchmark::State& state) {
  PlainPair pair;
  if (!pair.Open()) {
    state.SkipWithError("no connection");
    return;
  }
  pair.StartEcho();
  char ping[kPing] = {};
  for (auto _ : state) {
    if (!PlainPair::SendAll(pair.client, ping, kPing) || !PlainPair::RecvAll(pair.client, ping, kPing)) {
      state.SkipWithError("closed");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  pair.Close();
}
BENCHMARK(BM_Plain_RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 8 clients at once, both directions: each client sends kShare bytes to its server socket
// while that socket sends as much back; every byte of both directions is drained.
const int kClients = 8;
const size_t kShare = kBulk / 1000 * 1000;  // bytes per client and direction

void BM_T_ManyBothWays(benchmark::State& state) {
  CRXNetwork_T t;
  // Argument: worker threads (0: as the game makes them, 2 x processors + 2), with the
  // game's concurrency of 2 x processors.
  const DWORD workers = state.range(0) > 0 ? static_cast<DWORD>(state.range(0)) : 2 * std::thread::hardware_concurrency() + 2;
  if (t.Init(static_cast<int>(2 * std::thread::hardware_concurrency()), workers) != 1) {
    state.SkipWithError("no endpoint");
    return;
  }
  sockaddr_in any = Loopback(0);
  Sock* listener = t.Listen(&any);
  std::vector<Sock*> clients, servers;
  if (listener != nullptr) {
    sockaddr_in addr = Loopback(listener->m_wLocalPort);
    for (int i = 0; i < kClients; ++i) clients.push_back(t.Connect(&addr));
    for (int i = 0; i < 100000 && servers.size() < clients.size(); ++i) {
      CRXKernel_Vector<Sock*>* batch = listener->Accepts();
      for (DWORD k = 0; k < batch->Size(); ++k) servers.push_back((*batch)[k]);
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
  bool ready = listener != nullptr && servers.size() == static_cast<size_t>(kClients);
  for (Sock* c : clients) ready = ready && c != nullptr;
  for (int i = 0; ready && i < 100000; ++i) {
    bool connecting = false;
    for (Sock* c : clients) connecting = connecting || c->State() == Sock::S_CONNECTING;
    if (!connecting) break;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  const size_t share = kShare;
  std::string block(1000, 'x');
  if (ready) {
    for (auto _ : state) {
      std::vector<std::thread> pumps;
      std::atomic<bool> failed{false};
      for (int i = 0; i < kClients; ++i) {
        for (Sock* from : {clients[static_cast<size_t>(i)], servers[static_cast<size_t>(i)]}) {
          pumps.emplace_back([&, from] {
            std::string data = block;
            for (size_t sent = 0; sent < share; sent += data.size()) from->Send(&data[0], static_cast<DWORD>(data.size()));
            from->End();
          });
        }
      }
      for (int i = 0; i < kClients; ++i) {
        for (Sock* to : {servers[static_cast<size_t>(i)], clients[static_cast<size_t>(i)]}) {
          pumps.emplace_back([&, to] {
            CRXNetwork_Stuff stuff;
            if (!Drain(to, stuff, share)) failed = true;
          });
        }
      }
      for (std::thread& pump : pumps) pump.join();
      if (failed) {
        state.SkipWithError("closed");
        break;
      }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * share * 2 * kClients));
  } else {
    state.SkipWithError("no connections");
  }
  for (Sock*& c : clients)
    if (c) t.Close(&c, 1);
  for (Sock*& s : servers) t.Close(&s, 1);
  if (listener) t.Close(&listener, 1);
}
BENCHMARK(BM_T_ManyBothWays)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same traffic over 8 plain blocking socket pairs, one thread per direction.
void BM_Plain_ManyBothWays(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainPair>> pairs;
  for (int i = 0; i < kClients; ++i) {
    pairs.emplace_back(new PlainPair);
    if (!pairs.back()->Open()) {
      state.SkipWithError("no connection");
      return;
    }
  }
  const size_t share = kShare;
  for (auto _ : state) {
    std::vector<std::thread> pumps;
    for (auto& pair : pairs) {
      for (int fd : {pair->client, pair->server}) {
        pumps.emplace_back([fd, share] {
          std::string data(share, 'x');
          PlainPair::SendAll(fd, data.data(), data.size());
        });
        pumps.emplace_back([fd, share] {
          std::string data(share, '\0');
          PlainPair::RecvAll(fd, &data[0], data.size());
        });
      }
    }
    for (std::thread& pump : pumps) pump.join();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * share * 2 * kClients));
  for (auto& pair : pairs) pair->Close();
}
BENCHMARK(BM_Plain_ManyBothWays)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (CRXNetwork::Init() != 1) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CRXNetwork::Quit();
  return 0;
}
