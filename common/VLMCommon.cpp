// The facade's statics, the table-file reader, the log function and the table error report.
#include "VLMCommon.h"

#include "VLMCommon_TabelArena.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>

#include <sys/mman.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Log.h"
#include "tzp_format.h"
#include "tzp_text.h"

std::wstring CVLMCommon::ms_wstrTableDir = L"table";
DWORD CVLMCommon::ms_dwIndexs[10000] = {};
bool CVLMCommon::ms_IsGS = false;
CRXKernel_Random CVLMCommon::m_Random;
CRXKernel_CallStack CVLMCommon::m_CallStack;
DWORD CVLMCommon::m_dwLogFlag = 0xFFFFFFFFu;
DWORD CVLMCommon::m_dwLogFlagFile = 0xFFFFFFFFu;
int CVLMCommon::m_bMiniMode = 0;

int32_t CVLMCommon_TabelCell::Int32(const wchar_t* psz) { return _wtoi(psz); }
int64_t CVLMCommon_TabelCell::Int64(const wchar_t* psz) { return _wtoi64(psz); }
double CVLMCommon_TabelCell::Double(const wchar_t* psz) { return _wtof(psz); }

namespace VLMCommonTabelMemory {
namespace {

#if defined(__SANITIZE_ADDRESS__)
const bool kMapped = false;  // every block from the heap, where the sanitizer sees misuse
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
const bool kMapped = false;
#else
const bool kMapped = true;
#endif
#else
const bool kMapped = true;
#endif
const size_t kLarge = size_t(1) << 20;  // blocks from this size are mapped
const size_t kPage = size_t(2) << 20;   // a large page

struct Block {
  void* at;
  size_t length;  // mapped
};

// The mapped blocks in use and the two kept for reuse, under g_Lock.
std::mutex g_Lock;
std::vector<Block> g_Live;
Block g_Kept[2] = {{nullptr, 0}, {nullptr, 0}};

// A fresh mapping of length bytes (a multiple of kPage) on a large page's boundary.
void* Map(size_t length) {
  void* const p = ::mmap(nullptr, length + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t base = reinterpret_cast<uintptr_t>(p);
  const uintptr_t at = (base + kPage - 1) & ~(kPage - 1);
  if (at > base) ::munmap(p, at - base);
  if (kPage - (at - base) > 0) ::munmap(reinterpret_cast<void*>(at + length), kPage - (at - base));
#if defined(MADV_HUGEPAGE)
  ::madvise(reinterpret_cast<void*>(at), length, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(at);
}

}  // namespace

void* Take(size_t bytes) {
  if (!kMapped || bytes < kLarge) return ::operator new(bytes);
  if (bytes > SIZE_MAX - 2 * kPage) throw std::bad_alloc();
  const size_t length = (bytes + kPage - 1) / kPage * kPage;
  std::lock_guard<std::mutex> lock(g_Lock);
  g_Live.reserve(g_Live.size() + 1);  // before the block is taken: a throw loses nothing
  Block* best = nullptr;
  for (Block& kept : g_Kept) {
    if (kept.at != nullptr && kept.length >= length && (best == nullptr || kept.length < best->length)) best = &kept;
  }
  Block block{nullptr, length};
  if (best != nullptr) {
    block = *best;
    *best = Block{nullptr, 0};
  } else {
    block.at = Map(length);
    if (block.at == nullptr) throw std::bad_alloc();
  }
  g_Live.push_back(block);
  return block.at;
}

void Give(void* at, size_t bytes) {
  if (at == nullptr) return;
  if (!kMapped || bytes < kLarge) {
    ::operator delete(at);
    return;
  }
  Block drop{nullptr, 0};
  {
    std::lock_guard<std::mutex> lock(g_Lock);
    auto it = std::find_if(g_Live.begin(), g_Live.end(), [at](const Block& b) { return b.at == at; });
    if (it == g_Live.end()) return;  // not ours: never happens
    Block block = *it;
    *it = g_Live.back();
    g_Live.pop_back();
    // Kept: the two largest blocks given back.
    Block* smaller = g_Kept[0].length <= g_Kept[1].length ? &g_Kept[0] : &g_Kept[1];
    if (block.length > smaller->length) std::swap(block, *smaller);
    drop = block;
  }
  if (drop.at != nullptr) ::munmap(drop.at, drop.length);
}

void Release() {
  Block drop[2];
  {
    std::lock_guard<std::mutex> lock(g_Lock);
    for (int i = 0; i < 2; ++i) {
      drop[i] = g_Kept[i];
      g_Kept[i] = Block{nullptr, 0};
    }
  }
  for (const Block& block : drop) {
    if (block.at != nullptr) ::munmap(block.at, block.length);
  }
}

}  // namespace VLMCommonTabelMemory

// An arena's blocks are mapped and unmapped by the arena itself (never kept for the reader),
// so that an arena may be cleared at any time, the end of the process included.
void CVLMCommon_TabelArena::Grow(size_t bytes) {
  if (bytes > SIZE_MAX - 2 * msc_Block) throw std::bad_alloc();
  const size_t size = std::max(msc_Block, (bytes + 15) / 16 * 16);
  m_Blocks.reserve(m_Blocks.size() + 1);  // before the block is taken: a throw loses nothing
  void* at = nullptr;
  if (VLMCommonTabelMemory::kMapped) {
    at = VLMCommonTabelMemory::Map((size + VLMCommonTabelMemory::kPage - 1) / VLMCommonTabelMemory::kPage *
                                   VLMCommonTabelMemory::kPage);
    if (at == nullptr) throw std::bad_alloc();
  } else {
    at = ::operator new(size);
  }
  m_Blocks.push_back(BLOCK{at, size});
  m_pNext = static_cast<char*>(at);
  m_pEnd = m_pNext + size;
}

void CVLMCommon_TabelArena::Clear() {
  for (const BLOCK& block : m_Blocks) {
    if (VLMCommonTabelMemory::kMapped)
      ::munmap(block.at, (block.bytes + VLMCommonTabelMemory::kPage - 1) / VLMCommonTabelMemory::kPage *
                             VLMCommonTabelMemory::kPage);
    else
      ::operator delete(block.at);
  }
  m_Blocks.clear();
  m_pNext = nullptr;
  m_pEnd = nullptr;
}

size_t CVLMCommon_TabelArena::Capacity() const {
  size_t bytes = 0;
  for (const BLOCK& block : m_Blocks) bytes += block.bytes;
  return bytes;
}

namespace {

// Console lines of the reader, in the console's default white.
void PrintLine(const std::wstring& line) { CRXKernel_Log::Printf(7, line + L"\n"); }

using VLMCommonTabelText::IsBreak;  // TAB, LF and CR end a cell

// Cuts [p, end) into cells: runs of breaks give no empty cells. The first skip cells (the
// header) are dropped; emit(start, stop) gets every other cell, stop being its break (or
// end), which emit may overwrite. Returns the number of cells emitted.
template <class C, class Emit>
size_t CutCells(C* p, C* const end, uint32_t skip, Emit&& emit) {
  size_t cells = 0;
  while (p < end) {
    while (p < end && IsBreak(*p)) ++p;
    if (p == end) break;
    C* const start = p;
    while (p < end && !IsBreak(*p)) ++p;
    if (skip) {
      --skip;
      continue;
    }
    emit(start, p);  // may overwrite the break at p, which is passed over here
    ++cells;
    if (p < end) ++p;
  }
  return cells;
}

// Widens n UTF-16 units at in (any alignment) into out, every break made the NUL that ends
// its cell, and writes the cell of every unit that starts one (a unit that is no break
// after one that is; afterBreak: whether the unit before in was one, updated for the next
// call) to list, in order; returns the number written (at most n / 2 + 1: a start is never
// next to another). Eight or sixteen units at a time, all state in locals; out may lie
// before in within the same buffer as long as writing wide character i + 16 never reaches
// unit i + 16.
size_t WidenAndCutTail(const char* in, wchar_t* out, size_t i, size_t n, bool& afterBreak,
                       CVLMCommon_TabelCell* list) {
  CVLMCommon_TabelCell* w = list;
  bool before = afterBreak;
  for (; i < n; ++i) {
    WCHAR u;
    std::memcpy(&u, in + i * sizeof(WCHAR), sizeof(u));
    const bool isBreak = IsBreak(u);
    out[i] = isBreak ? L'\0' : static_cast<wchar_t>(u);
    if (!isBreak && before) *w++ = CVLMCommon_TabelCell(out + i);
    before = isBreak;
  }
  afterBreak = before;
  return static_cast<size_t>(w - list);
}

#if defined(__SSE2__)
size_t WidenAndCutSse2(const char* in, wchar_t* out, size_t n, bool& afterBreak, CVLMCommon_TabelCell* list) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i tab = _mm_set1_epi16(u'\t');
  const __m128i newline = _mm_set1_epi16(u'\n');
  const __m128i cr = _mm_set1_epi16(u'\r');
  CVLMCommon_TabelCell* w = list;
  unsigned carry = afterBreak ? 1u : 0u;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * sizeof(WCHAR)));
    const __m128i breaks =
        _mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_or_si128(_mm_cmpeq_epi16(v, newline), _mm_cmpeq_epi16(v, cr)));
    const __m128i kept = _mm_andnot_si128(breaks, v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(kept, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(kept, zero));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(breaks, zero)));
    unsigned starts = ~mask & ((mask << 1) | carry) & 0xFFu;
    carry = mask >> 7;
    for (wchar_t* const at = out + i; starts != 0; starts &= starts - 1)
      *w++ = CVLMCommon_TabelCell(at + __builtin_ctz(starts));
  }
  afterBreak = carry != 0;
  return static_cast<size_t>(w - list) + WidenAndCutTail(in, out, i, n, afterBreak, w);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define VLMCOMMON_TABEL_AVX2 1
