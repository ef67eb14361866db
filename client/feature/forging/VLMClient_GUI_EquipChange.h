#pragma once
// The equipment exchange window (4400, made by EquipChange_Main of the remodel window's script): work slot 0 the soul
// item (button 1, icon 1001), slot 1 the blueprint (button 2, icon 1002, with its count);
// 2000 the help; the preview panel (50 title, 51 icon, 52 requirements, 53 description, 55
// extra description, 54 its background; star marks 56-58); 1100 the anchor of the
// conversion effect; 3500, 3501 ask to close; 3600 converts. Window thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_GUI_EquipChange : public CVLMClient_GUI_SrvForgeWindow {
public:
  CVLMClient_GUI_EquipChange() = default;
  ~CVLMClient_GUI_EquipChange() override = default;

  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return IconAt(static_cast<WORD>(1001 + bySlot)); }
  bool SetSlotItem(DWORD dwTypeID, BYTE bySlot, BYTE byCount);
  void ClearSlot(BYTE bySlot);
  void Reset(bool bWithSoul);
  void ShowHelp();
  void HidePanel();
  // The preview panel from the item tooltip's builders.
  void ShowResult(const CVLMClient_Item* pItem);
  void SetStars(BYTE byCount);
  void PlayResultEffect();
  void OnConvert();
  void InitControls() { ShowHelp(); HidePanel(); }

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_SoulEffect;
  CVLMClient_GUIEffect m_ResultEffect;
  CVLMClient_GUIEffect m_StarEffects[3];
  CVLMClient_GUIEffect m_PanelEffects[3];
  CVLMClient_GUIEffect m_DescEffects[12];
  BYTE m_StarCount = 0;
};
