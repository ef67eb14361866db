#pragma once
// What every client table loader shares: the cells of one table file read row by row,
// the duplicate rules of the id maps, and the message boxes of the load.
//
// A table file is UTF-16 text read whole through the kernel file manager; TAB, CR and
// LF separate cells and empty cells vanish; the first N cells (N = the table's column
// count) are the header. Every following group of N cells is one row, whatever the line
// breaks; cells missing at the end of the file read as empty text.
#include <windows.h>

#include <map>
#include <string>
#include <unordered_map>
#include <string_view>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon_TabelCells.h"

class CVLMClient_Table_Reader {
public:
  // Reads the file and skips its header; false (and no rows) when it cannot be opened.
  bool Open(const wchar_t* pszPath, DWORD dwColumns);
  bool Open(const std::wstring& wstrPath, DWORD dwColumns) { return Open(wstrPath.c_str(), dwColumns); }

  // Starts the next row; false when no cell is left. The row's cells are then read in
  // order by the readers below (a row always spans N cells, however many are read).
  bool NextRow();

  // The next cell of the row; empty text past the row or the file. The text lives as long
  // as the reader's file (until the next Open).
  std::wstring_view Cell() { return Next(); }
  // A copy of the next cell's text.
  std::wstring Text() { return Next(); }
  // The cell, "." read as empty text.
  std::wstring TextDot();
  // The cell in the ANSI code page.
  std::string Ansi();
  // Whole numbers by the wide atoi rule; the narrower ones keep the low bits.
  int Int();
  BYTE Byte() { return static_cast<BYTE>(Int()); }
  WORD Word() { return static_cast<WORD>(Int()); }
  // Reals by the wide atof rule.
  double Double();
  float Real() { return static_cast<float>(Double()); }
  // "." read as 0.
  float RealDot();
  void Skip() { Cell(); }

  // The number of cells the file held after its header.
  size_t CellCount() const { return m_vecCells.size(); }

  // The window that owns the loaders' message boxes (the game window; null before it
  // exists).
  static HWND ms_hWndOwner;

private:
  // The next cell as a C string; "" past the row or the file.
  const wchar_t* Next();

  CVLMCommon_TabelCells m_vecCells;
  DWORD m_dwColumns = 0;
  size_t m_nRowEnd = 0;  // one past the current row's last cell
  size_t m_nNext = 0;    // the next cell of the current row
};

namespace VLMClient_Table {

// The caption of the loaders' error boxes.
extern const wchar_t* const kCaption;

// An OK box owned by the game window.
void Box(const std::wstring& wstrText, const wchar_t* pszCaption);
// A format of the code with one whole number in place of its "%d".
std::wstring Format(const wchar_t* pszFormat, long long nValue);

// Rows owned through the engine allocator, by id.
template <class Map>
void FreeRows(Map& rows) {
  for (auto& entry : rows) RX_DELETE(entry.second);
  rows.clear();
}

// Replace: the later row takes the id's place; the earlier is freed.
template <class Map, class Key, class Row>
void StoreReplace(Map& rows, const Key& key, Row* row) {
  auto result = rows.emplace(key, row);
  if (!result.second) {
    RX_DELETE(result.first->second);
    result.first->second = row;
  }
}

// Keep first: a later row of a present id is freed; false when it was.
template <class Map, class Key, class Row>
bool StoreKeepFirst(Map& rows, const Key& key, Row* row) {
  if (rows.emplace(key, row).second) return true;
  RX_DELETE(row);
  return false;
}

// Replace with report: a box (caption "错误！") with the format filled with the id, then
// the later row takes the id's place.
template <class Map, class Row>
void StoreReplaceReported(Map& rows, int id, Row* row, const wchar_t* pszFormat) {
  if (rows.count(id)) Box(Format(pszFormat, id), kCaption);
  StoreReplace(rows, id, row);
}

// Keep first with report: a box with the format filled with the id, and the later row
// is freed.
template <class Map, class Row>
void StoreKeepFirstReported(Map& rows, int id, Row* row, const wchar_t* pszFormat, const wchar_t* pszCaption) {
  if (!StoreKeepFirst(rows, id, row)) Box(Format(pszFormat, id), pszCaption);
}

// The row of a key, or null.
template <class Map, class Key>
auto Find(const Map& rows, const Key& key) -> decltype(rows.begin()->second) {
  const auto it = rows.find(key);
  return it == rows.end() ? nullptr : it->second;
}

// The whole file through the kernel file manager (pack or loose); false when it cannot
// be opened.
bool ReadFile(const wchar_t* pszPath, std::string& bytes);
// A narrow number by the atof rule (as the wide cells are read); null reads as 0.
double AtoF(const char* pszText);
// A line on the console (standard output).
void PrintLine(const std::wstring& wstrLine);

}  // namespace VLMClient_Table
