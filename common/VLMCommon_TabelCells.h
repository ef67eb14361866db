#pragma once
// The cells of table files, cut in place from each file's decoded text.
//
// CVLMCommon::LoadTabel decodes a file once into one wide buffer and ends every cell there
// with a NUL where its separator stood, so a cell is only a pointer into that buffer: no
// allocation per cell. The list owns the buffers of every file appended to it; a cell
// stays valid until the list is cleared or destroyed. Rows are read as runs of the column
// count, as with the list of wide strings.
#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CVLMCommon_TabelCell {
public:
  explicit CVLMCommon_TabelCell(const wchar_t* psz) : m_psz(psz) {}

  // The cell's text, ended by its first NUL (a cell's text ends there).
  const wchar_t* c_str() const { return m_psz; }
  size_t size() const { return std::wcslen(m_psz); }
  bool empty() const { return *m_psz == L'\0'; }
  std::wstring_view view() const { return std::wstring_view(m_psz, size()); }
  operator std::wstring_view() const { return view(); }
  // A copy of the text, for the rows that keep it.
  std::wstring str() const { return std::wstring(m_psz, size()); }

private:
  const wchar_t* m_psz;
};

class CVLMCommon_TabelCells {
public:
  typedef std::vector<CVLMCommon_TabelCell>::const_iterator const_iterator;

  size_t size() const { return m_Cells.size(); }
  bool empty() const { return m_Cells.empty(); }
  const CVLMCommon_TabelCell& operator[](size_t n) const { return m_Cells[n]; }
  const_iterator begin() const { return m_Cells.begin(); }
  const_iterator end() const { return m_Cells.end(); }
  const_iterator cbegin() const { return m_Cells.cbegin(); }
  const_iterator cend() const { return m_Cells.cend(); }
  void clear() {
    m_Cells.clear();
    m_Texts.clear();
  }

  // For the reader: a decoded file's buffer, owned from now on, and the cells cut from it.
  void Keep(std::unique_ptr<wchar_t[]> text) { m_Texts.push_back(std::move(text)); }
  void Reserve(size_t n) {
    if (n > m_Cells.capacity()) m_Cells.reserve(std::max(n, m_Cells.capacity() * 2));
  }
  void Add(const wchar_t* psz) { m_Cells.emplace_back(psz); }

private:
  std::vector<CVLMCommon_TabelCell> m_Cells;
  std::vector<std::unique_ptr<wchar_t[]>> m_Texts;
};
