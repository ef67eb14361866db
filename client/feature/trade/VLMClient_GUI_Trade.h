#pragma once
// The player trade window (500, "gui/script/Trade.lua"): the hero's offer and the
// partner's, 21 slots a side (slot button 1+n / 101+n, icon 1001+n / 1501+n, count
// 2001+n / 2501+n, state frame 4001+n / 4501+n), the lock 22, cancel 23 and confirm 24
// buttons, the names 25 and 26, the money buttons 27 and 30 and texts 28 and 29, the lock
// marks 500 (own) and 600 (partner). It decides nothing: every change is a request, and
// the server's answers come back through the trade plug, which calls the operations
// below. A side flag of 0 is the hero's column, any other value the partner's. Window
// thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;

class CVLMClient_GUI_Trade : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 21;
  static constexpr WORD msc_wLock = 22, msc_wCancel = 23, msc_wConfirm = 24, msc_wOwnName = 25,
                        msc_wPartnerName = 26, msc_wMoneyA = 27, msc_wMoneyOwn = 28, msc_wMoneyPartner = 29,
                        msc_wMoneyB = 30, msc_wOwnMark = 500, msc_wPartnerMark = 600;
  static constexpr DWORD msc_dwEmptyFrame = 5;

  CVLMClient_GUI_Trade();
  ~CVLMClient_GUI_Trade() override;

  int IsShow() const { return m_bShow; }

  CRXGUI_Button* GetSlotButton(BYTE bySlot);
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot, int nSide);
  CRXGUI_Cooking* GetSlotCount(BYTE bySlot, int nSide);
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot, int nSide);
  void SetSlotFrame(BYTE byFrame, BYTE bySlot, int nSide);
  bool SetSlotIcon(DWORD dwResID, BYTE bySlot, int nSide);
  void SetSlotCount(BYTE byCount, BYTE bySlot, int nSide);

  // A side's lock (see the rules in the unit); any unlock clears both.
  void SetLock(int nSide, DWORD bLocked);
  void ClearSlot(BYTE bySlot, int nSide);
  // Ends the trade on the window's side: both sides emptied, the bag slots given back, the
  // window hidden, the hero's trade flag cleared, the request tip's button enabled. The
  // trade state's offers are the plug's to clear; the request list stays.
  void Reset();
  // Shows an offered item in its slot (the side from its location: the bag is the hero's).
  void SetItem(CVLMClient_Item* pItem, BYTE bySlot);
  // One side's money (non-zero: text 28, 0: text 29); both locks cleared.
  void SetMoney(DWORD dwAmount, BYTE bySide);
  // The hero's name and the partner's, escaped into their texts.
  void SetNames(const std::wstring& strPartner);
  // The server's answer to a put request (trade slot 255: refused).
  void OnItemPut(BYTE byBagSlot, BYTE byTradeSlot);
  // The server took an own item back out of the trade.
  void OnItemRemoved(BYTE byTradeSlot);
  // Asks the server to take the own slot's item back (C2G 58); nothing for an empty slot.
  void RequestRemoveItem(BYTE bySlot);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_bSelfLocked;
  DWORD m_bOtherLocked;
  WORD m_wTipControl;
  CVLMClient_GUIEffect m_SlotEffects[2 * msc_bySlots];
  // The markup each rich text was last given (names, money, counts), by control id.
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void SetMarkup(CRXGUI_Cooking* pText, const std::wstring& strMarkup);
  void EnableButton(WORD wID, bool bEnable);
  void ShowControl(WORD wID, bool bShow);
  void UnlockBagSlot(BYTE byBagSlot);
  void SlotCommand(WORD wID, WORD wCode);
  void EndDrag();
};
