#pragma once
// The one place where a text from a player or the server enters rich-text markup. Every
// dialog that builds markup with such a text (a player's name, a server's name, a server
// message) puts it through one of these, by where it lands:
//   MarkupText: inside an element's content or an attribute's quotes ("&", "<", ">", '"'
//     and "'" become entities, control characters other than tab and line breaks are
//     dropped), so the text can never open or close an element or an attribute;
//   CDataText: inside a "<![CDATA[ ... ]]>" section that is the content of a "char"
//     element opened by pszCharTag (a "]]>" in the text is split across two sections of two
//     such elements, so the text can never end the section early).
// The frame helpers fill the frames of the boxes with the caller's fragment, which is
// markup already (the caller escaped what it put in).
#include <string>
#include <vector>

namespace vlm_markup {

std::wstring MarkupText(const std::wstring& strText);
std::wstring CDataText(const std::wstring& strText, const wchar_t* pszCharTag = L"<char>");

// Each "%d" or "%s" of the row in turn replaced by the next value; the values are not
// searched again, and placeholders beyond the values stay as they are.
std::wstring FillInOrder(const std::wstring& strRow, const std::vector<std::wstring>& values);
// Replaces the first "%s" of the frame with the fragment (the frame unchanged without one).
std::wstring Fill(const wchar_t* pszFrame, const std::wstring& strFragment);
// The common frame of the boxes: centred, stroked, one "char" element around the fragment.
std::wstring BoxFrame(const std::wstring& strFragment);
// The frame of the text-input prompts: the stroke on the "char" element.
std::wstring PromptFrame(const std::wstring& strFragment);

}  // namespace vlm_markup
