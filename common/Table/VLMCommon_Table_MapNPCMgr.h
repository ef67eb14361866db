#pragma once
// The NPC spawn table (CVLMCommon::m_TableMapNPCMgr): the general spawn points of every
// map ("/common/mapnpc.txt") and the extra points of each game server
// ("/common/GSMapNPC.txt"), each in file order. The manager owns the points.
#include <map>

#include "VLMCommon_Table_MapNPC.h"

class CVLMCommon_Table_MapNPCMgr {
public:
  static constexpr DWORD msc_dwGSID2MapTypeID2NPCColumns = 6;
  // The show flag of every per-server point: the file gives none, and a server's extra
  // points are meant to be seen.
  static constexpr BYTE msc_byGSShow = 1;

  typedef std::map<DWORD, CVLMCommon_Table_MapNPC::MAPS> SERVERS;  // by game-server id

  CVLMCommon_Table_MapNPCMgr() {}
  // Frees the points.
  virtual ~CVLMCommon_Table_MapNPCMgr();
  CVLMCommon_Table_MapNPCMgr(const CVLMCommon_Table_MapNPCMgr&) = delete;
  CVLMCommon_Table_MapNPCMgr& operator=(const CVLMCommon_Table_MapNPCMgr&) = delete;

  // Reads both files; false after a reported fault (the points read stay).
  bool Init();
  // A map's general spawn points, or null.
  CVLMCommon_Table_MapNPC::SPAWNS* Query(DWORD dwMapTypeID);
  // The first general point of the NPC type on the map, or null.
  CVLMCommon_Table_MapNPC* Query(DWORD dwMapTypeID, DWORD dwNPCTypeID);
  // A random general point of the NPC type on the map (drawn on CRXKernel::m_Random), or
  // null without a draw when the map has none.
  CVLMCommon_Table_MapNPC* QueryRandom(DWORD dwMapTypeID, DWORD dwNPCTypeID);
  // Appends to pOut one general point per NPC type of the map, types in ascending order,
  // each drawn on CVLMCommon::m_Random. Nothing happens (and nothing is drawn) for a null
  // output or a map without points.
  void Query2Client(DWORD dwMapTypeID, CRXKernel_Vector<CVLMCommon_Table_MapNPC*>* pOut);
  // A game server's extra points on a map, or null.
  CVLMCommon_Table_MapNPC::SPAWNS* QueryByGSIDAndMapTypeID(DWORD dwGSID, DWORD dwMapTypeID);
  // Frees every point of both structures and empties them.
  void Quit();

private:
  bool Init_GSID2MapTypeID2NPCs(const wchar_t* pszPath);

  CVLMCommon_Table_MapNPC::MAPS m_mapSpawns;
  SERVERS m_mapGSSpawns;
};
