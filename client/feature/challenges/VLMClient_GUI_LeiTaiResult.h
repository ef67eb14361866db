#pragma once
#include "VLMClient_GUI_StandIn.h"

class CVLMClient_GUI_LeiTaiResult : public CVLMClient_GUI_StandIn {
public:
  struct CEntry {
    std::wstring strName;
    int nScore;
  };
  void ShowResult(const CEntry* pEntries, int nCount) {
    m_Entries.assign(pEntries, pEntries + nCount);
    Note("ShowResult");
    Show(1);
  }
  // The arena result message whole (its bytes kept as they came; read by the window).
  void ShowResultList(const CRXNetwork_Parser_Msg* pMsg) {
    const BYTE* p = reinterpret_cast<const BYTE*>(pMsg);
    m_ResultList.assign(p, p + (pMsg->m_wLength >= 4 ? pMsg->m_wLength : 4));
    Note("ShowResultList");
  }
  std::vector<CEntry> m_Entries;
  std::vector<BYTE> m_ResultList;
};
