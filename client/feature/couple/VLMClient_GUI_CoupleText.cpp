/*
 * Writes markup, filled text rows and ring icons into the marriage windows' controls and runs the
 * lock check that comes before their requests.
 */
#include "VLMClient_GUI_CoupleText.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"

namespace vlm_couple_gui {

void SetText(CRXGUI_Dialog& dialog, std::map<WORD, std::wstring>& log, WORD wID, const std::wstring& strMarkup,
             DWORD dwWidth, DWORD dwHeight) {
  // The log is written before the control is looked up, so it holds the markup even when the
  // dialog has no such control.
  log[wID] = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

std::wstring Row(DWORD dwTextID, const std::vector<std::wstring>& values) {
  std::vector<std::wstring> escaped;
  // Only the values are escaped, before filling, so the row's own tags still work as markup.
  for (const std::wstring& value : values) escaped.push_back(vlm_markup::MarkupText(value));
  return vlm_markup::FillInOrder(vlm_plug_text::QueryText(dwTextID), escaped);
}

void RingIcon(CRXGUI_Dialog& dialog, WORD wID, DWORD dwItemTypeID) {
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(dialog.Query(wID));
  if (icon != nullptr) CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwItemTypeID, wID);
}

bool LockPasses() { return vlm_request::Guards(vlm_request::R_ITEM_LOCK); }

}  // namespace vlm_couple_gui
