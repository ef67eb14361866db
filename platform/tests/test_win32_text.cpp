// Code-page conversion: round trips, unmappable characters, bounded copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// "中文" in CP936 and in UTF-8.
const std::string kGbk = "\xD6\xD0\xCE\xC4";
const std::string kUtf8 = "\xE4\xB8\xAD\xE6\x96\x87";
// U+1F600, outside the basic plane: one wchar_t, two UTF-16 units, four UTF-8 bytes.
const wchar_t kEmoji = static_cast<wchar_t>(0x1F600);

// Converts on the main thread before main and again at exit, after that thread's own
// objects are gone (static destructors run after them): loggers and shutdown code of the
// program do this. A wrong result ends the test program with a failure.
struct ConvertsAtExit {
  static bool Converts() {
    wchar_t wide[4] = {};
    char back[8] = {};
    const int n = MultiByteToWideChar(936, 0, "\xD6\xD0\xCE\xC4", 4, wide, 4);
    const int m = n == 2 ? WideCharToMultiByte(936, 0, wide, 2, back, 8, nullptr, nullptr) : 0;
    return n == 2 && wide[0] == 0x4E2D && wide[1] == 0x6587 && m == 4 && std::string(back, 4) == "\xD6\xD0\xCE\xC4";
  }
  ConvertsAtExit() { converted = Converts(); }
  ~ConvertsAtExit() {
    if (!converted || !Converts()) {
      std::fprintf(stderr, "code-page conversion failed at exit\n");
      std::abort();
    }
  }
  bool converted;
};
ConvertsAtExit g_ConvertsAtExit;

std::wstring ToWide(UINT cp, const std::string& bytes) {
  const int n = MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), static_cast<wchar_t*>(nullptr), 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  EXPECT_EQ(MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], n), n);
  return out;
}

std::string ToBytes(UINT cp, const std::wstring& wide, BOOL* usedDefault = nullptr, const char* defaultChar = nullptr) {
  const int n = WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), static_cast<char*>(nullptr), 0,
                                    defaultChar, usedDefault);
  std::string out(static_cast<size_t>(n), '\0');
  EXPECT_EQ(WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), &out[0], n, defaultChar,
                                usedDefault),
            n);
  return out;
}

TEST(Win32Text, ChineseRoundTripsThroughEveryCodePage) {
  const std::wstring text = L"\u4e2d\u6587 abc";
  EXPECT_EQ(ToBytes(CP_ACP, text), kGbk + " abc");
  EXPECT_EQ(ToBytes(CP_GBK, text), kGbk + " abc");
  EXPECT_EQ(ToBytes(CP_UTF8, text), kUtf8 + " abc");
  EXPECT_EQ(ToWide(CP_ACP, kGbk + " abc"), text);
  EXPECT_EQ(ToWide(CP_OEMCP, kGbk + " abc"), text);
  EXPECT_EQ(ToWide(CP_UTF8, kUtf8 + " abc"), text);
  // 0x80 is the euro sign in code page 936.
  EXPECT_EQ(ToWide(CP_ACP, "\x80"), L"\u20ac");
}

TEST(Win32Text, SurrogatePairsRoundTrip) {
  const std::wstring wide = std::wstring(L"a") + kEmoji + L"\u4e2d";
  const std::u16string utf16 = tzp::WideToUtf16(wide);
  EXPECT_EQ(utf16, (std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00), u'\u4e2d'}));
  EXPECT_EQ(tzp::Utf16Length(wide.data(), wide.size()), 4u);
  EXPECT_EQ(tzp::Utf16ToWide(utf16), wide);
  EXPECT_EQ(tzp::Utf8ToWide(tzp::WideToUtf8(wide)), wide);
  EXPECT_EQ(tzp::WideToUtf8(std::wstring(1, kEmoji)), "\xF0\x9F\x98\x80");
  // Unpaired halves become U+FFFD.
  const char16_t lone[] = {char16_t(0xDC00), u'x', char16_t(0xD800), 0};
  EXPECT_EQ(tzp::Utf16ToWide(lone, 3), L"\ufffdx\ufffd");
  EXPECT_EQ(tzp::Utf16StrLen(lone), 3u);

  // The WCHAR overloads count UTF-16 units.
  WCHAR units[8] = {};
  const std::string bytes = "a\xF0\x9F\x98\x80";
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bytes.c_str(), -1, units, 8), 4);
  EXPECT_EQ(std::u16string(units), (std::u16string{u'a', char16_t(0xD83D), char16_t(0xDE00)}));
  char back[8] = {};
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, units, -1, back, 8, nullptr, nullptr), 6);
  EXPECT_EQ(std::string(back), bytes);
}

TEST(Win32Text, UnmappableBecomesDefaultCharacter) {
  BOOL used = FALSE;
  // U+00E9 exists in GBK, the Hangul syllable and the emoji do not.
  EXPECT_EQ(ToBytes(CP_ACP, L"a\uac00b", &used), "a?b");
  EXPECT_TRUE(used);
  EXPECT_EQ(ToBytes(CP_ACP, std::wstring(1, kEmoji), &used, "#"), "#");
  EXPECT_TRUE(used);
  EXPECT_EQ(ToBytes(CP_ACP, L"\u4e2d", &used), kGbk.substr(0, 2));
  EXPECT_FALSE(used);
  // Invalid input becomes U+FFFD on the way to wide text, or fails when asked to.
  EXPECT_EQ(ToWide(CP_UTF8, "a\xFF\xE4\xB8z"), L"a\ufffd\ufffdz");
  EXPECT_EQ(ToWide(CP_ACP, "a\xD6"), L"a\ufffd");
  wchar_t out[8];
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, out, 8), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

TEST(Win32Text, BoundedCopiesAndResults) {
  wchar_t wide[4];
  // -1: the terminator is converted and counted.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kGbk.c_str(), -1, static_cast<wchar_t*>(nullptr), 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kGbk.c_str(), -1, wide, 3), 3);
  EXPECT_EQ(std::wstring(wide), L"\u4e2d\u6587");
  // An explicit length converts no terminator.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kGbk.c_str(), 2, wide, 4), 1);
  // Too small: 0 and ERROR_INSUFFICIENT_BUFFER.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, kGbk.c_str(), -1, wide, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

  char narrow[8];
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u4e2d", -1, static_cast<char*>(nullptr), 0, nullptr, nullptr), 4);
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u4e2d", -1, narrow, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(WideCharToMultiByte(CP_GBK, 0, L"\u4e2d", -1, narrow, 3, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(narrow), kGbk.substr(0, 2));

  // Bad arguments.
  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "x", 0, wide, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, nullptr, -1, wide, 4), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"x", 1, nullptr, 4, nullptr, nullptr), 0);
  EXPECT_EQ(MultiByteToWideChar(12345678, 0, "x", 1, wide, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
