// The relive-money table.
#include "VLMCommon_Table_ReliveMoneyMgr.h"

#include <string>

#include "VLMCommon.h"

CVLMCommon_Table_ReliveMoneyMgr CVLMCommon::m_TableReliveMoneyMgr;

bool CVLMCommon_Table_ReliveMoneyMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ReliveMoney.txt";
  return CVLMCommon_Table_ReliveMoney::Init(path.c_str(), m_mapLevels);
}

// Matches the exact level, with no fallback to a lower one. A result of 0 can mean a missing row
// or a row whose money is 0.
DWORD CVLMCommon_Table_ReliveMoneyMgr::QueryMoneyByLevel(DWORD dwLevel) const {
  const auto it = m_mapLevels.find(dwLevel);
  return it == m_mapLevels.end() ? 0 : it->second;
}
