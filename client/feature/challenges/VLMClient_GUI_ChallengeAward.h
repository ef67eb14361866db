#pragma once
// The challenge-award window (9992, "gui/script/ChallengeAward.lua"): up to four daily goals
// (the script's SetChallengeAwardParams) with the server's challenge progress; once every
// goal is met the claim button asks for the vigour award. The award bar's icon 18 and the
// ranking-duel window open it; the first opening of a login asks for the progress (C2G 317).
// Controls: 0 close, 1 help text, 2 claim (disabled while today's award, usage key 52, is
// taken), goal places 100 + i, 200 + i, 300 + i. Window thread only.
#include "VLMClient_GUI_GoalAward.h"

class CVLMClient_GUI_ChallengeAward : public CVLMClient_GUI_GoalAward {
public:
  static constexpr DWORD msc_dwPlaces = 4;
  static constexpr BYTE msc_byUsageKey = 52;
  static constexpr DWORD msc_dwHelpText = 4324;
  static constexpr DWORD msc_dwRefusal = 6800;

  CVLMClient_GUI_ChallengeAward() : CVLMClient_GUI_GoalAward(msc_dwPlaces, msc_dwHelpText, 1, 422) {}

  // Shown when hidden, hidden when shown; a showing asks once a login for the progress
  // (C2G 317) and rebuilds the list.
  void Open();

  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

protected:
  std::map<DWORD, DWORD>& Progress() override;
};
