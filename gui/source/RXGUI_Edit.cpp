// The edit box: pieces, the markup it shows, caret and selection, keys, mouse and clipboard.
#include "RXGUI_Edit.h"

#include <algorithm>
#include <cstring>

#include "RXGUI_Dialog.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Memory.h"
#include "tzp_text.h"

namespace {

// Input goes off when the edit's dialog hides.
void EditAcceptOff(CRXGUI_Control* pControl) {
  // This cast relies on the dialog passing edit controls here. The flag test keeps an edit that is
  // already off from posting EVENT_EDIT_UNACCEPT again.
  CRXGUI_Edit* edit = static_cast<CRXGUI_Edit*>(pControl);
  if (edit->m_bAccept) edit->Accept(0);
}

size_t Units(const std::wstring& text) { return tzp::Utf16Length(text.data(), text.size()); }

// The handle is kept in a DWORD, so it is widened to pointer size before it becomes an HWND.
HWND WindowOf(DWORD wnd) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(wnd)); }

// Puts a copy of the bytes on the clipboard as the format; the block is freed when the
// clipboard does not take it.
void PutOnClipboard(UINT format, const void* bytes, size_t size) {
  // SetClipboardData requires a movable block, so the bytes are copied into one while it is
  // locked, then it is unlocked before the hand-over.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
  if (!memory) return;
  void* p = GlobalLock(memory);
  if (!p) {
    GlobalFree(memory);
    return;
  }
  memcpy(p, bytes, size);
  GlobalUnlock(memory);
  // On success the system owns the block and it must not be freed here; on failure it is still
  // ours.
  if (!SetClipboardData(format, memory)) GlobalFree(memory);
}

}  // namespace

// The limit starts at the largest DWORD, which in practice means no limit. Input starts off, so
// keys and characters are ignored until Accept(1).
CRXGUI_Edit::CRXGUI_Edit()
    : m_eStyle(STYLE_ALL),
      m_dwLimit(0xFFFFFFFF),
      m_byFocus(0),
      m_dwCaret(0),
      m_nScrollX(0),
      m_nCaretX(0),
      m_bSelecting(0),
      m_bSelect(0),
      m_dwSelStart(0),
      m_dwSelEnd(0),
      m_bCaretShow(1),
      m_dBlink(0),
      m_bAccept(0),
      m_dwHighSurrogate(0) {
  m_dwType = CRXGUI_Dialog::msc_dwTypeEdit;
  // The pointer is shared by all edits and gets the same function every time, so setting it again
  // with each new edit changes nothing.
  CRXGUI_Dialog::ms_pfnEditAccept = EditAcceptOff;
}

CRXGUI_Edit::~CRXGUI_Edit() { Clear(); }

// The list of pieces is left empty rather than copied, because the nodes are allocated and freed
// by the edit that holds them.
CRXGUI_Edit::CRXGUI_Edit(const CRXGUI_Edit& other) : CRXGUI_Cooking(other) {
  m_dwHighSurrogate = 0;
  CopySettings(other);
}

CRXGUI_Edit& CRXGUI_Edit::operator=(const CRXGUI_Edit& other) {
  // Without this test, assigning an edit to itself would run Clear and lose its text.
  if (this == &other) return *this;
  // The old pieces are freed before the base and the settings are overwritten.
  Clear();
  CRXGUI_Cooking::operator=(other);
  CopySettings(other);
  return *this;
}

void CRXGUI_Edit::CopySettings(const CRXGUI_Edit& other) {
  m_eStyle = other.m_eStyle;
  m_dwLimit = other.m_dwLimit;
  m_byFocus = other.m_byFocus;
  m_vAllowChar = other.m_vAllowChar;
  m_bCaretShow = other.m_bCaretShow;
  m_dBlink = other.m_dBlink;
  // The input flag is copied directly, not through Accept, so the owner window gets no event for
  // it.
  m_bAccept = other.m_bAccept;
  // The copy holds no pieces: its text, caret, scroll and selection start empty.
  m_strString.clear();
  m_dwCaret = 0;
  m_nScrollX = 0;
  m_nCaretX = 0;
  m_bSelecting = 0;
  m_bSelect = 0;
  m_dwSelStart = 0;
  m_dwSelEnd = 0;
  m_dwHighSurrogate = 0;
}

