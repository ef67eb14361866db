#pragma once
// A UDP relay on 127.0.0.1 that stands between two reliable-UDP endpoints and loses,
// duplicates and reorders their datagrams, by script or at random, and records every
// datagram it saw.
//
// The relay forwards the datagrams of its target to the latest other sender (the
// "client"), and everything else to the target: the client connects to Addr() in place of
// the target. Direction 0 is client to target, 1 target to client. Header-only, so that a
// benchmark can use it as well as the tests.
#include <winsock2.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace tzt {

class LossyUdp {
public:
  // One datagram as the relay saw it; the header fields are those of the reliable-UDP
  // datagram (zero when it is shorter than a header).
  struct Seen {
    int dir = 0;
    uint32_t id = 0;
    uint32_t number = 0;
    uint32_t type = 0;
    uint32_t value = 0;
    uint32_t ack = 0;  // the payload word of an acknowledgement
    int length = 0;
  };
  enum Action {
    PASS,       // forwarded once
    DROP,       // lost
    DUPLICATE,  // forwarded twice
    HOLD,       // forwarded after the next datagram in the same direction (or when traffic pauses)
  };
  typedef std::function<Action(const Seen&)> Policy;

  explicit LossyUdp(const sockaddr_in& target) : m_Target(target) {
    std::memset(&m_Client, 0, sizeof m_Client);
    m_Socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in local = Loopback(0);
    if (m_Socket == INVALID_SOCKET || bind(m_Socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return;
    int len = sizeof local;
    getsockname(m_Socket, reinterpret_cast<sockaddr*>(&local), &len);
    m_wPort = ntohs(local.sin_port);
    const DWORD timeout = 2;
    setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    const int buffer = 4 << 20;
    setsockopt(m_Socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer);
    setsockopt(m_Socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer);
    m_Thread = std::thread([this] { Run(); });
  }
  ~LossyUdp() {
    m_bStop = true;
    if (m_Thread.joinable()) m_Thread.join();
    if (m_Socket != INVALID_SOCKET) closesocket(m_Socket);
  }
  LossyUdp(const LossyUdp&) = delete;
  LossyUdp& operator=(const LossyUdp&) = delete;

  static sockaddr_in Loopback(u_short port) {
    sockaddr_in addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
  }

  bool Ok() const { return m_wPort != 0; }
  sockaddr_in Addr() const { return Loopback(m_wPort); }

  // A scripted policy (null: pass everything). Replaces any random loss.
  void SetPolicy(Policy policy) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Policy = std::move(policy);
  }
  // Random loss, duplication and reordering, each a probability per datagram, from a seeded
  // generator.
  void SetRandom(double drop, double duplicate, double hold, unsigned seed) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto random = std::make_shared<std::mt19937>(seed);
    m_Policy = [=](const Seen&) {
      const double x = std::uniform_real_distribution<double>(0.0, 1.0)(*random);
      if (x < drop) return DROP;
      if (x < drop + duplicate) return DUPLICATE;
      if (x < drop + duplicate + hold) return HOLD;
      return PASS;
    };
  }

  // Whether datagrams are recorded (on at start; a long run turns it off).
  void SetLogging(bool on) { m_bLog = on; }

  std::vector<Seen> Log() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Log;
  }
  void ClearLog() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Log.clear();
  }
  // Datagrams seen so far that match.
  size_t Count(const std::function<bool(const Seen&)>& match) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    size_t n = 0;
    for (const Seen& s : m_Log)
      if (match(s)) ++n;
    return n;
  }
  // Waits until at least n datagrams that match were seen; false after ms milliseconds.
  bool WaitCount(const std::function<bool(const Seen&)>& match, size_t n, int ms = 60000) {
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Seen.wait_for(lock, std::chrono::milliseconds(ms), [&] {
      size_t count = 0;
      for (const Seen& s : m_Log)
        if (match(s)) ++count;
      return count >= n;
    });
  }
  // Datagrams forwarded so far (a pause in traffic shows as no change).
  uint64_t Forwarded() const { return m_Forwarded.load(); }

private:
  struct Held {
    std::string bytes;
    sockaddr_in to;
  };

  static uint32_t Word(const char* p) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
  }

  static bool Same(const sockaddr_in& a, const sockaddr_in& b) {
    return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
  }

  void Forward(const std::string& bytes, const sockaddr_in& to) {
    sendto(m_Socket, bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
    ++m_Forwarded;
  }

  void Flush(std::deque<Held>& held) {
    while (!held.empty()) {
      Forward(held.front().bytes, held.front().to);
      held.pop_front();
    }
  }

  void Run() {
    std::deque<Held> held[2];
    char buf[2048];
    while (!m_bStop) {
      sockaddr_in from;
      int fromLen = sizeof from;
      const int got = recvfrom(m_Socket, buf, static_cast<int>(sizeof buf), 0, reinterpret_cast<sockaddr*>(&from),
                               &fromLen);
      if (got == SOCKET_ERROR) {
        Flush(held[0]);  // traffic paused: what was held back goes now
        Flush(held[1]);
        continue;
      }
      Seen seen;
      seen.length = got;
      seen.dir = Same(from, m_Target) ? 1 : 0;
      if (seen.dir == 0) m_Client = from;
      if (got >= 12) {
        seen.id = Word(buf);
        seen.number = Word(buf + 4);
        seen.type = Word(buf + 8) >> 29;
        seen.value = Word(buf + 8) & 0x1FFFFFFF;
      }
      if (got >= 16) seen.ack = Word(buf + 12);
      Action action = PASS;
      {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Policy) action = m_Policy(seen);
        if (m_bLog) m_Log.push_back(seen);
      }
      m_Seen.notify_all();
      const sockaddr_in to = seen.dir == 0 ? m_Target : m_Client;
      if (seen.dir == 1 && m_Client.sin_port == 0) continue;  // nobody to hand it to yet
      const std::string bytes(buf, static_cast<size_t>(got));
      switch (action) {
        case DROP:
          break;
        case HOLD:
          held[seen.dir].push_back(Held{bytes, to});
          break;
        case DUPLICATE:
          Forward(bytes, to);
          Forward(bytes, to);
          Flush(held[seen.dir]);
          break;
        case PASS:
          Forward(bytes, to);
          Flush(held[seen.dir]);
          break;
      }
    }
  }

  SOCKET m_Socket = INVALID_SOCKET;
  u_short m_wPort = 0;
  sockaddr_in m_Target;
  sockaddr_in m_Client;  // relay thread only
  std::mutex m_Mutex;
  std::condition_variable m_Seen;
  Policy m_Policy;
  std::vector<Seen> m_Log;
  std::atomic<bool> m_bStop{false};
  std::atomic<bool> m_bLog{true};
  std::atomic<uint64_t> m_Forwarded{0};
  std::thread m_Thread;
};

}  // namespace tzt
