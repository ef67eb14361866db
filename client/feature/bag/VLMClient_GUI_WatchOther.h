#pragma once
// The inspect window: the 15 worn items of a player (slot button 100 + n, icon 1000 + n,
// count text 2000 + n, quality frame 4000 + n for worn slot n), their tooltips on hover,
// the player's id (text 95), the close button 39. The chain makes three instances from
// "WatchOther_Main": 110 inspects another player (its items in the hero's watched-soul
// record), 120 shows the hero's own worn items, 130 the challenge opponent's. Hiding empties
// the 15 slots. Window thread only.
#include <windows.h>

#include <list>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_WatchOther : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 15;
  static constexpr WORD msc_wMain = 110;
  static constexpr WORD msc_wOwn = 120;
  static constexpr WORD msc_wOpponent = 130;

  ~CVLMClient_GUI_WatchOther() override;
  int IsShow() const { return m_bShow; }

  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot);
  CRXGUI_Cooking* GetSlotCount(BYTE bySlot);
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot);
  void SetSlotFrame(BYTE byFrame, BYTE bySlot);
  // The item type's icon in the slot; false without the icon control.
  bool SetSlotIcon(DWORD dwTypeID, BYTE bySlot);
  void SetSlotCount(BYTE byCount, BYTE bySlot);
  void ClearSlot(BYTE bySlot);
  // A worn item in the slot it names; an item naming a slot above 14 is refused (logged and
  // kept as the crash-report reason), never shown.
  void SetItem(CVLMClient_Item* pItem);
  // Control 79 shown by the flag (flag 0 releases 80-92), the id text, the watched items'
  // equipment score split into its digits, then shown.
  void Open(int bFlag);

  void Show(int show) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wTipControl = 0;
  double m_dModelAngle = 180.0;
  double m_dSlideTime = 0.0;
  DWORD m_dwWatchID = 0;
  int m_nSlideState = 0;
  int m_nBaseX = 0;
  CVLMClient_GUIEffect m_SlotEffects[msc_bySlots];
  // The equipment score's decimal digits, the most significant first, drawn in image digits at
  // control 96.
  std::list<BYTE> m_ScoreDigits;

  // The slide-in offset at a time: a 40-pixel bounce over 0.3 s.
  static double SlideOffset(double t);

private:
  // The item of the slot this instance shows tips of (null when none).
  CVLMClient_Item* TipItem(BYTE bySlot);
};
