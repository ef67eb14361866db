#pragma once
// The equipment dismantle window (9600, "gui/script/EquipBack.lua"): button 0 the equipment
// (icon 100, state frame 200), the preview of up to 16 resulting items (icons 101-116,
// counts 300 + n), 21 dismantles, 20 and 22 ask to close, 23 the help text, 40 the help
// tip, and the worn list of positions 1-11 (buttons 50 + n, icons 150 + n, frames 250 + n).
// The server opens, fills and closes it. Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_GUI_EquipBack : public CVLMClient_GUI_SrvForgeWindow {
public:
  CVLMClient_GUI_EquipBack() = default;
  ~CVLMClient_GUI_EquipBack() override = default;

  CRXGUI_ImageList* GetSlotIcon(BYTE byN) { return IconAt(static_cast<WORD>(100 + byN)); }
  CRXGUI_ImageList* GetSlotFrame(BYTE byN) { return IconAt(static_cast<WORD>(200 + byN)); }
  CRXGUI_Cooking* GetCountText(BYTE byN) { return TextAt(static_cast<WORD>(300 + byN)); }
  CRXGUI_Button* GetEquipSlotButton(BYTE byPos) { return ButtonAt(static_cast<WORD>(50 + byPos)); }
  CRXGUI_ImageList* GetEquipSlotIcon(BYTE byPos) { return IconAt(static_cast<WORD>(150 + byPos)); }
  CRXGUI_ImageList* GetEquipSlotFrame(BYTE byPos) { return IconAt(static_cast<WORD>(250 + byPos)); }
  // Entry n's icon; a count other than 1 as its count text.
  void SetSlotItem(DWORD dwTypeID, BYTE byCount, BYTE byN);
  void SetEquipment(const CVLMClient_Item* pItem);
  void ClearResults();
  void RefreshEquipList();
  void LockEquipSlot(BYTE byPos, bool bLock);
  void ShowHelp();
  // The window emptied: equipment, preview, button 21 enabled, the worn list redrawn.
  void ResetView();
  void InitControls() { ShowHelp(); }
  void Init() {}

  void Release() override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_EquipEffect;
  CVLMClient_GUIEffect m_ListEffects[15];
};
