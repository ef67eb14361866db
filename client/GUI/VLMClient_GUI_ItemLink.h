#pragma once
// Item links: the clickable fragment that names an item in a chat line (its click id and
// data are the item's instance id), the insertion of a link to one of the hero's items into
// the chat input (or the friend chat's while that window is shown), and the popup (id 3500,
// built by the in-game chain from gui/script/ItemLink.lua) that shows the full description of
// a linked item when the server answers a click on a link. The chat input holds at most 511
// characters of markup: a link that would make it longer is refused. Item names enter the
// markup escaped (VLMClient_GUI_Markup.h).
// Controls from the script: 0 background (CRXGUI_Merge), 1 title, 2 requirements, 3
// description, 4 icon (CRXGUI_ImageList), 5 close button, 6 the gems' and stars' text.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"

class CVLMClient_Item;

class CVLMClient_GUI_ItemLink : public CRXGUI_Dialog {
public:
  enum : WORD { C_BACK = 0, C_TITLE = 1, C_NEED = 2, C_DESC = 3, C_ICON = 4, C_CLOSE = 5, C_EXTRA = 6 };
  static constexpr size_t msc_nInputMax = 512;  // markup characters an input never reaches
  static constexpr int msc_nStarEffects = 3;
  static constexpr int msc_nGemEffects = 12;

  CVLMClient_GUI_ItemLink() = default;
  ~CVLMClient_GUI_ItemLink() override;

  // The link fragment of an item type (the quality colour for equipment, white otherwise,
  // "[name]"); empty for a type without an item table row.
  static std::wstring GetItemLinkXML(DWORD dwLinkID, DWORD dwTypeID);
  // The fragment for a link text in a colour.
  static std::wstring LinkXML(const std::wstring& strColor, DWORD dwLinkID, const std::wstring& strText);
  // The name an item shows in a link: its table row's name, an equipment soul's own name.
  static std::wstring LinkName(const CVLMClient_Item* pItem);
  // Inserts a link to the item into the chat input; refused with "输入框文字长度过长" when
  // the input's markup would reach 512 characters. 1 when inserted.
  static int InsertItemLink(const CVLMClient_Item* pItem);
  // Shows the popup for the item received for a link; the popup owns the item from now on.
  void ShowItem(CVLMClient_Item* pItem);
  // Empties the popup and frees its item.
  void Reset();

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_StarEffects[msc_nStarEffects];
  CVLMClient_GUIEffect m_GemEffects[msc_nGemEffects];
  CVLMClient_Item* m_pItem = nullptr;
};
