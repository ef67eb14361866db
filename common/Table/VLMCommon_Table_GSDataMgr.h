#pragma once
// The game-server data table (CVLMCommon::m_Table_GSDataMgr), "/common/GSData.txt": one
// row per game server, held by value.
#include "VLMCommon_Table_GSData.h"

class CVLMCommon_Table_GSDataMgr {
public:
  static constexpr DWORD msc_dwRoleLevelMax = 69;

  // Reads the file; false after a reported fault.
  bool Init();
  // The row of a game server, or null.
  const CVLMCommon_Table_GSData* Query(DWORD dwGSID) const;
  // Every server's level limit at most 69, and its red-envelope times (when T0 is set)
  // increasing and each at local midnight. Logs the first fault and returns false.
  bool CheckTable() const;
  // Nothing: the rows live as long as the manager.
  void Quit() {}

private:
  CVLMCommon_Table_GSData::SERVERS m_mapServers;
};
