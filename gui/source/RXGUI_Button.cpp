// Push buttons and double buttons.
#include "RXGUI_Button.h"

#include <algorithm>

#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

// ---------------------------------------------------------------- shared caption helpers

void RXGUI_LayCaption(CRXGUI_Control& owner, CRXGUI_Cooking& caption, const std::wstring& inner, BYTE align,
                      DWORD color, const std::string& font, int size, DWORD W, int H, int image, bool firstLine) {
  // Starts from the owner's corner on each call, because the offset found below is added to m_nY.
  // Laying the caption out twice must not shift it twice.
  caption.SetPos(owner.m_nX, owner.m_nY);
  caption.SetDefault(font.c_str(), size, color, W);
  std::wstring xml;
  int offset = 0;
  // When CaptionXML returns false the old content stays, with offset 0, and is still clipped and
  // shown.
  if (CRXGUI_Cooking::CaptionXML(align, image, inner, xml)) {
    caption.Release();
    caption.SetXML(xml.c_str(), 0, 0, 0);
    // Signed, so that a text taller than the control gives a negative offset: H 20 and h 30 give
    // (20 - 30) / 2 = -5, and the text starts 5 above the control.
    const int h = static_cast<int>(caption.m_dwHeight);
    switch (align) {
      case 0:
        if (!firstLine) offset = (H - h) / 2;
        else offset = caption.m_Lines.Head() ? (H - static_cast<int>(caption.FirstLineHeight())) / 2 : 0;
        break;
      // 1 and 4 centre the whole text vertically, 3 and 5 set it on the bottom edge, and values
      // not listed leave it at the top.
      case 1:
      case 4: offset = (H - h) / 2; break;
      case 3:
      case 5: offset = H - h; break;
      default: offset = 0; break;
    }
  }
  caption.SetPos(caption.m_nX, caption.m_nY + offset);
  caption.SetClip(0, 0, W, static_cast<DWORD>(H));
  caption.Show(1);
}

void RXGUI_ClipCaption(CRXGUI_Control& owner, CRXGUI_Cooking& caption, const std::wstring& text) {
  if (text.empty()) return;
  // The caption's box relative to the owner, its width by its laid-out height.
  const long long cl = static_cast<long long>(caption.m_nX) - owner.m_nX;
  // 64-bit sums keep int positions and DWORD sizes from wrapping when they are combined.
  const long long ct = static_cast<long long>(caption.m_nY) - owner.m_nY;
  const long long cr = cl + caption.Width();
  const long long cb = ct + static_cast<long long>(caption.m_dwHeight);
  const RECT& clip = owner.m_rcClip;
  const long long l = std::max(cl, static_cast<long long>(clip.left));
  const long long t = std::max(ct, static_cast<long long>(clip.top));
  // m_rcClip holds a width in right and a height in bottom, not edges: left 10 with right 50 ends
  // at 60.
  const long long r = std::min(cr, static_cast<long long>(clip.left) + static_cast<DWORD>(clip.right));
  const long long b = std::min(cb, static_cast<long long>(clip.top) + static_cast<DWORD>(clip.bottom));
  // Without an overlap the caption is hidden. A later clip that reaches it shows it again, so its
  // shown state follows the clip.
  if (r <= l || b <= t) {
    caption.Show(0);
    return;
  }
  const long long width = (cr - cl) - (cr - r);
  const long long height = (cb - ct) - (cb - b);
  caption.SetClip(static_cast<int>(l - cl), static_cast<int>(t - ct), static_cast<DWORD>(width),
                  static_cast<DWORD>(height));
  caption.Show(1);
}

void RXGUI_PlaySound(CRXGUI_Control& owner, const std::wstring& path) {
  // An empty path means silence, so sound slots that were not set need no test by the callers.
  if (!path.empty()) owner.PlayWave(path);
}

int RXGUI_Inside(CRXGUI_Control& c, long pos) { return c.HitTest(pos) ? 1 : 0; }

// ---------------------------------------------------------------- button

CRXGUI_Button::CRXGUI_Button() : m_dwState(STATE_NORMAL), m_bPressed(0) { m_dwType = 1; }

CRXGUI_Button::~CRXGUI_Button() {}

CRXGUI_Button* CRXGUI_Button::NewButton() { return RX_NEW(CRXGUI_Button, 1); }

