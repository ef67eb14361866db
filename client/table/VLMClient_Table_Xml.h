#pragma once
// The XML files of the client tables (skill plays, map HDR) through TinyXML: the
// helpers their readers share. For the readers' own sources only.
#include <tinyxml.h>

#include <string>

namespace VLMClient_Table {

// Deepest element nesting a file may have: TinyXML parses nested elements recursively.
constexpr int kXmlMaxDepth = 256;

// Parses the bytes as XML through the bounded XML entry point (tz_xml: nesting as TinyXML
// reads it, attributes per element, file size) with white space kept as written; the text
// ends at its first NUL. False when the document passes a limit, is not well-formed or has
// no root element.
bool ParseXml(const std::string& bytes, TiXmlDocument& doc);
// Element names compared without regard to ASCII case.
bool IsName(const TiXmlElement* element, const char* pszName);

}  // namespace VLMClient_Table
