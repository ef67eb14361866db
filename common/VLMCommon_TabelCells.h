#pragma once
// The cells of table files, cut in place from each file's decoded text.
//
// CVLMCommon::LoadTabel decodes a file once into one wide buffer and ends every cell there
// with a NUL where its separator stood, so a cell is only a pointer into that buffer: no
// allocation per cell. The list owns the buffers of every file appended to it; a cell
// stays valid until the list is cleared or destroyed. Rows are read as runs of the column
// count, as with the list of wide strings.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// Memory of the reader's large blocks (a file's text, a list's cells). A large block is
// mapped whole and asks for large pages, so that its first touch costs a few faults
// instead of one per page; the last large block given back is kept for the next taker, so
// that the tables read one after another reuse memory that is already in place. Small
// blocks come from the heap. Released: the kept block goes back to the system.
namespace VLMCommonTabelMemory {
void* Take(size_t bytes);
void Give(void* block, size_t bytes);
void Release();
// The units of a file the cursor's reader holds at a time (by default a large block's
// worth); a longer file is read a window at a time, twice (its cells counted first). Sets
// the size (0: the default) and returns the one it replaces; for tests of the windows' edges.
size_t CursorWindow(size_t units);
}  // namespace VLMCommonTabelMemory

// The rules every form of the reader shares.
namespace VLMCommonTabelText {
// TAB (9), LF (10) and CR (13) end a cell; one test for the common case of a printable unit.
inline bool IsBreak(uint32_t c) { return c <= 13 && ((1u << c) & ((1u << 9) | (1u << 10) | (1u << 13))) != 0; }
inline bool IsDigit(uint32_t c) { return c - u'0' < 10u; }
// A plain decimal of up to 15 digits without an exponent, from p (wide characters or UTF-16
// units): the digits as a whole number and the power of ten are exact doubles, so one
// division rounds as the run time's full conversion does. False for any other text (the
// caller converts it in full); p is left on the first unit after the number either way.
template <class C>
bool PlainReal(const C*& p, double& value) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool minus = *p == C('-');
  if (minus) ++p;
  uint64_t whole = 0;
  int digits = 0;
  for (; digits < 16 && IsDigit(static_cast<uint32_t>(*p)); ++digits, ++p)
    whole = whole * 10 + static_cast<uint64_t>(*p - C('0'));
  int decimals = 0;
  if (*p == C('.')) {
    for (++p; digits < 16 && IsDigit(static_cast<uint32_t>(*p)); ++digits, ++decimals, ++p)
      whole = whole * 10 + static_cast<uint64_t>(*p - C('0'));
  }
  if (digits == 0 || digits > 15 || IsDigit(static_cast<uint32_t>(*p)) || *p == C('e') || *p == C('E')) return false;
  const double v = static_cast<double>(whole) / kTens[decimals];
  value = minus ? -v : v;
  return true;
}
}  // namespace VLMCommonTabelText

