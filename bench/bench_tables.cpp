// Table loading and route finding beside their simplest baselines on the same input.
//   LoadTabel/Cells:      a 50,000-row, 40-column table file read and split into cells, in
//                         the form that the table loaders read (cells cut in place)
//   LoadTabel/Strings:    the same into a list of wide strings (one string per cell)
//   LoadTabel/ReadCut:    the baseline of LoadTabel/Cells, the same work in the plainest
//                         code: the file read whole, its cells counted, then widened and
//                         cut in place in one pass (each break a NUL, CR LF one break) into
//                         a list of cell pointers, the header row left out; its buffers
//                         kept across iterations as the reader keeps its large block
//   LoadTabel/ReadDecode: a reference, not a baseline: the same file read whole and widened
//                         into a new string, neither counted nor split
//   Route/Tree:           routes across a tree of 200 maps (each map linked to its two
//                         children and back to its parent) from the root to every map
//   Route/TreePlain:      the same searches by depth-first search through every branch
//   Route/Random:         routes between 100 map pairs of a random table of 200 maps
//                         (about three areas per map)
//   Route/RandomBFS:      breadth-first search with a visited set over the same pairs
// The fixture is made in a temporary folder at start and removed at exit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <unistd.h>
#include <windows.h>

#include "RXKernel_Random.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MapTransportAreaMgr.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 50000;
constexpr int kColumns = 40;
constexpr DWORD kMaps = 200;

void WriteUtf16(const fs::path& path, const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size() + 1);
  units += u'\xFEFF';
  for (wchar_t c : text) units += static_cast<char16_t>(c);  // the fixture holds BMP text only
  FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(units.data(), 2, units.size(), f);
  std::fclose(f);
}

// Rows "a<TAB>b<TAB>..." of the given links as transport areas.
std::wstring AreaTable(const std::vector<std::pair<DWORD, DWORD>>& links) {
  std::wstring text;
  for (int c = 1; c <= 11; ++c) text += L"c" + std::to_wstring(c) + (c < 11 ? L"\t" : L"\r\n");
  for (const auto& link : links) {
    text += std::to_wstring(link.first) + L"\t1\t1\t5\t5\t" + std::to_wstring(link.second) + L"\t7\t7\t0\t0\t0\r\n";
  }
  return text;
}

struct Fixture {
  fs::path root;
  std::wstring table;
  uint64_t tableBytes = 0;
  uint64_t cells = 0;
  CVLMCommon_Table_MapTransportAreaMgr tree, random;
  std::vector<std::pair<DWORD, DWORD>> treeLinks, randomLinks, pairs;

  Fixture() {
    root = fs::temp_directory_path() / ("tz-bench-tables-" + std::to_string(::getpid()));
    fs::create_directories(root / "tree" / "common");
    fs::create_directories(root / "random" / "common");

    std::wstring text;
    for (int c = 0; c < kColumns; ++c) text += L"列" + std::to_wstring(c) + (c + 1 < kColumns ? L"\t" : L"\r\n");
    uint32_t x = 12345;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        x = x * 1103515245u + 12345u;
        if (c % 8 == 1) {
          text += L"名字" + std::to_wstring(x % 1000);
        } else {
          text += std::to_wstring(x >> (x % 20));
        }
        text += c + 1 < kColumns ? L"\t" : L"\r\n";
      }
    }
    WriteUtf16(root / "big.txt", text);
    table = (root / "big.txt").wstring();
    tableBytes = fs::file_size(root / "big.txt");
    cells = static_cast<uint64_t>(kRows) * kColumns;

    for (DWORD m = 1; m <= kMaps; ++m) {
      if (m > 1) treeLinks.push_back({m, m / 2});
      if (2 * m <= kMaps) treeLinks.push_back({m, 2 * m});
      if (2 * m + 1 <= kMaps) treeLinks.push_back({m, 2 * m + 1});
    }
    CRXKernel_Random draw;
    draw.Seed(7);
    for (DWORD m = 1; m <= kMaps; ++m) {
      for (int k = 0; k < 3; ++k) randomLinks.push_back({m, DWORD(draw.Die(1, int(kMaps)))});
    }
    for (int p = 0; p < 100; ++p) pairs.push_back({DWORD(draw.Die(1, int(kMaps))), DWORD(draw.Die(1, int(kMaps)))});

    WriteUtf16(root / "tree" / "common" / "MapTransportArea.txt", AreaTable(treeLinks));
    WriteUtf16(root / "random" / "common" / "MapTransportArea.txt", AreaTable(randomLinks));
    CVLMCommon::ms_wstrTableDir = (root / "tree").wstring();
    if (tree.Init() != 1) std::abort();
    CVLMCommon::ms_wstrTableDir = (root / "random").wstring();
    if (random.Init() != 1) std::abort();
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& F() {
  static Fixture fixture;
  return fixture;
}

template <class CELLS>
void BM_LoadTabel(benchmark::State& state) {
  Fixture& f = F();
  for (auto _ : state) {
    CELLS cells;
    if (!CVLMCommon::LoadTabel(f.table.c_str(), cells, kColumns, true)) state.SkipWithError("LoadTabel failed");
    benchmark::DoNotOptimize(&cells[0]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.tableBytes));
  state.counters["cells/s"] = benchmark::Counter(static_cast<double>(f.cells), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadTabel<CVLMCommon_TabelCells>)->Name("LoadTabel/Cells")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTabel<std::vector<std::wstring>>)->Name("LoadTabel/Strings")->Unit(benchmark::kMillisecond);

