/*
 * Supplies the state and default behaviour that GUI elements inherit. Create only records the
 * path, id and owner window; Process loads the texture later, once the control can be seen, and
 * Release hands it back. Mouse moves are tested against m_rcClip, which SetSub sizes from the
 * first cell, and the result switches m_bFocus, so that hover events mark changes only. Events go
 * through PostCommand to the owner window; without a window nothing is posted and m_bFocus is not
 * switched.
 */
#include "RXGUI_Control.h"

#include <cmath>

#include "RXGUI_Chain.h"
#include "RXGUI_Dialog.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_String.h"

// Set adds one even when the id stays the same, so a changed count means an id may have changed,
// not that it did.
unsigned long long CRXGUI_ControlID::ms_qwWrites = 0;

CRXGUI_Control::CRXGUI_Control()
    : m_dwType(0),
      m_pTexture(nullptr),
      m_dwWnd(0),
      m_wID(),
      m_pDialog(nullptr),
      m_nX(0),
      m_nY(0),
      m_rcClip{0, 0, 0, 0},
      m_bShow(1),
      m_bFocus(0),
      m_bTrans(0),
      m_bCanDrag(0),
      m_byAlpha(255),
      m_eFilter(CRXGraphics_SpriteMgr::FILTER_POINT),
      m_fRadian(0.0f) {}

CRXGUI_Control::CRXGUI_Control(const CRXGUI_Control& other) : CRXGUI_Control() { CopyFrom(other); }

CRXGUI_Control& CRXGUI_Control::operator=(const CRXGUI_Control& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void CRXGUI_Control::CopyFrom(const CRXGUI_Control& other) {
  m_dwType = other.m_dwType;
  m_strTexture = other.m_strTexture;
  m_pTexture = other.m_pTexture;
  m_dwWnd = other.m_dwWnd;
  // Assignment of ids is deleted; Set is used so that the copy is counted as a write too.
  m_wID.Set(other.m_wID);
  m_pDialog = other.m_pDialog;
  m_nX = other.m_nX;
  m_nY = other.m_nY;
  m_rcClip = other.m_rcClip;
  m_bShow = other.m_bShow;
  m_bFocus = other.m_bFocus;
  m_vSub.Resize(other.m_vSub.Size());
  for (DWORD i = 0; i < other.m_vSub.Size(); ++i) m_vSub[i] = other.m_vSub.Data()[i];
  m_bTrans = other.m_bTrans;
  m_bCanDrag = other.m_bCanDrag;
  m_byAlpha = other.m_byAlpha;
  m_eFilter = other.m_eFilter;
  m_fRadian = other.m_fRadian;
}

void CRXGUI_Control::OnPush(CRXGUI_Dialog* pDialog) { m_pDialog = pDialog; }

CRXGUI_Control::~CRXGUI_Control() {
  // A virtual call made here would not reach a derived class either, so a class with its own
  // Release has to call it from its own destructor, as CRXGUI_Container does.
  CRXGUI_Control::Release();
  m_vSub.Clear();
  m_strTexture.clear();
}

int CRXGUI_Control::Create(const char* texture, WORD id, DWORD wnd) {
  if (texture) m_strTexture = texture;
  m_wID.Set(id);
  m_dwWnd = wnd;
  return 1;
}

void CRXGUI_Control::Release() {
  // With the path empty, Process has nothing to load again. ReleaseTexture alone keeps the path,
  // so the texture can be reloaded later.
  m_strTexture.clear();
  ReleaseTexture();
}

void CRXGUI_Control::ReleaseTexture() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (m_pTexture && mgr) mgr->DeleteTexture(&m_pTexture);
}

void CRXGUI_Control::SetPos(int x, int y) {
  m_nX = x;
  m_nY = y;
}

void CRXGUI_Control::Show(int show) {
  // Ends the hover at once; otherwise the leave event would wait for the next mouse move.
  if (!show) KillFocus();
  m_bShow = show;
}

void CRXGUI_Control::SetFocus() {
  if (m_dwWnd && !m_bFocus) {
    PostEvent(EVENT_FOCUS);
    m_bFocus = 1;
  }
}

// Calls PostCommand directly because PostEvent would put 0 in the low word for a control without a
// parent.
void CRXGUI_Control::KillFocus() {
  if (m_dwWnd && m_bFocus) {
    // Without a parent the low word carries the control's own id.
    PostCommand(m_pDialog ? m_pDialog->m_wID : m_wID, m_wID, 0, EVENT_KILLFOCUS);
    m_bFocus = 0;
  }
}

