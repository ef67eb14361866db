/*
 * Covers conversion between wide text, CP936 and UTF-8, and the bounded StrCpy overloads for
 * narrow, 32-bit wide and UTF-16 buffers. The conversions replace whatever the output held and
 * substitute a character for what they cannot represent. StrCpy takes a capacity that includes the
 * terminator and returns the units written, terminator included. Buffers are prefilled where a
 * stray write or a missing terminator has to show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include <windows.h>

#include "RXKernel_String.h"

namespace {

// "中文" in CP936 and UTF-8.
const char kGbkChinese[] = "\xD6\xD0\xCE\xC4";
// Three bytes per character here, against two in CP936.
const char kUtf8Chinese[] = "\xE4\xB8\xAD\xE6\x96\x87";

TEST(KernelString, AnsiRoundTripWithChinese) {
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode((std::string(kGbkChinese) + "abc 1").c_str(), wide);
  EXPECT_EQ(wide, L"中文abc 1");
  std::string narrow;
  CRXKernel_String::Unicode2Ansi(wide.c_str(), narrow);
  EXPECT_EQ(narrow, std::string(kGbkChinese) + "abc 1");
}

TEST(KernelString, AnsiUnmappableBecomesDefaultChar) {
  std::string narrow;
  // An emoji and a CJK extension B character: outside CP936.
  CRXKernel_String::Unicode2Ansi(L"a\U0001F600b\U00020000\u4E2D", narrow);
  // Each unmappable character gives exactly one '?', however many bytes or UTF-16 units it would
  // need elsewhere.
  EXPECT_EQ(narrow, std::string("a?b?") + "\xD6\xD0");
}

TEST(KernelString, Utf8RoundTripKeepsCharactersBeyondBmp) {
  const std::wstring text = L"中文\U00020000x\U0001F600";
  std::string utf8;
  CRXKernel_String::Unicode2UTF8(text.c_str(), utf8);
  // U+20000 and U+1F600 take four bytes each. The x between them is no hex digit, so it ends the
  // \x80 escape.
  EXPECT_EQ(utf8, std::string(kUtf8Chinese) + "\xF0\xA0\x80\x80x\xF0\x9F\x98\x80");
  std::wstring back;
  CRXKernel_String::UTF82Unicode(utf8.c_str(), back);
  EXPECT_EQ(back, text);
}

// Every length of sequence, its bounds, and values that are no scalar (surrogates, beyond
// U+10FFFF, negative): the same bytes as the platform's WideCharToMultiByte.
TEST(KernelString, Utf8IsWhatTheWideCharConversionWrites) {
  // Each row ends in 0, because the text is passed as a terminated string.
  const wchar_t cases[][4] = {
      {L'a', 0x7F, L'z', 0},           {0x80, 0x7FF, 0x800, 0},
      {0xFFFF, 0x10000, 0x10FFFF, 0},  {0xD800, L'x', 0xDFFF, 0},
      {0xD7FF, 0xE000, 0xFFFD, 0},     {0x110000, static_cast<wchar_t>(-5), L'q', 0},
  };
  for (const auto& text : cases) {
    std::string utf8;
    CRXKernel_String::Unicode2UTF8(text, utf8);
    char expected[64] = {};
    // The explicit length keeps the terminator out of n, so the expected bytes compare directly
    // with utf8.
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(std::wcslen(text)), expected,
                                      sizeof expected, nullptr, nullptr);
    // A failed conversion returns 0; stopping here keeps two empty results from passing as equal.
    ASSERT_GT(n, 0);
    EXPECT_EQ(utf8, std::string(expected, static_cast<size_t>(n))) << static_cast<unsigned>(text[0]);
  }
  std::string utf8;
  CRXKernel_String::Unicode2UTF8(L"\xD800\x110000", utf8);
  // Each bad value becomes its own U+FFFD, EF BF BD in UTF-8; neighbours are not merged.
  EXPECT_EQ(utf8, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(KernelString, InvalidUtf8BecomesReplacement) {
  std::wstring wide;
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xFF
  // escape.
  CRXKernel_String::UTF82Unicode("a\xFF" "b", wide);
  EXPECT_EQ(wide, L"a\uFFFDb");
}

TEST(KernelString, ConversionsReplaceOutputAndHandleEmptyAndNull) {
  // The output starts non-empty so that appending, or returning early without clearing, would be
  // caught.
  std::wstring wide = L"old content";
  CRXKernel_String::Ansi2Unicode("", wide);
  EXPECT_TRUE(wide.empty());
  wide = L"old";
  CRXKernel_String::Ansi2Unicode(nullptr, wide);
  EXPECT_TRUE(wide.empty());
  std::string narrow = "old content";
  CRXKernel_String::Unicode2UTF8(L"", narrow);
  EXPECT_TRUE(narrow.empty());
  narrow = "old content that is long";
  CRXKernel_String::Unicode2Ansi(L"ab", narrow);
  EXPECT_EQ(narrow, "ab");
  EXPECT_EQ(narrow.size(), 2u);  // no terminator kept
}

TEST(KernelString, PointerOutputsMatchReferenceOutputs) {
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(kGbkChinese, &wide);
  EXPECT_EQ(wide, L"中文");
  std::string narrow;
  CRXKernel_String::Unicode2Ansi(L"中文", &narrow);
  EXPECT_EQ(narrow, kGbkChinese);
  CRXKernel_String::UTF82Unicode(kUtf8Chinese, &wide);
  EXPECT_EQ(wide, L"中文");
  CRXKernel_String::Unicode2UTF8(L"中文", &narrow);
  EXPECT_EQ(narrow, kUtf8Chinese);
  CRXKernel_String::Unicode2UTF8(L"x", static_cast<std::string*>(nullptr));  // ignored
}

// One bounded copy: capacity counts the terminator, and so does result. "hello" into 5 gives
// "hell" and 5; into 50 it gives the whole word and 6.
struct CopyCase {
  const wchar_t* src;
  unsigned long capacity;
  unsigned long result;
  const wchar_t* copied;
};

TEST(KernelString, StrCpyBoundsTable) {
  const CopyCase cases[] = {
      {L"hello", 1, 1, L""},         {L"hello", 2, 2, L"h"},           {L"hello", 5, 5, L"hell"},
      {L"hello", 6, 6, L"hello"},    {L"hello", 50, 6, L"hello"},      {L"", 10, 1, L""},
      {L"好友名字九个字符了吗", 10, 10, L"好友名字九个字符了"},  // a friend name keeps 9 characters
  };
  for (const CopyCase& c : cases) {
    wchar_t wide[64];
    // The filler lets the check at wide[c.result] detect a write past the terminator.
    std::fill(std::begin(wide), std::end(wide), L'#');
    EXPECT_EQ(CRXKernel_String::StrCpy(wide, c.src, c.capacity), c.result) << c.capacity;
    EXPECT_EQ(std::wstring(wide), c.copied);
    EXPECT_EQ(wide[c.result], L'#') << "wrote past the terminator";

    // The narrow form on the same ASCII-sized cases.
    if (std::wcslen(c.src) && c.src[0] < 0x80) {
      char narrow[64];
      // Converting element by element loses nothing, since the sources that get here are plain
      // ASCII.
      std::string src(c.src, c.src + std::wcslen(c.src));
      EXPECT_EQ(CRXKernel_String::StrCpy(narrow, src.c_str(), c.capacity), c.result);
      EXPECT_EQ(std::string(narrow), std::string(c.copied, c.copied + std::wcslen(c.copied)));
    }
  }
}

TEST(KernelString, StrCpyZeroCapacityAndNullSource) {
  wchar_t wide[4] = {L'x', L'y', 0, 0};
  // With no room even for a terminator, nothing is written and the result is 0.
  EXPECT_EQ(CRXKernel_String::StrCpy(wide, L"abc", 0), 0u);
  EXPECT_EQ(wide[0], L'x');
  // A null source acts as an empty string: just the terminator is written, hence 1.
  EXPECT_EQ(CRXKernel_String::StrCpy(wide, static_cast<const wchar_t*>(nullptr), 4), 1u);
  EXPECT_EQ(wide[0], L'\0');
}

TEST(KernelString, StrCpyIntoUtf16NeverSplitsASurrogatePair) {
  // 'a', U+20000 (two units), 'b'
  struct Case {
    // Capacity counts UTF-16 units. With 3, 'a' and the terminator leave one unit, too few for the
    // pair, so the copy stops after 'a' and returns 2; with 4 the pair fits.
    unsigned long capacity;
    unsigned long result;
    std::u16string copied;
  } cases[] = {
      {1, 1, u""}, {2, 2, u"a"}, {3, 2, u"a"}, {4, 4, u"a\U00020000"}, {5, 5, u"a\U00020000b"}, {9, 5, u"a\U00020000b"},
  };
  for (const Case& c : cases) {
    WCHAR units[16];
    std::fill(std::begin(units), std::end(units), u'#');
    EXPECT_EQ(CRXKernel_String::StrCpy(units, L"a\U00020000b", c.capacity), c.result) << c.capacity;
    EXPECT_EQ(std::u16string(units), c.copied) << c.capacity;

    // Refilled so that the UTF-16 source is judged on its own output, not on what the wide source
    // left behind.
    std::fill(std::begin(units), std::end(units), u'#');
    EXPECT_EQ(CRXKernel_String::StrCpy(units, u"a\U00020000b", c.capacity), c.result) << c.capacity;
    EXPECT_EQ(std::u16string(units), c.copied) << c.capacity;
  }
}

TEST(KernelString, StrCpyFromUtf16DecodesPairs) {
  wchar_t wide[8];
  // The surrogate pair becomes one wchar_t, so three characters and the terminator make 4.
  EXPECT_EQ(CRXKernel_String::StrCpy(wide, u"中\U0001F600x", 8), 4u);
  EXPECT_EQ(std::wstring(wide), L"中\U0001F600x");
  // 0xD800 needs a low surrogate after it. The b that follows is not one, so only the lone unit is
  // replaced and b is kept.
  const WCHAR lone[] = {u'a', 0xD800, u'b', 0};
  EXPECT_EQ(CRXKernel_String::StrCpy(wide, lone, 8), 4u);
  EXPECT_EQ(std::wstring(wide), L"a\uFFFDb");
  // Room for one character and the terminator: a decoded pair uses one slot of the destination,
  // not two.
  EXPECT_EQ(CRXKernel_String::StrCpy(wide, u"\U0001F600\U0001F600", 2), 2u);
  EXPECT_EQ(std::wstring(wide), L"\U0001F600");
}

TEST(KernelString, StrCpyIntoUtf16ReplacesInvalidCodePoints) {
  WCHAR units[8];
  // A lone surrogate value and one beyond U+10FFFF: each turns into a single U+FFFD unit, giving
  // three units and the terminator.
  const wchar_t bad[] = {L'a', static_cast<wchar_t>(0xDC00), static_cast<wchar_t>(0x110000), 0};
  EXPECT_EQ(CRXKernel_String::StrCpy(units, bad, 8), 4u);
  EXPECT_EQ(std::u16string(units), u"a\uFFFD\uFFFD");
}

}  // namespace
