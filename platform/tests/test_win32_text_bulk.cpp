// Code-page conversion of long texts: bad input deep inside, or cut at the very end, is
// handled in place and the rest still converts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// "中文" in CP936, and a long run of it with ASCII between.
const std::string kGbkText = "\xD6\xD0\xCE\xC4";
const std::wstring kWide = L"\u4e2d\u6587";

std::string LongGbk(size_t repeats) {
  std::string s;
  for (size_t i = 0; i < repeats; ++i) s += kGbkText + "ab";
  return s;
}

std::wstring LongWide(size_t repeats) {
  std::wstring s;
  for (size_t i = 0; i < repeats; ++i) s += kWide + L"ab";
  return s;
}

TEST(Win32TextBulk, UnmappableCharactersInsideLongTextBecomeTheDefault) {
  const std::wstring head = LongWide(3000), tail = LongWide(2000);
  const std::wstring wide = head + L"\uac00" + tail + static_cast<wchar_t>(0x1F600);
  const std::string expected = LongGbk(3000) + "#" + LongGbk(2000) + "#";
  BOOL used = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, static_cast<char*>(nullptr), 0, "#", &used);
  ASSERT_EQ(n, static_cast<int>(expected.size()) + 1);
  EXPECT_TRUE(used);
  std::string out(static_cast<size_t>(n), 'x');
  used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &out[0], n, "#", &used), n);
  EXPECT_TRUE(used);
  EXPECT_EQ(out, expected + '\0');

  // The same through UTF-16 units, and a buffer one byte short still fails.
  const std::u16string units = tzp::WideToUtf16(wide);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, units.c_str(), -1, &out[0], n, "#", nullptr), n);
  EXPECT_EQ(out, expected + '\0');
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &out[0], n - 1, "#", nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Win32TextBulk, InvalidAndCutSequencesInsideLongTextBecomeReplacements) {
  // 0xFF is no lead byte in CP936; 0xD6 alone at the end is a cut character.
  const std::string bytes = LongGbk(3000) + "\xFF" + LongGbk(2000) + "\xD6";
  const std::wstring expected = LongWide(3000) + L"\ufffd" + LongWide(2000) + L"\ufffd";
  const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                    static_cast<wchar_t*>(nullptr), 0);
  ASSERT_EQ(n, static_cast<int>(expected.size()));
  std::wstring out(static_cast<size_t>(n), L'x');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0], n), n);
  EXPECT_EQ(out, expected);

  std::u16string units(static_cast<size_t>(n), u'x');
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), &units[0], n), n);
  EXPECT_EQ(units, tzp::WideToUtf16(expected));

  SetLastError(0);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), &out[0], n),
            0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
}

}  // namespace
