#pragma once
// The news panel. This platform has no embedded web browser: the panel shows a
// placeholder picture ("gui/res/news.png") where the page would be, and a click on it
// opens the news page in the user's browser (through the one function that opens links,
// tzp::OpenUrl, which takes only http:// and https:// addresses).
#include <string>

#include <afxwin.h>

#include "Client_Image.h"

// Stands where the web-browser control would be: it remembers the page it was asked to
// show and opens it in the browser when asked to.
class CExplorer1 {
public:
  void Navigate(const std::string& url) { m_Url = url; }
  const std::string& GetLocationURL() const { return m_Url; }
  // Opens the page in the user's browser; false when there is none or it is refused.
  bool OpenInBrowser() const;
  void SetRect(const CRect& rect) { m_Rect = rect; }
  const CRect& GetRect() const { return m_Rect; }

private:
  std::string m_Url;
  CRect m_Rect;
};

class CVLMAutoPatch_IE : public CDialog {
public:
  enum { IDD = 133, IDC_EXPLORER1 = 1008 };
  static constexpr int kBrowserWidth = 716, kBrowserHeight = 287;

  CVLMAutoPatch_IE();
  // The news page's address ("/html/alone/clientpage" on the game web site; empty: none).
  void SetNewsUrl(const std::string& url) { m_NewsUrl = url; }

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnPaint() override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  CExplorer1 m_Explorer;
  CClient_Image m_Placeholder;

private:
  std::string m_NewsUrl;
};
