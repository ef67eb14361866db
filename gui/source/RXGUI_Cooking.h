#pragma once
// Rich text: a small XML markup laid out into lines of glyphs, embedded controls and line
// ends, placed in a view window, drawn and hit-tested for links.
//
// Markup: one XML document. The first element is the root (its name is not checked). When
// the root's first child element is named "Default" or an initial part of it ("Def"), its
// attributes (Font, Size, Color, Width, each matched by initial part) set this text's
// defaults and its children are the blocks; otherwise the root's children are. Each block
// ("div") starts a line and holds "char", "control" and "br" elements (names without case).
// Attribute values may be unquoted; white space in text is kept; what was read before an
// error is laid out. Decimal values read like atoi, hexadecimal ones like "%x" (a value
// without hex digits keeps the previous one).
//
// Reading: the wide SetXML reads markup of the program's own plain shapes straight into a
// flat tree (RXGUI_Markup::ReadFlat) and any other markup through TinyXML's document; one
// layout walk lays out either, so both give the same lines.
//
// Text encoding: the wide SetXML turns the markup into UTF-8 and the reader parses UTF-8, so
// every character survives (Chinese, and characters the ANSI code page lacks). The narrow
// SetXML takes markup in the ANSI code page (scripts) and converts it to wide first. A
// document handed to SetXML(TiXmlDocument*) must hold UTF-8 text.
//
// Text that does not come from the program itself:
//   - Plain text (player names, relayed texts, anything typed by a user) is put into markup
//     only through PlainText / PlainXML, which quote it so that markup characters in it stay
//     characters. Captions of buttons, check boxes and images take it through their
//     SetPlainText forms; their SetText forms insert markup unchanged and are only for texts
//     of the program's own.
//   - Markup received from other players (chat lines, names, mail) goes through
//     FilterReceived / FilterReceivedXML before it is laid out: only "char" and "br" remain,
//     with colours, outline and underline, and links only in the client's own item-link and
//     position-link forms; "control" elements, Font, Size, Path and every other attribute are
//     dropped.
//
// Ownership: the control owns its lines, a line its elements, a control element its
// embedded control, all through the kernel allocator. A copy takes the settings and states,
// never the content: it starts without lines.
#include <windows.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "RXGUI_Control.h"
#include "RXKernel_List.h"
#include "RXKernel_Vector.h"

class TiXmlDocument;
class TiXmlElement;
struct CRXGraphics_Font_Char;

// Element kinds of a line.
class CRXGUI_Cooking_Element {
public:
  enum TYPE : DWORD { TYPE_CHAR = 1, TYPE_CONTROL = 2, TYPE_LINEEND = 3 };
  CRXGUI_Cooking_Element() : m_dwType(0) {}
  explicit CRXGUI_Cooking_Element(DWORD type) : m_dwType(type) {}
  virtual ~CRXGUI_Cooking_Element() {}

  DWORD m_dwType;
};

// One glyph of a face (kind 1).
class CRXGUI_Cooking_Char : public CRXGUI_Cooking_Element {
public:
  // Source rectangle in the glyph page: x, y, width, height.
  struct CSrc {
    DWORD x, y, width, height;
  };
  // Underline bar relative to the view origin: x, y, width, height.
  struct CBar {
    int x, y, width, height;
  };
  enum STYLE { STYLE_UNDERLINE = 0, STYLE_SHADOW = 1, STYLE_STROKE = 2 };

  CRXGUI_Cooking_Char();
  virtual ~CRXGUI_Cooking_Char() {}

  CRXGraphics_Font_Char* m_pChar;
  bool m_vStyle[3];
  POINT m_ptDraw;
  CSrc m_rcSrc;
  DWORD m_dwLineHeight;
  DWORD m_dwColorNormal;
  DWORD m_dwColorFocus;
  DWORD m_dwColorDown;
  CBar m_rcUnderLine;
  DWORD m_dwUnderLineColor;
  BYTE m_byShadow;
  DWORD m_dwStrokeColor;
  DWORD m_dwClickID;
  std::wstring m_strData;
};

// An embedded control (kind 2); owns the control.
class CRXGUI_Cooking_Control : public CRXGUI_Cooking_Element {
public:
  CRXGUI_Cooking_Control() : CRXGUI_Cooking_Element(TYPE_CONTROL), m_pControl(nullptr), m_nOffsetX(0) {}
  virtual ~CRXGUI_Cooking_Control();
  CRXGUI_Cooking_Control(const CRXGUI_Cooking_Control&) = delete;
  CRXGUI_Cooking_Control& operator=(const CRXGUI_Cooking_Control&) = delete;

  CRXGUI_Control* m_pControl;
  int m_nOffsetX;
};

// End of a block (gap 0) or the only element of a break's spacer line (gap = its height).
class CRXGUI_Cooking_LineEnd : public CRXGUI_Cooking_Element {
public:
  CRXGUI_Cooking_LineEnd() : CRXGUI_Cooking_Element(TYPE_LINEEND), m_nGap(0) {}
  virtual ~CRXGUI_Cooking_LineEnd() {}

