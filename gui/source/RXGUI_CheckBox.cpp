// Check boxes, radio buttons and slot radio buttons.
#include "RXGUI_CheckBox.h"

#include <algorithm>

#include "RXGUI_Button.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

// m_dwState holds two facts in one number: 0 unchecked, 1 unchecked and disabled, 2 checked, 3
// checked and disabled. The same number picks the image cell, so the order of the cells in the
// texture must match.
CRXGUI_CheckBox::CRXGUI_CheckBox() : m_dwState(0) { m_dwType = 3; }

CRXGUI_CheckBox::~CRXGUI_CheckBox() {}

CRXGUI_CheckBox* CRXGUI_CheckBox::NewCheckBox() { return RX_NEW(CRXGUI_CheckBox, 1); }

int CRXGUI_CheckBox::Create(const char* texture, WORD id, DWORD wnd) {
  CRXGUI_Control::Create(texture, id, wnd);
  RECT zero = {0, 0, 0, 0};
  // Four cells for the four states; the real area is given later with SetSub.
  CRXGUI_Control::SetSub(4, &zero, 1);
  return 1;
}

void CRXGUI_CheckBox::SetSub(RECT* area, int horizontal) { CRXGUI_Control::SetSub(4, area, horizontal); }

int CRXGUI_CheckBox::IsCheck() { return m_dwState == 2 || m_dwState == 3 ? 1 : 0; }

// Changes enabled boxes only: states 1 and 3 match neither branch, so a disabled box keeps its
// mark.
void CRXGUI_CheckBox::Check(int check) {
  if (check && m_dwState == 0) m_dwState = 2;
  else if (!check && m_dwState == 2) m_dwState = 0;
}

int CRXGUI_CheckBox::IsDisable() { return m_dwState == 1 || m_dwState == 3 ? 1 : 0; }

void CRXGUI_CheckBox::Disable(int disable) {
  // The mark survives disabling: 2 becomes 3 and returns to 2, 0 becomes 1 and returns to 0.
  const bool checked = m_dwState == 2 || m_dwState == 3;
  m_dwState = checked ? (disable ? 3 : 2) : (disable ? 1 : 0);
}

void CRXGUI_CheckBox::Caption(const std::wstring& text, const std::wstring& inner, BYTE align, DWORD color,
                              const std::string& font, int size, DWORD width) {
  m_strText = text;
  RXGUI_LayCaption(*this, m_Text, inner, align, color, font, size, width != 0 ? width : Width(),
                   static_cast<int>(Height()), 0, true);
}

void CRXGUI_CheckBox::SetText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                              DWORD width) {
  Caption(text, text, align, color, font, size, width);
}

void CRXGUI_CheckBox::SetText(const char* text, BYTE align, DWORD color, const char* font, int size) {
  // A null text keeps the present caption; a null font is passed on as an empty name, and width 0
  // stands for the box's own width.
  if (!text) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(text, wide);
  SetText(wide, align, color, font ? font : "", size, 0);
}

void CRXGUI_CheckBox::SetPlainText(const std::wstring& text, BYTE align, DWORD color, const std::string& font,
                                   int size, DWORD width) {
  Caption(text, CRXGUI_Cooking::PlainText(text), align, color, font, size, width);
}

void CRXGUI_CheckBox::SetSound(const std::wstring& path, BYTE index) {
  // Indexes above 3 are ignored. Slot 2 is the one played, on a press.
  if (index < 4) m_strSound[index] = path;
}

void CRXGUI_CheckBox::SetSound(const char* path, BYTE index) {
  if (!path) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(path, wide);
  SetSound(wide, index);
}

void CRXGUI_CheckBox::SetPos(int x, int y) {
  // Uses the old m_nX and m_nY for the distance moved, so it must come before the base call.
  m_Text.SetPos(m_Text.m_nX + (x - m_nX), m_Text.m_nY + (y - m_nY));
  CRXGUI_Control::SetPos(x, y);
}