void BM_LoadTabel_ReadDecode(benchmark::State& state) {
  Fixture& f = F();
  const std::string path = fs::path(f.table).string();
  std::vector<char16_t> units(f.tableBytes / 2);
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    const size_t got = std::fread(units.data(), 2, units.size(), file);
    std::fclose(file);
    std::wstring text = tzp::Utf16ToWide(units.data(), got);
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.tableBytes));
  state.counters["cells/s"] = benchmark::Counter(static_cast<double>(f.cells), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadTabel_ReadDecode)->Name("LoadTabel/ReadDecode")->Unit(benchmark::kMillisecond);

// What LoadTabel does for the cells, written plainly: read, count, widen and cut in place.
// Its buffers are made once and kept across iterations, as the reader keeps its last large
// block for the next file: the pages are in place and each pass pays for the work alone.
void BM_LoadTabel_ReadCut(benchmark::State& state) {
  Fixture& f = F();
  const std::string path = fs::path(f.table).string();
  std::vector<char16_t> units(f.tableBytes / 2);
  std::unique_ptr<wchar_t[]> text(new wchar_t[units.size() + 1]);
  std::vector<const wchar_t*> cells;
  size_t found = 0;
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return state.SkipWithError("the table cannot be opened");
    const size_t got = std::fread(units.data(), 2, units.size(), file);
    std::fclose(file);
    const size_t first = got > 0 && units[0] == u'\xFEFF' ? 1 : 0;
    size_t breaks = 0;
    for (size_t i = first; i < got; ++i) breaks += units[i] == u'\t' || units[i] == u'\n';
    cells.clear();
    cells.reserve(breaks + 1);
    wchar_t* out = text.get();
    const wchar_t* start = out;
    for (size_t i = first; i < got; ++i) {
      const char16_t c = units[i];
      if (c == u'\r' && i + 1 < got && units[i + 1] == u'\n') continue;  // CR LF ends one cell
      if (c == u'\t' || c == u'\n' || c == u'\r') {
        *out++ = L'\0';
        cells.push_back(start);
        start = out;
      } else {
        *out++ = static_cast<wchar_t>(c);
      }
    }
    *out = L'\0';
    if (out != start) cells.push_back(start);
    found = cells.size() > kColumns ? cells.size() - kColumns : 0;  // the header row left out
    benchmark::DoNotOptimize(cells.data());
    benchmark::DoNotOptimize(text.get());
  }
  if (found != f.cells) state.SkipWithError("the baseline cut another number of cells");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.tableBytes));
  state.counters["cells/s"] = benchmark::Counter(static_cast<double>(f.cells), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LoadTabel_ReadCut)->Name("LoadTabel/ReadCut")->Unit(benchmark::kMillisecond);

// The search as first written: depth-first through every branch, without memory.
int PlainSearch(const CVLMCommon_Table_MapTransportAreaMgr& mgr, DWORD start, DWORD goal,
                CVLMCommon_Table_MapTransportAreaMgr::ROUTE& route) {
  const CVLMCommon_Table_MapTransportArea::AREAS* areas = mgr.Query(start);
  if (!areas) return 0;
  for (CVLMCommon_Table_MapTransportArea* area : *areas) {
    if (area->m_dwToMapTypeID == goal) {
      route.push_back(area);
      return 1;
    }
    if (!CVLMCommon_Table_MapTransportAreaMgr::Find(route, area->m_dwToMapTypeID)) {
      route.push_back(area);
      if (PlainSearch(mgr, area->m_dwToMapTypeID, goal, route)) return 1;
      route.pop_back();
    }
  }
  return 0;
}

void BM_Route_Tree(benchmark::State& state) {
  Fixture& f = F();
  const bool plain = state.range(0) != 0;
  for (auto _ : state) {
    int found = 0;
    for (DWORD goal = 2; goal <= kMaps; ++goal) {
      CVLMCommon_Table_MapTransportAreaMgr::ROUTE route;
      found += plain ? PlainSearch(f.tree, 1, goal, route) : f.tree.PathFinding(1, goal, route);
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["searches/s"] = benchmark::Counter(kMaps - 1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Route_Tree)->Name("Route/Tree")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Route_Tree)->Name("Route/TreePlain")->Arg(1)->Unit(benchmark::kMicrosecond);

// Breadth-first search with a visited set: the shortest route, the simplest fast search.
int BreadthFirst(const CVLMCommon_Table_MapTransportAreaMgr& mgr, DWORD start, DWORD goal) {
  std::unordered_set<DWORD> seen = {start};
  std::queue<std::pair<DWORD, int>> queue;
  queue.push({start, 0});
  while (!queue.empty()) {
    const auto [map, hops] = queue.front();
    queue.pop();
    const CVLMCommon_Table_MapTransportArea::AREAS* areas = mgr.Query(map);
    if (!areas) continue;
    for (const CVLMCommon_Table_MapTransportArea* area : *areas) {
      if (area->m_dwToMapTypeID == goal) return hops + 1;
      if (seen.insert(area->m_dwToMapTypeID).second) queue.push({area->m_dwToMapTypeID, hops + 1});
    }
  }
  return 0;
}

void BM_Route_Random(benchmark::State& state) {
  Fixture& f = F();
  const bool bfs = state.range(0) != 0;
  for (auto _ : state) {
    int found = 0;
    for (const auto& pair : f.pairs) {
      if (bfs) {
        found += BreadthFirst(f.random, pair.first, pair.second) > 0;
      } else {
        CVLMCommon_Table_MapTransportAreaMgr::ROUTE route;
        found += f.random.PathFinding(pair.first, pair.second, route);
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["searches/s"] =
      benchmark::Counter(static_cast<double>(f.pairs.size()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Route_Random)->Name("Route/Random")->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Route_Random)->Name("Route/RandomBFS")->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
