#include "RXNetwork_U_IS.h"

#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_U.h"
#include "RXNetwork_U_Dg.h"
#include "RXNetwork_U_Socket.h"

namespace {

typedef CRXNetwork_U_Dg Dg;
typedef CRXNetwork_U_Socket Sock;

// A DG_CONNECT: the first of a connection makes a socket while listening; every one of a
// connection being set up or established is answered with DG_WINDOW.
void OnConnect(CRXNetwork_U* endpoint, Sock* socket, Dg* dg, sockaddr_in* from) {
  if (socket != nullptr) {
    const Sock::STATE state = socket->State();
    if (state == Sock::S_CONNECTING) {
      socket->SetRData(dg->Data(), dg->DataLen());
      socket->OnWnd(dg);
      socket->OnAlive();
    }
    if (state != Sock::S_CLOSE) socket->SendWindow();
    return;
  }
  if (InterlockedExchangeAdd(&endpoint->m_lListen, 0) == 0) return;
  // Id 0 would make Init draw an id of its own, which the peer would never use.
  if (dg->ID() == 0) return;
  Sock* fresh = RX_NEW(Sock, 1);
  if (fresh == nullptr) return;
  fresh->Init(from, dg->ID(), endpoint);
  if (dg->DataLen() > 0) fresh->SetRData(dg->Data(), dg->DataLen());
  if (!endpoint->PushSocket(fresh)) {
    fresh->m_lReleased = 1;  // never seen by the peer: no DG_CLOSE
    RX_DELETE(fresh);
    return;
  }
  fresh->OnWnd(dg);
  fresh->SendWindow();
  endpoint->m_Accepts.Push(fresh);
}

// Hands one received datagram to its connection; true when the connection took it over.
bool Dispatch(CRXNetwork_U* endpoint, Dg* dg, sockaddr_in* from) {
  const DWORD type = dg->Type();
  if (type > Dg::DG_WINDOW) return false;
  if (type == Dg::DG_ACK && dg->m_lLength < static_cast<LONG>(Dg::HEADER_SIZE + 4)) return false;
  Sock* socket = endpoint->QuerySocket(from, dg->ID(), 1);
  bool taken = false;
  switch (type) {
    case Dg::DG_CONNECT:
      OnConnect(endpoint, socket, dg, from);
      break;
    case Dg::DG_CLOSE:
      if (socket != nullptr) socket->SetState(Sock::S_CLOSE);
      break;
    case Dg::DG_DATA:
      if (socket != nullptr && socket->State() != Sock::S_CLOSE) {
        socket->OnAlive();
        socket->OnSEQ(dg);
        taken = true;
      }
      break;
    case Dg::DG_ACK:
    case Dg::DG_WINDOW:
      if (socket != nullptr && socket->State() != Sock::S_CLOSE) {
        socket->OnAlive();
        socket->OnACK(dg);
        if (type == Dg::DG_WINDOW) socket->OnWnd(dg);
      }
      break;
    default:
      break;
  }
  if (socket != nullptr) socket->SetUsedByIS(0);
  return taken;
}

}  // namespace

CRXNetwork_U_IS::CRXNetwork_U_IS() : m_lStop(1), m_hThread(nullptr), m_pOwner(nullptr) {}

CRXNetwork_U_IS::~CRXNetwork_U_IS() { Stop(); }

bool CRXNetwork_U_IS::Start(CRXNetwork_U* endpoint) {
  if (m_hThread != nullptr) return false;
  m_pOwner = endpoint;
  InterlockedExchange(&m_lStop, 0);
  m_hThread = CreateThread(nullptr, 0, Thread, this, 0, nullptr);
  return m_hThread != nullptr;
}

void CRXNetwork_U_IS::Stop() {
  InterlockedExchange(&m_lStop, 1);
  if (m_hThread == nullptr) return;
  // A byte to the endpoint's own address ends the wait at once instead of at the next
  // receive time-out; the thread sees the stop flag first.
  sockaddr_in self;
  int len = sizeof self;
  if (getsockname(m_pOwner->m_Socket, reinterpret_cast<sockaddr*>(&self), &len) == 0) {
    if (self.sin_addr.s_addr == htonl(INADDR_ANY)) self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char wake = 0;
    sendto(m_pOwner->m_Socket, &wake, 1, 0, reinterpret_cast<sockaddr*>(&self), sizeof self);
  }
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
}

DWORD WINAPI CRXNetwork_U_IS::Thread(LPVOID param) {
  CRXNetwork_U_IS* self = static_cast<CRXNetwork_U_IS*>(param);
  CRXNetwork_U* endpoint = self->m_pOwner;
  Dg* dg = nullptr;
  for (;;) {
    if (dg == nullptr) dg = RX_NEW(Dg, 1);
    if (dg == nullptr) break;
    dg->m_lLength = Dg::MAX_SIZE;
    sockaddr_in from;
    std::memset(&from, 0, sizeof from);
    int fromLen = sizeof from;
    const int got = recvfrom(endpoint->m_Socket, dg->m_Buffer, static_cast<int>(Dg::MAX_SIZE), 0,
                             reinterpret_cast<sockaddr*>(&from), &fromLen);
    if (InterlockedExchangeAdd(&self->m_lStop, 0) != 0) break;
    if (got == SOCKET_ERROR) {
      const int error = WSAGetLastError();
      if (error == WSAETIMEDOUT || error == WSAECONNRESET) continue;
      // A datagram longer than any of the transport is a peer's fault, not the socket's:
      // dropping it keeps the endpoint receiving.
      if (error == WSAEMSGSIZE) continue;
      break;
    }
    if (got < static_cast<int>(Dg::HEADER_SIZE) || from.sin_family != AF_INET) continue;
    dg->m_lLength = got;
    dg->m_dTimer = 0.0;
    dg->SetID(CRXNetwork_U::SwapID(dg->ID()));
    if (Dispatch(endpoint, dg, &from)) dg = nullptr;
  }
  RX_DELETE(dg);
  return 0;
}