CRXGUI_Edit* CRXGUI_Edit::NewEdit() { return RX_NEW(CRXGUI_Edit, 1); }

// ---------------------------------------------------------------- settings

void CRXGUI_Edit::SetStyle(STYLE style, int clear) {
  m_eStyle = style;
  if (clear) SetString(L"");
}

// Text already longer than a lowered limit stays. Later insertions are refused until the result
// fits: with 10 units held and a limit of 5, replacing 3 units by 1 gives 8 and is refused.
void CRXGUI_Edit::SetLimit(DWORD max, int clear) {
  m_dwLimit = max;
  if (clear) SetString(L"");
}

void CRXGUI_Edit::SetFocus(BYTE focus) { m_byFocus = focus; }

// The event is posted on every call, even when the state does not change. Since Scroll ends here,
// each edit or caret move posts EVENT_EDIT_ACCEPT again.
void CRXGUI_Edit::Accept(int on) {
  m_bAccept = on;
  if (on) {
    m_bCaretShow = 1;
    m_dBlink = 0;
  }
  PostEvent(on ? EVENT_EDIT_ACCEPT : EVENT_EDIT_UNACCEPT);
}

// Input ends when the edit is shown as well as when it is hidden; a click or an explicit Accept(1)
// must start it.
void CRXGUI_Edit::Show(int show) {
  CRXGUI_Cooking::Show(show);
  Accept(0);
}

bool CRXGUI_Edit::Accepts(DWORD c) const {
  switch (m_eStyle) {
    case STYLE_PASSWORD:
      return c <= 127;
    case STYLE_NUMBER:
    case STYLE_NUMBERPASSWORD:
      return c >= '0' && c <= '9';
    case STYLE_ALLOW:
      // With an empty list this style lets no typed character in.
      return std::find(m_vAllowChar.begin(), m_vAllowChar.end(), c) != m_vAllowChar.end();
    default:
      return true;
  }
}

// ---------------------------------------------------------------- pieces

CRXGUI_Edit::CAtom* CRXGUI_Edit::NewAtom(DWORD type, const std::wstring& text, const std::wstring& xml) {
  CAtom* a = RX_NEW(CAtom, 1);
  a->m_dwType = type;
  a->m_strText = text;
  a->m_strXML = xml;
  return a;
}

// The piece is unlinked before it is deleted, since its neighbours still point to it. A loop over
// the list must read m_pNext before calling this.
void CRXGUI_Edit::FreeAtom(CAtom* piece) {
  m_listAtom.Remove(piece);
  RX_DELETE(piece);
}

// A non-null `before` must be in the list, otherwise the new piece would not be placed at all. The
// cost grows with the number of pieces, because the list is emptied and refilled.
void CRXGUI_Edit::InsertBefore(CAtom* piece, CAtom* before) {
  if (!before) {
    m_listAtom.PushTail(piece);
    return;
  }
  // The list inserts at its ends only: rebuild the order around the new piece.
  CRXKernel_Vector<CAtom*> order;
  while (CAtom* a = m_listAtom.Head()) {
    m_listAtom.Remove(a);
    if (a == before) order.Append() = piece;
    order.Append() = a;
  }
  for (DWORD i = 0; i < order.Size(); ++i) m_listAtom.PushTail(order.Data()[i]);
}

std::wstring CRXGUI_Edit::GetString() {
  std::wstring out;
  for (CAtom* a = m_listAtom.Head(); a; a = a->m_pNext) out += a->m_strText;
  return out;
}

std::wstring CRXGUI_Edit::GetXML(int cdata) {
  std::wstring out;
  for (CAtom* a = m_listAtom.Head(); a; a = a->m_pNext) {
    // Links keep their own markup, while typed text goes through PlainText so that characters such
    // as "<" are not read as tags.
    if (cdata && a->m_dwType == CAtom::TYPE_TEXT)
      out += PlainText(a->m_strText);
    else
      out += a->m_strXML;
  }
  return out;
}

