#pragma once
// A format from a table, a script or a peer, filled in order with numbers and texts, as
// boost::wformat fills it with its exceptions off: too few values leave their directives
// empty, values beyond the directives are ignored. Formats whose every directive is a plain
// "%s" or "%d" (the texts of the tables are these) are filled directly, each directive with
// its value's decimal digits or text; any other format goes through boost::wformat.
#include <cstdint>
#include <string>
#include <vector>

class CVLMClient_TextFormat {
public:
  explicit CVLMClient_TextFormat(const std::wstring& strFormat) : m_strFormat(strFormat) {}
  CVLMClient_TextFormat& operator%(uint32_t dwValue);
  CVLMClient_TextFormat& operator%(const std::wstring& strValue);
  std::wstring Str() const;
  // (CVLMClient_TextFormat(strFormat) % strText).Str(), without copying the format or the text
  // first.
  static std::wstring Fill(const std::wstring& strFormat, const std::wstring& strText);
  // Fill's text into out, which keeps its room for the next filling (out is neither the format
  // nor the text).
  static void FillInto(std::wstring& out, const std::wstring& strFormat, const std::wstring& strText);
  // (CVLMClient_TextFormat(strFormat) % pValues[0] % ... % pValues[nValues - 1]).Str() into out
  // (its room kept; out is not the format), without copying the format or the numbers first.
  static void FillNumbersInto(std::wstring& out, const std::wstring& strFormat, const uint32_t* pValues,
                              size_t nValues);

private:
  struct CValue {
    bool bNumber;
    uint32_t dwNumber;
    std::wstring strText;
  };
  std::wstring m_strFormat;
  std::vector<CValue> m_Values;
};
