#pragma once
// The class-selection dialog (id 9963, "gui/script/CreateClassSelect.lua"): buttons 0 to 7
// choose the creation entries 0 to 7 (class 0 male, class 0 female, class 1 male, ...),
// button 10 goes back to role selection, controls 200 to 203 frame the four classes. While
// active the entry models (the preview manager's role models) stand on their stands, are
// updated and drawn every frame; the one under the pointer is the hovered entry, which a
// click chooses.
#include <windows.h>

#include <d3dx9math.h>

#include "RXGUI_Dialog.h"
#include "VLMClient_Core_Camera.h"

class CVLMClient_GUI_CreateClassSelect : public CRXGUI_Dialog {
public:
  static constexpr int msc_nEntries = 8;
  enum : WORD { C_BACK = 10, C_FRAME_FIRST = 200 };

  int IsShow() const { return m_bShow; }
  int OnLButtonDown(DWORD keys, long position) override;
  // Esc goes back to role selection.
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;

  // The camera's flight from the role view to the creation view (which shows the dialog
  // when it ends), the dialog active, the empty entry buttons captioned.
  void Open();
  // The entry models' per-frame step while active: placed, updated (the last one under the
  // pointer becomes the hovered entry) and drawn.
  void UpdateModels(double dt);
  // The entry's view from its stand, its height and camera values; the camera's flight to
  // it; the dialog hidden and role creation given the entry.
  void ChooseEntry(int nEntry);
  // Hidden and inactive, the entry models freed, the camera back to the role view (which
  // shows role selection when the flight ends).
  void Back();
  // The caption of an entry button (0 to 7).
  static const wchar_t* EntryCaption(int nEntry);

  CVLMClient_Core_Camera m_Camera;
  int m_nHover = -1;
  int m_nChoice = -1;  // the entry chosen last; -1 once the camera arrived
  D3DXVECTOR3 m_vEye = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  D3DXVECTOR3 m_vTarget = D3DXVECTOR3(0.0f, 0.0f, 0.0f);
  int m_bActive = 0;
};
