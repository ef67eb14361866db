/*
 * Groups the rows of the shortcut file into one map per list number, each from key to a list in
 * file order. Init checks only the list number, because that picks the array element; slots, types
 * and ids wait for CheckTable, which looks items and skills up in their own tables and so needs
 * those loaded first. Query hands out the stored lists by reference, so a caller's change to one
 * stays in the table.
 */
#include "VLMCommon_Table_YS_Shortcut.h"

#include <set>
#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Misc_Local.h"
#include "VLMCommon_Table_SkillMgr.h"

CVLMCommon_Table_YS_ShortcutMgr CVLMCommon::m_Table_YS_ShortcutMgr;

bool CVLMCommon_Table_YS_ShortcutMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_YS_ShortcutMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/YS_Shortcut.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint32_t dwList = row.U32();
    const uint32_t dwKey = row.U32();
    if (dwList < msc_dwListFirst || dwList >= msc_dwListFirst + msc_dwListCount) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"错误的快捷栏编号[%u] 必须[%u,%u]", dwList, msc_dwListFirst,
                            msc_dwListFirst + msc_dwListCount - 1);
      return false;
    }
    CShortcut shortcut;
    shortcut.m_bySlot = row.U8();
    shortcut.m_dwType = row.U32();
    shortcut.m_dwID = row.U32();
    // List 2 goes to map 0 and list 3 to map 1. Rows of one key collect in its list, and nothing
    // clears the maps first, so a second Init would append the rows again.
    m_mapShortcuts[dwList - msc_dwListFirst][dwKey].push_back(shortcut);
  }
  return true;
}

CVLMCommon_Table_YS_ShortcutMgr::SHORTCUT_LIST& CVLMCommon_Table_YS_ShortcutMgr::Query(uint32_t dwKey, uint32_t dwList) {
  if (dwList < msc_dwListFirst || dwList >= msc_dwListFirst + msc_dwListCount) {
    // The caller gets a writable reference and may have added to this shared list since the last
    // call, so it is emptied each time.
    m_Empty.clear();
    return m_Empty;
  }
  return m_mapShortcuts[dwList - msc_dwListFirst][dwKey];
}

bool CVLMCommon_Table_YS_ShortcutMgr::CheckTable() {
  for (const auto& map : m_mapShortcuts) {
    for (const auto& entry : map) {
      // A fresh set per list: slot 5 may appear under two keys or in both list numbers, but not
      // twice in the same list.
      std::set<uint32_t> used;
      for (const CShortcut& s : entry.second) {
        const uint32_t slot = s.m_bySlot;
        if (slot > msc_dwSlotMax - 1) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"错误的快捷栏槽[%u] 必须[0,%u]", slot, msc_dwSlotMax);
          return false;
        }
        if (!used.insert(slot).second) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"快捷栏槽[%u] 已被使用", slot);
          return false;
        }
        // The type decides what the id refers to, so each case tests the id differently; a type
        // that has no case, 0 included, ends the check.
        switch (s.m_dwType) {
          case 1:
            if (!CVLMCommon::m_TableItemMgr.Query(s.m_dwID)) {
              CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"找不到指定的物品[%u]", s.m_dwID);
              return false;
            }
            if (!CVLMCommon_Item::CanShortcut(s.m_dwID)) {
              CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"物品[%u]不能放入快捷栏", s.m_dwID);
              return false;
            }
            break;
          case 2:
            if (!CVLMCommon::m_TableSkillMgr.Query(s.m_dwID)) {
              CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"找不到指定的技能[%u]", s.m_dwID);
              return false;
            }
            break;
          case 3:
            if (s.m_dwID >= 3) {
              CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"错误的元神索引[%u] 必须[0,%u)", s.m_dwID, 3u);
              return false;
            }
            break;
          case 4:
            CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"禁止填写夫妻技能");
            return false;
          default:
            CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"错误的快捷类型[%u] 必须(0,%u]", s.m_dwType, 5u);
            return false;
        }
      }
    }
  }
  return true;
}
