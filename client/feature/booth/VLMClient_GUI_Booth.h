#pragma once
// The hero's own stall window (1100, "gui/script/Booth.lua"): 28 slots (slot button 1+n,
// icon 1001+n, count 2001+n, state frame 3001+n), the close-stall button 120, the stall
// name 130, the selected slot's price 140, take off 150, re-price 160, rename 170, the
// owner's name 180, help 190, hide 200, the selection frame 300, the sale-log toggle 310,
// the sale log 320 and its frame 330. It decides nothing: every change is a request, and
// the server's answers come back through the stall plug. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_Booth : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 28;
  static constexpr WORD msc_wClose = 120, msc_wName = 130, msc_wPrice = 140, msc_wTakeOff = 150,
                        msc_wReprice = 160, msc_wRename = 170, msc_wOwner = 180, msc_wHelp = 190,
                        msc_wHide = 200, msc_wSelFrame = 300, msc_wLogToggle = 310, msc_wLog = 320,
                        msc_wLogFrame = 330;
  static constexpr DWORD msc_dwEmptyFrame = 5;

  CVLMClient_GUI_Booth();
  ~CVLMClient_GUI_Booth() override;

  void Init();
  // The chain's name of Init.
  void InitControls() { Init(); }
  int IsShow() const { return m_bShow; }
  // Shown when hidden, hidden when shown (the hero's own stall sign).
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }

  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot);
  CRXGUI_Cooking* GetSlotCount(BYTE bySlot);
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot);
  void SetSlotFrame(BYTE byFrame, BYTE bySlot);
  bool SetSlotIcon(DWORD dwResID, BYTE bySlot);
  void SetSlotCount(BYTE byCount, BYTE bySlot);
  // Shows an offered item; slots of 28 and above are ignored.
  void SetItem(CVLMClient_Item* pItem, BYTE bySlot);
  void ClearSlot(BYTE bySlot);
  void ClearPriceText();
  // The selected slot's price into 140 (released for an empty slot).
  void ShowPrice(BYTE bySlot);
  void SelectSlot(BYTE bySlot);
  void ToggleSaleLog();
  // A sale on the stall: a timed line naming buyer, money, count and item, and a tax line
  // when the tax is not 0. Nothing for a buyer the client does not know or an empty slot.
  void AddSaleLog(DWORD dwBuyerID, BYTE bySlot, DWORD dwPrice, BYTE byCount);
  // The stall's name (centred in 130) and the hero's name (180), escaped.
  void SetNames(const std::wstring& strStallName);
  void SetStallName(const std::wstring& strStallName);
  // Empties and hides the window; the bag slots of the offered items unlocked.
  void Reset();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // The sale log's tax of a sale: total × the configured rate, truncated toward zero.
  static uint64_t SaleTax(uint64_t qwTotal);

  WORD m_wTipControl;
  BYTE m_bySelSlot;
  CRXGUI_Control* m_pSelFrame;
  CVLMClient_GUIEffect m_SlotEffects[msc_bySlots];
  // The markup each rich text was last given, by control id (the sale log: every line).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetMarkup(CRXGUI_Cooking* pText, const std::wstring& strMarkup);
  void SlotClicked(BYTE bySlot);
  void LinkClicked();
};
