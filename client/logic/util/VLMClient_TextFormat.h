#pragma once
// A format from a table, a script or a peer, filled in order with numbers and texts, as
// boost::wformat fills it with its exceptions off: too few values leave their directives
// empty, values beyond the directives are ignored. Formats whose every directive is a plain
// "%s" or "%d" (the texts of the tables are these) are filled directly, each directive with
// its value's decimal digits or text; any other format goes through boost::wformat.
// A real value prints as a stream prints it (12.5 as "12.5", also under "%d", so "%1d%%"
// with 12.5 gives "12.5%"); a text, markup or not, fills a "%d" as it fills a "%s".
// A format from a peer or a script is filled with StrChecked: when its directives and the
// values do not match, the player sees the format's own text rather than a half-filled one.
#include <cstdint>
#include <string>
#include <vector>

class CVLMClient_TextFormat {
public:
  explicit CVLMClient_TextFormat(const std::wstring& strFormat) : m_strFormat(strFormat) {}
  CVLMClient_TextFormat& operator%(uint32_t dwValue);
  CVLMClient_TextFormat& operator%(const std::wstring& strValue);
  CVLMClient_TextFormat& operator%(double dValue);
  std::wstring Str() const;
  // Str when the format has exactly one directive per value, each of "s", "d", "i" or "u"
  // (flags and a width allowed; "%%" is a percent sign); otherwise the format unchanged.
  std::wstring StrChecked() const;
  // The number of directives of the format ("%%" not counted), and whether each is one
  // StrChecked accepts.
  static size_t CountDirectives(const std::wstring& strFormat, bool* pAllPlain = nullptr);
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
    bool bReal = false;
    double dReal = 0.0;
  };
  std::wstring m_strFormat;
  std::vector<CValue> m_Values;
};
