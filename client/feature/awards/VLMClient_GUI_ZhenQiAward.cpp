/*
 * Shows what the hero's equipment score earns and sends the claim for it. Open fills the
 * explanation, then the award text, then shows the dialog. While it is shown, Draw adds up frame
 * time and has the text rebuilt once more than a second has gathered; without a hero the previous
 * text stays. Button 2 sends the claim and hides the window at once, without waiting for an
 * answer.
 */
#include "VLMClient_GUI_ZhenQiAward.h"

#include "RXGUI_Cooking.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_Config.h"

namespace {

void SetText(CRXGUI_Dialog& dialog, WORD wID, const std::wstring& strMarkup) {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, 512, 512);
}

}  // namespace

std::wstring CVLMClient_GUI_ZhenQiAward::AwardText(DWORD dwScore, BYTE byVIP) {
  DWORD dwBase = 0;
  DWORD dwVIP = 0;
  CVLMCommon::m_TableConfig.EquipGradeAward(dwScore, byVIP, dwBase, dwVIP);
  std::wstring s = vlm_plug_text::QueryText(10109);
  // Each pass fills the first %d still left, so the list order is the order in the text. A text
  // with fewer than four places ends the loop early.
  for (DWORD v : {dwScore, dwBase, dwVIP, dwBase + dwVIP}) {
    const size_t at = s.find(L"%d");
    if (at == std::wstring::npos) break;
    s.replace(at, 2, std::to_wstring(v));
  }
  return s;
}

void CVLMClient_GUI_ZhenQiAward::RefreshAwardText() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  m_strAwardText = AwardText(hero->GetEquipGrade(0), hero->GetVIPLevel());
  SetText(*this, 1, m_strAwardText);
}

void CVLMClient_GUI_ZhenQiAward::Open() {
  SetText(*this, 4, vlm_plug_text::QueryText(10110));
  RefreshAwardText();
  Show(1);
}

int CVLMClient_GUI_ZhenQiAward::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ZhenQiAward::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  // The event is in the high word of lParam and the control id in the high word of wParam; events
  // other than 1101 go to the base dialog.
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  switch (wID) {
    case 2:
      vlm_request::Send<CVLMCommon_Msg_C2G_HuoDong_37_GetAward>(vlm_request::R_NONE, static_cast<DWORD>(3));
      Show(0);
      break;
    case 0:
    case 3: Show(0); break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_ZhenQiAward::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  m_dRefresh += dt;
  if (m_dRefresh > 1.0) {
    m_dRefresh = 0.0;
    RefreshAwardText();
  }
}
