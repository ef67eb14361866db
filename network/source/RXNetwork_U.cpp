/*
 * Carries connections from registration to deletion. Connect and the input thread register sockets
 * through PushSocket; the timer thread walks the registry, runs the timers, moves sockets in
 * S_CLOSE to m_Closed and deletes them there once nobody holds them. m_Lock guards m_Sockets and
 * m_IDs together, while m_Closed has no lock because the timer thread alone uses it until Quit has
 * joined that thread. m_lQuit is 0 from Init to Quit and also tells the timer thread when to end.
 */
#include "RXNetwork_U.h"

#include <cstring>
#include <random>

#include "RXKernel_FPS.h"
#include "RXKernel_Memory.h"
#include "RXNetwork.h"
#include "RXNetwork_U_Socket.h"

namespace {

typedef CRXNetwork_U_Socket Sock;

// 31 bits of the system's random source, bit 31 set: an id a third party cannot predict.
DWORD RandomAddrID() {
  std::random_device source;
  return (static_cast<DWORD>(source()) & ~CRXNetwork_U::ID_ADDR) | CRXNetwork_U::ID_ADDR;
}

}  // namespace

CRXNetwork_U::CRXNetwork_U()
    : m_Socket(INVALID_SOCKET), m_lListen(0), m_lQuit(1), m_hThread(nullptr), m_lManual(0), m_dTick(0.0) {
  m_hTick[0] = m_hTick[1] = nullptr;
}

CRXNetwork_U::~CRXNetwork_U() {
  Quit();
  for (HANDLE& event : m_hTick) {
    if (event != nullptr) CloseHandle(event);
    event = nullptr;
  }
}

int CRXNetwork_U::Init(sockaddr_in* addr) {
  if (addr == nullptr || InterlockedExchangeAdd(&m_lQuit, 0) == 0) return 0;
  // A Listen(1) made before Init is lost here. m_lQuit must be 0 before CreateThread, because the
  // timer thread leaves its loop at the first non-zero reading.
  InterlockedExchange(&m_lListen, 0);
  InterlockedExchange(&m_lQuit, 0);
  if (InterlockedExchangeAdd(&m_lManual, 0) != 0) {
    for (HANDLE& event : m_hTick) {
      if (event == nullptr) event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      if (event == nullptr) {
        Quit();
        return 0;
      }
      // The events outlive Quit, whose wake-up may still be set; the new timer thread would take
      // it for a step.
      ResetEvent(event);
    }
  }
  m_hThread = CreateThread(nullptr, 0, Thread, this, 0, nullptr);
  if (m_hThread == nullptr) {
    Quit();
    return 0;
  }
  m_Socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (m_Socket == INVALID_SOCKET || bind(m_Socket, reinterpret_cast<sockaddr*>(addr), sizeof(sockaddr_in)) != 0) {
    Quit();
    return 0;
  }
  const DWORD timeout = 1000;
  const DWORD buffer = 0xFFFFFFFF;
  if (setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout) != 0 ||
      setsockopt(m_Socket, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer) != 0 ||
      setsockopt(m_Socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer) != 0) {
    Quit();
    return 0;
  }
  // Started after bind because the input thread reads m_Socket at once and ends on most receive
  // errors.
  if (!m_IS.Start(this) || !m_OS.Start()) {
    Quit();
    return 0;
  }
  return 1;
}

void CRXNetwork_U::Listen(int on) { InterlockedExchange(&m_lListen, on ? 1 : 0); }

CRXNetwork_U_Socket* CRXNetwork_U::Connect(sockaddr_in* addr, char* data, DWORD len, DWORD id, int wait) {
  if (addr == nullptr || InterlockedExchangeAdd(&m_lQuit, 0) != 0) return nullptr;
  // The sum is made in 64 bits: in 32 bits a len of 0xFFFFFFFF plus 12 would wrap to 11 and pass.
  // The largest len accepted is 1012.
  if (len + static_cast<unsigned long long>(CRXNetwork_U_Dg::HEADER_SIZE) > CRXNetwork_U_Dg::MAX_SIZE) return nullptr;
  if (id != 0 && IDType(id) == IDTYPE_ADDR) return nullptr;
  if (len > 0 && data == nullptr) return nullptr;
  Sock* socket = RX_NEW(Sock, 1);
  if (socket == nullptr) return nullptr;
  socket->Init(addr, id, this);
  if (len > 0) {
    socket->m_SendData.Resize(len);
    std::memcpy(socket->m_SendData.Data(), data, len);
  }
  socket->m_dwSendData = len;
  HANDLE event = nullptr;
  if (wait) {
    event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // Set before SendConnect, so that a quick answer cannot come before there is an event to
    // signal. If CreateEventW failed, Connect returns without waiting.
    socket->SetConnectEvent(event);
  }
  if (!PushSocket(socket)) {
    socket->m_lReleased = 1;  // the peer never heard of it: no DG_CLOSE
    RX_DELETE(socket);
    return nullptr;
  }
  socket->SendConnect();
  if (event != nullptr) {
    WaitForSingleObject(event, INFINITE);
    socket->SetConnectEvent(nullptr);
  }
  return socket;
}

