#pragma once
// The VIP shop window (dialog 9970, VIPShop_Main): the ShopSelf table's goods, priced at
// their buy price in the VIP shop's own currency kind (kept apart from the NPC shop's, so
// that an open NPC shop keeps its kind), twelve a page; it only sells. The bag's button
// 3900 toggles it.
//
// Controls: goods button 1 + n, icon 1001 + n, text 2001 + n (n 0..11); previous 21, next
// 22, page text 80; repair one 23, repair all 24; close 3500.
#include <windows.h>

#include "RXGUI_Dialog.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMCommon_Table_Item;

class CVLMClient_GUI_VIPShop : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_bySlots = 12;

  // The item row of ShopSelf entry n, or null past the table.
  const CVLMCommon_Table_Item* GetGoodsItem(DWORD dwIndex) const;
  // Refused by the VIP check: nothing. Shown: closes; else page 1, goods refreshed, shown.
  void Toggle();
  void Close() { Show(0); }
  int IsShow() const { return m_bShow; }
  void RefreshGoods();
  void RefreshPages();
  DWORD PageCount() const;
  CRXGUI_ImageList* GetGoodsIcon(BYTE bySlot);
  CRXGUI_Cooking* GetGoodsText(BYTE bySlot);

  void Show(int bShow) override { CRXGUI_Dialog::Show(bShow); }
  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }
  void Process(double dFrameSeconds) override { CRXGUI_Dialog::Process(dFrameSeconds); }

  WORD m_TipControl = 0;
  DWORD m_Page = 1;

private:
  void ClearGoodsSlot(BYTE bySlot);
  // A goods slot: its icon (false without the item's row or icon), then its name and price.
  bool SetGoodsIcon(DWORD dwTypeID, BYTE bySlot);
  void FillGoods(DWORD dwTypeID, BYTE bySlot);
  void SetGoods(DWORD dwTypeID, BYTE bySlot);
  DWORD GoodsIndex(BYTE bySlot) const { return (m_Page - 1) * msc_bySlots + bySlot; }
  void Buy(BYTE bySlot, bool bOnePiece);
};
