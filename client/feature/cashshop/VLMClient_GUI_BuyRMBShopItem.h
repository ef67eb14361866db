#pragma once
// The quick purchase (dialog 9977 of the modal chain, BuyRMBShopItem_Main): the one mall item
// an action needs, offered by kind (1-12, item types named by the script through
// SetType2ShopIndex). Buying sends the mall purchase (C2G 407) and at once the interrupted
// action of the kind, which the server fulfils with the item just bought.
//
// Controls: close 0, buy 1, count down 2, count up 3, count text 4, icon 5, help text 6,
// total text 7, name text 8.
#include <windows.h>

#include <cstdint>
#include <map>

#include "RXGUI_Dialog.h"

class CVLMCommon_Table_ShangCheng;

class CVLMClient_GUI_BuyRMBShopItem : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_byKindMax = 12;

  // Shows the offer of the kind; nothing for a kind without an item or a mall row. Returns 0.
  int Open(BYTE byKind, DWORD dwParam1, DWORD dwParam2);
  void Close() { Show(0); }
  int IsShow() const { return m_bShow; }
  // The script's pair: the item type offered for the kind.
  void SetType2ShopIndex(BYTE byKind, DWORD dwItemTypeID) { m_KindItem[byKind] = dwItemTypeID; }
  // The mall row of the current kind, or null.
  const CVLMCommon_Table_ShangCheng* OfferRow() const;
  // The client text of a kind's help (0 for a kind outside 1-12).
  static DWORD HelpText(BYTE byKind);

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  WORD m_TipControl = 0;
  DWORD m_Kind = 0;
  BYTE m_Count = 0;
  DWORD m_Param1 = 0;
  DWORD m_Param2 = 0;
  std::map<BYTE, DWORD> m_KindItem;

private:
  void RefreshTotal(BYTE byCount);
  bool Buy(BYTE byCount);
  void FollowUp();
};
