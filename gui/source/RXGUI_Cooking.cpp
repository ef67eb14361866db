// Rich text: the element model, markup reading and the operations that change content.
#include "RXGUI_Cooking.h"

#include <tinyxml.h>

#include <cstring>
#include <strings.h>

#include "RXGUI_Dialog.h"
#include "RXGraphics_FontMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

// Creates the control of a "control" element, or null (RXGUI_Cooking_Markup.cpp).
CRXGUI_Control* RXGUI_CreateMarkupControl(TiXmlElement* pElement, DWORD wnd, int* pOffsetX);

// ---------------------------------------------------------------- elements and lines

CRXGUI_Cooking_Char::CRXGUI_Cooking_Char()
    : CRXGUI_Cooking_Element(TYPE_CHAR),
      m_pChar(nullptr),
      m_vStyle{false, false, false},
      m_ptDraw{0, 0},
      m_rcSrc{0, 0, 0, 0},
      m_dwLineHeight(0),
      m_dwColorNormal(0xFFFFFFFF),
      m_dwColorFocus(0xFFFFFFFF),
      m_dwColorDown(0xFFFFFFFF),
      m_rcUnderLine{0, 0, 0, 0},
      m_dwUnderLineColor(0xFFFFFFFF),
      m_byShadow(255),
      m_dwStrokeColor(0xFFFFFFFF),
      m_dwClickID(0) {}

// The element is the only owner of the embedded control, so pointers handed out by Query end here.
// A null m_pControl is the constructor's default until LayOut fills it in.
CRXGUI_Cooking_Control::~CRXGUI_Cooking_Control() { RX_DELETE(m_pControl); }

CRXGUI_Cooking_Line::CRXGUI_Cooking_Line()
    : m_dwAlign(ALIGN_LEFT), m_nStartX(0), m_nBaseLineOffsetY(0), m_dwHeight(0), m_dwBaseLine(0) {}

// Only m_vElement is walked. The entries of m_vControl are the same objects listed a second time,
// so deleting through both would free each embedded control twice.
CRXGUI_Cooking_Line::~CRXGUI_Cooking_Line() {
  for (DWORD i = 0; i < m_vElement.Size(); ++i) RX_DELETE(m_vElement.Data()[i]);
}

namespace {

// A line end, or a character without a glyph, counts as width 0 and so never shifts or widens a
// line.
DWORD ElementWidth(CRXGUI_Cooking_Element* e) {
  if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) {
    CRXGraphics_Font_Char* g = static_cast<CRXGUI_Cooking_Char*>(e)->m_pChar;
    return g ? static_cast<DWORD>(g->m_Advance) : 0;
  }
  if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) {
    CRXGUI_Control* c = static_cast<CRXGUI_Cooking_Control*>(e)->m_pControl;
    return c ? c->Width() : 0;
  }
  return 0;
}

}  // namespace

// Must run once for a line, after its last element is in. On entry m_dwHeight is the tallest
// element height, and the descent is added to it at the end, so a second call would add the
// descent again. With height 16 and a glyph of m_Height 18 and m_Top 12, rows is 14, the descent
// 2, the baseline 16 and the final height 18.
void CRXGUI_Cooking_Line::Format(DWORD width) {
  DWORD sum = 0;
  DWORD descent = 0;
  for (DWORD i = 0; i < m_vElement.Size(); ++i) {
    CRXGUI_Cooking_Element* e = m_vElement.Data()[i];
    sum += ElementWidth(e);
    if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
    CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
    if (!c->m_pChar) continue;
    // The signed 64-bit form lets a glyph of fewer than 4 rows give a negative number, which fails
    // the test below instead of wrapping to a huge descent.
    const long long rows = static_cast<long long>(c->m_pChar->m_Height) - 4;
    if (rows > c->m_pChar->m_Top) {
      long long d = rows - c->m_pChar->m_Top;
      // The extra row for the underline is added only to a glyph that already reaches below the
      // baseline. An underlined glyph without descent adds nothing.
      if (c->m_vStyle[CRXGUI_Cooking_Char::STYLE_UNDERLINE]) ++d;
      if (static_cast<DWORD>(d) > descent) descent = static_cast<DWORD>(d);
    }
  }
  // Negative when a single element is wider than the wrap width, and then right and centre
  // alignment start left of 0. With width 200 and elements summing to 150, right starts at 50 and
  // centre at 25.
  const long long free = static_cast<long long>(width) - sum;
  switch (m_dwAlign) {
    case ALIGN_LEFT: m_nStartX = 0; break;
    case ALIGN_RIGHT: m_nStartX = static_cast<int>(free); break;
    case ALIGN_CENTER: m_nStartX = static_cast<int>(free / 2); break;
    default: break;
  }
  // Taken before the descent is added, so the baseline is measured from the top of the line and
  // the descent lies below it.
  m_dwBaseLine = m_dwHeight;
  const long long offset = m_nBaseLineOffsetY;
  // The offset applies only while its size is smaller than the height, which keeps the baseline
  // above 0. Height 16 with offset -4 gives 12, while offset -16 leaves 16. A negative offset
  // works through unsigned wrap-around.
  if (static_cast<long long>(m_dwBaseLine) > (offset < 0 ? -offset : offset)) m_dwBaseLine += static_cast<DWORD>(offset);
  m_dwHeight += descent;
}

