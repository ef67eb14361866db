// The equipment grade table.
#include "VLMCommon_Table_EquipGradeMgr.h"

#include <string>
#include <vector>

#include "VLMCommon.h"
#include "VLMCommon_Table_Item_Local.h"

CVLMCommon_Table_EquipGradeMgr CVLMCommon::m_TableEquipGradeMgr;

namespace {
const char kInit[] = "CVLMCommon_Table_EquipGradeMgr::Init";
const char kCheck[] = "CVLMCommon_Table_EquipGradeMgr::CheckTable";
}  // namespace

// Zero weights are the starting state, so a class for which the file has no row grades everything
// 0.
CVLMCommon_Table_EquipGradeMgr::CVLMCommon_Table_EquipGradeMgr() : m_dBase(), m_dPlus() {}

bool CVLMCommon_Table_EquipGradeMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/EquipGrade.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n", path.c_str());
    return false;
  }
  const uint32_t rows = static_cast<uint32_t>(cells.size() / msc_dwColumn);
  for (uint32_t r = 0; r < rows; ++r) {
    // The row number is the class, so the file may hold fewer rows than there are classes but not
    // more. The rows read before the failure keep their weights.
    if (r >= msc_dwClassCount) {
      ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 错误的职业[%u] 必须[0,%u)\n", r, msc_dwClassCount);
      return false;
    }
    ItemTableLocal::CRowReader reader(cells, static_cast<size_t>(r) * msc_dwColumn, msc_dwColumn);
    // The reader advances with each value: base weights come first in a row, then plus weights, so
    // the two loops cannot be swapped.
    for (double& weight : m_dBase[r]) weight = reader.Real();
    for (double& weight : m_dPlus[r]) weight = reader.Real();
  }
  return true;
}

// The grade is the weighted sum of both attribute arrays, cut to a whole number. With one base
// value 10 at weight 1.5 and one plus value 6 at weight 0.25, the sum is 16.5 and the grade 16. An
// unknown class or a null array gives 0.
uint32_t CVLMCommon_Table_EquipGradeMgr::Grade(uint32_t dwClass, const uint32_t* pBase, const uint32_t* pPlus) const {
  if (dwClass >= msc_dwClassCount || !pBase || !pPlus) return 0;
  double sum = 0.0;
  for (uint32_t i = 0; i < CVLMCommon_ItemEquip::BASE_ATTR_MAX; ++i) sum += pBase[i] * m_dBase[dwClass][i];
  for (uint32_t j = 0; j < CVLMCommon_ItemEquip::msc_dwPlusAttrCount; ++j) sum += pPlus[j] * m_dPlus[dwClass][j];
  if (!(sum > 0.0)) return 0;  // also a NaN weight
  // Converting a double beyond the 32-bit range is undefined in C++, so the sum is capped before
  // the cast.
  if (sum >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(sum);
}

bool CVLMCommon_Table_EquipGradeMgr::CheckTable() const {
  for (uint32_t c = 0; c < msc_dwClassCount; ++c) {
    for (uint32_t i = 0; i < CVLMCommon_ItemEquip::BASE_ATTR_MAX; ++i) {
      // A negative weight would make a higher attribute lower the grade.
      if (m_dBase[c][i] < 0.0) {
        ITEM_TABLE_REPORT(kCheck, L"函数[%s]\n文件[%s %d行]\n 职业[%u]基本属性[%u]系数[%f] 必须[0.0, ...)\n", c, i,
                          m_dBase[c][i]);
        return false;
      }
    }
    for (uint32_t j = 0; j < CVLMCommon_ItemEquip::msc_dwPlusAttrCount; ++j) {
      if (m_dPlus[c][j] < 0.0) {
        ITEM_TABLE_REPORT(kCheck, L"函数[%s]\n文件[%s %d行]\n 职业[%u]附加属性[%u]系数[%f] 必须[0.0, ...)\n", c, j,
                          m_dPlus[c][j]);
        return false;
      }
    }
  }
  return true;
}
