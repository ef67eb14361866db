#include "VLMClient_TextFormat.h"

#include <boost/format.hpp>

#include <cwchar>
#include <sstream>

CVLMClient_TextFormat& CVLMClient_TextFormat::operator%(uint32_t dwValue) {
  m_Values.push_back(CValue{true, dwValue, std::wstring()});
  return *this;
}

CVLMClient_TextFormat& CVLMClient_TextFormat::operator%(const std::wstring& strValue) {
  m_Values.push_back(CValue{false, 0, strValue});
  return *this;
}

CVLMClient_TextFormat& CVLMClient_TextFormat::operator%(double dValue) {
  // The direct way fills a real as the text a stream makes of it.
  std::wostringstream text;
  text << dValue;
  CValue value{false, 0, text.str()};
  value.bReal = true;
  value.dReal = dValue;
  m_Values.push_back(value);
  return *this;
}

size_t CVLMClient_TextFormat::CountDirectives(const std::wstring& strFormat, bool* pAllPlain) {
  size_t count = 0;
  bool plain = true;
  const size_t size = strFormat.size();
  for (size_t i = 0; i < size; ++i) {
    if (strFormat[i] != L'%') continue;
    if (i + 1 < size && strFormat[i + 1] == L'%') {
      ++i;
      continue;
    }
    size_t k = i + 1;
    while (k < size && std::wcschr(L"-+ #0", strFormat[k]) != nullptr) ++k;
    while (k < size && strFormat[k] >= L'0' && strFormat[k] <= L'9') ++k;
    const wchar_t letter = k < size ? strFormat[k] : L'\0';
    if (letter != L's' && letter != L'd' && letter != L'i' && letter != L'u') plain = false;
    ++count;
    i = k < size ? k : size;
  }
  if (pAllPlain != nullptr) *pAllPlain = plain;
  return count;
}

std::wstring CVLMClient_TextFormat::StrChecked() const {
  bool plain = false;
  if (CountDirectives(m_strFormat, &plain) != m_Values.size() || !plain) return m_strFormat;
  return Str();
}

namespace {

// The next "%" of the format from at, or its end.
size_t NextPercent(const wchar_t* pFormat, size_t dwSize, size_t at) {
  if (at >= dwSize) return dwSize;
  const wchar_t* found = std::wmemchr(pFormat + at, L'%', dwSize - at);
  return found != nullptr ? static_cast<size_t>(found - pFormat) : dwSize;
}

// Whether every "%" of the format is followed by "s" or "d" (the directive's letter is
// never itself the start of another directive).
bool PlainDirectives(const std::wstring& strFormat) {
  const wchar_t* f = strFormat.data();
  const size_t size = strFormat.size();
  for (size_t at = NextPercent(f, size, 0); at < size; at = NextPercent(f, size, at + 2)) {
    const wchar_t next = at + 1 < size ? f[at + 1] : L'\0';
    if (next != L's' && next != L'd') return false;
  }
  return true;
}

// The number's decimal digits appended to out.
void AppendDecimal(std::wstring& out, uint32_t v) {
  wchar_t digits[10];
  size_t k = 10;
  do {
    digits[--k] = static_cast<wchar_t>(L'0' + v % 10);
    v /= 10;
  } while (v != 0);
  out.append(digits + k, 10 - k);
}

}  // namespace

std::wstring CVLMClient_TextFormat::Str() const {
  // Plain directives only: each "%" is followed by "s" or "d".
  if (!PlainDirectives(m_strFormat)) {
    boost::wformat format;
    format.exceptions(boost::io::no_error_bits);
    format.parse(m_strFormat);
    for (const CValue& value : m_Values) {
      if (value.bNumber) {
        format % value.dwNumber;
      } else if (value.bReal) {
        format % value.dReal;
      } else {
        format % value.strText;
      }
    }
    return format.str();
  }
  const wchar_t* f = m_strFormat.data();
  const size_t size = m_strFormat.size();
  std::wstring out;
  size_t room = size;
  for (const CValue& value : m_Values) room += value.bNumber ? 10 : value.strText.size();
  out.reserve(room);
  size_t from = 0, n = 0;
  for (size_t at = NextPercent(f, size, 0); at < size; at = NextPercent(f, size, at + 2), ++n) {
    out.append(f + from, at - from);
    from = at + 2;
    if (n >= m_Values.size()) continue;
    const CValue& value = m_Values[n];
    if (value.bNumber) {
      AppendDecimal(out, value.dwNumber);
    } else {
      out += value.strText;
    }
  }
  out.append(f + from, size - from);
  return out;
}

std::wstring CVLMClient_TextFormat::Fill(const std::wstring& strFormat, const std::wstring& strText) {
  std::wstring out;
  FillInto(out, strFormat, strText);
  return out;
}

void CVLMClient_TextFormat::FillInto(std::wstring& out, const std::wstring& strFormat, const std::wstring& strText) {
  // Str's direct filling with the one value, checked as it goes: the first directive gets
  // the text, the others nothing; a format of other directives goes Str's way.
  const wchar_t* f = strFormat.data();
  const size_t size = strFormat.size();
  // The tables' system lines: one "%s" or "%d" and no other "%", written in three pieces.
  const size_t first = NextPercent(f, size, 0);
  if (first + 1 < size && (f[first + 1] == L's' || f[first + 1] == L'd') &&
      NextPercent(f, size, first + 2) == size) {
    const size_t text = strText.size(), rest = size - first - 2;
    out.resize(first + text + rest);
    wchar_t* to = &out[0];
    std::wmemcpy(to, f, first);
    std::wmemcpy(to + first, strText.data(), text);
    std::wmemcpy(to + first + text, f + first + 2, rest);
    return;
  }
  out.clear();
  out.reserve(size + strText.size());
  size_t from = 0;
  bool bFirst = true;
  for (size_t at = NextPercent(f, size, 0); at < size; at = NextPercent(f, size, at + 2)) {
    const wchar_t next = at + 1 < size ? f[at + 1] : L'\0';
    if (next != L's' && next != L'd') {
      out = (CVLMClient_TextFormat(strFormat) % strText).Str();
      return;
    }
    out.append(f + from, at - from);
    from = at + 2;
    if (bFirst) out += strText;
    bFirst = false;
  }
  out.append(f + from, size - from);
}

void CVLMClient_TextFormat::FillNumbersInto(std::wstring& out, const std::wstring& strFormat, const uint32_t* pValues,
                                            size_t nValues) {
  // Str's direct filling, checked as it goes; a format of other directives goes Str's way.
  const wchar_t* f = strFormat.data();
  const size_t size = strFormat.size();
  out.clear();
  out.reserve(size + 10 * nValues);
  size_t from = 0, n = 0;
  for (size_t at = NextPercent(f, size, 0); at < size; at = NextPercent(f, size, at + 2), ++n) {
    const wchar_t next = at + 1 < size ? f[at + 1] : L'\0';
    if (next != L's' && next != L'd') {
      CVLMClient_TextFormat format(strFormat);
      for (size_t i = 0; i < nValues; ++i) format % pValues[i];
      out = format.Str();
      return;
    }
    out.append(f + from, at - from);
    from = at + 2;
    if (n >= nValues) continue;
    AppendDecimal(out, pValues[n]);
  }
  out.append(f + from, size - from);
}
