#pragma once
// Attribute-pill rows ("/common/Item/AttrDan.txt"): per pill item, its pill type (0-5)
// and grade (1-6), and per player class 0-3 how many of it the class can take and the
// gain of each successive pill, with running totals.
#include <cstdint>
#include <map>
#include <utility>

namespace AttrDan {
// Pill types (the attribute a pill raises); the pill table accepts 0-5.
enum E_RoleAttrDanType : uint8_t {
  E_RoleAttrDanType_0 = 0,
  E_RoleAttrDanType_1,
  E_RoleAttrDanType_2,
  E_RoleAttrDanType_3,
  E_RoleAttrDanType_4,
  E_RoleAttrDanType_5,
  E_RoleAttrDanType_Max,
};
}  // namespace AttrDan

class CVLMCommon_Table_AddAttr {
public:
  static constexpr uint32_t msc_dwCOLUMNS_Max = 31;
  static constexpr uint32_t msc_dwClassCount = 4;
  static constexpr uint32_t msc_dwPillCountMax = 7;  // pills per row and class
  static constexpr uint32_t msc_dwGradeMax = 6;
  static constexpr uint32_t msc_dwTypeMax = 5;  // highest pill type

  typedef std::map<uint32_t, CVLMCommon_Table_AddAttr> MAP_TYPEID;
  typedef std::map<std::pair<uint32_t, uint32_t>, uint32_t> MAP_TYPEGRADE;  // (type, grade) -> type id

  CVLMCommon_Table_AddAttr();
  CVLMCommon_Table_AddAttr(const CVLMCommon_Table_AddAttr&) = default;
  CVLMCommon_Table_AddAttr& operator=(const CVLMCommon_Table_AddAttr&) = default;
  virtual ~CVLMCommon_Table_AddAttr();

  // Loads the file into the two maps. False after the first fault (reported); rows stored
  // before it stay, the faulty row is not kept.
  static bool Init(const wchar_t* pszPath, MAP_TYPEID& mapTypeID, MAP_TYPEGRADE& mapTypeGrade);

  uint8_t m_byType;   // AttrDan::E_RoleAttrDanType, 0-5
  uint8_t m_byGrade;  // 1-6
  // Per class: [0] the number of pills the class can take, [n] the gain of the n-th pill.
  uint32_t m_dwAttr[msc_dwClassCount][msc_dwPillCountMax + 1];
  // Per class: [n] the sum of the gains of pills 1 to n ([0] is 0).
  uint32_t m_dwTotal[msc_dwClassCount][msc_dwPillCountMax + 1];
};
