#pragma once
#include "VLMClient_GUI_StandIn.h"

#include <string>
#include <vector>

// The main HUD with the shortcut bar.
class CVLMClient_GUI_Base : public CVLMClient_GUI_StandIn {
public:
  // Uses the hero's shortcut record n (number keys, F keys, a right click on the slot): an
  // item is used from its first bag slot (that slot locked until the server answers); a
  // skill is cast on the selected target (the default attack picks the nearest monster
  // within 10 when nothing is selected); a soul asks to switch to it. An empty or unknown
  // slot, a missing hero or an item not in the bag does nothing.
  void UseSlot(int nSlot);
  // The bar switch (40 or 44): does nothing.
  void SwitchBar(int nBar) { Note("SwitchBar " + std::to_string(nBar)); }
  void StartSlotCooldown(DWORD dwID) { Note("StartSlotCooldown " + std::to_string(dwID)); }
  // Every shortcut slot that holds the old skill holds the new one.
  void ReplaceShortcutSkill(DWORD dwOld, DWORD dwNew) {
    Note("ReplaceShortcutSkill " + std::to_string(dwOld) + " " + std::to_string(dwNew));
  }
  // Every ready slot of a skill with common-cooldown groups shows a one-second cooldown.
  void StartCommonCooldown() { Note("StartCommonCooldown"); }
  void UpdateExpBar() { Note("UpdateExpBar"); }
  // The shortcut slot's button, icon and cooldown timer (0-19; null for another slot or
  // while the HUD's script has not made them): the controls of ids msc_wSlotButton + slot,
  // msc_wSlotIcon + slot and msc_wSlotTimer + slot.
  static constexpr WORD msc_wSlotButton = 101;
  static constexpr WORD msc_wSlotIcon = 1001;
  static constexpr WORD msc_wSlotTimer = 3001;
  CRXGUI_Button* QuerySlotButton(BYTE bySlot);
  CRXGUI_Control* QuerySlotIcon(BYTE bySlot) { return bySlot < 20 ? Query(static_cast<WORD>(msc_wSlotIcon + bySlot)) : nullptr; }
  CRXGUI_Control* QuerySlotTimer(BYTE bySlot) { return bySlot < 20 ? Query(static_cast<WORD>(msc_wSlotTimer + bySlot)) : nullptr; }
  // Starts (any mode but -1) or stops the attention effect of a HUD button (22 the gift
  // button).
  void FlashButton(int nButton, int nMode) {
    Note("FlashButton " + std::to_string(nButton) + " " + std::to_string(nMode));
  }
  // Hides the guide-hint image beside the mall button.
  void HideShopHint() { Note("HideShopHint"); }
  // Hides the gift hint image.
  void HideGiftHint() { Note("HideGiftHint"); }
  // The mall button (22) shows and hides the cash shop; the bar's other buttons are not
  // built yet.
  int OnCommand(DWORD wParam, long lParam) override;
  // The marks of the skills learnable during the hero's level along the experience bar: the
  // share of the level's experience at which each comes, with its text.
  void SetLevelSkillMarks(const std::vector<float>& positions, const std::vector<std::wstring>& texts) {
    Note("SetLevelSkillMarks " + std::to_string(positions.size()) + " " + std::to_string(texts.size()));
    m_LevelSkillMarks = positions;
  }
  std::vector<float> m_LevelSkillMarks;
  // The shortcut slots holding an item type show its new count; every item shortcut anew.
  void RefreshItemCount(DWORD dwTypeID) { Note("RefreshItemCount " + std::to_string(dwTypeID)); }
  void UpdateItemSlots() { Note("UpdateItemSlots"); }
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
  // A shortcut slot shows an entry (icon and kind; kind 0 clears it), its cooldown as the
  // elapsed seconds, and a count (shown only for items).
  void SetSlot(BYTE bySlot, DWORD dwID, int nType) {
    if (bySlot < 20) {
      m_dwSlotID[bySlot] = dwID;
      m_nSlotType[bySlot] = nType;
    }
    Note("SetSlot " + std::to_string(bySlot) + " " + std::to_string(dwID) + " " + std::to_string(nType));
  }
  void SetSlotCooldown(BYTE bySlot, double dElapsed) {
    if (bySlot < 20) m_dSlotElapsed[bySlot] = dElapsed;
    Note("SetSlotCooldown " + std::to_string(bySlot));
  }
  void SetSlotCount(BYTE bySlot, DWORD dwCount, int bShown) {
    if (bySlot < 20) m_nSlotCount[bySlot] = bShown != 0 ? static_cast<int>(dwCount) : -1;
    Note("SetSlotCount " + std::to_string(bySlot) + " " + std::to_string(bShown != 0 ? static_cast<long long>(dwCount) : -1));
  }
  void ClearSlot(BYTE bySlot) { SetSlot(bySlot, 0, 0); }
  DWORD m_dwSlotID[20] = {};
  int m_nSlotType[20] = {};
  double m_dSlotElapsed[20] = {};
  int m_nSlotCount[20] = {};
};
