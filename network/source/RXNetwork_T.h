#pragma once
// The TCP transport over one I/O completion port.
//
// An endpoint owns the port and a pool of worker threads that finish every connect,
// accept, send and receive of its sockets. Every socket and I/O context is made through
// the kernel memory manager and given back through it. Every failed send or receive, and
// every zero-byte one (the peer closed), closes its connection; there is no way back from
// S_CLOSE. The endpoint counts its live socket objects and Quit waits for them.
// Closing never blocks a thread on SO_LINGER: the platform's closesocket returns at once
// and lets the kernel send what is queued in the background.
#include <winsock2.h>
#include <mswsock.h>

#include "RXKernel_Vector.h"

class CRXNetwork_T_Dg;
class CRXNetwork_T_Socket;

class CRXNetwork_T {
public:
  CRXNetwork_T();
  // Calls Quit.
  virtual ~CRXNetwork_T();
  CRXNetwork_T(const CRXNetwork_T&) = delete;
  CRXNetwork_T& operator=(const CRXNetwork_T&) = delete;

  // Makes the completion port with the given concurrency and starts threads workers. 1
  // when the port and every worker run, 0 otherwise (Quit still joins what was started);
  // 0 also while a port from an earlier Init is open.
  int Init(int concurrency, DWORD threads);
  // A socket in S_CONNECTING whose connect is under way, or null (nothing is left behind).
  // A connect that fails later shows as S_CLOSE.
  CRXNetwork_T_Socket* Connect(sockaddr_in* addr);
  // A listening socket with one accept outstanding, or null.
  CRXNetwork_T_Socket* Listen(sockaddr_in* addr);
  // A new socket object with its owner set; the live count grows by 1. Open sets its
  // state and handle.
  CRXNetwork_T_Socket* NewSocket();
  // Drops one reference of *socket (with force, the handle is closed first) and sets
  // *socket to null in every case; the object is given back once its last outstanding
  // operation has completed. Null *socket: nothing.
  void Close(CRXNetwork_T_Socket** socket, int force);
  // Once a second prints "left sockets: %d\n" with the live count until it is 0, then
  // stops and joins the workers and closes the port.
  void Quit();

  // The worker: handles completions until the empty packet that Quit posts.
  static DWORD WINAPI Worker(LPVOID param);

  HANDLE m_hIOCP;
  LPFN_GETACCEPTEXSOCKADDRS m_pfnGetAcceptExSockaddrs;
  LPFN_CONNECTEX m_pfnConnectEx;
  CRXKernel_Vector<void*> m_Threads;
  LONG m_lSockets;  // changed only by interlocked operations

private:
  // A fresh overlapped IPv4 stream socket, or INVALID_SOCKET.
  static SOCKET MakeSocket();
  // The socket options of every outgoing, listening and accepted socket.
  static void SetOptions(SOCKET handle);
  void OnCompletion(BOOL ok, DWORD bytes, CRXNetwork_T_Socket* socket, CRXNetwork_T_Dg* ctx);
  void OnAccept(BOOL ok, CRXNetwork_T_Socket* listener, CRXNetwork_T_Dg* ctx);
};
