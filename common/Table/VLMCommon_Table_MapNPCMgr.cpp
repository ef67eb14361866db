// The NPC spawn table: both loaders, the lookups and the random choices.
#include "VLMCommon_Table_MapNPCMgr.h"

#include <string>
#include <vector>

#include "RXKernel.h"
#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

CVLMCommon_Table_MapNPCMgr CVLMCommon::m_TableMapNPCMgr;

#define MAPNPC_GS_INIT "CVLMCommon_Table_MapNPCMgr::Init_GSID2MapTypeID2NPCs"

namespace {

// Used for the general table and for each server's own. Every point sits in exactly one list, so
// walking the lists deletes it once.
void FreeAll(CVLMCommon_Table_MapNPC::MAPS& maps) {
  for (auto& map : maps) {
    CVLMCommon_Table_MapNPC::SPAWNS& spawns = map.second;
    for (uint32_t i = 0; i < spawns.Size(); ++i) RX_DELETE(spawns[i]);
  }
  maps.clear();
}

}  // namespace

CVLMCommon_Table_MapNPCMgr::~CVLMCommon_Table_MapNPCMgr() { Quit(); }

bool CVLMCommon_Table_MapNPCMgr::Init() {
  const std::wstring general = CVLMCommon::ms_wstrTableDir + L"/common/mapnpc.txt";
  // A failure in the general file returns before the per-server file is tried. Points already read
  // stay in the table until Quit.
  if (!CVLMCommon_Table_MapNPC::Init(general.c_str(), m_mapSpawns)) return false;
  const std::wstring servers = CVLMCommon::ms_wstrTableDir + L"/common/GSMapNPC.txt";
  return Init_GSID2MapTypeID2NPCs(servers.c_str());
}

bool CVLMCommon_Table_MapNPCMgr::Init_GSID2MapTypeID2NPCs(const wchar_t* pszPath) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwGSID2MapTypeID2NPCColumns, true)) {
    VLMCOMMON_TABLE_ERROR(MAPNPC_GS_INIT, L"函数[%s]\n文件[%s %d行]\n MapNPC表读取出错\n",
                          VLMCOMMON_TABLE_BLOCK(MAPNPC_GS_INIT));
    return false;
  }
  // The columns are server id, map id, x, z, NPC type and a real value. The width matches the
  // general file, but the first two columns differ: the server id comes first and there is no show
  // flag.
  for (size_t at = 0; at + msc_dwGSID2MapTypeID2NPCColumns <= cells.size(); at += msc_dwGSID2MapTypeID2NPCColumns) {
    const CVLMCommon_TabelCell* c = &cells[at];
    CVLMCommon_Table_MapNPC* spawn = RX_NEW(CVLMCommon_Table_MapNPC, 1);
    if (!spawn) return false;
    const DWORD gsID = static_cast<DWORD>(_wtoi64(c[0].c_str()));
    spawn->m_dwMapTypeID = static_cast<DWORD>(_wtoi64(c[1].c_str()));
    // Both levels are created on first use, the server's table and then the map's list within it,
    // which is why both ids are read before the point is stored.
    m_mapGSSpawns[gsID][spawn->m_dwMapTypeID].Append() = spawn;
    spawn->m_byShow = msc_byGSShow;
    spawn->m_fX = static_cast<float>(_wtof(c[2].c_str()));
    spawn->m_fZ = static_cast<float>(_wtof(c[3].c_str()));
    spawn->m_dwNPCTypeID = static_cast<DWORD>(_wtoi64(c[4].c_str()));
    spawn->m_fValue = static_cast<float>(_wtof(c[5].c_str()));
  }
  return true;
}

// The result points at the table's own list, so the caller must not delete the points, and the
// pointer is no longer valid after Quit.
CVLMCommon_Table_MapNPC::SPAWNS* CVLMCommon_Table_MapNPCMgr::Query(DWORD dwMapTypeID) {
  const auto it = m_mapSpawns.find(dwMapTypeID);
  return it == m_mapSpawns.end() ? nullptr : &it->second;
}

CVLMCommon_Table_MapNPC* CVLMCommon_Table_MapNPCMgr::Query(DWORD dwMapTypeID, DWORD dwNPCTypeID) {
  CVLMCommon_Table_MapNPC::SPAWNS* spawns = Query(dwMapTypeID);
  if (!spawns) return nullptr;
  for (uint32_t i = 0; i < spawns->Size(); ++i) {
    if ((*spawns)[i]->m_dwNPCTypeID == dwNPCTypeID) return (*spawns)[i];
  }
  return nullptr;
}

CVLMCommon_Table_MapNPC* CVLMCommon_Table_MapNPCMgr::QueryRandom(DWORD dwMapTypeID, DWORD dwNPCTypeID) {
  CVLMCommon_Table_MapNPC::SPAWNS* spawns = Query(dwMapTypeID);
  if (!spawns) return nullptr;
  std::vector<CVLMCommon_Table_MapNPC*> found;
  for (uint32_t i = 0; i < spawns->Size(); ++i) {
    if ((*spawns)[i]->m_dwNPCTypeID == dwNPCTypeID) found.push_back((*spawns)[i]);
  }
  if (found.empty()) return nullptr;
  // The arguments are the first and last valid indexes: three matches ask for 0 to 2. The empty
  // test above keeps the upper one from becoming -1.
  return found[CRXKernel::m_Random.Die(0, static_cast<int>(found.size()) - 1)];
}

void CVLMCommon_Table_MapNPCMgr::Query2Client(DWORD dwMapTypeID, CRXKernel_Vector<CVLMCommon_Table_MapNPC*>* pOut) {
  if (!pOut) return;
  CVLMCommon_Table_MapNPC::SPAWNS* spawns = Query(dwMapTypeID);
  if (!spawns) return;
  std::map<DWORD, std::vector<CVLMCommon_Table_MapNPC*>> groups;  // by NPC type, ascending
  // Grouping first gives a type one entry however many points it has. Points of types 7, 3, 7 lead
  // to two entries: the one of type 3, then one of the two of type 7. The show flag plays no part
  // in the choice.
  for (uint32_t i = 0; i < spawns->Size(); ++i) groups[(*spawns)[i]->m_dwNPCTypeID].push_back((*spawns)[i]);
  for (const auto& group : groups) {
    const int n = static_cast<int>(group.second.size());
    // A group exists only because a point was pushed into it, so n is at least 1. A group of one
    // still makes a draw, so the number of draws equals the number of NPC types.
    pOut->Append() = group.second[CVLMCommon::m_Random.Die(0, n - 1)];
  }
}

// Uses find at both levels, since indexing with [] would insert empty entries for unknown servers
// or maps.
CVLMCommon_Table_MapNPC::SPAWNS* CVLMCommon_Table_MapNPCMgr::QueryByGSIDAndMapTypeID(DWORD dwGSID, DWORD dwMapTypeID) {
  const auto server = m_mapGSSpawns.find(dwGSID);
  if (server == m_mapGSSpawns.end()) return nullptr;
  const auto map = server->second.find(dwMapTypeID);
  return map == server->second.end() ? nullptr : &map->second;
}

void CVLMCommon_Table_MapNPCMgr::Quit() {
  FreeAll(m_mapSpawns);
  // Each server's points have to be deleted before the outer clear, which would otherwise drop the
  // pointers and leave the points allocated.
  for (auto& server : m_mapGSSpawns) FreeAll(server.second);
  m_mapGSSpawns.clear();
}
