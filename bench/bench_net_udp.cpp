// Loopback throughput of the reliable-UDP transport (CRXNetwork_U, real clock) directly,
// through a relay, and through the relay losing 5 % of the datagrams, beside the
// completion-port TCP transport (CRXNetwork_T) moving the same bytes on the same machine.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "../tests/support/LossyUdp.h"
#include "RXNetwork.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Stuff.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Socket.h"
#include "RXNetwork_U.h"
#include "RXNetwork_U_Socket.h"

namespace {

typedef CRXNetwork_U_Socket USock;
typedef CRXNetwork_T_Socket TSock;
const size_t kBulk = 1u << 20;  // bytes per round
const size_t kPiece = 4000;     // bytes per Send

sockaddr_in Loopback(u_short port) { return tzt::LossyUdp::Loopback(port); }

// Reads the port back from the bound socket. Endpoints here bind to port 0, which lets the system
// choose, so the number is known only after binding.
u_short PortOf(SOCKET s) {
  sockaddr_in addr;
  int len = sizeof addr;
  getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

// Two endpoints with one connection, optionally through a relay with random loss.
struct UPair {
  CRXNetwork_U a;
  CRXNetwork_U b;
  std::unique_ptr<tzt::LossyUdp> relay;
  USock* client = nullptr;
  USock* server = nullptr;

  bool Open(bool viaRelay, double loss) {
    // Port 0 for both endpoints, so each gets a free port of its own and the benchmark can't
    // collide with a port already in use.
    sockaddr_in any = Loopback(0);
    if (a.Init(&any) != 1 || b.Init(&any) != 1) return false;
    b.Listen(1);
    sockaddr_in to = Loopback(PortOf(b.m_Socket));
    // The relay is built with b's address as its target, then to is replaced by the relay's own
    // address. The client therefore connects to the relay, and b has to be bound before this
    // point.
    if (viaRelay) {
      relay.reset(new tzt::LossyUdp(to));
      relay->SetLogging(false);
      if (loss > 0.0) relay->SetRandom(loss, 0.0, 0.0, 2024);
      to = relay->Addr();
    }
    client = a.Connect(&to, nullptr, 0, 0, 1);
    if (client == nullptr || client->State() != USock::S_ESTABLISHED) return false;
    // The client can be established before the server socket shows up in Accepts, so poll for it.
    // 10000 passes of 100 us give up after about one second or somewhat more.
    for (int i = 0; i < 10000 && server == nullptr; ++i) {
      CRXKernel_Vector<USock*>* accepted = b.Accepts();
      if (accepted->Size() > 0) server = (*accepted)[0];
      if (server == nullptr) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return server != nullptr;
  }
  void Close() {
    a.Close(client);
    b.Close(server);
  }
};

// One round: a second thread sends while this one receives, so both directions of the protocol run
// during the transfer. The thread is started inside the loop, so its start and join count in the
// measured time.
void UdpThroughput(benchmark::State& state, bool viaRelay, double loss) {
  UPair pair;
  if (!pair.Open(viaRelay, loss)) {
    state.SkipWithError("no connection");
    return;
  }
  std::string block(kPiece, 'u');
  CRXNetwork_Stuff stuff;
  for (auto _ : state) {
    std::thread sender([&] {
      for (size_t sent = 0; sent < kBulk; sent += kPiece) pair.client->Send(&block[0], kPiece, 1);
    });
    size_t got = 0;
    // The sender moves whole pieces, so the total is kBulk rounded up: 1048576 / 4000 gives 263
    // pieces, 1052000 bytes. Waiting for kBulk alone could leave up to 3424 bytes to be counted in
    // the next round.
    const size_t want = (kBulk + kPiece - 1) / kPiece * kPiece;
    while (got < want && pair.server->Recv(&stuff, 1)) got += stuff.m_dwTotal;
    // Join before any break: the thread uses pair and block by reference, and destroying a
    // joinable std::thread ends the program.
    sender.join();
    if (got < want) {
      state.SkipWithError("closed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ((kBulk + kPiece - 1) / kPiece * kPiece)));
  pair.Close();
}

void BM_U_Throughput(benchmark::State& state) { UdpThroughput(state, false, 0.0); }
BENCHMARK(BM_U_Throughput)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_U_Throughput_Relay(benchmark::State& state) { UdpThroughput(state, true, 0.0); }
BENCHMARK(BM_U_Throughput_Relay)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_U_Throughput_Relay_Loss5(benchmark::State& state) { UdpThroughput(state, true, 0.05); }
// A fixed three rounds, where the two benchmarks above run for a minimum time instead.
BENCHMARK(BM_U_Throughput_Relay_Loss5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The baseline: the completion-port TCP transport, the same bytes in the same pieces.
void BM_T_Throughput(benchmark::State& state) {
  CRXNetwork_T t;
  TSock* listener = nullptr;
  TSock* client = nullptr;
  TSock* server = nullptr;
  bool open = t.Init(4, 4) == 1;
  if (open) {
    sockaddr_in any = Loopback(0);
    listener = t.Listen(&any);
    open = listener != nullptr;
  }
  if (open) {
    sockaddr_in to = Loopback(listener->m_wLocalPort);
    client = t.Connect(&to);
    // Waits for two things at once: the accepted server socket and the end of the client's
    // connecting state. A null client skips the loop.
    for (int i = 0; i < 10000 && client != nullptr && (server == nullptr || client->State() == TSock::S_CONNECTING);
         ++i) {
      CRXKernel_Vector<TSock*>* accepted = listener->Accepts();
      if (accepted->Size() > 0) server = (*accepted)[0];
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    // With a null client the loop never ran and server is null too, so the test stops before
    // client is dereferenced.
    open = server != nullptr && client->State() == TSock::S_ESTABLISHED;
  }
  if (!open) {
    state.SkipWithError("no connection");
  } else {
    std::string block(kPiece, 't');
    CRXNetwork_Stuff stuff;
    const size_t want = (kBulk + kPiece - 1) / kPiece * kPiece;
    for (auto _ : state) {
      // Unlike the UDP rounds, the whole round is sent from this thread before the first Recv.
      for (size_t sent = 0; sent < kBulk; sent += kPiece) {
        client->Send(&block[0], kPiece);
        client->End();
      }
      size_t got = 0;
      // Recv returning false ends the round as closed; true with zero bytes only means nothing has
      // come yet, so yield and poll again.
      while (got < want && server->Recv(&stuff)) {
        got += stuff.m_dwTotal;
        if (stuff.m_dwTotal == 0) std::this_thread::yield();
      }
      if (got < want) {
        state.SkipWithError("closed");
        break;
      }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * want));
  }
  t.Close(&server, 1);
  t.Close(&client, 1);
  t.Close(&listener, 1);
}
BENCHMARK(BM_T_Throughput)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Comes before any benchmark opens a socket, and Quit follows once all have run.
  if (CRXNetwork::Init() != 1) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CRXNetwork::Quit();
  return 0;
}
