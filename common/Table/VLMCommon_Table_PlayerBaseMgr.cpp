// The player-base table: load, completeness check and lookups.
#include "VLMCommon_Table_PlayerBaseMgr.h"

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

CVLMCommon_Table_PlayerBaseMgr CVLMCommon::m_TablePlayerBaseMgr;

// Shared by the error macro and VLMCOMMON_TABLE_BLOCK; the latter fills the function, file and
// line placeholders that open each message.
#define PLAYERBASE_INIT "CVLMCommon_Table_PlayerBaseMgr::Init"

CVLMCommon_Table_PlayerBaseMgr::~CVLMCommon_Table_PlayerBaseMgr() { Quit(); }

// Looks up just the required pairs, 4 classes by 69 levels or 276 rows, so surplus rows pass
// without a report. The walk ends at the first gap, and one run therefore names one missing class
// or level.
int CVLMCommon_Table_PlayerBaseMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/PlayerBase.txt";
  if (!CVLMCommon_Table_PlayerBase::Init(path.c_str(), m_mapClasses)) return 0;
  for (DWORD dwClass = 0; dwClass < msc_dwClassCount; ++dwClass) {
    const CVLMCommon_Table_PlayerBase::LEVELS* levels = Query(dwClass);
    // A class without any row is reported once here instead of as a missing level 1.
    if (!levels) {
      VLMCOMMON_TABLE_ERROR(PLAYERBASE_INIT, L"函数[%s]\n文件[%s %d行]\n 没有找到职业[%u]数据\n",
                            VLMCOMMON_TABLE_BLOCK(PLAYERBASE_INIT), dwClass);
      return 0;
    }
    for (WORD wLevel = 1; wLevel <= msc_wLevelMax; ++wLevel) {
      if (!levels->count(wLevel)) {
        VLMCOMMON_TABLE_ERROR(PLAYERBASE_INIT, L"函数[%s]\n文件[%s %d行]\n 没有找到职业[%u]等级[%u]数据\n",
                              VLMCOMMON_TABLE_BLOCK(PLAYERBASE_INIT), dwClass, static_cast<DWORD>(wLevel));
        return 0;
      }
    }
  }
  return 1;
}

CVLMCommon_Table_PlayerBase* CVLMCommon_Table_PlayerBaseMgr::Query(DWORD dwClass, WORD wLevel) const {
  const CVLMCommon_Table_PlayerBase::LEVELS* levels = Query(dwClass);
  if (!levels) return nullptr;
  const auto it = levels->find(wLevel);
  return it == levels->end() ? nullptr : it->second;
}

const CVLMCommon_Table_PlayerBase::LEVELS* CVLMCommon_Table_PlayerBaseMgr::Query(DWORD dwClass) const {
  const auto it = m_mapClasses.find(dwClass);
  return it == m_mapClasses.end() ? nullptr : &it->second;
}

// The maps hold plain pointers, so the rows must be freed before clear drops them. The emptied map
// lets the destructor call this again after an explicit Quit without freeing a row twice.
void CVLMCommon_Table_PlayerBaseMgr::Quit() {
  for (auto& cls : m_mapClasses) {
    for (auto& level : cls.second) RX_DELETE(level.second);
  }
  m_mapClasses.clear();
}
