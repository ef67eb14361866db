// Rich text: reading markup text, quoting plain text, the filter for received markup, and
// the controls that "control" elements create.
#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "tz_xml.h"

// ---------------------------------------------------------------- reading

namespace {

// The reader descends one call level per nested element: markup from outside is cut before
// the element that would nest deeper than this, as TinyXML sees the nesting (what came
// before is laid out, as after any other error). Real markup nests four deep.
constexpr int kMaxDepth = 64;

}  // namespace

int RXGUI_Markup::Parse(TiXmlDocument& doc, const wchar_t* markup, bool received) {
  std::string utf8;
  CRXKernel_String::Unicode2UTF8(markup ? markup : L"", utf8);
  tz_xml::Limits limits;
  limits.maxBytes = received ? tz_xml::kPeerMarkupBytes : tz_xml::kMarkupBytes;
  limits.maxDepth = kMaxDepth;
  // The entry point sets the reader's process-wide white-space setting before it reads.
  tz_xml::ParsePrefix(doc, utf8.data(), utf8.size(), limits, TIXML_ENCODING_UTF8);
  return doc.RootElement() != nullptr ? 1 : 0;
}

namespace {

// The flat reading's bounds, far inside the entry point's (1 MiB of UTF-8, 64 levels, 256
// attributes an element): markup beyond them goes the document's way.
constexpr size_t kFlatCharacters = 64 * 1024;
constexpr size_t kFlatDepth = 16;
constexpr int kFlatAttributes = 64;

// White space as TinyXML sees it in the C locale.
inline bool Blank(wchar_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline const wchar_t* SkipBlanks(const wchar_t* p) {
  while (Blank(*p)) ++p;
  return p;
}
inline bool NameStart(wchar_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool NameChar(wchar_t c) {
  return NameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// A name from p into bytes (NUL-terminated); where it ends, null when TinyXML would read it
// on (it takes DEL and every byte beyond ASCII as a letter).
const wchar_t* FlatName(const wchar_t* p, std::string& bytes) {
  const wchar_t* q = p;
  while (NameChar(*q)) ++q;
  if (*q >= 0x7F) return nullptr;
  const size_t at = bytes.size();
  bytes.resize(at + static_cast<size_t>(q - p) + 1);
  char* out = &bytes[at];
  for (; p != q; ++p) *out++ = static_cast<char>(*p);
  *out = 0;
  return q;
}

// Characters (each below U+10000, no surrogate) as UTF-8, NUL-terminated.
void FlatBytes(const wchar_t* p, const wchar_t* end, std::string& bytes) {
  const size_t at = bytes.size();
  bytes.resize(at + 3 * static_cast<size_t>(end - p) + 1);
  unsigned char* out = reinterpret_cast<unsigned char*>(&bytes[at]);
  for (; p != end; ++p) {
    const uint32_t c = static_cast<uint32_t>(*p);
    if (c < 0x80) {
      *out++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
      *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<unsigned char>(0xE0 | (c >> 12));
      *out++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
  }
  *out++ = 0;
  bytes.resize(static_cast<size_t>(reinterpret_cast<char*>(out) - bytes.data()));
}

}  // namespace

bool RXGUI_Markup::ReadFlat(const wchar_t* markup, CFlat& flat) {
  flat.m_strBytes.clear();
  flat.m_strText.clear();
  flat.m_vAttr.clear();
  flat.m_vElement.clear();
  if (markup == nullptr) return false;
  // Every character first: none that an entity, a byte-order mark, a surrogate or a
  // conversion would treat otherwise than as itself.
  const wchar_t* last = markup;
  for (uint32_t c; (c = static_cast<uint32_t>(*last)) != 0; ++last) {
    if (c < 0xD800) {
      if (c == '&') return false;
    } else if (c <= 0xDFFF || c == 0xFEFF || c >= 0xFFFE) {
      return false;
    }
  }
  if (static_cast<size_t>(last - markup) > kFlatCharacters) return false;
  typedef RXGUI_Markup::CFlat F;
  int32_t open[kFlatDepth];  // the open elements, innermost last
  size_t depth = 0;
  const wchar_t* p = SkipBlanks(markup);
  if (*p != '<' || !NameStart(p[1])) return false;
  // A child node of the innermost open element (or the root when none is open).
  auto child = [&](uint8_t kind, uint32_t from, uint32_t count, int32_t element) {
    if (depth == 0) return;
    F::Element& parent = flat.m_vElement[static_cast<size_t>(open[depth - 1])];
    if (parent.firstKind == F::FIRST_NONE) {
      parent.firstKind = kind;
      parent.textFrom = from;
      parent.textLength = count;
    }
    if (element < 0) return;
    if (parent.lastChild < 0) parent.firstElement = element;
    else flat.m_vElement[static_cast<size_t>(parent.lastChild)].nextElement = element;
    parent.lastChild = element;
  };
  for (;;) {
    // ---- a start tag at p ('<' and a name's first letter)
    const int32_t index = static_cast<int32_t>(flat.m_vElement.size());
    flat.m_vElement.emplace_back();
    flat.m_vElement.back().name = static_cast<uint32_t>(flat.m_strBytes.size());
    p = FlatName(p + 1, flat.m_strBytes);
    if (p == nullptr) return false;
    const char* name = flat.m_strBytes.c_str() + flat.m_vElement.back().name;
    if ((*name | 0x20) == 'c' && !strcasecmp(name, "control")) return false;
    child(F::FIRST_ELEMENT, 0, 0, index);
    int attributes = 0;
    int32_t lastAttr = -1;
    bool empty = false;
    for (;;) {
      p = SkipBlanks(p);
      if (*p == '/') {
        if (p[1] != '>') return false;
        p += 2;
        empty = true;
        break;
      }
      if (*p == '>') {
        ++p;
        break;
      }
      if (!NameStart(*p) || ++attributes > kFlatAttributes) return false;
      F::Attr attr{static_cast<uint32_t>(flat.m_strBytes.size()), 0, -1};
      p = FlatName(p, flat.m_strBytes);
      if (p == nullptr) return false;
      p = SkipBlanks(p);
      if (*p != '=') return false;
      p = SkipBlanks(p + 1);
      const wchar_t* from = p;
      const wchar_t* to;
      if (*p == '"' || *p == '\'') {
        const wchar_t quote = *p;
        from = ++p;
        while (*p != quote && *p != 0) ++p;
        if (*p == 0) return false;
        to = p++;
      } else {
        while (*p != 0 && !Blank(*p) && *p != '/' && *p != '>') {
          if (*p == '"' || *p == '\'') return false;
          ++p;
        }
        to = p;
      }
      if (*p == 0) return false;
      attr.value = static_cast<uint32_t>(flat.m_strBytes.size());
      FlatBytes(from, to, flat.m_strBytes);
      // TinyXML stops at an attribute named twice.
      const char* bytes = flat.m_strBytes.c_str();
      for (int32_t a = flat.m_vElement[static_cast<size_t>(index)].firstAttr; a >= 0; a = flat.m_vAttr[static_cast<size_t>(a)].next)
        if (!strcmp(bytes + flat.m_vAttr[static_cast<size_t>(a)].name, bytes + attr.name)) return false;
      const int32_t at = static_cast<int32_t>(flat.m_vAttr.size());
      flat.m_vAttr.push_back(attr);
      if (lastAttr < 0) flat.m_vElement[static_cast<size_t>(index)].firstAttr = at;
      else flat.m_vAttr[static_cast<size_t>(lastAttr)].next = at;
      lastAttr = at;
    }
    if (!empty) {
      if (depth == kFlatDepth) return false;
      open[depth++] = index;
    }
    // ---- the content of the innermost open element, from p
    bool start = false;
    while (depth > 0) {
      const wchar_t* withBlanks = p;
      p = SkipBlanks(p);
      if (*p == 0) return false;
      if (*p != '<') {
        // Text, with the white space before it (never blank: it starts at a character that
        // is not white space).
        while (*p != '<' && *p != 0) ++p;
        if (*p == 0) return false;
        const uint32_t from = static_cast<uint32_t>(flat.m_strText.size());
        flat.m_strText.append(withBlanks, p);
        child(F::FIRST_TEXT, from, static_cast<uint32_t>(p - withBlanks), -1);
      } else if (p[1] == '/') {
        const F::Element& inner = flat.m_vElement[static_cast<size_t>(open[depth - 1])];
        const char* n = flat.m_strBytes.c_str() + inner.name;
        p += 2;
        for (; *n != 0; ++n, ++p)
          if (static_cast<wchar_t>(static_cast<unsigned char>(*n)) != *p) return false;
        p = SkipBlanks(p);
        if (*p != '>') return false;
        ++p;
        --depth;
      } else if (p[1] == '!' && wcsncmp(p, L"<![CDATA[", 9) == 0) {
        const wchar_t* from = p + 9;
        const wchar_t* end = wcsstr(from, L"]]>");
        if (end == nullptr || end[3] == 0) return false;
        const uint32_t at = static_cast<uint32_t>(flat.m_strText.size());
        flat.m_strText.append(from, end);
        child(F::FIRST_TEXT, at, static_cast<uint32_t>(end - from), -1);
        p = end + 3;
      } else if (NameStart(p[1])) {
        start = true;
        break;
      } else {
        return false;
      }
    }
    if (!start) break;
  }
  // Nothing but white space after the root.
  return *SkipBlanks(p) == 0;
}

int RXGUI_Markup::ReadInt(const char* text) {
  if (!text) return 0;
  // atoi: leading white space, a sign, digits; no digits gives 0.
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long v = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    v = v * 10 + (*text - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  return static_cast<int>(v);
}

namespace {
// isxdigit of the C locale, without the call.
inline bool HexDigit(char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }
}  // namespace

int RXGUI_Markup::ReadHex(const char* text, DWORD* out) {
  if (!text || !out) return 0;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && HexDigit(p[2])) p += 2;
  if (!HexDigit(*p)) return 0;
  unsigned long long v = 0;
  for (; HexDigit(*p); ++p) {
    const int d = *p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10;
    v = (v << 4) | static_cast<unsigned>(d);
    if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;  // saturate like strtoul
  }
  DWORD r = static_cast<DWORD>(v);
  if (negative) r = 0u - r;
  *out = r;
  return 1;
}

int RXGUI_Markup::Prefix(const char* name, const char* keyword) {
  if (!name || !keyword || !*name) return 0;
  const size_t n = strlen(name);
  return n <= strlen(keyword) && strncmp(name, keyword, n) == 0 ? 1 : 0;
}

std::wstring RXGUI_Markup::Wide(const char* utf8) {
  std::wstring wide;
  CRXKernel_String::UTF82Unicode(utf8 ? utf8 : "", wide);
  return wide;
}

// ---------------------------------------------------------------- plain text

std::wstring CRXGUI_Cooking::PlainText(const std::wstring& text) {
  // A CDATA section cannot hold "]]>": it is cut after "]]" and the ">" goes on in a new
  // section of a new "char" (a "char" shows only its first text).
  std::wstring out = L"<![CDATA[";
  size_t from = 0;
  for (size_t at; (at = text.find(L"]]>", from)) != std::wstring::npos; from = at + 2) {
    out.append(text, from, at + 2 - from);
    out += L"]]></char><char><![CDATA[";
  }
  out.append(text, from, std::wstring::npos);
  out += L"]]>";
  return out;
}

std::wstring CRXGUI_Cooking::PlainXML(const std::wstring& text, DWORD align) {
  static const wchar_t* const names[] = {L"Left", L"Right", L"Center"};
  std::wstring out = L"<Root><div Algin = ";
  out += names[align < 3 ? align : 0];
  out += L"><char>";
  out += PlainText(text);
  out += L"</char></div></Root>";
  return out;
}

// ---------------------------------------------------------------- received markup

namespace {

bool Digits(const std::string& s, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Decimal words separated by 'x' from `from` to the end: how many, or 0 when one is empty
// or not decimal.
size_t DecimalWords(const std::string& s, size_t from) {
  size_t words = 0;
  for (size_t at = from;; ++words) {
    const size_t x = s.find('x', at);
    const size_t to = x == std::string::npos ? s.size() : x;
    if (!Digits(s, at, to)) return 0;
    if (x == std::string::npos) return words + 1;
    at = x + 1;
  }
}

// Link data the client itself writes into chat: an item link's instance id (digits), a
// position link "Mapx<map>xPosx<x>x<z>", a fate-star link "MingGex<id>x<experience>" and a
// feng-ling link "FengLingx<id>" followed by "x<value>" for its value pairs (four at most).
bool OwnLinkData(const std::string& s) {
  if (s.size() > 64) return false;
  if (Digits(s, 0, s.size())) return s.size() <= 10;
  if (s.compare(0, 7, "MingGex") == 0) return DecimalWords(s, 7) == 2;
  if (s.compare(0, 9, "FengLingx") == 0) {
    const size_t words = DecimalWords(s, 9);
    return words >= 1 && words <= 9;
  }
  static const char head[] = "Mapx";
  if (s.compare(0, 4, head) != 0) return false;
  const size_t a = s.find("xPosx", 4);
  if (a == std::string::npos || !Digits(s, 4, a)) return false;
  const size_t b = s.find('x', a + 5);
  return b != std::string::npos && Digits(s, a + 5, b) && Digits(s, b + 1, s.size()) && s.size() <= 64;
}

std::wstring Hex(DWORD v) {
  wchar_t buf[16];
  swprintf(buf, 16, L"%08x", v);
  return buf;
}

std::wstring Dec(long long v) { return std::to_wstring(v); }

// The attributes of a "char" or block that survive, written again from their values (so no
// value can carry markup): colours, outline, underline and the client's own links.
std::wstring SafeAttributes(TiXmlElement* e, bool block) {
  std::wstring out;
  DWORD v = 0;
  const char* clickID = nullptr;
  const char* data = nullptr;
  for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const char* n = a->Name();
    if (block && !strcmp(n, "Algin")) {
      const char* val = a->Value();
      if (!strcmp(val, "Left") || !strcmp(val, "Right") || !strcmp(val, "Center"))
        out += L" Algin = " + RXGUI_Markup::Wide(val);
    } else if (!strcmp(n, "Color") || !strcmp(n, "Stroke") ||
               (!block && (!strcmp(n, "FoucsColor") || !strcmp(n, "DownColor") || !strcmp(n, "UnderLine")))) {
      if (RXGUI_Markup::ReadHex(a->Value(), &v)) out += L" " + RXGUI_Markup::Wide(n) + L" = " + Hex(v);
    } else if (!block && !strcmp(n, "ClickID")) {
      clickID = a->Value();
    } else if (!block && !strcmp(n, "Data")) {
      data = a->Value();
    }
  }
  if (clickID && data && OwnLinkData(data)) {
    const int id = RXGUI_Markup::ReadInt(clickID);
    if (id != 0) out += L" ClickID = " + Dec(id) + L" Data = " + RXGUI_Markup::Wide(data);
  }
  return out;
}

// The text a "char" shows (its first child), quoted again.
std::wstring CharText(TiXmlElement* c) {
  TiXmlNode* first = c->FirstChild();
  if (!first || !first->ToText()) return std::wstring();
  return CRXGUI_Cooking::PlainText(RXGUI_Markup::Wide(first->Value()));
}

// The children of a block, reduced to "char" and "br". chars that a "char" element writes
// between its attributes and its text are written by the caller.
std::wstring SafeChildren(TiXmlElement* block) {
  std::wstring out;
  for (TiXmlElement* c = block->FirstChildElement(); c; c = c->NextSiblingElement()) {
    if (!strcasecmp(c->Value(), "char")) {
      if (!c->FirstChild() || !c->FirstChild()->ToText()) continue;
      out += L"<char" + SafeAttributes(c, false) + L">" + CharText(c) + L"</char>";
    } else if (!strcasecmp(c->Value(), "br")) {
      TiXmlAttribute* a = c->FirstAttribute();
      int gap = a ? RXGUI_Markup::ReadInt(a->Value()) : 0;
      // A received break may not pull text over other lines, nor push it far away.
      if (gap < 0) gap = 0;
      if (gap > 32) gap = 32;
      out += L"<br Gap = " + Dec(gap) + L"/>";
    }
  }
  return out;
}

}  // namespace

std::wstring CRXGUI_Cooking::FilterReceived(const std::wstring& fragment) {
  // The fragment was written to sit inside "<char>...</char>": read it that way, then write
  // back what the layout would use of it.
  TiXmlDocument doc;
  const std::wstring wrapped = L"<Root><div><char>" + fragment + L"</char></div></Root>";
  RXGUI_Markup::Parse(doc, wrapped.c_str(), true);
  TiXmlElement* root = doc.RootElement();
  TiXmlElement* block = root ? root->FirstChildElement() : nullptr;
  if (!block) return std::wstring();
  std::wstring inner = SafeChildren(block);
  // Strip the outer "<char" ... "</char>" again: the caller wraps the result in its own.
  // The first child is the opening "char" the wrapper started; the result must begin inside
  // a char element and end inside one.
  return L"</char>" + inner + L"<char>";
}

std::wstring CRXGUI_Cooking::FilterReceivedXML(const std::wstring& markup) {
  TiXmlDocument doc;
  if (!RXGUI_Markup::Parse(doc, markup.c_str(), true)) return std::wstring();
  TiXmlElement* root = doc.RootElement();
  std::wstring out = L"<Root>";
  TiXmlElement* first = root->FirstChildElement();
  TiXmlElement* block = first;
  if (first && RXGUI_Markup::Prefix(first->Value(), "Default")) block = first->FirstChildElement();
  for (; block; block = block->NextSiblingElement())
    out += L"<div" + SafeAttributes(block, true) + L">" + SafeChildren(block) + L"</div>";
  out += L"</Root>";
  return out;
}

// ---------------------------------------------------------------- "control" elements

namespace {

struct CControlValues {
  std::string type;
  int id = 0;
  std::string path;
  RECT rect1{0, 0, 0, 0};
  RECT rect2{0, 0, 0, 0};
  int hv = 1;
  int sframe = 0;
  int destWidth = 0, destHeight = 0;
  bool hasText = false;
  std::string text;  // UTF-8
  int algin = 0;
  DWORD texColor = 0xFFFFFFFF;
  int texWidth = 0;
  int offsetX = 0;
  std::string font;
  int size = 14;
  int eframe = 0;
  double ifs = 0.0;
  int alpha = 255;
};

// Edges, offsets and sizes of a control in markup are held to a million pixels each way (far
// beyond any screen), so that the layout's and the controls' sums of a few of them stay
// inside the int range whatever the markup says.
constexpr int kMaxCoordinate = 1 << 20;
int Coordinate(int n) { return n < -kMaxCoordinate ? -kMaxCoordinate : n > kMaxCoordinate ? kMaxCoordinate : n; }
int Extent(int n) { return n < 0 ? 0 : n > kMaxCoordinate ? kMaxCoordinate : n; }

void ReadControl(TiXmlElement* e, CControlValues& v) {
  // Keywords in table order; a name matches the first keyword it is an initial part of.
  static const char* const keys[] = {"Type",     "ID",       "Path",   "Left",     "Right",     "Top",
                                     "Bottom",   "Left_2",   "Right_2", "Top_2",   "Bottom_2",  "HV",
                                     "SFrame",   "DestWidth", "DestHeight", "Text", "Algin",     "TexColor",
                                     "TexWidth", "OffsetX",  "Font",   "Size",     "EFrame",    "IFS",
                                     "Alpha"};
  const int count = static_cast<int>(sizeof keys / sizeof keys[0]);
  for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    int k = 0;
    while (k < count && !RXGUI_Markup::Prefix(a->Name(), keys[k])) ++k;
    const char* val = a->Value();
    const int n = RXGUI_Markup::ReadInt(val);
    switch (k) {
      case 0: v.type = val; break;
      case 1: v.id = n; break;
      case 2: v.path = val; break;
      case 3: v.rect1.left = Coordinate(n); break;
      case 4: v.rect1.right = Coordinate(n); break;
      case 5: v.rect1.top = Coordinate(n); break;
      case 6: v.rect1.bottom = Coordinate(n); break;
      case 7: v.rect2.left = Coordinate(n); break;
      case 8: v.rect2.right = Coordinate(n); break;
      case 9: v.rect2.top = Coordinate(n); break;
      case 10: v.rect2.bottom = Coordinate(n); break;
      case 11: v.hv = n; break;
      case 12: v.sframe = n; break;
      case 13: v.destWidth = Extent(n); break;
      case 14: v.destHeight = Extent(n); break;
      case 15: v.hasText = true; v.text = val; break;
      case 16: v.algin = n; break;
      case 17: RXGUI_Markup::ReadHex(val, &v.texColor); break;
      case 18: v.texWidth = Extent(n); break;
      case 19: v.offsetX = Coordinate(n); break;
      case 20: v.font = val; break;
      case 21: v.size = n; break;
      case 22: v.eframe = n; break;
      case 23: v.ifs = atof(val); break;
      case 24: v.alpha = n; break;
      default: break;
    }
  }
}

std::string Ansi(const std::string& utf8) {
  std::string ansi;
  CRXKernel_String::Unicode2Ansi(RXGUI_Markup::Wide(utf8.c_str()).c_str(), ansi);
  return ansi;
}

enum KIND { K_NONE, K_BUTTON, K_DBUTTON, K_CHECKBOX, K_RADIO, K_SLOTRADIO, K_IMAGELIST, K_IMAGE, K_SMILES,
            K_CONTAINER, K_PROGRESS };

KIND Kind(const std::string& type) {
  if (type.empty()) return K_NONE;
  if (type == "imagelist") return K_IMAGELIST;
  static const struct {
    const char* name;
    KIND kind;
  } table[] = {{"button", K_BUTTON},   {"dbutton", K_DBUTTON},   {"checkbox", K_CHECKBOX},
               {"radio", K_RADIO},     {"slotradio", K_SLOTRADIO}, {"image", K_IMAGE},
               {"smiles", K_SMILES},   {"container", K_CONTAINER}, {"progress", K_PROGRESS}};
  for (const auto& row : table)
    if (RXGUI_Markup::Prefix(type.c_str(), row.name)) return row.kind;
  return K_NONE;
}

template <class T>
T* SetUpButton(T* b, const CControlValues& v, const std::string& path, DWORD wnd) {
  b->Create(path.c_str(), static_cast<WORD>(v.id), wnd);
  RECT r = v.rect1;
  b->SetSub(&r, v.hv);
  if (v.hasText && !v.font.empty())
    b->SetText(Ansi(v.text).c_str(), static_cast<BYTE>(v.algin), v.texColor, Ansi(v.font).c_str(), v.size);
  return b;
}

}  // namespace

CRXGUI_Control* RXGUI_CreateMarkupControl(TiXmlElement* e, DWORD wnd, int* pOffsetX) {
  CControlValues v;
  ReadControl(e, v);
  const std::string path = Ansi(v.path);
  const WORD id = static_cast<WORD>(v.id);
  CRXGUI_Control* made = nullptr;
  switch (Kind(v.type)) {
    case K_BUTTON: made = SetUpButton(CRXGUI_Button::NewButton(), v, path, wnd); break;
    case K_DBUTTON: made = SetUpButton(CRXGUI_DButton::NewDButton(), v, path, wnd); break;
    case K_CHECKBOX: made = SetUpButton(CRXGUI_CheckBox::NewCheckBox(), v, path, wnd); break;
    case K_RADIO: made = SetUpButton(CRXGUI_RadioButton::NewRadioButton(), v, path, wnd); break;
    case K_SLOTRADIO: made = SetUpButton(CRXGUI_SlotRadioButton::NewSlotRadioButton(), v, path, wnd); break;
    case K_IMAGELIST: {
      CRXGUI_ImageList* l = CRXGUI_ImageList::NewImageList();
      l->Create(path.c_str(), static_cast<DWORD>(v.rect1.left), static_cast<DWORD>(v.rect1.top),
                static_cast<DWORD>(v.rect1.right), static_cast<DWORD>(v.rect1.bottom), static_cast<DWORD>(v.sframe), id,
                wnd);
      made = l;
      break;
    }
    case K_IMAGE: {
      CRXGUI_Image* i = CRXGUI_Image::NewImage();
      i->Create(path.c_str(), static_cast<DWORD>(v.destWidth), static_cast<DWORD>(v.destHeight), id, wnd);
      RECT r = v.rect1;
      i->SetSub(&r, 0);
      if (!v.font.empty())
        i->SetText(RXGUI_Markup::Wide(v.text.c_str()), static_cast<BYTE>(v.algin), v.texColor, Ansi(v.font), v.size,
                   static_cast<DWORD>(v.texWidth));
      if (v.alpha != 255) i->SetAlpha(static_cast<BYTE>(v.alpha));
      made = i;
      break;
    }
    case K_SMILES: {
      CRXGUI_Smiles* s = CRXGUI_Smiles::NewSmiles();
      s->Create(path.c_str(), static_cast<DWORD>(v.destWidth), static_cast<DWORD>(v.destHeight),
                static_cast<DWORD>(v.sframe), static_cast<DWORD>(v.eframe), v.ifs, id, wnd);
      made = s;
      break;
    }
    case K_CONTAINER: {
      CRXGUI_Container* box = CRXGUI_Container::NewContainer();
      box->Create(id, static_cast<DWORD>(v.destWidth), static_cast<DWORD>(v.destHeight));
      made = box;
      break;
    }
    case K_PROGRESS: {
      CRXGUI_Progress* bar = CRXGUI_Progress::NewProgress();
      bar->Create(path.c_str(), id, wnd);
      RECT empty = v.rect1, full = v.rect2;
      bar->SetSub(&empty, &full);
      if (v.alpha != 255) bar->CRXGUI_Control::SetAlpha(static_cast<BYTE>(v.alpha));
      made = bar;
      break;
    }
    default:
      break;
  }
  if (made && pOffsetX) *pOffsetX = v.offsetX;
  return made;
}

// ---------------------------------------------------------------- captions

int CRXGUI_Cooking::CaptionXML(BYTE align, int image, const std::wstring& inner, std::wstring& out) {
  const wchar_t* algin = nullptr;
  switch (align) {
    case 0: algin = L"Left"; break;
    case 1: algin = L"Right"; break;
    case 2:
    case 3:
    case 4: algin = L"Center"; break;
    case 5: algin = L"Right"; break;
    case 6: algin = image ? L"Left" : nullptr; break;
    default: break;
  }
  if (!algin) return 0;
  out = L"<Root><div Algin = ";
  out += algin;
  out += L"><char>";
  out += inner;
  out += L"</char></div></Root>";
  return 1;
}

DWORD CRXGUI_Cooking::FirstLineHeight() { return m_Lines.Head() ? m_Lines.Head()->m_dwHeight : 0; }