__attribute__((target("avx2"))) size_t WidenAndCutAvx2(const char* in, wchar_t* out, size_t n, bool& afterBreak,
                                                       CVLMCommon_TabelCell* list) {
  const __m256i tab = _mm256_set1_epi16(u'\t');
  const __m256i newline = _mm256_set1_epi16(u'\n');
  const __m256i cr = _mm256_set1_epi16(u'\r');
  CVLMCommon_TabelCell* w = list;
  unsigned carry = afterBreak ? 1u : 0u;
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i * sizeof(WCHAR)));
    const __m256i breaks = _mm256_or_si256(_mm256_cmpeq_epi16(v, tab),
                                           _mm256_or_si256(_mm256_cmpeq_epi16(v, newline), _mm256_cmpeq_epi16(v, cr)));
    const __m256i kept = _mm256_andnot_si256(breaks, v);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_cvtepu16_epi32(_mm256_castsi256_si128(kept)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8),
                        _mm256_cvtepu16_epi32(_mm256_extracti128_si256(kept, 1)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm256_castsi256_si128(breaks), _mm256_extracti128_si256(breaks, 1))));
    unsigned starts = ~mask & ((mask << 1) | carry) & 0xFFFFu;
    carry = mask >> 15;
    for (wchar_t* const at = out + i; starts != 0; starts &= starts - 1)
      *w++ = CVLMCommon_TabelCell(at + __builtin_ctz(starts));
  }
  afterBreak = carry != 0;
  return static_cast<size_t>(w - list) + WidenAndCutTail(in, out, i, n, afterBreak, w);
}
#endif

