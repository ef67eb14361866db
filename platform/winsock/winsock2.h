#pragma once
// Windows Sockets 2 over BSD sockets. What holds everywhere in this layer:
//
// - SOCKET is an integer handle of this layer, never the file descriptor: values are
//   counted up (by 4, from 0x2000000) and never handed out twice while the process could
//   still hold the old one, so a closed SOCKET is found stale (WSAENOTSOCK), not mistaken
//   for a newer socket. Values fit in 32 bits. INVALID_SOCKET is ~0.
// - Address types, byte-order helpers, inet_addr / inet_ntoa (a per-thread buffer),
//   getaddrinfo and the option constants (SOL_SOCKET, SO_*, IPPROTO_*, TCP_NODELAY,
//   SOMAXCONN, FIONBIO) are Linux's own. sockaddr_in's address is `sin_addr.s_addr`; the
//   Windows spelling `sin_addr.S_un.S_addr` does not exist here.
// - Errors are Windows numbers (WSAEWOULDBLOCK 10035, ...), kept per thread in the same
//   slot as GetLastError: WSAGetLastError() == GetLastError().
// - Calls other than the byte-order and text helpers need WSAStartup (else
//   WSANOTINITIALISED). The last WSACleanup closes every socket still open (their pending
//   operations complete as aborted) and joins the layer's thread; so does process exit.
// - Blocking calls (send, recv, sendto, recvfrom, connect, accept on a socket without
//   FIONBIO) block as on Windows, honour SO_RCVTIMEO / SO_SNDTIMEO (DWORD milliseconds;
//   expiry: WSAETIMEDOUT) and return WSAEINTR when another thread closes the socket.
// - Overlapped calls (WSASend, WSARecv, ConnectEx, AcceptEx with an OVERLAPPED) on a socket
//   tied to a completion port (tzp_iocp.h) either fail at once (SOCKET_ERROR / FALSE with
//   an error other than WSA_IO_PENDING; no packet) or yield exactly one completion packet:
//   also when they finish at once (result 0 / TRUE, byte count written) and when they are
//   left pending (SOCKET_ERROR / FALSE with WSA_IO_PENDING). One internal thread waits on
//   epoll for every socket and carries pending operations on.
//     * Sends of one socket complete whole (every byte of every buffer) and in the order
//       posted; a send is taken as complete once the kernel holds all its bytes.
//     * Receives complete in the order posted with what is there (at least 1 byte), or
//       successfully with 0 bytes once the peer has closed.
//     * closesocket completes every pending operation of the socket with
//       ERROR_OPERATION_ABORTED (one packet each, bytes = what was already transferred).
// - SO_LINGER never makes closesocket block: a linger of {1, n > 0} is kept for getsockopt
//   but not given to the kernel, so close(2) returns at once and the kernel still sends the
//   queued bytes and the FIN in the background (on Linux that is all a lingering close does
//   besides blocking the caller). {1, 0} (abortive close, RST) is passed on.
// - The calls whose names Linux also declares (socket, bind, send, ...) are overloads taken
//   only for a SOCKET argument (socket: for a SOCK_* constant as its type), so code on file
//   descriptors (asio) in the same unit keeps calling the C library.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <type_traits>

#include "tzp_iocp.h"
#include "tzp_types.h"

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET (static_cast<SOCKET>(~static_cast<SOCKET>(0)))
#define SOCKET_ERROR (-1)

#ifndef PASCAL
#define PASCAL
#endif

typedef unsigned int GROUP;
typedef OVERLAPPED WSAOVERLAPPED;
typedef OVERLAPPED* LPWSAOVERLAPPED;
typedef struct sockaddr SOCKADDR;
typedef struct sockaddr* PSOCKADDR;
typedef struct sockaddr* LPSOCKADDR;
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct sockaddr_in* PSOCKADDR_IN;
typedef struct sockaddr_in* LPSOCKADDR_IN;
typedef struct in_addr IN_ADDR;
typedef struct hostent HOSTENT;
typedef struct hostent* LPHOSTENT;
typedef int* LPINT;
typedef void* PVOID;

#ifndef GUID_DEFINED
#define GUID_DEFINED
typedef struct _GUID {
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
} GUID;
#endif