template <class T>
struct CVLMCommon_TabelAllocator {
  typedef T value_type;
  CVLMCommon_TabelAllocator() = default;
  template <class U>
  CVLMCommon_TabelAllocator(const CVLMCommon_TabelAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(VLMCommonTabelMemory::Take(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { VLMCommonTabelMemory::Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const CVLMCommon_TabelAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const CVLMCommon_TabelAllocator<U>&) const {
    return false;
  }
};

// A file's decoded text: chars wide characters, not initialised.
class CVLMCommon_TabelText {
public:
  CVLMCommon_TabelText() = default;
  explicit CVLMCommon_TabelText(size_t chars)
      : m_p(CVLMCommon_TabelAllocator<wchar_t>().allocate(chars)), m_Chars(chars) {}
  ~CVLMCommon_TabelText() { reset(); }
  CVLMCommon_TabelText(CVLMCommon_TabelText&& other) noexcept : m_p(other.m_p), m_Chars(other.m_Chars) {
    other.m_p = nullptr;
    other.m_Chars = 0;
  }
  CVLMCommon_TabelText& operator=(CVLMCommon_TabelText&& other) noexcept {
    if (this != &other) {
      reset();
      std::swap(m_p, other.m_p);
      std::swap(m_Chars, other.m_Chars);
    }
    return *this;
  }
  CVLMCommon_TabelText(const CVLMCommon_TabelText&) = delete;
  CVLMCommon_TabelText& operator=(const CVLMCommon_TabelText&) = delete;

  wchar_t* get() const { return m_p; }
  size_t chars() const { return m_Chars; }
  void reset() {
    if (m_p != nullptr) CVLMCommon_TabelAllocator<wchar_t>().deallocate(m_p, m_Chars);
    m_p = nullptr;
    m_Chars = 0;
  }

private:
  wchar_t* m_p = nullptr;
  size_t m_Chars = 0;
};

class CVLMCommon_TabelCell {
public:
  explicit CVLMCommon_TabelCell(const wchar_t* psz) : m_psz(psz) {}

  // The cell's text, ended by its first NUL (a cell's text ends there).
  const wchar_t* c_str() const { return m_psz; }
  size_t size() const { return std::wcslen(m_psz); }
  bool empty() const { return *m_psz == L'\0'; }
  std::wstring_view view() const { return std::wstring_view(m_psz, size()); }
  operator std::wstring_view() const { return view(); }
  // A copy of the text, for the rows that keep it.
  std::wstring str() const { return std::wstring(m_psz, size()); }

  // The cell as a number, by the C run time's rules (_wtoi for I32, _wtoi64 for I64, _wtof
  // for Real): a plain run of digits, with or without a minus, is read here, short enough
  // that it cannot overflow; any other text goes to the conversion itself.
  int32_t I32() const {
    const bool minus = *m_psz == L'-';
    const wchar_t* const p = m_psz + (minus ? 1 : 0);
    uint32_t value = 0;
    int n = 0;
    for (; n < 9 && IsDigit(p[n]); ++n) value = value * 10 + static_cast<uint32_t>(p[n] - L'0');
    if (n == 0 || IsDigit(p[n])) return Int32(m_psz);
    return minus ? -static_cast<int32_t>(value) : static_cast<int32_t>(value);
  }
  int64_t I64() const {
    const bool minus = *m_psz == L'-';
    const wchar_t* const p = m_psz + (minus ? 1 : 0);
    uint64_t value = 0;
    int n = 0;
    for (; n < 18 && IsDigit(p[n]); ++n) value = value * 10 + static_cast<uint64_t>(p[n] - L'0');
    if (n == 0 || IsDigit(p[n])) return Int64(m_psz);
    return minus ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  }
  // A plain decimal of up to 15 digits without an exponent is read here
  // (VLMCommonTabelText::PlainReal); any other text goes to the conversion.
  double Real() const {
    const wchar_t* p = m_psz;
    double value = 0.0;
    return VLMCommonTabelText::PlainReal(p, value) ? value : Double(m_psz);
  }

private:
  static bool IsDigit(wchar_t c) { return static_cast<uint32_t>(c) - L'0' < 10u; }
  // The conversions themselves, for the texts the inline readers leave.
  static int32_t Int32(const wchar_t* psz);
  static int64_t Int64(const wchar_t* psz);
  static double Double(const wchar_t* psz);

public:

private:
  const wchar_t* m_psz;
};

// One row of a table file read straight from the file's UTF-16 units, for loaders that
// take each cell once, in order: the cells are neither widened nor listed, a number that
// is a plain run of digits (with or without a minus) is read from the units, and any other
// cell is widened into the cursor's own buffer first (and decoded, if the file holds a
// surrogate anywhere) and converted there, so that every cell reads as the same cell of
// CVLMCommon_TabelCells does. A cursor never reads past its row: past the row's end every
// cell is an empty text. CVLMCommon::LoadTabelCursor moves it from row to row.
class CVLMCommon_TabelCursor {
public:
  // The next cell's text (valid until the next cell is read), ended by its first NUL.
  const wchar_t* Cell() {
    const char16_t* const p = Next();
    return p != nullptr ? Widen(p) : L"";
  }
  std::wstring_view Text() {
    const wchar_t* const text = Cell();
    return std::wstring_view(text, std::wcslen(text));
  }
  // The next cell by the C run time's rules, as CVLMCommon_TabelCell's I32, I64 and Real.
  // A cell of one to three digits (nearly every number of the large tables) is read here.
  int32_t I32() {
    const char16_t* const p = Next();
    if (p == nullptr) return 0;
    uint32_t value = 0;
    return Short(p, value) ? static_cast<int32_t>(value) : static_cast<int32_t>(Number(p, false));
  }
  int64_t I64() {
    const char16_t* const p = Next();
    if (p == nullptr) return 0;
    uint32_t value = 0;
    return Short(p, value) ? static_cast<int64_t>(value) : Number(p, true);
  }
  // A cell of one digit is read here, any other plain decimal from the units
  // (VLMCommonTabelText::PlainReal), any other text after widening.
  double Real() {
    const char16_t* const start = Next();
    if (start == nullptr) return 0.0;
    const uint32_t digit = static_cast<uint32_t>(start[0]) - u'0';
    if (digit < 10 && IsBreak(start[1])) {
      m_p = start + 1;
      return static_cast<double>(digit);
    }
    return Decimal(start);
  }
  // The next cell's text into out (its text up to its first NUL, as Cell gives it).
  void Str(std::wstring& out) {
    const char16_t* const start = Next();
    if (start == nullptr) {
      out.clear();
      return;
    }
    if (m_bSurrogates) {
      const wchar_t* const text = Widen(start);
      out.assign(text, m_Length);
      return;
    }
    const char16_t* nul;
    const char16_t* const p = CellEnd(start, &nul);
    m_p = p;
    const size_t units = static_cast<size_t>((nul != nullptr ? nul : p) - start);
    if (units <= msc_Short) {
      // Within the string's own room, written in place.
      out.clear();
      for (size_t i = 0; i < units; ++i) out.push_back(static_cast<wchar_t>(start[i]));
      return;
    }
    out.resize(units);
    wchar_t* const to = &out[0];
    for (size_t i = 0; i < units; ++i) to[i] = static_cast<wchar_t>(start[i]);
  }
  // The 64-bit conversion as an unsigned 32-bit value, and whether it is other than 0.
  uint32_t U32() { return static_cast<uint32_t>(I64()); }
  bool Flag() { return I64() != 0; }
  // The cells of the row not read yet.
  uint32_t Left() const { return m_Left; }

  // For the reader: the units from p hold whole cells, the last one followed by a break (so
  // that every cell ends at one); surrogates: whether the file holds any.
  CVLMCommon_TabelCursor(const char16_t* p, bool surrogates) : m_p(p), m_bSurrogates(surrogates) {}
  // For the reader, between rows: the cursor goes on from p (the units were moved or read
  // again), and where the rows handed over so far end (at a break, or at the cell after one).
  void Restart(const char16_t* p) {
    m_p = p;
    m_Left = 0;
  }
  const char16_t* Position() const { return m_p; }
  // Passes over the next count cells (never past the row's end).
  void Skip(uint32_t count) {
    for (const char16_t* p; count > 0 && (p = Next()) != nullptr; --count, m_p = p) {
      while (!IsBreak(*p)) ++p;
    }
  }
  // The next row, of count cells; the cells the last row left unread are passed over.
  void Row(uint32_t count) {
    Skip(m_Left);
    m_Left = count;
  }

private:
  // The end of the cell from start (its break) and, in *pNul, its first NUL or null; units
  // above 13 are neither.
  static const char16_t* CellEnd(const char16_t* start, const char16_t** pNul) {
    const char16_t* p = start;
    *pNul = nullptr;
    for (;; ++p) {
      while (*p > 13) ++p;
      if (IsBreak(*p)) return p;
      if (*p == 0 && *pNul == nullptr) *pNul = p;
    }
  }
  // The characters a wide string holds without a block of its own.
  static constexpr size_t msc_Short = 15 / sizeof(wchar_t);
  static bool IsBreak(uint32_t c) { return VLMCommonTabelText::IsBreak(c); }
  static bool IsDigit(uint32_t c) { return VLMCommonTabelText::IsDigit(c); }
  // The next cell's first unit; null past the row's end. The cells left in the row are
  // never more than the cells left in the file, so a cell always follows.
  const char16_t* Next() {
    if (m_Left == 0) return nullptr;
    --m_Left;
    const char16_t* p = m_p;
    while (IsBreak(*p)) ++p;
    return p;
  }
  // Whether the cell at p is one to three digits, then its value (the cursor passes it).
  bool Short(const char16_t* p, uint32_t& value) {
    uint32_t v = static_cast<uint32_t>(p[0]) - u'0';
    if (v >= 10) return false;
    for (int n = 1; n < 4; ++n) {
      const uint32_t c = p[n];
      if (IsBreak(c)) {
        m_p = p + n + 1;  // past the break too
        value = v;
        return true;
      }
      if (c - u'0' >= 10u) return false;
      v = v * 10 + (c - u'0');
    }
    return false;
  }
  // The cell at p as a number, 64-bit (I64's rules) or 32-bit (I32's); the cursor passes it.
  int64_t Number(const char16_t* p, bool b64);
  // The cell from start widened into the buffer (decoded if the file has surrogates), its
  // text's length (up to its first NUL) in m_Length; the cursor passes it.
  const wchar_t* Widen(const char16_t* start);
  // The cell at start as a real (Real's other cells); the cursor passes it.
  double Decimal(const char16_t* start);

  const char16_t* m_p;  // at the last cell's break, or before the row's first cell
  uint32_t m_Left = 0;
  bool m_bSurrogates;
  std::vector<wchar_t> m_Text;  // the last cell widened, with its NUL; never shrinks
  size_t m_Length = 0;          // of the text in m_Text, up to its first NUL
};

class CVLMCommon_TabelCells {
public:
  typedef std::vector<CVLMCommon_TabelCell, CVLMCommon_TabelAllocator<CVLMCommon_TabelCell>> Cells;
  typedef Cells::const_iterator const_iterator;

  size_t size() const { return m_Cells.size(); }
  bool empty() const { return m_Cells.empty(); }
  const CVLMCommon_TabelCell& operator[](size_t n) const { return m_Cells[n]; }
  const_iterator begin() const { return m_Cells.begin(); }
  const_iterator end() const { return m_Cells.end(); }
  const_iterator cbegin() const { return m_Cells.cbegin(); }
  const_iterator cend() const { return m_Cells.cend(); }
  void clear() {
    m_Cells.clear();
    m_Texts.clear();
  }

  // For the reader: a decoded file's buffer, owned from now on, and the cells cut from it.
  void Keep(CVLMCommon_TabelText text) { m_Texts.push_back(std::move(text)); }
  void Reserve(size_t n) {
    if (n > m_Cells.capacity()) m_Cells.reserve(std::max(n, m_Cells.capacity() * 2));
  }
  void Add(const wchar_t* psz) { m_Cells.emplace_back(psz); }

private:
  Cells m_Cells;
  std::vector<CVLMCommon_TabelText> m_Texts;
};