size_t WidenAndCut(const char* in, wchar_t* out, size_t n, bool& afterBreak, CVLMCommon_TabelCell* list) {
#if defined(VLMCOMMON_TABEL_AVX2)
  static const bool s_bAvx2 = __builtin_cpu_supports("avx2");
  if (s_bAvx2) return WidenAndCutAvx2(in, out, n, afterBreak, list);
#endif
#if defined(__SSE2__)
  return WidenAndCutSse2(in, out, n, afterBreak, list);
#else
  return WidenAndCutTail(in, out, 0, n, afterBreak, list);
#endif
}

// A table file's UTF-16 units read whole (an odd last byte is not read). Read gives them
// in a list of their own; ReadInPlace puts them at the back half of one buffer of count + 1
// wide characters, where DecodeInPlace widens them, so that a file costs one buffer.
class CFileText {
public:
  // False when the file manager gives no file.
  bool Read(CRXKernel_FileMgr* mgr, const wchar_t* pszPath, std::vector<WCHAR>& units) {
    const bool ok = Load(mgr, pszPath, [&units](size_t n) {
      units.resize(n);
      return static_cast<void*>(units.data());
    });
    units.resize(m_Units);
    return ok;
  }
  bool ReadInPlace(CRXKernel_FileMgr* mgr, const wchar_t* pszPath) {
    return Load(mgr, pszPath, [this](size_t n) {
      m_Text = CVLMCommon_TabelText(n + 1);  // filled by the read and the decoder
      m_Capacity = n;
      return static_cast<void*>(Back());
    });
  }
  // The units alone, at the front of a block of their own (count / 2 + 1 wide characters).
  bool ReadUnits(CRXKernel_FileMgr* mgr, const wchar_t* pszPath) {
    return Load(mgr, pszPath, [this](size_t n) {
      m_Text = CVLMCommon_TabelText(n / 2 + 1);  // filled by the read
      m_Capacity = 0;
      return static_cast<void*>(m_Text.get());
    });
  }
  const WCHAR* Units16() const { return reinterpret_cast<const WCHAR*>(m_Text.get()); }
  size_t Units() const { return m_Units; }

  // Decodes the units into the front of the buffer and ends the text with a NUL; returns
  // the number of wide characters and counts the lines (LFs + 1). Units widen one to one in
  // place, front to back: unit i is read before wide character i is written, and writing
  // wide characters 0 to i (bytes up to 4i + 4) never reaches unit i + 1 (at byte
  // 2(capacity + 1) + 2(i + 1)), nor, eight at a time, unit i + 8. Text with surrogates is
  // then decoded again as a whole (pairs joined, lone halves replaced).
  size_t DecodeInPlace(size_t& lines) {
    wchar_t* const out = m_Text.get();
    const char* const in = Back();
    size_t lf = 0;
    bool surrogates = false;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i newline = _mm_set1_epi16(u'\n');
    const __m128i high5 = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    const __m128i ones = _mm_set1_epi16(1);
    while (i + 8 <= m_Units) {
      // Up to 4096 blocks of 8 before the 16-bit LF counts are summed, so none overflows.
      const size_t stop = std::min(m_Units, i + 8 * 4096);
      __m128i counts = zero;
      __m128i found = zero;
      for (; i + 8 <= stop; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * sizeof(WCHAR)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi16(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 4), _mm_unpackhi_epi16(v, zero));
        counts = _mm_sub_epi16(counts, _mm_cmpeq_epi16(v, newline));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(v, high5), surrogate));
      }
      alignas(16) uint32_t sums[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(counts, ones));
      lf += size_t(sums[0]) + sums[1] + sums[2] + sums[3];
      surrogates = surrogates || _mm_movemask_epi8(found) != 0;
    }
#endif
    for (; i < m_Units; ++i) {
      WCHAR u;
      std::memcpy(&u, in + i * sizeof(WCHAR), sizeof(u));
      out[i] = static_cast<wchar_t>(u);
      lf += u == u'\n';
      surrogates = surrogates || (u & 0xF800u) == 0xD800u;
    }
    if (surrogates) return DecodeSurrogates(lines);
    out[m_Units] = L'\0';
    lines = lf + 1;
    return m_Units;
  }

  // The units read in place, at the buffer's back (unaligned).
  const char* InPlaceUnits() { return Back(); }
  // For text without surrogates: widens the units read in place into the front of the
  // buffer as DecodeInPlace does, every break made the NUL that ends its cell, and writes
  // every cell to list (room for n / 2 + 1); the text ends with a NUL. Returns the cells.
  size_t WidenAndCut(CVLMCommon_TabelCell* list) {
    bool afterBreak = true;  // before the text counts as a break
    const size_t cells = ::WidenAndCut(Back(), m_Text.get(), m_Units, afterBreak, list);
    m_Text.get()[m_Units] = L'\0';
    return cells;
  }

  CVLMCommon_TabelText Release() { return std::move(m_Text); }
  wchar_t* Text() { return m_Text.get(); }

