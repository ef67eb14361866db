#pragma once
// The soul-extraction cost table: the money for taking the soul out of an equipment item,
// by the item's level bracket (levels 10b to 10b + 9) and kind (jewellery, weapon,
// armour).
#include <cstdint>
#include <vector>

class CVLMCommon_Table_ZhuangBeiChouHun_Cost {
public:
  static constexpr uint32_t msc_dwColumn = 4;

  CVLMCommon_Table_ZhuangBeiChouHun_Cost() : m_dwShouShi(0), m_dwWuQi(0), m_dwFangJu(0) {}
  virtual ~CVLMCommon_Table_ZhuangBeiChouHun_Cost() {}

  // Appends the rows of the file, row b for bracket b; the first cell of every row must be
  // its bracket (0, 1, 2, ... without gaps). Rows are allocated through the kernel memory
  // manager and owned by the caller; those appended before a fault stay.
  static bool Init(const wchar_t* pszPath, std::vector<CVLMCommon_Table_ZhuangBeiChouHun_Cost*>& vecRows);

  uint32_t m_dwShouShi;  // jewellery
  uint32_t m_dwWuQi;     // weapon
  uint32_t m_dwFangJu;   // armour
};

class CVLMCommon_Table_ZhuangBeiChouHun_CostMgr {
public:
  CVLMCommon_Table_ZhuangBeiChouHun_CostMgr();
  CVLMCommon_Table_ZhuangBeiChouHun_CostMgr(const CVLMCommon_Table_ZhuangBeiChouHun_CostMgr&) = delete;
  CVLMCommon_Table_ZhuangBeiChouHun_CostMgr& operator=(const CVLMCommon_Table_ZhuangBeiChouHun_CostMgr&) = delete;
  virtual ~CVLMCommon_Table_ZhuangBeiChouHun_CostMgr();

  // Loads "/common/ZhuangBeiChouHun_Cost.txt"; 1 on success, 0 on failure.
  int Init();
  // The cost for an equipment type id, or 0xFFFFFFFF when it cannot be priced: not
  // equipment, not in the item table, a level past the last bracket, or a sub-sort that is
  // neither jewellery, weapon nor armour.
  uint32_t GetCost(uint32_t dwTypeID) const;
  // Frees the rows and empties the list.
  void Quit();

  std::vector<CVLMCommon_Table_ZhuangBeiChouHun_Cost*> m_Costs;
};
