#pragma once
// A plain TCP peer on 127.0.0.1 for the client's connection tests (own file: POSIX sockets
// only, apart from the platform's Winsock headers).
#include <cstdint>
#include <string>

namespace vlt {

class Listener {
public:
  // Listens on an ephemeral port of 127.0.0.1.
  Listener();
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  int Port() const { return m_nPort; }
  // Accepts one connection within the time; false when none came.
  bool Accept(double seconds);
  bool Send(const std::string& bytes);
  // Whether the peer closed the connection within the time (end of stream or an error).
  bool PeerClosed(double seconds);

private:
  int m_nListen = -1;
  int m_nPeer = -1;
  int m_nPort = 0;
};

}  // namespace vlt