private:
  template <class Buffer>
  bool Load(CRXKernel_FileMgr* mgr, const wchar_t* pszPath, Buffer&& buffer) {
    CRXKernel_File* file = pszPath ? mgr->Open(pszPath) : nullptr;
    if (!file) return false;
    const size_t units = file->Size() / 2;
    void* const out = buffer(units);
    const unsigned long want = static_cast<unsigned long>(units * 2);
    const unsigned long got = want ? file->Read(out, want, 0, 0) : 0;
    mgr->Close(&file);
    m_Units = got / 2;  // a short read keeps what arrived
    return true;
  }
  char* Back() { return reinterpret_cast<char*>(m_Text.get()) + (m_Capacity + 1) * sizeof(WCHAR); }
  // The text again from its units, decoded as a whole: the widened characters give the
  // units back one for one.
  size_t DecodeSurrogates(size_t& lines) {
    std::vector<WCHAR> units(m_Text.get(), m_Text.get() + m_Units);
    const std::wstring text = tzp::Utf16ToWide(units.data(), units.size());  // never longer
    std::copy(text.begin(), text.end(), m_Text.get());
    m_Text.get()[text.size()] = L'\0';
    lines = static_cast<size_t>(std::count(text.begin(), text.end(), L'\n')) + 1;
    return text.size();
  }

  CVLMCommon_TabelText m_Text;
  size_t m_Capacity = 0;
  size_t m_Units = 0;
};

// The reader's opening lines and the file's read; false (with " 失败" written) when there
// is no file.
template <class Read>
bool OpenTabel(const wchar_t* pszPath, uint32_t dwColumns, Read&& read) {
  PrintLine(L"加载文件 " + std::wstring(pszPath ? pszPath : L""));
  if (dwColumns == 0 || !read(pszPath)) {
    PrintLine(L" 失败");
    return false;
  }
  return true;
}

// Cells to reserve for a text of the given lines: every cell holds at least one unit and
// is followed by a break (or the end).
size_t CellsFor(size_t units, size_t lines, uint32_t dwColumns) {
  return std::min(units / 2 + 1, lines * dwColumns);
}

bool CheckCount(size_t cells, uint32_t dwColumns) {
  if (cells % dwColumns == 0) return true;
  PrintLine(L"文件有空数据 !!!!!!");
  return false;
}

struct LevelInfo {
  const wchar_t* word;
  CRXKernel_Log::COLOR colour;
};

LevelInfo Level(DWORD dwLevel) {
  switch (dwLevel) {
    case CVLMCommon::LOG_MUST: return {L"MUST", 10};
    case CVLMCommon::LOG_ERROR: return {L"ERROR", 12};
    case CVLMCommon::LOG_WARN: return {L"WARN", 14};
    case CVLMCommon::LOG_DEBUG: return {L"DEBUG", 6};
    case CVLMCommon::LOG_FUN: return {L"FUN", 15};
    case CVLMCommon::LOG_WARNLOW: return {L"WARNLow", 14};
    default: return {L"Unknown", 12};
  }
}

// Formats and routes one entry; see Log.
int LogV(DWORD dwLevel, const wchar_t* pszFormat, va_list args) {
  // In mini mode DEBUG never reaches the console, so it counts as not wanted there.
  const bool console = (CVLMCommon::m_dwLogFlag & dwLevel) != 0 &&
                       !(dwLevel == CVLMCommon::LOG_DEBUG && CVLMCommon::m_bMiniMode);
  const bool file = (CVLMCommon::m_dwLogFlagFile & dwLevel) != 0;
  if (!console && !file) return 0;
  const LevelInfo info = Level(dwLevel);
  try {
    std::wstring entry;
    const int result = CRXKernel_Log::FormatLog(entry, info.word, pszFormat, args);
    if (console) {
      CRXKernel_Log::Printf(info.colour, entry);
    }
    if (file) CRXKernel_Log::Log(entry.c_str());
    return result;
  } catch (...) {
    PrintLine(pszFormat ? pszFormat : L"(null)");
    CVLMCommon::m_CallStack.Printf();
    PrintLine(L"LOG WCHAR出错了");
    return 0;
  }
}

// The manager that LoadTabel reads through: the application's, or (for tools and tests
// that open no pack) one of our own that serves loose files.
CRXKernel_FileMgr* FileMgr() {
  if (CRXKernel_FileMgr* mgr = CRXKernel_FileMgr::getSingletonPtr()) return mgr;
  static CRXKernel_FileMgr* s_pLoose = new CRXKernel_FileMgr();  // lives until exit
  return s_pLoose;
}

}  // namespace

int CVLMCommon::Log(DWORD dwLevel, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  const int result = LogV(dwLevel, pszFormat, args);
  va_end(args);
  return result;
}

std::string CVLMCommon::SourceName(const char* pszFile) {
  if (!pszFile) return std::string();
  std::string path(pszFile);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  const std::string marker = "common/";
  const size_t at = path.rfind(marker);
  return at == std::string::npos ? path : path.substr(at + marker.size());
}

