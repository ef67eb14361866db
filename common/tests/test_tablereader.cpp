// The generic table-file reader and the facade's log routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TableSupport.h"
#include "TestSupport.h"
#include "VLMCommon.h"
#include "tzp_format.h"

namespace {

std::vector<std::wstring> Texts(const CVLMCommon_TabelCells& cells) {
  std::vector<std::wstring> texts;
  for (const CVLMCommon_TabelCell& cell : cells) texts.push_back(cell.str());
  return texts;
}

// Reads the file with both forms of the reader, the list of wide strings and the cells cut
// in place, and checks that they agree (result and cells); the cells of the string form.
// The cell form starts from the same entries, read from a file of their own first.
bool ReadBoth(const tzt::ScratchDir& dir, const std::string& path, uint32_t columns, bool skip,
              std::vector<std::wstring>& cells) {
  const std::wstring wpath(path.begin(), path.end());
  if (cells.empty()) {
    // The row form hands over the same cells, or none when the count is wrong.
    std::vector<std::wstring> rows;
    std::vector<std::wstring> all;
    const bool rowsOk = CVLMCommon::LoadTabelRows(wpath.c_str(), columns, skip, [&](const CVLMCommon_TabelCell* row) {
      for (uint32_t i = 0; i < columns; ++i) rows.push_back(row[i].str());
      return true;
    });
    // And so does the cursor, cell by cell as texts.
    std::vector<std::wstring> cursor;
    const bool cursorOk = CVLMCommon::LoadTabelCursor(wpath.c_str(), columns, skip, [&](CVLMCommon_TabelCursor& row) {
      for (uint32_t i = 0; i < columns; ++i) cursor.emplace_back(row.Text());
      return true;
    });
    const bool ok = CVLMCommon::LoadTabel(wpath.c_str(), all, columns, skip);
    EXPECT_EQ(ok, rowsOk);
    EXPECT_EQ(ok, cursorOk);
    EXPECT_EQ(ok ? all : std::vector<std::wstring>(), rows);
    EXPECT_EQ(rows, cursor);
    // The cursor's other readers over the same cells, taken in turn: a text into a string,
    // a real, and cells passed over (the cell after them reads as itself); nothing past a row.
    size_t at = 0;
    std::wstring text = L"left from before";
    EXPECT_EQ(ok, CVLMCommon::LoadTabelCursor(wpath.c_str(), columns, skip, [&](CVLMCommon_TabelCursor& row) {
      for (uint32_t i = 0; i < columns; ++i, ++at) {
        if (at >= rows.size()) return false;
        switch ((at + columns) % 4) {
          case 0:
            row.Str(text);
            EXPECT_EQ(rows[at], text) << at;
            break;
          case 1: {
            const double want = CVLMCommon_TabelCell(rows[at].c_str()).Real();
            const double real = row.Real();
            EXPECT_EQ(want, real) << at;
            EXPECT_EQ(std::signbit(want), std::signbit(real)) << at;
            break;
          }
          case 2:
            if (i + 1 < columns) {
              row.Skip(1);
              ++i, ++at;
            }
            EXPECT_EQ(rows[at], row.Cell()) << at;
            break;
          default:
            EXPECT_EQ(rows[at], row.Text()) << at;
            break;
        }
      }
      EXPECT_EQ(0u, row.Left());
      row.Skip(3);
      row.Str(text);
      EXPECT_EQ(std::wstring(), text);
      EXPECT_EQ(0.0, row.Real());
      return true;
    }));
    EXPECT_EQ(ok ? rows.size() : 0u, at);
  }
  CVLMCommon_TabelCells view;
  if (!cells.empty()) {
    std::wstring before;
    for (const std::wstring& cell : cells) before += cell + L"\n";
    const std::string first = dir / "before.txt";
    EXPECT_TRUE(tzt::WriteUtf16File(first, before, false));
    const std::wstring wfirst(first.begin(), first.end());
    CVLMCommon::LoadTabel(wfirst.c_str(), view, 1, false);
    EXPECT_EQ(cells, Texts(view));
  }
  const bool ok = CVLMCommon::LoadTabel(wpath.c_str(), cells, columns, skip);
  EXPECT_EQ(ok, CVLMCommon::LoadTabel(wpath.c_str(), view, columns, skip));
  EXPECT_EQ(cells, Texts(view));
  for (size_t i = 0; i < view.size() && i < cells.size(); ++i) EXPECT_EQ(cells[i].size(), view[i].size());
  return ok;
}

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
    EXPECT_EQ(c.ok, ReadBoth(dir, path, c.columns, true, cells));
    EXPECT_EQ(c.cells, cells);
  }
}

