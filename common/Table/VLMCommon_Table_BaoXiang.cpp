/*
 * Loads weighted chest entries, validates them and serves the weighted draw. Init groups the file
 * rows by chest id, keeping raw weights; CheckTable then replaces those weights in place with
 * running sums, which GetItemData searches. A draw therefore depends on CheckTable having
 * succeeded, and CheckTable itself needs the item table loaded.
 */
#include "VLMCommon_Table_BaoXiang.h"

#include <windows.h>

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"

CVLMCommon_Table_BaoXiangMgr CVLMCommon::m_Table_BaoXiangMgr;

namespace {

const char kCheck[] = "CVLMCommon_Table_BaoXiangMgr::CheckTable";
const uint8_t kQualityMax = 5;      // qualities are below this
const uint32_t kPurple = 3;         // the colour that qualities need
const uint32_t kZuoQiLevelMax = 5;  // highest strengthening level of a mount

// Parsing at 64 bits lets a value above 2147483647, such as 3000000000, reach the unsigned result
// intact.
uint32_t Cell64(const CVLMCommon_TabelCell& cell) { return static_cast<uint32_t>(_wtoi64(cell.c_str())); }

// Checks entry i (from 1) of chest dwID against the item table.
bool CheckEntry(uint32_t dwID, uint32_t i, const BaoXiang::CItemData& entry) {
  const uint32_t dwItem = entry.m_dwItemTypeID;
  const CVLMCommon_Table_Item* pItem = CVLMCommon::m_TableItemMgr.Query(dwItem);
  if (!pItem) {
    VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]未找到", dwID, i, dwItem);
    return false;
  }
  if (entry.m_byCount > pItem->m_byStackCount) {
    VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]个数[%u]>物品最大叠加数[%u]", dwID, i, dwItem,
                          entry.m_byCount, pItem->m_byStackCount);
    return false;
  }
  // The item's sort decides which extras are allowed: a strengthening level needs equipment or a
  // mount, and a quality needs equipment.
  const CVLMCommon_Item::SORT eSort = CVLMCommon_Item::Sort(dwItem);
  if (entry.m_byQiangHuaLevel != 0) {
    if (eSort == CVLMCommon_Item::SORT_EQUIP) {
      if (entry.m_byQiangHuaLevel > CVLMCommon_ItemEquip::msc_dwQiangHuaLevelMax) {
        VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]装备强化等级[%u]>最大值[%u]", dwID, i, dwItem,
                              entry.m_byQiangHuaLevel, CVLMCommon_ItemEquip::msc_dwQiangHuaLevelMax);
        return false;
      }
    } else if (eSort == CVLMCommon_Item::SORT_ZUOQI) {
      if (entry.m_byQiangHuaLevel > kZuoQiLevelMax) {
        VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]坐骑强化等级[%u]>最大值[%u]", dwID, i, dwItem,
                              entry.m_byQiangHuaLevel, kZuoQiLevelMax);
        return false;
      }
    } else {
      VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u] 强化等级[%u]必须=0", dwID, i, dwItem,
                            entry.m_byQiangHuaLevel);
      return false;
    }
  }
  if (entry.m_byQuality != 0) {
    if (eSort != CVLMCommon_Item::SORT_EQUIP) {
      VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]不是装备 品质[%u]必须=0", dwID, i, dwItem,
                            entry.m_byQuality);
      return false;
    }
    // The cast relies on the sort test just above: only rows of equipment items may be read as
    // CVLMCommon_Table_ItemEquip.
    const uint32_t dwColor = static_cast<const CVLMCommon_Table_ItemEquip*>(pItem)->m_dwColor;
    if (dwColor != kPurple) {
      VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]装备 品质[%u] 颜色[%u]却不是紫", dwID, i, dwItem,
                            entry.m_byQuality, dwColor);
      return false;
    }
    // Zero was let through earlier as "no quality", so this leaves 1 to 4.
    if (entry.m_byQuality >= kQualityMax) {
      VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u]第[%u]个物品[%u]装备 品质[%u]不合法 必须[0,%u)", dwID, i, dwItem,
                            entry.m_byQuality, kQualityMax);
      return false;
    }
  }
  return true;
}

}  // namespace

