#pragma once
// The item and fortune recovery window (9959, "gui/script/ItemGetBack.lua"): what the hero lost
// and may apply to get back, in one scrolling rich view (200): the recoverable items, each in a
// container with its icon (1000 + k), count (3000 + k, above 1) and frame (2000 + k), then the
// fortunes, each a disabled button (5000 + k) carrying its caption; entries are numbered k over
// items first, then fortunes. Button 300 asks for all items, 400 for all fortunes, 100 closes
// (Esc too). Everything comes from the hero's recovery state (VLMClient_ItemGetBack.h), which
// calls Refresh when a list changes while the window is visible. The window keeps 200 item
// effects and 28 fortune effects: fortunes past the 28th are listed without an effect. Window
// thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_ItemGetBack.h"

class CVLMClient_Item;

class CVLMClient_GUI_ItemGetBack : public CRXGUI_Dialog {
public:
  static constexpr size_t msc_nItemEffects = 200;
  static constexpr size_t msc_nFortuneEffects = 28;
  enum : WORD { C_CLOSE = 100, C_LIST = 200, C_ITEMS = 300, C_FORTUNES = 400 };

  CVLMClient_GUI_ItemGetBack();
  ~CVLMClient_GUI_ItemGetBack() override;

  int IsShow() const { return m_bShow; }
  void Refresh();
  // Visible: Close; hidden: Refresh, then shown.
  void Toggle();
  void Close() { Show(0); }
  void ShowItemEntry(CVLMClient_Item* pItem, WORD k);
  void ShowFortuneEntry(const CVLMClient_ItemGetBack::FORTUNE& entry, WORD k, WORD j);
  // The label of a type id's item sort.
  static void GetItemSortLabel(std::wstring& strOut, DWORD dwTypeID);
  // Appends markup to the list (not replacing it).
  void AppendText(const std::wstring& strMarkup);

  void Release() override;
  // Empties the list and stops the effects (what Refresh starts with).
  void ClearList();
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_ItemEffect[msc_nItemEffects];
  CVLMClient_GUIEffect m_FortuneEffect[msc_nFortuneEffects];
  WORD m_TipID = 0;
  // The markup appended to the list since the last release, in order (what a test reads).
  std::vector<std::wstring> m_vecAppended;
};
