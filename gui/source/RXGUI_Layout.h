#pragma once
// A table layout: an XML file of rows ("tr") and cells ("td") in the manner of an HTML
// table, computed into a screen rectangle for every named cell so that controls can be
// placed by name; DrawOutside shows the cells as outlines with their names.
//
// File: a root element "root" (any case) whose first attribute "width" and second
// "height" (names in any case, decimal) give the table {0, 0, width, height}; below it
// elements nest freely. "tr" takes "height" and "valign" and divides what its parent
// has left from the top; "td" takes "width" and "valign" and divides it from the left;
// sizes are pixels or, ending with "%", a share of what is left. Other elements take their
// parent's rectangle. A childless element's text (ANSI code page) names a cell. A "tr" or
// "td" without attributes, or with any other attribute, is rejected together with its
// children and its later siblings.
// Game thread only; the file is read synchronously.
#include <windows.h>

#include <map>
#include <string>

class TiXmlElement;
class CRXGraphics_Font_Face;

class CRXGUI_Layout {
public:
  class CRange {
  public:
    RECT rc;          // pixels, right and bottom exclusive
    DWORD dwVAlign;   // 0 top, 1 center, 2 bottom
  };

  // Reads the file (path with the Windows rules); cells of names already stored are
  // overwritten, others kept. 1 when the root is "root" with at least one attribute.
  int Load(const wchar_t* path);
  // The element's rectangle from its parent's, its children or its cell, then its later
  // siblings in what it leaves. 0 when the element was rejected.
  int Load_Process(TiXmlElement* element, CRange* parent);
  // Every cell as a half transparent magenta outline with its name in yellow.
  void DrawOutside(CRXGraphics_Font_Face* face);
  void Release() { m_mapRange.clear(); }

  std::map<std::wstring, CRange> m_mapRange;
};
