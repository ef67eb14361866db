// The transport-area table and its route search.
#include "VLMCommon_Table_MapTransportAreaMgr.h"

#include <unordered_set>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

CVLMCommon_Table_MapTransportAreaMgr CVLMCommon::m_TableMapTransportAreaMgr;

CVLMCommon_Table_MapTransportAreaMgr::~CVLMCommon_Table_MapTransportAreaMgr() { Quit(); }

int CVLMCommon_Table_MapTransportAreaMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/MapTransportArea.txt";
  return CVLMCommon_Table_MapTransportArea::Init(path.c_str(), m_mapAreas) ? 1 : 0;
}

const CVLMCommon_Table_MapTransportArea::AREAS* CVLMCommon_Table_MapTransportAreaMgr::Query(DWORD dwMapTypeID) const {
  const auto it = m_mapAreas.find(dwMapTypeID);
  return it == m_mapAreas.end() ? nullptr : &it->second;
}

int CVLMCommon_Table_MapTransportAreaMgr::Find(const ROUTE& route, DWORD dwMapTypeID) {
  for (const CVLMCommon_Table_MapTransportArea* area : route) {
    if (area->m_dwMapTypeID == dwMapTypeID) return 1;
  }
  return 0;
}

bool CVLMCommon_Table_MapTransportAreaMgr::CanReach(DWORD dwFromMapTypeID, DWORD dwGoalMapTypeID, const ROUTE& route,
                                                    DWORD dwLeftMapTypeID) const {
  // Maps that the search may not enter: those that an area of the route leaves, and the
  // map being left now.
  std::unordered_set<DWORD> blocked = {dwLeftMapTypeID};
  for (const CVLMCommon_Table_MapTransportArea* area : route) blocked.insert(area->m_dwMapTypeID);
  std::unordered_set<DWORD> seen = {dwFromMapTypeID};
  std::vector<DWORD> queue = {dwFromMapTypeID};
  for (size_t next = 0; next < queue.size(); ++next) {
    const CVLMCommon_Table_MapTransportArea::AREAS* areas = Query(queue[next]);
    if (!areas) continue;
    for (const CVLMCommon_Table_MapTransportArea* area : *areas) {
      const DWORD to = area->m_dwToMapTypeID;
      if (to == dwGoalMapTypeID) return true;
      if (!blocked.count(to) && seen.insert(to).second) queue.push_back(to);
    }
  }
  return false;
}

int CVLMCommon_Table_MapTransportAreaMgr::PathFinding(DWORD dwStartMapTypeID, DWORD dwGoalMapTypeID,
                                                      ROUTE& route) const {
  // The depth is bounded by the number of maps: each level enters a map that no area of
  // the route leaves yet. A branch from which the goal cannot be reached without entering
  // such a map is not walked: the search would only come back from it empty-handed, and
  // walking such branches costs time exponential in the number of maps.
  const CVLMCommon_Table_MapTransportArea::AREAS* areas = Query(dwStartMapTypeID);
  if (!areas) return 0;
  for (CVLMCommon_Table_MapTransportArea* area : *areas) {
    if (area->m_dwToMapTypeID == dwGoalMapTypeID) {
      route.push_back(area);
      return 1;
    }
    if (!Find(route, area->m_dwToMapTypeID) &&
        CanReach(area->m_dwToMapTypeID, dwGoalMapTypeID, route, dwStartMapTypeID)) {
      route.push_back(area);
      if (PathFinding(area->m_dwToMapTypeID, dwGoalMapTypeID, route)) return 1;
      route.pop_back();
    }
  }
  return 0;
}

void CVLMCommon_Table_MapTransportAreaMgr::Quit() {
  for (auto& map : m_mapAreas) {
    for (CVLMCommon_Table_MapTransportArea* area : map.second) RX_DELETE(area);
  }
  m_mapAreas.clear();
}
