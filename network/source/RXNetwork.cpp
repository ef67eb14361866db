/*
 * Starts and stops Windows Sockets and translates between host names, dotted IPv4 text and
 * sockaddr_in. The functions keep no state of their own.
 */
#include "RXNetwork.h"

#include <cstdio>
#include <cstring>

#include <ws2tcpip.h>

int CRXNetwork::Init() {
  WSADATA data;
  return WSAStartup(0x0202, &data) == 0 ? 1 : 0;
}

void CRXNetwork::Quit() { WSACleanup(); }

void CRXNetwork::Resolve(char* name, std::vector<std::string>* addresses) {
  if (addresses == nullptr) return;
  addresses->clear();
  if (name == nullptr) return;
  if (inet_addr(name) != INADDR_NONE) {
    addresses->push_back(name);
    return;
  }
  // getaddrinfo is thread-safe; one stream entry per address keeps the answer's order
  // without the repeats of other socket types.
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* answer = nullptr;
  if (getaddrinfo(name, nullptr, &hints, &answer) != 0) return;
  for (addrinfo* a = answer; a != nullptr; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
    const unsigned char* b =
        reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr);
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    addresses->push_back(text);
  }
  freeaddrinfo(answer);
}

void CRXNetwork::IPPort2Addr(const char* ip, u_short port, sockaddr_in* addr) {
  addr->sin_family = AF_INET;
  addr->sin_addr.s_addr = ip != nullptr ? inet_addr(ip) : htonl(INADDR_ANY);
  addr->sin_port = htons(port);
}

char* CRXNetwork::Addr2IPPort(sockaddr_in* addr, u_short* port) {
  *port = ntohs(addr->sin_port);
  return inet_ntoa(addr->sin_addr);
}

__int64 CRXNetwork::Addr2Int64(sockaddr_in* addr) {
  const uint64_t ip = addr->sin_addr.s_addr;
  const uint64_t port = addr->sin_port;
  return static_cast<__int64>((ip << 32) | port);
}