  int m_nGap;
};

// One laid-out line; owns its elements.
class CRXGUI_Cooking_Line : public CRXKernel_List_Node<CRXGUI_Cooking_Line> {
public:
  enum ALIGN : DWORD { ALIGN_LEFT = 0, ALIGN_RIGHT = 1, ALIGN_CENTER = 2 };
  // A link rectangle of the line, in view coordinates.
  struct Clink {
    DWORD dwID = 0;
    RECT rc = {0, 0, 0, 0};
    std::wstring strData;
  };

  CRXGUI_Cooking_Line();
  // Frees every element (and so every embedded control).
  virtual ~CRXGUI_Cooking_Line();
  CRXGUI_Cooking_Line(const CRXGUI_Cooking_Line&) = delete;
  CRXGUI_Cooking_Line& operator=(const CRXGUI_Cooking_Line&) = delete;

  // Start x, baseline and final height for the wrap width.
  void Format(DWORD width);
  // Sum of the widths of the elements [from, to); 0 when to is past the element count.
  DWORD GetWidth(DWORD from, DWORD to);

  // The height as the line's signed extent (a spacer line of a negative break is negative).
  int SignedHeight() const { return static_cast<int>(m_dwHeight); }

  DWORD m_dwAlign;
  int m_nStartX;
  int m_nBaseLineOffsetY;
  DWORD m_dwHeight;
  DWORD m_dwBaseLine;
  CRXKernel_Vector<CRXGUI_Cooking_Element*> m_vElement;
  CRXKernel_Vector<CRXGUI_Cooking_Control*> m_vControl;
  CRXKernel_Vector<Clink> m_vLink;
};

class CRXGUI_Cooking : public CRXGUI_Control {
public:
  enum STATE : int { STATE_NORMAL = 0, STATE_FOCUS = 1, STATE_DOWN = 2 };

  // Link event code posted on a click.
  static constexpr DWORD msc_dwLinkEvent = 1501;
  // Click data kept for the receiver.
  static constexpr size_t msc_dwClickDataMax = 10;

  CRXGUI_Cooking();
  virtual ~CRXGUI_Cooking();
  CRXGUI_Cooking(const CRXGUI_Cooking& other);
  CRXGUI_Cooking& operator=(const CRXGUI_Cooking& other);

  static CRXGUI_Cooking* NewCooking();

  // --- virtual operations of the control base
  virtual void Release() override;
  virtual void ReleaseTexture() override;
  virtual void KillFocus() override;
  virtual void SetClip(int left, int top, DWORD width, DWORD height) override;
  virtual DWORD Width() override;
  virtual DWORD Height() override;
  virtual int OnMouseMove(DWORD wParam, long lParam) override;
  virtual int OnLButtonDown(DWORD wParam, long lParam) override;
  virtual int OnLButtonUp(DWORD wParam, long lParam) override;
  virtual int OnLButtonDBClick(DWORD wParam, long lParam) override;
  virtual int OnRButtonDown(DWORD wParam, long lParam) override;
  virtual int OnRButtonUp(DWORD wParam, long lParam) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;
  using CRXGUI_Control::Create;
  // Base Create without a texture, then the defaults reset. 1, or 0 when the base fails.
  virtual int Create(WORD id, DWORD wnd);

  // --- content
  void SetDefault(const char* font, int size, DWORD color, DWORD width);
  // The form scripts use: colour AND width are read as hexadecimal text ("64" is 100 pixels).
  void SetDefault(const char* font, int size, const char* color, const char* width);
  // Empty markup changes nothing; else the content is replaced (append 0) or extended.
  void SetXML(const wchar_t* markup, int append, int clip, DWORD clickBase);
  // Markup in the ANSI code page (scripts).
  void SetXML(const char* markup, int append, int clip, DWORD clickBase);
  // Appends the document's content after the current lines; returns 1.
  int SetXML(TiXmlDocument* doc, int clip, DWORD clickBase);
  void SetBKColor(DWORD argb);
  void SetCanClick(int canClick);
  CRXGUI_Control* Query(WORD id);
  void ChangeCharColor(DWORD color, STATE state, int line);
  void ChangeCharColorNoLink(DWORD color, STATE state, int line);
  void ChangeStrokeColor(DWORD color, int line);
  void ChangeCharStyle(BYTE kind, DWORD value, int line);

  // --- layout queries
  DWORD GetXMLHeight();
  DWORD GetXMLMaxWidth();
  // Wraps the existing elements at a new width; SetClip places them afterwards.
  void ReBuild(DWORD width, DWORD ignored);

