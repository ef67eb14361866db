#pragma once
// TCP over asio: an endpoint runs one io_context on its own threads, accepts on one TCP
// acceptor and makes outgoing connections (CRXNetwork_A_Socket, in boost::shared_ptr).
// Nagle's algorithm stays on; keep-alive probes after 1 s, every 5 s.
//
// Listen lets the socket library's exceptions (asio::system_error) pass; nothing else
// throws. Before Quit the owner closes every socket it took; Quit closes the accepted
// sockets nobody took and waits until every handler has run and the threads have ended.
#include <windows.h>

#include <netinet/in.h>

#include <mutex>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <boost/shared_ptr.hpp>

#include "RXKernel_Double.h"
#include "RXKernel_Vector.h"

class CRXNetwork_A_Socket;

class CRXNetwork_A {
public:
  typedef boost::shared_ptr<CRXNetwork_A_Socket> SocketPtr;

  CRXNetwork_A();
  // Quit, then the members.
  virtual ~CRXNetwork_A();
  CRXNetwork_A(const CRXNetwork_A&) = delete;
  CRXNetwork_A& operator=(const CRXNetwork_A&) = delete;

  // Starts threads threads, each running the io_context until it stops. 1, or 0 when a
  // thread cannot be started (Quit joins those that were). The first argument is not used.
  int Init(int concurrency, DWORD threads);
  // Opens the acceptor for IPv4 unless open, applies the options, binds it to addr (network
  // byte order), listens (SOMAXCONN) and starts accepting. Throws asio::system_error.
  void Listen(sockaddr_in* addr);
  // Posts one accept; its handler pushes the connection into m_Accepts and posts the next.
  void Accept();
  void OnAccept(SocketPtr socket, const asio::error_code& error);
  // A socket in S_CONNECTING whose connect to addr is under way (null for a null addr).
  SocketPtr Connect(sockaddr_in* addr);
  void OnConnect(SocketPtr socket, const asio::error_code& error);
  // Closes the socket's connection; its outstanding operations end with errors. Null: nothing.
  void Close(SocketPtr socket);
  // Closes the acceptor: accepting ends.
  void Stop();
  // Stop, then lets the threads return once no handler is left and waits for them.
  void Quit();

  // The options of every connected and accepted socket and of the acceptor.
  template <class S>
  static void SetOptions(S& socket);

  asio::io_context m_IO;
  asio::executor_work_guard<asio::io_context::executor_type> m_Work;
  asio::ip::tcp::acceptor m_Acceptor;
  CRXKernel_Vector<void*> m_Threads;
  CRXKernel_Double<SocketPtr> m_Accepts;  // swapped by the user to take new connections

private:
  static DWORD WINAPI Run(LPVOID param);
  // Closes the accepted sockets nobody took.
  void CloseUntaken();

  std::recursive_mutex m_AcceptMutex;  // the acceptor, used by the owner and by the handlers
};
