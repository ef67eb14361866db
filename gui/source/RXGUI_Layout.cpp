/*
 * Turns the nested rows and cells of an XML file into pixel rectangles stored by cell name. Load
 * checks the root, builds the table rectangle and hands the first child to Load_Process. That
 * method recurses: each element takes its rectangle from the space left by its parent, passes it
 * to its children or stores it under its text, and is then subtracted before the next sibling is
 * placed. The results gather in m_mapRange, which DrawOutside reads, so load before drawing.
 */
#include "RXGUI_Layout.h"

#include <strings.h>
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>

#include "RXGraphics_FontMgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_String.h"
#include "tz_xml.h"

namespace {

// A null on either side matches nothing, so missing names and values need no check by the callers.
bool Is(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

// A decimal number as the C library's atoi reads it (blanks, a sign, digits up to the
// first other character; none gives 0), held to the int range.
long long Number(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > std::numeric_limits<int>::max()) {
      // One past the maximum, so that negating it gives exactly the smallest int, -2147483648; a
      // positive value is cut back to 2147483647 below. Stopping here also keeps long digit
      // strings from overflowing.
      value = std::numeric_limits<int>::max() + 1LL;
      break;
    }
  }
  value = negative ? -value : value;
  if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  return value;
}

bool Percent(const char* text) {
  if (!text) return false;
  const size_t n = std::strlen(text);
  // The sign must be the very last character: "50% " with a trailing blank counts as 50 pixels.
  return n > 0 && text[n - 1] == '%';
}

// A pixel offset from a start, held to the coordinate range.
LONG Offset(LONG from, long long pixels) {
  long long end = static_cast<long long>(from) + pixels;
  if (end > std::numeric_limits<LONG>::max()) end = std::numeric_limits<LONG>::max();
  if (end < std::numeric_limits<LONG>::min()) end = std::numeric_limits<LONG>::min();
  return static_cast<LONG>(end);
}

// The far edge for a size attribute: pixels from the start, or a percentage of the span
// (unsigned arithmetic).
LONG Edge(LONG from, LONG to, const char* value) {
  const long long n = Number(value);
  if (!Percent(value)) return Offset(from, n);
  const uint32_t span = static_cast<uint32_t>(to) - static_cast<uint32_t>(from);
  // From 100 to 500, "25%" gives 400 * 25 / 100 = 100 and an edge at 200, while "25" gives 125.
  // Multiplying first keeps the precision that dividing first would lose.
  const uint32_t part = span * static_cast<uint32_t>(n) / 100u;
  return static_cast<LONG>(static_cast<uint32_t>(from) + part);
}

// A null or unknown word leaves align as it was, which is the value inherited from the parent.
void VAlign(const char* value, DWORD& align) {
  if (Is(value, "top")) align = 0;
  else if (Is(value, "center")) align = 1;
  else if (Is(value, "bottom")) align = 2;
}

bool Empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The part of p that r leaves, as the system's SubtractRect computes it: p unchanged unless
// r covers p's full height on one side or its full width on one end; empty when r covers p.
RECT Subtract(const RECT& p, const RECT& r) {
  if (Empty(p)) return RECT{0, 0, 0, 0};
  const RECT cut = {std::max(p.left, r.left), std::max(p.top, r.top), std::min(p.right, r.right),
                    std::min(p.bottom, r.bottom)};
  // Without an overlap, nothing is taken away.
  if (Empty(cut)) return p;
  RECT out = p;
  if (r.left <= p.left && r.right >= p.right) {
    if (r.top <= p.top && r.bottom >= p.bottom) return RECT{0, 0, 0, 0};
    // A row {0, 0, 800, 100} cut from {0, 0, 800, 600} leaves {0, 100, 800, 600}; the branch below
    // does the same for columns.
    if (r.top <= p.top) out.top = r.bottom;
    else if (r.bottom >= p.bottom) out.bottom = r.top;
  } else if (r.top <= p.top && r.bottom >= p.bottom) {
    if (r.left <= p.left) out.left = r.right;
    else if (r.right >= p.right) out.right = r.left;
  }
  return Empty(out) ? RECT{0, 0, 0, 0} : out;
}

}  // namespace

