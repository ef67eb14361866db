// The game-server data row loader.
#include "VLMCommon_Table_GSData.h"

#include <cstring>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

#define GSDATA_INIT "CVLMCommon_Table_GSData::Init"

// Marks each day as having no refund. The member has no initializer of its own, and 255 cannot be
// mistaken for a refund index, which runs from 0 to 11.
CVLMCommon_Table_GSData::CVLMCommon_Table_GSData() { std::memset(m_byDayTable, 255, sizeof(m_byDayTable)); }

bool CVLMCommon_Table_GSData::Init(const wchar_t* pszPath, SERVERS& mapServers) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(GSDATA_INIT, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n", VLMCOMMON_TABLE_BLOCK(GSDATA_INIT),
                          pszPath ? pszPath : L"");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    size_t col = at;
    // Each call uses up one cell, so the order of the reads below is the column order of the file.
    // The 64-bit parse followed by the cast turns both 4294967295 and -1 into 0xFFFFFFFF.
    const auto u32 = [&] { return static_cast<DWORD>(_wtoi64(cells[col++].c_str())); };
    const DWORD id = u32();
    if (mapServers.count(id)) {
      VLMCOMMON_TABLE_ERROR(GSDATA_INIT, L"函数[%s]\n文件[%s %d行]\n GS[%u]数据重复\n", VLMCOMMON_TABLE_BLOCK(GSDATA_INIT),
                            id);
      return false;
    }
    // The row is created in the map here and filled in place, so a refund day refused below leaves
    // it there partly filled.
    CVLMCommon_Table_GSData& row = mapServers[id];
    row.m_dwGSID = id;
    row.m_wstrName = cells[col++];
    for (DWORD& v : row.m_dwValue3) v = u32();
    row.m_bySwitch = u32() != 0 ? 1 : 0;  // the low 32 bits are tested
    for (int i = 0; i < 2; ++i) {
      row.m_dwFightPower[i] = u32();
      row.m_dwFightPowerDeadline[i] = u32();
    }
    for (DWORD i = 0; i < msc_dwRefundDayCount; ++i) {
      const DWORD day = u32();
      if (day >= msc_dwDayCount) {
        VLMCOMMON_TABLE_ERROR(GSDATA_INIT, L"函数[%s]\n文件[%s %d行]\n i返还金币[%u]在年的[%d]天 天必须[0,%u]\n",
                              VLMCOMMON_TABLE_BLOCK(GSDATA_INIT), i, static_cast<int>(day), msc_dwDayCount);
        return false;
      }
      // Day 0 stands for an unused refund place, so entry 0 of the day table stays 255. A day
      // listed twice keeps the later index.
      if (day != 0) row.m_byDayTable[day] = static_cast<BYTE>(i);
      row.m_dwRefundDay[i] = day;
    }
    for (DWORD& t : row.m_dwHongBaoTime) t = u32();
    // T0 is left as read, so that -1 still equals msc_dwNoTime. A T1 of -1 wraps to 86399, which
    // CheckTable does not look at when T0 is unset.
    row.m_dwHongBaoTime[1] += 86400;
    row.m_dwHongBaoTime[2] += 86400;
    for (DWORD& v : row.m_dwValue26) v = u32();
  }
  return true;
}
