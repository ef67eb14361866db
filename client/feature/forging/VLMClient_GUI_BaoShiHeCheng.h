#pragma once
// The gem synthesis window (4100, "gui/script/BaoShiHeCheng.lua"): gem slot n (0-15) is
// button 1 + n with icon 1001 + n; rich text 3000 the chance lines and the cost; buttons
// 5000 and 5100 synthesise paying with currency 0 or 1; 3500 and 3501 ask the server to
// close; 5900 the help tip. It shows the hero's gem synthesis state and turns mouse events
// into calls on it. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_GUI_BaoShiHeCheng : public CVLMClient_GUI_SrvForgeWindow {
public:
  CVLMClient_GUI_BaoShiHeCheng() = default;
  ~CVLMClient_GUI_BaoShiHeCheng() override = default;

  CRXGUI_ImageList* GetSlotIcon(BYTE bySlot) { return IconAt(static_cast<WORD>(1001 + bySlot)); }
  void ClearSlot(BYTE bySlot);
  bool ShowSlotItem(DWORD dwTypeID, BYTE bySlot);
  // The slot greyed while its take request is out.
  void SetSlotWaiting(BYTE bySlot);
  // The chance lines and the cost (rich text 3000); button 5000 only for ordinary gems.
  void RefreshInfo();
  // The markup RefreshInfo builds for the state now.
  static std::wstring InfoMarkup(DWORD& dwCost);
  void ClearAll();
  // No gems: 2603; too little money: 2604; else the request, the effect and both buttons
  // disabled until the result.
  void DoSynthesis(BYTE byCount, BYTE byCurrency);
  // A synthesis button: the item lock, then the bound question (box 18) or DoSynthesis.
  void OnSynthesize(BYTE byCurrency);
  void EnableActions();

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_Cost = 0;
  CVLMClient_GUIEffect m_Effect;
};
