/*
 * Runs a window that owns child controls: it passes input to them, draws them over its background
 * and handles dragging, showing and screen resizing. Mouse input goes to the controls first, and
 * the background reacts only if none took it, by starting a drag or posting a dialog event.
 * Children are stored relative to the dialog and are shifted to absolute positions around each
 * mouse or draw call. Push and Pop count their writes, which tells Query when its index by id is
 * stale. Create has to come before the background can be hit, because it makes the cell that gives
 * the background its size.
 */
#include "RXGUI_Dialog.h"

#include <algorithm>
#include <vector>

#include "RXGUI_Chain.h"
#include "RXGUI_Container.h"
#include "RXGraphics.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

namespace {

// Makes a control's position absolute for the duration of a call.
class CAbsolute {
public:
  // The shift goes through SetPos and is undone by subtracting the same amount, so a move made
  // during the call survives: a control at 10 in a dialog at 100 becomes 110, and if its handler
  // moves it to 115 it ends at 15. The offsets are copies, so moving the dialog meanwhile does no
  // harm. The control must outlive this object.
  CAbsolute(CRXGUI_Control* pControl, int dx, int dy) : m_pControl(pControl), m_dx(dx), m_dy(dy) {
    m_pControl->SetPos(m_pControl->m_nX + m_dx, m_pControl->m_nY + m_dy);
  }
  ~CAbsolute() { m_pControl->SetPos(m_pControl->m_nX - m_dx, m_pControl->m_nY - m_dy); }
  // A copy would subtract the offset a second time.
  CAbsolute(const CAbsolute&) = delete;
  CAbsolute& operator=(const CAbsolute&) = delete;

private:
  CRXGUI_Control* m_pControl;
  int m_dx;
  int m_dy;
};

}  // namespace

CRXGUI_Dialog::EDITACCEPT CRXGUI_Dialog::ms_pfnEditAccept = nullptr;
CRXGUI_Dialog::DESTROYED CRXGUI_Dialog::ms_pfnDestroyed = nullptr;
unsigned long long CRXGUI_Dialog::ms_qwTakenKeyPushes = 0;
unsigned long long CRXGUI_Dialog::ms_qwLastTakenKey = 0;

CRXGUI_Dialog::CRXGUI_Dialog()
    : m_pChain(nullptr),
      m_bDraging(0),
      m_ptDrag{0, 0},
      m_bDraged(1),
      m_eLock(LOCK_NONE),
      m_qwByIDControls(0),
      m_qwByIDIDs(0),
      m_bByID(false) {
  m_dwType = 19;
}

CRXGUI_Dialog::~CRXGUI_Dialog() {
  if (ms_pfnDestroyed) ms_pfnDestroyed(this);
  for (auto& entry : m_mapControl.m_map) RX_DELETE(entry.second);
  m_mapControl.m_map.clear();
  ++m_mapControl.m_qwWrites;
  for (auto& entry : m_mapBKControl) RX_DELETE(entry.second);
  m_mapBKControl.clear();
}

CRXGUI_Dialog* CRXGUI_Dialog::NewDialog() { return RX_NEW(CRXGUI_Dialog, 1); }

int CRXGUI_Dialog::Create(const char* texture, WORD id, DWORD wnd) {
  if (!CRXGUI_Control::Create(texture, id, wnd)) return 0;
  // Cell edges are inclusive, so all zeros is one pixel; InBackground adds 1 for the same reason.
  RECT one = {0, 0, 0, 0};
  SetOneSub(0, &one);
  SetClip(0, 0, 1, 1);
  return 1;
}

// No visited nodes are remembered, so the walk ends only because the tree has no cycles, which
// Push and PushBKControl keep by asking here first. A null root contains nothing, and a control
// contains itself.
bool CRXGUI_Dialog::Contains(const CRXGUI_Control* pRoot, const CRXGUI_Control* pControl) {
  // Walked with a list of its own: a deep tree must not take the stack.
  std::vector<const CRXGUI_Control*> open;
  if (pRoot) open.push_back(pRoot);
  while (!open.empty()) {
    const CRXGUI_Control* at = open.back();
    open.pop_back();
    if (at == pControl) return true;
    if (const auto* dialog = dynamic_cast<const CRXGUI_Dialog*>(at)) {
      for (const auto& entry : dialog->m_mapControl) open.push_back(entry.second);
      for (const auto& entry : dialog->m_mapBKControl) open.push_back(entry.second);
    } else if (const auto* box = dynamic_cast<const CRXGUI_Container*>(at)) {
      for (DWORD i = 0; i < box->m_vControl.Size(); ++i) open.push_back(box->m_vControl.Data()[i]);
    }
  }
  return false;
}