// A position on the border of two pieces belongs to the left one. With "ab" followed by the link
// "[Sword]", position 2 gives the text with offset 2, and 3 gives the link with offset 1. Offset 0
// therefore comes up just for position 0. An empty list gives null even for 0.
CRXGUI_Edit::CAtom* CRXGUI_Edit::QueryByPos(DWORD pos, DWORD& offset) {
  unsigned long long start = 0;
  for (CAtom* a = m_listAtom.Head(); a; a = a->m_pNext) {
    const unsigned long long end = start + a->m_strText.size();
    if (end >= pos) {
      offset = static_cast<DWORD>(pos - start);
      return a;
    }
    start = end;
  }
  return nullptr;
}

// The caret tells the direction of travel. For a link covering 2 to 9, Left from 9 asks for 8,
// which is below the caret, and gets 2; Right from 2 asks for 3 and gets 9.
DWORD CRXGUI_Edit::ChangePos(DWORD pos) {
  unsigned long long start = 0;
  for (CAtom* a = m_listAtom.Head(); a; a = a->m_pNext) {
    const unsigned long long end = start + a->m_strText.size();
    if (a->m_dwType == CAtom::TYPE_LINK && pos > start && pos < end)
      return static_cast<DWORD>(pos < m_dwCaret ? start : end);
    start = end;
  }
  return pos;
}

// Replaced text is credited before the limit is checked: 8 units held, 4 added and 3 selected make
// 9, which fits a limit of 10.
bool CRXGUI_Edit::Fits(const std::wstring& add, DWORD removedFrom, DWORD removedTo) {
  const std::wstring text = GetString();
  unsigned long long removed = 0;
  // The start is checked against the size because substr throws when it lies beyond the end.
  if (removedTo > removedFrom && removedFrom < text.size())
    removed = Units(text.substr(removedFrom, removedTo - removedFrom));
  const unsigned long long total = static_cast<unsigned long long>(Units(text)) + Units(add) - removed;
  return total <= m_dwLimit;
}

// The fit is checked before the selection is erased, so refused text leaves the content and
// selection untouched. An empty string still erases the selection, posts the change and starts
// input; null does nothing.
void CRXGUI_Edit::AddString(const wchar_t* text) {
  if (!text) return;
  const std::wstring add(text);
  const DWORD L = static_cast<DWORD>(add.size());
  if (m_bSelect) {
    if (!Fits(add, m_dwSelStart, m_dwSelEnd)) return;
    // Erase sets the caret itself except when it returns early, so the caret is first brought to
    // the start of the selection or left before it.
    m_dwCaret = std::min(m_dwCaret, m_dwSelStart);
    Erase(m_dwSelStart, m_dwSelEnd);
  } else if (!Fits(add, 0, 0)) {
    return;
  }

  if (L > 0) {
    DWORD offset = 0;
    CAtom* a = QueryByPos(m_dwCaret, offset);
    if (!a) {
      m_listAtom.PushTail(NewAtom(CAtom::TYPE_TEXT, add, add));
    } else if (a->m_dwType == CAtom::TYPE_TEXT) {
      a->m_strText.insert(offset, add);
      // Both strings of a text piece take the same insertion, because its markup form must stay
      // equal to its text.
      a->m_strXML.insert(offset, add);
    } else if (offset == a->m_strText.size()) {
      CAtom* next = a->m_pNext;
      // Text typed right after a link joins the text piece that follows, which keeps two text
      // pieces from standing side by side.
      if (next && next->m_dwType == CAtom::TYPE_TEXT) {
        next->m_strText.insert(0, add);
        next->m_strXML.insert(0, add);
      } else {
        InsertBefore(NewAtom(CAtom::TYPE_TEXT, add, add), next);
      }
    } else if (offset == 0) {
      InsertBefore(NewAtom(CAtom::TYPE_TEXT, add, add), a);
    } else {
      return;  // the caret inside a link: nothing goes in
    }
  }
  m_dwCaret += L;
  PostEvent(EVENT_EDIT_CHANGE);
  // Build must come before Scroll, which measures the caret on the newly laid-out line.
  Build();
  Scroll();
}

