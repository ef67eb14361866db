#pragma once
// The gift window (dialog 9989, Gift_Main): a cash-shop row sent as a gift to another player.
// The cash shop's gift button opens it for one mall row; the player enters the count and the
// recipient's id "object-server", lets the server check the recipient (350) and confirms
// (390). The recipient the server found is kept in the hero's exchange and gift state.
//
// Controls: recipient-id edit 1, item name 2, unit price 3, count edit 4, total 6, confirm 7,
// close 0 and 8, plus 9, minus 10, check recipient 11, change recipient 12, recipient name 13.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMCommon_Table_ShangCheng.h"

class CVLMClient_GUI_Gift : public CRXGUI_Dialog {
public:
  // The recipient id of an "a-b" text (object a on server b); 0 for any other form.
  static DWORD ParseRecipient(const std::wstring& strText);
  // Whether equipment of one sex may not go to a recipient of that type.
  static bool IsOtherSex(DWORD dwItemTypeID, DWORD dwRecipientTypeID);

  // Fills the window for the mall row and shows it; a row past the table does nothing.
  void Open(DWORD dwRow);
  // Empty: back to entering an id; otherwise the name is shown in place of the edit.
  void SetRecipient(const std::wstring& strName);
  // Total text 6: count x unit price (64 bits).
  void UpdateTotal(DWORD dwCount);
  // The checks, then 390 and the window hides; false when something refused.
  bool Confirm();
  void Hide() { Show(0); }
  int IsShow() const { return m_bShow; }
  // The unit price of the row in the current sale period.
  DWORD UnitPrice() const;

  int OnKeyDown(DWORD dwKey, long lData) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dFrameSeconds, int nDebug, CRXGUI_TextureCache::MAP* pCache) override {
    CRXGUI_Dialog::Draw(dFrameSeconds, nDebug, pCache);
  }

  CVLMCommon_Table_ShangCheng m_Goods{};
  bool m_bOpened = false;  // m_Goods holds a row
  std::wstring m_strRecipient;  // the name shown, empty while an id is entered

private:
  DWORD Count();
  DWORD StackLimit() const;
  void SetCount(DWORD dwCount);
};