void CRXGUI_CheckBox::SetClip(int left, int top, DWORD width, DWORD height) {
  // The caption is clipped against m_rcClip, so the box's own clip has to be set first.
  CRXGUI_Control::SetClip(left, top, width, height);
  RXGUI_ClipCaption(*this, m_Text, m_strText);
}

int CRXGUI_CheckBox::OnLButtonDown(DWORD keys, long pos) {
  if (!m_bShow || !RXGUI_Inside(*this, pos)) return 0;
  // A disabled box takes the press but neither toggles nor posts.
  if (!IsDisable()) {
    // Without a window there is no sound or event, yet the box still toggles.
    if (m_dwWnd) {
      RXGUI_PlaySound(*this, m_strSound[2]);
      PostEvent(1301, KeyDetail(keys));
    }
    // Only 0 and 2 get here, so this is a plain toggle. It comes after the event is posted.
    m_dwState = m_dwState == 2 ? 0 : 2;
  }
  return 1;
}

int CRXGUI_CheckBox::OnLButtonUp(DWORD /*keys*/, long pos) {
  if (!m_bShow) return 0;
  // The toggle was done on the press; the release only reports whether it hit the box, disabled or
  // not.
  return RXGUI_Inside(*this, pos);
}

int CRXGUI_CheckBox::OnLButtonDBClick(DWORD keys, long pos) {
  if (!m_bShow) return 0;
  // Toggles once more through the virtual press handler. With the press before it, a double click
  // leaves an enabled check box as it was and, given a window, posts 1301, 1301, 1302.
  if (!OnLButtonDown(keys, pos)) return 0;
  if (m_dwWnd && !IsDisable()) PostEvent(1302, KeyDetail(keys));
  return 1;
}

int CRXGUI_CheckBox::OnRButtonDown(DWORD keys, long pos) {
  if (!m_bShow || !RXGUI_Inside(*this, pos)) return 0;
  // A right press does not touch the mark. It is taken even when there is nothing to post.
  if (IsDisable() || !m_dwWnd) return 1;
  PostEvent(1303, KeyDetail(keys));
  return 1;
}

// Has no visibility test of its own: the Draw methods here test first, and the radio types also
// bring the mark up to date before calling it.
void CRXGUI_CheckBox::DrawBox(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  RECT* cell = Sub(m_dwState);
  if (m_pTexture && m_pTexture->m_Loaded && RectCanDraw(cell)) {
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
      sprites->Draw(m_pTexture, static_cast<DWORD>(cell->left + m_rcClip.left), static_cast<DWORD>(cell->top + m_rcClip.top),
                    static_cast<DWORD>(m_rcClip.right), static_cast<DWORD>(m_rcClip.bottom), m_nX + m_rcClip.left,
                    m_nY + m_rcClip.top, static_cast<DWORD>(m_rcClip.right), static_cast<DWORD>(m_rcClip.bottom), 0.0f,
                    255, 255, 255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, m_eFilter,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, m_byAlpha, 0);
    CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
    CRXGUI_Control::Draw(seconds, debug, pCache);
  }
  // The caption does not depend on the texture. Its position is shifted for the draw and put back,
  // as SetPos and the clip need the true one.
  if (!m_strText.empty()) {
    const int x = m_Text.m_nX, y = m_Text.m_nY;
    m_Text.SetPos(x + m_rcClip.left, y + m_rcClip.top);
    m_Text.Draw(seconds, debug, pCache);
    m_Text.SetPos(x, y);
  }
}

void CRXGUI_CheckBox::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  DrawBox(seconds, debug, pCache);
}

void CRXGUI_CheckBox::Process(double seconds) {
  CRXGUI_Control::Process(seconds);
  m_Text.Process(seconds);
}

// ---------------------------------------------------------------- radio button

CRXGUI_RadioButton::CRXGUI_RadioButton() : m_pPin(nullptr) { m_dwType = 4; }

CRXGUI_RadioButton* CRXGUI_RadioButton::NewRadioButton() { return RX_NEW(CRXGUI_RadioButton, 1); }

// The pin is a DWORD shared by a group and holds the m_wID of the chosen button. It is not owned,
// so it must stay valid while set; null makes the button act as a lone check box.
void CRXGUI_RadioButton::SetPin(DWORD* pin) { m_pPin = pin; }

