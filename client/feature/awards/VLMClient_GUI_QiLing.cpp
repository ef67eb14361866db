/*
 * Keeps the offer text of the spirit-award tab current and passes claims on to the hero's day-sign
 * object. Process collects frame time and calls UpdateText about once a second, until m_bFinished
 * records that the offer has expired. Clicks either close the tab, claim, or switch to another tab
 * of the award hall.
 */
#include "VLMClient_GUI_QiLing.h"

#include <string>

#include "RXGUI_Cooking.h"
#include "VLMClient_DaySign.h"
#include "VLMClient_GUI_AwardHall.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Table_GSData.h"

// m_bFinished is set before the text is written, so the update that finds the offer expired still
// writes its text; the calls after it return at once. A missing hero leaves the flag unset and is
// tried again a second later.
void CVLMClient_GUI_QiLing::UpdateText() {
  if (m_bFinished != 0) return;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  pHero->UpdateQiLingState(0);
  std::wstring strTime;
  // Only an expired offer stops the updates: an offer that never expires keeps them, so a
  // hero who reaches the fight power later can still claim.
  m_bFinished = pHero->m_DaySign.GetExpiryText(strTime, 0) ? 1 : 0;
  CRXGUI_Cooking* pText = dynamic_cast<CRXGUI_Cooking*>(Query(4));
  if (pText == nullptr) return;
  const CVLMCommon_Table_GSData* pRow = g_Global.QueryGSData(g_Global.GetCurGSID());
  if (pRow == nullptr) {
    pText->Release();
    return;
  }
  const std::wstring strXML =
      (CVLMClient_TextFormat(vlm_plug_text::QueryText(10311)) % static_cast<uint32_t>(pRow->m_dwFightPower[0]) % strTime)
          .StrChecked();
  pText->SetXML(strXML.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, 512, 512);
}

// With the timer back at 0, more than a full second of frames must pass before the next text
// update.
void CVLMClient_GUI_QiLing::Close() {
  HideAwardHallTab(this);
  m_dUpdate = 0.0;
}

void CVLMClient_GUI_QiLing::Process(double dFrameSeconds) {
  CRXGUI_Dialog::Process(dFrameSeconds);
  m_dUpdate += dFrameSeconds;
  if (m_dUpdate > 1.0) {
    UpdateText();
    m_dUpdate = 0.0;
  }
}

int CVLMClient_GUI_QiLing::OnKeyDown(DWORD dwKey, long lData) {
  if (dwKey == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(dwKey, lData);
}

// Code 1301 passes the control's id on as the tab to switch to. Each command is reported as
// handled, and none reaches the base dialog.
int CVLMClient_GUI_QiLing::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wCode = HIWORD(static_cast<DWORD>(lParam));
  if (wCode == 1101) {
    if (wID == 0) {
      Close();
    } else if (wID == 1 && g_Global.m_pHero != nullptr) {
      g_Global.m_pHero->m_DaySign.ClaimSpecialAward(0);
    }
  } else if (wCode == 1301) {
    SwitchAwardHallTab(this, wID);
  }
  return 1;
}
