#pragma once
// The tier-upgrade window (9962, "gui/script/EquipTL3TOTL4.lua"): slot buttons 10 and 11
// (icons 110/111, state frames 210/211), the fixed help (rich text 1), the hint (2), the
// upgrade button 3 and the close control 0. It shows the hero's tier-upgrade state and
// turns mouse events into calls on it (pick source 16). Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_ForgeWindow.h"

class CVLMClient_GUI_EquipTL3TOTL4 : public CVLMClient_GUI_ForgeWindow {
public:
  CVLMClient_GUI_EquipTL3TOTL4();
  ~CVLMClient_GUI_EquipTL3TOTL4() override = default;

  void ClearSlot(BYTE bySlot);
  int ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot);
  void SetMismatchEffect(bool bOn);
  // Text 10714 releases the hint.
  void SetHint(DWORD dwTextID);
  void Init();
  void InitControls() { Init(); }
  void Open();
  void Close() { Show(0); }
  void Toggle() { m_bShow != 0 ? Close() : Open(); }

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // [0] level effect of slot 0, [1] of slot 1, [2] and [3] the mismatch markers.
  CVLMClient_GUIEffect m_SlotEffect[4];
};
