/*
 * Loads the LingJian rows into a vector indexed by type id, validates them in a separate pass and
 * answers weighted picks from a row. Init stores the cells unchecked, so CheckTable must pass
 * before the picks can rely on rising bounds and non-zero totals. The picks work on running sums,
 * where a number r selects the first entry whose sum is at least r.
 */
#include "VLMCommon_Table_LingJian.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_LingJianMgr CVLMCommon::m_TableLingJianMgr;

// With running weights 10, 30, 60 and bounds 5, 10, 20, 40, r = 25 passes the 10, stops at the 30
// and gives (11, 20). Numbers from 1 to the total share out by weight; an r of 0 selects range 0
// even if its weight is 0.
void CVLMCommon_Table_LingJian::CAttr::GetValue(uint32_t dwSet, uint32_t r, std::pair<uint16_t, uint16_t>& range) const {
  for (uint32_t i = 0; i < msc_dwRangeCount; ++i) {
    if (m_dwValueQuanZhong[dwSet][i] >= r) {
      // The lower bound is excluded because it already belongs to the range before.
      range = std::make_pair(static_cast<uint16_t>(m_wBounds[i] + 1), m_wBounds[i + 1]);
      return;
    }
  }
  range = std::make_pair(static_cast<uint16_t>(1), static_cast<uint16_t>(1));
}

// Bound 0 is not consulted. For a value drawn from range i of GetValue the result is i: with
// bounds 5, 10, 20, 40, 10 gives 0, 11 gives 1 and 41 gives 3.
uint32_t CVLMCommon_Table_LingJian::CAttr::GetValueLevel(uint16_t wValue) const {
  for (uint32_t i = 1; i <= msc_dwRangeCount; ++i) {
    if (wValue <= m_wBounds[i]) return i - 1;
  }
  return msc_dwRangeCount;
}

// The array is both mask and result, so it must be reset before another call. Weights 5, 3, 2 with
// the second left out begin 5, 5, 7: a left-out attribute repeats the sum before it, and a
// first-sum-at-least-r search with r from 1 passes over it.
void CVLMCommon_Table_LingJian::GetAttrQuanZhong(uint32_t (&dwQuanZhong)[msc_dwAttrCount]) const {
  uint32_t sum = 0;
  for (uint32_t i = 0; i < msc_dwAttrCount; ++i) {
    if (dwQuanZhong[i] == 0) sum += m_Attrs[i].m_dwQuanZhong;
    dwQuanZhong[i] = sum;
  }
}

bool CVLMCommon_Table_LingJianMgr::Init() {
  const uint32_t dwColumns = CVLMCommon_Table_LingJian::msc_dwColumn;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/LingJian.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_LingJianMgr::Init", L"表[%s]读取出错", path.c_str());
    return false;
  }
  // Takes index 0, so that the first file row lands at index 1 and Query can index by type id.
  m_vecRows.emplace_back();
  for (size_t at = 0; at + dwColumns <= cells.size(); at += dwColumns) {
    MiscTableLocal::CRowReader row(cells, at, dwColumns);
    CVLMCommon_Table_LingJian r;
    r.m_dwTypeID = row.U16();
    r.m_byPos = row.U8();
    r.m_dwSellMoney = row.U32();
    r.m_dwBuyMoney = row.U32();
    r.m_dwNeedStage = row.U32();
    r.m_byAttrCount = row.U8();
    r.m_byAttrCountMax = row.U8();
    for (uint32_t& v : r.m_dwLingShiCost) v = row.U32();
    for (uint32_t& v : r.m_dwYuanBaoCost) v = row.U32();
    for (CVLMCommon_Table_LingJian::CAttr& attr : r.m_Attrs) {
      attr.m_dwQuanZhong = row.U32();
      // Each range has its lower bound followed by one weight for each of the four sets, so the
      // sets are interleaved in the file. With the selection weight and the closing bound, an
      // attribute takes 1 + 3 * 5 + 1 = 17 cells.
      for (uint32_t i = 0; i < CVLMCommon_Table_LingJian::CAttr::msc_dwRangeCount; ++i) {
        attr.m_wBounds[i] = row.U16();
        for (uint32_t s = 0; s < CVLMCommon_Table_LingJian::CAttr::msc_dwSetCount; ++s) {
          attr.m_dwValueQuanZhong[s][i] = row.U32();
        }
      }
      attr.m_wBounds[CVLMCommon_Table_LingJian::CAttr::msc_dwRangeCount] = row.U16();
    }
    r.m_wstrName = row.Text();
    m_vecRows.push_back(r);
  }
  return true;
}

// Stops at the first fault, which it logs. A table holding just the placeholder passes.
bool CVLMCommon_Table_LingJianMgr::CheckTable() {
  typedef CVLMCommon_Table_LingJian LJ;
  for (uint32_t n = 1; n < m_vecRows.size(); ++n) {
    const LJ& r = m_vecRows[n];
    const uint32_t id = r.m_dwTypeID;
    const uint32_t count = r.m_byAttrCount;
    const uint32_t countMax = r.m_byAttrCountMax;
    // Query finds rows by index alone, so a gap or a swapped row would return another type's data.
    if (id != n) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 必须按顺序从1开始", id);
      return false;
    }
    if (r.m_byPos >= LJ::msc_dwPosMax) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"装备位置[%u] 必须[0,%u)", static_cast<uint32_t>(r.m_byPos), LJ::msc_dwPosMax);
      return false;
    }
    if (count == 0) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 生成时属性条数=0", id);
      return false;
    }
    if (countMax > LJ::msc_dwAttrCountMax) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 最大属性条数[%u]必须[%u,%u]", id, countMax, count,
                      LJ::msc_dwAttrCountMax);
      return false;
    }
    if (countMax < count) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 生成时属性条数[%u]>最大属性条数[%u]", id, count,
                      countMax);
      return false;
    }
    uint32_t weighted = 0;
    for (uint32_t k = 0; k < LJ::msc_dwAttrCount; ++k) {
      const LJ::CAttr& attr = r.m_Attrs[k];
      // An attribute with no selection weight is not checked further, so its weights and bounds
      // may all be 0.
      if (attr.m_dwQuanZhong == 0) continue;
      ++weighted;
      for (uint32_t s = 0; s < LJ::CAttr::msc_dwSetCount; ++s) {
        // A total of 0 would make GetValue fall through to (1, 1) for any r from 1 up.
        if (attr.GetQuanZhongMax(s) == 0) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 属性[%u]没有[%u]值选取权重", id, s, k);
          return false;
        }
      }
      if (attr.m_wBounds[0] == 0) {
        CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 属性[%u]最小值=0", id, k);
        return false;
      }
      for (uint32_t b = 1; b <= LJ::CAttr::msc_dwRangeCount; ++b) {
        // Equal bounds would give an inverted range: 10 and 10 make (11, 10), while 10 and 11 make
        // (11, 11).
        if (attr.m_wBounds[b] <= attr.m_wBounds[b - 1]) {
          CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 属性[%u]值只能递增", id, k);
          return false;
        }
      }
    }
    // Picking as many distinct attributes as the type can hold needs that many weighted ones.
    if (weighted < countMax) {
      CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"LingJian.m_dwTypeID[%u] 共有属性条数[%u]>最大属性条数[%u]", id, weighted,
                      countMax);
      return false;
    }
  }
  return true;
}