// ---- errors ---------------------------------------------------------------------------
#define WSABASEERR 10000
#define WSAEINTR 10004
#define WSAEBADF 10009
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEMFILE 10024
#define WSAEWOULDBLOCK 10035
#define WSAEINPROGRESS 10036
#define WSAEALREADY 10037
#define WSAENOTSOCK 10038
#define WSAEDESTADDRREQ 10039
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAENOPROTOOPT 10042
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEOPNOTSUPP 10045
#define WSAEPFNOSUPPORT 10046
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENETRESET 10052
#define WSAECONNABORTED 10053
#define WSAECONNRESET 10054
#define WSAENOBUFS 10055
#define WSAEISCONN 10056
#define WSAENOTCONN 10057
#define WSAESHUTDOWN 10058
#define WSAETIMEDOUT 10060
#define WSAECONNREFUSED 10061
#define WSAEHOSTUNREACH 10065
#define WSASYSNOTREADY 10091
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004
#define WSA_INVALID_HANDLE 6
#define WSA_NOT_ENOUGH_MEMORY 8
#define WSA_INVALID_PARAMETER 87
#define WSA_OPERATION_ABORTED 995
#define WSA_IO_INCOMPLETE 996
#define WSA_IO_PENDING 997

int WSAGetLastError();
void WSASetLastError(int iError);

// ---- start-up ---------------------------------------------------------------------------
#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
typedef struct WSAData {
  WORD wVersion;
  WORD wHighVersion;
  char szDescription[WSADESCRIPTION_LEN + 1];
  char szSystemStatus[WSASYS_STATUS_LEN + 1];
  unsigned short iMaxSockets;
  unsigned short iMaxUdpDg;
  char* lpVendorInfo;
} WSADATA, *LPWSADATA;

// Counted: every successful WSAStartup needs one WSACleanup. Returns 0 or the error
// (WSAVERNOTSUPPORTED below version 1.1, WSAEFAULT for a null data pointer); the version
// given is min(requested, 2.2).
int WSAStartup(WORD wVersionRequested, LPWSADATA lpWSAData);
// 0, or SOCKET_ERROR with WSANOTINITIALISED when not started.
int WSACleanup();

// ---- sockets ----------------------------------------------------------------------------
#define WSA_FLAG_OVERLAPPED 0x01
#define SD_RECEIVE 0x00
#define SD_SEND 0x01
#define SD_BOTH 0x02
// Winsock-only options: accepted and ignored (getsockname / getpeername work without them).
#define SO_UPDATE_ACCEPT_CONTEXT 0x700B
#define SO_UPDATE_CONNECT_CONTEXT 0x7010

struct _WSAPROTOCOL_INFOW;
typedef struct _WSAPROTOCOL_INFOW* LPWSAPROTOCOL_INFOW;
struct _WSAPROTOCOL_INFOA;
typedef struct _WSAPROTOCOL_INFOA* LPWSAPROTOCOL_INFOA;

// IPv4 and IPv6 sockets of any type the kernel offers; lpProtocolInfo must be null and g 0.
// Every socket can do overlapped I/O; WSA_FLAG_OVERLAPPED is accepted.
SOCKET WSASocketW(int af, int type, int protocol, LPWSAPROTOCOL_INFOW lpProtocolInfo, GROUP g, DWORD dwFlags);
SOCKET WSASocketA(int af, int type, int protocol, LPWSAPROTOCOL_INFOA lpProtocolInfo, GROUP g, DWORD dwFlags);
#define WSASocket WSASocketW

// Closes the socket at once (never blocks, whatever SO_LINGER says); pending overlapped
// operations complete with ERROR_OPERATION_ABORTED; a blocking call on another thread
// returns WSAEINTR. 0, or SOCKET_ERROR (WSAENOTSOCK for an unknown or closed socket).
int closesocket(SOCKET s);

// FIONBIO (*argp non-zero: calls on this socket no longer block) and FIONREAD.
int ioctlsocket(SOCKET s, long cmd, u_long* argp);

typedef struct _WSABUF {
  ULONG len;
  CHAR* buf;
} WSABUF, *LPWSABUF;