// The cycle test asks whether this dialog lies below the control, not the reverse. OnPush has
// already run when the key turns out to be taken, and the control then still belongs to the
// caller.
bool CRXGUI_Dialog::Push(DWORD key, CRXGUI_Control* pControl) {
  if (!pControl || Contains(pControl, this)) return false;
  pControl->OnPush(this);
  ++m_mapControl.m_qwWrites;
  // emplace leaves an existing entry alone, so the first control under a key wins.
  if (m_mapControl.m_map.emplace(key, pControl).second) return true;
  ++ms_qwTakenKeyPushes;
  // Widened before the shift, which would not fit in 32 bits: dialog id 5 and key 3 give
  // 0x0000000500000003.
  ms_qwLastTakenKey = static_cast<unsigned long long>(static_cast<WORD>(m_wID)) << 32 | key;
  return false;
}

// Neither the write count nor the taken-key record is touched, since Query does not index
// background controls.
bool CRXGUI_Dialog::PushBKControl(DWORD key, CRXGUI_Control* pControl) {
  if (!pControl || Contains(pControl, this)) return false;
  pControl->OnPush(this);
  return m_mapBKControl.emplace(key, pControl).second;
}

// Searches by pointer, in the controls only. The caller owns the control afterwards.
void CRXGUI_Dialog::Pop(CRXGUI_Control* pControl) {
  for (auto it = m_mapControl.m_map.begin(); it != m_mapControl.m_map.end(); ++it) {
    if (it->second == pControl) {
      m_mapControl.m_map.erase(it);
      ++m_mapControl.m_qwWrites;
      // Without this the control would go on pointing at a dialog that no longer holds it.
      pControl->m_pDialog = nullptr;
      return;
    }
  }
}

// Rebuilds both halves of the index from the controls in ascending key order, then notes the write
// counts it was built at.
void CRXGUI_Dialog::IndexByID() {
  m_vByLowID.clear();
  m_vByID.clear();
  for (const auto& entry : m_mapControl) {
    const WORD id = entry.second->m_wID;
    if (id >= msc_wByIDLow) {
      m_vByID.emplace_back(id, entry.second);
      continue;
    }
    // Grows to the largest low id seen: ids 3 and 7 give 8 slots, and those without a control stay
    // null.
    if (id >= m_vByLowID.size()) m_vByLowID.resize(id + 1u, nullptr);
    // Keys ascend, so keeping the first entry gives the control with the smallest key.
    if (m_vByLowID[id] == nullptr) m_vByLowID[id] = entry.second;
  }
  // Stable: of the controls of one id the first by key stays first and is kept.
  typedef std::pair<WORD, CRXGUI_Control*> ENTRY;
  std::stable_sort(m_vByID.begin(), m_vByID.end(), [](const ENTRY& a, const ENTRY& b) { return a.first < b.first; });
  m_vByID.erase(
      std::unique(m_vByID.begin(), m_vByID.end(), [](const ENTRY& a, const ENTRY& b) { return a.first == b.first; }),
      m_vByID.end());
  m_qwByIDControls = m_mapControl.Writes();
  m_qwByIDIDs = CRXGUI_ControlID::Writes();
  m_bByID = true;
}

// The index is rebuilt only when one of the counts has moved. The id count is shared by all
// controls, so a changed id in another dialog also causes a rebuild.
CRXGUI_Control* CRXGUI_Dialog::Query(WORD id) {
  if (!m_bByID || m_qwByIDControls != m_mapControl.Writes() || m_qwByIDIDs != CRXGUI_ControlID::Writes())
    IndexByID();
  if (id < msc_wByIDLow) return id < m_vByLowID.size() ? m_vByLowID[id] : nullptr;
  // lower_bound gives the first entry not below the id, which may belong to a larger one, hence
  // the comparison before it is returned.
  auto it = std::lower_bound(m_vByID.begin(), m_vByID.end(), id,
                             [](const std::pair<WORD, CRXGUI_Control*>& e, WORD w) { return e.first < w; });
  return it != m_vByID.end() && it->first == id ? it->second : nullptr;
}

