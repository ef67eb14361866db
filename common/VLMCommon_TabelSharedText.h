#pragma once
// A text that many rows of a table hold alike (the skills' play files, say): a row that
// gives the same text as the row before shares that row's string, so a table of thousands
// of rows costs one block per run of equal texts instead of one per row. Rows read it as a
// const std::wstring; copies share it too; it is never changed in place, only replaced.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class CVLMCommon_TabelSharedText {
public:
  CVLMCommon_TabelSharedText() = default;

  const std::wstring& str() const { return m_p ? *m_p : Empty(); }
  operator const std::wstring&() const { return str(); }
  const wchar_t* c_str() const { return str().c_str(); }
  size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }

  // The text: last's string when last reads the same, else a new one that last then holds.
  void Assign(std::wstring_view text, CVLMCommon_TabelSharedText& last) {
    if (text.empty()) {
      m_p.reset();
      return;
    }
    if (!last.m_p || *last.m_p != text) last.m_p = std::make_shared<const std::wstring>(text);
    m_p = last.m_p;
  }
  // Whether two rows share one string (equal texts of rows apart may not).
  bool Shares(const CVLMCommon_TabelSharedText& other) const { return m_p != nullptr && m_p == other.m_p; }

  friend bool operator==(const CVLMCommon_TabelSharedText& a, const CVLMCommon_TabelSharedText& b) {
    return a.str() == b.str();
  }
  friend bool operator==(const CVLMCommon_TabelSharedText& a, const std::wstring& b) { return a.str() == b; }
  friend bool operator==(const std::wstring& a, const CVLMCommon_TabelSharedText& b) { return a == b.str(); }
  friend bool operator==(const CVLMCommon_TabelSharedText& a, const wchar_t* b) { return a.str() == b; }
  friend bool operator==(const wchar_t* a, const CVLMCommon_TabelSharedText& b) { return a == b.str(); }
  template <class OTHER>
  friend bool operator!=(const CVLMCommon_TabelSharedText& a, const OTHER& b) {
    return !(a == b);
  }
  friend bool operator!=(const std::wstring& a, const CVLMCommon_TabelSharedText& b) { return !(a == b); }
  friend bool operator!=(const wchar_t* a, const CVLMCommon_TabelSharedText& b) { return !(a == b); }

private:
  static const std::wstring& Empty() {
    static const std::wstring s_Empty;
    return s_Empty;
  }

  std::shared_ptr<const std::wstring> m_p;
};