void CVLMCommon::TableError(const char* pszFunction, const char* pszFile, int nLine, const wchar_t* pszFormat, ...) {
  va_list args;
  va_start(args, pszFormat);
  LogV(LOG_ERROR, pszFormat, args);
  va_end(args);
  const std::wstring function = tzp::Utf8ToWide(pszFunction ? pszFunction : "");
  const std::wstring file = tzp::Utf8ToWide(SourceName(pszFile));
  Log(LOG_FUN, L"函数[%s]\n文件[%s %d行]\n ", function.c_str(), file.c_str(), nLine);
  m_CallStack.Dump();
  m_CallStack.Printf();
}

namespace {

#if defined(VLMCOMMON_TABEL_AVX2)
// CountCells sixteen units at a time; the units after the last sixteen are left, with
// afterBreak telling whether the unit before them was a break. Returns the units passed.
__attribute__((target("avx2,popcnt"))) size_t CountCellsAvx2(const WCHAR* units, size_t count, size_t& starts,
                                                              bool& afterBreak, bool& surrogates) {
  const __m256i tab = _mm256_set1_epi16(u'\t');
  const __m256i newline = _mm256_set1_epi16(u'\n');
  const __m256i cr = _mm256_set1_epi16(u'\r');
  const __m256i high5 = _mm256_set1_epi16(static_cast<short>(0xF800));
  const __m256i surrogate = _mm256_set1_epi16(static_cast<short>(0xD800));
  __m256i found = _mm256_setzero_si256();
  unsigned carry = afterBreak ? 1u : 0u;
  size_t n = 0;
  size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + i));
    found = _mm256_or_si256(found, _mm256_cmpeq_epi16(_mm256_and_si256(v, high5), surrogate));
    const __m256i breaks = _mm256_or_si256(_mm256_cmpeq_epi16(v, tab),
                                           _mm256_or_si256(_mm256_cmpeq_epi16(v, newline), _mm256_cmpeq_epi16(v, cr)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm256_castsi256_si128(breaks), _mm256_extracti128_si256(breaks, 1))));
    n += static_cast<size_t>(__builtin_popcount(~mask & ((mask << 1) | carry) & 0xFFFFu));
    carry = mask >> 15;
  }
  starts += n;
  afterBreak = carry != 0;
  surrogates = surrogates || !_mm256_testz_si256(found, found);
  return i;
}
#endif

// The cells of UTF-16 units: a unit that is no break, after a break or at the start;
// surrogates: whether any unit is one.
size_t CountCells(const WCHAR* units, size_t count, bool& surrogates) {
  size_t starts = 0;
  surrogates = false;
  bool afterBreak = true;  // before the text counts as a break
  size_t i = 0;
#if defined(VLMCOMMON_TABEL_AVX2)
  static const bool s_bAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  if (s_bAvx2) i = CountCellsAvx2(units, count, starts, afterBreak, surrogates);
#else
  const bool s_bAvx2 = false;
#endif
#if defined(__SSE2__)
  if (!s_bAvx2) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i newline = _mm_set1_epi16(u'\n');
    const __m128i tab = _mm_set1_epi16(u'\t');
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i ones = _mm_set1_epi16(1);
    const __m128i high5 = _mm_set1_epi16(static_cast<short>(0xF800));
    const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
    __m128i found = zero;
    __m128i carry = _mm_srli_si128(_mm_set1_epi16(-1), 14);  // lane 0: the unit before was a break
    while (i + 8 <= count) {
      // Up to 4096 blocks of 8 before the 16-bit counts are summed, so none overflows.
      const size_t stop = std::min(count, i + 8 * 4096);
      __m128i counts = zero;
      for (; i + 8 <= stop; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(v, high5), surrogate));
        const __m128i breaks = _mm_or_si128(_mm_cmpeq_epi16(v, newline),
                                            _mm_or_si128(_mm_cmpeq_epi16(v, tab), _mm_cmpeq_epi16(v, cr)));
        const __m128i before = _mm_or_si128(_mm_slli_si128(breaks, 2), carry);
        counts = _mm_sub_epi16(counts, _mm_andnot_si128(breaks, before));
        carry = _mm_srli_si128(breaks, 14);
      }
      alignas(16) uint32_t sums[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(sums), _mm_madd_epi16(counts, ones));
      starts += size_t(sums[0]) + sums[1] + sums[2] + sums[3];
    }
    afterBreak = _mm_cvtsi128_si32(carry) != 0;
    surrogates = _mm_movemask_epi8(found) != 0;
  }
#endif
  for (; i < count; ++i) {
    surrogates = surrogates || (units[i] & 0xF800u) == 0xD800u;
    const bool isBreak = IsBreak(units[i]);
    starts += !isBreak && afterBreak ? 1 : 0;
    afterBreak = isBreak;
  }
  return starts;
}

// The units after the first count cells (the header's): each cell's leading breaks and its
// text passed over.
const WCHAR* SkipCells(const WCHAR* p, const WCHAR* end, uint32_t count) {
  for (; count > 0 && p < end; --count) {
    while (p < end && IsBreak(*p)) ++p;
    while (p < end && !IsBreak(*p)) ++p;
  }
  return p;
}