TEST(LoadTabel, ByteOrderMarkStaysInFirstCellAndOddByteIsDropped) {
  tzt::ScratchDir dir;
  const std::string path = dir / "bom.txt";
  std::string bytes = tzt::Utf16Bytes(u"7\t8\r\n", true) + "X";  // odd trailing byte
  ASSERT_TRUE(tzt::WriteFile(path, bytes));
  std::vector<std::wstring> cells;
  ASSERT_TRUE(ReadBoth(dir, path, 2, false, cells));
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
  ASSERT_TRUE(ReadBoth(dir, path, 1, true, cells));
  const std::vector<std::wstring> expected = {std::wstring(1, wchar_t(0x1F600)) + L"x", L"\xFFFD", L"\xFFFD",
                                              L"a\xFFFD", L"z"};
  EXPECT_EQ(expected, cells);
}

TEST(LoadTabel, LongFilesDecodeAlikeWhereverASurrogateOrNulFalls) {
  // The cell form widens whole files in blocks: files of several blocks, with the first
  // surrogate (a pair, or one alone) or a NUL early, on a block's edge, or near the end.
  std::u16string base;
  for (int row = 0; row < 12000; ++row) base += u"12\t名字" + std::u16string(row % 3 + 1, u'x') + u"\r\n";
  const size_t at[] = {3, 7, 8, 15, 16, 8 * 4096 - 1, 8 * 4096, 8 * 4096 + 7, base.size() - 9, base.size() - 2};
  const char16_t* inserts[] = {u"\xD83D\xDE00", u"\xD83D", u"\xDE00", u""};  // "": a NUL
  tzt::ScratchDir dir;
  const std::string path = dir / "long.txt";
  int n = 0;
  for (const size_t where : at) {
    for (const char16_t* insert : inserts) {
      SCOPED_TRACE(std::to_string(where) + " " + std::to_string(n++ % 4));
      std::u16string text = base;
      text.insert(where, *insert ? std::u16string(insert) : std::u16string(1, 0));
      ASSERT_TRUE(tzt::WriteFile(path, tzt::Utf16Bytes(text, false)));
      std::vector<std::wstring> cells;
      ReadBoth(dir, path, 2, true, cells);
      EXPECT_GE(cells.size(), 2u * 11999);
    }
  }
  ASSERT_TRUE(tzt::WriteFile(path, tzt::Utf16Bytes(base, false)));
  std::vector<std::wstring> cells;
  ASSERT_TRUE(ReadBoth(dir, path, 2, true, cells));
  ASSERT_EQ(2u * 11999, cells.size());
  EXPECT_EQ(L"名字xxx", cells.back());
}

TEST(LoadTabel, RowsAndCellsLongerThanTheRowReadersWindow) {
  // The row form widens the file a window at a time: a cell of 70,000 units, a row of
  // 20,000 cells and a row ending the file with a break or without, alike in both forms.
  const std::u16string longCell(70000, u'x');
  std::u16string wide;
  for (int i = 0; i < 20000; ++i) wide += u"7\t";
  for (const char16_t* tail : {u"", u"\r\n"}) {
    SCOPED_TRACE(*tail ? "break at the end" : "no break at the end");
    std::u16string text = u"a\tb\r\n1\t" + longCell + u"\r\n" + wide + u"2\t\xD83D\xDE00" + longCell + tail;
    tzt::ScratchDir dir;
    const std::string path = dir / "wide.txt";
    ASSERT_TRUE(tzt::WriteFile(path, tzt::Utf16Bytes(text, false)));
    std::vector<std::wstring> cells;
    ASSERT_TRUE(ReadBoth(dir, path, 2, true, cells));
    ASSERT_EQ(20004u, cells.size());
    EXPECT_EQ(70000u, cells[1].size());
    EXPECT_EQ(std::wstring(1, wchar_t(0x1F600)) + std::wstring(70000, L'x'), cells.back());
  }
}

