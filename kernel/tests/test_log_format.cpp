// Log line formatting and coloured console printing.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "RXKernel_Log.h"

namespace {

// FormatLog takes a va_list, so this helper turns a plain call into one and hands the result back
// unchanged. The wide overload's result is a status: 0 on success, below 0 when the formatter
// refuses the format.
int WideLog(std::wstring& out, const wchar_t* level, const wchar_t* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = CRXKernel_Log::FormatLog(out, level, format, args);
  va_end(args);
  return result;
}

// Same wrapper for the char overload, whose result is a message length and not a status.
int NarrowLog(std::string& out, const char* level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = CRXKernel_Log::FormatLog(out, level, format, args);
  va_end(args);
  return result;
}

// The line after its time stamp "[dddd-dd-dd dd:dd:dd][", or a marked copy without one.
template <class String>
String AfterStamp(const String& line) {
  // Each 'd' stands for one digit and the other characters must match exactly. The last '[' opens
  // the level, so what is left of a good line starts with the level's text.
  static const char kShape[] = "[dddd-dd-dd dd:dd:dd][";
  // sizeof counts the closing zero too; without the - 1 the loop would ask for a zero character
  // after the 22 characters of the stamp.
  const size_t length = sizeof(kShape) - 1;
  bool ok = line.size() >= length;
  for (size_t i = 0; ok && i < length; ++i)
    ok = kShape[i] == 'd' ? (line[i] >= '0' && line[i] <= '9') : line[i] == static_cast<typename String::value_type>(kShape[i]);
  // The '?' makes the caller's comparison fail and show the whole line. It also keeps substr from
  // throwing on a line shorter than the stamp.
  if (!ok) return String(1, '?') + line;
  return line.substr(length);
}

}  // namespace

TEST(LogFormat, BuildsStampedLineWithWindowsFormatRules) {
  std::wstring out;
  // In a wide format %s takes a wide string and %S a narrow one, which is the Windows meaning and
  // the reverse of standard C for %s.
  EXPECT_EQ(0, WideLog(out, L"INFO", L"value %d %s %S\n", 5, L"宽", "narrow"));
  EXPECT_EQ(L"INFO] value 5 宽 narrow\n", AfterStamp(out));
}

TEST(LogFormat, StampIsTheLocalTime) {
  // The zone must be set before the first GetLocalTime below. It is not put back, so later tests
  // in this process run in UTC too.
  setenv("TZ", "UTC", 1);
  tzset();
  SYSTEMTIME before;
  GetLocalTime(&before);
  std::wstring out;
  ASSERT_EQ(0, WideLog(out, L"L", L"x"));
  wchar_t prefix[32];
  // At most 31 characters are written and the last slot is zeroed by hand, so the text ends even
  // if the call fills its space. Only the date is compared, since the clock may tick between the
  // two readings.
  _snwprintf(prefix, 31, L"[%d-%02d-%02d ", before.wYear, before.wMonth, before.wDay);
  prefix[31] = 0;
  // Only a run across midnight could see another date.
  EXPECT_EQ(0u, out.find(prefix)) << tzp::WideToUtf8(out);
}

TEST(LogFormat, NullLevelOrFormatGiveFixedTexts) {
  std::wstring out = L"old";
  // The fixed texts replace the old content, carry no time stamp and still count as success. A
  // null level is reported before the format is used.
  EXPECT_EQ(0, WideLog(out, nullptr, L"%d", 1));
  EXPECT_EQ(L"CRXKernel_Console::FormatLog NULL == pLogLevel\n", out);
  EXPECT_EQ(0, WideLog(out, L"INFO", nullptr));
  EXPECT_EQ(L"CRXKernel_Console::FormatLog NULL == pFormat\n", out);
}

TEST(LogFormat, EmptyOrFailingFormatGivesTheFormatBack) {
  std::wstring out;
  // An empty result is treated like a failure as far as the text goes: the format plus a marker,
  // without a stamp. Only the return value tells the two cases apart, 0 here and negative below.
  EXPECT_EQ(0, WideLog(out, L"INFO", L""));
  EXPECT_EQ(L"<-pFormat\n", out);
  // A width the formatter refuses.
  EXPECT_GT(0, WideLog(out, L"INFO", L"bad %200000000d", 1));
  EXPECT_EQ(L"bad %200000000d<-pFormat\n", out);
}

