#pragma once
// The fate-star table: every star type (kind, quality, level, experience rules, rebirth),
// the type id of each level 0-10 of every (kind, quality), and the rules of eating.
// Row n has type id n; row 0 is an empty placeholder. Star type ids travel as u16, so
// 65531-65535 are kept for the five junk results of a hunt.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace MingGe {
// Kind of star, 0-15; kind 14 is the experience star, which is only ever eaten.
enum E_Type : uint32_t {
  E_Type_Exp = 14,
  E_Type_Max = 16,
};
// Quality 0-4.
enum E_Quality : uint32_t {
  E_Quality_Max = 5,
};
}  // namespace MingGe

class CVLMCommon_Table_MingGe {
public:
  enum ECD : uint32_t {
    ECD_0 = 0,
    ECD_MAX = 1,
  };
  static constexpr uint32_t msc_dwColumn = 14;
  static constexpr uint32_t msc_dwParams = 1;
  static constexpr uint32_t msc_dwLaJiCountMax = 5;
  static constexpr uint32_t msc_dwLevelMax = 10;  // the top level

  CVLMCommon_Table_MingGe()
      : m_dwTypeID(0), m_dwGrade(0), m_dwRebirthTypeID(0), m_eType(static_cast<MingGe::E_Type>(0)),
        m_eQuality(static_cast<MingGe::E_Quality>(0)), m_dwLevel(0), m_dwLevelUpExp(0), m_dwEatenExp(0), m_dwValue(0),
        m_bCD{false}, m_dwEffectID(0), m_nParams{0} {}

  uint32_t m_dwTypeID;
  uint32_t m_dwGrade;          // added to the hero's strength grade while worn
  uint32_t m_dwRebirthTypeID;  // 0: none
  MingGe::E_Type m_eType;
  MingGe::E_Quality m_eQuality;
  uint32_t m_dwLevel;       // 0-10
  uint32_t m_dwLevelUpExp;  // a star stays at this level while its experience is below this
  uint32_t m_dwEatenExp;    // experience that eating a star of this type gives
  uint32_t m_dwValue;       // kept
  bool m_bCD[ECD_MAX];
  uint32_t m_dwEffectID;
  std::wstring m_wstrName;
  std::wstring m_wstrDesc;
  int32_t m_nParams[msc_dwParams];  // kept
};

class CVLMCommon_Table_MingGeMgr {
public:
  // Loads "/common/MingGe.txt". False on a read failure, a type id out of sequence, a
  // kind, quality, flag or level out of range, or two rows of one kind, quality and level
  // (the rows read before the fault stay).
  bool Init();
  // The row of a type id, or null (0 and ids past the last row).
  const CVLMCommon_Table_MingGe* Query(uint32_t dwTypeID) const;
  uint32_t GetMaxTypeID() const { return m_dwMaxTypeID; }
  // Which of two stars eats the other: 1 the first eats the second, 2 the second eats the
  // first, -1 / -2 the eater (first / second) is already at the top level, -3 both are
  // experience stars. Rows must not be null; 0 when a type id names no row.
  int DispatchEat(const CVLMCommon_Table_MingGe* pFirst, const CVLMCommon_Table_MingGe* pSecond) const;
  int DispatchEat(uint32_t dwFirstTypeID, uint32_t dwSecondTypeID) const;
  // The row that a star of the type reaches with a total experience. The walk up the
  // levels stops before a level that the table lacks. Null when the id names no row.
  const CVLMCommon_Table_MingGe* GetMingGeTypeID(uint32_t dwTypeID, uint32_t dwExp) const;
  // Fills six lists: list q the non-experience types of quality q at the level, list 5 the
  // five junk ids 65535 .. 65531 (lists already present keep their contents).
  void GetQualityTypeIDWithLevel(std::vector<std::vector<uint16_t>>& vecLists, uint32_t dwLevel) const;
  bool CheckTable();
  void Quit() {}

  std::vector<CVLMCommon_Table_MingGe> m_vecRows;
  std::map<uint32_t, std::vector<uint32_t>> m_mapLevels;  // (kind, quality) key -> type id by level
  uint32_t m_dwMaxTypeID = 0;

private:
  static uint32_t GetKey(uint32_t dwType, uint32_t dwQuality) { return ((dwType & 0xFF) << 24) | ((dwQuality & 0xFF) << 16); }
};
