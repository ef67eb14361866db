// The table texts' formats: every format fills as boost::wformat with its exceptions off
// fills it, whether it takes the direct way or the library's.
#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <string>
#include <vector>

#include "VLMClient_TextFormat.h"

namespace {

struct Value {
  bool number;
  uint32_t dw;
  const wchar_t* text;
};

std::wstring ByLibrary(const std::wstring& format, const std::vector<Value>& values) {
  boost::wformat f;
  f.exceptions(boost::io::no_error_bits);
  f.parse(format);
  for (const Value& v : values) {
    if (v.number) {
      f % v.dw;
    } else {
      f % std::wstring(v.text);
    }
  }
  return f.str();
}

TEST(ClientTextFormat, FillsAsTheLibraryWithoutExceptions) {
  const Value n7{true, 7, nullptr}, nBig{true, 4294967295u, nullptr}, n0{true, 0, nullptr};
  const Value name{false, 0, L"甲乙"}, empty{false, 0, L""}, markup{false, 0, L"<char>%d</char>"};
  struct Case {
    const wchar_t* format;
    std::vector<Value> values;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"获得%d金币", {n7}, L"获得7金币"},
      {L"获得%d金币", {nBig}, L"获得4294967295金币"},
      {L"<char>[提示]</char><char>%s</char>", {name}, L"<char>[提示]</char><char>甲乙</char>"},
      {L"%s", {markup}, L"<char>%d</char>"},  // a value is never read as a format
      {L"%s和%s", {name}, L"甲乙和"},          // too few: empty
      {L"%d", {n7, n0, name}, L"7"},          // too many: ignored
      {L"%d", {name}, L"甲乙"},
      {L"%s级", {n0}, L"0级"},
      {L"%s%d%s", {name, n7, empty}, L"甲乙7"},
      {L"没有参数", {n7}, L"没有参数"},
      {L"", {}, L""},
      // The library's way: other directives, "%%", a lone "%" at the end.
      {L"%5d|%-4s|", {n7, name}, nullptr},
      {L"%1%-%2%-%1%", {n7, name}, nullptr},
      {L"%x", {nBig}, nullptr},
      {L"100%%", {}, nullptr},
      {L"坏%", {n7}, nullptr},
      {L"%d%", {n7}, nullptr},
      {L"%05d", {n7}, nullptr},
      {L"%-4s|", {name}, nullptr},
      {L"%s", {empty}, L""},
      {L"%d|%d|%d", {n0, nBig, n7}, L"0|4294967295|7"},
      {L"前%s后", {name}, L"前甲乙后"},
      {L"%s%", {name}, nullptr},
      {L"%%s", {name}, nullptr},
      {L"%s%s%", {name}, nullptr},
  };
  for (const Case& c : cases) {
    CVLMClient_TextFormat format(c.format);
    for (const Value& v : c.values) {
      if (v.number) {
        format % v.dw;
      } else {
        format % std::wstring(v.text);
      }
    }
    const std::wstring got = format.Str();
    EXPECT_EQ(got, ByLibrary(c.format, c.values)) << std::wstring(c.format).size();
    if (c.expected != nullptr) {
      EXPECT_EQ(got, c.expected);
    }
    // The one-text filling gives the same, also into a string that held a longer text.
    if (c.values.size() == 1 && !c.values[0].number) {
      EXPECT_EQ(CVLMClient_TextFormat::Fill(c.format, c.values[0].text), got) << std::wstring(c.format).size();
      std::wstring into(300, L'x');
      CVLMClient_TextFormat::FillInto(into, c.format, c.values[0].text);
      EXPECT_EQ(into, got) << std::wstring(c.format).size();
    }
    // The numbers' filling gives the same when every value is a number.
    std::vector<uint32_t> numbers;
    for (const Value& v : c.values)
      if (v.number) numbers.push_back(v.dw);
    if (numbers.size() == c.values.size()) {
      std::wstring into(L"先前的一行");
      CVLMClient_TextFormat::FillNumbersInto(into, c.format, numbers.data(), numbers.size());
      EXPECT_EQ(into, got) << std::wstring(c.format).size();
    }
  }
}

}  // namespace
