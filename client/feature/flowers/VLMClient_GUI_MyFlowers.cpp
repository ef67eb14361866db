// The own-flowers window.
#include "VLMClient_GUI_MyFlowers.h"

#include <string>

#include "RXGUI_Cooking.h"
#include "VLMClient_Flowers.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"

namespace {

void MyFlowersText(CVLMClient_GUI_MyFlowers& dialog, WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  // The markup is recorded first, so the map is current even if the control cannot be found.
  dialog.m_mapMarkup[wID] = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

}  // namespace

void CVLMClient_GUI_MyFlowers::Toggle() {
  Show(m_bShow != 0 ? 0 : 1);
  // Closing ends here; only an opening window needs its content.
  if (m_bShow == 0) return;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  // The window is already visible while the request runs. Message 587 sets the flag and then
  // refreshes the shown window. Until that answer arrives the flag stays 0, so the next opening
  // asks again.
  if (pHero != nullptr && pHero->m_Flowers.m_dwReceivedLoaded == 0) {
    vlm_request::SendWith<CVLMCommon_Msg_C2G_MyFlowersOpen>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_MyFlowersOpen&) {});
    return;
  }
  Refresh();
}

// Does not test whether the window is shown; callers do that. It reads the hero's counts and
// records as they stand, so these must be updated before the call.
void CVLMClient_GUI_MyFlowers::Refresh() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  DWORD dwTotal = 0;
  // Same sum as GetReceivedCharm: with counts 3, 1, 0 and worths 1, 10, 100 the total would be 13.
  // Without the send-flowers window each worth is 0, and so is the total.
  for (BYTE k = 0; k < CVLMClient_Flowers::msc_byKinds; ++k)
    dwTotal += pHero->m_dwFlowersReceived[k] * CVLMClient_Flowers::Worth(k);
  MyFlowersText(*this, C_TOTAL,
                L"<Root><div Algin = Left>\t\t<char>鲜花总数</char>\t\t<control Type = image Left = 796 Right = 816 "
                L"Top = 556 Bottom = 576 DestWidth = 21 DestHeight = 21 Path = \"gui/image/main.tga\" HV = 0/>\t\t"
                L"<char> " + std::to_wstring(dwTotal) + L"</char></div></Root>",
                200, 320);
  const CVLMClient_GUI_Flower* pFlower = g_Global.m_GUI_Mgr.m_Chain.m_pFlower;
  for (size_t i = 0; i < CVLMClient_Flowers::msc_nRecords; ++i) {
    const CVLMClient_Flowers::CRecord* pRec = pHero->m_Flowers.GetReceivedRecord(i);
    // Starts empty for each row, so a row without a record is cleared. Row 0 goes to text 10 and
    // row 4 to text 50.
    std::wstring strMarkup;
    if (pRec != nullptr) {
      const std::wstring strFlower = pFlower != nullptr ? pFlower->GetFlowerName(pRec->byKind) : std::wstring();
      // Both names are escaped before they are filled in, so a character such as < in a name
      // cannot break the row's markup.
      strMarkup = vlm_markup::FillInOrder(vlm_plug_text::QueryText(7411),
                                          {vlm_markup::MarkupText(pRec->strName), vlm_markup::MarkupText(strFlower)});
    }
    MyFlowersText(*this, static_cast<WORD>(C_GIFT_FIRST + 10 * i), strMarkup, 200, 120);
  }
  MyFlowersText(*this, C_NOTE, vlm_plug_text::QueryText(7416), 200, 60);
}

int CVLMClient_GUI_MyFlowers::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_MyFlowers::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == CRXGUI_Control::EVENT_LINK) {
    FlowerOpenRanking();
    return 1;
  }
  // The close button's id is 0, so the event is tested with it to keep other events carrying id 0
  // from closing the window.
  if (event == CRXGUI_Control::EVENT_BUTTON_CLICK && id == C_CLOSE) {
    Show(0);
    return 1;
  }
  return 0;
}
