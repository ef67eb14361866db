/*
 * Builds tab-separated table text for tests and writes it out as UTF-16LE files. Rows are padded
 * to the header's width as they are added, so the header must be filled first; Text then joins
 * header and rows, and WriteTable saves the result with a byte-order mark.
 */
#include "TableSupport.h"

#include "TestSupport.h"

namespace tzt {

namespace {

std::u16string ToUtf16(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const char32_t c = static_cast<char32_t>(wc);
    // A code point above 0xFFFF becomes a surrogate pair: U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (c > 0xFFFF) {
      const char32_t v = c - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

void AppendRow(std::wstring& out, const std::vector<std::wstring>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) out += L'\t';
    out += cells[i];
  }
  out += L"\r\n";
}

}  // namespace

TableText TableText::WithColumns(size_t n) {
  TableText t;
  for (size_t i = 1; i <= n; ++i) t.header.push_back(L"c" + std::to_wstring(i));
  return t;
}

TableText& TableText::Row(std::vector<std::wstring> cells) {
  while (cells.size() < header.size()) cells.push_back(L"0");
  // A row longer than the header is kept whole.
  rows.push_back(std::move(cells));
  return *this;
}

std::wstring TableText::Text() const {
  std::wstring out;
  AppendRow(out, header);
  for (const auto& row : rows) AppendRow(out, row);
  return out;
}

bool WriteUtf16File(const std::string& path, const std::wstring& text, bool bom) {
  return WriteFile(path, Utf16Bytes(ToUtf16(text), bom));
}

bool WriteTable(const std::string& path, const TableText& table) { return WriteUtf16File(path, table.Text(), true); }

}  // namespace tzt