void CRXGUI_Dialog::KillControlsFocus() {
  for (auto& entry : m_mapControl) entry.second->KillFocus();
}

void CRXGUI_Dialog::ReleaseAllTexture() {
  for (auto& entry : m_mapControl) entry.second->ReleaseTexture();
  ReleaseTexture();
}

void CRXGUI_Dialog::PostDialogEvent(WORD code, DWORD keys) { PostCommand(m_wID, m_wID, KeyDetail(keys), code); }

void CRXGUI_Dialog::PostOutsideLButtonDown(DWORD keys, long) { PostDialogEvent(EVENT_DIALOG_OUTSIDE, keys); }

// Edges 10 and 109 give a width of 100. The sums are 64-bit so that a position near the int limit
// cannot overflow.
bool CRXGUI_Dialog::InBackground(int x, int y) {
  const RECT* cell = Sub(0);
  if (!cell) return false;
  const int64_t w = static_cast<int64_t>(cell->right) - cell->left + 1;
  const int64_t h = static_cast<int64_t>(cell->bottom) - cell->top + 1;
  return x >= m_nX && x < m_nX + w && y >= m_nY && y < m_nY + h;
}

template <class F>
int CRXGUI_Dialog::DispatchMouse(F call, bool visibleOnly) {
  int taken = 0;
  // A handler may push or pop controls: walk a snapshot of the keys, descending.
  std::vector<DWORD> keys;
  keys.reserve(m_mapControl.size());
  for (auto it = m_mapControl.rbegin(); it != m_mapControl.rend(); ++it) keys.push_back(it->first);
  for (DWORD key : keys) {
    // Looked up again because an earlier handler may have popped this key; controls pushed during
    // the walk are not asked this time.
    auto found = m_mapControl.find(key);
    if (found == m_mapControl.end()) continue;
    CRXGUI_Control* control = found->second;
    int result;
    {
      // The scope ends before the result is looked at, so the control is back at its relative
      // position by then. A handler may pop its own control but must not delete it, as the
      // destructor still uses it.
      CAbsolute absolute(control, m_nX, m_nY);
      result = call(control);
    }
    // The walk goes on after a control has taken the event. With visibleOnly, hidden controls are
    // still called but their answer does not count.
    if (result && (!visibleOnly || control->m_bShow)) taken = 1;
  }
  return taken;
}

int CRXGUI_Dialog::OnMouseMove(DWORD keys, long position) {
  if (!m_bShow) return 0;
  const int mx = PosX(position);
  const int my = PosY(position);
  // During a drag the controls get no moves at all.
  if (m_bDraging) {
    DragTo(mx, my);
    return 1;
  }
  if (DispatchMouse([&](CRXGUI_Control* c) { return c->OnMouseMove(keys, position); }, true)) return 1;
  if (m_bTrans) return CRXGUI_Control::OnMouseMove(keys, position);
  if (m_vSub.Size() == 0) return 0;
  return InBackground(mx, my) ? 1 : 0;
}

// Moves the dialog by the mouse's distance from m_ptDrag and limits the mouse point rather than
// the position, so the grip stays on the same spot of the dialog. At x 50, gripped at 60, a mouse
// at 5 is raised to 10: the dialog lands at 0 and the grip is still 10 inside it.
void CRXGUI_Dialog::DragTo(int mx, int my) {
  const int ax = m_ptDrag.x;
  const int ay = m_ptDrag.y;
  const int x = m_nX;
  const int y = m_nY;
  const int64_t w = Width();
  const int64_t h = Height();
  const CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  const int64_t vw = graphics ? graphics->m_Viewport.Width : 0;
  const int64_t vh = graphics ? graphics->m_Viewport.Height : 0;
  int64_t nx = mx;
  int64_t ny = my;
  if (nx + x - ax < 0) nx = ax - x;
  if (ny + y - ay < 0) ny = ay - y;
  if (graphics) {
    // Tested after the left edge, so the right edge wins when the dialog is wider than the
    // viewport: 1000 in 800 ends at -200.
    if (nx + x + w - ax > vw) nx = vw + ax - x - w;
    if (ny + y + h - ay > vh) ny = vh + ay - y - h;
  }
  SetPos(static_cast<int>(x + nx - ax), static_cast<int>(y + ny - ay));
  m_ptDrag.x = static_cast<LONG>(nx);
  m_ptDrag.y = static_cast<LONG>(ny);
}

