#pragma once
// The loading screen shown while a map loads; the modal chain builds two of them from
// "gui/script/LoadingMap.lua". Its picture comes from SetImagePath, its text block (control
// 1) stands 80 pixels above the bottom of the render size. A map switch starts it; the
// world entry closes it, and it then fades out over msc_dFadeSeconds, hides itself and lets
// the game object receive again (the messages behind the switch wait until then).
#include <windows.h>

#include <string>

#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_LoadingMap : public CVLMClient_GUI_StandIn {
public:
  // Ready to draw: shown at full strength.
  void Prepare() { Show(1); }
  void SetImagePath(const char* pszPath) { m_strImagePath = pszPath != nullptr ? pszPath : ""; }
  // The text block 80 pixels above the bottom of a render of that height.
  void PlaceText(DWORD dwRenderHeight) {
    if (CRXGUI_Control* text = Query(1)) text->m_nY = static_cast<int>(dwRenderHeight) - 80 - m_nY;
  }
  // Load states: idle, shown while the map loads, closing (fading out).
  enum : int { S_IDLE = 0, S_LOADING = 1, S_CLOSING = 3 };
  static constexpr double msc_dFadeSeconds = 1.0;
  // Loading: shown at full strength (Prepare) until the map has loaded. The world reset that
  // follows a switch closes the modal boxes, so the screen is shown when its frame is drawn.
  void Start() {
    Note("Start");
    m_nLoadState = S_LOADING;
    m_dFadeTime = 0.0;
  }
  // The map has loaded: the fade-out begins.
  void Close() {
    Note("Close");
    m_nLoadState = S_CLOSING;
    m_dFadeTime = 0.0;
  }
  // The fade-out's step; at its end the screen hides and receiving resumes.
  void Process(double dt) override;
  std::string m_strImagePath;
  int m_nLoadState = S_IDLE;
  double m_dFadeTime = 0.0;
};
