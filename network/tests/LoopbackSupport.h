#pragma once
// A plain blocking peer for the network library's loopback tests, over the platform's
// Winsock layer, and waits on conditions with generous limits.
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include <winsock2.h>

namespace tznt {

// Polls cond until it holds or ms milliseconds have passed; the result of the last check.
template <class Cond>
bool WaitUntil(Cond cond, int ms = 60000) {
  const auto start = std::chrono::steady_clock::now();
  const auto limit = start + std::chrono::milliseconds(ms);
  while (!cond()) {
    const auto now = std::chrono::steady_clock::now();
    if (now > limit) return cond();
    if (now - start < std::chrono::milliseconds(2))
      std::this_thread::yield();
    else
      std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

inline sockaddr_in Loopback(u_short port) {
  sockaddr_in addr;
  std::memset(&addr, 0, sizeof addr);
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  return addr;
}

inline void SetTimeouts(SOCKET s, DWORD ms) {
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
  setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
}

// A listening blocking socket on 127.0.0.1 with a free port; calls time out after 10 s.
class PeerListener {
public:
  PeerListener() {
    m_Socket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr = Loopback(0);
    if (m_Socket == INVALID_SOCKET || bind(m_Socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(m_Socket, SOMAXCONN) != 0)
      return;
    int len = sizeof addr;
    getsockname(m_Socket, reinterpret_cast<sockaddr*>(&addr), &len);
    m_wPort = ntohs(addr.sin_port);
    SetTimeouts(m_Socket, 10000);
  }
  ~PeerListener() {
    if (m_Socket != INVALID_SOCKET) closesocket(m_Socket);
  }
  PeerListener(const PeerListener&) = delete;
  PeerListener& operator=(const PeerListener&) = delete;

  bool Ok() const { return m_wPort != 0; }
  sockaddr_in Addr() const { return Loopback(m_wPort); }
  // The next connection, with 10-second time-outs, or INVALID_SOCKET.
  SOCKET Accept() {
    SOCKET s = accept(m_Socket, nullptr, nullptr);
    if (s != INVALID_SOCKET) SetTimeouts(s, 10000);
    return s;
  }

  SOCKET m_Socket = INVALID_SOCKET;
  u_short m_wPort = 0;
};

// Exactly n bytes from s, or fewer when the peer closed or a call failed or timed out.
inline std::string RecvExactly(SOCKET s, size_t n) {
  std::string out;
  char buf[4096];
  while (out.size() < n) {
    const size_t want = n - out.size() < sizeof buf ? n - out.size() : sizeof buf;
    const int got = recv(s, buf, static_cast<int>(want), 0);
    if (got <= 0) break;
    out.append(buf, static_cast<size_t>(got));
  }
  return out;
}

inline bool SendAll(SOCKET s, const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    const int sent = send(s, bytes.data() + at, static_cast<int>(bytes.size() - at), 0);
    if (sent <= 0) return false;
    at += static_cast<size_t>(sent);
  }
  return true;
}

// A pattern of n bytes starting at seed.
inline std::string Pattern(size_t n, unsigned seed) {
  std::string out(n, '\0');
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>((seed + i * 7) & 0xFF);
  return out;
}

}  // namespace tznt
