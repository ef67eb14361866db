// Loopback throughput and round-trip latency of the completion-port TCP transport (both
// ends CRXNetwork_T sockets), and 8 connections at once carrying data both ways, each beside
// a peer of the same design written with asio: one 1024-byte receive outstanding per
// connection served from a 64 KiB read-ahead, completions on a pool of the same number of
// threads, each received block handed to the owner's queue under a mutex and a condition
// variable, each block sent as its own operation with the blocks queued meanwhile gathered
// into one write. A plain blocking socket pair of the C library is shown for reference.
// The threads that pump data are made once per benchmark, not per iteration.
#include <benchmark/benchmark.h>

#include <netinet/tcp.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <asio/buffer.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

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

// The processors the whole process kept busy while a benchmark's loop ran (all its
// threads' time over the real time), reported as the counter "cpus", and the context
// switches of all its threads per iteration, "switches" (less sensitive than time to the
// load of a shared machine).
class CpuMeter {
public:
  explicit CpuMeter(benchmark::State& state)
      : m_State(state), m_Cpu(Now(CLOCK_PROCESS_CPUTIME_ID)), m_Real(Now(CLOCK_MONOTONIC)), m_Switches(Switches()) {}
  // Called as the loop ends.
  void Stop() {
    const double real = Now(CLOCK_MONOTONIC) - m_Real;
    if (real > 0) m_State.counters["cpus"] = (Now(CLOCK_PROCESS_CPUTIME_ID) - m_Cpu) / real;
    if (m_State.iterations() > 0)
      m_State.counters["switches"] = static_cast<double>(Switches() - m_Switches) / static_cast<double>(m_State.iterations());
  }

private:
  static double Now(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
  }
  static long Switches() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
  }
  benchmark::State& m_State;
  double m_Cpu;
  double m_Real;
  long m_Switches;
};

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

// Threads made once that each run their own job once per round, so that an iteration
// measures the traffic and not thread starts (nor the fresh memory a new thread's first
// allocations take).
class Crew {
public:
  // Each job is one thread's part of a round; false: it failed.
  explicit Crew(std::vector<std::function<bool()>> jobs) : m_Jobs(std::move(jobs)) {
    for (size_t i = 0; i < m_Jobs.size(); ++i) m_Threads.emplace_back([this, i] { Run(i); });
  }
  ~Crew() {
    {
      std::lock_guard<std::mutex> guard(m_Lock);
      m_Stop = true;
    }
    m_Go.notify_all();
    for (std::thread& thread : m_Threads) thread.join();
  }
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // Runs every job once, each on its thread; false when one failed.
  bool Round() {
    std::unique_lock<std::mutex> guard(m_Lock);
    m_Left = m_Jobs.size();
    m_Failed = false;
    ++m_Round;
    m_Go.notify_all();
    m_Done.wait(guard, [&] { return m_Left == 0; });
    return !m_Failed;
  }

private:
  void Run(size_t i) {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock<std::mutex> guard(m_Lock);
        m_Go.wait(guard, [&] { return m_Stop || m_Round != seen; });
        if (m_Stop) return;
        seen = m_Round;
      }
      const bool ok = m_Jobs[i]();
      std::lock_guard<std::mutex> guard(m_Lock);
      if (!ok) m_Failed = true;
      if (--m_Left == 0) m_Done.notify_one();
    }
  }

  std::vector<std::function<bool()>> m_Jobs;
  std::vector<std::thread> m_Threads;
  std::mutex m_Lock;
  std::condition_variable m_Go;
  std::condition_variable m_Done;
  uint64_t m_Round = 0;
  size_t m_Left = 0;
  bool m_Failed = false;
  bool m_Stop = false;
};

