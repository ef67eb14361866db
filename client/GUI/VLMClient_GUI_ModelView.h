#pragma once
// The model view of the modal chain (id 9987, "gui/script/ModelView.lua", layer 2): a copy
// of the hero dressed in its current equipment and the fashion item being tried on, or
// riding the mount being looked at, drawn over the whole screen through an orbit camera of
// its own that the player turns by dragging with the left button. Controls: 0 close, 1 the
// backdrop (stretched to the screen), 2 to 4 the mount poses (mount display states 1, 3, 5).
#include <windows.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_Core_Camera.h"

class CVLMClient_Modal;

class CVLMClient_GUI_ModelView : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_BACKDROP = 1, C_POSE_FIRST = 2, C_POSE_LAST = 4 };
  // Item sorts and the fashion sub-sorts that can be tried on.
  static constexpr DWORD msc_dwSortEquip = 5;
  static constexpr DWORD msc_dwSortMount = 7;
  static constexpr float msc_fPitchLimit = 1.5533430f;
  static constexpr float msc_fTurn = 0.008726646f;  // pi / 360 a pixel
  static constexpr DWORD msc_dwRefusedText = 1550;

  // Orbit distance 8, pitch within +-1.5533430 rad, looking at (0, 0.8, 0).
  CVLMClient_GUI_ModelView();
  ~CVLMClient_GUI_ModelView() override;
  CVLMClient_GUI_ModelView(const CVLMClient_GUI_ModelView&) = delete;
  CVLMClient_GUI_ModelView& operator=(const CVLMClient_GUI_ModelView&) = delete;

  // Shows the item type on a fresh copy of the hero: fashion of the sub-sorts 41 to 43
  // (42 not for a hero of type index 2, 43 not for index 1: text 1550 in red) or a mount;
  // any other type does nothing.
  void Preview(DWORD dwItemTypeID);
  // The model through the preview camera over the whole screen, black behind it; the scene
  // camera is put back after.
  void RenderPreview();

  int OnMouseMove(DWORD keys, long position) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD keys, long position) override;
  // Esc while shown hides the view.
  int OnKeyDown(DWORD key, long data) override;
  // Clicks on 0 (close) and 2 to 4 (poses); every command is consumed.
  int OnCommand(DWORD wParam, long lParam) override;
  // The dialog, then (shown, with a model) the preview, and the buttons again over it.
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  // The backdrop takes the new size; the buttons keep their relative places.
  void SetSize(DWORD oldWidth, DWORD oldHeight, DWORD newWidth, DWORD newHeight) override;

  // The mount display state of a pose button (1, 3, 5), 0 for another control.
  static BYTE PoseState(WORD wControl);

  CVLMClient_Modal* m_pModel;
  CVLMClient_Core_Camera m_Camera;
  double m_dFrameTime;
  // Render passes run so far.
  int m_nRendered = 0;

private:
  void FreeModel();
  void SizeBackdrop(DWORD dwWidth, DWORD dwHeight);
};
