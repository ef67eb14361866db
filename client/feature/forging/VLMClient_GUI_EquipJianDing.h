#pragma once
// The equipment refining window (9400, "gui/script/EquipJianDing.lua"): work slots 0 (the
// equipment), 1 and 2 (the materials, with their counts) are buttons 0-2 with icons
// 1000-1002 and the equipment's state frame 4000; the worn list of positions 1-11 (buttons
// 100 + n, icons 1100 + n, frames 4100 + n); 2000 the help, 2001 the cost, 2002 the current
// extra attributes, 2003 the refined ones; page 0 shows 3600 (refine) and 3501, page 1 3700
// (keep) and 3800 (drop); 3500, 3501 ask to close; 3900 the progress bar of the timed
// request. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_GUI_EquipJianDing : public CVLMClient_GUI_SrvForgeWindow {
public:
  CVLMClient_GUI_EquipJianDing() = default;
  ~CVLMClient_GUI_EquipJianDing() override = default;

  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return IconAt(static_cast<WORD>(1000 + bySlot)); }
  CRXGUI_Button* GetEquipSlotButton(BYTE byPos) { return ButtonAt(static_cast<WORD>(100 + byPos)); }
  CRXGUI_ImageList* GetEquipSlotIcon(BYTE byPos) { return IconAt(static_cast<WORD>(1100 + byPos)); }
  CRXGUI_ImageList* GetEquipSlotFrame(BYTE byPos) { return IconAt(static_cast<WORD>(4100 + byPos)); }
  bool SetSlotItem(DWORD dwTypeID, BYTE bySlot, BYTE byCount);
  void ClearSlot(BYTE bySlot);
  void ClearEquipSlot(BYTE byPos);
  void LockEquipSlot(BYTE byPos, bool bLock);
  void Reset();
  void RefreshEquipList();
  void SetMode(BYTE byPage);
  BYTE Mode() const { return m_byPage; }
  void EnableActions();
  void ShowProgress();
  void HideProgress();
  void PlaySlot1Effect();
  void PlaySlot2Effect();
  void PlayEffect220();
  void RefreshInfo();
  // The attribute list of an item under a title ("" without an item).
  static std::wstring AttrList(const std::wstring& strTitle, CVLMClient_Item* pItem);
  // The progress effect's x over a bar of that width: 0 for an empty range.
  static int ProgressX(DWORD dwWidth, DWORD dwPos, DWORD dwRange);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_GUIEffect m_EquipEffect;
  CVLMClient_GUIEffect m_Effect220, m_Effect221, m_Effect222;
  CVLMClient_GUIEffect m_ProgressEffect;
  CVLMClient_GUIEffect m_ListEffects[15];

private:
  void UseWorn(BYTE byPos);
  BYTE m_byPage = 0;
};
