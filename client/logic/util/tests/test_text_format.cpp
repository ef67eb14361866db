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

namespace {

// Reals print as a stream prints them, on the direct way and the library's alike.
TEST(ClientTextFormat, ARealPrintsAsAStreamPrintsIt) {
  const struct {
    const wchar_t* format;
    double value;
    const wchar_t* expected;
  } cases[] = {
      {L"%1d%%", 12.5, L"12.5%"},      {L"%d", 12.5, L"12.5"},       {L"提高%d", 0.125 * 100, L"提高12.5"},
      {L"%d", 3.0, L"3"},              {L"%s", 1e20, L"1e+20"},      {L"%d", -0.5, L"-0.5"},
      {L"%d%%", 1.0 / 3.0, L"0.333333%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((CVLMClient_TextFormat(c.format) % c.value).Str(), c.expected) << c.format;
    EXPECT_EQ((CVLMClient_TextFormat(c.format) % c.value).StrChecked(), c.expected) << c.format;
  }
}

// A format from a peer: filled only when its directives and the values match; otherwise the
// player sees the format's own text. Markup fills a "%d" as a text does.
TEST(ClientTextFormat, ACheckedFormatWithTheWrongValuesShowsItsOwnText) {
  const std::wstring markup = L"</char><char Color = ffff0000>5</char><char>";
  const struct {
    const wchar_t* format;
    int values;  // 1: a number, 2: a number and a text, 3: markup, 0: none
    const wchar_t* expected;
  } cases[] = {
      {L"获得%d金币", 1, L"获得7金币"},
      {L"获得%d金币", 0, L"获得%d金币"},           // too few
      {L"获得%d金币", 2, L"获得%d金币"},           // too many
      {L"%s和%s", 1, L"%s和%s"},                   // too few
      {L"%x金币", 1, L"%x金币"},                   // a directive no table text uses
      {L"%d%%", 1, L"7%"},                         // a percent sign is no directive
      {L"100%%", 0, L"100%"},
      {L"%5d|", 1, L"    7|"},
      {L"共%d个", 3, L"共</char><char Color = ffff0000>5</char><char>个"},
      {L"坏%", 1, L"坏%"},                         // a lone "%" is a broken directive
      {L"%d级%s", 2, L"7级甲"},
  };
  for (const auto& c : cases) {
    CVLMClient_TextFormat format(c.format);
    if (c.values == 1 || c.values == 2) format % 7u;
    if (c.values == 2) format % std::wstring(L"甲");
    if (c.values == 3) format % markup;
    EXPECT_EQ(format.StrChecked(), c.expected) << c.format;
  }
  bool plain = false;
  EXPECT_EQ(CVLMClient_TextFormat::CountDirectives(L"%d%%%s", &plain), 2u);
  EXPECT_TRUE(plain);
  EXPECT_EQ(CVLMClient_TextFormat::CountDirectives(L"%f", &plain), 1u);
  EXPECT_FALSE(plain);
}

}  // namespace
