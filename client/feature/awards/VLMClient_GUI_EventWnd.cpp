/*
 * Gives the event windows access to their controls by id; a missing control, or one of the wrong
 * type, is skipped or answers false. SetRich records the markup before it looks for the control,
 * and RichText reads that record, not the control. ServerNow and ClientText are static and depend
 * only on g_Global.
 */
#include "VLMClient_GUI_EventWnd.h"

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_Global.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_ServerTime.h"

void CVLMClient_GUI_EventWnd::SetRich(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  m_mapText[wID] = strMarkup;
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

std::wstring CVLMClient_GUI_EventWnd::RichText(WORD wID) const {
  const auto it = m_mapText.find(wID);
  return it != m_mapText.end() ? it->second : std::wstring();
}

void CVLMClient_GUI_EventWnd::ShowControl(WORD wID, bool bShow) {
  if (CRXGUI_Control* c = Query(wID)) c->Show(bShow ? 1 : 0);
}

bool CVLMClient_GUI_EventWnd::IsControlShown(WORD wID) {
  CRXGUI_Control* c = Query(wID);
  return c != nullptr && c->m_bShow != 0;
}

void CVLMClient_GUI_EventWnd::EnableButton(WORD wID, bool bEnable) {
  if (auto* b = dynamic_cast<CRXGUI_Button*>(Query(wID))) b->Disable(bEnable ? 0 : 1);
}

bool CVLMClient_GUI_EventWnd::IsButtonEnabled(WORD wID) {
  auto* b = dynamic_cast<CRXGUI_Button*>(Query(wID));
  return b != nullptr && b->IsDisable() == 0;
}

uint32_t CVLMClient_GUI_EventWnd::ServerNow() {
  return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
}

std::wstring CVLMClient_GUI_EventWnd::ClientText(DWORD dwTextID, std::initializer_list<std::wstring> values) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  if (row == nullptr) return std::wstring();
  // Without values the text skips the formatter, so a percent sign in it stays as written.
  if (values.size() == 0) return row->m_wstrText;
  CVLMClient_TextFormat format(row->m_wstrText);
  // Values fill the directives in list order: {"5", "9"} puts 5 in the first and 9 in the second.
  for (const std::wstring& v : values) format % v;
  return format.StrChecked();
}

void CVLMClient_GUI_EventWnd::FlyText(const std::wstring& strText, const wchar_t* pszColor, WORD wAboveID) {
  if (strText.empty()) return;
  // 0xFFFF stands for no anchor; an id without a control also ends up as null.
  CRXGUI_Control* above = wAboveID != 0xFFFF ? Query(wAboveID) : nullptr;
  g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(strText, pszColor, above);
}