int CRXGUI_Dialog::OnLButtonDown(DWORD keys, long position) {
  if (!m_bShow) return 0;
  if (DispatchMouse([&](CRXGUI_Control* c) { return c->OnLButtonDown(keys, position); }, false)) return 1;
  // A transparent dialog lets the press through to whatever is below and reports it as outside.
  if (m_bTrans) {
    PostDialogEvent(EVENT_DIALOG_OUTSIDE, keys);
    return 0;
  }
  if (m_vSub.Size() == 0) return 0;
  const int mx = PosX(position);
  const int my = PosY(position);
  if (InBackground(mx, my)) {
    // Only the drag depends on m_bDraged; the event below is posted either way.
    if (m_bDraged) {
      m_bDraging = 1;
      m_ptDrag.x = mx;
      m_ptDrag.y = my;
    }
    PostDialogEvent(EVENT_DIALOG_LDOWN, keys);
    return 1;
  }
  PostDialogEvent(EVENT_DIALOG_OUTSIDE, keys);
  return 0;
}

int CRXGUI_Dialog::OnLButtonUp(DWORD keys, long position) {
  if (!m_bShow) return 0;
  // The drag ends before the controls are asked, so it stops even if one of them takes the
  // release.
  m_bDraging = 0;
  return DispatchMouse([&](CRXGUI_Control* c) { return c->OnLButtonUp(keys, position); }, false);
}

int CRXGUI_Dialog::OnLButtonDBClick(DWORD keys, long position) {
  if (!m_bShow) return 0;
  m_bDraging = 0;
  return DispatchMouse([&](CRXGUI_Control* c) { return c->OnLButtonDBClick(keys, position); }, false);
}

int CRXGUI_Dialog::OnRButtonDown(DWORD keys, long position) {
  if (!m_bShow) return 0;
  if (DispatchMouse([&](CRXGUI_Control* c) { return c->OnRButtonDown(keys, position); }, false)) return 1;
  // Without a texture the background lets right clicks through, even inside its cell.
  if (!m_pTexture) return 0;
  if (InBackground(PosX(position), PosY(position))) {
    PostDialogEvent(EVENT_DIALOG_RDOWN, keys);
    return 1;
  }
  return 0;
}

int CRXGUI_Dialog::OnRButtonUp(DWORD keys, long position) {
  if (!m_bShow) return 0;
  m_bDraging = 0;
  if (DispatchMouse([&](CRXGUI_Control* c) { return c->OnRButtonUp(keys, position); }, false)) return 1;
  if (!m_pTexture) return 0;
  return InBackground(PosX(position), PosY(position)) ? 1 : 0;
}

// Characters go to every control, while keys stop at the first taker from the largest key down.
// These loops walk the live map, unlike DispatchMouse, so a handler must not pop controls here.
void CRXGUI_Dialog::OnChar(DWORD character, long data) {
  if (!m_bShow) return;
  for (auto& entry : m_mapControl) entry.second->OnChar(character, data);
}

int CRXGUI_Dialog::OnKeyDown(DWORD key, long data) {
  if (!m_bShow) return 0;
  for (auto it = m_mapControl.rbegin(); it != m_mapControl.rend(); ++it)
    if (it->second->OnKeyDown(key, data)) return 1;
  return 0;
}

int CRXGUI_Dialog::OnKeyUp(DWORD key, long data) {
  if (!m_bShow) return 0;
  for (auto it = m_mapControl.rbegin(); it != m_mapControl.rend(); ++it)
    if (it->second->OnKeyUp(key, data)) return 1;
  return 0;
}

int CRXGUI_Dialog::OnCommand(DWORD wParam, long lParam) {
  if (!m_bShow) return 0;
  int taken = 0;
  for (auto it = m_mapControl.rbegin(); it != m_mapControl.rend(); ++it)
    if (it->second->OnCommand(wParam, lParam)) taken = 1;
  return taken;
}