void CRXGUI_Edit::AddLink(const wchar_t* xml, const wchar_t* text) {
  // A link without text would take no position and could never be reached or removed.
  if (!xml || !text || !*text) return;
  const std::wstring plain(text);
  const DWORD L = static_cast<DWORD>(plain.size());
  if (m_bSelect) {
    if (!Fits(plain, m_dwSelStart, m_dwSelEnd)) return;
    m_dwCaret = std::min(m_dwCaret, m_dwSelStart);
    Erase(m_dwSelStart, m_dwSelEnd);
  } else if (!Fits(plain, 0, 0)) {
    return;
  }

  DWORD offset = 0;
  CAtom* a = QueryByPos(m_dwCaret, offset);
  // The link is allocated before its place is known, so the branch that cannot place it has to
  // delete it.
  CAtom* link = NewAtom(CAtom::TYPE_LINK, plain, xml);
  if (!a) {
    m_listAtom.PushTail(link);
  } else if (offset == 0) {
    InsertBefore(link, a);
  } else if (offset == a->m_strText.size()) {
    InsertBefore(link, a->m_pNext);
  } else if (a->m_dwType == CAtom::TYPE_TEXT) {
    // The text piece is split around the link: "abcd" at offset 2 becomes "ab", link, "cd".
    // Offsets 0 and full size were handled above, so neither half is empty.
    const std::wstring tail = a->m_strText.substr(offset);
    a->m_strText.erase(offset);
    a->m_strXML = a->m_strText;
    InsertBefore(link, a->m_pNext);
    InsertBefore(NewAtom(CAtom::TYPE_TEXT, tail, tail), link->m_pNext);
  } else {
    RX_DELETE(link);
    return;  // inside a link
  }
  m_dwCaret += L;
  PostEvent(EVENT_EDIT_CHANGE);
  Build();
  Scroll();
}

// The selection and the shown markup are left as they were, so callers follow with Build and
// Scroll. An equal from and to removes nothing and just places the caret.
void CRXGUI_Edit::Erase(DWORD from, DWORD to) {
  DWORD offFrom = 0, offTo = 0;
  CAtom* first = QueryByPos(from, offFrom);
  CAtom* last = QueryByPos(to, offTo);
  if (!first || !last || from > to) return;
  if (from != to) {
    // The range grows to cover a link it cuts into. For a link covering 2 to 9, Backspace at 9
    // asks for 8 to 9 and from drops to 2; Delete at 2 asks for 2 to 3 and to rises to 9. An
    // offset equal to the size means the range starts after that link.
    if (first->m_dwType == CAtom::TYPE_LINK && offFrom < first->m_strText.size()) from -= offFrom;
    if (last->m_dwType == CAtom::TYPE_LINK && offTo < last->m_strText.size())
      to += static_cast<DWORD>(last->m_strText.size()) - offTo;

    unsigned long long start = 0;
    for (CAtom* a = m_listAtom.Head(); a;) {
      CAtom* next = a->m_pNext;
      // The end is taken before the piece is cut, so start and end stay in the old positions that
      // from and to are given in.
      const unsigned long long end = start + a->m_strText.size();
      if (end > from && start < to) {
        if (a->m_dwType == CAtom::TYPE_LINK) {
          FreeAtom(a);
        } else {
          // The range is clipped to this piece and made relative to it: from 1 to 3 in "abcd"
          // starting at 0 leaves "ad".
          const size_t cutFrom = static_cast<size_t>(std::max<unsigned long long>(from, start) - start);
          const size_t cutTo = static_cast<size_t>(std::min<unsigned long long>(to, end) - start);
          a->m_strText.erase(cutFrom, cutTo - cutFrom);
          a->m_strXML = a->m_strText;
          // An empty piece would hold no position, so it is dropped.
          if (a->m_strText.empty()) FreeAtom(a);
        }
      }
      start = end;
      a = next;
    }
    // Text pieces that became neighbours are one piece.
    for (CAtom* a = m_listAtom.Head(); a && a->m_pNext;) {
      CAtom* next = a->m_pNext;
      if (a->m_dwType == CAtom::TYPE_TEXT && next->m_dwType == CAtom::TYPE_TEXT) {
        a->m_strText += next->m_strText;
        a->m_strXML = a->m_strText;
        FreeAtom(next);
      } else {
        a = next;
      }
    }
  }
  // A start that was moved back to the front of a link also moves the caret there.
  m_dwCaret = from;
}