int CRXGUI_RadioButton::OnLButtonDown(DWORD keys, long pos) {
  // The base toggles, so pressing the chosen button turns 2 into 0. The pin still names it, and
  // the next Draw sets it back to 2.
  const int r = CRXGUI_CheckBox::OnLButtonDown(keys, pos);
  if (r && m_pPin) *m_pPin = m_wID;
  return r;
}

int CRXGUI_RadioButton::OnRButtonDown(DWORD keys, long pos) { return CRXGUI_CheckBox::OnRButtonDown(keys, pos); }

void CRXGUI_RadioButton::Check(int check) {
  CRXGUI_CheckBox::Check(check);
  // Unchecking leaves the pin alone, so a button the pin still names is checked again at its next
  // Draw.
  if (check && m_pPin) *m_pPin = m_wID;
}

void CRXGUI_RadioButton::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  // The group agrees only through this step: with ids 11, 12, 13 and a pin of 12, drawing clears
  // 11 and 13 and marks 12. Until a button is drawn, IsCheck can give its old state.
  if (m_pPin) Check(*m_pPin == m_wID ? 1 : 0);
  DrawBox(seconds, debug, pCache);
}

// ---------------------------------------------------------------- slot radio button

CRXGUI_SlotRadioButton::CRXGUI_SlotRadioButton() { m_dwType = 5; }

CRXGUI_SlotRadioButton* CRXGUI_SlotRadioButton::NewSlotRadioButton() { return RX_NEW(CRXGUI_SlotRadioButton, 1); }

void CRXGUI_SlotRadioButton::SetPos(int x, int y) {
  // Both strips keep their distance from the button, so they too move before the base changes m_nX
  // and m_nY.
  for (CRXGUI_ImageList& strip : m_SlotImage) strip.SetPos(strip.m_nX + (x - m_nX), strip.m_nY + (y - m_nY));
  CRXGUI_RadioButton::SetPos(x, y);
}

void CRXGUI_SlotRadioButton::SetClip(int left, int top, DWORD width, DWORD height) {
  CRXGUI_RadioButton::SetClip(left, top, width, height);
  for (CRXGUI_ImageList& strip : m_SlotImage) {
    const long long sl = static_cast<long long>(strip.m_nX) - m_nX;
    const long long st = static_cast<long long>(strip.m_nY) - m_nY;
    // Cuts each strip to the clip in button coordinates, in 64 bits against overflow. A strip at
    // 4, 32 wide, under a clip from 10, 100 wide, gives l 10 and r 36: the strip's own clip starts
    // at 6 and is 26 wide.
    const long long l = std::max(sl, static_cast<long long>(left));
    const long long t = std::max(st, static_cast<long long>(top));
    const long long r = std::min(sl + strip.Width(), static_cast<long long>(left) + width);
    const long long b = std::min(st + strip.Height(), static_cast<long long>(top) + height);
    if (r <= l || b <= t) {
      strip.Show(0);
      continue;
    }
    strip.SetClip(static_cast<int>(l - sl), static_cast<int>(t - st), static_cast<DWORD>(r - l),
                  static_cast<DWORD>(b - t));
    // The clip decides what is shown, so a strip hidden by a caller reappears at the next SetClip
    // that overlaps it.
    strip.Show(1);
  }
}

void CRXGUI_SlotRadioButton::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow || (m_pDialog && !m_pDialog->m_bShow)) return;
  if (m_pPin) Check(*m_pPin == m_wID ? 1 : 0);
  // Strip 0 lies lowest, then strip 1, then the box image and its caption.
  m_SlotImage[0].Draw(seconds, debug, pCache);
  m_SlotImage[1].Draw(seconds, debug, pCache);
  DrawBox(seconds, debug, pCache);
}

void CRXGUI_SlotRadioButton::Process(double seconds) {
  m_SlotImage[0].Process(seconds);
  m_SlotImage[1].Process(seconds);
  CRXGUI_RadioButton::Process(seconds);
}
