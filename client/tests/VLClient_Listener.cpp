/*
 * Plays the server end of one loopback TCP connection: the constructor binds and listens, Accept
 * stores the peer, and Send and PeerClosed then work on that socket.
 */
#include "VLClient_Listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace vlt {

Listener::Listener() {
  m_nListen = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address;
  std::memset(&address, 0, sizeof(address));
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (m_nListen < 0 || bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(m_nListen, 4) != 0) {
    // The port stays 0 here, which tells a caller that set-up failed.
    return;
  }
  // Port 0 let the system choose, so the real number is read back.
  socklen_t length = sizeof(address);
  getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &length);
  m_nPort = ntohs(address.sin_port);
}

Listener::~Listener() {
  if (m_nPeer >= 0) close(m_nPeer);
  if (m_nListen >= 0) close(m_nListen);
}

bool Listener::Accept(double seconds) {
  pollfd fd{m_nListen, POLLIN, 0};
  if (poll(&fd, 1, static_cast<int>(seconds * 1000)) != 1) return false;
  m_nPeer = accept(m_nListen, nullptr, nullptr);
  return m_nPeer >= 0;
}

bool Listener::Send(const std::string& bytes) {
  // MSG_NOSIGNAL makes a closed peer a false result instead of a SIGPIPE.
  return m_nPeer >= 0 && send(m_nPeer, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

bool Listener::PeerClosed(double seconds) {
  if (m_nPeer < 0) return true;
  pollfd fd{m_nPeer, POLLIN, 0};
  const int waited = poll(&fd, 1, static_cast<int>(seconds * 1000));
  if (waited != 1) return false;
  char byte = 0;
  // Readable means data or an end: a waiting byte is consumed and gives false.
  return recv(m_nPeer, &byte, 1, MSG_DONTWAIT) <= 0;
}

}  // namespace vlt
