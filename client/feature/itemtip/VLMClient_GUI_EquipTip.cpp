#include "VLMClient_GUI_EquipTip.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Markup.h"

void CVLMClient_GUI_EquipTip::FillIcon(CRXGUI_ImageList* pIcon) {
  Note("FillIcon");
  if (pIcon != nullptr) pIcon->Show(1);
}

void CVLMClient_GUI_EquipTip::FillTitle(CRXGUI_Cooking* pText, int nMode) {
  Note("FillTitle " + std::to_string(nMode));
  if (pText == nullptr || m_pSubject == nullptr) return;
  const std::wstring markup = L"<Root><div Algin = Left><char Color = ffff6500>" +
                              vlm_markup::MarkupText(CVLMClient_GUI_ItemLink::LinkName(m_pSubject)) +
                              L"</char></div></Root>";
  pText->SetXML(markup.c_str(), 0, 1, 0);
}
