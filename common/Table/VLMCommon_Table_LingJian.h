#pragma once
// The LingJian table: every LingJian type's equipment position, sell price, attribute
// counts and, for each of 18 attributes, a selection weight, four weight sets that pick one
// of three value ranges, and the range bounds. Row n has type id n; row 0 is an empty
// placeholder. The loader checks nothing; CheckTable validates the rows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CVLMCommon_Table_LingJian {
public:
  static constexpr uint32_t msc_dwColumn = 320;
  static constexpr uint32_t msc_dwAttrCount = 18;
  static constexpr uint32_t msc_dwAttrColumns = 17;
  static constexpr uint32_t msc_dwAttrCountMax = 3;  // attributes an item can hold
  static constexpr uint32_t msc_dwPosMax = 6;

  class CAttr {
  public:
    static constexpr uint32_t msc_dwSetCount = 4;
    static constexpr uint32_t msc_dwRangeCount = 3;

    CAttr() : m_dwQuanZhong(0), m_dwValueQuanZhong{}, m_wBounds{} {}

    // The total of a weight set (0-3).
    uint32_t GetQuanZhongMax(uint32_t dwSet) const { return m_dwValueQuanZhong[dwSet][msc_dwRangeCount - 1]; }
    // The value range that the number r selects in a weight set (0-3): the first range i
    // whose running weight is at least r gives (bound[i] + 1, bound[i + 1]); r above the
    // set's total gives (1, 1).
    void GetValue(uint32_t dwSet, uint32_t r, std::pair<uint16_t, uint16_t>& range) const;
    // 0 up to bound 1, 1 up to bound 2, 2 up to bound 3, else 3.
    uint32_t GetValueLevel(uint16_t wValue) const;

    uint32_t m_dwQuanZhong;  // selection weight; 0: the type never has the attribute
    uint32_t m_dwValueQuanZhong[msc_dwSetCount][msc_dwRangeCount];  // running sums per set
    uint16_t m_wBounds[msc_dwRangeCount + 1];                       // strictly rising, first not 0
  };

  CVLMCommon_Table_LingJian()
      : m_dwTypeID(0), m_byPos(0), m_dwSellMoney(0), m_dwBuyMoney(0), m_dwNeedStage(0), m_dwLingShiCost{},
        m_dwYuanBaoCost{},
        m_byAttrCount(0), m_byAttrCountMax(0) {}

  // In: a non-zero element leaves its attribute out. Out: element i the running sum of the
  // selection weights of the attributes 0-i that are not left out.
  void GetAttrQuanZhong(uint32_t (&dwQuanZhong)[msc_dwAttrCount]) const;

  uint16_t m_dwTypeID;
  uint8_t m_byPos;  // equipment position 0-5: the worn column of the soul grid it fits
  uint32_t m_dwSellMoney;  // sale price (the spirit-seal window's sale and tooltip)
  uint32_t m_dwBuyMoney;   // column 4: buy price (the buy-spirit window and its box)
  uint32_t m_dwNeedStage;  // column 5: activity stage the buy-spirit window requires
  // Columns 8-10 and 11-13: the re-roll costs in soul stones and in yuanbao, by the number
  // of locked attributes (0, 1, 2).
  uint32_t m_dwLingShiCost[3];
  uint32_t m_dwYuanBaoCost[3];
  uint8_t m_byAttrCount;     // attributes a new item is given
  uint8_t m_byAttrCountMax;  // attributes the item can hold: the spirit's quality (2 blue, 3 purple)
  CAttr m_Attrs[msc_dwAttrCount];
  std::wstring m_wstrName;
};

class CVLMCommon_Table_LingJianMgr {
public:
  // Loads "/common/LingJian.txt"; false on a read failure.
  bool Init();
  // The row of a type id, or null (0 and ids past the last row).
  const CVLMCommon_Table_LingJian* Query(uint16_t wTypeID) const {
    return wTypeID != 0 && wTypeID < m_vecRows.size() ? &m_vecRows[wTypeID] : nullptr;
  }
  // Type ids in sequence, positions, attribute counts, weights and bounds; a type must
  // carry at least as many weighted attributes as it can hold.
  bool CheckTable();
  void Quit() {}

  std::vector<CVLMCommon_Table_LingJian> m_vecRows;
};
