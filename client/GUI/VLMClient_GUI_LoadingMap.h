#pragma once
// The loading screen shown while a map loads.
// Its controls come with the interface scripts; the game object shows and hides it and
// runs its per-frame step.
#include <windows.h>

class CVLMClient_GUI_LoadingMap {
public:
  virtual ~CVLMClient_GUI_LoadingMap() {}
  virtual void Show(int bShow) { m_bShow = bShow != 0; }
  int IsShow() const { return m_bShow; }
  // The per-frame step.
  virtual void Process(double dt) { m_dTime += dt; }
  // Ready to draw: shown at full strength.
  void Prepare() { Show(1); }
  int m_bShow = 0;
  double m_dTime = 0.0;
};
