#pragma once
// The escort-token window (9996, "gui/script/YunBiaoLing.lua"): up to ten daily goals (the
// script's SetYaBiaoLingParams) with the server's escort progress; once every goal is met
// and today's token (usage key 50) is not yet taken, the claim button asks for the escort
// token. The script layer shows it; the dungeon and activity plug refreshes it.
// Controls: 0 close, 1 claim (shown while not taken), 2 claimed mark (shown while taken),
// 3 help text, goal places 100 + i, 200 + i, 300 + i. Window thread only.
#include "VLMClient_GUI_GoalAward.h"

class CVLMClient_GUI_YunBiaoLing : public CVLMClient_GUI_GoalAward {
public:
  static constexpr DWORD msc_dwPlaces = 10;
  static constexpr BYTE msc_byUsageKey = 50;
  static constexpr DWORD msc_dwHelpText = 6600;
  static constexpr DWORD msc_dwRefusal = 6601;
  static constexpr DWORD msc_dwBagFull = 1522;

  CVLMClient_GUI_YunBiaoLing() : CVLMClient_GUI_GoalAward(msc_dwPlaces, msc_dwHelpText, 3, 528) {}

  // The goal places, then the claim button while today's token is not taken, else the mark.
  void Refresh() override;
  // Every goal met and today's token not yet taken.
  bool IsAllDone() override;

  int OnCommand(DWORD wParam, long lParam) override;

protected:
  std::map<DWORD, DWORD>& Progress() override;
};
