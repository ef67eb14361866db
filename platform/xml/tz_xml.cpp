// The bounded XML entry point: a reading of the text that takes the same steps as TinyXML's
// parser, without its recursion.
#include "tz_xml.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "tzp_file.h"

namespace tz_xml {

namespace {

// TinyXML's own scanning helpers, so that white space, names and keywords are recognised
// exactly as it recognises them.
struct Base : TiXmlBase {
  using TiXmlBase::IsAlpha;
  using TiXmlBase::IsAlphaNum;
  using TiXmlBase::ReadName;
  using TiXmlBase::SkipWhiteSpace;
  using TiXmlBase::StringEqual;
};

bool AsciiAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// TinyXML's white-space skip, which answers null at the end of the text, here answering the
// end itself (TinyXML treats the two alike wherever it goes on). The four blanks every locale
// counts as white space are stepped over here; a letter or digit never is white space; at
// anything else TinyXML's own skip decides (the locale's other blanks, byte-order marks).
const char* Skip(const char* p, TiXmlEncoding encoding) {
  if (p == nullptr) return p;
  while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
  if (*p == 0 || AsciiAlnum(static_cast<unsigned char>(*p))) return p;
  return Base::SkipWhiteSpace(p, encoding);
}

// TinyXML's name reading without the copy: where the name at p ends, null when p starts no
// name. Letters, digits and "_-.:" go on a name in every locale; for any other byte
// TinyXML's own test decides.
const char* SkipName(const char* p, TiXmlEncoding encoding) {
  const unsigned char first = static_cast<unsigned char>(*p);
  const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z') || first == '_';
  if (first == 0 || !(letter || Base::IsAlpha(first, encoding))) return nullptr;
  for (++p;; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (AsciiAlnum(c) || c == '_' || c == '-' || c == '.' || c == ':') continue;
    if (c == 0 || !Base::IsAlphaNum(c, encoding)) return p;
  }
}

// One attribute at p (white space skipped) as TiXmlAttribute::Parse steps over it: where it
// ends, null where TinyXML stops. A quoted value without entities and, in UTF-8, without
// multi-byte sequences is stepped over here; any other value is read by TinyXML's own code
// from the attribute's start.
const char* SkipAttribute(const char* p, TiXmlEncoding encoding, TiXmlAttribute& scratch) {
  const char* const start = p;
  const char* q = SkipName(p, encoding);
  if (q == nullptr || *q == 0) return nullptr;
  q = Skip(q, encoding);
  if (*q != '=') return nullptr;
  q = Skip(q + 1, encoding);
  const char quote = *q;
  if (quote == '"' || quote == '\'') {
    for (++q;; ++q) {
      const unsigned char c = static_cast<unsigned char>(*q);
      if (c == static_cast<unsigned char>(quote)) return q[1] != 0 ? q + 1 : nullptr;
      if (c == 0) return nullptr;
      if (c == '&' || (c >= 0x80 && encoding == TIXML_ENCODING_UTF8)) break;
    }
  } else if (quote == 0) {
    return nullptr;
  }
  return scratch.Parse(start, nullptr, encoding);
}

enum Kind { kNone, kDeclaration, kComment, kCData, kUnknown, kElement };

// What TinyXML's node factory makes of the text at p.
Kind Identify(const char* p, TiXmlEncoding encoding) {
  p = Skip(p, encoding);
  if (p == nullptr || *p != '<') return kNone;
  // A letter after '<' opens an element whatever follows (no keyword starts so).
  if ((p[1] >= 'a' && p[1] <= 'z') || (p[1] >= 'A' && p[1] <= 'Z') || p[1] == '_') return kElement;
  if (Base::StringEqual(p, "<?xml", true, encoding)) return kDeclaration;
  if (Base::StringEqual(p, "<!--", false, encoding)) return kComment;
  if (Base::StringEqual(p, "<![CDATA[", false, encoding)) return kCData;
  if (Base::StringEqual(p, "<!", false, encoding)) return kUnknown;
  if (Base::IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_') return kElement;
  return kUnknown;
}

// A node without children, read by TinyXML's own code for it (none of them recurses).
const char* ReadLeaf(Kind kind, const char* p, TiXmlEncoding encoding, std::string* pDeclared) {
  switch (kind) {
    case kDeclaration: {
      TiXmlDeclaration node;
      p = node.Parse(p, nullptr, encoding);
      if (pDeclared != nullptr) *pDeclared = node.Encoding();
      return p;
    }
    case kComment: {
      TiXmlComment node;
      return node.Parse(p, nullptr, encoding);
    }
    case kCData: {
      TiXmlText node("");
      node.SetCDATA(true);
      return node.Parse(p, nullptr, encoding);
    }
    case kUnknown: {
      TiXmlUnknown node;
      return node.Parse(p, nullptr, encoding);
    }
    default:
      return nullptr;
  }
}

// The encoding TinyXML's document takes from its first declaration.
TiXmlEncoding Declared(const std::string& name) {
  if (name.empty()) return TIXML_ENCODING_UTF8;
  if (Base::StringEqual(name.c_str(), "UTF-8", true, TIXML_ENCODING_UNKNOWN)) return TIXML_ENCODING_UTF8;
  if (Base::StringEqual(name.c_str(), "UTF8", true, TIXML_ENCODING_UNKNOWN)) return TIXML_ENCODING_UTF8;
  return TIXML_ENCODING_LEGACY;
}

class CScanner {
 public:
  CScanner(const char* text, const Limits& limits, TiXmlEncoding encoding)
      : m_Text(text), m_Limits(limits), m_Encoding(encoding) {}

  Scan Run() {
    const char* p = m_Text;
    if (m_Encoding == TIXML_ENCODING_UNKNOWN) {
      const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
      if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) m_Encoding = TIXML_ENCODING_UTF8;
    }
    p = Skip(p, m_Encoding);
    const char* stop = p;
    while (p != nullptr && *p != 0) {
      const Kind kind = Identify(p, m_Encoding);
      if (kind == kNone) break;
      stop = p;
      if (kind == kElement) {
        p = Element(p);
        if (m_Scan.result != kOk) return m_Scan;
        if (p == nullptr) {
          stop = m_Stop;
          break;
        }
      } else {
        std::string declared;
        p = ReadLeaf(kind, p, m_Encoding, &declared);
        if (kind == kDeclaration && m_Encoding == TIXML_ENCODING_UNKNOWN) m_Encoding = Declared(declared);
        if (p == nullptr) {
          // TinyXML's own reader of the node stops the document here, keeping what it read.
          stop = m_Text + std::strlen(m_Text);
          break;
        }
      }
      p = Skip(p, m_Encoding);
      stop = p;
    }
    m_Scan.end = static_cast<size_t>(stop - m_Text);
    return m_Scan;
  }

 private:
  // One element at p with everything inside it, as TiXmlElement::Parse and ReadValue read it,
  // with the open elements kept in a list instead of on the call stack. Returns where the
  // element ends, null where TinyXML stops reading (m_Stop is then the start of the construct
  // it could not read), or null with m_Scan.result set when a limit is passed.
  const char* Element(const char* p) {
    struct Open {
      const char* name;
      size_t length;
    };
    std::vector<Open> open;  // the name of each open element, in the text
    TiXmlAttribute scratch;  // for the values TinyXML's own code reads
    const TiXmlEncoding enc = m_Encoding;
    for (;;) {
      // ---- an element's start tag, at p
      const char* const start = p;
      const int depth = static_cast<int>(open.size()) + 1;
      if (depth > m_Limits.maxDepth) return Refuse(kTooDeep, start);
      if (depth > m_Scan.depth) m_Scan.depth = depth;
      p = Skip(p, enc);
      if (*p != '<') return Stop(start);
      p = Skip(p + 1, enc);
      const char* const name = p;
      p = SkipName(p, enc);
      if (p == nullptr || *p == 0) return Stop(start);
      const size_t nameLength = static_cast<size_t>(p - name);
      int attributes = 0;
      bool empty = false;
      for (;;) {
        const char* const at = p;
        p = Skip(p, enc);
        if (p == nullptr || *p == 0) return Stop(at);
        if (*p == '/') {
          if (p[1] != '>') return Stop(at);
          p += 2;
          empty = true;
          break;
        }
        if (*p == '>') {
          ++p;
          break;
        }
        if (++attributes > m_Limits.maxAttributes) return Refuse(kTooManyAttributes, start);
        p = SkipAttribute(p, enc, scratch);
        if (p == nullptr || *p == 0) return Stop(at);
      }
      if (!empty) open.push_back(Open{name, nameLength});
      // ---- the content of the innermost open element, from p
      while (!open.empty()) {
        bool child = false;
        const char* withWhiteSpace = p;
        p = Skip(p, enc);
        while (p != nullptr && *p != 0) {
          const char* const at = p;
          if (*p != '<') {
            // Text; white space is kept, so it starts where the white space did.
            TiXmlText text("");
            p = text.Parse(withWhiteSpace, nullptr, enc);
            if (p == nullptr) return Stop(withWhiteSpace);
          } else if (p[1] == '/') {
            break;
          } else {
            const Kind kind = Identify(p, enc);
            if (kind == kElement) {
              child = true;
              break;
            }
            p = ReadLeaf(kind, p, enc, nullptr);
            if (p == nullptr) return Stop(at);
          }
          withWhiteSpace = p;
          p = Skip(p, enc);
        }
        if (child) break;  // read the child's start tag
        if (p == nullptr || *p == 0) return Stop(p == nullptr ? withWhiteSpace : p);
        // The end tag: "</name", white space, ">".
        const char* const at = p;
        const Open& inner = open.back();
        if (p[1] != '/' || std::strncmp(p + 2, inner.name, inner.length) != 0) return Stop(at);
        p = Skip(p + 2 + inner.length, enc);
        if (p == nullptr || *p != '>') return Stop(at);
        ++p;
        open.pop_back();
      }
      if (open.empty()) return p;
    }
  }

  const char* Stop(const char* at) {
    m_Stop = at;
    return nullptr;
  }

  const char* Refuse(Result result, const char* at) {
    m_Scan.result = result;
    m_Scan.end = static_cast<size_t>(at - m_Text);
    return nullptr;
  }

  const char* m_Text;
  const char* m_Stop = nullptr;
  Limits m_Limits;
  TiXmlEncoding m_Encoding;
  Scan m_Scan;
};

Scan CheckText(const std::string& text, const Limits& limits, TiXmlEncoding encoding) {
  return CScanner(text.c_str(), limits, encoding).Run();
}

Result Read(TiXmlDocument& doc, const char* text, size_t size, const Limits& limits, TiXmlEncoding encoding,
            bool prefix) {
  doc.Clear();
  if (text == nullptr) size = 0;
  if (size > limits.maxBytes) return kTooLarge;
  std::string copy(text != nullptr ? text : "", ReadableLength(text != nullptr ? text : "", size));
  TiXmlBase::SetCondenseWhiteSpace(limits.condenseWhiteSpace);
  const Scan scan = CheckText(copy, limits, encoding);
  if (scan.result != kOk) {
    if (!prefix) return scan.result;
    copy.resize(scan.end);  // up to the element that passes the limit
  }
  doc.Parse(copy.c_str(), nullptr, encoding);
  return scan.result;
}

}  // namespace

size_t ReadableLength(const char* text, size_t size) {
  if (text == nullptr) return 0;
  const void* nul = std::memchr(text, 0, size);
  size_t n = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - text) : size;
  // Cut at the earliest byte of the last three whose sequence runs past the end, until none
  // does (the cut may leave another such byte at the new end).
  for (bool cut = true; cut;) {
    cut = false;
    for (size_t back = n < 3 ? n : 3; back >= 1; --back) {
      const int length = TiXmlBase::utf8ByteTable[static_cast<unsigned char>(text[n - back])];
      if (static_cast<size_t>(length) > back) {
        n -= back;
        cut = true;
        break;
      }
    }
  }
  return n;
}

