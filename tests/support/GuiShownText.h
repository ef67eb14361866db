#pragma once
// What a rich text shows, read back through its glyph records: each character element as the
// code of the expected text whose glyph it draws ('?' for any other glyph), each control
// element as "<CONTROL>". Header only, for the tests that link the GUI (a font manager must
// exist for the text to hold characters at all).
#include <map>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGraphics_FontMgr.h"

namespace tzt {

inline std::wstring ShownText(CRXGUI_Cooking& c, const std::wstring& expected) {
  CRXGraphics_FontMgr* fonts = CRXGraphics_FontMgr::getSingletonPtr();
  std::map<CRXGraphics_Font_Char*, wchar_t> codes;
  if (fonts != nullptr) {
    CRXGraphics_Font_Face* face = fonts->QueryFace(c.m_strFont.c_str(), static_cast<unsigned long>(c.m_nSize));
    for (wchar_t code : expected)
      if (face != nullptr) codes[fonts->QueryCache(face)->Query(static_cast<unsigned long>(code), face)] = code;
  }
  std::wstring out;
  for (CRXGUI_Cooking_Line* l = c.m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
      CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
      if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) out += L"<CONTROL>";
      if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
      CRXGUI_Cooking_Char* ch = static_cast<CRXGUI_Cooking_Char*>(e);
      out += codes.count(ch->m_pChar) != 0 ? codes[ch->m_pChar] : L'?';
    }
  return out;
}

}  // namespace tzt
