/*
 * Turns plain text into rich-text markup and puts finished fragments into frames. Outside text
 * goes through MarkupText or CDataText first; the fill functions then insert what they get
 * unchanged, so escaping has to come before filling.
 */
#include "VLMClient_GUI_Markup.h"

namespace vlm_markup {

namespace {
bool Dropped(wchar_t c) { return (c < 0x20 && c != L'\t' && c != L'\n' && c != L'\r') || c == 0x7f; }
}  // namespace

// Goes through the input once, so the ampersand of an entity just written is not escaped again. A
// second call on the result would escape it, so a text may pass through here only once.
std::wstring MarkupText(const std::wstring& strText) {
  std::wstring out;
  out.reserve(strText.size());
  for (wchar_t c : strText) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      case L'\'': out += L"&apos;"; break;
      default:
        if (!Dropped(c)) out += c;
    }
  }
  return out;
}

// The test for the end mark looks at the output, not the input, so a dropped control character
// between "]]" and ">" does not hide it.
std::wstring CDataText(const std::wstring& strText, const wchar_t* pszCharTag) {
  std::wstring out;
  out.reserve(strText.size());
  for (wchar_t c : strText) {
    if (Dropped(c)) continue;
    // "]]>" would end the section: the section and its "char" end after "]]", and the ">"
    // goes on in a new section of a new "char" of the same attributes (a "char" shows
    // only its first text).
    if (c == L'>' && out.size() >= 2 && out.compare(out.size() - 2, 2, L"]]") == 0) {
      // For "a]]>b" the first section holds "a]]" and the second ">b".
      out += L"]]></char>";
      out += pszCharTag;
      out += L"<![CDATA[";
    }
    out += c;
  }
  return out;
}

// A plain replacement, not printf: a "%s" inside the fragment stays as text.
std::wstring Fill(const wchar_t* pszFrame, const std::wstring& strFragment) {
  std::wstring frame(pszFrame);
  const size_t at = frame.find(L"%s");
  if (at != std::wstring::npos) frame.replace(at, 2, strFragment);
  return frame;
}

std::wstring BoxFrame(const std::wstring& strFragment) {
  return Fill(L"<Root><div Algin = Center Stroke = ff221f0d><char>%s</char></div></Root>", strFragment);
}

std::wstring PromptFrame(const std::wstring& strFragment) {
  return Fill(L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></div></Root>", strFragment);
}

std::wstring FillInOrder(const std::wstring& strRow, const std::vector<std::wstring>& values) {
  std::wstring out;
  size_t next = 0;
  for (size_t i = 0; i < strRow.size(); ++i) {
    // With the values 5 and 10, "%d/%s/%d" gives "5/10/%d". The letter is not matched against the
    // value, and "%%d" is no escape: its first "%" is copied and the "%d" is replaced.
    if (next < values.size() && strRow[i] == L'%' && i + 1 < strRow.size() && (strRow[i + 1] == L'd' || strRow[i + 1] == L's')) {
      out += values[next++];
      ++i;
    } else {
      out += strRow[i];
    }
  }
  return out;
}

}  // namespace vlm_markup