// Also gives 0 when from is not below to, since the loop then does not run.
DWORD CRXGUI_Cooking_Line::GetWidth(DWORD from, DWORD to) {
  if (to > m_vElement.Size()) return 0;
  DWORD sum = 0;
  for (DWORD i = from; i < to; ++i) sum += ElementWidth(m_vElement.Data()[i]);
  return sum;
}

// ---------------------------------------------------------------- the control

CRXGUI_Cooking::CRXGUI_Cooking()
    : m_nSize(0),
      m_dwColor(0xFFFFFFFF),
      m_dwWidth(0),
      m_dwHeight(0),
      m_dwMaxLines(0xFFFFFFFF),
      m_eState(STATE_NORMAL),
      m_dwLinkID(0),
      m_bCanClick(1),
      m_rcView{0, 0, 0, 0},
      m_bBKColor(0),
      m_dwBKColor(0) {
  // The member belongs to the control base, so it is assigned here rather than in the initialiser
  // list.
  m_dwType = 10;
}

CRXGUI_Cooking::~CRXGUI_Cooking() { CRXGUI_Cooking::Release(); }

CRXGUI_Cooking::CRXGUI_Cooking(const CRXGUI_Cooking& other) : CRXGUI_Control(other) { CopySettings(other); }

// Without the self test, FreeLines would destroy the content of the very object being assigned.
// The old lines go first because the assigned object, like a copy, ends up without any.
CRXGUI_Cooking& CRXGUI_Cooking::operator=(const CRXGUI_Cooking& other) {
  if (this == &other) return *this;
  FreeLines();
  CRXGUI_Control::operator=(other);
  CopySettings(other);
  return *this;
}

// Sets every member this class declares except m_Lines, so a new member has to be added here or
// copies will miss it.
void CRXGUI_Cooking::CopySettings(const CRXGUI_Cooking& other) {
  m_strFont = other.m_strFont;
  m_nSize = other.m_nSize;
  m_dwColor = other.m_dwColor;
  m_dwWidth = other.m_dwWidth;
  m_dwHeight = 0;  // the copy holds no lines
  m_dwMaxLines = other.m_dwMaxLines;
  m_eState = other.m_eState;
  m_dwLinkID = other.m_dwLinkID;
  m_bCanClick = other.m_bCanClick;
  m_rcView = other.m_rcView;
  m_listClickData = other.m_listClickData;
  m_bBKColor = other.m_bBKColor;
  m_dwBKColor = other.m_dwBKColor;
}

CRXGUI_Cooking* CRXGUI_Cooking::NewCooking() { return RX_NEW(CRXGUI_Cooking, 1); }

// When the base fails, this class's members keep their values. Lines, font name, line limit and
// m_bCanClick are not reset here.
int CRXGUI_Cooking::Create(WORD id, DWORD wnd) {
  if (!CRXGUI_Control::Create(nullptr, id, wnd)) return 0;
  m_nSize = 0;
  m_dwColor = 0xFFFFFFFF;
  m_dwWidth = 0;
  m_rcClip.bottom = 0;
  m_eState = STATE_NORMAL;
  m_dwLinkID = 0;
  // An empty view makes the next LayOut take the size of the content as the view.
  m_rcView = RECT{0, 0, 0, 0};
  return 1;
}

// A line is unlinked before it is deleted, because the list links live in the line itself. Head is
// asked again on each round, so no freed node is followed.
void CRXGUI_Cooking::FreeLines() {
  while (CRXGUI_Cooking_Line* line = m_Lines.Head()) {
    m_Lines.Remove(line);
    RX_DELETE(line);
  }
}

// Drops the content and the click data but keeps defaults, view and colours, so SetXML can lay out
// new markup with the same settings.
void CRXGUI_Cooking::Release() {
  m_dwHeight = 0;
  m_listClickData.clear();
  FreeLines();
}

