#pragma once
// The control helpers feature windows share: a rich text set from markup (laid out with
// clipping, clipped to a box; the markup kept by id so that a window's tests can read what it
// shows), and the shown, enabled and checked flags of controls that may be missing.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"

namespace vlm_gui_controls {

using MarkupMap = std::map<WORD, std::wstring>;

inline void SetRich(CRXGUI_Dialog& dialog, MarkupMap& kept, WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h) {
  kept[wID] = strMarkup;
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID));
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, w, h);
}
inline void ClearRich(CRXGUI_Dialog& dialog, MarkupMap& kept, WORD wID) {
  kept.erase(wID);
  if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID))) pText->SetXML(L"", 0, 1, 0);
}
inline void ShowControl(CRXGUI_Dialog& dialog, WORD wID, bool bShow) {
  if (CRXGUI_Control* p = dialog.Query(wID)) p->Show(bShow ? 1 : 0);
}
inline bool IsShown(CRXGUI_Dialog& dialog, WORD wID) {
  CRXGUI_Control* p = dialog.Query(wID);
  return p != nullptr && p->m_bShow != 0;
}
// Enables or disables a button or a check box (radios included).
inline void EnableButton(CRXGUI_Dialog& dialog, WORD wID, bool bEnable) {
  CRXGUI_Control* p = dialog.Query(wID);
  if (auto* button = dynamic_cast<CRXGUI_Button*>(p)) button->Disable(bEnable ? 0 : 1);
  else if (auto* check = dynamic_cast<CRXGUI_CheckBox*>(p)) check->Disable(bEnable ? 0 : 1);
}
inline void CheckRadio(CRXGUI_Dialog& dialog, WORD wID, bool bCheck) {
  if (auto* p = dynamic_cast<CRXGUI_CheckBox*>(dialog.Query(wID))) p->Check(bCheck ? 1 : 0);
}
inline void Pin(CRXGUI_Dialog& dialog, WORD wID, DWORD* pPin) {
  if (auto* p = dynamic_cast<CRXGUI_RadioButton*>(dialog.Query(wID))) p->SetPin(pPin);
}

}  // namespace vlm_gui_controls