// The cursor's reader holds a window of the file at a time while the test runs.
class CursorWindow {
public:
  explicit CursorWindow(size_t units) : m_Before(VLMCommonTabelMemory::CursorWindow(units)) {}
  ~CursorWindow() { VLMCommonTabelMemory::CursorWindow(m_Before); }

private:
  size_t m_Before;
};

TEST(LoadTabel, CursorReadsFilesLongerThanItsWindowAlike) {
  // A file longer than the cursor's window is counted a window at a time, then read again
  // a window at a time, its whole rows handed over: cells, rows, a header and a number cut
  // by a window's edge, a row longer than the window, surrogates and NULs on an edge, a file
  // that ends without a break or with an odd byte, or whose count is wrong; the same cells as
  // the other forms, for windows from one unit up.
  std::u16string rows = u"h1\th2\th3\r\n";
  for (int row = 0; row < 60; ++row) {
    rows += std::u16string(u"12\t-0.25\t") + (row % 7 == 0 ? u"名字\xD83D\xDE00" : u"x") + u"\r\n";
  }
  std::u16string nul = rows;
  nul[41] = 0;
  const std::u16string longRow =
      u"a\tb\r\n1\t" + std::u16string(300, u'y') + u"\n" + std::u16string(90, u'\t') + u"7\t8";
  const struct {
    const char* name;
    std::u16string text;
    uint32_t columns;
    bool ok;
  } files[] = {
      {"rows of three", rows, 3, true},
      {"a NUL inside", nul, 3, true},
      {"count wrong", rows + u"5", 3, false},
      {"rows over lines", u"a\tb\r\n1\r\n2\t3\t4\r\n\r\n\r\n5\t6\t7\t8", 2, true},
      {"long header", u"a\t" + std::u16string(50, u'b') + u"\r\n1\t22\r\n333\t4", 2, true},
      {"a long row, no break at the end", longRow, 2, true},
      {"surrogates alone at edges", u"h\n\xD83D\xD83D\t\xDE00x\xDE00\n\xD83D", 1, true},
      {"breaks only after the header", u"h\r\n\r\n\t\t\r\n", 1, true},
  };
  for (const size_t window : {1, 2, 3, 4, 5, 7, 8, 16, 33, 64, 1000}) {
    const CursorWindow held(window);
    for (const auto& file : files) {
      SCOPED_TRACE(std::string(file.name) + ", window " + std::to_string(window));
      tzt::ScratchDir dir;
      const std::string path = dir / "t.txt";
      size_t rowsRead = 0;
      for (const bool odd : {false, true}) {
        ASSERT_TRUE(tzt::WriteFile(path, tzt::Utf16Bytes(file.text, false) + (odd ? "X" : "")));
        std::vector<std::wstring> cells;
        EXPECT_EQ(file.ok, ReadBoth(dir, path, file.columns, true, cells));
        rowsRead = cells.size() / file.columns;
      }
      // A row that says stop stops the rows there, whichever window it lies in.
      const std::wstring wpath(path.begin(), path.end());
      size_t seen = 0;
      EXPECT_FALSE(CVLMCommon::LoadTabelCursor(wpath.c_str(), file.columns, true, [&](CVLMCommon_TabelCursor&) {
        return ++seen < 2;
      }) && rowsRead >= 2);
      EXPECT_EQ(file.ok ? std::min<size_t>(2, rowsRead) : 0u, seen);
    }
  }
}