// A negative break is stored wrapped in a DWORD and has to be read back with its sign: heights 20,
// -6 and 20 give 34. The upper clamp keeps the result within a LONG, which LayOut needs for the
// view rectangle.
void CRXGUI_Cooking::UpdateHeight() {
  long long sum = 0;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext) sum += l->SignedHeight();
  if (sum < 0) sum = 0;
  if (sum > 0x7FFFFFFF) sum = 0x7FFFFFFF;
  m_dwHeight = static_cast<DWORD>(sum);
}

// The line is not yet in m_Lines. The caller has to push it there, or nothing will free it.
CRXGUI_Cooking_Line* CRXGUI_Cooking::NewLine(DWORD align) {
  CRXGUI_Cooking_Line* line = RX_NEW(CRXGUI_Cooking_Line, 1);
  line->m_dwAlign = align;
  return line;
}

// Affects markup read later. Lines already laid out keep their fonts, colours and wrapping until
// they are rebuilt.
void CRXGUI_Cooking::SetDefault(const char* font, int size, DWORD color, DWORD width) {
  m_strFont = font ? font : "";
  m_nSize = size;
  m_dwColor = color;
  m_dwWidth = width;
}

// Starts from the current colour and width because ReadHex leaves its target alone when the text
// has no hex digits, so unreadable text keeps the old value.
void CRXGUI_Cooking::SetDefault(const char* font, int size, const char* color, const char* width) {
  DWORD c = m_dwColor;
  DWORD w = m_dwWidth;
  RXGUI_Markup::ReadHex(color, &c);
  RXGUI_Markup::ReadHex(width, &w);
  SetDefault(font, size, c, w);
}

void CRXGUI_Cooking::SetXML(const char* markup, int append, int clip, DWORD clickBase) {
  if (!markup || !*markup) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(markup, wide);
  SetXML(wide.c_str(), append, clip, clickBase);
}

// Releases here as well because SetXML returns early on empty markup. The old content is gone in
// either case.
void CRXGUI_Cooking::SetPlainText(const std::wstring& text, DWORD align, int clip) {
  Release();
  SetXML(PlainXML(text, align).c_str(), 0, clip, 0);
}

