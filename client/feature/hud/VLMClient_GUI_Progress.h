#pragma once
// The casting bar (900) in the middle of the in-game screen: while the hero casts, mounts,
// collects or uses an item its timer bar (1) fills or empties over the action's time with an
// effect on the bar's head, the tip line (2) above it; when the action completed, an end
// effect flashes at the stop. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_TimerProgress;

class CVLMClient_GUI_Progress : public CRXGUI_Dialog {
public:
  static constexpr WORD C_BAR = 1;
  static constexpr WORD C_TIP = 2;
  static constexpr int msc_nHeadEffect = 50;
  static constexpr int msc_nEndEffect = 51;
  static constexpr int msc_nTipKind = 9;  // the kind with tip text 2803
  static constexpr DWORD msc_dwTipText = 2803;

  CVLMClient_GUI_Progress();
  ~CVLMClient_GUI_Progress() override;

  // Runs the bar for the seconds, filling (nFill 1) or emptying (0), of a kind (the hero's
  // state it belongs to; kind 9 shows tip text 2803); a pending end effect is dropped.
  void Start(double dSeconds, int nFill, int nKind);
  // Hides the bar and the window, stops the head effect; the end effect flashes only when
  // the action completed (SetEndEffect) since the start.
  void Stop();
  // The tip line: a client text, centred.
  void SetTipText(DWORD dwTextID);
  // The action completed: the next Stop flashes the end effect.
  void SetEndEffect() { m_dwEndEffect = 1; }

  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // A link in the tip line walks the hero by its data (0); a link event without data is
  // taken (1); anything else is not (0).
  int OnCommand(DWORD wParam, long lParam) override;

  // The head's x on the bar: the width of the bar's picture times elapsed / total (0 for a
  // total of 0 or less and for values that are not numbers; held to the width).
  static float HeadX(double dElapsed, double dTotal, long lWidth);

  int IsShow() const { return m_bShow; }

  // The last start's seconds, direction and kind.
  double m_dSeconds = 0.0;
  int m_nFill = 0;
  int m_nKind = 0;
  DWORD m_dwEndEffect = 0;
  CVLMClient_GUIEffect m_HeadEffect;
  CVLMClient_GUIEffect m_EndEffect;

private:
  CRXGUI_TimerProgress* Bar();
};
