#pragma once
// The web panel of the game window: the place over a dialog's page area where a page of
// the operator is shown. This platform has no embedded browser, so the panel owns no
// window: the dialog draws a placeholder picture in the page area (its control 1), the
// panel remembers the page it was asked to show, and a click on the placeholder opens that
// page in the user's browser (tzp::OpenUrl: http:// and https:// addresses only, one
// argument, no shell). Both the browse and the vote dialog use the game object's panel.
// Window thread only.
#include <windows.h>

#include <string>
#include <vector>

class CVLMClient_WebPanel {
public:
  CVLMClient_WebPanel();
  virtual ~CVLMClient_WebPanel() {}

  // Marks the panel created and hides it.
  void Create();
  // When created: the rectangle (x, y) to (x + width, y + height) in client coordinates.
  void SetRect(int x, int y, int width, int height);
  // When created: the page to show, and the panel shown.
  void Navigate(const std::wstring& strUrl);
  // When created: the panel hidden.
  void Hide();
  // The parts of the screen the panel leaves for the frame to present: none here, since
  // the panel's place is drawn by the frame itself (the placeholder), so the whole frame
  // is presented; 0.
  int GetOuterRects(std::vector<RECT>* pRects) const;
  // Opens the page shown in the user's browser; false when hidden, without a page, or
  // when the opener refuses the address.
  bool OpenInBrowser() const;
  // Hides the panel (the exit confirmation's and the lost connection's close).
  void Close() { Hide(); }

  const std::wstring& GetLocationURL() const { return m_strUrl; }

  int m_bCreate;
  int m_bShow;
  RECT m_Rect;

private:
  std::wstring m_strUrl;
};
