#include "VLMClient_GUI_MsgBoxInfo.h"

#include "RXGUI_Cooking.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"

void CVLMClient_GUI_MsgBoxInfo::ShowMsg(const std::wstring& strText, int nType) {
  m_strText = strText;
  m_nType = nType;
  Show(1);
  ++m_dwShown;
  // The script's text control (id 1) shows the text as plain text.
  if (CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(Query(1))) text->SetPlainText(strText, 0, 1);
  OutputDebugStringW((L"msgbox " + std::to_wstring(nType) + L": " + strText + L"\n").c_str());
}

void CVLMClient_GUI_MsgBoxInfo::ShowTextByID(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  std::wstring text = row != nullptr ? row->m_wstrText : std::to_wstring(dwTextID);
  ShowMsg(text, 2);
}

void CVLMClient_GUI_MsgBoxInfo::Cancel() {
  Note("Cancel");
  Show(0);
}
