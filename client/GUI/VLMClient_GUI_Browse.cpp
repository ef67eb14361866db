/*
 * Shows a registered web page in the game object's web panel, laid over the dialog's page area.
 * Open looks up the address, places the panel and either shows the page at once or leaves the
 * state at S_WAITING; Process then asks CanShow on each call and finishes through ShowPage. The
 * panel is moved separately from the dialog, so PlacePanel has to run again after a resize, and
 * Close hides both.
 */
#include "VLMClient_GUI_Browse.h"

#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_WebPanel.h"

namespace VLMClient_GUI_Web {

CVLMClient_WebPanel& Panel() { return g_Global.m_WebPanel[0]; }

void PlacePanel(CRXGUI_Dialog& dialog) {
  CRXGUI_Control* page = dialog.Query(CVLMClient_GUI_Browse::C_PAGE);
  if (page == nullptr) return;
  // The sums run in long long so that large coordinates cannot overflow before RXGUI_ClampLong
  // narrows them. With the dialog at 100, the control at 10 and its clip from 5 to 805, the panel
  // starts at 115 and is 800 wide.
  const long long x = static_cast<long long>(dialog.m_nX) + page->m_nX + page->m_rcClip.left;
  const long long y = static_cast<long long>(dialog.m_nY) + page->m_nY + page->m_rcClip.top;
  const long long width = static_cast<long long>(page->m_rcClip.right) - page->m_rcClip.left;
  const long long height = static_cast<long long>(page->m_rcClip.bottom) - page->m_rcClip.top;
  Panel().SetRect(RXGUI_ClampLong(x), RXGUI_ClampLong(y), RXGUI_ClampLong(width), RXGUI_ClampLong(height));
}

bool CanShow() { return g_Global.m_GUI_Mgr.LoadingMap().m_bShow == 0 && g_Global.GetState() == F_GAME; }

std::wstring FromAnsi(const std::string& strText) {
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(strText.c_str(), wide);
  return wide;
}

}  // namespace VLMClient_GUI_Web

using namespace VLMClient_GUI_Web;

CVLMClient_GUI_Browse::CVLMClient_GUI_Browse() : m_nState(S_CLOSED) {}

void CVLMClient_GUI_Browse::SetTypeWebsite(int nType, const std::string& strUrl) { m_mapWebsite[nType] = strUrl; }

void CVLMClient_GUI_Browse::Open(int nType) {
  auto it = m_mapWebsite.find(nType);
  if (it == m_mapWebsite.end()) return;
  m_strUrl = FromAnsi(it->second);
  if (Panel().m_bCreate == 0) Panel().Create();
  PlacePanel(*this);
  if (!CanShow()) {
    m_nState = S_WAITING;
  } else {
    ShowPage();
  }
}

void CVLMClient_GUI_Browse::ShowPage() {
  m_nState = S_SHOWN;
  Panel().Navigate(m_strUrl);
  Show(1);
}

void CVLMClient_GUI_Browse::Close() {
  m_nState = S_CLOSED;
  Panel().Hide();
  Show(0);
}

void CVLMClient_GUI_Browse::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  if (m_nState == S_WAITING && CanShow()) ShowPage();
}

void CVLMClient_GUI_Browse::SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) {
  CRXGUI_Dialog::SetSize(oldWidth, oldHeight, newWidth, newHeight);
  // Runs after the base class has handled the resize, so that the panel follows the dialog's new
  // place.
  PlacePanel(*this);
}

int CVLMClient_GUI_Browse::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Browse::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) == CRXGUI_Control::EVENT_BUTTON_CLICK) {
    if (id == C_CLOSE) {
      Close();
    } else if (id == C_PAGE) {
      Panel().OpenInBrowser();
    }
  }
  return 1;
}

void CVLMClient_GUI_Browse::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
