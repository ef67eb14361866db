#pragma once
// Escaping of outside texts (server names, role names) before they go into the rich-text
// markup that the GUI parses.
#include <string>

// The text as the value of a double-quoted markup attribute: &, <, >, " and ' become
// entities, so a name can neither end the attribute nor open an element.
inline std::wstring EscapeMarkupAttribute(const std::wstring& strText) {
  std::wstring out;
  out.reserve(strText.size());
  for (wchar_t c : strText) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&apos;"; break;
      default: out += c; break;
    }
  }
  return out;
}

// The text inside a CDATA section: every "]]>" is split across two sections, so the text
// cannot end the section early.
inline std::wstring EscapeMarkupCData(const std::wstring& strText) {
  std::wstring out;
  size_t from = 0;
  for (size_t at; (at = strText.find(L"]]>", from)) != std::wstring::npos; from = at + 2) {
    out.append(strText, from, at + 2 - from);
    out += L"]]><![CDATA[";
  }
  out.append(strText, from, std::wstring::npos);
  return out;
}
