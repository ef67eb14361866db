#pragma once
// The edge-refining window (script "XiBian", dialog 9957): one meridian of the active soul
// (icon 3, name 33, edges 29-32 and 34-37), a target colour per edge (texts 17-20, buttons
// 21-24 with the colour popup 39 and its buttons 40-45, 47), the stop rule (check box 6,
// edit 46 kept between 2 and 4), free or paid refining (radios 9, 10), refine once (16),
// the automatic run (14 start, 38 stop), and single-edge refining with the refining item
// (49, then an edge button 50-53) whose result is revealed by up to 20 effects. The rules
// and the run are the hero's meridian state's. A meridian picked in the meridian window is
// dropped on icon 3. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_XiBian : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwRollEffects = 20;
  // Edge e: its target button, target text and the two edge images.
  struct CEdge {
    const wchar_t* pszName;
    WORD wButton, wText, wImage0, wImage1;
  };
  static const CEdge msc_Edges[4];

  CVLMClient_GUI_XiBian() {}
  ~CVLMClient_GUI_XiBian() override {}

  int IsShow() const { return m_bShow; }
  void Toggle() { m_bShow != 0 ? Close() : Open(); }
  void Init();
  void InitControls() { Init(); }
  void Open();
  void Close();
  void RefreshAll();
  void RefreshMeridian();
  void RefreshTargets();
  void ToggleColourPopup(WORD wButton);
  void PlacePopup();
  void PlayRollEffects(BYTE byEdge);
  bool IsPaidMode() const { return m_PayMode == 10; }
  void ApplyStopRule();
  static void GetTargetColourText(std::wstring& strName, std::wstring& strColour, BYTE byCode);
  // The global script function "SetEffectParam" (loops, speed, interval, count).
  void SetEffectParam(int nLoops, float fSpeed, float fInterval, int nCount);
  // The remaining free refines of today (0 when more were used).
  static DWORD FreeRefinesLeft();
  // The reveal effects shown at a time of the reveal clock.
  int RevealShown() const;

  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD keys, long position) override;
  void OnChar(DWORD character, long data) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  DWORD m_PayMode = 0;
  CVLMClient_GUIEffect m_RollEffect[msc_dwRollEffects];
  WORD m_TargetButton = 0;
  CVLMClient_GUIEffect m_EdgeHighlight[4];
  int m_RevealLoops = 0;
  float m_RevealSpeed = 0.0f;
  float m_RevealInterval = 0.0f;
  double m_RevealTimer = -1.0;
  int m_RevealCount = 0;
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  // Set when a colour choice closed the popup, until the next frame: the same click falls
  // through the closed popup onto a target button beneath it, which must not open it again.
  bool m_bPopupChosen = false;
  void SetText(WORD wID, const std::wstring& strMarkup);
  void EndStopRuleInput();
};
