/*
 * Fills a fixed grid of board slots from a table and works out where a move along it ends. The id
 * map points into the grid itself, so it owns nothing and its pointers last as long as the
 * manager. A move finds its start slot by id, then steps by row and column through At, which turns
 * positions off the board into null.
 */
#include "VLMCommon_Table_MameMap.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_MameMapMgr CVLMCommon::m_MameMapMgr;

int CVLMCommon_Table_MameMapMgr::Init() {
  const char kFunction[] = "CVLMCommon_Table_MameMapMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/MameMap.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"MameGameMap表读取出错\n");
    return 0;
  }
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    // The unsigned cast turns -1 into 255, so the single upper-bound test below refuses it too.
    const uint8_t x = static_cast<uint8_t>(row.I32());
    const uint8_t y = static_cast<uint8_t>(row.I32());
    if (x >= msc_dwXMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"超过MAME的X最大行数\n");
      return 0;
    }
    if (y >= msc_dwYMax) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"超过MAME的Y最大行数\n");
      return 0;
    }
    CVLMCommon_MameSlot& slot = m_Slots[y * msc_dwXMax + x];
    slot.m_dwID = row.U32();
    slot.m_byKind = static_cast<uint8_t>(row.I32());
    slot.m_fX = static_cast<float>(row.Real());
    slot.m_fY = static_cast<float>(row.Real());
    slot.m_byValueA = static_cast<uint8_t>(row.I32());
    slot.m_dValueB = row.Real();
    slot.m_byValueC = static_cast<uint8_t>(row.I32());
    slot.m_byRow = y;
    slot.m_byColumn = x;
    m_mapSlots[slot.m_dwID] = &slot;
  }
  return 1;
}

const CVLMCommon_MameSlot* CVLMCommon_Table_MameMapMgr::QuerySlot(uint32_t dwID) const {
  auto it = m_mapSlots.find(dwID);
  return it == m_mapSlots.end() ? nullptr : it->second;
}

uint8_t CVLMCommon_Table_MameMapMgr::GetDistanceSlot(uint32_t dwID1, uint32_t dwID2) const {
  const CVLMCommon_MameSlot* a = QuerySlot(dwID1);
  const CVLMCommon_MameSlot* b = QuerySlot(dwID2);
  if (!a || !b) return 0;
  return static_cast<uint8_t>(std::abs(static_cast<int>(a->m_byColumn) - static_cast<int>(b->m_byColumn)));
}

const CVLMCommon_MameSlot* CVLMCommon_Table_MameMapMgr::At(int nRow, int nColumn) const {
  if (nRow < 0 || nRow >= static_cast<int>(msc_dwYMax) || nColumn < 0 || nColumn >= static_cast<int>(msc_dwXMax)) {
    return nullptr;
  }
  return &m_Slots[nRow * msc_dwXMax + nColumn];
}

const CVLMCommon_MameSlot* CVLMCommon_Table_MameMapMgr::GetPathEnd(uint32_t dwID, int nSteps,
                                                                   bool bStayOnTrack) const {
  const CVLMCommon_MameSlot* p = QuerySlot(dwID);
  if (!p) return nullptr;
  if ((p->m_byKind == 1 && nSteps < 0) || (p->m_byKind == 3 && nSteps > 0)) return nullptr;
  if (p->m_byKind == 2 && !bStayOnTrack) {
    // Entering the branch uses up one step and lands one column to the right on row 1. With 3
    // steps from main column 10, the move goes to branch column 11 and has 2 left.
    const CVLMCommon_MameSlot* entry = At(1, p->m_byColumn + 1);
    if (entry) {
      p = entry;
      if (nSteps == 1) return p;
      --nSteps;
    }
  }
  if (nSteps == 0) return nullptr;
  const int n = nSteps > 0 ? nSteps : -nSteps;
  const int dir = nSteps > 0 ? 1 : -1;
  const CVLMCommon_MameSlot* target = nullptr;
  for (int i = 1; i <= n; ++i) {
    target = At(p->m_byRow, p->m_byColumn + dir * i);
    const uint8_t kind = target ? target->m_byKind : 0;
    if (kind == 0) {
      // On the main track, an empty slot or the board's edge cancels the move and gives back the
      // start slot.
      if (p->m_byRow == 0) return p;
      // When a forward move runs off the branch it rejoins the main track and ends there, dropping
      // any steps left. Moving 3 from branch column 20 with no slot at branch column 22 gives main
      // column 22; if that is empty too, the result is branch column 20.
      const CVLMCommon_MameSlot* rejoin = At(0, p->m_byColumn + i);
      return rejoin && rejoin->m_byKind != 0 ? rejoin : p;
    }
    // These kinds stop the move at once even with steps left; other non-zero kinds are passed
    // over.
    if (kind <= 3 || kind == 15 || kind == 16) return target;
  }
  return target;
}
