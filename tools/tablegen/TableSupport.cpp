/*
 * Turns in-memory tables or plain wide text into UTF-16LE files. A table is first flattened to one
 * string, header row first, then converted to UTF-16 units, then to bytes, and written in one go.
 * Each stage returns a new value, so only the last one touches the disk and can report failure.
 */
#include "TableSupport.h"

#include <filesystem>
#include <fstream>

namespace tzt {

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // The error code is not examined: if the folder is still absent, the open below fails and gives
  // false.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string LittleEndianBytes(const std::u16string& text, bool bom) {
  std::string out;
  out.reserve(text.size() * 2 + 2);
  if (bom) out += "\xFF\xFE";
  for (char16_t c : text) {
    // Low byte first by arithmetic, whatever the host's byte order: 0x4E2D becomes 2D 4E.
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

std::u16string ToUtf16(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    const char32_t c = static_cast<char32_t>(wc);
    // Where wchar_t has 32 bits, a character beyond 0xFFFF needs a surrogate pair: 0x1F600 leaves
    // v = 0xF600, giving 0xD83D and 0xDE00.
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

// The header must be set first, since its width drives the padding: with three columns, {"5"}
// becomes 5, 0, 0. Longer rows are kept whole.
TableText& TableText::Row(std::vector<std::wstring> cells) {
  while (cells.size() < header.size()) cells.push_back(L"0");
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
  return WriteBytes(path, LittleEndianBytes(ToUtf16(text), bom));
}

bool WriteTable(const std::string& path, const TableText& table) { return WriteUtf16File(path, table.Text(), true); }

}  // namespace tzt
