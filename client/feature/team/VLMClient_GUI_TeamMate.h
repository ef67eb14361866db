#pragma once
// The team-member frames of the HUD (dialog 1500, script "TeamMate"): one small frame for
// each member of the hero's ordinary team other than the hero (name, level, health and mana
// bars, portrait, offline mark, menu button; frame f owns controls 11 x f + 0 to + 10), the
// leader mark beside the first frame (150), and up to four GUI effects anchored at control
// 151. A click on a frame starts the team-mate action about that member; hovering shows its
// tool tip. Raid teams are not shown here. No Esc handling.
#include <windows.h>

#include <map>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_TeamMate : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwFrames = 4;
  static constexpr DWORD msc_dwFrameControls = 11;
  static constexpr WORD msc_wLeaderMark = 150;
  static constexpr WORD msc_wEffectAnchor = 151;
  static constexpr int msc_nLoopEffect = 240;
  static constexpr DWORD msc_dwFirstEffectItem = 201232;  // 201232-201236 play 241-245

  CVLMClient_GUI_TeamMate() {}
  ~CVLMClient_GUI_TeamMate() override {}

  // Every frame drawn anew; the frame count.
  DWORD ClearMembers();
  void RefreshFrame(BYTE byFrame);
  void AddMember(DWORD dwPlayerID);
  void ShowLeaderMark(bool bShow);
  void PlayLoopEffect();
  void StopEffects();
  void PlayItemEffect(DWORD dwItemTypeID);
  // The frame control of a confirmed team-mate action is disabled until the answer.
  void DisableControl(WORD wID);
  // The control disabled by the last team-mate action enabled again (the answer came).
  void EnableClickedControl();
  int IsShow() const { return m_bShow; }

  // A bar position: current x 100 / maximum, computed wide and held to 0-100; 0 for a
  // maximum of 0.
  static BYTE BarPosition(DWORD dwCurrent, DWORD dwMax);
  // The name colour of a member: near or far.
  static DWORD NameColor(DWORD dwPlayerID);
  static bool IsNear(DWORD dwPlayerID);

  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  std::map<DWORD, bool> m_mapPortraits;  // player id -> portrait set
  WORD m_wHovered = 0;
  WORD m_wClicked = 0;
  double m_dColorTimer = 0.0;
  CVLMClient_GUIEffect m_Effects[4];
  DWORD m_dwLastItemEffect = 0;  // the item type of the last item effect asked for

private:
  void ShowFrame(DWORD dwFrame, bool bShow);
};
