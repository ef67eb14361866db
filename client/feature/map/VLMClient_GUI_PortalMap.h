#pragma once
// The portal map (1910), the teleport window of transport NPCs: the world picture with one
// button per destination map of the NPC's transport group; pointing at a button shows the
// destination's name and price, a click asks the server for the journey (C2G 325 with the
// group's row). Opened as dialog 1920 (by a script, through the dialog factory) it is the
// world transport map: each button stands for the map of the button's map + 1000 (C2G 372),
// after the hero's own teleport check.
//
// Buttons and maps are paired once, the mini map's region pairing, for showing a group's
// destinations and for reading a pointed or clicked button alike (17 map 4, 18 map 101,
// 19 map 3, 20 102, 21 103, 22 1, 23 104, 24 105, 25 106), so the button that shows a map
// is the one that takes the hero there.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CVLMCommon_Table_NPCMenu_NMT_18;

class CVLMClient_GUI_PortalMap : public CRXGUI_Dialog {
public:
  static constexpr WORD C_PICTURE = 0, C_CLOSE = 15, C_FIRST = 17, C_LAST = 25;
  static constexpr WORD msc_wWorldTransportID = 1920;
  static constexpr DWORD msc_dwWorldMapOffset = 1000;
  static constexpr int msc_nGuideEvent = 6;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}

  // The button that shows a destination map (0: none) and the map a button stands for.
  static WORD ButtonOf(DWORD dwMapTypeID);
  static DWORD MapOf(WORD wControl);
  // The row of the group whose destination is the map (first in table order), or null.
  static const CVLMCommon_Table_NPCMenu_NMT_18* RowOf(DWORD dwGroupID, DWORD dwMapTypeID);
  // The price and currency of a row.
  static DWORD PriceOf(const CVLMCommon_Table_NPCMenu_NMT_18& row);
  static BYTE CurrencyOf(const CVLMCommon_Table_NPCMenu_NMT_18& row);
  bool IsWorldTransport() { return m_wID == msc_wWorldTransportID; }

  // Shows the buttons of the group's destinations (each captioned with its map's name) over
  // the world picture and opens the window.
  void OpenForNpc(DWORD dwGroupID);
  // The world transport map's opening (the mini map's world view asks for it): the buttons
  // whose map + 1000 has a map row are shown, captioned with that row's name, the others
  // hidden, over the world picture.
  void OpenWorldTransport();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  WORD m_wHovered = 0;
  DWORD m_dwGroupID = 0;

private:
  void Caption(WORD id, DWORD dwMapTypeID);
  void PrepareWorldPicture();
  void FinishGuideStep();
};
