#pragma once
// TinyXML helpers of the graphics library's readers (effect descriptions, materials).
// For the library's own sources only.
#include <tinyxml.h>

namespace RXGraphics_Xml {

// Deepest element nesting a description may have: TinyXML parses nested elements
// recursively.
constexpr int kMaxDepth = 256;

// Parses the zero-terminated text through the bounded XML entry point (tz_xml: nesting as
// TinyXML reads it, attributes per element, file size) with white-space condensing switched
// off, so that spaces in values stay as written. False when the text passes a limit, is not
// well-formed or has no root element.
bool Parse(const char* pText, TiXmlDocument& doc);
// ASCII names compared without regard to case; false for null.
bool IsName(const char* pName, const char* pExpected);

}  // namespace RXGraphics_Xml