Scan Check(const char* text, size_t size, const Limits& limits, TiXmlEncoding encoding) {
  if (text == nullptr) size = 0;
  if (size > limits.maxBytes) {
    Scan scan;
    scan.result = kTooLarge;
    return scan;
  }
  const std::string copy(text != nullptr ? text : "", ReadableLength(text != nullptr ? text : "", size));
  return CheckText(copy, limits, encoding);
}

Result Parse(TiXmlDocument& doc, const char* text, size_t size, const Limits& limits, TiXmlEncoding encoding) {
  return Read(doc, text, size, limits, encoding, false);
}

Result ParsePrefix(TiXmlDocument& doc, const char* text, size_t size, const Limits& limits,
                   TiXmlEncoding encoding) {
  return Read(doc, text, size, limits, encoding, true);
}

bool LoadFile(TiXmlDocument& doc, const wchar_t* path, const Limits& limits, Result* pResult,
              TiXmlEncoding encoding) {
  if (pResult != nullptr) *pResult = kOk;
  doc.Clear();
  FILE* file = path != nullptr ? _wfopen(path, L"rb") : nullptr;
  if (file == nullptr) return false;
  std::string bytes;
  char buffer[1 << 16];
  bool tooLarge = false;
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    if (bytes.size() + got > limits.maxBytes) {
      tooLarge = true;
      break;
    }
    bytes.append(buffer, got);
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (tooLarge) {
    if (pResult != nullptr) *pResult = kTooLarge;
    return false;
  }
  if (failed) return false;
  // Line ends as TinyXML's file loading makes them: "\r\n" and a lone "\r" become "\n".
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      text += bytes[i];
    }
  }
  const Result result = Parse(doc, text, limits, encoding);
  if (pResult != nullptr) *pResult = result;
  return result == kOk && !doc.Error();
}

int Depth(const TiXmlNode& root) {
  int deepest = 0;
  int depth = 0;
  const TiXmlNode* n = root.FirstChild();
  while (n != nullptr) {
    if (n->ToElement() != nullptr && ++depth > deepest) deepest = depth;
    if (n->FirstChild() != nullptr) {
      n = n->FirstChild();
      continue;
    }
    for (;;) {
      if (n->ToElement() != nullptr) --depth;
      if (n->NextSibling() != nullptr) {
        n = n->NextSibling();
        break;
      }
      n = n->Parent();
      if (n == nullptr || n == &root) return deepest;
    }
  }
  return deepest;
}

}  // namespace tz_xml
