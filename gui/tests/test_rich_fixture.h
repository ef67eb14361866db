#pragma once
// Rich text and the controls that carry it, as the client brings them up: the graphics
// engine on the recording back end (or GL where a test asks for it), the font manager, and
// a window that receives the command events. Glyph records made by hand let the layout be
// tested with exact metrics.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "../../graphics/tests/test_graphics_fixture.h"
#include "RXGUI_Cooking.h"
#include "RXGraphics_FontMgr.h"
#include "RXKernel_Memory.h"
#include "test_gui_pos.h"

namespace tzft {

// The engine, the font manager and a window, created once per test.
class Env {
public:
  explicit Env(tzp::D3D9Backend backend = tzp::D3D9Backend::Record, int width = 256, int height = 256)
      : m_Engine(backend, width, height) {
    m_pFonts = RX_NEW(CRXGraphics_FontMgr, 1);
    EXPECT_EQ(m_pFonts->Init(), 1);
  }
  ~Env() { RX_DELETE(m_pFonts); }
  Env(const Env&) = delete;
  Env& operator=(const Env&) = delete;

  DWORD Wnd() const { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_Engine.m_hWnd)); }

  // Command events posted to the window since the last call: (wParam, lParam).
  std::vector<std::pair<uint32_t, uint32_t>> Commands() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    MSG msg;
    while (PeekMessageW(&msg, m_Engine.m_hWnd, 0, 0, PM_REMOVE))
      if (msg.message == WM_COMMAND)
        out.emplace_back(static_cast<uint32_t>(msg.wParam), static_cast<uint32_t>(msg.lParam));
    return out;
  }

  tzgt::Engine m_Engine;
  CRXGraphics_FontMgr* m_pFonts = nullptr;
};

inline uint32_t EventCode(uint32_t lParam) { return lParam >> 16; }
inline uint32_t Detail(uint32_t lParam) { return lParam & 0xFFFF; }

// Glyph records with chosen metrics, kept alive by the test.
class Glyphs {
public:
  // advance, cell width = advance + 2, bitmap rows, bearing top.
  CRXGraphics_Font_Char* Make(int advance, int rows, int top, int left = 0, DWORD x = 100, DWORD y = 50) {
    m_Store.emplace_back(new CRXGraphics_Font_Char());
    CRXGraphics_Font_Char* g = m_Store.back().get();
    g->m_pTexture = nullptr;
    g->m_X = x;
    g->m_Y = y;
    g->m_Width = static_cast<DWORD>(advance + 2);
    g->m_Height = static_cast<DWORD>(rows + 4);
    g->m_Left = left;
    g->m_Top = top;
    g->m_Advance = advance;
    return g;
  }

private:
  std::deque<std::unique_ptr<CRXGraphics_Font_Char>> m_Store;
};

// A character element over a glyph, asking lineHeight of its line.
inline CRXGUI_Cooking_Char* Char(CRXGraphics_Font_Char* g, DWORD lineHeight, DWORD clickID = 0,
                                 const std::wstring& data = L"", bool underline = false) {
  CRXGUI_Cooking_Char* c = RX_NEW(CRXGUI_Cooking_Char, 1);
  c->m_pChar = g;
  c->m_rcSrc = {g->m_X, g->m_Y, g->m_Width, g->m_Height};
  c->m_dwLineHeight = lineHeight;
  c->m_dwClickID = clickID;
  c->m_strData = data;
  c->m_vStyle[CRXGUI_Cooking_Char::STYLE_UNDERLINE] = underline;
  return c;
}

// Appends a line of the given elements to the cooking; height = the largest asked.
inline CRXGUI_Cooking_Line* AddLine(CRXGUI_Cooking& cooking, std::vector<CRXGUI_Cooking_Element*> elements,
                                    DWORD align = 0, DWORD height = 0, DWORD width = 0) {
  CRXGUI_Cooking_Line* line = RX_NEW(CRXGUI_Cooking_Line, 1);
  line->m_dwAlign = align;
  line->m_dwHeight = height;
  for (CRXGUI_Cooking_Element* e : elements) {
    line->m_vElement.Append() = e;
    if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) {
      DWORD h = static_cast<CRXGUI_Cooking_Char*>(e)->m_dwLineHeight;
      if (h > line->m_dwHeight) line->m_dwHeight = h;
    } else if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) {
      CRXGUI_Cooking_Control* c = static_cast<CRXGUI_Cooking_Control*>(e);
      line->m_vControl.Append() = c;
      if (c->m_pControl->Height() > line->m_dwHeight) line->m_dwHeight = c->m_pControl->Height();
    }
  }
  line->Format(width);
  cooking.m_Lines.PushTail(line);
  cooking.m_dwHeight += line->m_dwHeight;
  return line;
}

// The lines of a cooking as a vector.
inline std::vector<CRXGUI_Cooking_Line*> Lines(CRXGUI_Cooking& c) {
  std::vector<CRXGUI_Cooking_Line*> v;
  for (CRXGUI_Cooking_Line* l = c.m_Lines.Head(); l; l = l->m_pNext) v.push_back(l);
  return v;
}

// The characters of a cooking (all lines), in order.
inline std::vector<CRXGUI_Cooking_Char*> Chars(CRXGUI_Cooking& c) {
  std::vector<CRXGUI_Cooking_Char*> v;
  for (CRXGUI_Cooking_Line* l : Lines(c))
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i)
      if (l->m_vElement.Data()[i]->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR)
        v.push_back(static_cast<CRXGUI_Cooking_Char*>(l->m_vElement.Data()[i]));
  return v;
}

// Counts the elements of one kind in a cooking.
inline size_t Count(CRXGUI_Cooking& c, DWORD type) {
  size_t n = 0;
  for (CRXGUI_Cooking_Line* l : Lines(c))
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i) n += l->m_vElement.Data()[i]->m_dwType == type;
  return n;
}

// The glyph the font manager gives for a code at a size (the default font).
inline CRXGraphics_Font_Char* GlyphOf(wchar_t code, const char* font = "arial", int size = 12) {
  CRXGraphics_FontMgr& fonts = CRXGraphics_FontMgr::getSingleton();
  CRXGraphics_Font_Face* face = fonts.QueryFace(font, static_cast<unsigned long>(size));
  if (!face) return nullptr;
  return fonts.QueryCache(face)->Query(static_cast<unsigned long>(code), face);
}

// A cooking ready for markup with the default font at 12 pixels.
inline void Ready(CRXGUI_Cooking& c, DWORD wnd = 0, DWORD width = 400) {
  c.Create(7, wnd);
  c.SetDefault("arial", 12, 0xFFFFFFFFu, width);
}

}  // namespace tzft