// A cell widened unit for unit (its text ends at its first NUL) decoded again as UTF-16
// when it holds a surrogate, in place (never longer).
void DecodeCell(wchar_t* cell) {
  wchar_t* end = cell;
  bool surrogates = false;
  for (; *end != L'\0'; ++end) surrogates = surrogates || (static_cast<uint32_t>(*end) & 0xF800u) == 0xD800u;
  if (!surrogates) return;
  const std::vector<WCHAR> units(cell, end);
  const std::wstring text = tzp::Utf16ToWide(units.data(), units.size());
  *std::copy(text.begin(), text.end(), cell) = L'\0';
}

}  // namespace

bool CVLMCommon::LoadTabel(const wchar_t* pszPath, CVLMCommon_TabelCells& cells, uint32_t dwColumns,
                           bool bSkipHeader) {
  CFileText file;
  if (!OpenTabel(pszPath, dwColumns, [&file](const wchar_t* path) { return file.ReadInPlace(FileMgr(), path); }))
    return false;
  const uint32_t skip = bSkipHeader ? dwColumns : 0;
  // The cells counted first (and whether any unit is a surrogate), so that the list grows
  // once; text without surrogates is then widened and cut in one pass, each break becoming
  // the NUL that ends its cell.
  bool surrogates = false;
  // The units lie at the buffer's back half, which starts at an even byte.
  const size_t starts =
      CountCells(reinterpret_cast<const WCHAR*>(file.InPlaceUnits()), file.Units(), surrogates);
  if (!surrogates) {
    // The cells found (as many as counted) are appended after the header's.
    std::vector<CVLMCommon_TabelCell> found(starts + 1, CVLMCommon_TabelCell(L""));
    const size_t n = file.WidenAndCut(found.data());
    cells.Reserve(cells.size() + (n > skip ? n - skip : 0));
    for (size_t i = skip; i < n; ++i) cells.Add(found[i].c_str());
  } else {
    // Decoded as a whole (pairs joined, lone halves replaced), then cut in place: the break
    // after each cell becomes its NUL.
    size_t lines = 1;
    const size_t length = file.DecodeInPlace(lines);
    wchar_t* const text = file.Text();
    cells.Reserve(cells.size() + CellsFor(length, lines, dwColumns));
    CutCells(text, text + length, skip, [&cells](wchar_t* start, wchar_t* stop) {
      *stop = L'\0';  // the break, or the NUL after the text
      cells.Add(start);
    });
  }
  cells.Keep(file.Release());
  return CheckCount(cells.size(), dwColumns);
}

bool CVLMCommon::LoadTabelRows(const wchar_t* pszPath, uint32_t dwColumns, bool bSkipHeader,
                               bool (*pfnRow)(void* pContext, const CVLMCommon_TabelCell* pRow), void* pContext) {
  CFileText file;
  if (!OpenTabel(pszPath, dwColumns, [&file](const wchar_t* path) { return file.ReadUnits(FileMgr(), path); }))
    return false;
  const WCHAR* const units = file.Units16();
  const size_t count = file.Units();
  const uint32_t skip = bSkipHeader ? dwColumns : 0;
  bool surrogates = false;
  const size_t starts = CountCells(units, count, surrogates);
  if (!CheckCount(starts > skip ? starts - skip : 0, dwColumns)) return false;
  // Cut straight from the units, a window at a time: each window is widened into one
  // buffer with every break made a NUL, so each cell ends in place, and the cells found in
  // it are handed over a row at a time; the row still open at a window's end moves to the
  // buffer's front. The file costs no decoded copy of its own, only a window and a row. The
  // rows after one that stops are not read.
  const WCHAR* const end = units + count;
  const WCHAR* p = SkipCells(units, end, skip);
  constexpr size_t kWindow = size_t(1) << 15;  // units
  std::unique_ptr<wchar_t[]> text;
  size_t room = 0;
  size_t used = 0;
  // The cells of the rows not yet handed over (the open row's, then the window's), pointing
  // into text; a row is handed over as its slice of the list.
  std::vector<CVLMCommon_TabelCell> list(dwColumns + kWindow / 2 + 2, CVLMCommon_TabelCell(L""));
  CVLMCommon_TabelCell* const cells = list.data();
  size_t open = 0;         // the open row's cells, at the list's front
  bool afterBreak = true;  // the header's last cell ended at a break, or there is none
  // A row is whole: its cells go to the loader (decoded again first if the file has a
  // surrogate anywhere).
  auto emit = [&](CVLMCommon_TabelCell* row) {
    if (surrogates) {
      for (uint32_t i = 0; i < dwColumns; ++i) DecodeCell(const_cast<wchar_t*>(row[i].c_str()));
    }
    return pfnRow(pContext, row);
  };
  while (p < end) {
    const size_t n = std::min(kWindow, static_cast<size_t>(end - p));
    // The open row's text to the front, then room for the window, a NUL and a block's slack.
    const size_t keep = open > 0 ? static_cast<size_t>(cells[0].c_str() - text.get()) : used;
    std::copy(text.get() + keep, text.get() + used, text.get());
    for (size_t i = 0; i < open; ++i) cells[i] = CVLMCommon_TabelCell(cells[i].c_str() - keep);
    used -= keep;
    if (room < used + n + 9) {
      const size_t bigger = std::max(used + n + 9, 2 * room);
      std::unique_ptr<wchar_t[]> grown(new wchar_t[bigger]);
      std::copy(text.get(), text.get() + used, grown.get());
      for (size_t i = 0; i < open; ++i) cells[i] = CVLMCommon_TabelCell(grown.get() + (cells[i].c_str() - text.get()));
      text.swap(grown);
      room = bigger;
    }
    const size_t total = open + WidenAndCut(reinterpret_cast<const char*>(p), text.get() + used, n, afterBreak,
                                            cells + open);
    used += n;
    p += n;
    const bool last = p == end;
    if (last) text.get()[used] = L'\0';  // the last cell's end (room was made for it)
    // A row is whole once the next row's first cell has started, or the file has ended.
    size_t row = 0;
    for (; row + dwColumns < total || (last && row + dwColumns == total); row += dwColumns) {
      if (!emit(cells + row)) return false;
    }
    open = total - row;
    std::copy(cells + row, cells + total, cells);
  }
  return true;  // no cells after the header, or every row handed over
}

