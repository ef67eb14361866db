// Rich text: the view window, re-wrapping, drawing and the mouse with its links.
#include <algorithm>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGraphics_FontMgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_Memory.h"

namespace {

// Rectangles in 64-bit so that far-off content never overflows.
struct CBox {
  // The right and bottom edges are exclusive. Intersect can return an inverted box, so Empty() has
  // to be tested before a width or height is used.
  long long left, top, right, bottom;
  long long Width() const { return right - left; }
  long long Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
};

CBox Box(const RECT& r) { return CBox{r.left, r.top, r.right, r.bottom}; }

// Boxes that do not meet give right <= left or bottom <= top instead of a zero box: 0..10 with
// 20..30 gives 20..10, which Empty() reports.
CBox Intersect(const CBox& a, const CBox& b) {
  return CBox{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// With right and bottom excluded, two rectangles that share an edge never both claim the same
// pixel.
bool In(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Saturates instead of wrapping, so content far outside the view stays on its own side of it. The
// lower limit is written as a subtraction because the literal 0x80000000 would be unsigned.
LONG Clamp32(long long v) {
  if (v > 0x7FFFFFFF) return 0x7FFFFFFF;
  if (v < -0x7FFFFFFF - 1) return -0x7FFFFFFF - 1;
  return static_cast<LONG>(v);
}

}  // namespace

// Widened before subtracting: from -2147483648 to 2147483647 the width is 4294967295, which fits a
// DWORD but not a LONG.
DWORD CRXGUI_Cooking::Width() { return static_cast<DWORD>(m_rcView.right - static_cast<long long>(m_rcView.left)); }

DWORD CRXGUI_Cooking::Height() { return static_cast<DWORD>(m_rcView.bottom - static_cast<long long>(m_rcView.top)); }

// Places the view on the content and lays out every line against it. Visible glyph parts,
// underlines and control positions are stored for Draw, and link rectangles for the mouse
// handlers, all relative to the view's top left. ReBuild empties the link lists, so links can be
// hit again only after this has run.
void CRXGUI_Cooking::SetClip(int left, int top, DWORD width, DWORD height) {
  m_rcView = RECT{left, top, Clamp32(static_cast<long long>(left) + width), Clamp32(static_cast<long long>(top) + height)};
  m_rcClip.right = static_cast<LONG>(width);
  m_rcClip.bottom = static_cast<LONG>(height);
  const CBox view = Box(m_rcView);

  long long y = 0;
  for (CRXGUI_Cooking_Line* line = m_Lines.Head(); line; line = line->m_pNext) {
    line->m_vLink.Resize(0);
    const long long lineHeight = line->SignedHeight();
    long long x = line->m_nStartX;
    bool open = false;
    CRXGUI_Cooking_Line::Clink run;
    long long runLeft = 0, runRight = 0;
    // Stores the open run as one link rectangle: horizontally the clipped run, vertically the full
    // line height. It does nothing when no run is open, so it can be called at any boundary.
    auto close = [&]() {
      if (!open) return;
      CRXGUI_Cooking_Line::Clink& link = line->m_vLink.Append();
      link.dwID = run.dwID;
      link.rc = RECT{Clamp32(runLeft), Clamp32(y - view.top), Clamp32(runRight), Clamp32(y - view.top + lineHeight)};
      link.strData = run.strData;
      open = false;
    };

    for (DWORD i = 0; i < line->m_vElement.Size(); ++i) {
      CRXGUI_Cooking_Element* e = line->m_vElement.Data()[i];
      if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) {
        CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
        const CRXGraphics_Font_Char* g = c->m_pChar;
        const long long a = g->m_Advance;
        // m_Top is the glyph's rise above the baseline: with y 40, baseline 16 and m_Top 12 the
        // glyph starts at 44.
        const long long gtop = y + static_cast<long long>(line->m_dwBaseLine) - g->m_Top;
        const CBox G{x + g->m_Left, gtop, x + g->m_Left + g->m_Width, gtop + static_cast<long long>(g->m_Height) - 2};
        const CBox I = Intersect(G, view);
        if (!I.Empty()) {
          // Whatever the view cuts off on the left or top is skipped in the texture too. With the
          // glyph at 7..17, the view starting at 10 and m_X 100, the source starts at 103 and is 7
          // wide.
          c->m_rcSrc = {static_cast<DWORD>(g->m_X + (I.left - G.left)), static_cast<DWORD>(g->m_Y + (I.top - G.top)),
                        static_cast<DWORD>(I.Width()), static_cast<DWORD>(I.Height())};
          c->m_ptDraw = POINT{Clamp32(I.left - view.left), Clamp32(I.top - view.top)};
        } else {
          // A zero size is Draw's sign to skip the glyph; without it the rectangle of an earlier
          // view would still be drawn.
          c->m_rcSrc.width = 0;
          c->m_rcSrc.height = 0;
        }

        // Links are hit by the advance box over the whole line height, not by the glyph's image,
        // so spaces and the gaps between letters belong to the link.
        const CBox J = Intersect(CBox{x, y, x + a, y + lineHeight}, view);
        if (!J.Empty()) {
          const bool data = !c->m_strData.empty();
          // Neighbouring characters with the same click id share one rectangle. Their boxes touch,
          // so adding the clipped width moves the right edge: 20..28 followed by a box 7 wide
          // becomes 20..35.
          if (data && open && c->m_dwClickID == run.dwID) {
            runRight += J.Width();
          } else {
            // Plain text or another click id ends the run; a new one starts only if this character
            // carries link data.
            close();
            if (data) {
              open = true;
              run.dwID = c->m_dwClickID;
              run.strData = c->m_strData;
              runLeft = J.left - view.left;
              runRight = J.right - view.left;
            }
          }
        }

        // The underline is one pixel high, 4 below the baseline, and spans the advance so that it
        // joins up between letters. With y 40 and baseline 16 it lies at 60. Width 0 marks it as
        // outside the view.
        if (c->m_vStyle[CRXGUI_Cooking_Char::STYLE_UNDERLINE]) {
          const long long uy = y + static_cast<long long>(line->m_dwBaseLine) + 4;
          const CBox K = Intersect(CBox{x, uy, x + a, uy + 1}, view);
          if (!K.Empty())
            c->m_rcUnderLine = {Clamp32(K.left - view.left), Clamp32(K.top - view.top), Clamp32(K.Width()), 1};
          else
            c->m_rcUnderLine.width = 0;
        }
        x += a;
      } else if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) {
        CRXGUI_Cooking_Control* ce = static_cast<CRXGUI_Cooking_Control*>(e);
        CRXGUI_Control* c = ce->m_pControl;
        const long long H = c->Height();
        const long long cw = c->Width();
        const long long o = ce->m_nOffsetX;
        // Controls stand on the bottom of the line: a control 16 high in a line of 24 starts 8
        // below the line's top.
        const long long top = y + lineHeight - H;
        c->SetPos(Clamp32(x + o - view.left), Clamp32(top - view.top));
        const CBox R{x + o, top, x + o + cw, top + H};
        const CBox I = Intersect(R, view);
        if (!I.Empty()) {
          // The clip is in the control's own coordinates. A control at 90..110 under a view that
          // starts at 100 gets clip top 10 and height 10.
          c->SetClip(Clamp32(I.left - R.left), Clamp32(I.top - R.top), static_cast<DWORD>(I.Width()),
                     static_cast<DWORD>(I.Height()));
          c->Show(1);
        } else {
          // A control wholly outside the view is hidden and keeps its last clip until it comes
          // back into view.
          c->Show(0);
        }
        // The offset counts towards the advance, as it does in ReBuild; otherwise wrapping and
        // placement would disagree.
        x += cw + o;
      }
    }
    // A run never continues on the next line, so a wrapped link gets a rectangle on each line it
    // touches.
    close();
    y += lineHeight;
  }
}

// Re-wraps the content to a new width. The elements are gathered in order, all lines are emptied,
// and the elements are dealt out again over the existing lines, with new lines added when those
// run out and empty ones deleted at the end. The elements themselves are neither copied nor
// destroyed.
void CRXGUI_Cooking::ReBuild(DWORD width, DWORD /*ignored*/) {
  const DWORD W = width;
  m_dwWidth = W;
  m_dwHeight = 0;

  CRXKernel_Vector<CRXGUI_Cooking_Element*> all;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext) {
    // The pointers have to be gathered before Resize(0) drops them from the line.
    for (DWORD i = 0; i < l->m_vElement.Size(); ++i) all.Append() = l->m_vElement.Data()[i];
    l->m_dwHeight = 0;
    l->m_dwBaseLine = 0;
    l->m_vElement.Resize(0);
    l->m_vControl.Resize(0);
    l->m_vLink.Resize(0);
  }

