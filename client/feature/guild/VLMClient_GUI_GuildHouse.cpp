/*
 * Lists the three ranked guilds with their house grades and passes the chosen one to the input
 * box. The names come from m_strRanked of the hero's guild at the moment of opening, so a ranking
 * that arrives later shows at the next Open.
 */
#include "VLMClient_GUI_GuildHouse.h"

#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"

void CVLMClient_GUI_GuildHouse::Open() {
  // Indexed by rank, and to be kept in step with GetGuildGrade, which gives 3 to the first guild
  // and 2 to the other two.
  static const wchar_t* const kGrades[3] = {L"三级", L"二级", L"二级"};
  const CVLMClient_Guild* pGuild = CVLMClient_Guild::OfHero();
  for (int i = 0; i < 3; ++i) {
    auto* p = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(C_TEXT + i)));
    const std::wstring strName = pGuild != nullptr ? pGuild->m_strRanked[i] : std::wstring();
    // An unfilled rank or a missing hero gives an empty text, which is still set below so that an
    // old name disappears.
    if (strName.empty()) {
      m_strTexts[i].clear();
    } else {
      const std::wstring strLine = (CVLMClient_TextFormat(vlm_plug_text::QueryText(19001)) % strName % kGrades[i]).Str();
      m_strTexts[i] = vlm_markup::BoxFrame(vlm_markup::MarkupText(strLine));
    }
    if (p == nullptr) continue;
    p->SetXML(m_strTexts[i].c_str(), 0, 1, 0);
    p->SetClip(0, 0, 512, 512);
  }
  Show(1);
}

int CVLMClient_GUI_GuildHouse::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GuildHouse::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return 0;
  if (id == C_HIDE) {
    Show(0);
    return 1;
  }
  // Buttons 10 to 12 become the indexes 0 to 2 of the ranked guilds, so button 11 passes 1 to the
  // box.
  if (id < C_GO || id > C_GO + 2) return 0;
  if (CVLMClient_GUI_MsgBoxInput* pInput = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput)
    pInput->OpenWithPrompt(vlm_markup::MarkupText(vlm_plug_text::QueryText(19002)), id - C_GO, 23);
  return 1;
}