// The peer written with asio (see the top of the file).
namespace peer {

using asio::ip::tcp;
const size_t kBlock = 1024;        // a block, as the transport's
const size_t kInbox = 64 * 1024;   // read-ahead of a connection, as the socket layer's
const size_t kGather = 64;         // blocks gathered into one write at most

struct Block {
  size_t len = 0;
  char data[kBlock];
};

class Conn {
public:
  explicit Conn(asio::io_context& io) : m_IO(io), m_Socket(io), m_Inbox(new char[kInbox]) {}
  ~Conn() {
    for (Block* b : m_Queue) delete b;
    for (Block* b : m_Taken) delete b;
    for (Block* b : m_Sends) delete b;
    for (Block* b : m_Writing) delete b;
    delete m_Fill;
  }
  Conn(const Conn&) = delete;
  Conn& operator=(const Conn&) = delete;

  tcp::socket& Socket() { return m_Socket; }
  // Connected: starts the receive chain.
  void Start() {
    m_Socket.set_option(tcp::no_delay(true));
    PostRecv();
  }

  // The owner's side (one thread). Places len bytes into blocks, sending each full one.
  void Send(const char* data, size_t len) {
    while (len > 0) {
      if (m_Fill == nullptr) m_Fill = new Block;
      const size_t n = std::min(kBlock - m_Fill->len, len);
      std::memcpy(m_Fill->data + m_Fill->len, data, n);
      m_Fill->len += n;
      data += n;
      len -= n;
      if (m_Fill->len == kBlock) {
        Post(m_Fill);
        m_Fill = nullptr;
      }
    }
  }
  // Sends the partly filled block.
  void End() {
    if (m_Fill != nullptr && m_Fill->len > 0) {
      Post(m_Fill);
      m_Fill = nullptr;
    }
  }
  // Gives back the blocks of the last call and returns those received since; open is
  // false once the connection closed.
  std::vector<Block*>& Recv(bool* open) {
    for (Block* b : m_Taken) delete b;
    m_Taken.clear();
    std::lock_guard<std::mutex> guard(m_QueueLock);
    m_Taken.swap(m_Queue);
    m_Ready.store(false, std::memory_order_relaxed);
    *open = !m_Closed;
    return m_Taken;
  }
  // Waits for a block: a short spin first when asked (as AwaitData), then the condition
  // variable, bounded as AwaitData's wait.
  void Await(bool spin) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(kSpinMicroseconds);
    while (spin) {
      for (int i = 0; i < 512; ++i) {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
      }
      if (m_Ready.load(std::memory_order_acquire)) return;
      if (std::chrono::steady_clock::now() >= until) break;
    }
    std::unique_lock<std::mutex> guard(m_QueueLock);
    m_Wake.wait_for(guard, std::chrono::milliseconds(1), [&] { return !m_Queue.empty() || m_Closed; });
  }

private:
  // The one receive outstanding: from the read-ahead while it holds bytes (completed on
  // the pool), else a read of all the stream holds into it.
  void PostRecv() {
    if (m_Held > 0) {
      asio::post(m_IO, [this] { Serve(); });
      return;
    }
    m_Socket.async_read_some(asio::buffer(m_Inbox.get(), kInbox), [this](const asio::error_code& error, size_t n) {
      if (error || n == 0) {
        Closed();
        return;
      }
      m_Head = 0;
      m_Held = n;
      Serve();
    });
  }
  void Serve() {
    Block* b = new Block;
    b->len = std::min(kBlock, m_Held);
    std::memcpy(b->data, m_Inbox.get() + m_Head, b->len);
    m_Head += b->len;
    m_Held -= b->len;
    Push(b);
    PostRecv();
  }
  void Push(Block* b) {
    std::lock_guard<std::mutex> guard(m_QueueLock);
    m_Queue.push_back(b);
    if (m_Queue.size() == 1) {
      m_Ready.store(true, std::memory_order_release);
      m_Wake.notify_one();
    }
  }
  void Closed() {
    std::lock_guard<std::mutex> guard(m_QueueLock);
    m_Closed = true;
    m_Wake.notify_one();
  }
  // Each block its own send; those queued while a write is under way go in the next one.
  void Post(Block* b) {
    m_FluxOut.fetch_add(static_cast<long>(b->len), std::memory_order_relaxed);
    std::lock_guard<std::mutex> guard(m_SendLock);
    m_Sends.push_back(b);
    if (!m_WriteBusy) {
      m_WriteBusy = true;
      StartWrite();
    }
  }
  void StartWrite() {  // under m_SendLock
    m_Gather.clear();
    while (!m_Sends.empty() && m_Writing.size() < kGather) {
      m_Writing.push_back(m_Sends.front());
      m_Gather.push_back(asio::buffer(m_Sends.front()->data, m_Sends.front()->len));
      m_Sends.pop_front();
    }
    asio::async_write(m_Socket, m_Gather, [this](const asio::error_code& error, size_t) {
      std::lock_guard<std::mutex> guard(m_SendLock);
      // Each block's send completes on its own, as the transport's do.
      for (Block* done : m_Writing) asio::post(m_IO, [this, done] { Sent(done); });
      m_Writing.clear();
      if (!error && !m_Sends.empty())
        StartWrite();
      else
        m_WriteBusy = false;
    });
  }
  void Sent(Block* b) {
    m_FluxOut.fetch_sub(static_cast<long>(b->len), std::memory_order_relaxed);
    delete b;
  }

