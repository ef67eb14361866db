#include "VLMAutoPatch_IE.h"

#include <tzp_browser.h>

#include <vector>

bool CExplorer1::OpenInBrowser() const { return !m_Url.empty() && tzp::OpenUrl(m_Url); }

CVLMAutoPatch_IE::CVLMAutoPatch_IE() : CDialog(IDD) {
  // A hidden popup; the main window places and shows it.
  m_Template.style = WS_POPUP | WS_SYSMENU;
}

BOOL CVLMAutoPatch_IE::OnInitDialog() {
  CDialog::OnInitDialog();
  m_Explorer.SetRect(CRect(0, 0, kBrowserWidth, kBrowserHeight));
  m_Placeholder.Load(std::string("gui/res/news.png"));
  m_Explorer.Navigate(m_NewsUrl);
  return TRUE;
}

BOOL CVLMAutoPatch_IE::PreTranslateMessage(MSG* pMsg) {
  // Esc never closes the panel.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

void CVLMAutoPatch_IE::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CVLMAutoPatch_IE::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Enter and the system's close do not end the panel: it lives as long as the window.
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

void CVLMAutoPatch_IE::OnPaint() {
  CRect client;
  GetClientRect(&client);
  if (client.Width() <= 0 || client.Height() <= 0) return;
  HDC screen = ::GetDC(m_hWnd);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = client.Width();
  bi.bmiHeader.biHeight = -client.Height();
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  {
    Gdiplus::Graphics g(mem);
    g.Clear(Gdiplus::Color(255, 255, 255, 255));
    // The placeholder fills the browser's place, clipped by the panel.
    m_Placeholder.Draw(g, m_Explorer.GetRect().left, m_Explorer.GetRect().top);
  }
  BitBlt(screen, 0, 0, client.Width(), client.Height(), mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ::ReleaseDC(m_hWnd, screen);
}

void CVLMAutoPatch_IE::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_Explorer.GetRect().PtInRect(point)) m_Explorer.OpenInBrowser();
  CDialog::OnLButtonDown(nFlags, point);
}