// The values are stored as edges relative to the control's position, which HitTest adds.
void CRXGUI_Control::SetClip(int left, int top, DWORD right, DWORD bottom) {
  m_rcClip.left = left;
  m_rcClip.top = top;
  m_rcClip.right = static_cast<LONG>(right);
  m_rcClip.bottom = static_cast<LONG>(bottom);
}

DWORD CRXGUI_Control::Width() {
  DWORD widest = 0;
  for (DWORD i = 0; i < m_vSub.Size(); ++i) {
    const RECT& r = m_vSub.Data()[i];
    // Cell edges are inclusive: left 0 and right 31 give a width of 32.
    const DWORD w = RXGUI_SpanDword(r.left, r.right);
    if (w > widest) widest = w;
  }
  return widest;
}

DWORD CRXGUI_Control::Height() {
  DWORD highest = 0;
  for (DWORD i = 0; i < m_vSub.Size(); ++i) {
    const RECT& r = m_vSub.Data()[i];
    const DWORD h = RXGUI_SpanDword(r.top, r.bottom);
    if (h > highest) highest = h;
  }
  return highest;
}

int CRXGUI_Control::OnMouseMove(DWORD, long position) {
  if (m_bShow && HitTest(position)) {
    SetFocus();
    // A transparent control still tracks the hover and posts its events, but reports the move as
    // not taken.
    return m_bTrans ? 0 : 1;
  }
  KillFocus();
  return 0;
}

// The defaults report input as not taken; a derived class overrides the ones it handles.
int CRXGUI_Control::OnLButtonDown(DWORD, long) { return 0; }
int CRXGUI_Control::OnLButtonUp(DWORD, long) { return 0; }
int CRXGUI_Control::OnLButtonDBClick(DWORD, long) { return 0; }
int CRXGUI_Control::OnRButtonDown(DWORD, long) { return 0; }
int CRXGUI_Control::OnRButtonUp(DWORD, long) { return 0; }
void CRXGUI_Control::OnChar(DWORD, long) {}
int CRXGUI_Control::OnKeyDown(DWORD, long) { return 0; }
int CRXGUI_Control::OnKeyUp(DWORD, long) { return 0; }
int CRXGUI_Control::OnCommand(DWORD, long) { return 0; }

void CRXGUI_Control::Draw(double, int debug, CRXGUI_TextureCache::MAP*) {
  if (!m_bShow || !debug) return;
  const DWORD w = Width();
  const DWORD h = Height();
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  // Skipped only when both sizes are 0; a control with one of them still gets its outline.
  if ((w == 0 && h == 0) || !sprites) return;
  sprites->Draw(nullptr, 0, 0, 0, 0, m_nX, m_nY, w, h, m_fRadian, 255, 0, 255, CRXGraphics_SpriteMgr::DRAWOP_LINE,
                CRXGraphics_SpriteMgr::FILTER_POINT, CRXGraphics_SpriteMgr::STENCILOP_NONE, 128, 0);
}

void CRXGUI_Control::Process(double) {
  // If the load yields null, the condition still holds and the next call tries again.
  if (m_bShow && !m_pTexture && !m_strTexture.empty() && (!m_pDialog || m_pDialog->m_bShow))
    SetTexture(m_strTexture.c_str());
}

void CRXGUI_Control::SetTexture(const char* path) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (!path || !mgr) return;
  std::wstring name;
  CRXKernel_String::Ansi2Unicode(path, name);
  m_pTexture = mgr->NewTexture(name, CRXGraphics_Texture::TYPE_2D, {}, {});
}

