#pragma once
// The main HUD bar (400) along the bottom of the screen: the experience bar (30) with the
// offline-experience bars (27-29) above it and their numbers (31, 34, shown while the mouse
// is on a bar), the twenty shortcut slots (button 101+n, frame 201+n, icon 1001+n, cooldown
// timer 3001+n; slots 10-19 form the second row, toggled by buttons 11/12), the feature
// buttons 13-26 that open the main windows, the shared-mount leave button 73 (C2G 388) and
// the attention effects of the buttons. Slot contents belong to the hero's shortcut
// records; the bar shows them and picks, moves and drops them (C2G 328 when two slots
// exchange). Beside them: the event buttons (latest activity 9000, safety gift 9002, data
// vote 9004, new-year event 9100), the level-skill markers on the experience bar
// (4000-4014), the click-to-use prompt over the hero's head (70-72), the gift hint and the
// award countdown. Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_ImageList;
class CRXGUI_Timer;
class CVLMCommon_Table_PlayerBase;

class CVLMClient_GUI_Base : public CRXGUI_Dialog {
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
  static constexpr WORD C_WORN_TIP = 44;  // the tooltip of the item worn in slot 12
  static constexpr WORD C_PROMPT = 70;    // 70 frame, 71 icon, 72 caption
  static constexpr WORD C_PROMPT_ICON = 71;
  static constexpr WORD C_PROMPT_TEXT = 72;
  static constexpr WORD C_MOUNT_LEAVE = 73;
  static constexpr WORD C_MOUNT_FRAME = 74;
  static constexpr WORD C_MARKER = 4000;  // 4000-4014
  static constexpr int msc_nMarkers = 15;
  static constexpr WORD C_ACTIVITY = 9000;  // each with its companion (id + 1)
  static constexpr WORD C_SAFETY_GIFT = 9002;
  static constexpr WORD C_VOTE = 9004;
  static constexpr WORD C_NEW_YEAR = 9100;
  static constexpr WORD C_NEW_YEAR_IMAGE = 9101;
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
  // The award countdown steps once a second (the award bar shows the seconds left).
  void Process(double frameSeconds) override;
  // At a width of exactly 800 the bar stands at x -58; otherwise the event buttons keep
  // their distance from the right and bottom edges.
  void SetSize(DWORD dwOldW, DWORD dwOldH, DWORD dwNewW, DWORD dwNewH) override;
  int IsShow() const { return m_bShow; }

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
  virtual void UseSlot(int nSlot);
  // The bar switch of Ctrl+1 / Ctrl+2 (40 or 44): the bar has one set of slots, so only
  // the asked bar is kept.
  virtual void SwitchBar(int nBar) { m_nBar = nBar; }
  int m_nBar = 0;
  // Every slot holding the id restarts its cooldown: an item from 0, a skill from what the
  // hero has left of it (nothing when the hero reports -1).
  void StartSlotCooldown(DWORD dwID);
  // Every shortcut slot that holds the old skill holds the new one (through the hero, which
  // sends the slot's record).
  void ReplaceSkill(DWORD dwOld, DWORD dwNew);
  void ReplaceShortcutSkill(DWORD dwOld, DWORD dwNew) { ReplaceSkill(dwOld, dwNew); }
  // Every ready slot of a skill with shared-cooldown groups shows a one-second cooldown.
  void StartSharedCooldown();
  void StartCommonCooldown() { StartSharedCooldown(); }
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
  // The last mode asked of a button's attention effect (-1: stopped or never asked; other
  // buttons -1).
  int FlashMode(int nButton) const;
  // The friend button flashes while private messages wait for the hero.
  void UpdateFriendButton();
  // The gift hint image beside the mall button shown (received gifts wait) or hidden.
  void ShowGiftHint();
  void HideGiftHint();
  void HideShopHint() { HideGiftHint(); }
  int IsGiftHintShown() const { return m_GiftHint.m_bShow; }
  // The markers of the skills learnable during the hero's level along the experience bar:
  // the share of the level's experience at which each comes (0-1), with its tooltip text.
  // At most 15; the others are hidden and their texts cleared.
  void SetLevelSkillMarks(const std::vector<float>& positions, const std::vector<std::wstring>& texts);
  std::vector<float> m_LevelSkillMarks;
  std::wstring m_strMarkText[msc_nMarkers];
  // The shortcut slots holding an item type show its bag count (greyed at 0); every item
  // shortcut anew.
  void UpdateItemSlot(DWORD dwTypeID);
  void RefreshItemCount(DWORD dwTypeID) { UpdateItemSlot(dwTypeID); }
  void UpdateItemSlots();
  // The event buttons with their companions, shown (with the endless effect 31, unless it
  // plays already) or hidden (effect stopped). The vote button also takes the new-year
  // button's place.
  void ShowActivityButton(int bShow);
  void ShowSafetyGiftButton(int bShow);
  void ShowVoteButton(int bShow);
  // The new-year button (9100, its picture 9101) while the festival is open, glowing (effect
  // 380), unless the vote button or the new-year button is shown already; hidden with its glow
  // stopped once the festival is over. The award bar calls it once a second.
  void ShowNewYearButton(bool bOpen);
  int m_bVoteButton = 0;
  int IsEventFlashing(WORD wButton) const;
  // The click-to-use prompt of an item type over the hero's head (an automatic walk arrived
  // where that item is to be used); a click on it uses the first such bag item.
  void ShowUsePrompt(DWORD dwTypeID);
  void HideUsePrompt();
  DWORD m_dwPromptItem = 0;
  // The award bar's online-award countdown: the seconds left, stepped once a second.
  void SetAwardCountdown(int bFlag, int nSeconds);
  int m_nAwardCountdown = 0;
  double m_dAwardStep = 0.0;
  // The shared-mount leave button and its frame (73, 74) shown or hidden.
  void ShowCopyControls(int bShow);

