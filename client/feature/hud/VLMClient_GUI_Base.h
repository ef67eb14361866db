#pragma once
// The main HUD bar (400) along the bottom of the screen: the experience bar (30) with the
// offline-experience bars (27-29) above it and their numbers (31, 34, shown while the mouse
// is on a bar), the twenty shortcut slots (button 101+n, frame 201+n, icon 1001+n, cooldown
// timer 3001+n; slots 10-19 form the second row, toggled by buttons 11/12), the feature
// buttons 13-26 that open the main windows, the shared-mount leave button 73 (C2G 388) and
// the attention effects of the buttons. Slot contents belong to the hero's shortcut
// records; the bar shows them and picks, moves and drops them (C2G 328 when two slots
// exchange). Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_StandIn.h"

class CRXGUI_Button;
class CRXGUI_ImageList;
class CRXGUI_Timer;
class CVLMCommon_Table_PlayerBase;

class CVLMClient_GUI_Base : public CVLMClient_GUI_StandIn {
public:
  static constexpr WORD C_ROW_SHOW = 11;  // shown while the second row is hidden
  static constexpr WORD C_ROW_HIDE = 12;  // shown while it is shown
  static constexpr WORD C_FIRST_BUTTON = 13;
  static constexpr WORD C_LAST_BUTTON = 26;
  static constexpr WORD C_OFFLINE_BAR = 27;  // 27, 28, 29: offline experience in quarters
  static constexpr WORD C_EXP_BAR = 30;
  static constexpr WORD C_EXP_TEXT = 31;
  static constexpr WORD C_ROW_MARK = 33;
  static constexpr WORD C_OFFLINE_TEXT = 34;
  static constexpr WORD C_EMPTY_TIP = 40;
  static constexpr WORD C_MOUNT_LEAVE = 73;
  static constexpr WORD C_MOUNT_FRAME = 74;
  static constexpr WORD C_ACTIVITY = 9000;
  static constexpr WORD C_VOTE = 9004;
  static constexpr BYTE msc_bySlots = 20;
  static constexpr BYTE msc_byRowSlots = 10;
  static constexpr BYTE msc_byNoSlot = 255;
  // The shortcut slot's button, frame, icon and cooldown timer (0-19; null for another slot
  // or while the bar's script has not made them): the controls msc_wSlotButton + slot and so on.
  static constexpr WORD msc_wSlotButton = 101;
  static constexpr WORD msc_wSlotFrame = 201;
  static constexpr WORD msc_wSlotIcon = 1001;
  static constexpr WORD msc_wSlotTimer = 3001;

  CVLMClient_GUI_Base();
  ~CVLMClient_GUI_Base() override;

  // Clicks (1101), drags (1102) and drops (1103) go to OnSlotCommand; a right-button release
  // (1201) on a slot uses it (9000 and 9004 hide their buttons); hovers show the tooltips.
  // Every event is taken (1).
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The slot part of the bar's clicks, drags and drops (a slot being moved, a skill-window
  // column, a soul or the couple skill, a bag item, picking a slot up), then the buttons.
  // Nothing while the hero is dead.
  void OnSlotCommand(WORD wID, WORD wEvent);
  // The button actions of a click with nothing dragged (second row, feature windows, exit,
  // shared-mount leave).
  void OnButton(WORD wID);

  // Uses the hero's shortcut record n (number keys, F keys, a right click on the slot): an
  // item is used from its first bag slot (that slot locked until the server answers); a
  // skill is cast on the selected target (the default attack picks the nearest monster
  // within 10 when nothing is selected); a soul asks to switch to it. An empty or unknown
  // slot, a missing hero or an item not in the bag does nothing.
  void UseSlot(int nSlot);
  // The bar switch (40 or 44): only recorded (the bar has one set of slots).
  void SwitchBar(int nBar) { Note("SwitchBar " + std::to_string(nBar)); }
  // Every slot holding the id restarts its cooldown: an item from 0, a skill from what the
  // hero has left of it (nothing when the hero reports -1).
  void StartSlotCooldown(DWORD dwID);
  // Every shortcut slot that holds the old skill holds the new one.
  void ReplaceShortcutSkill(DWORD dwOld, DWORD dwNew);
  // Every ready slot of a skill with common-cooldown groups shows a one-second cooldown.
  void StartCommonCooldown();
  // The experience bar and the offline-experience quarters from the hero's level row.
  void UpdateExpBar();
  // The bars of a level row (null: nothing) for the experience and offline experience.
  void ShowExpBars(const CVLMCommon_Table_PlayerBase* pRow, DWORD dwExp, DWORD dwOffline);
  // The second row (slots 10-19) shown or hidden; the chat window moves 38 pixels with it.
  void ToggleSecondRow();
  int IsSecondRowShown() const { return m_bSecondRow; }

