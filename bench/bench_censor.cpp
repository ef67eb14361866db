// Censoring chat text against the forbidden words: 1 MiB of mixed Chinese and ASCII chat
// lines (UTF-16) against a list of 10,000 words, in characters per second.
//   Tree      the tolerant tree censor (CVLMCommon_Table_InvStringMgr::Check), line by line
//   Stars     star replacement (ReplaceInvalidString with the chat mask until nothing is left)
//   Check     the chat-input check (CheckAll with the chat mask)
//   Naive     the baseline: every word searched for at every position of every line (the
//             list walked word by word), stars on hits
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "VLMCommon.h"
#include "VLMCommon_Table_InvStringMgr.h"
#include "VLMCommon_Table_InvalidStringMgr.h"
#include "tzp_text.h"

namespace {

const size_t kWords = 10000;
const size_t kTextUnits = (1u << 20) / 2;  // 1 MiB of UTF-16

struct Fixture {
  std::vector<std::wstring> words;
  std::vector<std::wstring> lines;
  size_t chars = 0;
  CVLMCommon_Table_InvalidStringMgr list;
  CVLMCommon_Table_InvStringMgr tree;

  Fixture() {
    std::mt19937 rng(20240601);
    auto chinese = [&rng] { return static_cast<wchar_t>(0x4E00 + rng() % 3000); };
    auto ascii = [&rng] { return static_cast<wchar_t>(L'a' + rng() % 26); };
    for (size_t i = 0; i < kWords; ++i) {
      std::wstring w;
      if (i % 3 == 0) {
        for (size_t n = 3 + rng() % 5; n > 0; --n) w += ascii();
      } else {
        for (size_t n = 2 + rng() % 3; n > 0; --n) w += chinese();
      }
      words.push_back(w);
    }
    size_t units = 0;
    while (units < kTextUnits) {
      std::wstring line;
      for (size_t n = 10 + rng() % 50; n > 0; --n) {
        const unsigned r = rng() % 100;
        if (r < 2) line += words[rng() % kWords];  // now and then a forbidden word
        else if (r < 55) line += chinese();
        else if (r < 90) line += ascii();
        else line += L' ';
      }
      units += line.size();
      chars += line.size();
      lines.push_back(line);
    }
    Load();
  }

  // Writes the list as a table file in a temporary folder and loads both managers.
  void Load() {
    char pattern[] = "/tmp/bench_censor_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    const std::string root(made), common = root + "/common", path = common + "/InvalidString.txt";
    if (mkdir(common.c_str(), 0700) != 0) std::abort();
    std::wstring text = L"\xFEFF" L"word\tmask\r\n";
    for (const std::wstring& w : words) text += w + L"\t7\r\n";
    const std::u16string units = tzp::WideToUtf16(text);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(units.data()), static_cast<std::streamsize>(units.size() * 2));
    CVLMCommon::m_dwLogFlag = 0;
    CVLMCommon::m_dwLogFlagFile = 0;
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(root);
    if (!list.Init() || !tree.Init()) std::abort();
    std::remove(path.c_str());
    rmdir(common.c_str());
    rmdir(root.c_str());
  }
};

Fixture& Data() {
  static Fixture* s_pFixture = new Fixture();  // built once, kept to the end
  return *s_pFixture;
}

void Report(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Data().chars));
  state.counters["chars"] = static_cast<double>(Data().chars);
}

void BM_Censor_Tree(benchmark::State& state) {
  Fixture& f = Data();
  std::vector<wchar_t> buffer;
  for (auto _ : state) {
    int hits = 0;
    for (const std::wstring& line : f.lines) {
      buffer.assign(line.begin(), line.end());
      buffer.push_back(0);
      hits += f.tree.Check(buffer.data());
    }
    benchmark::DoNotOptimize(hits);
  }
  Report(state);
}

void BM_Censor_Stars(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    size_t replaced = 0;
    for (const std::wstring& line : f.lines) {
      std::wstring text = line;
      while (f.list.ReplaceInvalidString(text, 7)) ++replaced;
    }
    benchmark::DoNotOptimize(replaced);
  }
  Report(state);
}

void BM_Censor_Check(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    size_t refused = 0;
    for (const std::wstring& line : f.lines) refused += f.list.CheckString(line, 7) ? 0 : 1;
    benchmark::DoNotOptimize(refused);
  }
  Report(state);
}

void BM_Censor_Naive(benchmark::State& state) {
  Fixture& f = Data();
  for (auto _ : state) {
    size_t replaced = 0;
    for (const std::wstring& line : f.lines) {
      std::wstring text = line;
      for (const std::wstring& w : f.words) {
        for (size_t pos = text.find(w); pos != std::wstring::npos; pos = text.find(w, pos + w.size())) {
          text.replace(pos, w.size(), std::wstring(w.size(), L'*'));
          ++replaced;
        }
      }
      benchmark::DoNotOptimize(text.data());
    }
    benchmark::DoNotOptimize(replaced);
  }
  Report(state);
}

BENCHMARK(BM_Censor_Tree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Censor_Stars)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Censor_Check)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Censor_Naive)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