// Runs for hidden dialogs too.
void CRXGUI_Dialog::Process(double frameSeconds) {
  for (auto& entry : m_mapControl) entry.second->Process(frameSeconds);
  for (auto& entry : m_mapBKControl) entry.second->Process(frameSeconds);
  CRXGUI_Control::Process(frameSeconds);
}

void CRXGUI_Dialog::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow) return;
  // Until the background texture is loaded nothing is drawn, the controls included.
  if (m_pTexture && !m_pTexture->m_Loaded) return;
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (m_pTexture && sprites) {
    const RECT* cell = Sub(0);
    const DWORD w = Width();
    const DWORD h = Height();
    sprites->Draw(m_pTexture, cell ? cell->left : 0, cell ? cell->top : 0, w, h, m_nX, m_nY, w, h, 0.0f, 255, 255,
                  255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
    CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
  }
  for (auto& entry : m_mapBKControl) {
    CAbsolute absolute(entry.second, m_nX, m_nY);
    entry.second->Draw(frameSeconds, debug, pCache);
  }
  for (auto& entry : m_mapControl) {
    CAbsolute absolute(entry.second, m_nX, m_nY);
    entry.second->Draw(frameSeconds, debug, pCache);
  }
  CRXGUI_Control::Draw(frameSeconds, debug, pCache);
}

// Applies the anchor in 64 bits. The edge anchors add the change in screen size, so the distance
// to that edge stays: from height 768 to 1080, y 700 becomes 1012. Centring ignores the old
// position: width 200 on 1024 gives x 412.
void CRXGUI_Dialog::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  const int64_t ow = oldWidth, oh = oldHeight, nw = newWidth, nh = newHeight;
  const int64_t w = Width(), h = Height();
  int64_t x = m_nX, y = m_nY;
  const int64_t centreX = (nw - w) / 2;
  const int64_t centreY = (nh - h) / 2;
  switch (m_eLock) {
    case LOCK_NONE:
      // A dialog past the right edge is pulled back: x 900 with width 200 on 1024 becomes 824. One
      // wider than the screen starts at 0.
      if (static_cast<DWORD>(x + w) > newWidth) x = nw - w > 0 ? nw - w : 0;
      if (static_cast<DWORD>(y + h) > newHeight) y = nh - h > 0 ? nh - h : 0;
      break;
    case LOCK_BOTTOM: y = y + nh - oh; break;
    case LOCK_RIGHT: x = x + nw - ow; break;
    case LOCK_RIGHTBOTTOM:
      x = x + nw - ow;
      y = y + nh - oh;
      break;
    case LOCK_CENTERX: x = centreX; break;
    case LOCK_CENTERXBOTTOM:
      x = centreX;
      y = y + nh - oh;
      break;
    case LOCK_CENTER:
      x = centreX;
      y = centreY;
      break;
    case LOCK_CENTERY: y = centreY; break;
    case LOCK_RIGHTCENTERY:
      x = x + nw - ow;
      y = centreY;
      break;
    default: break;
  }
  SetPos(static_cast<int>(x), static_cast<int>(y));
}

void CRXGUI_Dialog::Show(int show) {
  // Read before the base Show changes it; it is needed below to tell a real change from a repeat.
  const int was = m_bShow;
  if (!show) {
    for (auto& entry : m_mapControl) {
      // Focus and text input are given up before the base hides the dialog.
      entry.second->KillFocus();
      if (entry.second->m_dwType == msc_dwTypeEdit && ms_pfnEditAccept) ms_pfnEditAccept(entry.second);
    }
  }
  CRXGUI_Control::Show(show);
  // Both values are reduced to zero or not zero, so showing a visible dialog again does not change
  // its place in the chain.
  if ((was != 0) != (show != 0) && m_pChain) m_pChain->SetZOrder(this, show);
  if (!show) {
    ReleaseTexture();
    // Background controls give up their textures here too, which ReleaseAllTexture does not ask of
    // them.
    for (auto& entry : m_mapBKControl) entry.second->ReleaseTexture();
    for (auto& entry : m_mapControl) entry.second->ReleaseTexture();
  }
}
