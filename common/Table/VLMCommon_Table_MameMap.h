#pragma once
// The board of the board-game activity: two rows of 64 slots (row 0 the main track, row 1
// the branch track). A slot's kind decides how a move ends on it. Served to game-server
// hosts; the rows stay until the library is unloaded.
#include <cstdint>
#include <map>

// One board slot; built with every field zero (kind 0: no slot there).
class CVLMCommon_MameSlot {
public:
  CVLMCommon_MameSlot()
      : m_dwID(0), m_byKind(0), m_byRow(0), m_byColumn(0), m_byValueA(0), m_byValueC(0), m_fX(0), m_fY(0),
        m_dValueB(0) {}

  uint32_t m_dwID;
  uint8_t m_byKind;
  uint8_t m_byRow;
  uint8_t m_byColumn;
  uint8_t m_byValueA;
  uint8_t m_byValueC;
  float m_fX;
  float m_fY;
  double m_dValueB;
};

class CVLMCommon_Table_MameMapMgr {
public:
  static constexpr uint32_t msc_dwColumn = 9;
  static constexpr uint32_t msc_dwXMax = 64;  // columns per row
  static constexpr uint32_t msc_dwYMax = 2;   // rows

  CVLMCommon_Table_MameMapMgr() = default;
  virtual ~CVLMCommon_Table_MameMapMgr() = default;

  // Loads "/common/MameMap.txt". 1 on success; 0 on a read failure or a column or row
  // outside the board (the slots read before it stay).
  int Init();
  // The slot of an id, or null.
  const CVLMCommon_MameSlot* QuerySlot(uint32_t dwID) const;
  // The column distance of two slots (rows ignored); 0 when an id names no slot.
  uint8_t GetDistanceSlot(uint32_t dwID1, uint32_t dwID2) const;
  // Where a move of nSteps from the slot of dwID ends, or null when the move is not
  // allowed (or the id names no slot). With bStayOnTrack false a kind-2 slot sends the
  // move onto the branch track; a kind-2 slot in the last column has no branch entry and
  // the move stays on the main track.
  const CVLMCommon_MameSlot* GetPathEnd(uint32_t dwID, int nSteps, bool bStayOnTrack) const;

  CVLMCommon_MameSlot m_Slots[msc_dwYMax * msc_dwXMax];  // row y, column x at y * 64 + x
  std::map<uint32_t, CVLMCommon_MameSlot*> m_mapSlots;

private:
  // The slot at (row, column), or null outside the board.
  const CVLMCommon_MameSlot* At(int nRow, int nColumn) const;
};