// No event is posted and the input state stays as it is, which lets Build call this for an empty
// text while the user is typing.
void CRXGUI_Edit::Clear() {
  CRXGUI_Cooking::Release();
  m_strString.clear();
  m_dwCaret = 0;
  m_nScrollX = 0;
  m_nCaretX = 0;
  while (CAtom* a = m_listAtom.Head()) FreeAtom(a);
  CancelSelect();
}

void CRXGUI_Edit::SetString(const wchar_t* text) {
  Clear();
  AddString(text);
}

void CRXGUI_Edit::Build() {
  m_strString = GetString();
  if (m_strString.empty()) {
    Clear();
  } else {
    std::wstring markup = L"<Root><div Algin = Left><char>";
    // One asterisk stands for each character, so element indexes on the line still match text
    // positions. Caret measuring and mouse hits depend on that match.
    if (m_eStyle == STYLE_PASSWORD || m_eStyle == STYLE_NUMBERPASSWORD)
      markup.append(m_strString.size(), L'*');
    else
      markup += GetXML(1);
    markup += L"</char></Root>";
    CRXGUI_Cooking::SetXML(markup.c_str(), 0, 0, 0);
  }
  // The old selection ends refer to the text before the change. Callers that replace a selection
  // must therefore erase it before calling Build.
  CancelSelect();
}

// The view moves no further than the caret needs. With width 100 and scroll 0, a caret at 130 sets
// the scroll to 30 and stands at the right edge; moving it back to 20 sets the scroll to 20.
void CRXGUI_Edit::Scroll() {
  if (m_listAtom.Head()) {
    CRXGUI_Cooking_Line* line = FirstLine();
    m_nCaretX = line ? static_cast<int>(line->GetWidth(0, m_dwCaret)) : 0;
    // The signed 64-bit width keeps the comparisons with the int scroll and caret values signed.
    const long long width = Width();
    if (m_nCaretX < m_nScrollX)
      m_nScrollX = m_nCaretX;
    else if (width + m_nScrollX < m_nCaretX)
      m_nScrollX = static_cast<int>(m_nCaretX - width);
    SetClip(m_nScrollX, 0, Width(), Height());
  } else {
    m_nScrollX = 0;
    m_nCaretX = 0;
  }
  Accept(1);
}

// ---------------------------------------------------------------- positions and selection

DWORD CRXGUI_Edit::FirstLineCount() {
  CRXGUI_Cooking_Line* line = FirstLine();
  return line ? line->m_vElement.Size() : 0;
}

// An element scrolled out of view has an empty source rectangle. Element types other than
// characters and controls, such as the line end, count as not visible.
bool CRXGUI_Edit::Visible(CRXGUI_Cooking_Element* e) {
  if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) {
    const CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
    return c->m_rcSrc.width != 0 && c->m_rcSrc.height != 0;
  }
  if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) {
    const CRXGUI_Control* c = static_cast<CRXGUI_Cooking_Control*>(e)->m_pControl;
    return c && c->m_bShow;
  }
  return false;
}

// The index of an element on the line serves as its text position, so hidden elements are counted
// as well. A point that hits no visible character gives the position after the last one.
DWORD CRXGUI_Edit::GetCharPos(POINT point) {
  CRXGUI_Cooking_Line* line = FirstLine();
  if (!line) return 0;
  DWORD count = 0;
  const long long top = m_nY, bottom = static_cast<long long>(m_nY) + Height();
  for (DWORD i = 0; i < line->m_vElement.Size(); ++i) {
    CRXGUI_Cooking_Element* e = line->m_vElement.Data()[i];
    if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_LINEEND) continue;
    if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR && Visible(e)) {
      const CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
      const long long left = static_cast<long long>(m_nX) + c->m_ptDraw.x - c->m_pChar->m_Left;
      const long long advance = c->m_pChar->m_Advance;
      // The half of the cell decides the side: with left 10 and advance 8, x = 13 gives the
      // position before the character and x = 14 the one after it.
      if (point.x >= left && point.x < left + advance && point.y >= top && point.y < bottom)
        return point.x < left + advance / 2 ? count : count + 1;
    }
    ++count;
  }
  return count;
}