namespace {

// A TinyXML document as the layout reads it.
class CDocTree {
public:
  // LayOut and ReadValues are templates written against these type and function names. Whatever
  // they come to use must exist in both this class and CFlatTree, with the same results.
  typedef TiXmlElement* E;
  typedef TiXmlAttribute* A;
  explicit CDocTree(TiXmlDocument* doc) : m_pDoc(doc) {}
  E Root() const { return m_pDoc ? m_pDoc->RootElement() : nullptr; }
  static E FirstElement(E e) { return e->FirstChildElement(); }
  static E NextElement(E e) { return e->NextSiblingElement(); }
  static const char* Name(E e) { return e->Value(); }
  static A FirstAttr(E e) { return e->FirstAttribute(); }
  static A NextAttr(A a) { return a->Next(); }
  static const char* AttrName(A a) { return a->Name(); }
  static const char* AttrValue(A a) { return a->Value(); }
  // The value of the first child node, widened into the tree's room; false without one.
  bool FirstText(E e, const wchar_t*& text, size_t& length) const {
    // Only the first child node counts, whatever its kind. Text after it is not read, and when it
    // is an element its name becomes the text.
    TiXmlNode* first = e->FirstChild();
    if (!first) return false;
    // The room is reused, so the returned pointer holds only until the next FirstText on this
    // tree.
    CRXKernel_String::UTF82Unicode(first->Value(), m_strText);
    text = m_strText.data();
    length = m_strText.size();
    return true;
  }
  static CRXGUI_Control* Control(E e, DWORD wnd, int* pOffsetX) { return RXGUI_CreateMarkupControl(e, wnd, pOffsetX); }

private:
  TiXmlDocument* m_pDoc;
  mutable std::wstring m_strText;
};

// A flat reading as the layout reads it (it holds no "control" element).
class CFlatTree {
public:
  typedef const RXGUI_Markup::CFlat::Element* E;
  typedef const RXGUI_Markup::CFlat::Attr* A;
  explicit CFlatTree(const RXGUI_Markup::CFlat& flat) : m_Flat(flat) {}
  // The tree hands out pointers into the reading's vectors, so the reading must not be changed or
  // refilled while a layout walks it.
  E Root() const { return m_Flat.m_vElement.empty() ? nullptr : &m_Flat.m_vElement[0]; }
  E FirstElement(E e) const { return ElementAt(e->firstElement); }
  E NextElement(E e) const { return ElementAt(e->nextElement); }
  const char* Name(E e) const { return m_Flat.m_strBytes.c_str() + e->name; }
  A FirstAttr(E e) const { return AttrAt(e->firstAttr); }
  A NextAttr(A a) const { return AttrAt(a->next); }
  const char* AttrName(A a) const { return m_Flat.m_strBytes.c_str() + a->name; }
  const char* AttrValue(A a) const { return m_Flat.m_strBytes.c_str() + a->value; }
  bool FirstText(E e, const wchar_t*& text, size_t& length) const {
    switch (e->firstKind) {
      case RXGUI_Markup::CFlat::FIRST_TEXT:
        // This points into the text shared by all elements, so the length, not a terminator, marks
        // the end.
        text = m_Flat.m_strText.data() + e->textFrom;
        length = e->textLength;
        return true;
      case RXGUI_Markup::CFlat::FIRST_ELEMENT:
        // An element's value is its name (ASCII).
        m_strText.clear();
        for (const char* n = Name(ElementAt(e->firstElement)); *n != 0; ++n) m_strText += static_cast<wchar_t>(*n);
        text = m_strText.data();
        length = m_strText.size();
        return true;
      default:
        return false;
    }
  }
  // Lets LayOut compile for this tree. A null result makes LayOut skip the element.
  static CRXGUI_Control* Control(E, DWORD, int*) { return nullptr; }

private:
  // A negative index means there is none, and the null it becomes ends the walking loops.
  E ElementAt(int32_t i) const { return i < 0 ? nullptr : &m_Flat.m_vElement[static_cast<size_t>(i)]; }
  A AttrAt(int32_t i) const { return i < 0 ? nullptr : &m_Flat.m_vAttr[static_cast<size_t>(i)]; }
  const RXGUI_Markup::CFlat& m_Flat;
  mutable std::wstring m_strText;
};

// The values a block or character is laid out with.
struct CValues {
  // Each "char" element starts with a copy of its block's values, so its own attributes override
  // the block for that element alone. A clickID of 0 means no link.
  std::string font;
  int size = 0;
  DWORD color = 0xFFFFFFFF, focus = 0xFFFFFFFF, down = 0xFFFFFFFF, underColor = 0xFFFFFFFF,
        strokeColor = 0xFFFFFFFF;
  int clickID = 0;
  std::wstring data;
  bool underline = false, shadow = false, stroke = false;
  BYTE shadowStrength = 255;
  int baseLineOffsetY = 0;
};

// Narrow font name for the font manager (which reads the ANSI code page) from UTF-8.
std::string FontName(const char* utf8) {
  std::wstring wide = RXGUI_Markup::Wide(utf8);
  std::string ansi;
  CRXKernel_String::Unicode2Ansi(wide.c_str(), ansi);
  return ansi;
}

// Block and "char" attributes; names matched exactly, with case.
template <class Tree>
void ReadValues(const Tree& tree, typename Tree::E e, CValues& v, bool canClick) {
  // With canClick false, the attributes for focus and down colour, click id, data and underline
  // are ignored, while font, size, colour, shadow, stroke and baseline offset still apply.
  for (typename Tree::A a = tree.FirstAttr(e); a; a = tree.NextAttr(a)) {
    const char* n = tree.AttrName(a);
    const char* val = tree.AttrValue(a);
    // Exact names, told apart by their first letter first.
    const char* rest = n[0] != 0 ? n + 1 : n;
    // The strings below lack their first letter: "oucsColor" matches the attribute FoucsColor,
    // which is the spelling markup has to use.
    switch (n[0]) {
      case 'F':
        if (!strcmp(rest, "ont")) v.font = FontName(val);
        else if (!strcmp(rest, "oucsColor") && canClick) RXGUI_Markup::ReadHex(val, &v.focus);
        break;
      case 'S':
        if (!strcmp(rest, "ize")) {
          v.size = RXGUI_Markup::ReadInt(val);
        } else if (!strcmp(rest, "hadow")) {
          v.shadow = true;
          // Only the low byte is kept, so 300 becomes 44. The attribute turns the shadow on
          // whatever its value, even 0.
          v.shadowStrength = static_cast<BYTE>(RXGUI_Markup::ReadInt(val) & 0xFF);
        } else if (!strcmp(rest, "troke")) {
          v.stroke = true;
          // A value without hex digits still turns the outline on, in the colour inherited from
          // the block or the defaults. The underline below works the same way.
          RXGUI_Markup::ReadHex(val, &v.strokeColor);
        }
        break;
      case 'C':
        if (!strcmp(rest, "olor")) RXGUI_Markup::ReadHex(val, &v.color);
        else if (!strcmp(rest, "lickID") && canClick) v.clickID = RXGUI_Markup::ReadInt(val);
        break;
      case 'D':
        if (!strcmp(rest, "ownColor")) {
          if (canClick) RXGUI_Markup::ReadHex(val, &v.down);
        } else if (!strcmp(rest, "ata")) {
          if (canClick) v.data = RXGUI_Markup::Wide(val);
        }
        break;
      case 'U':
        if (!strcmp(rest, "nderLine") && canClick) {
          v.underline = true;
          RXGUI_Markup::ReadHex(val, &v.underColor);
        }
        break;
      case 'B':
        if (!strcmp(rest, "aseLineOffsetY")) v.baseLineOffsetY = RXGUI_Markup::ReadInt(val);
        break;
      default:
        break;
    }
  }
}

}  // namespace

