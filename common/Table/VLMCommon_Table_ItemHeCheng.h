#pragma once
// The item synthesis table: recipes by id, each naming the product, up to seven materials
// with their counts and one material that may stand in for them.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CVLMCommon_Table_ItemHeCheng {
public:
  static constexpr uint32_t msc_dwColumns = 17;
  static constexpr uint32_t msc_dwNeedItemColumns = 2;  // per material: type id, count
  static constexpr uint32_t msc_dwNeedItemCountMax = 7;

  CVLMCommon_Table_ItemHeCheng() : m_dwID(0), m_dwItemTypeID(0), m_dwTiDaiItemTypeID(0) {}

  // Adds the recipes of the file to the map by id. A material place with type id 0 is
  // unused. False on a read failure, a repeated recipe id, a material named twice in one
  // recipe or a material count of 0 (after truncation to a byte); recipes stored before
  // the fault stay, the faulty one with the materials read so far.
  static bool Init(const wchar_t* pszPath, std::map<uint32_t, CVLMCommon_Table_ItemHeCheng>& mapRows);

  uint32_t m_dwID;                                        // recipe id
  uint32_t m_dwItemTypeID;                                // product
  uint32_t m_dwTiDaiItemTypeID;                           // substitute material; 0 for none
  std::vector<std::pair<uint32_t, uint8_t>> m_NeedItems;  // (type id, count), in file order
};

class CVLMCommon_Table_ItemHeChengMgr : public std::map<uint32_t, CVLMCommon_Table_ItemHeCheng> {
public:
  // Loads "/common/ItemHeCheng.txt"; see the row's Init.
  bool Init();
  // The recipe, or null.
  const CVLMCommon_Table_ItemHeCheng* Query(uint32_t dwID) const;
  // The facade's recipes against the item table: product, substitute (when not 0) and
  // every material must be items; stops at the first fault.
  static bool CheckTable();
  // Keeps the recipes: they go with the manager.
  void Quit() {}
};