// Completion routines are not offered: the routine must be null (else WSAEOPNOTSUPP).
typedef void(CALLBACK* LPWSAOVERLAPPED_COMPLETION_ROUTINE)(DWORD dwError, DWORD cbTransferred,
                                                          LPWSAOVERLAPPED lpOverlapped, DWORD dwFlags);

// With an OVERLAPPED: see the banner (the WSABUF array itself may go once the call
// returns, the bytes must stay until the completion). Without: a plain send / recv.
// lpNumberOfBytesSent / lpNumberOfBytesRecvd are written when the call finished at once.
int WSASend(SOCKET s, LPWSABUF lpBuffers, DWORD dwBufferCount, LPDWORD lpNumberOfBytesSent, DWORD dwFlags,
            LPWSAOVERLAPPED lpOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine);
int WSARecv(SOCKET s, LPWSABUF lpBuffers, DWORD dwBufferCount, LPDWORD lpNumberOfBytesRecvd, LPDWORD lpFlags,
            LPWSAOVERLAPPED lpOverlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine);

// Control codes keep their Windows values (the IOC_* helpers are not defined: Linux's
// <sys/ioctl.h> uses those names).
#define SIO_GET_EXTENSION_FUNCTION_POINTER 0xC8000006u

// SIO_KEEPALIVE_VALS (mstcpip.h): in = tcp_keepalive; sets SO_KEEPALIVE to onoff and
// TCP_KEEPIDLE / TCP_KEEPINTVL to the times in whole seconds (rounded up, at least 1).
// SIO_GET_EXTENSION_FUNCTION_POINTER: in = a GUID of mswsock.h (WSAID_CONNECTEX,
// WSAID_ACCEPTEX, WSAID_GETACCEPTEXSOCKADDRS), out = the function pointer.
// Both finish at once; lpOverlapped and lpCompletionRoutine must be null. 0 or SOCKET_ERROR.
int WSAIoctl(SOCKET s, DWORD dwIoControlCode, LPVOID lpvInBuffer, DWORD cbInBuffer, LPVOID lpvOutBuffer,
             DWORD cbOutBuffer, LPDWORD lpcbBytesReturned, LPWSAOVERLAPPED lpOverlapped,
             LPWSAOVERLAPPED_COMPLETION_ROUTINE lpCompletionRoutine);

// Thread-safe: the answer lies in storage of the calling thread, valid until its next
// call. IPv4 addresses of the name (a dotted address gives itself) in the resolver's order,
// without repeats. Null with WSAHOST_NOT_FOUND / WSATRY_AGAIN / WSANO_RECOVERY.
// Called with a `char*`; a `const char*` argument reaches the C library's own, which is
// not thread-safe.
struct hostent* gethostbyname(char* name);

namespace tzp {
namespace winsock {

template <typename S>
using IfSocket = typename std::enable_if<std::is_same<S, SOCKET>::value, int>::type;
// Lengths are taken as whatever integer the caller has (sizeof gives size_t), so that the
// C library's overload is never the better match for them.
template <typename L>
using IfLength = typename std::enable_if<std::is_integral<L>::value, int>::type;
template <typename T>
using IfSocketType = typename std::enable_if<std::is_same<T, decltype(SOCK_STREAM)>::value, int>::type;

SOCKET Socket(int af, int type, int protocol);
int Bind(SOCKET s, const struct sockaddr* name, int namelen);
int Listen(SOCKET s, int backlog);
int Connect(SOCKET s, const struct sockaddr* name, int namelen);
SOCKET Accept(SOCKET s, struct sockaddr* addr, int* addrlen);
int Shutdown(SOCKET s, int how);
int Send(SOCKET s, const char* buf, int len, int flags);
int Recv(SOCKET s, char* buf, int len, int flags);
int SendTo(SOCKET s, const char* buf, int len, int flags, const struct sockaddr* to, int tolen);
int RecvFrom(SOCKET s, char* buf, int len, int flags, struct sockaddr* from, int* fromlen);
int GetSockName(SOCKET s, struct sockaddr* name, int* namelen);
int GetPeerName(SOCKET s, struct sockaddr* name, int* namelen);
int SetSockOpt(SOCKET s, int level, int optname, const char* optval, int optlen);
int GetSockOpt(SOCKET s, int level, int optname, char* optval, int* optlen);

}  // namespace winsock
}  // namespace tzp

