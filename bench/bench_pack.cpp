// Pack reads beside plain reads of the same bytes.
//   SmallFiles/Pack:  open and read 10,000 files of 1-16 KiB through the file manager's pack
//   SmallFiles/PackFirstPass: the pack opened afresh (index read, mapped) and every file read
//                     once, as a client's first pass after start
//   SmallFiles/Loose: the same files opened as loose files through the file manager
//   SmallFiles/Fread: one plain fread of the pack's bytes (the floor)
//   LargeEntry/Pack:  one 64 MiB entry read through the file manager in 1 MiB reads
//   LargeEntry/Fread: the same bytes read with fread from a plain file
// The fixture is made in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>
#include <windows.h>

#include "RXKernel_FileMgr.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSmallFiles = 10000;
constexpr size_t kLarge = 64u << 20;
constexpr size_t kReadBlock = 1u << 20;

struct Fixture {
  fs::path root;
  std::vector<std::wstring> names;
  uint64_t smallBytes = 0;
  std::wstring smallPack, largePack;
  std::string smallPackNative, largeLooseNative;

  Fixture() {
    root = fs::temp_directory_path() / ("tz-bench-pack-" + std::to_string(::getpid()));
    fs::create_directories(root / "small");
    uint32_t x = 12345;
    std::set<std::wstring> files;
    std::vector<char> buf(16 * 1024);
    for (int i = 0; i < kSmallFiles; ++i) {
      x = x * 1103515245u + 12345u;
      const size_t size = 1024 + (x >> 8) % (15 * 1024 + 1);
      for (size_t b = 0; b < size; ++b) buf[b] = char((x >> 16) + b * 31 + i);
      const std::string rel = "d" + std::to_string(i % 50) + "/f" + std::to_string(i) + ".bin";
      fs::create_directories(root / "small" / ("d" + std::to_string(i % 50)));
      Write(root / "small" / rel, buf.data(), size);
      names.push_back(tzp::Utf8ToWide(rel));
      files.insert(names.back());
      smallBytes += size;
    }
    fs::create_directories(root / "large");
    std::vector<char> large(kLarge);
    for (size_t b = 0; b < kLarge; ++b) large[b] = char(b * 2654435761u >> 13);
    Write(root / "large" / "big.bin", large.data(), large.size());
    largeLooseNative = (root / "large" / "big.bin").string();

    const fs::path cwd = fs::current_path();
    CRXKernel_FileMgr writer;
    smallPackNative = (root / "small.pak").string();
    smallPack = tzp::Utf8ToWide(smallPackNative);
    largePack = tzp::Utf8ToWide((root / "large.pak").string());
    fs::current_path(root / "small");
    writer.PackEx(smallPack.c_str(), files, 1, CRXKernel_FileMgr::MODE_PACK, nullptr);
    fs::current_path(root / "large");
    std::set<std::wstring> big = {L"big.bin"};
    writer.PackEx(largePack.c_str(), big, 1, CRXKernel_FileMgr::MODE_PACK, nullptr);
    fs::current_path(cwd);
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Write(const fs::path& p, const char* data, size_t size) {
    FILE* f = std::fopen(p.string().c_str(), "wb");
    if (!f) return;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
};

Fixture& Fix() {
  static Fixture fixture;
  return fixture;
}

uint64_t ReadThrough(CRXKernel_FileMgr& mgr, const std::wstring& name, std::vector<char>& buf) {
  CRXKernel_File* f = mgr.Open(name.c_str());
  if (!f) return 0;
  uint64_t total = 0;
  unsigned long n;
  while ((n = f->Read(buf.data(), static_cast<unsigned long>(buf.size()), 0, 1)) > 0) total += n;
  mgr.Close(&f);
  return total;
}

void SmallFiles_Pack(benchmark::State& state) {
  Fixture& fx = Fix();
  CRXKernel_FileMgr mgr;
  if (!mgr.Init(fx.smallPack.c_str(), 1)) state.SkipWithError("pack not indexed");
  std::vector<char> buf(16 * 1024);
  for (auto _ : state) {
    uint64_t total = 0;
    for (const std::wstring& name : fx.names) total += ReadThrough(mgr, name, buf);
    if (total != fx.smallBytes) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fx.smallBytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * kSmallFiles);
}

// The process's system time in milliseconds and its minor page faults so far.
void SystemUse(double& ms, double& faults) {
  rusage u;
  getrusage(RUSAGE_SELF, &u);
  ms = u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3;
  faults = double(u.ru_minflt);
}

void SmallFiles_PackFirstPass(benchmark::State& state) {
  Fixture& fx = Fix();
  std::vector<char> buf(16 * 1024);
  double sys0, faults0, sys1, faults1;
  SystemUse(sys0, faults0);
  for (auto _ : state) {
    CRXKernel_FileMgr mgr;
    if (!mgr.Init(fx.smallPack.c_str(), 1)) {
      state.SkipWithError("pack not indexed");
      break;
    }
    uint64_t total = 0;
    for (const std::wstring& name : fx.names) total += ReadThrough(mgr, name, buf);
    if (total != fx.smallBytes) state.SkipWithError("short read");
  }
  SystemUse(sys1, faults1);
  // The kernel's share of a pass: the first opens' positioned reads (copies from the page
  // cache) are most of it. Faults counts pages the kernel mapped for the process, asked for
  // or not.
  state.counters["sys_ms"] = benchmark::Counter(sys1 - sys0, benchmark::Counter::kAvgIterations);
  state.counters["faults"] = benchmark::Counter(faults1 - faults0, benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fx.smallBytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * kSmallFiles);
}

void SmallFiles_Loose(benchmark::State& state) {
  Fixture& fx = Fix();
  CRXKernel_FileMgr mgr;  // no pack: every name goes to disk
  const fs::path cwd = fs::current_path();
  fs::current_path(fx.root / "small");
  std::vector<char> buf(16 * 1024);
  for (auto _ : state) {
    uint64_t total = 0;
    for (const std::wstring& name : fx.names) total += ReadThrough(mgr, name, buf);
    if (total != fx.smallBytes) state.SkipWithError("short read");
  }
  fs::current_path(cwd);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fx.smallBytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * kSmallFiles);
}

void PlainRead(benchmark::State& state, const std::string& path) {
  std::vector<char> buf(kReadBlock);
  int64_t bytes = 0;
  for (auto _ : state) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      state.SkipWithError("cannot open");
      break;
    }
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) bytes += int64_t(n);
    std::fclose(f);
  }
  state.SetBytesProcessed(bytes);
}

void SmallFiles_Fread(benchmark::State& state) { PlainRead(state, Fix().smallPackNative); }

void LargeEntry_Pack(benchmark::State& state) {
  Fixture& fx = Fix();
  CRXKernel_FileMgr mgr;
  if (!mgr.Init(fx.largePack.c_str(), 1)) state.SkipWithError("pack not indexed");
  std::vector<char> buf(kReadBlock);
  for (auto _ : state)
    if (ReadThrough(mgr, L"big.bin", buf) != kLarge) state.SkipWithError("short read");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLarge));
}

void LargeEntry_Fread(benchmark::State& state) { PlainRead(state, Fix().largeLooseNative); }

BENCHMARK(SmallFiles_Pack)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallFiles_PackFirstPass)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallFiles_Loose)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(SmallFiles_Fread)->MinWarmUpTime(0.3)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeEntry_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(LargeEntry_Fread)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
