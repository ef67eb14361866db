#pragma once
// The static services of the network library that come before and around any socket:
// starting and stopping Windows Sockets, resolving a host name to IPv4 addresses in dotted
// text, and converting between that text with a port and a sockaddr_in. IPv4 only; a
// sockaddr_in holds its port and address in network byte order. Nothing here throws.
#include <string>
#include <vector>

#include <winsock2.h>

class CRXNetwork {
public:
  // Starts Windows Sockets 2.2. 1 on success, 0 on failure.
  static int Init();
  // Stops Windows Sockets (one call per successful Init).
  static void Quit();
  // Empties addresses, then fills it with the IPv4 addresses of name as dotted text in the
  // resolver's order: a dotted address is its own only entry, a name that does not resolve
  // leaves the list empty. Blocks while the name service answers; thread-safe.
  static void Resolve(char* name, std::vector<std::string>* addresses);
  // Family AF_INET, the address of ip in dotted text (INADDR_ANY when ip is null,
  // INADDR_NONE when it is no dotted address) and the port, in network byte order. The
  // rest of addr is left as it was.
  static void IPPort2Addr(const char* ip, u_short port, sockaddr_in* addr);
  // Writes the port in host byte order to *port and returns the address as dotted text, in
  // a buffer of the calling thread valid until its next such conversion.
  static char* Addr2IPPort(sockaddr_in* addr, u_short* port);
  // A key for an address and port: bits 32..63 the address field as stored (network byte
  // order), bits 0..15 the port field as stored, bits 16..31 zero.
  static __int64 Addr2Int64(sockaddr_in* addr);
};