TEST(LoadTabel, CellsStayValidAcrossAppendedFiles) {
  tzt::ScratchDir dir;
  const std::string a = dir / "a.txt", b = dir / "b.txt";
  ASSERT_TRUE(tzt::WriteUtf16File(a, L"h\r\nfirst\r\n", false));
  ASSERT_TRUE(tzt::WriteUtf16File(b, L"h\r\nsecond\tthird\r\n", false));
  CVLMCommon_TabelCells cells;
  const std::wstring wa(a.begin(), a.end()), wb(b.begin(), b.end());
  ASSERT_TRUE(CVLMCommon::LoadTabel(wa.c_str(), cells, 1, true));
  ASSERT_TRUE(CVLMCommon::LoadTabel(wb.c_str(), cells, 1, true));
  EXPECT_EQ((std::vector<std::wstring>{L"first", L"second", L"third"}), Texts(cells));
  EXPECT_EQ(std::wstring_view(L"third"), cells[2].view());
  EXPECT_FALSE(cells[0].empty());
  EXPECT_FALSE(CVLMCommon::LoadTabel(L"no/such/table.txt", cells, 1, true));
  EXPECT_EQ(3u, cells.size());
  cells.clear();
  EXPECT_TRUE(cells.empty());
}

TEST(LoadTabel, RowsStopWhereARowSaysSo) {
  tzt::ScratchDir dir;
  const std::string path = dir / "rows.txt";
  ASSERT_TRUE(tzt::WriteUtf16File(path, L"a\tb\r\n1\t2\r\n3\t4\r\n5\t6\r\n", false));
  const std::wstring wpath(path.begin(), path.end());
  std::vector<std::wstring> seen;
  EXPECT_FALSE(CVLMCommon::LoadTabelRows(wpath.c_str(), 2, true, [&](const CVLMCommon_TabelCell* row) {
    seen.push_back(row[0].str() + row[1].str());
    return seen.size() < 2;
  }));
  EXPECT_EQ((std::vector<std::wstring>{L"12", L"34"}), seen);
  EXPECT_FALSE(CVLMCommon::LoadTabelRows(L"no/such/table.txt", 2, true, [](const CVLMCommon_TabelCell*) { return true; }));
  seen.clear();
  EXPECT_FALSE(CVLMCommon::LoadTabelCursor(wpath.c_str(), 2, true, [&](CVLMCommon_TabelCursor& row) {
    seen.emplace_back(row.Text());
    return seen.size() < 2;
  }));
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"3"}), seen);
  EXPECT_FALSE(CVLMCommon::LoadTabelCursor(L"no/such/table.txt", 2, true, [](CVLMCommon_TabelCursor&) { return true; }));
}

TEST(LoadTabel, CursorKeepsToItsRow) {
  // Cells a row leaves unread are passed over; past the row's end every cell is empty.
  tzt::ScratchDir dir;
  const std::string path = dir / "cursor.txt";
  ASSERT_TRUE(tzt::WriteUtf16File(path, L"a\tb\tc\r\n1\tx\t2\r\n-3\t\t4\ty\r\n5\t6\t7", false));
  const std::wstring wpath(path.begin(), path.end());
  std::vector<int64_t> seen;
  int rows = 0;
  ASSERT_TRUE(CVLMCommon::LoadTabelCursor(wpath.c_str(), 3, true, [&](CVLMCommon_TabelCursor& row) {
    seen.push_back(row.I64());
    if (++rows == 2) {
      EXPECT_EQ(2u, row.Left());
      return true;  // the rest of the row unread
    }
    row.Cell();
    seen.push_back(row.I32());
    EXPECT_EQ(0u, row.Left());
    seen.push_back(row.I32());
    seen.push_back(row.U32());
    seen.push_back(static_cast<int64_t>(row.Real()));
    EXPECT_EQ(std::wstring_view(), row.Text());
    EXPECT_FALSE(row.Flag());
    return true;
  }));
  EXPECT_EQ((std::vector<int64_t>{1, 2, 0, 0, 0, -3, 5, 7, 0, 0, 0}), seen);
}