  // --- text from outside
  // The text as the content of a "char" element that shows it literally: CDATA sections,
  // a "]]>" in the text split across two "char" elements.
  static std::wstring PlainText(const std::wstring& text);
  // A whole document showing the text literally in one block of the given alignment
  // (0 Left, 1 Right, 2 Center).
  static std::wstring PlainXML(const std::wstring& text, DWORD align = 0);
  // Replaces the content with the text shown literally (no markup takes effect).
  void SetPlainText(const std::wstring& text, DWORD align, int clip);
  // A received fragment (what a sender's input produced, meant to sit inside a "char"
  // element) reduced to what may come from another player.
  static std::wstring FilterReceived(const std::wstring& fragment);
  // A received whole document reduced the same way (root and blocks kept, block attributes
  // limited to Algin, Color and Stroke).
  static std::wstring FilterReceivedXML(const std::wstring& markup);

  // --- captions of buttons, check boxes and images
  // The caption document for an align code (0 to 5, and 6 for images) around inner, the
  // content of its "char" element; 0 when the code has no caption form.
  static int CaptionXML(BYTE align, int image, const std::wstring& inner, std::wstring& out);
  // Height of the first line, 0 without lines.
  DWORD FirstLineHeight();

  std::string m_strFont;
  int m_nSize;
  DWORD m_dwColor;
  DWORD m_dwWidth;
  DWORD m_dwHeight;
  CRXKernel_List<CRXGUI_Cooking_Line> m_Lines;
  DWORD m_dwMaxLines;
  STATE m_eState;
  DWORD m_dwLinkID;
  int m_bCanClick;
  RECT m_rcView;
  std::list<std::wstring> m_listClickData;
  int m_bBKColor;
  DWORD m_dwBKColor;

protected:
  // Frees every line.
  void FreeLines();
  // m_dwHeight from the lines: their signed heights summed, never below 0.
  void UpdateHeight();
  // Offers a mouse event to an embedded control in screen position.
  int Offer(CRXGUI_Control* pControl, int (CRXGUI_Control::*handler)(DWORD, long), DWORD wParam, long lParam);
  void PostLink(DWORD wParam);
  CRXGUI_Cooking_Line* NewLine(DWORD align);
  // Calls f(char) for the characters of line number `line`, or of every line for -1.
  template <class F>
  void ForChars(int line, F f);
  // Appends the lines of a read markup tree (a TinyXML document or a flat reading).
  template <class Tree>
  int LayOut(const Tree& tree, int clip, DWORD clickBase);
  void CopySettings(const CRXGUI_Cooking& other);
};

// Parsing helpers shared by the markup readers of this library.
namespace RXGUI_Markup {
// Markup of the plain shapes the program writes itself, read without a document: elements
// with attributes (quoted or not), text and CDATA sections, nothing else. It holds what
// TinyXML's document of the same text would hold for the layout: each element's name, its
// attributes in order as UTF-8, its first child element, next sibling element and first
// child node (a text, or an element, whose name is then its value).
struct CFlat {
  struct Attr {
    uint32_t name, value;  // offsets of NUL-terminated UTF-8 in m_strBytes
    int32_t next;          // the element's next attribute, -1 after the last
  };
  struct Element {
    uint32_t name;  // offset in m_strBytes
    int32_t firstAttr = -1;
    int32_t firstElement = -1, nextElement = -1;
    int32_t lastChild = -1;  // the last child element, while the element is read
    // The first child node: none, a text (m_strText from textFrom, textLength characters)
    // or the element firstElement.
    uint8_t firstKind = 0;
    uint32_t textFrom = 0, textLength = 0;
  };
  enum { FIRST_NONE, FIRST_TEXT, FIRST_ELEMENT };
  std::string m_strBytes;
  std::wstring m_strText;
  std::vector<Attr> m_vAttr;
  std::vector<Element> m_vElement;  // the root first
};
// Reads markup into flat when it keeps to those shapes and every character of it is one
// TinyXML and the UTF-8 conversions treat plainly (no entity, comment, declaration,
// "control" element, surrogate or character beyond U+FFFF, byte-order mark, non-ASCII name;
// nothing but white space around the root; well inside the entry point's limits); false
// for anything else, which the document reader then reads.
bool ReadFlat(const wchar_t* markup, CFlat& flat);
// Reads the markup as UTF-8 into doc with white-space condensing off, through the bounded
// XML entry point: at most 1 MiB of UTF-8 (64 KiB for markup received from other players),
// read up to the element that would nest deeper than 64 levels or have more than 256
// attributes, as TinyXML reads it. Returns 1 when the document has a root element.
int Parse(TiXmlDocument& doc, const wchar_t* markup, bool received = false);
// Like C atoi, without overflow (clamped to the int range).
int ReadInt(const char* text);
// Like sscanf "%x": 1 and *out set when text has hex digits, else 0 and *out unchanged.
int ReadHex(const char* text, DWORD* out);
// 1 when name is not empty and an initial part of (or equal to) keyword.
int Prefix(const char* name, const char* keyword);
// UTF-8 text to wide.
std::wstring Wide(const char* utf8);
}  // namespace RXGUI_Markup