  // A shortcut slot shows an entry (its icon by kind: 1 item, 2 skill, 3 soul, 4 couple
  // skill; kind 0 clears it), its cooldown as the elapsed seconds (0 = ready), and a count
  // (the button's caption, for items only).
  void SetSlot(BYTE bySlot, DWORD dwID, int nType);
  // The slot's icon loaded again by kind; false (icon hidden) without a row or picture.
  bool SetSlotIcon(DWORD dwID, BYTE bySlot, int nType, int bPlaySound);
  void SetSlotCooldown(BYTE bySlot, double dElapsed);
  // The same for an entry of a kind: a soul shows the hero's soul-switch cooldown (its
  // length less what is left of it, elapsed ignored); other kinds hide the timer.
  void SetSlotCooldown(DWORD dwID, BYTE bySlot, double dElapsed, int nType);
  void SetSlotCount(BYTE bySlot, DWORD dwCount, int bShown);
  void ClearSlotCount(BYTE bySlot) { SetSlotCount(bySlot, 0, 0); }
  void ClearSlot(BYTE bySlot);
  // The cooldown total of an entry (skill row, consumable item row, the soul switch; 0 for
  // others).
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
  // The effects of the event buttons 9000, 9002, 9004 and of the new-year button 9100 (the
  // award bar plays that one).
  CVLMClient_GUIEffect m_EventEffect[3];
  CVLMClient_GUIEffect m_NewYearEffect;
  // The gift hint: a guide-arrow image owned by the bar (not one of the script's controls).
  static constexpr DWORD msc_dwGiftHintStep = 1019;  // the guide's step of the gift hint
  CRXGUI_Image m_GiftHint;
  double m_dHintStep = 0.0;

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
  void ShowEventButton(WORD wButton, int bShow);
  CVLMClient_GUIEffect* EventEffect(WORD wButton);

  int m_bSecondRow = 0;
  // The attention effects of buttons 13-20, 22 and 24, in that order, and the mode asked
  // of each.
  CVLMClient_GUIEffect m_Flash[10];
  int m_nFlashMode[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  CVLMClient_GUIEffect m_PromptEffect;
};