TEST(LoadTabel, CellNumbersConvertAsTheRunTimeDoes) {
  std::vector<std::wstring> texts;  // every case that can be a cell
  for (const wchar_t* text : {L"0", L"-0", L"7", L"-7", L"123456789", L"-123456789", L"1234567890", L"2147483647",
                              L"2147483648", L"-2147483648", L"-2147483649", L"999999999999999999",
                              L"-999999999999999999", L"9223372036854775807", L"9223372036854775808",
                              L"00000000000000000000012", L"12abc", L"-", L"", L" 5", L"+5", L"--5", L"x", L"1.5",
                              L"-0012", L"0.1", L"-0.25", L"3.", L"-.5", L".", L"-.", L"1.5e3", L"1.5e", L"1.5E-2",
                              L"123456789012345", L"1234567890123456", L"-1234567890.12345", L"1234567890.123456",
                              L"0.000000000000001", L"0.30000000000000004", L"1.25x", L"2.5.5", L"-0.0"}) {
    const CVLMCommon_TabelCell cell(text);
    if (*text) texts.push_back(text);
    EXPECT_EQ(_wtoi(text), cell.I32()) << text;
    EXPECT_EQ(_wtoi64(text), cell.I64()) << text;
    EXPECT_EQ(_wtof(text), cell.Real()) << text;
    EXPECT_EQ(std::signbit(_wtof(text)), std::signbit(cell.Real())) << text;
  }
  // The cursor reads the same numbers from a file's cells, the last one at the file's end.
  std::wstring file = L"h";
  for (const std::wstring& text : texts) file += L"\r\n" + text;
  tzt::ScratchDir dir;
  const std::string path = dir / "numbers.txt";
  ASSERT_TRUE(tzt::WriteUtf16File(path, file, false));
  const std::wstring wpath(path.begin(), path.end());
  for (int kind = 0; kind < 4; ++kind) {
    size_t at = 0;
    ASSERT_TRUE(CVLMCommon::LoadTabelCursor(wpath.c_str(), 1, true, [&](CVLMCommon_TabelCursor& row) {
      const wchar_t* const text = texts.at(at++).c_str();
      if (kind == 0) {
        EXPECT_EQ(_wtoi(text), row.I32()) << text;
      }
      if (kind == 1) {
        EXPECT_EQ(_wtoi64(text), row.I64()) << text;
      }
      if (kind == 2) {
        EXPECT_EQ(static_cast<uint32_t>(_wtoi64(text)), row.U32()) << text;
      }
      if (kind == 3) {
        const double real = row.Real();
        EXPECT_EQ(_wtof(text), real) << text;
        EXPECT_EQ(std::signbit(_wtof(text)), std::signbit(real)) << text;
      }
      return true;
    }));
    EXPECT_EQ(texts.size(), at);
  }
}

TEST(LoadTabel, LargeBlocksAreReusedWhole) {
  // Blocks of the reader's largest size class, given back and taken again: a taker gets
  // memory of its own whole size, whatever block served an earlier one.
  const size_t sizes[] = {size_t(5) << 20, size_t(3) << 20, (size_t(1) << 20) + 7, size_t(9) << 20};
  std::vector<std::pair<unsigned char*, size_t>> taken;
  for (int round = 0; round < 2; ++round) {
    for (size_t bytes : sizes) {
      auto* block = static_cast<unsigned char*>(VLMCommonTabelMemory::Take(bytes));
      ASSERT_NE(nullptr, block);
      std::memset(block, 0x5A + round, bytes);
      taken.emplace_back(block, bytes);
    }
    for (auto& [block, bytes] : taken) {
      EXPECT_EQ(0x5A + round, block[0]);
      EXPECT_EQ(0x5A + round, block[bytes - 1]);
      VLMCommonTabelMemory::Give(block, bytes);
    }
    taken.clear();
  }
  VLMCommonTabelMemory::Release();
  VLMCommonTabelMemory::Release();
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
