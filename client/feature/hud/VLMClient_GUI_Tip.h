#pragma once
// The pending notices that wait for the player: typed notices (activity sign-ups and queues,
// by activity id, each with an optional countdown), shown as the award bar's notice icons
// 2000-2009 in order of arrival, and the five fixed notices whose lists the hero's features
// keep (trade requests, team invitations, teammates' proposals, new friends, the guild's
// summons), shown as award-bar icons 1030-1038. The window's own buttons answer the fixed
// notices (2, 4, 6, 8, 10: hover text, click asks, right click refuses) and show the typed
// notices' texts (100-104). Built by the in-game chain from "gui/script/Tip.lua"; window
// thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_GUI_Tip : public CRXGUI_Dialog {
public:
  struct CEntry {
    BYTE byType = 0;
    double dSeconds = -1.0;  // -1: no countdown
  };
  static constexpr double msc_dNoCountdown = -1.0;
  static constexpr int msc_nEffects = 20;
  static constexpr DWORD msc_dwToolTipWidth = 150;
  enum : WORD { C_TRADE = 2, C_TEAM = 4, C_PROPOSAL = 6, C_FRIEND = 8, C_GUILD = 10, C_NOTICE = 100, C_NOTICES = 5 };

  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // A pending type only gets the new time; a new one is appended and the icons follow.
  void AddTip(BYTE byType, double dSeconds);
  // The type's entry leaves (with an open info box), the icons follow; nothing without it.
  void RemoveTip(BYTE byType);
  // The index-th entry leaves (nothing from an empty list or past its end); the icons follow.
  void RemoveTipAt(BYTE byIndex);
  // The fixed notices' icons follow their lists (trade and friends not on a restricted
  // server); the teammates' proposals have a second name.
  void UpdateTradeTip();
  void UpdateTeamTip();
  void UpdateTeamInviteTip();
  void UpdateProposalTip() { UpdateTeamInviteTip(); }
  void UpdateFriendTip();
  void ShowGuildTip();
  void HideGuildTip();

  const CEntry* Find(BYTE byType) const;
  // The hover text of a typed notice (empty for types without one).
  static std::wstring HoverText(BYTE byType);

  std::vector<CEntry> m_vecTips;
  CVLMClient_GUIEffect m_Effects[msc_nEffects];
  WORD m_wHovered = 0;

private:
  void ShowToolTip(WORD wID, const std::wstring& strMarkup);
};
