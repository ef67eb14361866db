#pragma once
// The GM item-watch window (9961, "gui/script/GMWatchItem.lua"): the game master types a
// role id ("object id-server id") and looks up the role's items with the
// "gm LookAllItemByPlayerID" line; the server's list (G2C 630) is shown in three titled
// sections of 38 x 38 slots (equipment, bag, storage) with the usual item tooltips. The
// window owns the items it shows and frees them in Release. Window thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CRXNetwork_Parser_Msg;
class CVLMClient_Item;

class CVLMClient_GUI_GMWatchItem : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 100, C_VIEW = 200, C_EDIT = 300, C_LOOKUP = 400, C_ICON = 1000, C_FRAME = 2000, C_COUNT = 3000 };
  static constexpr DWORD msc_dwEntrySize = 43;

  CVLMClient_GUI_GMWatchItem();
  ~CVLMClient_GUI_GMWatchItem() override;

  void Open();
  void Close();
  // G2C 630: the watched role and its items, only the records that arrived whole.
  void Fill(const CRXNetwork_Parser_Msg* pMsg);
  void Release() override;
  void BuildView();
  void AddItemSlot(CVLMClient_Item* pItem, DWORD n);
  // "object-server" as the role's id; 0 (and client text 7009) for anything else.
  static DWORD ParseRoleId(const std::wstring& strText);
  void RequestItems();
  // The item at running index n (equipment, then bag, then storage), null past the end.
  CVLMClient_Item* ItemAt(DWORD n) const;
  int IsShow() const { return m_bShow; }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  void Process(double dt) override;

  std::vector<CVLMClient_Item*> m_vecEquip;
  std::vector<CVLMClient_Item*> m_vecBag;
  std::vector<CVLMClient_Item*> m_vecStorage;
  DWORD m_dwWatchedID;
  WORD m_wHovered;
  std::wstring m_strMarkup;  // the view's markup as written (for the tests)
};