void CRXGUI_Edit::SetSelect(DWORD from, DWORD to) {
  // An empty range selects nothing: it would swallow the next Backspace or Delete.
  if (from < to && from < FirstLineCount() && to <= FirstLineCount()) {
    m_dwSelStart = ChangePos(from);
    m_dwSelEnd = ChangePos(to);
    // Both ends can move to the same side of one link. With the caret at 0 and a link covering 2
    // to 9, a range of 3 to 5 becomes 9 to 9, which is cancelled.
    m_bSelect = m_dwSelStart < m_dwSelEnd ? 1 : 0;
    if (!m_bSelect) CancelSelect();
  } else {
    CancelSelect();
  }
}

void CRXGUI_Edit::CancelSelect() {
  m_bSelect = 0;
  m_dwSelStart = 0;
  m_dwSelEnd = 0;
}

int CRXGUI_Edit::DrawSelectLine() {
  CRXGUI_Cooking_Line* line = FirstLine();
  if (!line) return 0;
  const DWORD count = line->m_vElement.Size();
  // Both ends must be below the element count, which includes the line-end element when there is
  // one. Otherwise 0 is returned and Draw cancels the selection.
  if (m_dwSelStart >= count || m_dwSelEnd >= count) return 0;
  DWORD first = 0, visible = 0;
  // The first visible element gives the left edge and the number of visible ones the width, so the
  // bar covers just the part inside the view.
  for (DWORD i = m_dwSelStart; i < m_dwSelEnd; ++i) {
    if (!Visible(line->m_vElement.Data()[i])) continue;
    if (visible == 0) first = i;
    ++visible;
  }
  if (visible == 0) return 0;
  CRXGUI_Cooking_Element* e = line->m_vElement.Data()[first];
  int drawX = 0;
  if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR)
    drawX = static_cast<CRXGUI_Cooking_Char*>(e)->m_ptDraw.x;
  else
    drawX = static_cast<CRXGUI_Cooking_Control*>(e)->m_pControl->m_nX;
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
    sprites->Draw(nullptr, 0, 0, 0, 0, m_nX + drawX, m_nY, line->GetWidth(first, first + visible), Height(), 0.0f, 0, 0,
                  255, CRXGraphics_SpriteMgr::DRAWOP_OPAQUE, CRXGraphics_SpriteMgr::FILTER_POINT,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, 128, 0);
  return 1;
}

// ---------------------------------------------------------------- drawing

void CRXGUI_Edit::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  // The bar is drawn before the text so that the text appears over it. A selection with nothing in
  // view is dropped here, not merely left undrawn.
  if (m_bSelect && !DrawSelectLine()) CancelSelect();
  CRXGUI_Cooking::Draw(seconds, debug, pCache);
  if (!m_bAccept) return;
  m_dBlink += seconds;
  // The caret changes between shown and hidden each time more than half a second has been added
  // up.
  if (m_dBlink > 0.5) {
    m_bCaretShow = !m_bCaretShow;
    m_dBlink = 0;
  }
  if (!m_bCaretShow) return;
  const DWORD h = Height();
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
    sprites->Draw(nullptr, 0, 0, 0, 0, m_nX + m_nCaretX - m_nScrollX, m_nY + 2, 2, h >= 2 ? h - 2 : 0, 0.0f, 255, 255,
                  255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, 128, 0);
}

// ---------------------------------------------------------------- keyboard

