// Loopback throughput and round-trip latency of the completion-port TCP transport (both
// ends CRXNetwork_T sockets), beside a plain blocking socket pair of the C library.
#include <benchmark/benchmark.h>

#include <netinet/tcp.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "RXNetwork.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Socket.h"

namespace {

typedef CRXNetwork_T_Socket Sock;
const size_t kBulk = 1u << 20;  // bytes per throughput round
const size_t kPing = 64;        // bytes per round trip

sockaddr_in Loopback(u_short port) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof addr);
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  return addr;
}

// Receives on s until want bytes have come; false when the socket closed.
bool Drain(Sock* s, CRXNetwork_Stuff& stuff, size_t want) {
  size_t got = 0;
  while (got < want) {
    if (!s->Recv(&stuff)) return false;
    got += stuff.m_dwTotal;
    if (stuff.m_dwTotal == 0) std::this_thread::yield();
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
          std::this_thread::yield();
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
    if (!Drain(pair.client, stuff, kPing)) {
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
