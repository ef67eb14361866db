#pragma once
// The four-in-one merge window (9997, "gui/script/4In1.lua"): slot buttons 10-15 (0 the
// blueprint, 1 the main piece, 2-5 the others; icons 1000 + id, state frames 4000 + id), the
// hint (rich text 1), the merge buttons 2 and 3 (currency 0 and 1), the help button 4 and
// the close control 0. It shows the hero's merge state and turns mouse events into calls on
// it (pick source 12); opening reports the novice guide's trigger 11, closing its event 9.
// Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_ForgeWindow.h"

class CVLMClient_GUI_4In1 : public CVLMClient_GUI_ForgeWindow {
public:
  CVLMClient_GUI_4In1();
  ~CVLMClient_GUI_4In1() override = default;

  void ClearSlot(BYTE bySlot);
  int ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot);
  // 6402 while slot 1 holds a piece shows text 6424 with the main piece's merge cost.
  void SetHint(DWORD dwTextID);
  void PlaySlotEffect(BYTE bySlot);
  void Open();
  void Close();
  void Toggle() { m_bShow != 0 ? Close() : Open(); }
  void InitControls() {}

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_SlotEffect[6];
};
