#pragma once
// TinyXML helpers of the graphics library's readers (effect descriptions, materials).
// For the library's own sources only.
#include <tinyxml.h>

namespace RXGraphics_Xml {

// Deepest element nesting a description may have: TinyXML parses nested elements
// recursively.
constexpr int kMaxDepth = 256;

// Parses the zero-terminated text with white-space condensing switched off (the
// process-wide TinyXML setting), so that spaces in values stay as written. False when the
// text is not well-formed, has no root element or nests deeper than kMaxDepth.
bool Parse(const char* pText, TiXmlDocument& doc);
// ASCII names compared without regard to case; false for null.
bool IsName(const char* pName, const char* pExpected);

}  // namespace RXGraphics_Xml
