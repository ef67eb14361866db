#include "VLMClient_GUI_MsgBoxInfo.h"

#include "RXKernel_String.h"
#include "VLMClient_Global.h"

void CVLMClient_GUI_MsgBoxInfo::ShowMsg(const std::wstring& strText, int nType) {
  m_strText = strText;
  m_nType = nType;
  m_bShow = 1;
  ++m_dwShown;
  // The box's face comes with the interface scripts; the trace shows what it says.
  OutputDebugStringW((L"msgbox " + std::to_wstring(nType) + L": " + strText + L"\n").c_str());
}

void CVLMClient_GUI_MsgBoxInfo::ShowTextByID(DWORD dwTextID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  std::wstring text = row != nullptr ? row->m_wstrText : std::to_wstring(dwTextID);
  ShowMsg(text, 2);
}
