// A reliable-UDP connection fed arbitrary datagrams from its peer. The input is a run of
// records: one control byte, a 16-bit length and that many bytes of datagram. The control
// byte also lets the owner send, receive, step the timers and let the output thread's
// work run, so that acknowledgements meet data in flight. The socket belongs to an
// endpoint that never runs: nothing leaves the process, every call is made here.
// Whatever the peer claims, the store of early datagrams stays within the receive window
// and what Recv hands out is whole datagrams.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "RXKernel_Memory.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_U.h"
#include "RXNetwork_U_Dg.h"
#include "RXNetwork_U_Socket.h"

namespace {

typedef CRXNetwork_U_Dg Dg;

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CRXNetwork_U* idle = new CRXNetwork_U;  // never Init: no threads, no socket
  CRXNetwork_U_Socket* s = RX_NEW(CRXNetwork_U_Socket, 1);
  sockaddr_in peer;
  std::memset(&peer, 0, sizeof peer);
  peer.sin_family = AF_INET;
  s->Init(&peer, 0xC0000001, idle);
  CRXNetwork_Stuff stuff;
  char payload[3000];
  std::memset(payload, 'p', sizeof payload);
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t control = data[at];
    size_t len = static_cast<size_t>(data[at + 1]) | static_cast<size_t>(data[at + 2]) << 8;
    at += 3;
    if (len > size - at) len = size - at;
    if (len > Dg::MAX_SIZE) len = Dg::MAX_SIZE;
    switch (control & 7) {
      case 0:
      case 1:
      case 2: {  // a datagram from the peer, handled as the input thread would
        if (len < Dg::HEADER_SIZE) break;
        Dg* dg = RX_NEW(Dg, 1);
        std::memcpy(dg->m_Buffer, data + at, len);
        dg->m_lLength = static_cast<LONG>(len);
        const DWORD type = dg->Type();
        if (type == Dg::DG_DATA) {
          s->OnSEQ(dg);
          dg = nullptr;
        } else if (type == Dg::DG_ACK && len >= Dg::HEADER_SIZE + 4) {
          s->OnACK(dg);
        } else if (type == Dg::DG_WINDOW) {
          s->OnACK(dg);
          s->OnWnd(dg);
        } else if (type == Dg::DG_CONNECT) {
          s->OnWnd(dg);
        }
        RX_DELETE(dg);
        break;
      }
      case 3:
        s->Send(payload, static_cast<DWORD>(len % sizeof payload), 0);
        break;
      case 4:
        s->Output();
        break;
      case 5:
        s->Recv(&stuff, 0);
        for (DWORD i = 0; i < stuff.m_Dgs.Size(); ++i) Check(stuff.m_Dgs[i]->DataLen() <= Dg::MAX_PAYLOAD);
        break;
      case 6:
        s->OnTimer_Established((control >> 3) * 0.1);
        break;
      default:
        s->SetState(CRXNetwork_U_Socket::S_CLOSE);  // the transfer's rules go on regardless
        break;
    }
    at += len;
    Check(s->m_Early.size() <= CRXNetwork_U_Socket::RECV_WINDOW / (Dg::HEADER_SIZE + 1));
    long long early = 0;
    for (auto& entry : s->m_Early) early += entry.second->m_lLength;
    Check(early <= static_cast<long long>(CRXNetwork_U_Socket::RECV_WINDOW));
  }
  idle->m_OS.Leave(&s->m_OSNotify);
  s->m_lReleased = 1;  // no DG_CLOSE
  RX_DELETE(s);
  return 0;
}
