// libFuzzer target of the rich-text markup reader and of the filter for received markup.
// Input: markup bytes (UTF-8). Laid out as a document, appended, placed and re-wrapped; laid
// out the wide way (the flat reading where it takes the text) and through TinyXML's document,
// which must give the same lines; then the same bytes as a received fragment and as a
// received document go through the filter, whose result must lay out without any embedded
// control.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXKernel_String.h"

namespace {
size_t Controls(CRXGUI_Cooking& c) {
  size_t n = 0;
  for (CRXGUI_Cooking_Line* l = c.m_Lines.Head(); l; l = l->m_pNext) n += l->m_vControl.Size();
  return n;
}

// The lines' and elements' shape (no font manager here: no glyphs are made).
bool SameLines(CRXGUI_Cooking& a, CRXGUI_Cooking& b) {
  if (a.m_Lines.Count() != b.m_Lines.Count() || a.m_dwHeight != b.m_dwHeight) return false;
  for (CRXGUI_Cooking_Line *x = a.m_Lines.Head(), *y = b.m_Lines.Head(); x && y; x = x->m_pNext, y = y->m_pNext) {
    if (x->m_dwAlign != y->m_dwAlign || x->m_dwHeight != y->m_dwHeight || x->m_vElement.Size() != y->m_vElement.Size())
      return false;
    for (DWORD i = 0; i < x->m_vElement.Size(); ++i) {
      const CRXGUI_Cooking_Element* e = x->m_vElement.Data()[i];
      const CRXGUI_Cooking_Element* f = y->m_vElement.Data()[i];
      if (e->m_dwType != f->m_dwType) return false;
      if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_LINEEND &&
          static_cast<const CRXGUI_Cooking_LineEnd*>(e)->m_nGap != static_cast<const CRXGUI_Cooking_LineEnd*>(f)->m_nGap)
        return false;
    }
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::wstring text;
  CRXKernel_String::UTF82Unicode(bytes.c_str(), text);

  CRXGUI_Cooking c;
  c.Create(1, 0);
  c.SetDefault("arial", 12, 0xffffffffu, 200);
  c.m_dwMaxLines = 50;
  c.SetXML(text.c_str(), 0, 1, 7);
  c.SetXML(text.c_str(), 1, 1, 7);
  if (c.m_Lines.Count() > 50) __builtin_trap();
  c.ReBuild(37, 0);
  c.SetClip(-5, 3, 100, 40);

  if (!text.empty()) {
    CRXGUI_Cooking wide, document;
    wide.Create(1, 0);
    document.Create(1, 0);
    wide.SetDefault("arial", 12, 0xffffffffu, 200);
    document.SetDefault("arial", 12, 0xffffffffu, 200);
    wide.SetXML(text.c_str(), 0, 0, 0);
    TiXmlDocument parsed;
    RXGUI_Markup::Parse(parsed, text.c_str());
    document.SetXML(&parsed, 0, 0);
    if (!SameLines(wide, document)) __builtin_trap();
  }

  const std::wstring fragment = CRXGUI_Cooking::FilterReceived(text);
  CRXGUI_Cooking r;
  r.Create(1, 0);
  r.SetXML((L"<Root><div><char>" + fragment + L"</char></div></Root>").c_str(), 0, 1, 0);
  if (Controls(r) != 0) __builtin_trap();
  const std::wstring doc = CRXGUI_Cooking::FilterReceivedXML(text);
  r.SetXML(doc.c_str(), 0, 1, 0);
  if (Controls(r) != 0) __builtin_trap();
  return 0;
}
