#pragma once
// The equipment-soul window (4500, made by EquipHun_Main of the remodel window's script), in two modes by the hero's
// flags: attaching (flag 10: slot 0 the equipment, button 1; slot 1 the soul item, button
// 2; decoration 3001, effect anchor 3901, button 3700) and extracting (slot 2 the
// equipment, button 3; decoration 3000, anchor 3900, button 3600). Icons 1001 + slot,
// state frames 4001 + slot; 2000 the help and the cost; 3500, 3501 ask to close.
// Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_GUI_EquipHun : public CVLMClient_GUI_SrvForgeWindow {
public:
  CVLMClient_GUI_EquipHun() = default;
  ~CVLMClient_GUI_EquipHun() override = default;

  CRXGUI_Button* GetSlotButton(BYTE bySlot) { return ButtonAt(static_cast<WORD>(1 + bySlot)); }
  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return IconAt(static_cast<WORD>(1001 + bySlot)); }
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot) { return IconAt(static_cast<WORD>(4001 + bySlot)); }
  bool SetSlotItem(DWORD dwTypeID, BYTE bySlot);
  void SetSlotFrame(BYTE byFrame, BYTE bySlot);
  void ClearSlot(BYTE bySlot);
  // Gives the soul item's bag slot back, the equipment's too when asked (the state emptied,
  // each slot's view cleared), then RefreshCost.
  void ClearSlots(bool bBoth);
  void RefreshCost();
  static std::wstring CostMarkup(DWORD& dwCost);
  void PlayResultEffect();
  // The mode's controls shown, the other mode's hidden.
  void ApplyMode();

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_EquipEffect;
  CVLMClient_GUIEffect m_SoulEffect;
  CVLMClient_GUIEffect m_ResultEffect;

private:
  void SendClose();
};
