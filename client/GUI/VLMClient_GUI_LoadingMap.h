#pragma once
// The full-screen cover of a map switch: an opaque black layer with one random tip line
// (control 0). Start shows it; Finish, at the map entry, lets it fade out over a second once
// the map has loaded all its scene objects, after which it hides itself and the game object
// receives messages again (a switch holds them back until the player sees the new map). The
// modal chain builds two from "gui/script/LoadingMap.lua": one for the map switches, one (id
// 5601) for the challenge scene. Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "RXKernel_Random.h"

class CVLMClient_GUI_LoadingMap : public CRXGUI_Dialog {
public:
  // Hidden, just shown (the first second), shown, closing (waiting for the map, then fading).
  enum : BYTE { S_IDLE = 0, S_LOADING = 1, S_SHOWN = 2, S_CLOSING = 3 };
  static constexpr int msc_nFirstTip = 3701;
  static constexpr int msc_nLastTip = 3735;
  static constexpr double msc_dFadeSeconds = 1.0;
  static constexpr int msc_nTipAboveBottom = 80;
  // A map that never reports loaded lifts the cover after this long (logged), so that the
  // messages behind the switch are not held forever.
  static constexpr double msc_dLoadTimeout = 30.0;
  // The fade counts at most this much of one frame: the frame after a blocking map load
  // lasts as long as the load and would otherwise end the fade before it is seen.
  static constexpr double msc_dMaxFadeStep = 0.1;

  void Show(int show) override { CRXGUI_Dialog::Show(show); }
  int OnKeyDown(DWORD key, long data) override { return CRXGUI_Dialog::OnKeyDown(key, data); }
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // A changed size places the tip for the new one; the same size does nothing.
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;

  // A random tip, then shown at full strength; from closing it goes back to just shown with
  // its timer kept.
  void Start();
  // The map has been entered: the fade-out follows once the map reports loaded.
  void Finish() {
    m_nLoadState = S_CLOSING;
    m_dTimer = 0.0;
    m_dWaited = 0.0;
  }
  // Hidden at once, without a fade (the world left, the connection closed).
  void Cancel() {
    m_nLoadState = S_IDLE;
    m_dTimer = 0.0;
    Show(0);
  }
  // The tip line at the left edge, 80 pixels above the bottom of a screen of that size.
  void PlaceTip(DWORD dwWidth, DWORD dwHeight);
  // Script: keeps a picture path (empty ones are ignored).
  void SetImagePath(const char* pszPath);
  // The cover's and the tip's alpha this frame (255 but while fading).
  static BYTE FadeAlpha(double dTimer) {
    const double a = (1.0 - dTimer) * 255.0;
    return a <= 0.0 ? 0 : a >= 255.0 ? 255 : static_cast<BYTE>(a);
  }

  std::vector<std::string> m_ImagePaths;
  BYTE m_nLoadState = S_IDLE;
  double m_dTimer = 0.0;
  double m_dWaited = 0.0;  // closing: seconds waited for the map
  CRXKernel_Random m_Random;
};
