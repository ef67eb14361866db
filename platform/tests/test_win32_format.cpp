// The Windows-rule formatter and number conversions.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// One row of the formatter table. The call sits behind a plain function pointer because each row
// passes different argument types; a lambda converts to it only while it captures nothing.
struct FormatCase {
  const char* name;
  std::wstring (*run)(int* result);
  const wchar_t* expected;
  // The marker -2 cannot clash with a real outcome in the table, where a cut text gives -1 and the
  // other rows a length.
  int result;  // the return value; -2 means "the length of expected"
};

// Formats through _snwprintf, which leaves out the terminator when the text fills the count, so
// the result is rebuilt by scanning rather than read as a C string. The count must not exceed the
// 64 elements of the buffer.
template <typename... Args>
std::wstring Run(int* result, size_t count, const wchar_t* format, Args... args) {
  wchar_t buffer[64];
  // The filler makes an element the formatter skipped visible as '#' instead of leaving it to
  // chance.
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  *result = _snwprintf(buffer, count, format, args...);
  // Shows exactly what was written: up to the terminator, or the count when there is none.
  size_t n = 0;
  while (n < count && buffer[n] != 0) ++n;
  // A trailing bar means no terminator was found within the count: "abc" with count 3 gives
  // "abc|", and count 0 gives "|" alone.
  return std::wstring(buffer, n) + (n < count ? L"" : L"|");
}

// The counterpart of Run for swprintf, which terminates even when it cuts: count 4 leaves three
// characters of "abcdefg" and the terminator.
template <typename... Args>
std::wstring Iso(int* result, size_t count, const wchar_t* format, Args... args) {
  wchar_t buffer[64];
  std::fill(std::begin(buffer), std::end(buffer), L'#');
  *result = swprintf(buffer, count, format, args...);
  // Read as a C string, so this relies on a terminator inside the buffer.
  return buffer;
}

const char* kNarrowChinese = "\xD6\xD0\xCE\xC4";  // CP936
// Fixed-size fields without a terminator, as records hold them.
const wchar_t kUnterminatedWide[3] = {L'a', L'b', L'c'};
// The two bytes form one character in code page 936, so a precision of 2 bytes yields a single
// wide character.
const char kUnterminatedNarrow[2] = {'\xD6', '\xD0'};

