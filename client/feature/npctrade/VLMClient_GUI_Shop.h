#pragma once
// The NPC shop window (dialog 2100, "gui/script/Shop.lua", Shop_Main): twelve goods slots a
// page with paging, selling by dropping a dragged bag item on the window, buying through
// the count box or one piece with a right click, four buy-back slots for the last items
// sold, and the two repair buttons. It shows what the hero's shop state holds; every
// purchase, sale, buy-back, repair and the closing go to the server, whose answers the NPC
// trade plug applies through the public operations below.
//
// Controls: goods button 1 + n, icon 1001 + n, text 2001 + n (n 0..11); previous 21, next
// 22, page text 80; repair one 23, repair all 24; buy-back button 3000 + n and icon 1050 + n
// (n 0..3); close 3500.
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_Item;
class CVLMClient_Shop;

class CVLMClient_GUI_Shop : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 12;
  static constexpr BYTE msc_byBuyBackSlots = 4;
  static constexpr WORD msc_wPrev = 21, msc_wNext = 22, msc_wRepairOne = 23, msc_wRepairAll = 24;
  static constexpr WORD msc_wPageText = 80, msc_wBuyBack = 3000, msc_wBuyBackIcon = 1050, msc_wClose = 3500;

  CVLMClient_GUI_Shop();
  ~CVLMClient_GUI_Shop() override;

  // Empties goods slot n: icon, text and the button's caption.
  void ClearGoodsSlot(BYTE bySlot);
  // A server shop's goods in slot n: icon (greyed when asked) and name with price.
  void SetGoods(DWORD dwTypeID, BYTE byCount, BYTE bySlot, bool bGrey);
  // An exchange shop's goods in slot n: icon and name with the price in items.
  void SetTableGoods(DWORD dwTypeID, DWORD dwCurrencyItem, DWORD dwPrice, BYTE bySlot, bool bGrey);
  // The paging buttons and the page text; m_Page is held within the pages.
  void RefreshPages();
  // The four buy-back slots from the shop state's list.
  void RefreshBuyBack();
  // The goods of the page shown anew, then the pages.
  void RefreshGoods();
  // The number of pages of the open shop (at least 1).
  DWORD PageCount() const;

  CRXGUI_ImageList* GetGoodsIcon(BYTE bySlot);
  CRXGUI_Cooking* GetGoodsText(BYTE bySlot);
  CRXGUI_Button* GetGoodsButton(BYTE bySlot);

  void Show(int bShow) override;
  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dFrameSeconds) override { CRXGUI_Dialog::Process(dFrameSeconds); }

  WORD m_TipControl = 0;
  DWORD m_Page = 1;  // counted from 1
  CVLMClient_GUIEffect m_BuyBackEffect[msc_byBuyBackSlots];

private:
  bool SetGoodsIcon(DWORD dwTypeID, BYTE bySlot, bool bGrey);
  void FillGoods(DWORD dwTypeID, BYTE byCount, BYTE bySlot);
  void SetBuyBackSlot(CVLMClient_Item* pItem, BYTE bySlot);
  void ClearBuyBackSlot(BYTE bySlot);
  void Caption(CRXGUI_Button* pButton, BYTE byCount);
  void Hover(WORD wID);
  // Goods index of slot s on the page shown.
  DWORD GoodsIndex(BYTE bySlot) const { return (m_Page - 1) * msc_bySlots + bySlot; }
  void Close();
  void Sell(CVLMClient_Item* pItem);
  void Buy(BYTE bySlot, bool bOnePiece);
};
