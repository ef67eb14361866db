#pragma once
// NPC talk menus (CVLMCommon::m_NPCTalkMenuMgr) by NPC type id.
#include <windows.h>

#include <map>

#include "VLMCommon_Table_NPCTalkMenu.h"

class CVLMCommon_Table_NPCTalkMenuMgr {
public:
  CVLMCommon_Table_NPCTalkMenuMgr() {}
  // Calls Quit.
  virtual ~CVLMCommon_Table_NPCTalkMenuMgr();
  CVLMCommon_Table_NPCTalkMenuMgr(const CVLMCommon_Table_NPCTalkMenuMgr&) = delete;
  CVLMCommon_Table_NPCTalkMenuMgr& operator=(const CVLMCommon_Table_NPCTalkMenuMgr&) = delete;

  // Reads "<table folder>/common/NPCTalkMenu.txt" (replies in client mode only); false after
  // a reported fault: a read failure or a label longer than 32 UTF-16 units.
  bool Init();
  // The menu of an NPC type, or null.
  const CVLMCommon_Table_NPCTalkMenu* Query(DWORD dwNPCTypeID) const;
  bool CheckTable() const { return true; }
  // Deletes every menu.
  void Quit();

private:
  std::map<DWORD, CVLMCommon_Table_NPCTalkMenu*> m_mapMenus;
};
