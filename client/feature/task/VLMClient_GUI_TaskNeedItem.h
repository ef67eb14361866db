#pragma once
// The needed-item window (7000): the hand-in quest's goal (2000), one slot (button 0 with its
// icon 1000) for the bag item to hand in, and the hand-in button 3600 (C2G 383); 3500 and 3501
// close. The quest manager keeps the hand-in (quest, item types, chosen bag slot); the
// window shows it. While an item waits in the slot its bag slot is disabled.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMClient_Item;

class CVLMClient_GUI_TaskNeedItem : public CRXGUI_Dialog {
public:
  static constexpr WORD C_SLOT = 0, C_ICON = 1000, C_GOAL = 2000, C_CLOSE = 3500, C_CLOSE2 = 3501, C_SUBMIT = 3600;

  int IsShow() const { return m_bShow; }
  void InitControls() {}
  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  // Empties the slot; the chosen bag slot and the window's slot are enabled again.
  void ClearSlot();
  // Shows the item in the slot and disables its bag slot; 1 when its icon was made.
  int SetItem(CVLMClient_Item* pItem);

  WORD m_wHovered = 0;
  // The bag slot disabled while its item waits (255 none).
  BYTE m_byDisabledSlot = 255;
};
