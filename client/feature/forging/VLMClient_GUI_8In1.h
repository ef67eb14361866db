#pragma once
// The eight-in-one merge window (9978, "gui/script/8In1.lua"): slot buttons 10-18 (slot 0
// takes nothing; icons 1000 + id, state frames 4000 + id), the hint (rich text 1), the
// merge button 2, the help button 3 and the close control 0. Each placed piece shows its
// type-level label as the button's caption. It shows the hero's merge state and turns mouse
// events into calls on it (pick source 13); any hiding while the hero exists empties the
// state. Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_ForgeWindow.h"

class CVLMClient_GUI_8In1 : public CVLMClient_GUI_ForgeWindow {
public:
  CVLMClient_GUI_8In1();
  ~CVLMClient_GUI_8In1() override = default;

  void ClearSlot(BYTE bySlot);
  int ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot);
  // 7802 while slot 1 holds a piece shows text 7812 with the main piece's merge cost.
  void SetHint(DWORD dwTextID);
  void SetSlotEffect(BYTE bySlot, bool bOn);
  void Init();
  void InitControls() { Init(); }
  void Open();
  void Close();
  void Toggle() { m_bShow != 0 ? Close() : Open(); }

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_SlotEffect[9];
};