TEST(LogFormat, LongMessageIsCutAt102399Characters) {
  const std::wstring text(200000, L'x');
  std::wstring out;
  EXPECT_EQ(0, WideLog(out, L"L", L"%s", text.c_str()));
  // The limit applies to the message alone; the stamp and "L] " come on top of it. Cutting is not
  // reported, as the result stays 0.
  EXPECT_EQ(L"L] " + std::wstring(102399, L'x'), AfterStamp(out));
  // Just below the small buffer's edge and just past it.
  for (size_t length : {1023u, 1024u, 102399u}) {
    const std::wstring exact(length, L'y');
    ASSERT_EQ(0, WideLog(out, L"L", L"%s", exact.c_str()));
    EXPECT_EQ(L"L] " + exact, AfterStamp(out)) << length;
  }
}

TEST(LogFormat, NarrowFormReturnsTheMessageLength) {
  std::string out;
  // Only the message is counted: "n=7" gives 3, without the stamp or "lvl] ".
  EXPECT_EQ(3, NarrowLog(out, "lvl", "n=%d", 7));
  EXPECT_EQ("lvl] n=7", AfterStamp(out));

  const std::string text(5000, 'z');
  // 5000 characters are cut to 1023, and the result is the length after the cut.
  EXPECT_EQ(1023, NarrowLog(out, "lvl", "%s", text.c_str()));
  EXPECT_EQ(std::string(1023, 'z'), out.substr(out.size() - 1023));
  // The message fills the last 1023 places, a space sits at size - 1024 and the bracket just
  // before it, which proves that nothing else was cut.
  EXPECT_EQ(']', out[out.size() - 1025]);
}

TEST(LogFormat, NarrowFormWithNullPrintsAndKeepsTheOutput) {
  std::string out = "kept";
  testing::internal::CaptureStdout();
  // Unlike the wide form, a null argument leaves out alone and sends the notice to standard
  // output, once per call.
  EXPECT_EQ(0, NarrowLog(out, nullptr, "%d", 1));
  EXPECT_EQ(0, NarrowLog(out, "lvl", nullptr));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ("kept", out);
  const std::string text = "CRXKernel_Console::FormatLog char 出错了 !pLogLevel || !pFormat\n";
  EXPECT_EQ(text + text, printed);
}

TEST(LogPrintf, TextFormsPrintUnchanged) {
  testing::internal::CaptureStdout();
  const int empty = CRXKernel_Log::Printf(7, std::string());
  const int emptyWide = CRXKernel_Log::Printf(7, std::wstring());
  // The string overloads do no formatting, so %d and %s come out as they are. The result counts
  // the 8 characters given.
  const int percent = CRXKernel_Log::Printf(0xA, std::string("100%d%s\n"));
  const int wide = CRXKernel_Log::Printf(0xC, std::wstring(L"中文 %s\n"));
  // The result is 3 for the three bytes passed in, although the character is printed as three
  // UTF-8 bytes plus the line break.
  const int gbk = CRXKernel_Log::Printf(0xE, std::string("\xd6\xd0\n"));  // 中 in the local code page
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(0, empty);
  EXPECT_EQ(0, emptyWide);
  EXPECT_EQ(8, percent);
  EXPECT_EQ(6, wide);
  EXPECT_EQ(3, gbk);
  EXPECT_EQ("100%d%s\n中文 %s\n中\n", printed);
}

TEST(LogPrintf, FormatFormsExpandTheirArguments) {
  testing::internal::CaptureStdout();
  // The wide form counts characters, not printed bytes: "n=5 宽 n" and the line break make 8.
  const int wide = CRXKernel_Log::Printf(0xF, L"n=%d %s %S\n", 5, L"宽", "n");
  const int narrow = CRXKernel_Log::Printf(6, "%s-%d|", "ab", 3);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(8, wide);
  EXPECT_EQ(5, narrow);
  EXPECT_EQ("n=5 宽 n\nab-3|", printed);
}
