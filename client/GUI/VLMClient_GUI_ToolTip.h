#pragma once
// The tool tip of the in-game chain (id 2200, layer 0): a small floating text window built by
// gui/script/ToolTip.lua ("ToolTip_Main"), control 0 a framed image (the background) and
// control 1 a rich text. The dialogs that show it hand it ready-made markup and the rectangle
// of the hovered control; it also builds the markup of skills, soul skills, guild skills,
// buffs, team mates and a fixed help text itself. Names and descriptions go into the markup
// escaped (vlm_markup). It never takes the mouse or a command; whoever shows it hides it.
//
// Placement keeps the window on the screen: beside a control it goes to the control's right,
// or to its left when the right side has no room, and up by its own height near the bottom;
// every result is held inside the screen (x and y never below 0).
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Cooking;
class CRXGUI_Merge;
class CVLMCommon_Animal;

class CVLMClient_GUI_ToolTip : public CRXGUI_Dialog {
public:
  enum : WORD { C_BACKGROUND = 0, C_TEXT = 1 };
  // The client text of the fixed help tip.
  static constexpr DWORD msc_dwFixedTextID = 20041;

  CVLMClient_GUI_ToolTip() = default;
  ~CVLMClient_GUI_ToolTip() override = default;

  // The background's size as the script made it becomes the smallest frame.
  void InitLayout();
  // Lays the markup out at width - 10 and sizes the frame around it (at least the minimum).
  void SetText(const std::wstring& strMarkup, DWORD dwWidth);
  DWORD GetBackgroundWidth();
  DWORD GetBackgroundHeight();
  // Beside the hovered control (screen pixels): its right, else its left; up near the bottom.
  void PlaceBeside(int x, int y, int w);
  // Held inside the screen: left of the right edge, up by its height at the bottom.
  void SetPos(int x, int y) override;
  int OnMouseMove(DWORD, long) override { return 0; }
  int OnCommand(DWORD, long) override { return 0; }

  // The shows: on a built text placed beside (x, y, w) and shown, else hidden.
  void ShowFixedTextTip(int x, int y, int w);
  void ShowTextTip(DWORD dwTextID, int x, int y, int w);
  // The mate's line beside its portrait in the team-mate HUD; no such mate: nothing.
  void ShowTeamMateTip(BYTE byIndex);
  bool BuildSoulSkillTip(BYTE bySoulID);
  void ShowSoulSkillTip(BYTE bySoulID, int x, int y, int w);
  // A soul's tip beside a control (its skills): the soul-skill tip.
  void ShowSoulTip(BYTE bySoulID, int x, int y, int w) { ShowSoulSkillTip(bySoulID, x, y, w); }
  // nSeconds -1: the entry on the actor; otherwise the buff row with the time left.
  bool BuildBuffTip(CVLMCommon_Animal* pActor, int nSeconds, DWORD dwBuffID);
  void ShowBuffTip(CVLMCommon_Animal* pActor, DWORD dwBuffID, int nSeconds, int x, int y, int w);
  // With conditions: the next level and what learning or upgrading needs, against the hero.
  bool BuildSkillTip(DWORD dwSkillID, int bWithConditions);
  void ShowSkillTip(DWORD dwSkillID, int x, int y, int w, int bWithConditions);
  // The guild skill of slot 0-4 of the active soul; no resource row: nothing.
  void ShowGuildSkillTip(BYTE bySlot, int x, int y, int w);

  // The in-game chain's tool tip and every item tip hidden (a box opening in the world).
  static void HideChainTips();

  // The placement rules on a window of bgW x bgH and a screen of screenW x screenH.
  static POINT BesidePos(int x, int y, int w, DWORD bgW, DWORD bgH, DWORD screenW, DWORD screenH);
  static POINT ClampPos(int x, int y, DWORD bgW, DWORD bgH, DWORD screenW, DWORD screenH);
  // The graphics device's current size (800 x 600 without a device).
  static void ScreenSize(DWORD* pWidth, DWORD* pHeight);

  DWORD m_dwMinHeight = 0;
  DWORD m_dwMinWidth = 0;
  // The markup and width last laid out.
  std::wstring m_strText;
  DWORD m_dwTextWidth = 0;

private:
  CRXGUI_Merge* Background();
  CRXGUI_Cooking* Text();
  void ShowBeside(bool bBuilt, int x, int y, int w);
};
