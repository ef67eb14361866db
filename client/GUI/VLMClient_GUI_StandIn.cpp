// The stand-in dialogs' slot lookups.
#include "VLMClient_GUI_StandIn.h"

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"

// The range is checked before narrowing, since 65536 would become 0 and find control 0.
CRXGUI_ImageList* StandInIcon(CRXGUI_Dialog* pDialog, long lID) {
  if (pDialog == nullptr || lID < 0 || lID > 0xffff) return nullptr;
  return dynamic_cast<CRXGUI_ImageList*>(pDialog->Query(static_cast<WORD>(lID)));
}

// Follows the same range rule as StandInIcon, but yields null for a control that is no button.
CRXGUI_Button* StandInButton(CRXGUI_Dialog* pDialog, long lID) {
  if (pDialog == nullptr || lID < 0 || lID > 0xffff) return nullptr;
  return dynamic_cast<CRXGUI_Button*>(pDialog->Query(static_cast<WORD>(lID)));
}
