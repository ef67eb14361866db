#pragma once
// A marquee strip near the top of the screen: an announcement scrolls across it from right
// to left; messages that arrive while one runs wait in the strip's queue. The in-game chain
// makes three (3700 the first; 3701 and 3702, which InitUpperStrip and InitLowerStrip set
// up). A message for the busy upper strip goes to the lower strip while that one is idle
// or has the shorter queue, so the two queues stay balanced. Control 0 is the scrolling
// text; the dialog's width is the strip's. AddText takes plain text (shown literally).
#include <windows.h>

#include <list>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"

class CVLMClient_GUI_RevolvingTip : public CRXGUI_Dialog {
public:
  static constexpr WORD msc_wUpperID = 3701;
  static constexpr WORD msc_wLowerID = 3702;

  CVLMClient_GUI_RevolvingTip();

  // Shows the message at once when idle, else hands it over or queues it. Kind 0 plays
  // attention effect 130, kind 1 effect 402.
  void AddText(const std::wstring& strText, BYTE byKind);
  void InitUpperStrip();
  void InitLowerStrip();
  // Ends the running message and starts the oldest queued one.
  void Finish();

  int OnMouseMove(DWORD, long) override { return 0; }
  int OnLButtonDown(DWORD, long) override { return 0; }
  int OnLButtonUp(DWORD, long) override { return 0; }
  int OnLButtonDBClick(DWORD, long) override { return 0; }
  int OnRButtonDown(DWORD, long) override { return 0; }
  int OnRButtonUp(DWORD, long) override { return 0; }
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CRXGUI_Cooking* Text();
  bool Busy() const { return m_dwTextWidth != 0; }

  std::list<std::wstring> m_Queue;
  double m_dElapsed = 0.0;
  DWORD m_dwTextWidth = 0;
  WORD m_wSpeed = 0;
  // The attention effect played last (130, 402; 0 none yet) and how many played.
  int m_nLastEffect = 0;
  int m_nEffects = 0;
  // The running message.
  std::wstring m_strText;

private:
  void Init(WORD id, int y);
  CVLMClient_GUI_RevolvingTip* LowerStrip();
};