int CRXGUI_Layout::Load(const wchar_t* path) {
  if (!path) return 0;
  TiXmlDocument doc;
  const bool read = tz_xml::LoadFile(doc, path, tz_xml::Limits());
  TiXmlElement* root = read ? doc.RootElement() : nullptr;
  if (!root || !Is(root->Value(), "root")) return 0;
  const TiXmlAttribute* first = root->FirstAttribute();
  if (!first) return 0;
  CRange table;
  table.rc = RECT{0, 0, 0, 0};
  table.dwVAlign = 0;
  // The attributes are read by position, so "height" written before "width" leaves the table 0 x
  // 0.
  if (Is(first->Name(), "width")) table.rc.right = static_cast<LONG>(Number(first->Value()));
  const TiXmlAttribute* second = first->Next();
  if (second && Is(second->Name(), "height")) table.rc.bottom = static_cast<LONG>(Number(second->Value()));
  // The result is not looked at: cells stored before a rejected element stay in the map and Load
  // still returns 1.
  if (TiXmlElement* child = root->FirstChildElement()) Load_Process(child, &table);
  return 1;
}

int CRXGUI_Layout::Load_Process(TiXmlElement* element, CRange* parent) {
  if (!element || !parent) return 0;
  CRange space = *parent;
  // Siblings one after the other, each in what the earlier ones left.
  for (TiXmlElement* e = element; e; e = e->NextSiblingElement()) {
    // Working on a copy lets a size or valign set here reach the children but not the next
    // sibling.
    CRange r = space;
    const bool td = Is(e->Value(), "td");
    const bool tr = Is(e->Value(), "tr");
    if (td || tr) {
      const TiXmlAttribute* a = e->FirstAttribute();
      // This ends only the current level. The recursive call below ignores the result, so the
      // levels above carry on.
      if (!a) return 0;
      for (; a; a = a->Next()) {
        if (Is(a->Name(), "valign")) {
          VAlign(a->Value(), r.dwVAlign);
        } else if (td && Is(a->Name(), "width")) {
          // A percentage refers to what earlier siblings left, not to the whole parent: in 800
          // pixels, two cells of "50%" get 400 and then 200.
          r.rc.right = Edge(r.rc.left, r.rc.right, a->Value());
        } else if (tr && Is(a->Name(), "height")) {
          r.rc.bottom = Edge(r.rc.top, r.rc.bottom, a->Value());
        } else {
          return 0;
        }
      }
    }
    if (TiXmlElement* child = e->FirstChildElement()) {
      Load_Process(child, &r);
    } else if (const char* text = e->GetText()) {
      std::wstring name;
      CRXKernel_String::Ansi2Unicode(text, name);
      m_mapRange[name] = r;
    }
    // An element without a size of its own takes all that is left, so siblings after it start from
    // an empty rectangle at 0, 0.
    space.rc = Subtract(space.rc, r.rc);
    space.dwVAlign = parent->dwVAlign;
  }
  return 1;
}

void CRXGUI_Layout::DrawOutside(CRXGraphics_Font_Face* face) {
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  CRXGraphics_FontMgr* fonts = CRXGraphics_FontMgr::getSingletonPtr();
  for (const auto& cell : m_mapRange) {
    const RECT& rc = cell.second.rc;
    // Empty or inverted cells get no outline, since a negative size would become huge as a DWORD;
    // their names are still drawn.
    if (sprites && rc.right > rc.left && rc.bottom > rc.top)
      sprites->Draw(nullptr, 0, 0, 0, 0, rc.left, rc.top, static_cast<DWORD>(rc.right - rc.left),
                    static_cast<DWORD>(rc.bottom - rc.top), 0.0f, 255, 0, 255, CRXGraphics_SpriteMgr::DRAWOP_LINE,
                    CRXGraphics_SpriteMgr::FILTER_POINT, CRXGraphics_SpriteMgr::STENCILOP_NONE, 128, 0);
    int y = rc.top + 2;
    if (cell.second.dwVAlign == 1) y = (rc.bottom - rc.top) / 2 + rc.top;
    else if (cell.second.dwVAlign == 2) y = rc.bottom;
    if (fonts && face) fonts->Draw(cell.first.c_str(), rc.left, y, 255, 255, 0, face, nullptr);
  }
}
