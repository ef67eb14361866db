#pragma once
// The stall buyer window (1200, "gui/script/Vendor.lua"): another player's stall as the hero
// sees it: 28 slots (slot button 1+n, icon 1001+n, count 2001+n, state frame 3001+n), buy
// 100, close 110 and 140, the stall name 120, the selected slot's price 130, the owner's
// name 180, the selection frame 300. The goods are the hero's vendor state; the stall plug
// opens and closes the window. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_Vendor : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 28;
  static constexpr WORD msc_wBuy = 100, msc_wClose = 110, msc_wName = 120, msc_wPrice = 130, msc_wClose2 = 140,
                        msc_wOwner = 180, msc_wSelFrame = 300;
  static constexpr DWORD msc_dwEmptyFrame = 5;

  CVLMClient_GUI_Vendor();
  ~CVLMClient_GUI_Vendor() override;

  void Init();
  void InitControls() { Init(); }
  int IsShow() const { return m_bShow; }

  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot);
  CRXGUI_Cooking* GetSlotCount(BYTE bySlot);
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot);
  void SetSlotFrame(BYTE byFrame, BYTE bySlot);
  bool SetSlotIcon(DWORD dwResID, BYTE bySlot);
  void SetSlotCount(BYTE byCount, BYTE bySlot);
  void SetItem(CVLMClient_Item* pItem, BYTE bySlot);
  void ClearSlot(BYTE bySlot);
  void SelectSlot(BYTE bySlot);
  // The selected slot's price into 130 (released for an empty entry).
  void ShowPrice(BYTE bySlot);
  // The stall's new name (left-aligned in 120).
  void SetStallName(const std::wstring& strStallName);
  // Fills the names and shows the window (a shown window is closed and emptied first); the
  // owner is recorded as visited.
  void Open(const std::wstring& strStallName, DWORD dwOwnerID);
  // Empties and hides the window.
  void Close();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_nSelSlot;  // selected slot + 1; 0 none
  CRXGUI_Control* m_pSelFrame;
  DWORD m_dwOwnerID;
  WORD m_wTipControl;
  CVLMClient_GUIEffect m_SlotEffects[msc_bySlots];
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetMarkup(CRXGUI_Cooking* pText, const std::wstring& strMarkup);
  void Buy();
};
