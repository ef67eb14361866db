#pragma once
// The mount enhancement window (9700, "gui/script/ZuoQiQiangHua.lua"): the chosen mount's icon
// (3), name and level (11), five level stars (20-24), its chance, stone and costs (4), its
// level bonus (10) and progress (bar 13, text 14); the enhance button (1) asks the hero's
// mount-enhancement state and sends C2G 314 (an unbound mount after box 56's question), the
// worn-mount button (31) chooses the worn mount, a right click on the slot (2) takes the mount
// out (108). Closing goes through the server: hiding, Esc and button 0 send C2G 67; the
// server's own close hides it without asking again. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_Item;
class CVLMClient_ItemZuoQi;

class CVLMClient_GUI_ZuoQiQiangHua : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_byStars = 5;

  CVLMClient_GUI_ZuoQiQiangHua() {}
  ~CVLMClient_GUI_ZuoQiQiangHua() override {}

  int IsShow() const { return m_bShow; }
  // Text 5 (the explanation, text 5508).
  void InitText();
  // Shows the window; the worn-mount button enabled; the progress hidden.
  void OnOpen();
  // Fills the window for the chosen mount.
  void SetMount(CVLMClient_Item* pMount);
  void PlayEnhanceEffect() { ++m_nEffects; }
  // Button 1 enabled (the answer came) or disabled (a request is out).
  void EnableEnhance(int bEnable);
  // The server closed the enhancement: hidden without sending C2G 67.
  void CloseFromServer();
  void Release() override;

  // Text 4: the chance (10 at level 4), the stone and the costs; empty at level 5.
  static std::wstring ChanceText(const CVLMClient_ItemZuoQi& mount);
  // Text 14: progress of needed, the progress shown at most the needed value.
  static std::wstring ProgressText(DWORD dwProgress, DWORD dwNeeded);

  void Show(int bShow) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  CVLMClient_Item* m_pShownMount = nullptr;
  std::wstring m_strChance;  // text 4 as last set
  int m_nEffects = 0;
  float m_fAngle = 270.0f;
  double m_dModelTime = 0.0;

private:
  bool m_bServerClosing = false;
};
