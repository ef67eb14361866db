#pragma once
// The award bar (9100, "gui/script/GetAwards.lua", factory "NewGetAwards"): the row of
// activity icons at the top right of the in-game screen. Every icon is a control of the
// script; the bar keeps no list of its own and derives each icon's visibility again and again
// from the hero and the feature states, then lays the shown icons out right to left (52
// pixels apart, rows 64 apart) from the anchor control 1 to the right edge of the target
// window. Icons glow (effect 380, endless, scale 0.85) while something waits to be claimed.
//
// The script fills the activity entries with "SetHuoDongCount" and "SetHuoDongTitle"; the
// counted activities (keys 15, 33, 39, 49) follow UpdateCounter, the rest their refresh
// operations (event-driven, or once a second from Process). Clicks open the event windows,
// send the bar's own requests, answer the invitation queues and unfold the award panel
// (buttons 100-105 under icon 62). Window thread only.
#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "RXGUI_Dialog.h"

class CRXGraphics_Texture;
class CRXGUI_Control;
class CVLMClient_GUIEffect;

class CVLMClient_GUI_GetAwards : public CRXGUI_Dialog {
public:
  // One activity of the script: its daily allowance, the remote sign-up's NPC text, its bit
  // in the hero's activity-open mask and the sign-up's options by title id.
  struct CHuoDongEntry {
    BYTE count = 0;
    std::wstring text;
    DWORD mask = 0;
    std::map<int, std::wstring> titles;
  };

  static constexpr WORD msc_wAnchor = 1;
  static constexpr int msc_nStep = 52;    // pixels between two icons of a row
  static constexpr int msc_nRowStep = 64;  // pixels between two rows
  static constexpr DWORD msc_dwPlaces = 50;
  static constexpr int msc_nGlowEffect = 380;
  static constexpr DWORD msc_dwRemoteSignUpBuff = 15229001;

  CVLMClient_GUI_GetAwards();
  ~CVLMClient_GUI_GetAwards() override;

  // ---- the script's methods ----
  void SetHuoDongCount(BYTE byKey, BYTE byCount, const char* pszText, DWORD dwMask);
  void SetHuoDongTitle(BYTE byKey, int nTitleID, const char* pszTitle);
  const CHuoDongEntry* FindEntry(BYTE byKey) const;

  // The chain's set-up after the script: the first layout.
  void InitControls() { Relayout(); }
  int IsShow() const { return m_bShow; }

  // ---- icons ----
  // The icon id of layout place i (0-49): 2 + 2i, then 1030-1046, then 2000-2009.
  static WORD PlaceID(DWORD i);
  void Relayout();
  // The row size the layout uses: at least one icon (see the unit).
  int RowCapacity();
  void UpdateCounter(BYTE byKey, BYTE byUsed);
  void RefreshDrawCardIcon();
  void RefreshMoneyTreeIcon();
  void RefreshNoticeIcons();
  void RefreshGuildWarIcon();
  void RefreshTradeIcon();
  void RefreshTeamInviteIcon();
  void RefreshTeamRelayIcon();
  void RefreshFriendAddedIcon();
  void RefreshGuildWarDeclaredIcon();
  void RefreshUnclaimedIcon();
  void SetGuildSummonIcon(bool bShow);
  void SetCrossServerSignUpIcon(bool bShow);
  void SetLeaveCrossServerIcon(bool bShow);
  void SetRookieAwardIcon(bool bShow);
  void SetRookieAwardGlow(bool bOn);
  void SetWelfareGlow(bool bOn);
  void SetOnlineAwardIcon(bool bShow, DWORD dwSecondsLeft);
  void PlayChallengeGlow();
  void OnWelfareClaimed() {}
  // The once-a-second refreshes.
  void RefreshGuildDomainIcon();
  void RefreshVigourIcon();
  void RefreshSafeIdleIcon();
  void RefreshDaySignIcon();
  void RefreshTowerIcon();
  void RefreshDecisiveBattleIcon();
  // The main bar's new-year button follows the festival window's event.
  void RefreshFortuneButton();
  // The once-a-second step itself (Process runs it after a second).
  void OneSecond();

  // ---- commands ----
  int OnCommand(DWORD wParam, long lParam) override;
  void OnHover(WORD wID);
  void OnLeave(WORD wID);
  void OnClick(WORD wID);
  void OnRightClick(WORD wID);
  // The tooltip markup of a control ("" for none).
  std::wstring TooltipOf(WORD wID);
  std::wstring GetNoticeTooltip(WORD wID);
  void OpenNotice(WORD wID);
  void ShowAwardPanel();
  void HideAwardPanel();
  void RemoteSignUp(BYTE byOptionKind, BYTE byKey, bool bCheckBuff);
  // The uses left of a counted activity for the tooltips (0 without entry or usage).
  DWORD UsesLeft(BYTE byKey);

  void SetSize(DWORD dwOldWidth, DWORD dwOldHeight, DWORD dwNewWidth, DWORD dwNewHeight) override;
  void Process(double dt) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // ---- helpers ----
  bool IconShown(WORD wID);
  // Shows or hides a control (nothing for a missing one); true when its visibility changed.
  bool ShowControl(WORD wID, bool bShow);
  // The glow of an icon (null for an icon without one).
  CVLMClient_GUIEffect* Glow(WORD wID);
  void StartGlow(WORD wID, bool bRestart = false);
  void StopGlow(WORD wID);
  bool IsGlowing(WORD wID);

  std::map<BYTE, CHuoDongEntry> m_mapEntries;
  CRXGraphics_Texture* m_pFrame;
  double m_dOneSecond;
  double m_dWobble;
  WORD m_wHovered;
  int m_bTowerGlow;
  DWORD m_dwOnlineSecondsLeft;
  // The markup last given to each rich text (under icons 2 and 48).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  bool Restricted();
  void SetBadge(WORD wBadge, DWORD dwValue);
  void SetRichText(WORD wID, const std::wstring& strMarkup, DWORD dwW, DWORD dwH);
  void ReleaseControl(WORD wID);
  // The glows: icons 2, 8, 18, 34, 38, 42, 44, 48, 50, 54; 1030-1046; 2000-2009.
  std::map<WORD, std::unique_ptr<CVLMClient_GUIEffect>> m_mapGlows;
};