const wchar_t* CVLMCommon_TabelCursor::Widen(const char16_t* start) {
  const char16_t* nul;
  const char16_t* const p = CellEnd(start, &nul);
  m_p = p;
  const size_t units = static_cast<size_t>(p - start);
  if (m_Text.size() < units + 1) m_Text.resize(std::max(units + 1, 2 * m_Text.size()));
  wchar_t* const out = m_Text.data();
  for (size_t i = 0; i < units; ++i) out[i] = static_cast<wchar_t>(start[i]);
  out[units] = L'\0';
  m_Length = static_cast<size_t>((nul != nullptr ? nul : p) - start);
  if (m_bSurrogates) {
    DecodeCell(out);
    m_Length = std::wcslen(out);
  }
  return out;
}

double CVLMCommon_TabelCursor::Decimal(const char16_t* start) {
  const char16_t* p = start;
  double value = 0.0;
  if (!VLMCommonTabelText::PlainReal(p, value)) return CVLMCommon_TabelCell(Widen(start)).Real();
  while (!IsBreak(*p)) ++p;  // what follows the number (a NUL ends the text there)
  m_p = p;
  return value;
}

int64_t CVLMCommon_TabelCursor::Number(const char16_t* start, bool b64) {
  // A plain run of digits, with or without a minus, short enough that it cannot overflow.
  const bool minus = *start == u'-';
  const char16_t* const p = start + (minus ? 1 : 0);
  const int most = b64 ? 18 : 9;
  uint64_t value = 0;
  int n = 0;
  for (; n < most && IsDigit(p[n]); ++n) value = value * 10 + static_cast<uint64_t>(p[n] - u'0');
  if (n > 0 && IsBreak(p[n])) {
    m_p = p + n;
    return minus ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  }
  const CVLMCommon_TabelCell cell(Widen(start));
  return b64 ? cell.I64() : cell.I32();
}

namespace {

// A table file open for reads at any place, and one block of the reader's memory that holds
// a window of its units and a break after them.
class CFileWindow {
public:
  CFileWindow() = default;
  CFileWindow(const CFileWindow&) = delete;
  CFileWindow& operator=(const CFileWindow&) = delete;
  ~CFileWindow() {
    if (m_pFile != nullptr) m_pMgr->Close(&m_pFile);
    if (m_pBlock != nullptr) VLMCommonTabelMemory::Give(m_pBlock, Bytes(m_Room));
  }
  // False when the file manager gives no file.
  bool Open(CRXKernel_FileMgr* mgr, const wchar_t* pszPath) {
    m_pMgr = mgr;
    m_pFile = pszPath ? mgr->Open(pszPath) : nullptr;
    return m_pFile != nullptr;
  }
  // The whole units of the file (an odd last byte is not read).
  size_t Units() const { return m_pFile->Size() / 2; }
  // Room for units units and the break after them, the first keep units kept in place.
  void Room(size_t units, size_t keep) {
    void* const block = VLMCommonTabelMemory::Take(Bytes(units));
    if (m_pBlock != nullptr) {
      std::memcpy(block, m_pBlock, keep * sizeof(WCHAR));
      VLMCommonTabelMemory::Give(m_pBlock, Bytes(m_Room));
    }
    m_pBlock = block;
    m_Room = units;
  }
  size_t Room() const { return m_Room; }
  WCHAR* Block() const { return static_cast<WCHAR*>(m_pBlock); }
  // Reads count units from the file's unit at into the block at to; the units read (fewer
  // at the file's end or on a read error).
  size_t Read(size_t to, size_t at, size_t count) {
    if (count == 0) return 0;
    const unsigned long got = m_pFile->Read(Block() + to, static_cast<unsigned long>(count * sizeof(WCHAR)),
                                            static_cast<int>(at * sizeof(WCHAR)), 0);
    return got / sizeof(WCHAR);
  }

private:
  static size_t Bytes(size_t units) { return (units + 1) * sizeof(WCHAR); }

  CRXKernel_FileMgr* m_pMgr = nullptr;
  CRXKernel_File* m_pFile = nullptr;
  void* m_pBlock = nullptr;
  size_t m_Room = 0;  // units, the break after them not counted
};

// A large block's worth of units, the break after them included.
constexpr size_t kCursorWindow = (size_t(1) << 20) - 1;
std::atomic<size_t> g_CursorWindow{kCursorWindow};

}  // namespace

size_t VLMCommonTabelMemory::CursorWindow(size_t units) {
  return g_CursorWindow.exchange(units == 0 ? kCursorWindow : units);
}