int CRXGUI_Edit::OnKeyDown(DWORD key, long /*data*/) {
  if (!m_bShow || !m_bAccept) return 0;
  const DWORD N = static_cast<DWORD>(GetString().size());
  switch (key) {
    case VK_BACK:
      if (m_bSelect) {
        m_dwCaret = std::min(m_dwCaret, m_dwSelStart);
        Erase(m_dwSelStart, m_dwSelEnd);
      } else if (m_dwCaret == 0) {
        return 1;
      } else {
        // One position is asked for; Erase widens it to the whole link when the caret stands
        // behind one.
        Erase(m_dwCaret - 1, m_dwCaret);
      }
      Build();
      Scroll();
      PostEvent(EVENT_EDIT_CHANGE);
      break;
    case VK_DELETE:
      if (!FirstLine()) return 1;
      if (m_bSelect) {
        m_dwCaret = std::min(m_dwCaret, m_dwSelStart);
        Erase(m_dwSelStart, m_dwSelEnd);
      } else if (m_dwCaret >= N) {
        return 1;
      } else {
        Erase(m_dwCaret, m_dwCaret + 1);
      }
      Build();
      Scroll();
      PostEvent(EVENT_EDIT_CHANGE);
      break;
    case VK_RETURN:
      PostEvent(EVENT_EDIT_ENTER);
      break;
    case VK_ESCAPE:
      PostEvent(EVENT_EDIT_ESC);
      break;
    case VK_HOME:
      if (m_dwCaret == 0) return 1;
      m_dwCaret = ChangePos(0);
      Scroll();
      break;
    case VK_END:
      if (!FirstLine() || m_dwCaret >= N) return 1;
      m_dwCaret = ChangePos(N);
      Scroll();
      break;
    case VK_LEFT:
      if (m_dwCaret == 0) return 1;
      // ChangePos compares with the caret, so it must run while m_dwCaret still holds the old
      // position.
      m_dwCaret = ChangePos(m_dwCaret - 1);
      Scroll();
      break;
    case VK_RIGHT:
      if (!FirstLine() || m_dwCaret >= N) return 1;
      m_dwCaret = ChangePos(m_dwCaret + 1);
      Scroll();
      break;
    case VK_UP:
    case VK_DOWN:
      break;
    default:
      // Keys whose characters come with OnChar are kept from the game's hot keys.
      if (key == VK_SPACE || (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == VK_OEM_PLUS ||
          key == VK_OEM_MINUS)
        return 1;
      return 0;
  }
  // Keys that leave the switch with break also end the selection, including Enter, Esc, Up and
  // Down.
  CancelSelect();
  return 1;
}

// Releases are claimed during input just as presses are.
int CRXGUI_Edit::OnKeyUp(DWORD /*key*/, long /*data*/) { return m_bShow && m_bAccept ? 1 : 0; }

void CRXGUI_Edit::OnChar(DWORD character, long /*data*/) {
  if (!m_bShow || !m_bAccept) return;
  // A character beyond the BMP arrives as two units: the high one waits for the low one.
  if (character >= 0xD800 && character <= 0xDBFF) {
    m_dwHighSurrogate = character;
    return;
  }
  if (character >= 0xDC00 && character <= 0xDFFF) {
    // A low half with no high half waiting is dropped.
    if (m_dwHighSurrogate == 0) return;
    // Each half carries ten bits: D83D and DE00 give 10000 + F400 + 200 = 1F600, all in
    // hexadecimal.
    character = 0x10000 + ((m_dwHighSurrogate - 0xD800) << 10) + (character - 0xDC00);
  }
  // Any other character also discards a waiting high half, so it cannot pair with a later low one.
  m_dwHighSurrogate = 0;

  switch (character) {
    case 1:  // Ctrl+A
      if (m_listAtom.Head()) SetSelect(0, static_cast<DWORD>(GetString().size()));
      Copy();
      break;
    case 3:  // Ctrl+C
      Copy();
      break;
    case 22:  // Ctrl+V
      Paste();
      break;
    // Backspace, Tab, Enter and Esc also arrive as characters. They are dropped here because the
    // unrestricted and password styles would otherwise insert them as text.
    case 8:
    case 9:
    case 13:
    case 27:
      break;
    default:
      if (Accepts(character)) {
        const wchar_t text[2] = {static_cast<wchar_t>(character), 0};
        AddString(text);
      }
      break;
  }
}

// ---------------------------------------------------------------- clipboard

void CRXGUI_Edit::Copy() {
  // What a password edit holds never leaves it.
  if (m_eStyle == STYLE_PASSWORD || m_eStyle == STYLE_NUMBERPASSWORD) return;
  if (!OpenClipboard(WindowOf(m_dwWnd))) return;
  const std::wstring text = GetString();
  // The clipboard is emptied inside this branch, so copying without a selection keeps what it
  // held.
  if (m_bSelect && m_dwSelStart < m_dwSelEnd && m_dwSelStart < text.size()) {
    // A selected link is copied as its plain text; its markup is not put on the clipboard.
    const std::wstring part = text.substr(m_dwSelStart, m_dwSelEnd - m_dwSelStart);
    if (EmptyClipboard()) {
      // The extra character is the terminating zero that the clipboard text formats require.
      PutOnClipboard(CF_UNICODETEXT, part.c_str(), (part.size() + 1) * sizeof(wchar_t));
      std::string ansi;
      // The first call has no buffer and returns the number of bytes needed; the second fills a
      // buffer of that size. An empty input is skipped because the function fails for length 0.
      const int n = part.empty() ? 0
                                 : WideCharToMultiByte(CP_ACP, 0, part.data(), static_cast<int>(part.size()), nullptr,
                                                       0, nullptr, nullptr);
      if (n > 0) {
        ansi.resize(static_cast<size_t>(n));
        WideCharToMultiByte(CP_ACP, 0, part.data(), static_cast<int>(part.size()), &ansi[0], n, nullptr, nullptr);
      }
      PutOnClipboard(CF_TEXT, ansi.c_str(), ansi.size() + 1);
    }
  }
  CloseClipboard();
}

void CRXGUI_Edit::Paste() {
  if (!OpenClipboard(WindowOf(m_dwWnd))) return;
  std::wstring text;
  bool any = false;
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(memory))) {
      // The block's size bounds the search for the terminating zero, so a block without one is not
      // read past its end.
      const size_t count = GlobalSize(memory) / sizeof(wchar_t);
      size_t n = 0;
      while (n < count && p[n] != 0) ++n;
      text.assign(p, n);
      // Present but empty text is still passed on, and AddString then removes the selection.
      any = true;
      GlobalUnlock(memory);
    }
  }
  // The text is already copied, so the clipboard is released before the edit changes and posts its
  // events.
  CloseClipboard();
  if (any) AddString(text.c_str());
}

