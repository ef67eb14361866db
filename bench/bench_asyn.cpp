// The asynchronous file loader: 2,000 files of 4 to 64 KiB loaded through it, completions
// pumped as a game loop does, beside reading the same files synchronously through the
// file manager.
#include <benchmark/benchmark.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"

namespace {

namespace fs = std::filesystem;

const int kFiles = 2000;

// The files, made once in a temporary folder and removed at exit.
struct Fixture {
  std::string folder;
  std::vector<std::wstring> names;
  int64_t bytes = 0;

  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "tz-bench-asyn-XXXXXX").string();
    // mkdtemp replaces the X's in pattern in place, so pattern then holds the real folder name; on
    // failure folder stays empty, and the destructor removes nothing.
    folder = mkdtemp(&pattern[0]) ? pattern : std::string();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(4 * 1024, 64 * 1024);
    // One random block serves as the source of every file: each file is its first n bytes, and n
    // is at most the block's 64 KiB.
    std::vector<char> content(64 * 1024);
    for (char& c : content) c = static_cast<char>(random());
    for (int i = 0; i < kFiles; ++i) {
      const std::string path = folder + "/file" + std::to_string(i) + ".bin";
      const int n = size(random);
      std::ofstream(path, std::ios::binary).write(content.data(), n);
      names.push_back(tzp::Utf8ToWide(path));
      // Sizes average about 34 KiB, so 2,000 files come to roughly 66 MiB for one iteration.
      bytes += n;
    }
  }
  ~Fixture() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
};

Fixture& Files() {
  static Fixture fixture;
  return fixture;
}

CRXKernel_FileMgr& FileMgr() {
  static CRXKernel_FileMgr manager;  // no pack: every name is a loose file
  return manager;
}

void BM_AsynLoad(benchmark::State& state) {
  Fixture& files = Files();
  // Called only to construct the manager before the loader starts.
  FileMgr();
  CRXKernel_AsynFileMgr loader;
  loader.Init();
  int64_t checksum = 0;
  for (auto _ : state) {
    int done = 0;
    for (const std::wstring& name : files.names)
      loader.Open(name.c_str(), 0, CRXKernel_AsynFile::Callback(),
                  [&](CRXKernel_AsynFile* file) {
                    checksum += file->m_dwSize;
                    ++done;
                  },
                  1);
    // Leaving only at kFiles completions also keeps the callbacks valid, since they hold done by
    // reference and it dies with the iteration.
    while (done < kFiles) {  // one Process per frame
      loader.Process();
      if (done < kFiles) std::this_thread::yield();
    }
  }
  loader.Quit();
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(state.iterations() * kFiles);
  state.SetBytesProcessed(state.iterations() * files.bytes);
}
// Wall time, because the main thread's CPU time would leave out waiting for completions.
BENCHMARK(BM_AsynLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SyncFileMgrRead(benchmark::State& state) {
  Fixture& files = Files();
  CRXKernel_FileMgr& manager = FileMgr();
  // As large as the largest file the fixture writes, so a read of file->Size() bytes fits.
  std::vector<char> buffer(64 * 1024);
  int64_t checksum = 0;
  for (auto _ : state) {
    for (const std::wstring& name : files.names) {
      CRXKernel_File* file = manager.Open(name.c_str());
      if (!file) {
        // Once SkipWithError is called, the benchmark library allows returning from inside the
        // timing loop.
        state.SkipWithError("file missing");
        return;
      }
      checksum += static_cast<int64_t>(file->Read(buffer.data(), file->Size(), 0, 0));
      manager.Close(&file);
    }
  }
  benchmark::DoNotOptimize(checksum);
  state.SetItemsProcessed(state.iterations() * kFiles);
  state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_SyncFileMgrRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
