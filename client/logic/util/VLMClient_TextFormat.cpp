#include "VLMClient_TextFormat.h"

#include <boost/format.hpp>

CVLMClient_TextFormat& CVLMClient_TextFormat::operator%(uint32_t dwValue) {
  m_Values.push_back(CValue{true, dwValue, std::wstring()});
  return *this;
}

CVLMClient_TextFormat& CVLMClient_TextFormat::operator%(const std::wstring& strValue) {
  m_Values.push_back(CValue{false, 0, strValue});
  return *this;
}

std::wstring CVLMClient_TextFormat::Str() const {
  // Plain directives only: each "%" is followed by "s" or "d".
  bool plain = true;
  size_t directives = 0;
  for (size_t at = m_strFormat.find(L'%'); at != std::wstring::npos; at = m_strFormat.find(L'%', at + 2)) {
    const wchar_t next = at + 1 < m_strFormat.size() ? m_strFormat[at + 1] : L'\0';
    if (next != L's' && next != L'd') {
      plain = false;
      break;
    }
    ++directives;
  }
  if (!plain) {
    boost::wformat format;
    format.exceptions(boost::io::no_error_bits);
    format.parse(m_strFormat);
    for (const CValue& value : m_Values) {
      if (value.bNumber) {
        format % value.dwNumber;
      } else {
        format % value.strText;
      }
    }
    return format.str();
  }
  std::wstring out;
  size_t room = m_strFormat.size();
  for (size_t i = 0; i < directives && i < m_Values.size(); ++i) room += m_Values[i].bNumber ? 10 : m_Values[i].strText.size();
  out.reserve(room);
  size_t from = 0, n = 0;
  for (size_t at = m_strFormat.find(L'%'); at != std::wstring::npos; at = m_strFormat.find(L'%', at + 2), ++n) {
    out.append(m_strFormat, from, at - from);
    from = at + 2;
    if (n >= m_Values.size()) continue;
    const CValue& value = m_Values[n];
    if (value.bNumber) {
      out += std::to_wstring(value.dwNumber);
    } else {
      out += value.strText;
    }
  }
  out.append(m_strFormat, from, std::wstring::npos);
  return out;
}

std::wstring CVLMClient_TextFormat::Fill(const std::wstring& strFormat, const std::wstring& strText) {
  // Str's test of the directives; a format of other directives goes Str's way.
  size_t directives = 0;
  for (size_t at = strFormat.find(L'%'); at != std::wstring::npos; at = strFormat.find(L'%', at + 2)) {
    const wchar_t next = at + 1 < strFormat.size() ? strFormat[at + 1] : L'\0';
    if (next != L's' && next != L'd') return (CVLMClient_TextFormat(strFormat) % strText).Str();
    ++directives;
  }
  // Str's direct filling with the one value: the first directive gets the text, the others
  // nothing.
  std::wstring out;
  out.reserve(strFormat.size() + (directives != 0 ? strText.size() : 0));
  size_t from = 0;
  bool bFirst = true;
  for (size_t at = strFormat.find(L'%'); at != std::wstring::npos; at = strFormat.find(L'%', at + 2)) {
    out.append(strFormat, from, at - from);
    from = at + 2;
    if (bFirst) out += strText;
    bFirst = false;
  }
  out.append(strFormat, from, std::wstring::npos);
  return out;
}