  CRXGUI_Cooking_Line* L = m_Lines.Head();
  if (!L) return;
  DWORD x = 0;
  // Existing lines are reused before new ones are made; a new line takes over the alignment of the
  // line before it.
  auto next = [&](CRXGUI_Cooking_Line* from) {
    CRXGUI_Cooking_Line* n = from->m_pNext;
    if (!n) {
      n = NewLine(from->m_dwAlign);
      m_Lines.PushTail(n);
    }
    return n;
  };
  // Format gets the line once its elements and height are complete, so it has to come before L
  // moves on.
  auto moveOn = [&]() {
    L->Format(W);
    L = next(L);
    x = 0;
  };

  for (DWORD i = 0; i < all.Size(); ++i) {
    CRXGUI_Cooking_Element* e = all.Data()[i];
    if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) {
      CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
      const DWORD a = static_cast<DWORD>(c->m_pChar->m_Advance);
      // An exact fit stays: with W 100 and x 92 an advance of 8 fits and 9 wraps. A character
      // wider than W still gets placed, alone on the next line; the line left empty is deleted
      // below.
      if (x + a > W) moveOn();
      L->m_vElement.Append() = e;
      if (c->m_dwLineHeight > L->m_dwHeight) L->m_dwHeight = c->m_dwLineHeight;
      x += a;
    } else if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) {
      CRXGUI_Cooking_Control* ce = static_cast<CRXGUI_Cooking_Control*>(e);
      const DWORD w = ce->m_pControl->Width() + static_cast<DWORD>(ce->m_nOffsetX);
      if (x + w > W) moveOn();
      // A control goes into both lists: m_vElement keeps its place among the text for layout and
      // drawing, m_vControl is what the mouse handlers walk.
      L->m_vControl.Append() = ce;
      L->m_vElement.Append() = e;
      const DWORD h = ce->m_pControl->Height();
      if (h > L->m_dwHeight) L->m_dwHeight = h;
      x += w;
    } else {
      CRXGUI_Cooking_LineEnd* end = static_cast<CRXGUI_Cooking_LineEnd*>(e);
      // A gap gets a line of its own: the current line is finished, the next holds only this
      // element with the gap as its height, and text resumes on the one after.
      if (end->m_nGap != 0) {
        L->Format(W);
        L = next(L);
        L->m_vElement.Append() = e;
        L->m_dwHeight = static_cast<DWORD>(end->m_nGap);
        moveOn();
      } else {
        // The line end stays in its line. That keeps a blank line from being deleted below and
        // lets the next ReBuild find the break again.
        L->m_vElement.Append() = e;
        moveOn();
      }
    }
  }

  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l;) {
    // The successor is read first, because l may be deleted.
    CRXGUI_Cooking_Line* n = l->m_pNext;
    if (l->m_vElement.Size() == 0) {
      m_Lines.Remove(l);
      RX_DELETE(l);
    }
    l = n;
  }
  UpdateHeight();
}