// Some expected texts come from narrowing: %hd keeps the low 16 bits, so 70000 - 65536 = 4464, and
// %ld keeps the low 32 bits of 0x1FFFFFFFF, which read as -1. A negative star width aligns left,
// so -3 with 7 gives "7" and two spaces.
const FormatCase kCases[] = {
    {"wide %s", [](int* r) { return Run(r, 64, L"[%s]", L"\u4e2d\u6587"); }, L"[\u4e2d\u6587]", -2},
    {"wide %ls", [](int* r) { return Run(r, 64, L"%ls", L"ab"); }, L"ab", -2},
    {"narrow %S in code page 936", [](int* r) { return Run(r, 64, L"%S!", kNarrowChinese); }, L"\u4e2d\u6587!", -2},
    {"narrow %hs", [](int* r) { return Run(r, 64, L"%hs", "abc"); }, L"abc", -2},
    {"null %s", [](int* r) { return Run(r, 64, L"%s", static_cast<const wchar_t*>(nullptr)); }, L"(null)", -2},
    {"wide %c and narrow %hc", [](int* r) { return Run(r, 64, L"%c%hc", L'\u4e2d', 'x'); }, L"\u4e2dx", -2},
    {"%C narrow and %lc wide", [](int* r) { return Run(r, 64, L"%C%lc", 'y', L'\u6587'); }, L"y\u6587", -2},
    // With a precision the argument need not be terminated; a narrow one is cut in bytes.
    {"precision bounds an unterminated wide %s", [](int* r) { return Run(r, 64, L"[%.3s]", kUnterminatedWide); },
     L"[abc]", -2},
    {"precision bounds an unterminated %S", [](int* r) { return Run(r, 64, L"[%.2S]", kUnterminatedNarrow); },
     L"[\u4e2d]", -2},
    {"width and precision of %s", [](int* r) { return Run(r, 64, L"[%5.2s][%-4s]", L"abc", L"d"); }, L"[   ab][d   ]", -2},
    {"star width and precision", [](int* r) { return Run(r, 64, L"[%*.*s][%*d]", 4, 1, L"xyz", -3, 7); }, L"[   x][7  ]", -2},
    {"%I64d", [](int* r) { return Run(r, 64, L"%I64d", static_cast<__int64>(-9000000000000000000ll)); },
     L"-9000000000000000000", -2},
    {"%I64u and %I64X", [](int* r) { return Run(r, 64, L"%I64u %I64X", ~0ull, 0xABCDEF0123ull); },
     L"18446744073709551615 ABCDEF0123", -2},
    {"%I32d and %Iu", [](int* r) { return Run(r, 64, L"%I32d %Iu", -5, static_cast<size_t>(1) << 40); },
     L"-5 1099511627776", -2},
    {"%lld and %hd", [](int* r) { return Run(r, 64, L"%lld %hd", -(1ll << 40), 70000); }, L"-1099511627776 4464", -2},
    {"%ld is 32 bits", [](int* r) { return Run(r, 64, L"%ld %lu", 0x1FFFFFFFFl, 0xFFFFFFFFul); }, L"-1 4294967295", -2},
    {"zero pad and sign", [](int* r) { return Run(r, 64, L"%05d|%+d|%x|%#o", 42, 3, 255, 8); }, L"00042|+3|ff|010", -2},
    {"floats", [](int* r) { return Run(r, 64, L"%.2f %e %g", 3.14159, 1500.0, 0.5); }, L"3.14 1.500000e+03 0.5", -2},
    {"%p", [](int* r) { return Run(r, 64, L"%p", reinterpret_cast<void*>(0xBEEF)); }, L"000000000000BEEF", -2},
    {"%% and %n", [](int* r) { return Run(r, 64, L"100%%%n", static_cast<int*>(nullptr)); }, L"100%", -2},
    {"fits exactly: no terminator", [](int* r) { return Run(r, 3, L"abc"); }, L"abc|", 3},
    {"truncated: -1 and no terminator", [](int* r) { return Run(r, 4, L"%s", L"abcdefg"); }, L"abcd|", -1},
    {"count 0", [](int* r) { return Run(r, 0, L"x"); }, L"|", -1},
    {"swprintf terminates when cut", [](int* r) { return Iso(r, 4, L"%s", L"abcdefg"); }, L"abc", -1},
    {"swprintf takes %s wide", [](int* r) { return Iso(r, 64, L"%s=%d", L"\u4e2d", 5); }, L"\u4e2d=5", -2},
};

TEST(Win32Format, TableOfCases) {
  for (const FormatCase& c : kCases) {
    int result = 0;
    // The call has to come first, since it fills the result checked below.
    EXPECT_EQ(c.run(&result), c.expected) << c.name;
    const int expectedResult = c.result == -2 ? static_cast<int>(wcslen(c.expected)) : c.result;
    EXPECT_EQ(result, expectedResult) << c.name;
  }
}

// _vscwprintf takes a va_list, so a variadic wrapper is needed to build one from ordinary
// arguments.
int Count(const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = _vscwprintf(format, args);
  va_end(args);
  return n;
}

TEST(Win32Format, NarrowFormsAndCounting) {
  char buffer[32];
  // In the narrow form %s is narrow and %S wide, the reverse of the wide form. The result counts
  // bytes: the wide character becomes two, giving 1 + 1 + 2 + 1 + 1 = 6.
  EXPECT_EQ(_snprintf(buffer, sizeof buffer, "%s %S %I64d", "a", L"\u4e2d", 7ll), 6);
  EXPECT_EQ(std::string(buffer), std::string("a ") + "\xD6\xD0" + " 7");
  EXPECT_EQ(_snprintf(buffer, 2, "abc"), -1);
  EXPECT_EQ(Count(L"%s-%d", L"abc", 12345), 9);
  // A null buffer with count 0 asks for the length, whereas count 0 with a real buffer gives -1 in
  // the table above.
  EXPECT_EQ(_snwprintf(nullptr, 0, L"%d", 123), 3);
}

