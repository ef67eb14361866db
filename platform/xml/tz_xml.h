#pragma once
// The one way in for XML that comes from outside (files, mirrors, other players): the text
// is checked before TinyXML reads it. TinyXML reads nested elements recursively and looks up
// every attribute among the element's earlier ones, so a deep or wide document costs stack
// or quadratic time; the check follows TinyXML's own reading (comments, CDATA sections,
// declarations, "unknown" nodes that end at the first '>', quoted attribute values, entities
// and UTF-8 sequences as TinyXML steps over them) in one linear pass, and refuses a text
// that is too large, nests too deep as TinyXML sees it, or gives an element too many
// attributes. TinyXML then reads the same bytes, and its answer is its own.
#include <tinyxml.h>

#include <cstddef>
#include <string>

namespace tz_xml {

enum Result {
  kOk = 0,
  kTooLarge,           // more bytes than the limit
  kTooDeep,            // an element nested deeper than the limit
  kTooManyAttributes,  // an element with more attributes than the limit
};

constexpr int kDefaultDepth = 256;
constexpr int kDefaultAttributes = 256;
// Sizes per use.
constexpr size_t kFileBytes = 16u << 20;        // tables, layouts, models, materials, effects
constexpr size_t kListBytes = 4u << 20;         // server and version lists
constexpr size_t kMarkupBytes = 1u << 20;       // rich-text markup the program lays out
constexpr size_t kPeerMarkupBytes = 64u << 10;  // markup received from another player

struct Limits {
  size_t maxBytes = kFileBytes;
  int maxDepth = kDefaultDepth;  // the document's root element is at depth 1
  int maxAttributes = kDefaultAttributes;
  // TinyXML's process-wide white-space condensing, set before each read: off keeps white
  // space as written (the engine's readers), on is TinyXML's own default.
  bool condenseWhiteSpace = false;
};

struct Scan {
  Result result = kOk;
  // Bytes of the text TinyXML reads: where its reading stops (at the end, after the last
  // top-level node, or at the start of a construct it cannot read); for a refused text the
  // start of the element that passes a limit.
  size_t end = 0;
  int depth = 0;  // deepest element nesting seen
};

// The bytes of a text TinyXML can read: to its first NUL, without an incomplete UTF-8
// sequence at the end (TinyXML takes a lead byte's whole sequence and would step over the
// terminator). The check and the parses below read only these.
size_t ReadableLength(const char* text, size_t size);

// The check alone. The text is `size` bytes; like TinyXML it ends at its first NUL, and an
// incomplete UTF-8 sequence at its very end is left out (TinyXML would step past the end).
// `encoding` is the one the caller gives TinyXML; a byte-order mark or a declaration may
// change it as they change TinyXML's.
Scan Check(const char* text, size_t size, const Limits& limits, TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Checks the text and, when every limit holds, lets TinyXML read it into `doc` (white-space
// condensing as the limits say). kOk says only that the limits held:
// the document may still be malformed (doc.Error(), doc.RootElement()).
Result Parse(TiXmlDocument& doc, const char* text, size_t size, const Limits& limits,
             TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
inline Result Parse(TiXmlDocument& doc, const std::string& text, const Limits& limits,
                    TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING) {
  return Parse(doc, text.data(), text.size(), limits, encoding);
}

// For text that is laid out as far as it reads (rich-text markup): a text within the size
// limit is read up to the element that passes the depth or attribute limit, as TinyXML
// keeps what it read before an error. The result says which limit cut it.
Result ParsePrefix(TiXmlDocument& doc, const char* text, size_t size, const Limits& limits,
                   TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Reads a whole file (Windows path rules through the platform layer) of at most
// limits.maxBytes and parses it as Parse does; false (with *pResult kTooLarge for an
// oversized file) when the file cannot be read or a limit fails. Line ends become "\n" as
// TinyXML's own file loading makes them.
bool LoadFile(TiXmlDocument& doc, const wchar_t* path, const Limits& limits, Result* pResult = nullptr,
              TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

// Deepest element nesting of a parsed document (the root at 1), counted without recursion.
int Depth(const TiXmlNode& node);

}  // namespace tz_xml
