#pragma once
// The equipment remodel window (4200, "gui/script/EquipGaiZao.lua"): work slot 0 the
// equipment (button 1), slots 1-16 the materials (buttons 2-17); icons 1001 + slot, state
// frames 4001 + slot; the worn list of positions 1-11 (buttons 100 + n, icons 1100 + n,
// frames 4100 + n); rich text 3000 the help, the success chance and the cost; 3700 and
// 3800 remodel paying with currency 0 or 1; 3500, 3501 ask to close; 200 the help tip; 300
// closes and opens the enhancement transfer. The server opens, fills and closes it.
// Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_GUI_EquipGaiZao : public CVLMClient_GUI_SrvForgeWindow {
public:
  CVLMClient_GUI_EquipGaiZao() = default;
  ~CVLMClient_GUI_EquipGaiZao() override = default;

  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return IconAt(static_cast<WORD>(1001 + bySlot)); }
  CRXGUI_ImageList* GetSlotFrame(BYTE bySlot) { return IconAt(static_cast<WORD>(4001 + bySlot)); }
  CRXGUI_Button* GetEquipSlotButton(BYTE byPos) { return ButtonAt(static_cast<WORD>(100 + byPos)); }
  CRXGUI_ImageList* GetEquipSlotIcon(BYTE byPos) { return IconAt(static_cast<WORD>(1100 + byPos)); }
  CRXGUI_ImageList* GetEquipSlotFrame(BYTE byPos) { return IconAt(static_cast<WORD>(4100 + byPos)); }
  bool SetSlotItem(DWORD dwTypeID, BYTE bySlot);
  void SetSlotFrame(BYTE byFrame, BYTE bySlot);
  void ClearSlot(BYTE bySlot);
  // A worn position greyed (its button disabled) while it is in the window or asked for.
  void LockEquipSlot(BYTE byPos, bool bLock);
  void RefreshEquipList();
  void Reset(bool bWithEquipment);
  // The help, chance and cost text (control 3000) and the currency icon beside the cost.
  void RefreshRate();
  static std::wstring RateMarkup(DWORD& dwCost);
  void PlayResult(bool bSucceeded);
  // A remodel button (currency 0 or 1): the state's checks, the bound question (box 19)
  // or the request.
  void OnRemodel(BYTE byCurrency);

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_OpenTransfer = 0;
  CVLMClient_GUIEffect m_ResultEffect;
  CVLMClient_GUIEffect m_EquipEffect;
  CVLMClient_GUIEffect m_ListEffects[15];

private:
  void PutWorn(BYTE byPos);
};
