#pragma once
// The portrait of the selected character beside the own portrait (700): name (1, with the VIP
// mark, or masked during some activities), level (2), HP bar and text (3, 5), MP bar and text
// for players (4, 6), the portrait frame (8, a click opens a player's menu), the portrait
// picture (9), the frames of a player or free NPC (10) and of an NPC owned by others (11), and
// up to ten buff icons (100-109) with their tooltips. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_Animal;

class CVLMClient_GUI_Target : public CRXGUI_Dialog {
public:
  static constexpr WORD C_NAME = 1;
  static constexpr WORD C_LEVEL = 2;
  static constexpr WORD C_HP = 3;
  static constexpr WORD C_MP = 4;
  static constexpr WORD C_HP_TEXT = 5;
  static constexpr WORD C_MP_TEXT = 6;
  static constexpr WORD C_FRAME_CLICK = 8;
  static constexpr WORD C_PORTRAIT = 9;
  static constexpr WORD C_FRAME_FREE = 10;
  static constexpr WORD C_FRAME_OWNED = 11;
  static constexpr WORD C_BUFF = 100;  // 100-109
  static constexpr BYTE msc_byBuffSlots = 10;

  // The activities whose display rules mask or rename the players shown.
  static constexpr DWORD msc_dwActivityGuildMask = 40;
  static constexpr DWORD msc_dwActivityCamp = 46;
  static constexpr DWORD msc_dwActivityTeamMask = 48;
  static constexpr DWORD msc_dwActivityTeamGuildMask = 49;
  static constexpr DWORD msc_dwActivityCounterMask = 56;
  static constexpr DWORD msc_dwActivityNoLevel = 1012;
  static constexpr DWORD msc_dwActivityHostileMask = 1013;
  static constexpr DWORD msc_dwDemonBuff = 26138001;

  CVLMClient_GUI_Target() {}
  ~CVLMClient_GUI_Target() override {}

  int IsShow() const { return m_bShow; }

  // Fills the window from the character and shows it; an unknown character changes nothing.
  int SetTarget(DWORD dwTypeID, DWORD dwID);
  // SetTarget again when the character is the core's current target.
  void UpdateIfTarget(DWORD dwTypeID, DWORD dwID);
  // The same for the core's current target.
  void UpdateIfTarget();
  // Icons 100-109 from the character's buff lists.
  void RefreshBuffIcons(CVLMClient_Animal* pActor);
  void ClearBuffIcons();
  // The buff's icon (its table row's picture, 14 x 14) in icon 100 + slot; whether it was made.
  bool SetBuffIcon(DWORD dwBuffID, BYTE bySlot);

  void Show(int bShow) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnCommand(DWORD wParam, long lParam) override;

  int m_bNPCShown = 0;
  WORD m_wHovered = 0;
  int m_bPortraitPending = 0;
  DWORD m_dwShownTypeID = 0;
  DWORD m_dwShownID = 0;
  // The markup last given to each text control.
  std::map<WORD, std::wstring> m_mapMarkup;
};