int CRXGUI_Cooking::SetXML(TiXmlDocument* doc, int clip, DWORD clickBase) { return LayOut(CDocTree(doc), clip, clickBase); }

// One open line L collects elements through place and is closed by finish, which formats it and
// hands it to m_Lines. New lines go after the existing ones. A tree without a root changes nothing
// and still returns 1.
template <class Tree>
int CRXGUI_Cooking::LayOut(const Tree& tree, int clip, DWORD clickBase) {
  typedef typename Tree::E E;
  typedef typename Tree::A A;
  E root = tree.Root();
  if (!root) return 1;

  // Defaults of this markup.
  std::string font = m_strFont;
  // These are local copies, so attributes of a "Default" element shape this markup only and the
  // members stay as they were for the next call.
  int size = m_nSize;
  DWORD color = m_dwColor;
  DWORD W = m_dwWidth;
  E first = tree.FirstElement(root);
  E block = first;
  if (first && RXGUI_Markup::Prefix(tree.Name(first), "Default")) {
    // The order must match the case numbers below. Names may be shortened, so "S" sets the size,
    // and a name fitting none ends at 4 and is ignored.
    static const char* const keys[] = {"Font", "Size", "Color", "Width"};
    for (A a = tree.FirstAttr(first); a; a = tree.NextAttr(a)) {
      int k = 0;
      while (k < 4 && !RXGUI_Markup::Prefix(tree.AttrName(a), keys[k])) ++k;
      switch (k) {
        case 0: font = FontName(tree.AttrValue(a)); break;
        case 1: size = RXGUI_Markup::ReadInt(tree.AttrValue(a)); break;
        case 2: RXGUI_Markup::ReadHex(tree.AttrValue(a), &color); break;
        // Read as decimal, unlike the text form of SetDefault: "100" is 100 pixels here and 256
        // there.
        case 3: W = static_cast<DWORD>(RXGUI_Markup::ReadInt(tree.AttrValue(a))); break;
        default: break;
      }
    }
    // From here only the children of "Default" are walked. Elements beside it under the root are
    // not laid out.
    block = tree.FirstElement(first);
  }

  // Without a font manager the characters are skipped, but controls, breaks and block ends still
  // produce lines.
  CRXGraphics_FontMgr* fonts = CRXGraphics_FontMgr::getSingletonPtr();
  // The face found for the last "char" element, which the next one of the same font and
  // size takes again (a face found stays the manager's while the markup is read).
  std::string lastFont;
  int lastSize = 0;
  CRXGraphics_Font_Face* lastFace = nullptr;
  CRXGraphics_Font_Cache* lastCache = nullptr;
  // Declared outside the block loop, so a block without an alignment attribute takes the alignment
  // of the block before it.
  DWORD align = CRXGUI_Cooking_Line::ALIGN_LEFT;
  DWORD M = 0;
  CRXGUI_Cooking_Line* L = nullptr;
  DWORD x = 0;

  // Leaves L null, so a caller that goes on adding elements has to open a new line and reset x
  // first.
  auto finish = [&]() {
    L->Format(W);
    if (x > M) M = x;
    m_Lines.PushTail(L);
    L = nullptr;
  };
  auto place = [&](CRXGUI_Cooking_Element* e, DWORD w, DWORD h) {
    // The first element of a line is placed even when it is wider than W, so no empty line is made
    // for it. With W 100 and x 90, an element of width 12 starts a new line, and with W 0 every
    // element of some width gets its own.
    if (L->m_vElement.Size() > 0 && x + w > W) {
      finish();
      L = NewLine(align);
      x = 0;
    }
    L->m_vElement.Append() = e;
    if (h > L->m_dwHeight) L->m_dwHeight = h;
    x += w;
  };

  for (; block; block = tree.NextElement(block)) {
    CValues bv;
    bv.font = font;
    bv.size = size;
    // All colours start from the default colour, not from the block's Color. A block that sets
    // only Color therefore keeps the default for focus, down, underline and outline.
    bv.color = bv.focus = bv.down = bv.underColor = bv.strokeColor = color;
    for (A a = tree.FirstAttr(block); a; a = tree.NextAttr(a)) {
      // "Algin" is the spelling the markup uses. An unknown value leaves the alignment as it was.
      if (!strcmp(tree.AttrName(a), "Algin")) {
        const char* value = tree.AttrValue(a);
        if (!strcmp(value, "Left")) align = CRXGUI_Cooking_Line::ALIGN_LEFT;
        else if (!strcmp(value, "Right")) align = CRXGUI_Cooking_Line::ALIGN_RIGHT;
        else if (!strcmp(value, "Center")) align = CRXGUI_Cooking_Line::ALIGN_CENTER;
      }
    }
    ReadValues(tree, block, bv, m_bCanClick != 0);
    // Even a block without children gives a line. It then holds just its line end and has height
    // 0.
    L = NewLine(align);
    x = 0;

    for (E c = tree.FirstElement(block); c; c = tree.NextElement(c)) {
      const char* name = tree.Name(c);
      if (!strcasecmp(name, "char")) {
        const wchar_t* chars = nullptr;
        size_t length = 0;
        if (!tree.FirstText(c, chars, length)) continue;
        CValues cv = bv;
        ReadValues(tree, c, cv, m_bCanClick != 0);
        if (length == 0 || !fonts) continue;
        CRXGraphics_Font_Face* face = lastFace;
        CRXGraphics_Font_Cache* cache = lastCache;
        if (lastFace == nullptr || cv.size != lastSize || cv.font != lastFont) {
          face = fonts->QueryFace(cv.font.c_str(), static_cast<unsigned long>(cv.size));
          cache = face ? fonts->QueryCache(face) : nullptr;
          // An unknown font or size drops this element's characters and leaves the remembered face
          // as it was, still matching lastFont and lastSize.
          if (!cache) continue;
          lastFont = cv.font;
          lastSize = cv.size;
          lastFace = face;
          lastCache = cache;
        }
        // The base is added only to real links, because 0 has to go on meaning no link: ClickID 3
        // with base 100 becomes 103, and ClickID 0 stays 0.
        const DWORD clickID = cv.clickID != 0 ? static_cast<DWORD>(cv.clickID) + clickBase : 0;
        for (size_t i = 0; i < length; ++i) {
          const wchar_t code = chars[i];
          CRXGraphics_Font_Char* glyph = cache->Query(static_cast<unsigned long>(code), face);
          // A character without a glyph is left out and takes up no width.
          if (!glyph) continue;
          CRXGUI_Cooking_Char* ch = RX_NEW(CRXGUI_Cooking_Char, 1);
          ch->m_pChar = glyph;
          ch->m_rcSrc = {glyph->m_X, glyph->m_Y, glyph->m_Width, glyph->m_Height};
          ch->m_dwLineHeight = face->m_Height - 2;
          ch->m_dwColorNormal = cv.color;
          ch->m_dwColorFocus = cv.focus;
          ch->m_dwColorDown = cv.down;
          ch->m_dwClickID = clickID;
          ch->m_strData = cv.data;
          ch->m_vStyle[CRXGUI_Cooking_Char::STYLE_UNDERLINE] = cv.underline;
          ch->m_dwUnderLineColor = cv.underColor;
          ch->m_vStyle[CRXGUI_Cooking_Char::STYLE_SHADOW] = cv.shadow;
          ch->m_byShadow = cv.shadowStrength;
          ch->m_vStyle[CRXGUI_Cooking_Char::STYLE_STROKE] = cv.stroke;
          ch->m_dwStrokeColor = cv.strokeColor;
          place(ch, static_cast<DWORD>(glyph->m_Advance), ch->m_dwLineHeight);
          // Must follow place, which may have opened a new line, so that the offset goes to the
          // line the glyph landed on. The last glyph of a line decides its offset.
          L->m_nBaseLineOffsetY = cv.baseLineOffsetY;
        }
      } else if (!strcasecmp(name, "control")) {
        int offsetX = 0;
        CRXGUI_Control* control = tree.Control(c, m_dwWnd, &offsetX);
        if (!control) continue;
        CRXGUI_Cooking_Control* e = RX_NEW(CRXGUI_Cooking_Control, 1);
        // From here the element owns the control, and deleting the line deletes it.
        e->m_pControl = control;
        e->m_nOffsetX = offsetX;
        control->OnPush(m_pDialog);
        control->Show(1);
        place(e, control->Width() + static_cast<DWORD>(offsetX), control->Height());
        // Also after place, so that the control is listed in the same line that holds its element.
        // Query, Process, KillFocus and ReleaseTexture find embedded controls only through this
        // list.
        L->m_vControl.Append() = e;
      } else if (!strcasecmp(name, "br")) {
        A a = tree.FirstAttr(c);
        // The gap is the value of the first attribute, whatever its name, and 0 without
        // attributes.
        const int gap = a ? RXGUI_Markup::ReadInt(tree.AttrValue(a)) : 0;
        finish();
        CRXGUI_Cooking_Line* spacer = NewLine(align);
        CRXGUI_Cooking_LineEnd* end = RX_NEW(CRXGUI_Cooking_LineEnd, 1);
        end->m_nGap = gap;
        spacer->m_vElement.Append() = end;
        // The spacer does not go through Format, so its height is exactly the gap. A break thus
        // yields three lines (the closed one, the spacer and the next), and all three count for
        // line numbers and the line limit.
        spacer->m_dwHeight = static_cast<DWORD>(gap);
        m_Lines.PushTail(spacer);
        L = NewLine(align);
        x = 0;
      }
    }
    // Appended directly rather than through place, since it has no width and must not wrap onto a
    // line of its own.
    L->m_vElement.Append() = RX_NEW(CRXGUI_Cooking_LineEnd, 1);
    finish();
  }

  // The line limit: a third of the lines (at least as many as needed to meet the limit) go.
  const DWORD count = m_Lines.Count();
  // With a limit of 100, 120 lines lose a third, 40, and 80 stay. With 300 lines a third would
  // leave 200, so 200 go and exactly 100 stay. The oldest lines go first.
  if (count > m_dwMaxLines) {
    DWORD n = count / 3;
    if (count - n > m_dwMaxLines) n = count - m_dwMaxLines;
    for (DWORD i = 0; i < n; ++i) {
      CRXGUI_Cooking_Line* top = m_Lines.Head();
      m_Lines.Remove(top);
      RX_DELETE(top);
    }
  }
  // Has to follow the trimming and precede the view and clip steps, which use the new height.
  UpdateHeight();

  if (m_rcView.right - m_rcView.left <= 0 || m_rcView.bottom - m_rcView.top <= 0)
    m_rcView = RECT{0, 0, static_cast<LONG>(M > 0x7FFFFFFF ? 0x7FFFFFFF : M), static_cast<LONG>(m_dwHeight)};
  // With clip 0 the lines are measured but not placed, and the caller has to call SetClip before
  // they have positions.
  if (clip) SetClip(m_rcView.left, m_rcView.top, Width(), Height());
  return 1;
}