// Draws with the rectangles SetClip stored and does no clipping of its own; the widget's position
// is added here, so moving the widget needs no new layout.
void CRXGUI_Cooking::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  typedef CRXGraphics_SpriteMgr SM;
  // Colours are packed with alpha in the top byte: 0x80FF4000 is alpha 128, red 255, green 64,
  // blue 0.
  auto R = [](DWORD c) { return static_cast<BYTE>(c >> 16); };
  auto Gc = [](DWORD c) { return static_cast<BYTE>(c >> 8); };
  auto B = [](DWORD c) { return static_cast<BYTE>(c); };
  auto A = [](DWORD c) { return static_cast<BYTE>(c >> 24); };

  if (sprites && m_bBKColor)
    sprites->Draw(nullptr, 0, 0, 0, 0, m_nX, m_nY, Width(), Height(), 0.0f, R(m_dwBKColor), Gc(m_dwBKColor), B(m_dwBKColor),
                  SM::DRAWOP_ALPHABLEND, SM::FILTER_POINT, SM::STENCILOP_NONE, A(m_dwBKColor), 0);

  for (CRXGUI_Cooking_Line* line = m_Lines.Head(); line; line = line->m_pNext) {
    for (DWORD i = 0; i < line->m_vElement.Size(); ++i) {
      CRXGUI_Cooking_Element* e = line->m_vElement.Data()[i];
      if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CHAR) {
        if (!sprites) continue;
        CRXGUI_Cooking_Char* c = static_cast<CRXGUI_Cooking_Char*>(e);
        DWORD color = c->m_dwColorNormal;
        // The match is by click id, so all parts of a link wrapped over several lines change
        // colour together.
        if (c->m_dwClickID == m_dwLinkID) {
          if (m_eState == STATE_FOCUS) color = c->m_dwColorFocus;
          else if (m_eState == STATE_DOWN) color = c->m_dwColorDown;
        }
        if (c->m_rcSrc.width != 0 && c->m_rcSrc.height != 0) {
          const int dx = m_nX + c->m_ptDraw.x - 1;
          const int dy = m_nY + c->m_ptDraw.y - 1;
          // The stroke image lies one glyph width to the left of the glyph in the same texture. It
          // is drawn first so that the glyph covers it.
          if (c->m_vStyle[CRXGUI_Cooking_Char::STYLE_STROKE])
            sprites->Draw(c->m_pChar->m_pTexture, c->m_rcSrc.x - c->m_pChar->m_Width, c->m_rcSrc.y, c->m_rcSrc.width,
                          c->m_rcSrc.height, dx, dy, c->m_rcSrc.width, c->m_rcSrc.height, 0.0f, R(c->m_dwStrokeColor),
                          Gc(c->m_dwStrokeColor), B(c->m_dwStrokeColor), SM::DRAWOP_ALPHABLEND, SM::FILTER_POINT,
                          SM::STENCILOP_NONE, A(c->m_dwStrokeColor), 0);
          sprites->Draw(c->m_pChar->m_pTexture, c->m_rcSrc.x, c->m_rcSrc.y, c->m_rcSrc.width, c->m_rcSrc.height, dx, dy,
                        c->m_rcSrc.width, c->m_rcSrc.height, 0.0f, R(color), Gc(color), B(color), SM::DRAWOP_ALPHABLEND,
                        SM::FILTER_POINT, SM::STENCILOP_NONE, A(color), 0);
        }
        if (c->m_vStyle[CRXGUI_Cooking_Char::STYLE_UNDERLINE] && c->m_rcUnderLine.width > 0)
          sprites->Draw(nullptr, 0, 0, 0, 0, m_nX + c->m_rcUnderLine.x - 1, m_nY + c->m_rcUnderLine.y - 1,
                        static_cast<DWORD>(c->m_rcUnderLine.width), 1, 0.0f, R(c->m_dwUnderLineColor),
                        Gc(c->m_dwUnderLineColor), B(c->m_dwUnderLineColor), SM::DRAWOP_LINE, SM::FILTER_POINT,
                        SM::STENCILOP_NONE, A(c->m_dwUnderLineColor), 0);
      } else if (e->m_dwType == CRXGUI_Cooking_Element::TYPE_CONTROL) {
        CRXGUI_Control* c = static_cast<CRXGUI_Cooking_Control*>(e)->m_pControl;
        // The saved position is written back rather than computed, since the clamped sum could not
        // be undone by subtracting.
        const int cx = c->m_nX, cy = c->m_nY;
        c->SetPos(RXGUI_ClampLong(static_cast<long long>(cx) + m_nX), RXGUI_ClampLong(static_cast<long long>(cy) + m_nY));
        c->Draw(seconds, debug, pCache);
        c->SetPos(cx, cy);
      }
    }
  }
  CRXGUI_Control::Draw(seconds, debug, pCache);
}

