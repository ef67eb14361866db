// The game-server data table and its check.
#include "VLMCommon_Table_GSDataMgr.h"

#include <ctime>
#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

CVLMCommon_Table_GSDataMgr CVLMCommon::m_Table_GSDataMgr;

#define GSDATA_CHECK "CVLMCommon_Table_GSDataMgr::CheckTable"

namespace {

// Whether the time falls on 0:00:00 of the local day (the host's time zone).
bool IsLocalMidnight(DWORD t) {
  const time_t when = static_cast<time_t>(t);
  struct tm local;
  // The answer depends on the host's time zone: at UTC+8 the time 57600 is midnight and passes,
  // while 0 is eight in the morning and fails.
  if (!localtime_r(&when, &local)) return false;
  return local.tm_hour == 0 && local.tm_min == 0 && local.tm_sec == 0;
}

}  // namespace

bool CVLMCommon_Table_GSDataMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/GSData.txt";
  return CVLMCommon_Table_GSData::Init(path.c_str(), m_mapServers);
}

const CVLMCommon_Table_GSData* CVLMCommon_Table_GSDataMgr::Query(DWORD dwGSID) const {
  const auto it = m_mapServers.find(dwGSID);
  return it == m_mapServers.end() ? nullptr : &it->second;
}

// Walks the servers in ascending id order and stops at the first fault. It needs the rows Init
// loaded; an empty map passes.
bool CVLMCommon_Table_GSDataMgr::CheckTable() const {
  for (const auto& entry : m_mapServers) {
    const CVLMCommon_Table_GSData& row = entry.second;
    if (row.MaxLevel() > msc_dwRoleLevelMax) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n GS[%u] 角色最大等级[%u] 必须<=%u\n",
                      VLMCOMMON_TABLE_BLOCK(GSDATA_CHECK), row.m_dwGSID, row.MaxLevel(), msc_dwRoleLevelMax);
      return false;
    }
    const DWORD* t = row.m_dwHongBaoTime;
    // Without a start time the other two times mean nothing and are not checked. The level limit
    // above has been tested by then.
    if (t[0] == CVLMCommon_Table_GSData::msc_dwNoTime) continue;
    // The day that loading added to T1 and T2 counts here: T0 and T1 may be equal in the file, but
    // equal T1 and T2 fail.
    if (!(t[0] < t[1] && t[1] < t[2])) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n GS[%u] 红包活动活动时间错误 只能递增\n",
                      VLMCOMMON_TABLE_BLOCK(GSDATA_CHECK), row.m_dwGSID);
      return false;
    }
    for (int i = 0; i < 3; ++i) {
      // T1 and T2 were moved by a fixed 86400 seconds, so they land on midnight only if the local
      // day they crossed had 24 hours.
      if (!IsLocalMidnight(t[i])) {
        CVLMCommon::Log(CVLMCommon::LOG_ERROR,
                        L"函数[%s]\n文件[%s %d行]\n GS[%u] 红包活动活动时间错误 只能是日的0时0分0秒\n",
                        VLMCOMMON_TABLE_BLOCK(GSDATA_CHECK), row.m_dwGSID);
        return false;
      }
    }
  }
  return true;
}