TEST(Win32Format, NumberConversions) {
  // Both widths are listed because each clamps at its own limits: 99999999999 fits 64 bits but
  // becomes INT_MAX in 32.
  struct {
    const wchar_t* text;
    long long i64;
    int i32;
  } cases[] = {
      {L"  42abc", 42, 42},
      {L"\t-17", -17, -17},
      {L"+8", 8, 8},
      {L"abc", 0, 0},
      {L"", 0, 0},
      {L"- 5", 0, 0},
      {L"99999999999", 99999999999ll, INT_MAX},
      {L"-99999999999", -99999999999ll, INT_MIN},
      {L"-9223372036854775808", LLONG_MIN, INT_MIN},
      {L"99999999999999999999", LLONG_MAX, INT_MAX},
      // Each limit exactly, and one past it.
      {L"2147483647", 2147483647ll, INT_MAX},
      {L"2147483648", 2147483648ll, INT_MAX},
      {L"-2147483648", -2147483648ll, INT_MIN},
      {L"-2147483649", -2147483649ll, INT_MIN},
      {L"9223372036854775807", LLONG_MAX, INT_MAX},
      {L"9223372036854775808", LLONG_MAX, INT_MAX},
      {L"-9223372036854775809", LLONG_MIN, INT_MIN},
      {L"0009223372036854775807", LLONG_MAX, INT_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(_wtoi64(c.text), c.i64) << static_cast<const void*>(c.text);
    EXPECT_EQ(_wtoi(c.text), c.i32);
    // Expects the 32-bit value, as long has 32 bits under the Windows rules even where the host's
    // is wider.
    EXPECT_EQ(_wtol(c.text), c.i32);
  }
  EXPECT_EQ(_atoi64(" -123x"), -123);
  EXPECT_DOUBLE_EQ(_wtof(L" 2.5e2x"), 250.0);
  EXPECT_DOUBLE_EQ(_wtof(L"-.5"), -0.5);
  // An exponent letter without digits is left unread, so the number ends at 7.
  EXPECT_DOUBLE_EQ(_wtof(L"7e"), 7.0);
  EXPECT_DOUBLE_EQ(_wtof(L"x1"), 0.0);
  EXPECT_DOUBLE_EQ(_wtof(L"1,5"), 1.0);
  // Short decimals are read without the C library, so every form must round as it does:
  // compared bit for bit, the sign of a zero included.
  for (const char* text : {"0", "-0", "0.1", "-0.3", "2.675", "123456789012345", "1234567890123456", "0.000001",
                           "9007199254740993", "3.141592653589793", "1.", "00012.5000", "0.1e1", "5E-1",
                           "99999999999999999", "0.0000000000000000000001", "7.00000000000000000001"}) {
    // The texts are plain ASCII, so widening byte by byte keeps them unchanged.
    const std::wstring wide(text, text + std::strlen(text));
    const double want = std::strtod(text, nullptr);
    const double got = _wtof(wide.c_str());
    // Comparing with == would let -0 pass for 0; the bytes differ in the sign bit.
    EXPECT_EQ(0, std::memcmp(&want, &got, sizeof want)) << text << " " << got;
  }

  wchar_t wide[70];
  char narrow[40];
  EXPECT_EQ(std::wstring(_itow(-45, wide, 10)), L"-45");
  // Only radix 10 writes a minus sign; in radix 16 the 32-bit pattern of -1 is printed as
  // unsigned.
  EXPECT_EQ(std::wstring(_itow(-1, wide, 16)), L"ffffffff");
  EXPECT_EQ(std::wstring(_i64tow(-(1ll << 40), wide, 10)), L"-1099511627776");
  EXPECT_EQ(std::string(_itoa(5, narrow, 2)), "101");
  // INT_MIN has no positive counterpart in an int, so a conversion that simply negates would
  // overflow here.
  EXPECT_EQ(std::string(_itoa(INT_MIN, narrow, 10)), "-2147483648");

  EXPECT_EQ(_wcsicmp(L"Table.TXT", L"table.txt"), 0);
  // Holds only after case folding: by raw code 'a' (97) comes after 'B' (66).
  EXPECT_LT(_wcsicmp(L"a", L"B"), 0);
  EXPECT_EQ(_wcsnicmp(L"ABCx", L"abcy", 3), 0);
  EXPECT_EQ(_stricmp("Res.PAK", "res.pak"), 0);
  EXPECT_GT(_strnicmp("b", "A", 1), 0);
  EXPECT_GT(_stricmp("\xD6\xD0", "z"), 0);  // bytes compare unsigned
  // 0xB0 is 176 as an unsigned byte and so above 'a' (97); as a signed char it would be -80 and
  // sort first.
  EXPECT_LT(_strnicmp("a", "\xB0", 1), 0);
  // A writable array, because both calls change the text in place; the second starts from the
  // lowered text.
  wchar_t text[] = L"MiXed\u4e2d";
  EXPECT_EQ(std::wstring(_wcslwr(text)), L"mixed\u4e2d");
  EXPECT_EQ(std::wstring(_wcsupr(text)), L"MIXED\u4e2d");
}

}  // namespace
