/*
 * Turns mouse points into button states and commands, and paints buttons and bar from slices of
 * their pictures. A press marks the button, and a release over that same button sends its command
 * to the owner. Each painted slice is picked from the state or percentage held at that moment.
 */
#include "Client_Controls.h"

CRect CClient_Button::GetRect() const {
  const int w = m_pImage ? m_pImage->GetWidth() : 0;
  const int h = m_pImage ? m_pImage->GetHeight() / 4 : 0;
  return CRect(m_X, m_Y, m_X + w, m_Y + h);
}

void CClient_Button::SetState(int state) {
  if (m_State.exchange(state) != state && m_pOwner) m_pOwner->Invalidate();
}

void CClient_Button::SetDisabled(bool bDisabled) { SetState(bDisabled ? STATE_DISABLED : STATE_NORMAL); }

bool CClient_Button::OnLButtonDown(POINT pt) {
  const bool inside = GetRect().PtInRect(pt) != FALSE;
  // A disabled button still reports a press inside it as taken, so the dialog does not start
  // dragging the window there.
  if (IsDisabled()) return inside;
  m_bPressed = inside;
  m_State = inside ? STATE_PRESSED : STATE_NORMAL;
  if (m_pOwner) m_pOwner->Invalidate();
  return m_State.load() == STATE_PRESSED;
}

void CClient_Button::OnLButtonUp(POINT pt) {
  if (IsDisabled()) return;
  int state;
  if (GetRect().PtInRect(pt)) {
    if (m_bPressed && m_pOwner) m_pOwner->SendMessage(WM_COMMAND, m_Command, m_Param);
    state = STATE_HOVER;
  } else {
    state = STATE_NORMAL;
  }
  m_bPressed = false;
  // The command may have disabled the button meanwhile; that state stays.
  int expected = m_State.load();
  if (expected == STATE_DISABLED) return;
  // If another thread disables the button after the load above, the exchange fails and the
  // disabled state survives.
  if (m_State.compare_exchange_strong(expected, state) && expected != state && m_pOwner) m_pOwner->Invalidate();
}

void CClient_Button::OnMouseMove(POINT pt) {
  if (IsDisabled()) return;
  const int state = GetRect().PtInRect(pt) ? (m_bPressed ? STATE_PRESSED : STATE_HOVER) : STATE_NORMAL;
  int expected = m_State.load();
  if (expected == STATE_DISABLED) return;
  if (m_State.compare_exchange_strong(expected, state) && expected != state && m_pOwner) m_pOwner->Invalidate();
}

void CClient_Button::Draw(Gdiplus::Graphics& g) const {
  if (!m_pImage) return;
  const int quarter = m_pImage->GetHeight() / 4;
  if (quarter <= 0) return;
  // With a picture 120 high, a quarter is 30, so the pressed state (2) is read from row 60.
  m_pImage->Draw(g, m_X, m_Y, m_pImage->GetWidth(), quarter, 0, m_State.load() * quarter, m_pImage->GetWidth(), quarter);
}

void CClient_ProgressBar::SetPercent(uint8_t percent) {
  if (percent > 100) percent = 100;
  if (m_Percent.exchange(percent) != percent && m_pOwner) m_pOwner->Invalidate();
}

void CClient_ProgressBar::Draw(Gdiplus::Graphics& g) const {
  if (!m_pImage) return;
  const int w = m_pImage->GetWidth();
  const int half = m_pImage->GetHeight() / 2;
  if (half <= 0) return;
  // A width of 200 at 37 percent gives 74 full columns and leaves 126 empty ones. Zero widths are
  // skipped below because CClient_Image::Draw takes 0 as the whole width.
  const int f = FullColumns(w, m_Percent.load());
  if (f > 0) m_pImage->Draw(g, m_X, m_Y, f, half, 0, half, f, half);
  if (w - f > 0) m_pImage->Draw(g, m_X + f, m_Y, w - f, half, f, 0, w - f, half);
}
