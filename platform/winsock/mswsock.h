#pragma once
// The Microsoft extension functions of Windows Sockets: AcceptEx, ConnectEx and
// GetAcceptExSockaddrs, called directly or through pointers fetched with WSAIoctl
// (SIO_GET_EXTENSION_FUNCTION_POINTER and the GUIDs below).
#include "winsock2.h"

#define WSAID_ACCEPTEX {0xb5367df1, 0xcbac, 0x11cf, {0x95, 0xca, 0x00, 0x80, 0x5f, 0x48, 0xa1, 0x92}}
#define WSAID_GETACCEPTEXSOCKADDRS {0xb5367df2, 0xcbac, 0x11cf, {0x95, 0xca, 0x00, 0x80, 0x5f, 0x48, 0xa1, 0x92}}
#define WSAID_CONNECTEX {0x25a207b9, 0xddf3, 0x4660, {0x8e, 0xe9, 0x76, 0xe5, 0x8c, 0x74, 0x06, 0x3e}}

// Takes the next connection of the listening socket sListenSocket onto sAcceptSocket (a
// fresh socket, neither bound nor connected: its own descriptor is dropped for the
// connection's). dwReceiveDataLength must be 0 (no first data is read; else WSAEINVAL).
// Each address length must be at least sizeof(sockaddr_in) + 16. The local and the remote
// address are written into lpOutputBuffer, each into its own block of the given length, as
// GetAcceptExSockaddrs reads them back: at the first 4-aligned byte of each block a
// sockaddr_in (or sockaddr_in6), the rest of the block zero. Completes as the overlapped calls of winsock2.h do,
// with 0 bytes and the listening socket's key. FALSE with WSAEINVAL when sListenSocket is
// not listening or lpOverlapped is null.
BOOL AcceptEx(SOCKET sListenSocket, SOCKET sAcceptSocket, PVOID lpOutputBuffer, DWORD dwReceiveDataLength,
              DWORD dwLocalAddressLength, DWORD dwRemoteAddressLength, LPDWORD lpdwBytesReceived,
              LPOVERLAPPED lpOverlapped);

// Points LocalSockaddr and RemoteSockaddr into a buffer that an AcceptEx filled (same
// lengths as given to it); each length is then sizeof(sockaddr_in). A block too short for
// an address gives null and length 0.
void GetAcceptExSockaddrs(PVOID lpOutputBuffer, DWORD dwReceiveDataLength, DWORD dwLocalAddressLength,
                          DWORD dwRemoteAddressLength, struct sockaddr** LocalSockaddr, LPINT LocalSockaddrLength,
                          struct sockaddr** RemoteSockaddr, LPINT RemoteSockaddrLength);

// Connects s, which must be bound already (WSAEINVAL otherwise, as Windows does), to name;
// then sends the dwSendDataLength bytes of lpSendBuffer (may be 0). Completes as the
// overlapped calls of winsock2.h do, with the bytes sent; a refused connection completes
// with ERROR_CONNECTION_REFUSED (or fails at once with WSAECONNREFUSED).
BOOL ConnectEx(SOCKET s, const struct sockaddr* name, int namelen, PVOID lpSendBuffer, DWORD dwSendDataLength,
               LPDWORD lpdwBytesSent, LPOVERLAPPED lpOverlapped);

typedef BOOL(PASCAL* LPFN_ACCEPTEX)(SOCKET sListenSocket, SOCKET sAcceptSocket, PVOID lpOutputBuffer,
                                    DWORD dwReceiveDataLength, DWORD dwLocalAddressLength,
                                    DWORD dwRemoteAddressLength, LPDWORD lpdwBytesReceived,
                                    LPOVERLAPPED lpOverlapped);
typedef void(PASCAL* LPFN_GETACCEPTEXSOCKADDRS)(PVOID lpOutputBuffer, DWORD dwReceiveDataLength,
                                                DWORD dwLocalAddressLength, DWORD dwRemoteAddressLength,
                                                struct sockaddr** LocalSockaddr, LPINT LocalSockaddrLength,
                                                struct sockaddr** RemoteSockaddr, LPINT RemoteSockaddrLength);
typedef BOOL(PASCAL* LPFN_CONNECTEX)(SOCKET s, const struct sockaddr* name, int namelen, PVOID lpSendBuffer,
                                     DWORD dwSendDataLength, LPDWORD lpdwBytesSent, LPOVERLAPPED lpOverlapped);