CRXKernel_Vector<CRXNetwork_U_Socket*>* CRXNetwork_U::Accepts() { return m_Accepts.Swap(); }

// State and release are separate: a DG_CLOSE from the peer sets S_CLOSE too, but the socket then
// stays in m_Closed until its owner calls this.
void CRXNetwork_U::Close(CRXNetwork_U_Socket* socket) {
  if (socket == nullptr || InterlockedExchangeAdd(&socket->m_lReleased, 0) != 0) return;
  CRXNetwork_U_Dg dg;
  dg.SetType(CRXNetwork_U_Dg::DG_CLOSE, 0);
  socket->SendTo(&dg);
  socket->SetState(Sock::S_CLOSE);
  // Last: once released, the timer thread may give the socket back at any moment.
  InterlockedExchange(&socket->m_lReleased, 1);
}

void CRXNetwork_U::Quit() {
  // Both must say stopped: when Init fails before it has a thread, m_lQuit is already 0, so the
  // cleanup still runs and sets it back to 1.
  if (InterlockedExchangeAdd(&m_lQuit, 0) != 0 && m_hThread == nullptr) return;
  // The input thread goes first, while m_Socket is open and the sockets exist: its Stop wakes it
  // with a byte sent through m_Socket, and it may be holding a socket from QuerySocket.
  m_IS.Stop();
  m_OS.Stop();
  InterlockedExchange(&m_lQuit, 1);
  if (m_hThread != nullptr) {
    // With the manual clock the timer thread sleeps without a time-out and tests m_lQuit only on
    // waking, so the flag is set before the event.
    if (m_hTick[0] != nullptr) SetEvent(m_hTick[0]);
    WaitForSingleObject(m_hThread, INFINITE);
    {
      std::lock_guard<std::mutex> stepping(m_TickMutex);  // a Tick still waiting has seen the end
      CloseHandle(m_hThread);
      m_hThread = nullptr;
    }
  }
  m_OS.Stop();  // the timer thread's last NotifyOS may have linked a socket again
  for (Sock* socket = GetSocket(nullptr); socket != nullptr;) {
    Sock* next = PopSocket(socket);
    Close(socket);
    RX_DELETE(socket);
    socket = next;
  }
  while (Sock* socket = m_Closed.Head()) {
    m_Closed.Remove(socket);
    Close(socket);
    RX_DELETE(socket);
  }
  // Accepted sockets nobody took are gone with the registry.
  m_Accepts.Swap();
  m_Accepts.Swap();
  if (m_Socket != INVALID_SOCKET) {
    shutdown(m_Socket, SD_BOTH);
    closesocket(m_Socket);
    m_Socket = INVALID_SOCKET;
  }
}

// The outer key of m_IDs. Id 0x00000005 gives 0 from whatever address it comes, while 0x80000005
// gives a key made from the address, so two peers can use the same address id.
__int64 CRXNetwork_U::Key(DWORD id, sockaddr_in* addr) {
  return IDType(id) == IDTYPE_FIXED || addr == nullptr ? 0 : CRXNetwork::Addr2Int64(addr);
}

// The lock covers one step, not the whole walk: prev must still be registered when it is passed
// in.
CRXNetwork_U_Socket* CRXNetwork_U::GetSocket(CRXNetwork_U_Socket* prev) {
  std::shared_lock<std::shared_mutex> lock(m_Lock);
  return prev == nullptr ? m_Sockets.Head() : m_Sockets.Next(prev);
}

CRXNetwork_U_Socket* CRXNetwork_U::QuerySocket(sockaddr_in* addr, DWORD id, int mark) {
  std::shared_lock<std::shared_mutex> lock(m_Lock);
  auto outer = m_IDs.find(Key(id, addr));
  if (outer == m_IDs.end()) return nullptr;
  auto inner = outer->second.find(id);
  if (inner == outer->second.end()) return nullptr;
  Sock* socket = inner->second;
  if (IDType(id) == IDTYPE_FIXED && addr != nullptr) socket->SetRAddr(addr);
  // Marked before m_Lock is let go. PopSocket needs that lock exclusively, so a socket is either
  // marked before it leaves the registry or not found at all, and Disposable cannot miss the mark.
  if (mark) socket->SetUsedByIS(1);
  return socket;
}

