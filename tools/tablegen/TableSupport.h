#pragma once
// Writers of the shared game tables' text files: UTF-16LE with a byte-order mark, cells
// separated by TAB, rows by CR LF, the first row a header.
#include <string>
#include <vector>

namespace tzt {

// One table file: a header row (its cell count is the table's column count) and rows.
// Cells are written as they stand; an empty cell is written empty (and so vanishes
// when the table is read).
struct TableText {
  std::vector<std::wstring> header;
  std::vector<std::vector<std::wstring>> rows;

  // A header of n cells "c1" .. "cn".
  static TableText WithColumns(size_t n);
  // Appends a row; missing trailing cells are filled with "0" up to the header's width.
  TableText& Row(std::vector<std::wstring> cells);
  // The file's text (without the byte-order mark).
  std::wstring Text() const;
};

// Writes the table as UTF-16LE with a byte-order mark (folders created as needed); false
// on failure.
bool WriteTable(const std::string& path, const TableText& table);
// Writes any wide text as a UTF-16LE file with a byte-order mark.
bool WriteUtf16File(const std::string& path, const std::wstring& text, bool bom = true);

}  // namespace tzt
