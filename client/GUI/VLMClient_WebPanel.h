#pragma once
// An embedded web panel of the game window. Pages open in the user's browser on this
// system, so a panel is never created here and is never shown.
#include <windows.h>

#include <vector>

class CVLMClient_WebPanel {
public:
  virtual ~CVLMClient_WebPanel() {}
  // True and the screen strips the panel leaves uncovered while it is created and shown.
  bool GetOuterRects(std::vector<RECT>* pRects) const {
    (void)pRects;
    return m_bShow != 0;
  }
  void Close() { m_bShow = 0; }
  int m_bShow = 0;
};