// The division drops the remainder: an area from 0 to 99 cut into 3 gives cells 0 to 32, 33 to 65
// and 66 to 98, and column 99 belongs to none.
void CRXGUI_Control::SetSub(DWORD count, RECT* area, int horizontal) {
  if (count == 0 || !area) return;
  if (count > msc_dwSubMax) count = msc_dwSubMax;
  if (horizontal) {
    const DWORD w = RXGUI_SpanDword(area->left, area->right) / count;
    for (DWORD i = 0; i < count; ++i) {
      const LONG left = RXGUI_ClampLong(area->left + static_cast<long long>(static_cast<LONG>(w * i)));
      m_vSub[i] = RECT{left, area->top, RXGUI_ClampLong(left + static_cast<long long>(static_cast<LONG>(w)) - 1),
                       area->bottom};
    }
  } else {
    const DWORD h = RXGUI_SpanDword(area->top, area->bottom) / count;
    for (DWORD i = 0; i < count; ++i) {
      const LONG top = RXGUI_ClampLong(area->top + static_cast<long long>(static_cast<LONG>(h * i)));
      m_vSub[i] = RECT{area->left, top, area->right,
                       RXGUI_ClampLong(top + static_cast<long long>(static_cast<LONG>(h)) - 1)};
    }
  }
  const RECT& first = m_vSub.Data()[0];
  // The inclusive span serves as the exclusive edge of the hit test: a first cell from 0 to 32
  // gives 33. The clip's left and top stay as they were.
  m_rcClip.right = RXGUI_Span(first.left, first.right);
  m_rcClip.bottom = RXGUI_Span(first.top, first.bottom);
}

void CRXGUI_Control::SetOneSub(DWORD index, RECT* rect) {
  if (!rect || index >= msc_dwSubMax) return;
  m_vSub[index] = *rect;
}

// Reads through Data() because indexing m_vSub directly can grow the list, as SetOneSub relies on.
RECT* CRXGUI_Control::Sub(DWORD index) { return index < m_vSub.Size() ? &m_vSub.Data()[index] : nullptr; }

int CRXGUI_Control::RectCanDraw(RECT* rect) {
  if (!rect) return 0;
  // All zeros stands for an unset cell, although inclusive edges would make it one pixel. Other
  // rects with equal edges pass.
  if (rect->left == 0 && rect->top == 0 && rect->right == 0 && rect->bottom == 0) return 0;
  return rect->right >= rect->left && rect->bottom >= rect->top ? 1 : 0;
}

// Scales the centre and keeps the size. From 800x600 to 1600x1200, a 100x50 control at (100, 75)
// has its centre at (150, 100), which becomes (300, 200), so it moves to (250, 175). An old size
// of 0 leaves it in place, avoiding a division by zero.
void CRXGUI_Control::SetPosByScale(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  if (oldWidth == 0 || oldHeight == 0) return;
  const int halfW = static_cast<int>(Width() / 2);
  const int halfH = static_cast<int>(Height() / 2);
  const double cx = m_nX + halfW;
  const double cy = m_nY + halfH;
  const int x = static_cast<int>(std::trunc(cx / oldWidth * newWidth)) - halfW;
  const int y = static_cast<int>(std::trunc(cy / oldHeight * newHeight)) - halfH;
  SetPos(x, y);
}

bool CRXGUI_Control::HitTest(int x, int y) const {
  // The sums are made in 64 bits, so positions near the int limits cannot overflow.
  const int64_t px = x, py = y, cx = m_nX, cy = m_nY;
  return px >= cx + m_rcClip.left && px < cx + m_rcClip.right && py >= cy + m_rcClip.top &&
         py < cy + m_rcClip.bottom;
}

bool CRXGUI_Control::HitTest(long position) const { return HitTest(PosX(position), PosY(position)); }

WORD CRXGUI_Control::KeyDetail(DWORD keys) {
  // Control is tested first and wins when both keys are held.
  if (keys & MK_CONTROL) return 1;
  if (keys & MK_SHIFT) return 2;
  return 0;
}

void CRXGUI_Control::PostEvent(WORD code, WORD detail) {
  PostCommand(m_pDialog ? m_pDialog->m_wID : 0, m_wID, detail, code);
}

void CRXGUI_Control::PostCommand(WORD wLow, WORD wHigh, WORD detail, WORD code) {
  if (!m_dwWnd) return;
  // Posting returns before the window handles the message, so the handler runs after the current
  // call, not inside it.
  PostMessageW(reinterpret_cast<HWND>(static_cast<uintptr_t>(m_dwWnd)), WM_COMMAND, MAKEWPARAM(wLow, wHigh),
               MAKELPARAM(detail, code));
}

void CRXGUI_Control::PlayWave(const std::wstring& path) {
  // The chain is looked up at each call, so a control becomes audible as soon as its dialog has
  // one.
  if (m_pDialog && m_pDialog->m_pChain) m_pDialog->m_pChain->m_SoundMgr.CreateWaveSound(path, 0, 1);
}
