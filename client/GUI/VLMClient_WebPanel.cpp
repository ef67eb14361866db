/*
 * Keeps the state of a web page area: whether it exists, whether it is shown, where it lies and
 * which address it holds. Create has to come first, since the other setters do nothing until then.
 */
#include "VLMClient_WebPanel.h"

#include "tzp_browser.h"

namespace {

// Saturates to the LONG range, so x + width can't wrap to a negative edge.
LONG Clamp(long long v) { return v < -2147483647LL - 1 ? -2147483647 - 1 : v > 2147483647LL ? 2147483647 : static_cast<LONG>(v); }

}  // namespace

CVLMClient_WebPanel::CVLMClient_WebPanel() : m_bCreate(0), m_bShow(0), m_Rect{0, 0, 0, 0} {}

void CVLMClient_WebPanel::Create() {
  m_bCreate = 1;
  Hide();
}

void CVLMClient_WebPanel::SetRect(int x, int y, int width, int height) {
  if (m_bCreate == 0) return;
  m_Rect.left = x;
  m_Rect.top = y;
  m_Rect.right = Clamp(static_cast<long long>(x) + width);
  m_Rect.bottom = Clamp(static_cast<long long>(y) + height);
}

void CVLMClient_WebPanel::Navigate(const std::wstring& strUrl) {
  if (m_bCreate == 0) return;
  m_strUrl = strUrl;
  m_bShow = 1;
}

void CVLMClient_WebPanel::Hide() {
  if (m_bCreate == 0) return;
  m_bShow = 0;
}

int CVLMClient_WebPanel::GetOuterRects(std::vector<RECT>* pRects) const {
  (void)pRects;
  return 0;
}

bool CVLMClient_WebPanel::OpenInBrowser() const {
  // A hidden panel keeps its address, so m_bShow is tested as well.
  if (m_bCreate == 0 || m_bShow == 0 || m_strUrl.empty()) return false;
  return tzp::OpenUrl(m_strUrl);
}
