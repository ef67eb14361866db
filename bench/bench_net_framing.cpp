// Framing throughput: a stream of mixed registered messages in 1024-byte data blocks, cut
// by the framer in calls of 64 blocks (one receive step each), beside a memcpy of the same
// blocks into one buffer per step.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "RXNetwork_Dg.h"
#include "RXNetwork_Parser.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Parser_Signer.h"
#include "RXNetwork_Stuff.h"

namespace {

// Keeps its payload inline, so Data() points into the object itself, and m_dwLen says how many of
// the 1024 bytes are filled.
class BenchDg : public CRXNetwork_Dg {
public:
  DWORD DataLen() override { return m_dwLen; }
  char* Data() override { return m_Data; }
  char m_Data[1024];
  DWORD m_dwLen = 0;
};

const size_t kStreamBytes = 8u << 20;
const size_t kBlocksPerStep = 64;

struct Stream {
  CRXNetwork_Parser_Signer signer;
  std::vector<std::unique_ptr<CRXNetwork_Stuff>> steps;
  size_t bytes = 0;
  size_t messages = 0;

  Stream() {
    signer.Init(720);
    // The limits must match those used to generate lengths below: types divisible by 10 may reach
    // 4000 bytes, the others 200.
    for (DWORD t = 1; t <= 720; ++t) signer.Sign(t, t % 10 == 0 ? 4000 : 200, 4);
    // Mostly small messages, now and then a large one, as a game stream has.
    std::mt19937 random(12345);
    std::string data;
    // Stops at the first message that reaches 8 MiB, so the stream can run up to 3999 bytes over;
    // the bytes field keeps the real size.
    while (data.size() < kStreamBytes) {
      const uint16_t type = static_cast<uint16_t>(1 + random() % 720);
      const uint16_t max = type % 10 == 0 ? 4000 : 200;
      // The length includes the four header bytes. For a limit of 200 the remainder is 0 to 196,
      // giving 4 to 200; a length of 4 is a header with no body.
      const uint16_t length = static_cast<uint16_t>(4 + random() % (max - 3));
      std::string m(length, '\0');
      std::memcpy(&m[0], &type, 2);
      std::memcpy(&m[2], &length, 2);
      for (size_t i = 4; i < m.size(); ++i) m[i] = static_cast<char>(i);
      data += m;
      ++messages;
    }
    bytes = data.size();
    // Blocks are cut without regard to message boundaries, so a message may straddle two blocks or
    // even two steps. Only the last block can be shorter than 1024 bytes.
    for (size_t at = 0; at < data.size();) {
      std::unique_ptr<CRXNetwork_Stuff> stuff(new CRXNetwork_Stuff);
      for (size_t b = 0; b < kBlocksPerStep && at < data.size(); ++b) {
        BenchDg* dg = RX_NEW(BenchDg, 1);
        dg->m_dwLen = static_cast<DWORD>(data.size() - at < 1024 ? data.size() - at : 1024);
        std::memcpy(dg->m_Data, data.data() + at, dg->m_dwLen);
        at += dg->m_dwLen;
        stuff->Push(dg);
      }
      steps.push_back(std::move(stuff));
    }
  }
};

Stream& TheStream() {
  // Built on the first call, which both benchmarks make before their timed loops, then shared by
  // them.
  static Stream stream;
  return stream;
}

void BM_Framer(benchmark::State& state) {
  Stream& s = TheStream();
  CRXNetwork_Parser parser;
  for (auto _ : state) {
    // One parser takes all steps of a pass in order, because a message can start in one step and
    // end in the next. Release comes before the stream restarts from its first byte.
    parser.Release();
    size_t cut = 0;
    for (const auto& step : s.steps) {
      if (!parser.Parser(step.get(), &s.signer, nullptr, nullptr)) state.SkipWithError("framing failed");
      // Reading each message's type gives the pass a result that DoNotOptimize can keep alive.
      for (DWORD i = 0; i < parser.m_Msgs.Size(); ++i) cut += parser.m_Msgs[i]->m_wType;
    }
    benchmark::DoNotOptimize(cut);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.messages));
}
BENCHMARK(BM_Framer)->Unit(benchmark::kMillisecond);

void BM_MemcpyBaseline(benchmark::State& state) {
  Stream& s = TheStream();
  // A full step fills 64 x 1024 = 65536 bytes, so the copies stay within the buffer.
  std::vector<char> buffer(kBlocksPerStep * 1024 + 4096);
  for (auto _ : state) {
    for (const auto& step : s.steps) {
      size_t at = 0;
      for (DWORD i = 0; i < step->m_Dgs.Size(); ++i) {
        CRXNetwork_Dg* dg = step->m_Dgs[i];
        std::memcpy(buffer.data() + at, dg->Data(), dg->DataLen());
        at += dg->DataLen();
      }
      benchmark::DoNotOptimize(buffer.data());
      // Makes the copied bytes count as observed, so the compiler cannot drop copies that the next
      // step overwrites.
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.bytes));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * s.messages));
}
BENCHMARK(BM_MemcpyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
