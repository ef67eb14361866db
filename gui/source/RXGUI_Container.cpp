// Containers: children moved, clipped, ticked, drawn and given the mouse together.
#include "RXGUI_Container.h"

#include <algorithm>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXKernel_Memory.h"

namespace {

constexpr DWORD kTypeRich = 10;

// While alive, a rich-text child stands at the start of its view window.
class CAtView {
public:
  // Saves the offset of the view window and moves the child by it: with m_rcView.top 30, a child
  // at y 100 stands at 130 until the object dies. A child of another type leaves m_pRich null, so
  // the destructor does nothing.
  explicit CAtView(CRXGUI_Control* pControl) : m_pRich(nullptr), m_dx(0), m_dy(0) {
    if (pControl->m_dwType != kTypeRich) return;
    m_pRich = static_cast<CRXGUI_Cooking*>(pControl);
    m_dx = m_pRich->m_rcView.left;
    m_dy = m_pRich->m_rcView.top;
    if (m_dx || m_dy) m_pRich->SetPos(m_pRich->m_nX + m_dx, m_pRich->m_nY + m_dy);
  }
  ~CAtView() {
    // Takes back the saved offset instead of restoring a saved position, so a move the child made
    // during the call is kept, and a change of m_rcView meanwhile does not matter.
    if (m_pRich && (m_dx || m_dy)) m_pRich->SetPos(m_pRich->m_nX - m_dx, m_pRich->m_nY - m_dy);
  }
  CAtView(const CAtView&) = delete;
  CAtView& operator=(const CAtView&) = delete;

private:
  CRXGUI_Cooking* m_pRich;
  int m_dx;
  int m_dy;
};

}  // namespace

CRXGUI_Container::CRXGUI_Container() : m_dwWidth(0), m_dwHeight(0) { m_dwType = msc_dwType; }

CRXGUI_Container::~CRXGUI_Container() { CRXGUI_Container::Release(); }

CRXGUI_Container* CRXGUI_Container::NewContainer() { return RX_NEW(CRXGUI_Container, 1); }

int CRXGUI_Container::Create(WORD id, DWORD width, DWORD height) {
  SetID(id);
  m_dwWidth = width;
  m_dwHeight = height;
  return 1;
}

bool CRXGUI_Container::Push(CRXGUI_Control* pControl) {
  if (!pControl || CRXGUI_Dialog::Contains(pControl, this)) return false;
  m_vControl.Append() = pControl;
  pControl->m_pDialog = m_pDialog;
  return true;
}

CRXGUI_Control* CRXGUI_Container::Query(WORD id) {
  for (DWORD i = 0; i < m_vControl.Size(); ++i)
    if (m_vControl.Data()[i]->m_wID == id) return m_vControl.Data()[i];
  return nullptr;
}

void CRXGUI_Container::Release() {
  for (DWORD i = 0; i < m_vControl.Size(); ++i) RX_DELETE(m_vControl.Data()[i]);
  // Drops the deleted pointers, so the Release made by the destructor finds an empty list after an
  // earlier explicit Release.
  m_vControl.Resize(0);
}

void CRXGUI_Container::SetPos(int x, int y) {
  // The distance is taken from the old position, before the base call stores the new one. A
  // container going from x 10 to 50 moves a child at 25 to 65.
  const long long dx = static_cast<long long>(x) - m_nX;
  const long long dy = static_cast<long long>(y) - m_nY;
  for (DWORD i = 0; i < m_vControl.Size(); ++i) {
    CRXGUI_Control* c = m_vControl.Data()[i];
    c->SetPos(RXGUI_ClampLong(c->m_nX + dx), RXGUI_ClampLong(c->m_nY + dy));
  }
  CRXGUI_Control::SetPos(x, y);
}

