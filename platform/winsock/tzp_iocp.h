#pragma once
// I/O completion ports, emulated. A port is a handle (closed with CloseHandle) that holds a
// FIFO of completion packets; sockets are tied to it with CreateIoCompletionPort and every
// overlapped operation of a tied socket (WSASend, WSARecv, ConnectEx, AcceptEx) that was
// accepted (returned success or WSA_IO_PENDING) yields exactly one packet with the socket's
// key and the operation's OVERLAPPED.
//
// GetQueuedCompletionStatus results:
//   TRUE                          a successful operation or a posted packet;
//   FALSE, *overlapped != null    a failed operation; GetLastError() names the error
//                                 (ERROR_OPERATION_ABORTED: its socket was closed,
//                                 ERROR_NETNAME_DELETED: the connection was reset,
//                                 ERROR_CONNECTION_REFUSED: ConnectEx was refused, ...);
//   FALSE, *overlapped == null    WAIT_TIMEOUT (time ran out), ERROR_ABANDONED_WAIT_0 (the
//                                 port was closed while waiting, or is closed),
//                                 ERROR_INVALID_HANDLE (not a port).
// The concurrency value is enforced as tzp::winsock::PortQueue describes: at most that many
// threads run on the packets (0: one per processor), the last to wait is woken first.
#include "tzp_handle.h"
#include "tzp_types.h"

#ifndef ERROR_NETNAME_DELETED
#define ERROR_NETNAME_DELETED 64
#endif
#ifndef ERROR_SEM_TIMEOUT
#define ERROR_SEM_TIMEOUT 121
#endif
#ifndef ERROR_ABANDONED_WAIT_0
#define ERROR_ABANDONED_WAIT_0 735
#endif
#ifndef ERROR_CONNECTION_REFUSED
#define ERROR_CONNECTION_REFUSED 1225
#endif
#ifndef ERROR_NETWORK_UNREACHABLE
#define ERROR_NETWORK_UNREACHABLE 1231
#endif
#ifndef ERROR_HOST_UNREACHABLE
#define ERROR_HOST_UNREACHABLE 1232
#endif
#ifndef ERROR_CONNECTION_ABORTED
#define ERROR_CONNECTION_ABORTED 1236
#endif
#ifndef STATUS_PENDING
#define STATUS_PENDING 0x00000103
#endif

#ifndef TZP_OVERLAPPED_DEFINED
#define TZP_OVERLAPPED_DEFINED
// The context of one overlapped operation. While the operation is in flight Internal is
// STATUS_PENDING; when it has completed, Internal holds the Win32 error (0 on success) and
// InternalHigh the bytes transferred. Offset and OffsetHigh are not used by sockets.
// hEvent: for a socket tied to no port, an event set when the operation completes.
typedef struct _OVERLAPPED {
  ULONG_PTR Internal;
  ULONG_PTR InternalHigh;
  DWORD Offset;
  DWORD OffsetHigh;
  HANDLE hEvent;
} OVERLAPPED, *LPOVERLAPPED;
#endif

typedef ULONG_PTR* PULONG_PTR;

// FileHandle INVALID_HANDLE_VALUE (ExistingCompletionPort null, key ignored): a new port.
// FileHandle a SOCKET cast to HANDLE: ties the socket to ExistingCompletionPort (or to a
// new port when that is null) with CompletionKey and returns the port. A socket is tied to
// one port for life; tying it again fails with ERROR_INVALID_PARAMETER. Handles that are
// not sockets fail with ERROR_INVALID_HANDLE. Failure: null.
HANDLE CreateIoCompletionPort(HANDLE FileHandle, HANDLE ExistingCompletionPort, ULONG_PTR CompletionKey,
                              DWORD NumberOfConcurrentThreads);

// Waits up to dwMilliseconds (INFINITE: without limit; 0: only looks) for the oldest packet.
// The outputs are always written (null overlapped when no packet was taken).
BOOL GetQueuedCompletionStatus(HANDLE CompletionPort, LPDWORD lpNumberOfBytesTransferred,
                               PULONG_PTR lpCompletionKey, LPOVERLAPPED* lpOverlapped, DWORD dwMilliseconds);

// Queues a packet that GetQueuedCompletionStatus returns as a success with exactly these
// three values (overlapped may be null). FALSE with ERROR_INVALID_HANDLE for no port.
BOOL PostQueuedCompletionStatus(HANDLE CompletionPort, DWORD dwNumberOfBytesTransferred, ULONG_PTR dwCompletionKey,
                                LPOVERLAPPED lpOverlapped);