int CRXGUI_Button::Create(const char* texture, WORD id, DWORD wnd) {
  CRXGUI_Control::Create(texture, id, wnd);
  RECT zero = {0, 0, 0, 0};
  // Four cells, one for each STATE value, since Draw passes m_dwState straight to Sub. The real
  // area comes later through SetSub.
  CRXGUI_Control::SetSub(4, &zero, 1);
  return 1;
}

void CRXGUI_Button::SetSub(RECT* area, int horizontal) { CRXGUI_Control::SetSub(4, area, horizontal); }

// Enabling goes to normal even if the pointer is over the button; the next mouse move brings hover
// back. m_bPressed is left as it is.
void CRXGUI_Button::Disable(int disable) { m_dwState = disable ? STATE_DISABLE : STATE_NORMAL; }

int CRXGUI_Button::IsDisable() { return m_dwState == STATE_DISABLE ? 1 : 0; }

// Keeps the text as given in m_strText, which Draw and ClipCaption test for emptiness, while
// `inner` is what gets laid out. A width of 0 means the button's own width.
void CRXGUI_Button::Caption(const std::wstring& text, const std::wstring& inner, BYTE align, DWORD color,
                            const std::string& font, int size, DWORD width) {
  m_strText = text;
  RXGUI_LayCaption(*this, m_Text, inner, align, color, font, size, width != 0 ? width : Width(),
                   static_cast<int>(Height()), 0, false);
}

void CRXGUI_Button::SetText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                            DWORD width) {
  Caption(text, text, align, color, font, size, width);
}

void CRXGUI_Button::SetText(const char* text, BYTE align, DWORD color, const char* font, int size) {
  if (!text) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(text, wide);
  SetText(wide, align, color, font ? font : "", size, 0);
}

void CRXGUI_Button::SetPlainText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                                 DWORD width) {
  Caption(text, CRXGUI_Cooking::PlainText(text), align, color, font, size, width);
}

void CRXGUI_Button::SetSound(const std::wstring& path, BYTE index) {
  // Slots run from 0 to 3 and other indexes are ignored. Slot 1 plays when hover begins, slot 2 on
  // a press.
  if (index < 4) m_strSound[index] = path;
}

void CRXGUI_Button::SetSound(const char* path, BYTE index) {
  if (!path) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(path, wide);
  SetSound(wide, index);
}

// The index must be 0 to 3; it is not tested here.
void CRXGUI_Button::PlaySound(DWORD index) { RXGUI_PlaySound(*this, m_strSound[index]); }

int CRXGUI_Button::Inside(long pos) { return RXGUI_Inside(*this, pos); }

void CRXGUI_Button::ClipCaption() { RXGUI_ClipCaption(*this, m_Text, m_strText); }

void CRXGUI_Button::SetPos(int x, int y) {
  // The caption moves by the same distance as the button, which needs the old m_nX and m_nY, so
  // this comes before the base call. Button y 100 and caption y 103 moved to y 200 give 203.
  m_Text.SetPos(m_Text.m_nX + (x - m_nX), m_Text.m_nY + (y - m_nY));
  CRXGUI_Control::SetPos(x, y);
}

void CRXGUI_Button::SetClip(int left, int top, DWORD width, DWORD height) {
  // The base goes first because ClipCaption works from the button's m_rcClip.
  CRXGUI_Control::SetClip(left, top, width, height);
  ClipCaption();
}

int CRXGUI_Button::OnMouseMove(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  if (CRXGUI_Control::OnMouseMove(keys, pos)) {
    // A disabled button still takes the move, without a sound or a change of state.
    if (m_dwState == STATE_DISABLE) return 1;
    // m_bPressed outlives leaving the button: outside it looks normal, and coming back shows it
    // pressed again without a sound. The drag event is posted for each such move with the left
    // button held.
    if (m_bPressed) {
      m_dwState = STATE_DOWN;
      if (m_dwWnd && m_bCanDrag && (keys & MK_LBUTTON)) PostEvent(1102, 0);
    } else {
      // Plays only on entry, as later moves find the state already at hover.
      if (m_dwState != STATE_HOVER) PlaySound(1);
      m_dwState = STATE_HOVER;
    }
    return 1;
  }
  if (m_dwState != STATE_DISABLE) m_dwState = STATE_NORMAL;
  return 0;
}