// socket(af, SOCK_STREAM / SOCK_DGRAM / ..., protocol) -> SOCKET, as WSASocket without flags.
template <typename T, tzp::winsock::IfSocketType<T> = 0>
inline SOCKET socket(int af, T type, int protocol) {
  return tzp::winsock::Socket(af, static_cast<int>(type), protocol);
}
template <typename S, typename L, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0>
inline int bind(S s, const struct sockaddr* name, L namelen) {
  return tzp::winsock::Bind(s, name, static_cast<int>(namelen));
}
template <typename S, tzp::winsock::IfSocket<S> = 0>
inline int listen(S s, int backlog) {
  return tzp::winsock::Listen(s, backlog);
}
template <typename S, typename L, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0>
inline int connect(S s, const struct sockaddr* name, L namelen) {
  return tzp::winsock::Connect(s, name, static_cast<int>(namelen));
}
template <typename S, tzp::winsock::IfSocket<S> = 0>
inline SOCKET accept(S s, struct sockaddr* addr, int* addrlen) {
  return tzp::winsock::Accept(s, addr, addrlen);
}
// SD_RECEIVE, SD_SEND, SD_BOTH.
template <typename S, tzp::winsock::IfSocket<S> = 0>
inline int shutdown(S s, int how) {
  return tzp::winsock::Shutdown(s, how);
}
// A blocking send returns once every byte is with the kernel (or on an error / time-out).
template <typename S, typename L, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0>
inline int send(S s, const char* buf, L len, int flags) {
  return tzp::winsock::Send(s, buf, static_cast<int>(len), flags);
}
template <typename S, typename L, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0>
inline int recv(S s, char* buf, L len, int flags) {
  return tzp::winsock::Recv(s, buf, static_cast<int>(len), flags);
}
template <typename S, typename L, typename T, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0,
          tzp::winsock::IfLength<T> = 0>
inline int sendto(S s, const char* buf, L len, int flags, const struct sockaddr* to, T tolen) {
  return tzp::winsock::SendTo(s, buf, static_cast<int>(len), flags, to, static_cast<int>(tolen));
}
// A datagram longer than len: its first len bytes and SOCKET_ERROR with WSAEMSGSIZE.
template <typename S, typename L, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0>
inline int recvfrom(S s, char* buf, L len, int flags, struct sockaddr* from, int* fromlen) {
  return tzp::winsock::RecvFrom(s, buf, static_cast<int>(len), flags, from, fromlen);
}
template <typename S, tzp::winsock::IfSocket<S> = 0>
inline int getsockname(S s, struct sockaddr* name, int* namelen) {
  return tzp::winsock::GetSockName(s, name, namelen);
}
template <typename S, tzp::winsock::IfSocket<S> = 0>
inline int getpeername(S s, struct sockaddr* name, int* namelen) {
  return tzp::winsock::GetPeerName(s, name, namelen);
}
// Options as Windows takes them: BOOL/int values; SO_LINGER takes the Windows layout
// (two u16, 4 bytes) or Linux's `struct linger` (8 bytes); SO_RCVTIMEO / SO_SNDTIMEO a DWORD
// of milliseconds (0: no limit); SO_UPDATE_*_CONTEXT are accepted and ignored; the rest goes
// to the kernel unchanged.
template <typename S, typename L, tzp::winsock::IfSocket<S> = 0, tzp::winsock::IfLength<L> = 0>
inline int setsockopt(S s, int level, int optname, const char* optval, L optlen) {
  return tzp::winsock::SetSockOpt(s, level, optname, optval, static_cast<int>(optlen));
}
// SO_LINGER answers the value last set; SO_ERROR a Windows error number.
template <typename S, tzp::winsock::IfSocket<S> = 0>
inline int getsockopt(S s, int level, int optname, char* optval, int* optlen) {
  return tzp::winsock::GetSockOpt(s, level, optname, optval, optlen);
}
