// The item table's manager.
#include "VLMCommon_Table_ItemMgr.h"

#include <algorithm>

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_ItemCaiLiao.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemShenQi.h"
#include "VLMCommon_Table_ItemTask.h"
#include "VLMCommon_Table_ItemTuZhi.h"
#include "VLMCommon_Table_ItemZhuangBeiZhiHun.h"
#include "VLMCommon_Table_ItemZuoQi.h"

CVLMCommon_Table_ItemMgr CVLMCommon::m_TableItemMgr;

namespace {

// One step of the load: the file, the loader that turns it into rows, and the message to report on
// failure.
struct KIND_FILE {
  const wchar_t* pszFile;  // under the table folder
  bool (*pfnInit)(const wchar_t*, ITEM_MAP&, CVLMCommon_TabelArena&);
  const wchar_t* pszFail;  // this manager's report when the kind fails
};

// The order here is the load order and decides which fault is reported first. Entries must match
// msc_dwFileCount: with fewer, the remaining ones would hold null pointers that Init would use.
const KIND_FILE kKinds[CVLMCommon_Table_ItemMgr::msc_dwFileCount] = {
    {L"/common/item/equip.txt", &CVLMCommon_Table_ItemEquip::Init, L"装备表读取出错\n"},
    {L"/common/item/expend.txt", &CVLMCommon_Table_ItemExpend::Init, L"道具表读取出错\n"},
    {L"/common/item/task.txt", &CVLMCommon_Table_ItemTask::Init, L"任务道具表读取出错\n"},
    {L"/common/item/CaiLiao.txt", &CVLMCommon_Table_ItemCaiLiao::Init, L"材料表读取出错\n"},
    {L"/common/item/ZuoQi.txt", &CVLMCommon_Table_ItemZuoQi::Init, L"坐骑表读取出错\n"},
    {L"/common/item/TuZhi.txt", &CVLMCommon_Table_ItemTuZhi::Init, L"图纸表读取出错\n"},
    {L"/common/item/ZhuangBeiZhiHun.txt", &CVLMCommon_Table_ItemZhuangBeiZhiHun::Init, L"装备之魂表读取出错\n"},
    {L"/common/item/ShenQi.txt", &CVLMCommon_Table_ItemShenQi::Init, L"神器表读取出错\n"},
};

}  // namespace

CVLMCommon_Table_ItemMgr::~CVLMCommon_Table_ItemMgr() { Quit(); }

bool CVLMCommon_Table_ItemMgr::Init() {
  for (const KIND_FILE& kind : kKinds) {
    const std::wstring path = CVLMCommon::ms_wstrTableDir + kind.pszFile;
    // All kinds fill the same map and the same arena, so a later kind sees the rows of the earlier
    // ones.
    if (!kind.pfnInit(path.c_str(), m_mapItems, m_Rows)) {
      VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_ItemMgr::Init", kind.pszFail);
      return false;
    }
  }
  return true;
}

// The row stays owned by the manager, and the pointer is good only until Quit. It is not const
// even though the method is, so a caller can alter the shared row.
CVLMCommon_Table_Item* CVLMCommon_Table_ItemMgr::Query(uint32_t dwTypeID) const {
  const ITEM_MAP::const_iterator it = m_mapItems.find(dwTypeID);
  return it == m_mapItems.end() ? nullptr : it->second;
}

void CVLMCommon_Table_ItemMgr::Quit() {
  // Rows are destroyed while the arena still holds their memory; only then are the map's pointers
  // dropped and the arena cleared. Clearing the arena first would leave Destroy working on
  // released rows. After an explicit Quit the destructor's call finds an empty map, so no row is
  // destroyed twice.
  for (ITEM_MAP::value_type& entry : m_mapItems) CVLMCommon_TabelArena::Destroy(entry.second);
  m_mapItems.clear();
  m_Rows.Clear();
}

std::vector<uint32_t> CVLMCommon_Table_ItemMgr::TypeIDs() const {
  std::vector<uint32_t> ids;
  ids.reserve(m_mapItems.size());
  for (const auto& entry : m_mapItems) ids.push_back(entry.first);
  // Sorting makes the result independent of the order in which ITEM_MAP iterates.
  std::sort(ids.begin(), ids.end());
  return ids;
}