// Works in coordinates relative to the container. With the container at y 100, a child at y 150 of
// height 40 spans 50 to 90; a window with top 60 and height 100 spans 60 to 160. The overlap is 60
// to 90, so the child is given top 10 and height 30.
void CRXGUI_Container::SetClip(int left, int top, DWORD width, DWORD height) {
  CRXGUI_Control::SetClip(left, top, width, height);
  const long long vl = left, vt = top;
  const long long vr = vl + width, vb = vt + height;
  for (DWORD i = 0; i < m_vControl.Size(); ++i) {
    CRXGUI_Control* c = m_vControl.Data()[i];
    const long long rl = static_cast<long long>(c->m_nX) - m_nX;
    const long long rt = static_cast<long long>(c->m_nY) - m_nY;
    const DWORD h = c->m_dwType == kTypeRich ? static_cast<CRXGUI_Cooking*>(c)->m_dwHeight : c->Height();
    const long long rr = rl + c->Width();
    const long long rb = rt + h;
    const long long il = std::max(rl, vl), it = std::max(rt, vt);
    const long long ir = std::min(rr, vr), ib = std::min(rb, vb);
    // Edges that only touch give an empty overlap and count as outside.
    if (ir <= il || ib <= it) {
      c->Show(0);
      continue;
    }
    c->SetClip(static_cast<int>(std::max(0LL, il - rl)), static_cast<int>(std::max(0LL, it - rt)),
               static_cast<DWORD>(ir - il), static_cast<DWORD>(ib - it));
    // Visibility follows the window: an overlapping child is shown here even if it had been hidden
    // by another call.
    c->Show(1);
  }
}

// The size comes from Create, not from cells as in the base, and also serves the inherited
// SetPosByScale and debug outline.
DWORD CRXGUI_Container::Width() { return m_dwWidth; }
DWORD CRXGUI_Container::Height() { return m_dwHeight; }

// Does not stop at the first child that takes the event, so on a mouse move the others can still
// notice that the pointer has left them.
int CRXGUI_Container::Dispatch(int (CRXGUI_Control::*handler)(DWORD, long), DWORD keys, long position) {
  if (!m_bShow) return 0;
  int taken = 0;
  for (DWORD i = 0; i < m_vControl.Size(); ++i) {
    CRXGUI_Control* c = m_vControl.Data()[i];
    // Lives for one turn of the loop, so the child is back in its place before the next one is
    // called.
    CAtView at(c);
    if ((c->*handler)(keys, position)) taken = 1;
  }
  return taken;
}

int CRXGUI_Container::OnMouseMove(DWORD keys, long position) {
  return Dispatch(&CRXGUI_Control::OnMouseMove, keys, position);
}
int CRXGUI_Container::OnLButtonDown(DWORD keys, long position) {
  return Dispatch(&CRXGUI_Control::OnLButtonDown, keys, position);
}
int CRXGUI_Container::OnLButtonUp(DWORD keys, long position) {
  return Dispatch(&CRXGUI_Control::OnLButtonUp, keys, position);
}
int CRXGUI_Container::OnLButtonDBClick(DWORD keys, long position) {
  return Dispatch(&CRXGUI_Control::OnLButtonDBClick, keys, position);
}
int CRXGUI_Container::OnRButtonDown(DWORD keys, long position) {
  return Dispatch(&CRXGUI_Control::OnRButtonDown, keys, position);
}
int CRXGUI_Container::OnRButtonUp(DWORD keys, long position) {
  return Dispatch(&CRXGUI_Control::OnRButtonUp, keys, position);
}

// Draws the children in push order; the base call then adds only the debug outline, so a texture
// set on the container itself is not drawn here.
void CRXGUI_Container::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow) return;
  for (DWORD i = 0; i < m_vControl.Size(); ++i) {
    CRXGUI_Control* c = m_vControl.Data()[i];
    CAtView at(c);
    c->Draw(frameSeconds, debug, pCache);
  }
  CRXGUI_Control::Draw(frameSeconds, debug, pCache);
}

// Has no visibility check: children are ticked even while the container is hidden.
void CRXGUI_Container::Process(double frameSeconds) {
  for (DWORD i = 0; i < m_vControl.Size(); ++i) m_vControl.Data()[i]->Process(frameSeconds);
  CRXGUI_Control::Process(frameSeconds);
}