// Calls one mouse handler with the control's position made absolute for the call, because lParam
// is not relative to this widget. The old position is then written back, so a move made by the
// handler is lost, and the control must still exist when the handler returns.
int CRXGUI_Cooking::Offer(CRXGUI_Control* c, int (CRXGUI_Control::*handler)(DWORD, long), DWORD wParam, long lParam) {
  const int cx = c->m_nX, cy = c->m_nY;
  c->SetPos(RXGUI_ClampLong(static_cast<long long>(cx) + m_nX), RXGUI_ClampLong(static_cast<long long>(cy) + m_nY));
  const int r = (c->*handler)(wParam, lParam);
  c->SetPos(cx, cy);
  return r;
}

void CRXGUI_Cooking::PostLink(DWORD wParam) { PostEvent(msc_dwLinkEvent, KeyDetail(wParam)); }

namespace {
// The coordinates are signed 16-bit halves: 0xFFFB is -5, a point left of the origin, not 65531.
int PX(long lParam) { return static_cast<short>(static_cast<DWORD>(lParam) & 0xFFFF); }
int PY(long lParam) { return static_cast<short>((static_cast<DWORD>(lParam) >> 16) & 0xFFFF); }
}  // namespace

// Line by line, links are tried before that line's controls and the first taker ends the search. A
// press on a link only marks it; its event is posted on release.
int CRXGUI_Cooking::OnLButtonDown(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  const int px = PX(lParam) - m_nX, py = PY(lParam) - m_nY;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext) {
    for (DWORD i = 0; i < l->m_vLink.Size(); ++i)
      if (In(l->m_vLink.Data()[i].rc, px, py)) {
        m_eState = STATE_DOWN;
        m_dwLinkID = l->m_vLink.Data()[i].dwID;
        return 1;
      }
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i)
      if (Offer(l->m_vControl.Data()[i]->m_pControl, &CRXGUI_Control::OnLButtonDown, wParam, lParam)) return 1;
  }
  return 0;
}

