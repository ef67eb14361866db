// NPC talk menus.
#include "VLMCommon_Table_NPCTalkMenuMgr.h"

#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// Builds one heap-allocated menu per NPC type from the file's lines and owns it until Quit. Init
// adds to what is already held, so a reload needs Quit first, or labels would be appended twice.
#define NPCTALKMENU_INIT "CVLMCommon_Table_NPCTalkMenuMgr::Init"

CVLMCommon_Table_NPCTalkMenuMgr CVLMCommon::m_NPCTalkMenuMgr;

CVLMCommon_Table_NPCTalkMenuMgr::~CVLMCommon_Table_NPCTalkMenuMgr() { Quit(); }

bool CVLMCommon_Table_NPCTalkMenuMgr::Init() {
  const bool bGS = CVLMCommon::ms_IsGS;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/NPCTalkMenu.txt";
  CVLMCommon_TabelCells cells;
  const DWORD columns = CVLMCommon_Table_NPCTalkMenu::msc_dwCOLUMNS_Max;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, columns, true)) {
    VLMCOMMON_TABLE_ERROR(NPCTALKMENU_INIT, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n",
                          VLMCOMMON_TABLE_BLOCK(NPCTALKMENU_INIT), path.c_str());
    return false;
  }
  for (size_t i = 0; i + columns <= cells.size(); i += columns) {
    const DWORD id = static_cast<DWORD>(_wtoi64(cells[i].c_str()));
    // A reference to the map's slot: a new id starts as null and gets its menu here, while later
    // lines of that id join it, adjacent or not.
    CVLMCommon_Table_NPCTalkMenu*& menu = m_mapMenus[id];
    if (!menu) {
      menu = RX_NEW(CVLMCommon_Table_NPCTalkMenu, 1);
      if (!menu) {
        // Takes out the null slot that the lookup has just created.
        m_mapMenus.erase(id);
        return false;
      }
      menu->m_dwNPCTypeID = id;
    }
    const std::wstring_view label = cells[i + 1];
    menu->m_vecMenus.emplace_back(label);
    // Counted in UTF-16 units, so a character outside the basic plane counts as 2: 31 plain
    // characters plus one such make 33 and are refused.
    const DWORD units = static_cast<DWORD>(tzp::Utf16Length(label.data(), label.size()));
    if (units > CVLMCommon_Table_NPCTalkMenu::msc_dwLabelMax) {
      VLMCOMMON_TABLE_ERROR(NPCTALKMENU_INIT, L"NPCTypeID=[%u] 说话菜单[%s] 长度[%u] 必须 <= [%u]\n", id,
                            cells[i + 1].c_str(), units, CVLMCommon_Table_NPCTalkMenu::msc_dwLabelMax);
      return false;
    }
    if (!bGS) menu->m_vecTalks.push_back(cells[i + 2].str());
  }
  return true;
}

// Uses find, so asking for an unknown id adds no slot.
const CVLMCommon_Table_NPCTalkMenu* CVLMCommon_Table_NPCTalkMenuMgr::Query(DWORD dwNPCTypeID) const {
  const auto it = m_mapMenus.find(dwNPCTypeID);
  return it == m_mapMenus.end() ? nullptr : it->second;
}

void CVLMCommon_Table_NPCTalkMenuMgr::Quit() {
  for (auto& entry : m_mapMenus) RX_DELETE(entry.second);
  // Clearing lets the destructor call Quit again without deleting a menu twice.
  m_mapMenus.clear();
}