bool CVLMCommon::LoadTabelCursor(const wchar_t* pszPath, uint32_t dwColumns, bool bSkipHeader,
                                 bool (*pfnRow)(void* pContext, CVLMCommon_TabelCursor& row), void* pContext) {
  CFileWindow file;
  if (!OpenTabel(pszPath, dwColumns, [&file](const wchar_t* path) { return file.Open(FileMgr(), path); }))
    return false;
  // The file is read into one block a window at a time, so that a long file costs no fresh
  // memory of its own size: its cells are counted first (a window's first cell may go on
  // from the last window's), then the windows are read again and their whole rows handed
  // over. A file that fits in one window is read once.
  size_t units = file.Units();
  file.Room(std::min(units, g_CursorWindow.load(std::memory_order_relaxed)), 0);
  WCHAR* buf = file.Block();
  size_t starts = 0;
  bool surrogates = false;
  bool afterBreak = true;  // before the text counts as a break
  size_t read = 0;         // units counted
  size_t windows = 0;
  for (;;) {
    const size_t want = std::min(file.Room(), units - read);
    const size_t got = file.Read(0, read, want);
    ++windows;
    if (got > 0) {
      bool found = false;
      size_t n = CountCells(buf, got, found);
      if (!afterBreak && !IsBreak(buf[0])) --n;  // the last window's cell goes on
      starts += n;
      surrogates = surrogates || found;
      afterBreak = IsBreak(buf[got - 1]);
    }
    read += got;
    if (got < want) units = read;  // a short read keeps what arrived
    if (read == units) break;
  }
  const uint32_t skip = bSkipHeader ? dwColumns : 0;
  const size_t cells = starts > skip ? starts - skip : 0;
  if (!CheckCount(cells, dwColumns)) return false;
  size_t rows = cells / dwColumns;
  if (rows == 0) return true;
  // The units from pos to have are in the block; those before limit hold whole cells only.
  const bool once = windows == 1;  // the block holds the whole file
  size_t have = once ? read : 0;
  size_t pos = 0;
  read = have;
  uint32_t header = skip;
  CVLMCommon_TabelCursor cursor(buf, surrogates);
  for (bool first = true;; first = false) {
    if (!once) {
      // The units not passed yet to the block's front, then the next ones after them; the
      // block grows when a row does not fit in it.
      std::memmove(buf, buf + pos, (have - pos) * sizeof(WCHAR));
      have -= pos;
      pos = 0;
      if (have == file.Room()) {
        file.Room(std::max(have + 1, std::min(2 * have, units)), have);
        buf = file.Block();
      }
      const size_t want = std::min(file.Room() - have, units - read);
      const size_t got = file.Read(have, read, want);
      have += got;
      read += got;
      if (got < want) units = read;  // shorter than when it was counted
    }
    const bool last = read == units;
    size_t limit = have;
    if (last) {
      buf[have] = u'\n';  // every cell, the last one included, ends at a break
      limit = have + 1;
    } else {
      while (limit > pos && !IsBreak(buf[limit - 1])) --limit;
    }
    for (; header > 0; --header) {
      while (pos < limit && IsBreak(buf[pos])) ++pos;
      if (pos == limit) break;
      while (!IsBreak(buf[pos])) ++pos;
    }
    if (header == 0) {
      size_t n = rows;
      if (!(once && first)) {
        bool found = false;
        n = std::min(n, CountCells(buf + pos, limit - pos, found) / dwColumns);
      }
      if (n > 0) {
        cursor.Restart(buf + pos);
        for (size_t i = 0; i < n; ++i) {
          cursor.Row(dwColumns);
          if (!pfnRow(pContext, cursor)) return false;
        }
        rows -= n;
        if (rows == 0) return true;
        cursor.Row(0);  // past the cells the last row left unread
        pos = std::min(static_cast<size_t>(cursor.Position() - buf), limit);
      }
    }
    if (last) return false;  // the cells counted are not there: the file changed meanwhile
  }
}

bool CVLMCommon::LoadTabel(const wchar_t* pszPath, std::vector<std::wstring>& vecCells, uint32_t dwColumns,
                           bool bSkipHeader) {
  std::vector<WCHAR> units;
  if (!OpenTabel(pszPath, dwColumns, [&units](const wchar_t* path) { return CFileText().Read(FileMgr(), path, units); }))
    return false;
  // Cut straight from the UTF-16 units: every break is a single unit and a surrogate never
  // pairs across one, so cutting first and decoding each cell gives the cells of the
  // decoded text. Each cell is built once, at its final length.
  const WCHAR* const first = units.data();
  const WCHAR* const end = first + units.size();
  const size_t lines = static_cast<size_t>(std::count(first, end, u'\n')) + 1;
  const size_t need = vecCells.size() + CellsFor(units.size(), lines, dwColumns);
  if (need > vecCells.capacity()) vecCells.reserve(std::max(need, vecCells.capacity() * 2));
  CutCells(first, end, bSkipHeader ? dwColumns : 0, [&vecCells](const WCHAR* start, const WCHAR* stop) {
    bool surrogates = false;
    const WCHAR* p = start;
    for (; p < stop && *p; ++p) surrogates = surrogates || (*p & 0xF800) == 0xD800;  // a NUL ends the text
    if (surrogates)
      vecCells.push_back(tzp::Utf16ToWide(start, static_cast<size_t>(p - start)));
    else
      vecCells.emplace_back(start, p);
  });
  return CheckCount(vecCells.size(), dwColumns);
}
