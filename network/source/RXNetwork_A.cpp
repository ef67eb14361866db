/*
 * Drives accepting and connecting from a pool of threads that all run one io_context. Init starts
 * the threads; Listen posts the first accept, and each successful accept opens its socket, queues
 * it in m_Accepts and posts the next. Connect returns its socket at once, and OnConnect settles
 * its state later on a pool thread. Quit undoes this in order: acceptor, work guard, threads, then
 * the connections left in the queue.
 */
#include "RXNetwork_A.h"

#include <netinet/tcp.h>

#include <asio/ip/address_v4.hpp>

#include "RXNetwork_A_Socket.h"

namespace {

typedef asio::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPIDLE> KeepIdle;
typedef asio::detail::socket_option::integer<IPPROTO_TCP, TCP_KEEPINTVL> KeepInterval;

}  // namespace

template <class S>
void CRXNetwork_A::SetOptions(S& socket) {
  // Each option is tried by itself and a refusal is ignored, so a connection goes on without an
  // option the system does not grant.
  asio::error_code ignored;
  socket.set_option(asio::ip::tcp::no_delay(false), ignored);
  // Keep-alive on, first probe after 1 s of quiet, then every 5 s.
  socket.set_option(asio::socket_base::keep_alive(true), ignored);
  socket.set_option(KeepIdle(1), ignored);
  socket.set_option(KeepInterval(5), ignored);
  socket.set_option(asio::socket_base::reuse_address(true), ignored);
}

// The template's body is visible only here, so RXNetwork_A_Socket.cpp links against these
// instantiations; another socket type needs its own line.
template void CRXNetwork_A::SetOptions<asio::ip::tcp::socket>(asio::ip::tcp::socket&);
template void CRXNetwork_A::SetOptions<asio::ip::tcp::acceptor>(asio::ip::tcp::acceptor&);

// The guard counts as outstanding work, so run() does not return while no handler is pending. Both
// members are built from m_IO, which therefore has to be declared before them.
CRXNetwork_A::CRXNetwork_A() : m_Work(asio::make_work_guard(m_IO)), m_Acceptor(m_IO) {}

CRXNetwork_A::~CRXNetwork_A() { Quit(); }

int CRXNetwork_A::Init(int, DWORD threads) {
  for (DWORD i = 0; i < threads; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (thread == nullptr) return 0;
    m_Threads.Append() = thread;
  }
  return 1;
}

DWORD WINAPI CRXNetwork_A::Run(LPVOID param) {
  CRXNetwork_A* self = static_cast<CRXNetwork_A*>(param);
  for (;;) {
    try {
      // run() returns normally only when the io_context is out of work or stopped. After an
      // exception it may be called again without a restart.
      self->m_IO.run();
      return 0;
    } catch (...) {
      // A handler's exception ends only that handler; the thread serves on.
    }
  }
}

void CRXNetwork_A::Listen(sockaddr_in* addr) {
  // Accept locks the same mutex while Listen still holds it, which is why the mutex is recursive.
  std::lock_guard<std::recursive_mutex> lock(m_AcceptMutex);
  if (!m_Acceptor.is_open()) m_Acceptor.open(asio::ip::tcp::v4());
  SetOptions(m_Acceptor);
  const asio::ip::tcp::endpoint local(asio::ip::address_v4(ntohl(addr->sin_addr.s_addr)), ntohs(addr->sin_port));
  m_Acceptor.bind(local);
  m_Acceptor.listen(SOMAXCONN);
  Accept();
}

void CRXNetwork_A::Accept() {
  std::lock_guard<std::recursive_mutex> lock(m_AcceptMutex);
  // A handler that comes here after Stop finds the acceptor closed and posts nothing, which ends
  // the chain of accepts.
  if (!m_Acceptor.is_open()) return;
  SocketPtr socket(new CRXNetwork_A_Socket(this));
  socket->SetState(CRXNetwork_A_Socket::S_CONNECTING);
  // The handler's copy of the pointer keeps the socket alive until it has run. The endpoint is
  // held only by its plain this pointer, so it must outlive its handlers.
  m_Acceptor.async_accept(socket->m_Socket,
                          [this, socket](const asio::error_code& error) { OnAccept(socket, error); });
}

void CRXNetwork_A::OnAccept(SocketPtr socket, const asio::error_code& error) {
  if (error) return;  // accepting ends until the next Listen
  // Opened before it is queued, so whoever takes it from m_Accepts finds the endpoints stored and
  // the options applied.
  socket->OnOpen();
  m_Accepts.Push(socket);
  Accept();
}

CRXNetwork_A::SocketPtr CRXNetwork_A::Connect(sockaddr_in* addr) {
  if (addr == nullptr) return SocketPtr();
  SocketPtr socket(new CRXNetwork_A_Socket(this));
  socket->SetState(CRXNetwork_A_Socket::S_CONNECTING);
  const asio::ip::tcp::endpoint peer(asio::ip::address_v4(ntohl(addr->sin_addr.s_addr)), ntohs(addr->sin_port));
  // The connect may complete on a pool thread before this call returns; OnOpen and OnFail then
  // wait for this lock.
  std::lock_guard<std::mutex> lock(socket->m_Mutex);
  socket->m_Socket.async_connect(peer, [this, socket](const asio::error_code& error) { OnConnect(socket, error); });
  return socket;
}

void CRXNetwork_A::OnConnect(SocketPtr socket, const asio::error_code& error) {
  if (error)
    socket->OnFail();
  else
    socket->OnOpen();
}

void CRXNetwork_A::Close(SocketPtr socket) {
  if (socket) socket->Shut();
}

void CRXNetwork_A::Stop() {
  std::lock_guard<std::recursive_mutex> lock(m_AcceptMutex);
  asio::error_code ignored;
  m_Acceptor.close(ignored);
}

void CRXNetwork_A::CloseUntaken() {
  CRXKernel_Vector<SocketPtr>* untaken = m_Accepts.Swap();
  for (DWORD i = 0; i < untaken->Size(); ++i) Close((*untaken)[i]);
}

void CRXNetwork_A::Quit() {
  Stop();
  // Without this, run() would never return and the wait below would not end.
  m_Work.reset();
  // An accept that completed just before Stop may still hand over a connection: keep
  // closing those until the threads are gone, or a pending read would hold them forever.
  for (DWORD i = 0; i < m_Threads.Size(); ++i) {
    while (WaitForSingleObject(m_Threads[i], 20) == WAIT_TIMEOUT) CloseUntaken();
    CloseHandle(m_Threads[i]);
  }
  // With the list empty, a second Quit, such as the destructor's after an explicit one, does not
  // touch the closed handles again.
  m_Threads.Clear();
  CloseUntaken();
  m_Accepts.Swap();  // drops the last references
}
