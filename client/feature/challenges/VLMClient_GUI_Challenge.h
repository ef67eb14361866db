#pragma once
// The ranking-duel window (dialog 7900, "gui/script/Challenge.lua", factory NewChallenge):
// the hero's rank and streak, the five opponents the server offers (portrait, challenge
// button, name link, level and rank), the duels left today and the cooldown, the reward of
// the current rank and the record of recent duels. It reads the game object's duel state
// (VLMClient_Challenge.h), which calls SetOpponents, RefreshInfo, RefreshAttempts and
// AddRecord. A challenge button asks the question box (type 36, the slot as parameter); a
// name link sends C2G 313. Window thread only.
#include <windows.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_Challenge.h"

class CVLMClient_GUI_Challenge : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwSlots = 5;
  static constexpr size_t msc_nRecords = 6;

  CVLMClient_GUI_Challenge() {}
  ~CVLMClient_GUI_Challenge() override {}

  // The award bar's icon: hides a shown window; otherwise, ranked, asks for the state and
  // shows it; unranked, notice 4306.
  void Toggle();
  void SetOpponents(const std::vector<CVLMClient_Challenge::CEntry>& list);
  void RefreshInfo();
  void RefreshAttempts();
  void AddRecord(const std::wstring& strLine);
  // Button 100 enabled again (the answer to a request came).
  void EnableBuyButton();
  // The reward of a rank: base 10050000 / (rank + 200), the VIP bonus rounded up from the
  // factor; a base below 1 becomes 1 after the bonus is taken.
  static void Reward(DWORD dwRank, float fFactor, DWORD& dwBase, DWORD& dwBonus);
  // "挑战冷却  MM:SS" markup of a cooldown.
  static std::wstring CooldownMarkup(double dSeconds);

  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  DWORD m_bPortrait[msc_dwSlots] = {};
  std::deque<std::wstring> m_Records;
  double m_dTimer = 0.0;
  WORD m_wHovered = 0;
  DWORD m_dwTipBase = 0;
  // The markup last given to each text control (what the player reads).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight);
};
