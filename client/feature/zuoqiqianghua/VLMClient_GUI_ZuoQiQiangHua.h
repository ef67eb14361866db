#pragma once
// The mount enhancement window (9700, "gui/script/ZuoQiQiangHua.lua"): the chosen mount's icon
// (3) with its level effect, name and level (11), five level stars (20-24), its chance, stone
// and costs (4), its level bonus (10), progress (bar 13, text 14) and its turning preview
// model (turned while 6 or 7 is held); the enhance button (1) asks the hero's
// mount-enhancement state and sends C2G 314 (an unbound mount after box 56's question), the
// worn-mount button (31, icon 32 with its level effect) chooses the worn mount, a bag mount
// dropped on the slot (2) chooses it, the chosen mount picked from the slot and dropped on
// the bag, or a right click on the slot, takes it out (108); help (12) shows copy tip 3004.
// Closing goes through the server: hiding, Esc and button 0 send C2G 67; the server's own
// close hides it without asking again. Window thread only.
#include <windows.h>

#include <string>

#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_SrvForge.h"

class CVLMClient_Core_3DObj;
class CVLMClient_Item;
class CVLMClient_ItemZuoQi;

class CVLMClient_GUI_ZuoQiQiangHua : public CVLMClient_GUI_SrvForgeWindow {
public:
  static constexpr BYTE msc_byStars = 5;
  static constexpr int msc_nEnhanceEffect = 230;
  static constexpr DWORD msc_dwStoneHint = 1023;
  static constexpr DWORD msc_dwHelpTip = 3004;
  static constexpr DWORD msc_dwBarTipText = 5511;
  // The preview's place in the window and size.
  static constexpr int msc_nModelX = 64, msc_nModelY = 50, msc_nModelW = 243, msc_nModelH = 170;

  CVLMClient_GUI_ZuoQiQiangHua() = default;
  // Frees the preview model.
  ~CVLMClient_GUI_ZuoQiQiangHua() override;

  // Text 5 (the explanation, text 5508).
  void InitText();
  // Shows the window; the worn mount's icon (32) and level effect, the worn-mount button
  // enabled; the progress hidden; the stone hint.
  void OnOpen();
  // Fills the window for the chosen mount (its preview model made anew).
  void SetMount(CVLMClient_Item* pMount);
  // Effect 230 over the window, once.
  void PlayEnhanceEffect();
  // Button 1 enabled (the answer came) or disabled (a request is out).
  void EnableEnhance(int bEnable);
  // The server closed the enhancement: hidden without sending C2G 67.
  void CloseFromServer();
  void Release() override;

  // Text 4: the chance (10 at level 4), the stone and the costs; empty at level 5.
  static std::wstring ChanceText(const CVLMClient_ItemZuoQi& mount);
  // Text 14: progress of needed, the progress shown at most the needed value.
  static std::wstring ProgressText(DWORD dwProgress, DWORD dwNeeded);
  // The preview's NPC resource id: the item resource row's male or female model column
  // (decimal text) by the hero's sex; 0 without a row or a number.
  static int PreviewModelID(const CVLMClient_Item& mount, bool bFemale);

  void Show(int bShow) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CVLMClient_Item* m_pShownMount = nullptr;
  std::wstring m_strChance;  // text 4 as last set
  CVLMClient_GUIEffect m_MountEffect;    // on icon 3
  CVLMClient_GUIEffect m_WornEffect;     // on icon 32
  CVLMClient_GUIEffect m_EnhanceEffect;  // 230 over the window
  CVLMClient_Core_3DObj* m_pModel = nullptr;  // owned
  int m_nModelID = 0;
  float m_fAngle = 270.0f;
  double m_dModelTime = 0.0;
  int m_nModelDraws = 0;  // frames that asked for the preview drawn

private:
  void FreeModel();
  void CreateModel(const CVLMClient_Item& mount);
  void RefreshStoneHint();
  bool Held(WORD wID);
  // The slot's press with the chain's dragged item, or the pick of the chosen mount.
  void OnSlotPress(WORD wEvent);
  void ShowBarTip();
  bool m_bServerClosing = false;
};