namespace {

// The flat reading of the last markup, kept with its room for the next (a reading within a
// reading, which no layout of flat markup starts, would take a room of its own).
thread_local RXGUI_Markup::CFlat t_Flat;
thread_local bool t_bFlatBusy = false;

}  // namespace

void CRXGUI_Cooking::SetXML(const wchar_t* markup, int append, int clip, DWORD clickBase) {
  if (!markup || !*markup) return;
  // The shapes the program writes itself are read straight into a flat tree; anything else
  // goes through the bounded entry point into TinyXML's document. Both give the layout the
  // same elements, attributes and texts.
  if (!t_bFlatBusy) {
    // The flag covers both reading and layout, because LayOut walks pointers into t_Flat. It is
    // cleared on both outcomes, or later calls on this thread would never take the flat path
    // again.
    t_bFlatBusy = true;
    if (RXGUI_Markup::ReadFlat(markup, t_Flat)) {
      // As the entry point leaves the reader's process-wide setting.
      TiXmlBase::SetCondenseWhiteSpace(false);
      // Released only after the markup has been read, so markup may point into a string this
      // control itself holds.
      if (!append) Release();
      LayOut(CFlatTree(t_Flat), clip, clickBase);
      t_bFlatBusy = false;
      return;
    }
    t_bFlatBusy = false;
  }
  TiXmlDocument doc;
  RXGUI_Markup::Parse(doc, markup);
  // Happens even when the markup gave no root element, so unreadable markup with append 0 leaves
  // the control empty.
  if (!append) Release();
  SetXML(&doc, clip, clickBase);
}