// ---------------------------------------------------------------- mouse

int CRXGUI_Edit::OnLButtonDown(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  int taken = CRXGUI_Cooking::OnLButtonDown(wParam, lParam);
  const int x = PosX(lParam), y = PosY(lParam);
  if (!taken) {
    // Signed 64-bit sizes keep the test right for an edit placed at negative coordinates.
    const long long w = Width(), h = Height();
    taken = x >= m_nX && x < m_nX + w && y >= m_nY && y < m_nY + h ? 1 : 0;
  }
  if (m_byFocus == 0 || taken) Accept(taken);
  if (taken) {
    CancelSelect();
    if (FirstLine()) {
      const DWORD p = GetCharPos(POINT{x, y});
      // A click in the middle of a link leaves the caret where it was and starts no drag.
      if (ChangePos(p) == p) {
        m_dwCaret = p;
        // The caret's x is measured without calling Scroll, so the view does not shift under the
        // mouse.
        m_nCaretX = static_cast<int>(FirstLine()->GetWidth(0, p));
        m_bSelecting = 1;
      }
    }
  }
  return taken;
}

int CRXGUI_Edit::OnMouseMove(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  int taken = CRXGUI_Cooking::OnMouseMove(wParam, lParam);
  if (!taken) taken = HitTest(lParam) ? 1 : 0;
  if (taken && FirstLine() && m_bSelecting) {
    const DWORD p = GetCharPos(POINT{PosX(lParam), PosY(lParam)});
    // The caret stays at the pressed position as the fixed end of the drag, and the mouse gives
    // the other end. Returning to that position makes the range empty and cancels the selection.
    SetSelect(std::min(p, m_dwCaret), std::max(p, m_dwCaret));
  }
  return taken;
}

int CRXGUI_Edit::OnLButtonUp(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  // Releasing the button ends the drag but keeps the selection for copying or replacing.
  m_bSelecting = 0;
  return CRXGUI_Cooking::OnLButtonUp(wParam, lParam);
}
