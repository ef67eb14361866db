#pragma once
// Menus of NPC menu type 18 (CVLMCommon::m_NPCMenu_NMT_18Mgr): the entries in file order
// and, per menu group, the group's entries in file order.
#include <windows.h>

#include <map>
#include <vector>

#include "VLMCommon_Table_NPCMenu_NMT_18.h"

class CVLMCommon_Table_NPCMenu_NMT_18Mgr {
public:
  typedef std::vector<CVLMCommon_Table_NPCMenu_NMT_18*> GROUP;

  CVLMCommon_Table_NPCMenu_NMT_18Mgr() {}
  virtual ~CVLMCommon_Table_NPCMenu_NMT_18Mgr() {}
  CVLMCommon_Table_NPCMenu_NMT_18Mgr(const CVLMCommon_Table_NPCMenu_NMT_18Mgr&) = delete;
  CVLMCommon_Table_NPCMenu_NMT_18Mgr& operator=(const CVLMCommon_Table_NPCMenu_NMT_18Mgr&) = delete;

  // Reads "<table folder>/common/NPCMenu_NMT_18.txt" in place of what was held; false after
  // a reported read failure. No value is checked.
  bool Init();
  // The entry at a file position below Size(); an index past the entries gives an empty
  // entry (group 0, map 0) rather than reading past them.
  const CVLMCommon_Table_NPCMenu_NMT_18& GetIndexData(DWORD dwIndex) const {
    static const CVLMCommon_Table_NPCMenu_NMT_18 s_Empty;
    return dwIndex < m_vecDatas.size() ? m_vecDatas[dwIndex] : s_Empty;
  }
  DWORD Size() const { return static_cast<DWORD>(m_vecDatas.size()); }
  // Whether the group is known (has entries, or was asked for through GetGroupDatas).
  bool HaveGroup(DWORD dwGroupID) const { return m_mapGroups.count(dwGroupID) != 0; }
  // The group's entries; an unknown group is created empty.
  GROUP& GetGroupDatas(DWORD dwGroupID) { return m_mapGroups[dwGroupID]; }
  // The entries stay until the manager is destroyed.
  void Quit() {}

private:
  std::vector<CVLMCommon_Table_NPCMenu_NMT_18> m_vecDatas;
  std::map<DWORD, GROUP> m_mapGroups;
};