// The separate flag makes every value, 0 included, a colour that can be set.
void CRXGUI_Cooking::SetBKColor(DWORD argb) {
  m_dwBKColor = argb;
  m_bBKColor = 1;
}

// Acts on markup laid out afterwards, when ReadValues checks it for link attributes. Characters
// already laid out keep their click ids and data.
void CRXGUI_Cooking::SetCanClick(int canClick) { m_bCanClick = canClick; }

// With duplicate ids the first in line order is returned. The pointer is still owned by its
// element and ends with the next Release or line trimming.
CRXGUI_Control* CRXGUI_Cooking::Query(WORD id) {
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i) {
      CRXGUI_Control* c = l->m_vControl.Data()[i]->m_pControl;
      if (c && c->m_wID == id) return c;
    }
  return nullptr;
}

// Line numbers start at 0 and count wrapped lines and break spacers too, not blocks. A number past
// the end, or a negative one other than -1, matches nothing.
template <class F>
void CRXGUI_Cooking::ForChars(int line, F f) {
  int n = 0;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext, ++n) {
    if (line != -1 && line != n) continue;
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i) {
      CRXGUI_Cooking_Element* e = l->m_vElement.Data()[i];
      if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) f(static_cast<CRXGUI_Cooking_Char*>(e));
    }
  }
}

