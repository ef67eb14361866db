#pragma once
// Helpers of the reliable-UDP tests: endpoints on 127.0.0.1 with the manual clock, and a
// raw peer that writes and reads datagrams by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include <winsock2.h>

#include "LoopbackSupport.h"
#include "RXNetwork.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_U.h"
#include "RXNetwork_U_Dg.h"
#include "RXNetwork_U_Socket.h"

namespace tznt {

typedef CRXNetwork_U_Dg UDg;
typedef CRXNetwork_U_Socket USock;

// Winsock for the whole test.
struct WinsockScope {
  WinsockScope() { ok = CRXNetwork::Init() == 1; }
  ~WinsockScope() {
    if (ok) CRXNetwork::Quit();
  }
  bool ok;
};

// An endpoint bound to 127.0.0.1 on a free port, its timers stepped only by Tick.
inline std::unique_ptr<CRXNetwork_U> MakeEndpoint(bool manual = true) {
  std::unique_ptr<CRXNetwork_U> u(new CRXNetwork_U);
  u->ManualClock(manual ? 1 : 0);
  sockaddr_in addr = Loopback(0);
  if (u->Init(&addr) != 1) return nullptr;
  return u;
}

inline sockaddr_in AddrOf(SOCKET s) {
  sockaddr_in addr;
  int len = sizeof addr;
  std::memset(&addr, 0, sizeof addr);
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

inline sockaddr_in AddrOf(CRXNetwork_U& u) { return AddrOf(u.m_Socket); }

// One datagram as written or read by the raw peer.
struct Raw {
  uint32_t id = 0;
  uint32_t number = 0;
  uint32_t type = 0;
  uint32_t value = 0;
  std::string payload;
  uint32_t Ack() const {
    if (payload.size() < 4) return 0xFFFFFFFF;
    uint32_t v;
    std::memcpy(&v, payload.data(), 4);
    return v;
  }
};

inline std::string Word(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

// A UDP socket on 127.0.0.1 that plays the other end by hand.
class RawPeer {
public:
  RawPeer() {
    m_Socket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    sockaddr_in addr = Loopback(0);
    if (m_Socket == INVALID_SOCKET || bind(m_Socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
    m_Addr = AddrOf(m_Socket);
  }
  ~RawPeer() {
    if (m_Socket != INVALID_SOCKET) closesocket(m_Socket);
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  sockaddr_in Addr() const { return m_Addr; }
  void SendBytes(const sockaddr_in& to, const std::string& bytes) {
    sendto(m_Socket, bytes.data(), static_cast<int>(bytes.size()), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
  }
  void Send(const sockaddr_in& to, const Raw& d) {
    SendBytes(to, Word(d.id) + Word(d.number) + Word((d.value & 0x1FFFFFFF) | d.type << 29) + d.payload);
  }
  // The next datagram, or false after ms milliseconds.
  bool Recv(Raw* d, DWORD ms = 10000) {
    setsockopt(m_Socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&ms), sizeof ms);
    char buf[2048];
    const int got = recvfrom(m_Socket, buf, static_cast<int>(sizeof buf), 0, nullptr, nullptr);
    if (got < 12) return false;
    uint32_t w[3];
    std::memcpy(w, buf, 12);
    d->id = w[0];
    d->number = w[1];
    d->type = w[2] >> 29;
    d->value = w[2] & 0x1FFFFFFF;
    d->payload.assign(buf + 12, static_cast<size_t>(got - 12));
    return true;
  }
  // The next datagram of the given type, skipping others; false after ms milliseconds.
  bool RecvType(uint32_t type, Raw* d, DWORD ms = 10000) {
    for (;;) {
      if (!Recv(d, ms)) return false;
      if (d->type == type) return true;
    }
  }

  SOCKET m_Socket = INVALID_SOCKET;
  sockaddr_in m_Addr{};
};

// The raw peer opens a connection with an address id to a listening endpoint: the
// endpoint's socket is established at once, with the peer's window.
inline USock* AcceptFrom(CRXNetwork_U& u, RawPeer& peer, uint32_t peerId, uint32_t window) {
  Raw connect;
  connect.id = peerId;
  connect.type = UDg::DG_CONNECT;
  connect.value = window;
  peer.Send(AddrOf(u), connect);
  Raw answer;
  if (!peer.RecvType(UDg::DG_WINDOW, &answer)) return nullptr;
  USock* s = nullptr;
  WaitUntil([&] {
    CRXKernel_Vector<USock*>* accepted = u.Accepts();
    if (accepted->Size() > 0) s = (*accepted)[0];
    return s != nullptr;
  });
  return s;
}

inline Raw Data(uint32_t id, uint32_t number, const std::string& payload) {
  Raw d;
  d.id = id;
  d.number = number;
  d.type = UDg::DG_DATA;
  d.payload = payload;
  return d;
}

inline Raw Ack(uint32_t id, uint32_t next, uint32_t window, uint32_t selective) {
  Raw d;
  d.id = id;
  d.number = next;
  d.type = UDg::DG_ACK;
  d.value = window;
  d.payload = Word(selective);
  return d;
}

// Receives on s until want bytes came or the time ran out; the bytes in order.
inline std::string RecvAll(USock* s, size_t want, int ms = 20000) {
  std::string got;
  CRXNetwork_Stuff stuff;
  WaitUntil(
      [&] {
        s->Recv(&stuff, 0);
        for (DWORD i = 0; i < stuff.m_Dgs.Size(); ++i)
          got.append(stuff.m_Dgs[i]->Data(), stuff.m_Dgs[i]->DataLen());
        return got.size() >= want;
      },
      ms);
  return got;
}

}  // namespace tznt