int CRXGUI_Button::OnLButtonDown(DWORD /*keys*/, long pos) {
  if (!m_bShow) return 0;
  if (!Inside(pos)) {
    if (m_dwState != STATE_DISABLE) m_dwState = STATE_NORMAL;
    return 0;
  }
  if (m_dwState != STATE_DISABLE) {
    if (m_dwState != STATE_DOWN) PlaySound(2);
    m_bPressed = 1;
    m_dwState = STATE_DOWN;
  }
  // A disabled button reports the press as taken too, but does not set m_bPressed.
  return 1;
}

int CRXGUI_Button::OnLButtonUp(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  // The flag is read and cleared before the hit test, so a release outside also ends the press and
  // cannot lead to a click later.
  const int pressed = m_bPressed;
  m_bPressed = 0;
  if (!Inside(pos)) {
    if (m_dwState != STATE_DISABLE) m_dwState = STATE_NORMAL;
    return 0;
  }
  if (m_dwState == STATE_DISABLE) return 1;
  if (m_dwWnd) {
    // A press that began here makes the release a click. Without one, the release ends a drag from
    // elsewhere and counts as a drop if m_bCanDrag is set.
    if (pressed)
      PostEvent(1101, KeyDetail(keys));
    else if (m_bCanDrag)
      PostEvent(1103, 0);
  }
  // The pointer is still inside, so hover is set directly and the next move plays no hover sound.
  m_dwState = STATE_HOVER;
  return 1;
}

void CRXGUI_Button::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  RECT* cell = Sub(m_dwState);
  // Source and target are both cut by the clip and keep the same size, so nothing is scaled: cell
  // left 64 with clip left 10 and width 20 reads from 74 and draws 20 wide at m_nX + 10.
  if (m_pTexture && m_pTexture->m_Loaded && RectCanDraw(cell)) {
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
      sprites->Draw(m_pTexture, static_cast<DWORD>(cell->left + m_rcClip.left), static_cast<DWORD>(cell->top + m_rcClip.top),
                    static_cast<DWORD>(m_rcClip.right), static_cast<DWORD>(m_rcClip.bottom), m_nX + m_rcClip.left,
                    m_nY + m_rcClip.top, static_cast<DWORD>(m_rcClip.right), static_cast<DWORD>(m_rcClip.bottom), m_fRadian,
                    255, 255, 255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, m_eFilter,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, m_byAlpha, 0);
    CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
    CRXGUI_Control::Draw(seconds, debug, pCache);
  }
  // Outside the image test, so a button without a loaded texture still shows its caption.
  if (!m_strText.empty()) {
    const int x = m_Text.m_nX, y = m_Text.m_nY;
    m_Text.SetPos(x + m_rcClip.left, y + m_rcClip.top);
    m_Text.Draw(seconds, debug, pCache);
    // Restored, because SetPos and ClipCaption rely on the caption's unshifted distance from the
    // button.
    m_Text.SetPos(x, y);
  }
}

void CRXGUI_Button::Process(double seconds) {
  CRXGUI_Control::Process(seconds);
  m_Text.Process(seconds);
}

// ---------------------------------------------------------------- double button

CRXGUI_DButton::CRXGUI_DButton() { m_dwType = 2; }

CRXGUI_DButton* CRXGUI_DButton::NewDButton() { return RX_NEW(CRXGUI_DButton, 1); }

// Shares m_bPressed and the press sound with the left button, so the first release of either
// button uses the press up.
int CRXGUI_DButton::OnRButtonDown(DWORD keys, long pos) { return OnLButtonDown(keys, pos); }

int CRXGUI_DButton::OnRButtonUp(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  const int pressed = m_bPressed;
  m_bPressed = 0;
  // Unlike a left release, one without a press is not taken, even inside, and there is no drop
  // event.
  if (!Inside(pos) || !pressed) {
    if (m_dwState != STATE_DISABLE) m_dwState = STATE_NORMAL;
    return 0;
  }
  if (m_dwState == STATE_DISABLE) return 1;
  if (m_dwWnd) PostEvent(1201, KeyDetail(keys));
  m_dwState = STATE_HOVER;
  return 1;
}

int CRXGUI_DButton::OnLButtonDBClick(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  // The second press goes through the normal press path and sets m_bPressed, so its release clicks
  // as well. A double click inside an enabled button with a window posts 1101, 1202, 1101.
  if (!OnLButtonDown(keys, pos)) return 0;
  if (m_dwWnd && m_dwState != STATE_DISABLE) PostEvent(1202, KeyDetail(keys));
  return 1;
}
