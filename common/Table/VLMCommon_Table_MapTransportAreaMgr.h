#pragma once
// The transport-area table (CVLMCommon::m_TableMapTransportAreaMgr),
// "/common/MapTransportArea.txt": each map's areas in file order, and the route search
// across maps that the client's automatic walking follows. The manager owns the areas.
#include "VLMCommon_Table_MapTransportArea.h"

class CVLMCommon_Table_MapTransportAreaMgr {
public:
  typedef CVLMCommon_Table_MapTransportArea::AREAS ROUTE;

  CVLMCommon_Table_MapTransportAreaMgr() {}
  // Frees the areas.
  virtual ~CVLMCommon_Table_MapTransportAreaMgr();
  CVLMCommon_Table_MapTransportAreaMgr(const CVLMCommon_Table_MapTransportAreaMgr&) = delete;
  CVLMCommon_Table_MapTransportAreaMgr& operator=(const CVLMCommon_Table_MapTransportAreaMgr&) = delete;

  // Reads the file; 1 on success, 0 after a reported fault.
  int Init();
  // The areas of a map in file order, or null when the map has none.
  const CVLMCommon_Table_MapTransportArea::AREAS* Query(DWORD dwMapTypeID) const;
  // 1 when some area of the route lies on the map, else 0.
  static int Find(const ROUTE& route, DWORD dwMapTypeID);
  // Depth-first search for a chain of areas from the start map to the goal map: the
  // first chain found (not the shortest), trying each map's areas in file order and never
  // entering a map that an area of the route already leaves. The areas are appended to
  // the route (not cleared first) in the order they are crossed. 1 when a chain was
  // found; 0 leaves the route as it was. Branches that cannot reach the goal are skipped
  // (the result is the same), so the search takes polynomial time on every table.
  int PathFinding(DWORD dwStartMapTypeID, DWORD dwGoalMapTypeID, ROUTE& route) const;
  // Frees every area and empties the table.
  void Quit();

private:
  // Whether some area leads to the goal from a map reachable from dwFromMapTypeID without
  // entering a map that the route or dwLeftMapTypeID leaves.
  bool CanReach(DWORD dwFromMapTypeID, DWORD dwGoalMapTypeID, const ROUTE& route, DWORD dwLeftMapTypeID) const;

  CVLMCommon_Table_MapTransportArea::MAPS m_mapAreas;
};