namespace {
void SetStateColor(CRXGUI_Cooking_Char* c, DWORD color, CRXGUI_Cooking::STATE state) {
  switch (state) {
    case CRXGUI_Cooking::STATE_NORMAL: c->m_dwColorNormal = color; break;
    case CRXGUI_Cooking::STATE_FOCUS: c->m_dwColorFocus = color; break;
    case CRXGUI_Cooking::STATE_DOWN: c->m_dwColorDown = color; break;
    default: break;
  }
  // There is one underline colour for all states, so changing any state's colour moves the
  // underline to it.
  c->m_dwUnderLineColor = color;
}
}  // namespace

void CRXGUI_Cooking::ChangeCharColor(DWORD color, STATE state, int line) {
  ForChars(line, [&](CRXGUI_Cooking_Char* c) { SetStateColor(c, color, state); });
}

// Characters laid out while clicking was off have click id 0 and so are recoloured too.
void CRXGUI_Cooking::ChangeCharColorNoLink(DWORD color, STATE state, int line) {
  ForChars(line, [&](CRXGUI_Cooking_Char* c) {
    if (c->m_dwClickID == 0) SetStateColor(c, color, state);
  });
}

// Sets the colour alone and does not turn the outline on. ChangeCharStyle with kind 2 does both.
void CRXGUI_Cooking::ChangeStrokeColor(DWORD color, int line) {
  ForChars(line, [&](CRXGUI_Cooking_Char* c) { c->m_dwStrokeColor = color; });
}

// Kind 1 turns the shadow on with the low byte of value as its strength, kind 2 turns the outline
// on with value as its colour, and kind 3 turns both off, ignoring value. The underline is
// untouched, and other kinds do nothing.
void CRXGUI_Cooking::ChangeCharStyle(BYTE kind, DWORD value, int line) {
  ForChars(line, [&](CRXGUI_Cooking_Char* c) {
    switch (kind) {
      case 1:
        c->m_byShadow = static_cast<BYTE>(value & 0xFF);
        c->m_vStyle[CRXGUI_Cooking_Char::STYLE_SHADOW] = true;
        break;
      case 2:
        c->m_dwStrokeColor = value;
        c->m_vStyle[CRXGUI_Cooking_Char::STYLE_STROKE] = true;
        break;
      case 3:
        c->m_vStyle[CRXGUI_Cooking_Char::STYLE_SHADOW] = false;
        c->m_vStyle[CRXGUI_Cooking_Char::STYLE_STROKE] = false;
        break;
      default: break;
    }
  });
}

// The control pointers are used without a null test, here and in the two methods below. This
// relies on LayOut listing an element in m_vControl only once its control exists.
void CRXGUI_Cooking::KillFocus() {
  CRXGUI_Control::KillFocus();
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i) l->m_vControl.Data()[i]->m_pControl->KillFocus();
}

void CRXGUI_Cooking::Process(double seconds) {
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i) l->m_vControl.Data()[i]->m_pControl->Process(seconds);
}

void CRXGUI_Cooking::ReleaseTexture() {
  CRXGUI_Control::ReleaseTexture();
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i) l->m_vControl.Data()[i]->m_pControl->ReleaseTexture();
}

// A text of exactly one line gets 4 extra: height 16 is reported as 20, while two lines of 16 give
// 32. Spacer lines count, so a block with a break gets no addition.
DWORD CRXGUI_Cooking::GetXMLHeight() { return m_dwHeight + (m_Lines.Count() == 1 ? 4 : 0); }

// Measures the elements themselves, so neither the wrap width nor the start position from
// alignment enters the result. Gives 0 without lines.
DWORD CRXGUI_Cooking::GetXMLMaxWidth() {
  DWORD best = 0;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext) {
    const DWORD w = l->GetWidth(0, l->m_vElement.Size());
    if (w > best) best = w;
  }
  return best;
}
