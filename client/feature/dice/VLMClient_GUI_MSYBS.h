#pragma once
// The gem dice window (9940, "gui/script/msybs.lua"), opened and closed by the award bar's
// icon 42: three dice, each thrown on its own day of the event with a die item from the bag
// placed into its slot; the number of dice thrown decides how many of the event's gems are
// earned. The dice state is the hero's (VLMClient_MSYBS.h) and the player's die flags; the
// die item, the three date pairs, the reward levels and the gems come from the settings row.
// Controls: 0 close, 1 claim the gems, 10-12 throw die 0-2, 20-22 die icons, 30-32 die slots
// (a die item dropped on one fills it, a right click takes it out), 200 + j gem icons.
// Window thread only.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CRXGUI_ImageList;

class CVLMClient_GUI_MSYBS : public CRXGUI_Dialog {
public:
  CVLMClient_GUI_MSYBS() : m_nHovered(0) {}
  ~CVLMClient_GUI_MSYBS() override {}

  int IsShow() const { return m_bShow; }
  // Shown when hidden (and refreshed), hidden when shown.
  void Open();
  // The dice, throw buttons and gems from the hero's state, the flags and the settings.
  void Refresh();
  // The item's icon on an image list at a frame (0 normal, 1 greyed); nothing without an
  // item row, a resource row or the control.
  static void SetItemIcon(CRXGUI_ImageList* pIcon, DWORD dwItemTypeID, DWORD dwFrame);
  // The earned level for a number of dice thrown: entry thrown - 1 of the reward levels
  // (its low byte), 0 for none thrown or past the list.
  static BYTE EarnedLevel(DWORD dwThrown);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  int m_nHovered;

private:
  void Close();
  void ShowTip(WORD wID, DWORD dwItemTypeID);
  void DropDie(BYTE bySlot);
};