  asio::io_context& m_IO;
  tcp::socket m_Socket;
  // Receive chain (one handler at a time).
  std::unique_ptr<char[]> m_Inbox;
  size_t m_Head = 0;
  size_t m_Held = 0;
  // The owner's queue.
  std::mutex m_QueueLock;
  std::condition_variable m_Wake;
  std::vector<Block*> m_Queue;
  std::vector<Block*> m_Taken;  // the owner's
  std::atomic<bool> m_Ready{false};
  bool m_Closed = false;
  // Sends.
  Block* m_Fill = nullptr;  // the owner's
  std::mutex m_SendLock;
  std::deque<Block*> m_Sends;
  std::vector<Block*> m_Writing;
  std::vector<asio::const_buffer> m_Gather;
  bool m_WriteBusy = false;
  std::atomic<long> m_FluxOut{0};  // bytes given to sends not completed yet
};

// A pool of threads running one io_context, and the connections made on it.
class Endpoint {
public:
  explicit Endpoint(size_t threads) : m_Work(asio::make_work_guard(m_IO)) {
    for (size_t i = 0; i < threads; ++i) m_Threads.emplace_back([this] { m_IO.run(); });
  }
  // Shuts every connection down and lets the pool finish what is under way.
  ~Endpoint() {
    for (auto& conn : m_Conns) {
      asio::error_code ignored;
      conn->Socket().shutdown(tcp::socket::shutdown_both, ignored);
    }
    m_Work.reset();
    for (std::thread& thread : m_Threads) thread.join();
  }
  // n connected pairs over loopback; false when one could not be made.
  bool Pairs(int n, std::vector<Conn*>* clients, std::vector<Conn*>* servers) {
    asio::error_code error;
    tcp::acceptor acceptor(m_IO, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    for (int i = 0; i < n; ++i) {
      m_Conns.emplace_back(new Conn(m_IO));
      Conn* client = m_Conns.back().get();
      m_Conns.emplace_back(new Conn(m_IO));
      Conn* server = m_Conns.back().get();
      client->Socket().connect(acceptor.local_endpoint(), error);
      if (!error) acceptor.accept(server->Socket(), error);
      if (error) return false;
      client->Start();
      server->Start();
      clients->push_back(client);
      servers->push_back(server);
    }
    return true;
  }

private:
  asio::io_context m_IO;
  asio::executor_work_guard<asio::io_context::executor_type> m_Work;
  std::vector<std::unique_ptr<Conn>> m_Conns;
  std::vector<std::thread> m_Threads;
};

// Receives on c until want bytes have come; false when the connection closed.
bool Drain(Conn* c, size_t want, bool spin = false) {
  size_t got = 0;
  while (got < want) {
    bool open = true;
    size_t n = 0;
    for (Block* b : c->Recv(&open)) n += b->len;
    if (!open) return false;
    got += n;
    if (n == 0) c->Await(spin);
  }
  return true;
}

}  // namespace peer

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
  CpuMeter meter(state);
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
  meter.Stop();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (kBulk / 1000 + 1) * 1000));
  pair.Close();
}
BENCHMARK(BM_T_Throughput)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same traffic through the asio peer, with as many pool threads (4).
void BM_Asio_Throughput(benchmark::State& state) {
  peer::Endpoint endpoint(4);
  std::vector<peer::Conn*> clients, servers;
  if (!endpoint.Pairs(1, &clients, &servers)) {
    state.SkipWithError("no connection");
    return;
  }
  peer::Conn* client = clients[0];
  std::string block(1000, 'x');
  CpuMeter meter(state);
  for (auto _ : state) {
    for (size_t sent = 0; sent < kBulk; sent += block.size()) {
      client->Send(&block[0], block.size());
      if ((sent / block.size()) % 16 == 15) client->End();
    }
    client->End();
    if (!peer::Drain(servers[0], kBulk / block.size() * block.size() + block.size())) {
      state.SkipWithError("closed");
      break;
    }
  }
  meter.Stop();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * (kBulk / 1000 + 1) * 1000));
}
BENCHMARK(BM_Asio_Throughput)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Plain_Throughput(benchmark::State& state) {
  PlainPair pair;
  if (!pair.Open()) {
    state.SkipWithError("no connection");
    return;
  }
  pair.StartSender();
  std::string buf(kBulk, '\0');
  CpuMeter meter(state);
  for (auto _ : state) {
    pair.AskRound();
    if (!PlainPair::RecvAll(pair.server, &buf[0], kBulk)) {
      state.SkipWithError("closed");
      break;
    }
  }
  meter.Stop();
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
  CpuMeter meter(state);
  for (auto _ : state) {
    pair.client->Send(&ping[0], kPing);
    pair.client->End();
    if (!Drain(pair.client, stuff, kPing, true)) {
      state.SkipWithError("closed");
      break;
    }
  }
  meter.Stop();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  pair.Close();
}
BENCHMARK(BM_T_RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same round trip through the asio peer (4 pool threads), its server side echoing as
// TPair's does.
void BM_Asio_RoundTrip(benchmark::State& state) {
  peer::Endpoint endpoint(4);
  std::vector<peer::Conn*> clients, servers;
  if (!endpoint.Pairs(1, &clients, &servers)) {
    state.SkipWithError("no connection");
    return;
  }
  peer::Conn* client = clients[0];
  peer::Conn* server = servers[0];
  std::atomic<bool> stop{false};
  std::thread echo([&] {
    while (!stop.load()) {
      bool open = true;
      std::vector<peer::Block*>& got = server->Recv(&open);
      if (!open) break;
      for (peer::Block* b : got) server->Send(b->data, b->len);
      if (!got.empty())
        server->End();
      else
        server->Await(true);
    }
  });
  std::string ping(kPing, 'p');
  CpuMeter meter(state);
  for (auto _ : state) {
    client->Send(&ping[0], kPing);
    client->End();
    if (!peer::Drain(client, kPing, true)) {
      state.SkipWithError("closed");
      break;
    }
  }
  meter.Stop();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  stop = true;
  echo.join();
}
BENCHMARK(BM_Asio_RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Plain_RoundTrip(benchmark::State& state) {
  PlainPair pair;
  if (!pair.Open()) {
    state.SkipWithError("no connection");
    return;
  }
  pair.StartEcho();
  char ping[kPing] = {};
  CpuMeter meter(state);
  for (auto _ : state) {
    if (!PlainPair::SendAll(pair.client, ping, kPing) || !PlainPair::RecvAll(pair.client, ping, kPing)) {
      state.SkipWithError("closed");
      break;
    }
  }
  meter.Stop();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
  pair.Close();
}
BENCHMARK(BM_Plain_RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 8 clients at once, both directions: each client sends kShare bytes to its server socket
// while that socket sends as much back; every byte of both directions is drained. One
// thread sends and one drains for each socket; they are made once.
const int kClients = 8;
const size_t kShare = kBulk / 1000 * 1000;  // bytes per client and direction

// Worker threads of an argument: 0 stands for as many as the game makes, 2 x processors + 2.
size_t WorkersOf(const benchmark::State& state) {
  return state.range(0) > 0 ? static_cast<size_t>(state.range(0)) : 2 * std::thread::hardware_concurrency() + 2;
}

void BM_T_ManyBothWays(benchmark::State& state) {
  CRXNetwork_T t;
  // The game's concurrency of 2 x processors.
  if (t.Init(static_cast<int>(2 * std::thread::hardware_concurrency()), static_cast<DWORD>(WorkersOf(state))) != 1) {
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
  if (ready) {
    std::vector<std::function<bool()>> jobs;
    for (int i = 0; i < kClients; ++i) {
      for (Sock* end : {clients[static_cast<size_t>(i)], servers[static_cast<size_t>(i)]}) {
        jobs.emplace_back([end, data = std::string(1000, 'x')]() mutable {
          for (size_t sent = 0; sent < kShare; sent += data.size()) end->Send(&data[0], static_cast<DWORD>(data.size()));
          return end->End() != 0;
        });
        jobs.emplace_back([end, stuff = std::make_shared<CRXNetwork_Stuff>()] { return Drain(end, *stuff, kShare); });
      }
    }
    {
      Crew crew(std::move(jobs));
      CpuMeter meter(state);
      for (auto _ : state) {
        if (!crew.Round()) {
          state.SkipWithError("closed");
          break;
        }
      }
      meter.Stop();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kShare * 2 * kClients));
  } else {
    state.SkipWithError("no connections");
  }
  for (Sock*& c : clients)
    if (c) t.Close(&c, 1);
  for (Sock*& s : servers) t.Close(&s, 1);
  if (listener) t.Close(&listener, 1);
}
BENCHMARK(BM_T_ManyBothWays)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same traffic through the asio peer with as many pool threads.
void BM_Asio_ManyBothWays(benchmark::State& state) {
  peer::Endpoint endpoint(WorkersOf(state));
  std::vector<peer::Conn*> clients, servers;
  if (!endpoint.Pairs(kClients, &clients, &servers)) {
    state.SkipWithError("no connections");
    return;
  }
  std::vector<std::function<bool()>> jobs;
  for (int i = 0; i < kClients; ++i) {
    for (peer::Conn* end : {clients[static_cast<size_t>(i)], servers[static_cast<size_t>(i)]}) {
      jobs.emplace_back([end, data = std::string(1000, 'x')] {
        for (size_t sent = 0; sent < kShare; sent += data.size()) end->Send(data.data(), data.size());
        end->End();
        return true;
      });
      jobs.emplace_back([end] { return peer::Drain(end, kShare); });
    }
  }
  Crew crew(std::move(jobs));
  CpuMeter meter(state);
  for (auto _ : state) {
    if (!crew.Round()) {
      state.SkipWithError("closed");
      break;
    }
  }
  meter.Stop();
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kShare * 2 * kClients));
}
BENCHMARK(BM_Asio_ManyBothWays)->Arg(1)->Arg(2)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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
  {
    std::vector<std::function<bool()>> jobs;
    for (auto& pair : pairs) {
      for (int fd : {pair->client, pair->server}) {
        jobs.emplace_back([fd, data = std::string(kShare, 'x')] { return PlainPair::SendAll(fd, data.data(), data.size()); });
        jobs.emplace_back([fd, data = std::string(kShare, '\0')]() mutable {
          return PlainPair::RecvAll(fd, &data[0], data.size());
        });
      }
    }
    Crew crew(std::move(jobs));
    CpuMeter meter(state);
    for (auto _ : state) {
      if (!crew.Round()) {
        state.SkipWithError("closed");
        break;
      }
    }
    meter.Stop();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kShare * 2 * kClients));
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