DWORD CRXNetwork_U::ID(sockaddr_in* addr) {
  // The id is not reserved: the lock is free again before the caller registers it, so PushSocket
  // still has to check.
  DWORD id = RandomAddrID();
  while (QuerySocket(addr, id, 0) != nullptr) id = RandomAddrID();
  return id;
}

bool CRXNetwork_U::PushSocket(CRXNetwork_U_Socket* socket) {
  std::unique_lock<std::shared_mutex> lock(m_Lock);
  std::map<DWORD, Sock*>& ids = m_IDs[Key(socket->m_dwID, &socket->m_Addr)];
  if (!ids.emplace(socket->m_dwID, socket).second) {
    if (ids.empty()) m_IDs.erase(Key(socket->m_dwID, &socket->m_Addr));
    return false;
  }
  m_Sockets.PushTail(socket);
  return true;
}

CRXNetwork_U_Socket* CRXNetwork_U::PopSocket(CRXNetwork_U_Socket* socket) {
  std::unique_lock<std::shared_mutex> lock(m_Lock);
  if (socket->List() != &m_Sockets) return nullptr;
  Sock* next = m_Sockets.Next(socket);
  for (auto outer = m_IDs.begin(); outer != m_IDs.end(); ++outer) {
    auto inner = outer->second.find(socket->m_dwID);
    // The pointer is compared as well, since another peer's map may hold the same address id.
    if (inner == outer->second.end() || inner->second != socket) continue;
    outer->second.erase(inner);
    if (outer->second.empty()) m_IDs.erase(outer);
    break;
  }
  m_Sockets.Remove(socket);
  return next;
}

void CRXNetwork_U::ManualClock(int on) { InterlockedExchange(&m_lManual, on ? 1 : 0); }

int CRXNetwork_U::Tick(double dt) {
  std::lock_guard<std::mutex> stepping(m_TickMutex);
  if (InterlockedExchangeAdd(&m_lQuit, 0) != 0 || InterlockedExchangeAdd(&m_lManual, 0) == 0 ||
      m_hThread == nullptr || m_hTick[0] == nullptr)
    return 0;
  m_dTick = dt;
  SetEvent(m_hTick[0]);
  // The thread handle is the second way out: if Quit ends the thread before the step runs, the
  // wait ends there and Tick answers 0.
  const HANDLE done[2] = {m_hTick[1], m_hThread};
  return WaitForMultipleObjects(2, done, FALSE, INFINITE) == WAIT_OBJECT_0 ? 1 : 0;
}

DWORD WINAPI CRXNetwork_U::Thread(LPVOID param) {
  static_cast<CRXNetwork_U*>(param)->Thread_Process();
  return 0;
}

void CRXNetwork_U::Thread_Process() {
  if (InterlockedExchangeAdd(&m_lManual, 0) != 0) {
    for (;;) {
      WaitForSingleObject(m_hTick[0], INFINITE);
      if (InterlockedExchangeAdd(&m_lQuit, 0) != 0) break;
      Process(m_dTick);
      SetEvent(m_hTick[1]);
    }
    return;
  }
  CRXKernel_FPS pace;
  pace.SetDelay(TIMER_PERIOD);
  for (;;) {
    const double dt = pace.Delay();
    if (InterlockedExchangeAdd(&m_lQuit, 0) != 0) break;
    Process(dt);
  }
}

void CRXNetwork_U::Process(double dt) {
  for (Sock* socket = GetSocket(nullptr); socket != nullptr;) {
    switch (socket->State()) {
      case Sock::S_CLOSE: {
        Sock* next = PopSocket(socket);
        m_Closed.PushTail(socket);
        socket = next;
        // Skips the GetSocket below: socket is already the successor, which would be passed over,
        // and a null would start the walk again at the head.
        continue;
      }
      case Sock::S_CONNECTING:
        socket->OnTimer_Connecting(dt);
        break;
      case Sock::S_ESTABLISHED:
        socket->OnTimer_Established(dt);
        break;
    }
    socket = GetSocket(socket);
  }
  for (Sock* socket = m_Closed.Head(); socket != nullptr;) {
    Sock* next = m_Closed.Next(socket);
    if (Disposable(socket)) {
      m_Closed.Remove(socket);
      RX_DELETE(socket);
    }
    socket = next;
  }
}

bool CRXNetwork_U::Disposable(CRXNetwork_U_Socket* socket) {
  if (InterlockedExchangeAdd(&socket->m_lReleased, 0) == 0) return false;
  // The socket has left the registry by now, so once this reads 0 QuerySocket cannot mark it
  // again.
  if (InterlockedExchangeAdd(&socket->m_lUsedByIS, 0) != 0) return false;
  // The send-queue lock waits out an output thread that is still inside the socket.
  CRXKernel_MutexGuard guard(&socket->m_SendMutex);
  return !m_OS.Linked(&socket->m_OSNotify);
}
