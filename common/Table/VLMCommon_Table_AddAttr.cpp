// Attribute-pill rows.
#include "VLMCommon_Table_AddAttr.h"

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Item_Local.h"

namespace {

// Turns the attribute-pill text table into two maps, one of rows by type id and one of type ids by
// pill type and grade. Init cuts the loaded cells into rows of 31, puts a blank row under the id
// and has FillRow read the remaining cells into it. Cells are taken strictly left to right, so the
// order of the reads is the column layout. The first fault ends the load.
const char kInit[] = "CVLMCommon_Table_AddAttr::Init";

// Columns 1 to 30 of a row whose type id is already read; false after a reported fault.
bool FillRow(ItemTableLocal::CRowReader& r, CVLMCommon_Table_AddAttr& row, uint32_t dwTypeID,
             CVLMCommon_Table_AddAttr::MAP_TYPEGRADE& mapTypeGrade) {
  const uint32_t type = r.U32();
  if (type > CVLMCommon_Table_AddAttr::msc_dwTypeMax) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n AddAttr 类型=[%u]超过最大值[%u]\n", type,
                      CVLMCommon_Table_AddAttr::msc_dwTypeMax);
    return false;
  }
  const uint32_t grade = r.U32();
  if (grade == 0 || grade > CVLMCommon_Table_AddAttr::msc_dwGradeMax) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n AddAttr 级别=[%u]不在范围内[1,%u]\n", grade,
                      CVLMCommon_Table_AddAttr::msc_dwGradeMax);
    return false;
  }
  row.m_byType = static_cast<uint8_t>(type);
  row.m_byGrade = static_cast<uint8_t>(grade);
  if (!mapTypeGrade.emplace(std::make_pair(type, grade), dwTypeID).second) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 类型[%u]下，级别[%u]相同了!\n", type, grade);
    return false;
  }
  for (uint32_t c = 0; c < CVLMCommon_Table_AddAttr::msc_dwClassCount; ++c) {
    uint32_t* gain = row.m_dwAttr[c];
    uint32_t* total = row.m_dwTotal[c];
    gain[0] = 0;
    total[0] = 0;
    for (uint32_t n = 1; n <= CVLMCommon_Table_AddAttr::msc_dwPillCountMax; ++n) {
      gain[n] = r.U32();
      // The count is set where the gains drop to zero: 5, 5, 3, 0, 0, 0, 0 gives 3 at n = 4, with
      // totals 5, 10, 13, 13 and so on. All zeros leave it 0.
      if (n > 1 && gain[n] == 0 && gain[n - 1] != 0) gain[0] = n - 1;
      if (n == CVLMCommon_Table_AddAttr::msc_dwPillCountMax && gain[n] != 0) gain[0] = n;
      // Gains must run unbroken from the first pill, since a single count describes them: 5, 0, 3
      // is refused at n = 3.
      if (n > 1 && gain[n] != 0 && gain[n - 1] == 0) {
        ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 类型[%u]级别[%u] 职业[%u]吃第[%u]颗,前一颗附加值是0\n",
                          type, grade, c, n);
        return false;
      }
      total[n] = total[n - 1] + gain[n];
    }
  }
  return true;
}

}  // namespace

CVLMCommon_Table_AddAttr::CVLMCommon_Table_AddAttr() : m_byType(0), m_byGrade(0), m_dwAttr(), m_dwTotal() {}

CVLMCommon_Table_AddAttr::~CVLMCommon_Table_AddAttr() = default;

bool CVLMCommon_Table_AddAttr::Init(const wchar_t* pszPath, MAP_TYPEID& mapTypeID, MAP_TYPEGRADE& mapTypeGrade) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwCOLUMNS_Max, true)) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n AttrDatas表读取出错\n");
    return false;
  }
  // A remainder shorter than a row is skipped: 70 cells give two rows.
  for (size_t at = 0; at + msc_dwCOLUMNS_Max <= cells.size(); at += msc_dwCOLUMNS_Max) {
    ItemTableLocal::CRowReader r(cells, at, msc_dwCOLUMNS_Max);
    const uint32_t dwTypeID = r.U32();
    // Map nodes do not move, so FillRow can write straight into the stored row.
    const auto made = mapTypeID.emplace(dwTypeID, CVLMCommon_Table_AddAttr());
    if (!made.second) {
      ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n AddAttr TypeID=[%u]重复\n", dwTypeID);
      return false;
    }
    if (!FillRow(r, made.first->second, dwTypeID, mapTypeGrade)) {
      mapTypeID.erase(made.first);
      return false;
    }
  }
  return true;
}
