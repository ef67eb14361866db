#pragma once
// The enhancement-transfer window (9964, "gui/script/EquipQHMove.lua"): slot buttons 10-27
// (0 source, 1 target, 2-17 materials; icons 100 + id, state frames 200 + id), the worn
// equipment list (buttons 50 + n, icons 150 + n, frames 250 + n for equipment slots 1-11),
// the fixed help (rich text 1), the hint (5), texts 13 and 14, the transfer buttons 2 and 3
// (currency 0 and 1) and the close control 0. It shows the hero's transfer state and turns
// mouse events into calls on it (pick source 15); hiding it empties the state. Window
// thread only.
#include <windows.h>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_ForgeWindow.h"

class CVLMClient_GUI_EquipQiangHuaMove : public CVLMClient_GUI_ForgeWindow {
public:
  static constexpr BYTE msc_byListFirst = 1, msc_byListLast = 11;

  CVLMClient_GUI_EquipQiangHuaMove();
  ~CVLMClient_GUI_EquipQiangHuaMove() override = default;

  // The worn list's entry n enabled again (button 50 + n, icon 150 + n frame 0).
  void EnableSlot(BYTE byEntry);
  void ClearSlot(BYTE bySlot);
  int ShowSlotItem(CVLMClient_Item* pItem, BYTE bySlot);
  void SetMismatchEffect(bool bOn);
  // Rich text 1 the fixed help; 10509 releases the hint, 10510 shows the transfer cost.
  void SetHint(DWORD dwTextID);
  void RefreshEquipList();
  void ShowResult(bool bSuccess);
  void Init();
  void InitControls() { Init(); }
  void Open();
  void Close() { Show(0); }
  void Toggle() { m_bShow != 0 ? Close() : Open(); }

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // [0] level effect of slot 0, [1] of the other slots, [2] and [3] the mismatch markers.
  CVLMClient_GUIEffect m_SlotEffect[4];
  CVLMClient_GUIEffect m_ResultEffect;
  CVLMClient_GUIEffect m_ListEffect[15];
  int m_Inited = 0;

private:
  void TakeWorn(BYTE byEntry);
};