const BaoXiang::CItemData* CVLMCommon_Table_BaoXiang::GetItemData(uint32_t r) const {
  // Weights 10, 30 and 60 are stored as 10, 40 and 100, so r = 10 picks the first entry, 11 to 40
  // the second and 41 to 100 the third. An entry of weight 0 repeats the sum before it and is not
  // reached for r >= 1. An r above the total gives null.
  for (const BaoXiang::CItemData& entry : m_Items) {
    if (entry.m_dwWeight >= r) return &entry;
  }
  return nullptr;
}

bool CVLMCommon_Table_BaoXiangMgr::Init() {
  const char* const kFunction = "CVLMCommon_Table_BaoXiangMgr::Init";
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/BaoXiang.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s]读取出错", path.c_str());
    return false;
  }
  std::vector<BaoXiang::CItemData> entries;
  uint32_t dwMaxID = 0;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    BaoXiang::CItemData entry;
    entry.m_dwID = Cell64(cells[at]);
    entry.m_dwWeight = Cell64(cells[at + 1]);
    entry.m_dwItemTypeID = Cell64(cells[at + 2]);
    entry.m_byCount = static_cast<uint8_t>(Cell64(cells[at + 3]));
    entry.m_bFlag = _wtoi64(cells[at + 4].c_str()) != 0;
    entry.m_byQiangHuaLevel = static_cast<uint8_t>(Cell64(cells[at + 5]));
    entry.m_byQuality = static_cast<uint8_t>(Cell64(cells[at + 6]));
    entry.m_dwValue = Cell64(cells[at + 7]);
    if (entry.m_dwID > dwMaxID) dwMaxID = entry.m_dwID;
    entries.push_back(entry);
  }
  // The rows are sized by the highest id: bound it by the entries, or one id near 2^32
  // would wrap the size or ask for gigabytes.
  if (dwMaxID > entries.size()) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"表[%s] 宝箱ID[%u]过大 不能超过物品条目数[%u]", path.c_str(), dwMaxID,
                          static_cast<uint32_t>(entries.size()));
    return false;
  }
  // One row more than the highest id lets a chest id serve directly as the index. assign also
  // drops the rows of an earlier load.
  assign(static_cast<size_t>(dwMaxID) + 1, CVLMCommon_Table_BaoXiang());
  if (dwMaxID != 0) {
    for (const BaoXiang::CItemData& entry : entries) (*this)[entry.m_dwID].m_Items.push_back(entry);
  }
  return true;
}

const CVLMCommon_Table_BaoXiang* CVLMCommon_Table_BaoXiangMgr::Query(uint32_t dwID) const {
  return dwID != 0 && dwID < size() ? &(*this)[dwID] : nullptr;
}

bool CVLMCommon_Table_BaoXiangMgr::CheckTable() {
  // Entries with chest id 0 were collected in row 0 by Init, so a filled row 0 means the file held
  // an invalid id.
  if (!empty() && !front().m_Items.empty()) {
    VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID必须>0");
    return false;
  }
  for (uint32_t dwID = 1; dwID < size(); ++dwID) {
    CVLMCommon_Table_BaoXiang& row = (*this)[dwID];
    // An empty row is a gap in the ids, for example chests 1 and 3 without a 2.
    if (row.m_Items.empty()) {
      VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u] 未找到", dwID);
      return false;
    }
    // The sum is at most 100000 before each addition, so adding any 32-bit weight cannot wrap at
    // 64 bits.
    uint64_t qwSum = 0;
    for (uint32_t i = 1; i <= row.m_Items.size(); ++i) {
      BaoXiang::CItemData& entry = row.m_Items[i - 1];
      qwSum += entry.m_dwWeight;
      if (qwSum > msc_dwWeightMax) {
        VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u] 权重之和[%llu]>100000 请规整到范围[1,100000]", dwID,
                              static_cast<unsigned long long>(qwSum));
        return false;
      }
      // The raw weight is overwritten here. A second run would add up sums: 10, 40, 100 would
      // become 10, 50, 150 and shift the odds.
      entry.m_dwWeight = static_cast<uint32_t>(qwSum);
      if (!CheckEntry(dwID, i, entry)) return false;
    }
    // The total equals the last entry's running sum, so a draw of exactly GetMaxRandom() still
    // finds an entry.
    row.m_dwMaxRandom = static_cast<uint32_t>(qwSum);
    if (row.m_dwMaxRandom == 0) {
      VLMCOMMON_TABLE_ERROR(kCheck, L"宝箱ID[%u] 权重之和=0不产出物品", dwID);
      return false;
    }
  }
  return true;
}