int CRXGUI_Cooking::OnRButtonDown(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  const int px = PX(lParam) - m_nX, py = PY(lParam) - m_nY;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext) {
    for (DWORD i = 0; i < l->m_vLink.Size(); ++i)
      if (In(l->m_vLink.Data()[i].rc, px, py)) {
        m_eState = STATE_DOWN;
        m_dwLinkID = l->m_vLink.Data()[i].dwID;
        return 1;
      }
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i)
      if (Offer(l->m_vControl.Data()[i]->m_pControl, &CRXGUI_Control::OnRButtonDown, wParam, lParam)) return 1;
  }
  return 0;
}

// A click is completed here. A release on a link is taken even when no press preceded it, but then
// nothing is queued or posted.
int CRXGUI_Cooking::OnLButtonUp(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  const int px = PX(lParam) - m_nX, py = PY(lParam) - m_nY;
  int taken = 0;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l && !taken; l = l->m_pNext) {
    for (DWORD i = 0; i < l->m_vLink.Size(); ++i) {
      const CRXGUI_Cooking_Line::Clink& link = l->m_vLink.Data()[i];
      if (!In(link.rc, px, py)) continue;
      if (m_dwWnd == 0 || m_eState != STATE_DOWN) return 1;
      // The link's data is queued before the event is posted, so it is already there when the
      // event is handled. Beyond msc_dwClickDataMax entries the oldest are dropped.
      m_listClickData.push_back(link.strData);
      while (m_listClickData.size() > msc_dwClickDataMax) m_listClickData.pop_front();
      PostLink(wParam);
      m_eState = STATE_NORMAL;
      m_dwLinkID = 0;
      return 1;
    }
    for (DWORD i = 0; i < l->m_vControl.Size() && !taken; ++i)
      taken = Offer(l->m_vControl.Data()[i]->m_pControl, &CRXGUI_Control::OnLButtonUp, wParam, lParam);
  }
  // A release away from the links cancels the press, even when a control took the release.
  if (m_dwWnd != 0 && m_eState == STATE_DOWN) {
    m_eState = STATE_NORMAL;
    m_dwLinkID = 0;
  }
  return taken;
}

// Only controls see a right release; links post nothing for it.
int CRXGUI_Cooking::OnRButtonUp(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i)
      if (Offer(l->m_vControl.Data()[i]->m_pControl, &CRXGUI_Control::OnRButtonUp, wParam, lParam)) return 1;
  return 0;
}

int CRXGUI_Cooking::OnLButtonDBClick(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i)
      if (Offer(l->m_vControl.Data()[i]->m_pControl, &CRXGUI_Control::OnLButtonDBClick, wParam, lParam)) return 1;
  return 0;
}

// Tracks the link under the pointer first, then offers the move to the controls.
int CRXGUI_Cooking::OnMouseMove(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  const int px = PX(lParam) - m_nX, py = PY(lParam) - m_nY;
  bool linked = false;
  if (m_dwWnd != 0) {
    for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l && !linked; l = l->m_pNext)
      for (DWORD i = 0; i < l->m_vLink.Size(); ++i) {
        const CRXGUI_Cooking_Line::Clink& link = l->m_vLink.Data()[i];
        if (!In(link.rc, px, py)) continue;
        // Entering another link moves the focus there and ends the search before the controls are
        // asked. It also replaces STATE_DOWN, so a press dragged onto a link with another id no
        // longer clicks.
        if (m_dwLinkID != link.dwID) {
          m_eState = STATE_FOCUS;
          m_dwLinkID = link.dwID;
          return 1;
        }
        if (m_eState == STATE_FOCUS) return 1;
      }
    // Leaving a link clears only the focus; a pressed link stays down until the release.
    if (m_eState == STATE_FOCUS) {
      m_eState = STATE_NORMAL;
      m_dwLinkID = 0;
    }
  }
  int any = 0;
  // All controls get the move, without stopping at a taker, so that one the pointer has just left
  // can notice it.
  for (CRXGUI_Cooking_Line* l = m_Lines.Head(); l; l = l->m_pNext)
    for (DWORD i = 0; i < l->m_vControl.Size(); ++i)
      if (Offer(l->m_vControl.Data()[i]->m_pControl, &CRXGUI_Control::OnMouseMove, wParam, lParam)) any = 1;
  return any && !m_bTrans ? 1 : 0;
}
