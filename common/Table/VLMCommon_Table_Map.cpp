// The map-table row loader and the server-side point list.
#include "VLMCommon_Table_Map.h"

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_ErrorBlock.h"

#define MAP_INIT "CVLMCommon_Table_Map::Init"

namespace {

// Parsed as 64 bits and then cut to 32, so ids above 2147483647, up to 4294967295, come through
// whole. A cell without a number gives 0.
DWORD U32(const CVLMCommon_TabelCell& cell) { return static_cast<DWORD>(_wtoi64(cell.c_str())); }
WORD U16(const CVLMCommon_TabelCell& cell) { return static_cast<WORD>(_wtoi64(cell.c_str())); }
float F32(const CVLMCommon_TabelCell& cell) { return static_cast<float>(_wtof(cell.c_str())); }
bool Flag(const CVLMCommon_TabelCell& cell) { return _wtoi64(cell.c_str()) != 0; }

// The map's description, navigation cells and height map, for a game server.
bool LoadServerData(CVLMCommon_Table_Map& row) {
  const std::wstring map = row.m_wstrPath + L".map";
  const std::wstring barrier = row.m_wstrPath + L".barrier";
  // The order matters: the height map's name is known only once m_MapInfo has loaded, and the
  // first failure stops the chain.
  return row.m_MapInfo.Load(map.c_str()) && row.m_Navigation.Load(barrier.c_str()) &&
         CVLMCommon_Map::LoadHeightmap(row.m_vecHeightmap, row.m_MapInfo.m_wstrHeightMap.c_str());
}

}  // namespace

bool CVLMCommon_Table_Map::Init(const wchar_t* pszPath, MAPS& mapRows, ROWS& vecRows) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(MAP_INIT, L"函数[%s]\n文件[%s %d行]\n Map表读取出错\n", VLMCOMMON_TABLE_BLOCK(MAP_INIT));
    return false;
  }
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    // Columns count from 1 here, so c(1) of the second row is cells[88]. The loop condition
    // guarantees all 88 cells exist; a shorter remainder at the end is not read.
    const auto c = [&](size_t column) -> const CVLMCommon_TabelCell& { return cells[at + column - 1]; };
    const DWORD id = U32(c(1));
    // Other columns use 0 to mean no map, so no row may take it as its id.
    if (id == 0) {
      VLMCOMMON_TABLE_ERROR(MAP_INIT, L"函数[%s]\n文件[%s %d行]\n 地图TypeID=0 正确取值范围[1,%u]\n",
                            VLMCOMMON_TABLE_BLOCK(MAP_INIT), 4294967295u);
      return false;
    }
    if (mapRows.count(id)) {
      VLMCOMMON_TABLE_ERROR(MAP_INIT, L"函数[%s]\n文件[%s %d行]\n TypeID [%u]重复\n", VLMCOMMON_TABLE_BLOCK(MAP_INIT), id);
      return false;
    }
    CVLMCommon_Table_Map* row = RX_NEW(CVLMCommon_Table_Map, 1);
    if (!row) return false;
    // Entered in both containers before the other columns are read, so that a row whose load fails
    // later can still be reached and freed by its owner.
    mapRows[id] = row;
    vecRows.push_back(row);
    row->m_dwTypeID = id;
    row->m_wstrName = c(2);
    row->m_wstrName2 = c(3);
    row->m_bOpen = static_cast<DWORD>(_wtoi64(c(4).c_str())) != 0;  // only the low 32 bits count
    row->m_dwGuaJiTypeID = U32(c(5));
    row->m_nPlayerMax = static_cast<int32_t>(_wtoi64(c(6).c_str()));
    row->m_dwValue7 = U32(c(7));
    row->m_wstrPath = c(8);
    // Needs m_wstrPath from the line above. Outside a game server the files are not touched and
    // these members keep their initial state; inside one, a single map with a missing or bad file
    // ends the whole load.
    if (CVLMCommon::ms_IsGS && !LoadServerData(*row)) {
      VLMCOMMON_TABLE_ERROR_BARE(MAP_INIT);
      return false;
    }
    row->m_dwReturnTypeID = U32(c(9));
    row->m_fValue10 = F32(c(10));
    row->m_fValue11 = F32(c(11));
    row->m_dwReliveTypeID = U32(c(12));
    row->m_fValue13 = F32(c(13));
    row->m_fValue14 = F32(c(14));
    row->m_dReliveTownTime = _wtof(c(15).c_str());
    row->m_dReliveHereTime = _wtof(c(16).c_str());
    row->m_fValue17 = F32(c(17));
    row->m_fValue18 = F32(c(18));
    row->m_bSwitch19 = Flag(c(19));
    row->m_dwReliveMoneyType = U32(c(20));
    row->m_dwValue21 = U32(c(21));
    row->m_bSwitch22 = Flag(c(22));
    row->m_dwValue23 = U32(c(23));
    row->m_dwValue24 = U32(c(24));
    row->m_dwEntryEffect = U32(c(25));
    for (int i = 0; i < 10; ++i) row->m_bSwitch[i] = Flag(c(26 + i));
    row->m_wstrWaterPath = c(36);
    for (DWORD i = 0; i < msc_dwBanSkillMax; ++i) {
      const DWORD serial = U32(c(37 + i));
      // Zero marks an unused cell. It has to be skipped before the insert, or a second unused cell
      // would be reported as a repeated skill.
      if (serial == 0) continue;
      if (!row->m_setBanSkill.insert(serial).second) {
        VLMCOMMON_TABLE_ERROR(MAP_INIT, L"函数[%s]\n文件[%s %d行]\n 地图TypeID[%u]禁止的技能流水号[%u]已存在\n",
                              VLMCOMMON_TABLE_BLOCK(MAP_INIT), id, serial);
        return false;
      }
    }
    // Each group takes seven columns, a key and then its six values: the first group is 47 to 53,
    // the second has its key in 54 and values in 55 to 60. Six groups end at column 88, the last
    // of the row.
    size_t attack = 47;
    for (DWORD g = 0; g < msc_dwAttackLevelGroups; ++g) {
      row->m_wAttackLevelKey[g] = U16(c(attack++));
      for (WORD& value : row->m_wAttackLevel[g]) value = U16(c(attack++));
    }
  }
  return true;
}

void CVLMCommon_Table_Map::CreateNoBarrier() {
  // Truncated to whole units; a description that was never loaded gives no points.
  const auto whole = [](float v) { return v > 0 && v < 2147483647.0f ? static_cast<int32_t>(v) : 0; };
  // The limits in whole keep the integer cast in range: NaN fails the first comparison and gives
  // 0, as do values too large for int32_t. A width of 3.7 becomes 3, so x takes the values 1 and
  // 2; a width of 1 or less gives no points.
  const int32_t width = whole(m_MapInfo.m_fWidth);
  const int32_t height = whole(m_MapInfo.m_fHeight);
  for (int32_t x = 1; x < width; ++x) {
    for (int32_t z = 1; z < height; ++z) {
      const float fx = static_cast<float>(x), fz = static_cast<float>(z);
      if (IsInMap(fx, fz) && !IsInBarrier(fx, fz)) m_vecNoBarrier.push_back({fx, fz});
    }
  }
}
