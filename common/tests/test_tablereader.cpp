// The generic table-file reader and the facade's log routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableSupport.h"
#include "TestSupport.h"
#include "VLMCommon.h"

namespace {

struct ReaderCase {
  const char* name;
  std::wstring text;  // file text after the byte-order mark
  uint32_t columns;
  std::vector<std::wstring> before;  // entries already in the list
  bool ok;
  std::vector<std::wstring> cells;  // the list afterwards
};

TEST(LoadTabel, Rules) {
  const ReaderCase cases[] = {
      {"header only", L"a\tb\r\n", 2, {}, true, {}},
      {"vanishing cell", L"a\tb\r\n1\t2\r\n3\t\t4\r\n", 2, {}, true, {L"1", L"2", L"3", L"4"}},
      {"missing cell", L"a\tb\r\n1\t2\r\n3\r\n", 2, {}, false, {L"1", L"2", L"3"}},
      {"missing and extra shift rows", L"a\tb\r\n1\r\n2\t3\t4\r\n", 2, {}, true, {L"1", L"2", L"3", L"4"}},
      {"short header swallows data", L"a\r\n1\t2\t3\r\n", 2, {}, true, {L"2", L"3"}},
      {"appends and counts old entries", L"a\tb\r\n1\r\n", 2, {L"x"}, true, {L"x", L"1"}},
      {"cell ends at NUL", std::wstring(L"a\r\nxy\0z\r\n", 9), 1, {}, true, {L"xy"}},
      {"LF and CR alone", L"h\n1\r2\n\n3", 1, {}, true, {L"1", L"2", L"3"}},
  };
  for (const ReaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    tzt::ScratchDir dir(std::string("reader_") + std::to_string(&c - cases));
    const std::string path = dir / "t.txt";
    ASSERT_TRUE(tzt::WriteUtf16File(path, c.text, false));
    std::vector<std::wstring> cells = c.before;
    const std::wstring wpath(path.begin(), path.end());
    EXPECT_EQ(c.ok, CVLMCommon::LoadTabel(wpath.c_str(), cells, c.columns, true));
    EXPECT_EQ(c.cells, cells);
  }
}

TEST(LoadTabel, ByteOrderMarkStaysInFirstCellAndOddByteIsDropped) {
  tzt::ScratchDir dir;
  const std::string path = dir / "bom.txt";
  std::string bytes = tzt::Utf16Bytes(u"7\t8\r\n", true) + "X";  // odd trailing byte
  ASSERT_TRUE(tzt::WriteFile(path, bytes));
  std::vector<std::wstring> cells;
  const std::wstring wpath(path.begin(), path.end());
  ASSERT_TRUE(CVLMCommon::LoadTabel(wpath.c_str(), cells, 2, false));
  ASSERT_EQ(2u, cells.size());
  EXPECT_EQ(std::wstring(L"\xFEFF" L"7"), cells[0]);
  EXPECT_EQ(L"8", cells[1]);
}

TEST(LoadTabel, SurrogatesDecodeWithinTheirCell) {
  // A pair is one character; a surrogate without its partner (also one cut off by a break
  // or a NUL) becomes U+FFFD.
  tzt::ScratchDir dir;
  const std::string path = dir / "pairs.txt";
  const char16_t units[] = {u'h', u'\r', u'\n', 0xD83D, 0xDE00, u'x', u'\t', 0xD83D, u'\t', 0xDE00, u'\t',
                            u'a', 0xD83D, 0,      0xDE00, u'\n', u'z'};
  ASSERT_TRUE(tzt::WriteFile(path, tzt::Utf16Bytes(std::u16string(units, sizeof(units) / sizeof(units[0])), true)));
  std::vector<std::wstring> cells;
  const std::wstring wpath(path.begin(), path.end());
  ASSERT_TRUE(CVLMCommon::LoadTabel(wpath.c_str(), cells, 1, true));
  const std::vector<std::wstring> expected = {std::wstring(1, wchar_t(0x1F600)) + L"x", L"\xFFFD", L"\xFFFD",
                                              L"a\xFFFD", L"z"};
  EXPECT_EQ(expected, cells);
}

TEST(LoadTabel, MissingFileLeavesListAlone) {
  std::vector<std::wstring> cells = {L"keep"};
  EXPECT_FALSE(CVLMCommon::LoadTabel(L"no/such/table.txt", cells, 2, true));
  EXPECT_EQ(std::vector<std::wstring>{L"keep"}, cells);
}

TEST(VLMCommonLog, MasksDecideAndResultIsFormatLogs) {
  const DWORD console = CVLMCommon::m_dwLogFlag, file = CVLMCommon::m_dwLogFlagFile;
  CVLMCommon::m_dwLogFlag = 0;
  CVLMCommon::m_dwLogFlagFile = 0;
  EXPECT_EQ(0, CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"%d\n", 5));
  CVLMCommon::m_dwLogFlag = CVLMCommon::LOG_ERROR;
  EXPECT_EQ(0, CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"value %d\n", 5));
  CVLMCommon::m_dwLogFlag = console;
  CVLMCommon::m_dwLogFlagFile = file;
}

TEST(VLMCommonLog, SourceNameStartsAtLibraryFolder) {
  EXPECT_EQ("Table/VLMCommon_Table_ReliveMoney.cpp",
            CVLMCommon::SourceName("/x/y/common/Table/VLMCommon_Table_ReliveMoney.cpp"));
  EXPECT_EQ("a.cpp", CVLMCommon::SourceName("a.cpp"));
}

}  // namespace
