#pragma once
// The loading screen shown while a map loads; the modal chain builds two of them from
// "gui/script/LoadingMap.lua". Its picture comes from SetImagePath, its text block (control
// 1) stands 80 pixels above the bottom of the render size.
#include <windows.h>

#include <string>

#include "VLMClient_GUI_Dialogs.h"

class CVLMClient_GUI_LoadingMap : public CVLMClient_GUI_StandIn {
public:
  // Ready to draw: shown at full strength.
  void Prepare() { Show(1); }
  void SetImagePath(const char* pszPath) { m_strImagePath = pszPath != nullptr ? pszPath : ""; }
  // The text block 80 pixels above the bottom of a render of that height.
  void PlaceText(DWORD dwRenderHeight) {
    if (CRXGUI_Control* text = Query(1)) text->m_nY = static_cast<int>(dwRenderHeight) - 80 - m_nY;
  }
  std::string m_strImagePath;
};