  CRXGUI_Button* QuerySlotButton(BYTE bySlot);
  CRXGUI_Control* QuerySlotIcon(BYTE bySlot) { return bySlot < 20 ? Query(static_cast<WORD>(msc_wSlotIcon + bySlot)) : nullptr; }
  CRXGUI_Control* QuerySlotTimer(BYTE bySlot) { return bySlot < 20 ? Query(static_cast<WORD>(msc_wSlotTimer + bySlot)) : nullptr; }
  // Starts (any mode but -1; 0 endless) or stops the attention effect of a feature button
  // (13-20, 22, 24; effect 340 on the gift button 22, else 10). Other buttons: nothing.
  void FlashButton(int nButton, int nMode);
  int IsFlashing(int nButton) const;
  // Hides the guide-hint image beside the mall button.
  void HideShopHint() { Note("HideShopHint"); }
  // Hides the gift hint image.
  void HideGiftHint() { Note("HideGiftHint"); }
  // The marks of the skills learnable during the hero's level along the experience bar: the
  // share of the level's experience at which each comes, with its text.
  void SetLevelSkillMarks(const std::vector<float>& positions, const std::vector<std::wstring>& texts) {
    Note("SetLevelSkillMarks " + std::to_string(positions.size()) + " " + std::to_string(texts.size()));
    m_LevelSkillMarks = positions;
  }
  std::vector<float> m_LevelSkillMarks;
  // The shortcut slots holding an item type show its bag count (greyed at 0); every item
  // shortcut anew.
  void RefreshItemCount(DWORD dwTypeID);
  void UpdateItemSlots();
  // Shows the received-gift control (and, the first time, its guide arrow).
  void ShowGiftHint() { Note("ShowGiftHint"); }
  // The vote button pair shown or hidden.
  void ShowVoteButton(int bShow) {
    m_bVoteButton = bShow;
    Note("ShowVoteButton " + std::to_string(bShow));
  }
  int m_bVoteButton = 0;
  // The use prompt of an item type over the hero (the arrival of a walk that offers it).
  void ShowItemPrompt(DWORD dwTypeID) {
    m_dwPromptItem = dwTypeID;
    Note("ShowItemPrompt " + std::to_string(dwTypeID));
  }
  DWORD m_dwPromptItem = 0;
  // The shared-mount leave button and its frame (73, 74) shown or hidden.
  void ShowCopyControls(int bShow);

  // A shortcut slot shows an entry (its icon by kind: 1 item, 2 skill, 3 soul, 4 couple
  // skill; kind 0 clears it), its cooldown as the elapsed seconds (0 = ready), and a count
  // (the button's caption, for items only).
  void SetSlot(BYTE bySlot, DWORD dwID, int nType);
  // The slot's icon loaded again by kind; false (icon hidden) without a row or picture.
  bool SetSlotIcon(DWORD dwID, BYTE bySlot, int nType, int bPlaySound);
  void SetSlotCooldown(BYTE bySlot, double dElapsed);
  void SetSlotCount(BYTE bySlot, DWORD dwCount, int bShown);
  void ClearSlot(BYTE bySlot);
  // The cooldown total of an entry (skill row, consumable item row; 0 for others).
  static double CooldownOf(DWORD dwID, int nType);
  DWORD m_dwSlotID[20] = {};
  int m_nSlotType[20] = {};
  double m_dSlotElapsed[20] = {};
  int m_nSlotCount[20] = {};

  // The experience bars' values for experience E and offline experience O against the
  // level's experience L (0 at the last level) and offline cap C.
  struct ExpBars {
    DWORD dwExpRange = 0, dwExpPos = 0;  // bar 30
    DWORD dwQuarter = 0;                 // range of bars 27-29 (27's range is C at the last level)
    DWORD dwPos[3] = {};                 // bars 27, 28, 29
    bool bShown28 = false, bShown29 = false;
  };
  static ExpBars ComputeExpBars(DWORD dwLevelExp, DWORD dwCap, DWORD dwExp, DWORD dwOffline);

  WORD m_wHovered = 0;

  // novice guide
  // Control 80, the guide's arrow at the bag button: shown, its current y becomes its rest y;
  // hidden, a known rest y is restored and the arrow step restarts.
  static constexpr WORD msc_wBagArrow = 80;
  void ShowBagArrow(bool bShow);
  // The bar's position plus the control's ((0, 0) without the control).
  POINT GetControlScreenPos(WORD wID);
  // The button of the first shortcut slot (0-19) of the hero's active soul holding the id;
  // null without a hero, a slot holding it or its button.
  CRXGUI_Button* FindSlotButton(DWORD dwID);
  // The guide's part of Draw: control 80 bobs every 0.3 s while shown (and hides once the
  // bag window shows), then the guide's hints of this bar are drawn.
  void DrawGuide(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache);
  double m_dBagArrowStep = 0.0;
  int m_nBagArrowRestY = 0;
  bool m_bBagArrowRest = false;

private:
  bool SlotVisible(BYTE bySlot) const { return bySlot < msc_byRowSlots || m_bSecondRow != 0; }
  void ShowSlotControls(BYTE bySlot, bool bShow);
  void ShowLabelTip(WORD wID, const std::wstring& strText, DWORD dwWidth);
  void OnHover(WORD wID);
  void OnHoverOut(WORD wID);
  // One slot's entry shown on another (exchange on screen): icon, count, cooldown.
  void ShowEntryOn(BYTE bySlot, DWORD dwID, int nType, double dElapsed, bool bReady);
  int FlashIndex(int nButton) const;

  int m_bSecondRow = 0;
  // The attention effects of buttons 13-20, 22 and 24, in that order.
  CVLMClient_GUIEffect m_Flash[10];
};
