// Menus of NPC menu type 18.
#include "VLMCommon_Table_NPCMenu_NMT_18Mgr.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// Loads the portal menu entries into one vector and indexes them by menu group through pointers
// into it. A failed read returns before either container is touched, so the earlier entries stay
// usable. After a successful reload, pointers and groups obtained before it are no longer valid.
#define NMT18_INIT "CVLMCommon_Table_NPCMenu_NMT_18Mgr::Init"

CVLMCommon_Table_NPCMenu_NMT_18Mgr CVLMCommon::m_NPCMenu_NMT_18Mgr;

bool CVLMCommon_Table_NPCMenu_NMT_18Mgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/NPCMenu_NMT_18.txt";
  CVLMCommon_TabelCells cells;
  const DWORD columns = CVLMCommon_Table_NPCMenu_NMT_18::msc_dwColumns;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, columns, true)) {
    VLMCOMMON_TABLE_ERROR(NMT18_INIT, L"函数[%s]\n文件[%s %d行]\n [%s]表读取出错\n", VLMCOMMON_TABLE_BLOCK(NMT18_INIT),
                          path.c_str());
    return false;
  }
  // The groups point into the entries: both are rebuilt together, the entries sized once
  // before any pointer is taken.
  m_mapGroups.clear();
  // The division drops leftover cells: 17 cells at 8 per row make 2 entries.
  m_vecDatas.assign(cells.size() / columns, CVLMCommon_Table_NPCMenu_NMT_18());
  for (DWORD k = 0; k < m_vecDatas.size(); ++k) {
    const CVLMCommon_TabelCell* c = &cells[static_cast<size_t>(k) * columns];
    CVLMCommon_Table_NPCMenu_NMT_18& entry = m_vecDatas[k];
    entry.m_dwIndex = k;
    entry.m_dwGroupID = static_cast<DWORD>(_wtoi64(c[0].c_str()));
    // The group holds the address of the vector's own element, so the fields filled in below are
    // seen through it as well.
    m_mapGroups[entry.m_dwGroupID].push_back(&entry);
    entry.m_dwMapID = static_cast<DWORD>(_wtoi64(c[1].c_str()));
    entry.m_fValue1 = static_cast<float>(_wtof(c[2].c_str()));
    entry.m_fValue2 = static_cast<float>(_wtof(c[3].c_str()));
    entry.m_wValue1 = static_cast<WORD>(_wtoi64(c[4].c_str()));
    entry.m_wValue2 = static_cast<WORD>(_wtoi64(c[5].c_str()));
    entry.m_dwValue3 = static_cast<DWORD>(_wtoi64(c[6].c_str()));
    entry.m_dwValue4 = static_cast<DWORD>(_wtoi64(c[7].c_str()));
  }
  return true;
}
