#pragma once
// The one-line text input (control type 11): chat input, names, amounts, passwords.
//
// The content is a list of pieces, plain text and links (an item link in a chat line is one
// piece). Positions (caret, selection) count the characters of the pieces' plain text from
// 0 to N; a link is atomic, so no caret or selection end lies strictly inside one. The edit
// shows its content by generating markup for the rich text it derives from, scrolled across
// so that the caret stays visible; it works on the first laid-out line only, so its wrap
// width (SetDefault) must exceed any text it holds, and SetClip sets its visible size.
//
// Input: typed characters arrive with OnChar as the window's WM_CHAR delivers them, one
// UTF-16 unit at a time (a character beyond the BMP as a surrogate pair, joined here); keys
// with OnKeyDown. Styles filter what may be typed; pasting and AddString are not filtered.
// The limit counts UTF-16 units, as the text fields of the server's messages do; text that
// does not fit is refused whole.
//
// Clipboard: Ctrl+C (and Ctrl+A) put the selection on the clipboard as CF_UNICODETEXT and
// CF_TEXT; the password styles (1 and 3) never copy. Ctrl+V inserts CF_UNICODETEXT.
//
// Events (WM_COMMAND to the owner window, none without one): 1601 Enter, 1602 Esc, 1603 the
// text changed, 1604 input started (Accept(1)), 1605 input ended (Accept(0)).
// Game (window) thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Cooking.h"
#include "RXKernel_List.h"

class CRXGUI_Edit : public CRXGUI_Cooking {
public:
  // What typing may enter and how the text shows. Other values behave as STYLE_ALL.
  enum STYLE : int {
    STYLE_ALL = 0,           // every character
    STYLE_PASSWORD = 1,      // codes up to 127, shown as asterisks
    STYLE_NUMBER = 2,        // digits
    STYLE_NUMBERPASSWORD = 3,// digits, shown as asterisks
    STYLE_ALLOW = 4,         // the codes in m_vAllowChar
  };

  // One piece of the content.
  class CAtom : public CRXKernel_List_Node<CAtom> {
  public:
    enum TYPE : DWORD { TYPE_TEXT = 1, TYPE_LINK = 2 };
    CAtom() : m_dwType(TYPE_TEXT) {}

    DWORD m_dwType;
    std::wstring m_strText;  // the plain text; positions count these characters
    std::wstring m_strXML;   // the markup form (the text itself for a text piece)
  };

  CRXGUI_Edit();
  // Clear, then the members, then the base.
  virtual ~CRXGUI_Edit();
  // Copies the settings; the copy holds no pieces (and the cooking part no lines).
  CRXGUI_Edit(const CRXGUI_Edit& other);
  CRXGUI_Edit& operator=(const CRXGUI_Edit& other);

  static CRXGUI_Edit* NewEdit();

  // --- virtual operations
  virtual void Show(int show) override;
  virtual int OnMouseMove(DWORD wParam, long lParam) override;
  virtual int OnLButtonDown(DWORD wParam, long lParam) override;
  virtual int OnLButtonUp(DWORD wParam, long lParam) override;
  virtual void OnChar(DWORD character, long data) override;
  virtual int OnKeyDown(DWORD key, long data) override;
  virtual int OnKeyUp(DWORD key, long data) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // --- settings
  // Sets the style; a non-zero clear empties the text.
  void SetStyle(STYLE style, int clear);
  // Sets the limit (UTF-16 units); a non-zero clear empties the text.
  void SetLimit(DWORD max, int clear);
  // When non-zero, a click outside the edit does not end input.
  void SetFocus(BYTE focus);
  using CRXGUI_Control::SetFocus;
  // Input on (caret shown from the start of its blink, 1604) or off (1605).
  void Accept(int on);

  // --- content
  // Clear, then AddString (which posts 1603 and starts input, even for an empty text).
  void SetString(const wchar_t* text);
  // Inserts plain text at the caret (replacing the selection).
  void AddString(const wchar_t* text);
  // Inserts a link at the caret: xml is its markup, text its plain text.
  void AddLink(const wchar_t* xml, const wchar_t* text);
  // Removes the text [from, to); a link touched is removed whole. Posts nothing.
  void Erase(DWORD from, DWORD to);
  // Empties everything: the rich text, the pieces, caret, scroll and selection.
  void Clear();
  // The plain text of all pieces.
  std::wstring GetString();
  // The markup of all pieces; with cdata, each text piece quoted as CDATA (a "]]>" in it
  // split so that it cannot end the section), which is the form for sending a chat line.
  std::wstring GetXML(int cdata);
  // Regenerates the shown markup and cancels the selection.
  void Build();
  // Keeps the caret in view; ends with Accept(1).
  void Scroll();

  // --- positions
  // The first piece whose end is at least pos, with offset = pos - its start; null when pos
  // is beyond the text.
  CAtom* QueryByPos(DWORD pos, DWORD& offset);
  // pos, moved out of a link it lies strictly inside: to the link's start when pos is
  // before the caret, else to its end.
  DWORD ChangePos(DWORD pos);
  // The caret position for a screen point.
  DWORD GetCharPos(POINT point);
  void SetSelect(DWORD from, DWORD to);
  void CancelSelect();
  // Draws the selection; 0 when nothing of it is visible.
  int DrawSelectLine();

  STYLE m_eStyle;
  DWORD m_dwLimit;
  BYTE m_byFocus;
  std::wstring m_strString;
  DWORD m_dwCaret;
  int m_nScrollX;
  int m_nCaretX;
  int m_bSelecting;
  int m_bSelect;
  DWORD m_dwSelStart;
  DWORD m_dwSelEnd;
  int m_bCaretShow;
  double m_dBlink;
  int m_bAccept;
  CRXKernel_List<CAtom> m_listAtom;
  std::vector<DWORD> m_vAllowChar;

protected:
  // Whether typing may enter the character in the current style.
  bool Accepts(DWORD character) const;
  // Whether the text with `add` more characters and `removed` fewer fits the limit.
  bool Fits(const std::wstring& add, DWORD removedFrom, DWORD removedTo);
  // Inserts a new piece before `before` (null: at the end).
  void InsertBefore(CAtom* piece, CAtom* before);
  CAtom* NewAtom(DWORD type, const std::wstring& text, const std::wstring& xml);
  void FreeAtom(CAtom* piece);
  // Copies the selection to the clipboard (both text formats); nothing in password styles.
  void Copy();
  void Paste();
  // The first line, or null.
  CRXGUI_Cooking_Line* FirstLine() { return m_Lines.Head(); }
  // The number of elements of the first line (0 without lines).
  DWORD FirstLineCount();
  // A character element's cell is drawn (its clipped image is not empty).
  static bool Visible(CRXGUI_Cooking_Element* e);

  // The high half of a surrogate pair waiting for its low half (0 when none).
  DWORD m_dwHighSurrogate;

private:
  void CopySettings(const CRXGUI_Edit& other);
};
