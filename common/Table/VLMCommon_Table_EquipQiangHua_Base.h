#pragma once
// The base-attribute strengthening rules: for each of the five base attributes of
// equipment, how much a reclaim level adds to the attribute's value. Each attribute has
// one rule of one of three kinds, each kind read from a file of its own:
//   kind 0 (EBAQHT_0): steps (threshold, increment); each level adds the increment of the
//                     first step, from the current one on, whose threshold the value
//                     reached so far does not exceed;
//   kind 1 (EBAQHT_1): a ratio of the base value per reclaim level 1-20;
//   kind 2 (EBAQHT_2): a fixed value per reclaim level 1-20.
#include <cstdint>
#include <utility>
#include <vector>

#include "VLMCommon_ItemEquip.h"

class CVLMCommon_Table_EquipQiangHua_Base {
public:
  enum EBAQHT : uint32_t {
    EBAQHT_0 = 0,
    EBAQHT_1 = 1,
    EBAQHT_2 = 2,
    EBAQHT_MAX = 3,  // the kind of a bare rule
  };
  static constexpr uint32_t msc_dwColumn = 3;

  CVLMCommon_Table_EquipQiangHua_Base() : m_dwID(0), m_dwType(EBAQHT_MAX) {}
  CVLMCommon_Table_EquipQiangHua_Base(const CVLMCommon_Table_EquipQiangHua_Base&) = delete;
  CVLMCommon_Table_EquipQiangHua_Base& operator=(const CVLMCommon_Table_EquipQiangHua_Base&) = delete;

  // The bonus of the base value wBase at reclaim level byLevel (1-20); the kinds use only
  // the level and the base value, and a bare rule answers 0. Results are clamped to
  // 0-65535; a level outside 1-20 gives 0 for kinds 1 and 2.
  virtual uint16_t CalReclaimBaseAttr(uint8_t byLevel, CVLMCommon_ItemEquip::BASE_ATTR eAttr, uint16_t wBase,
                                      uint16_t wBonus) const;
  // Validation of the rule's own values; false writes the reason as an error line.
  virtual bool CheckTable() const = 0;
  virtual ~CVLMCommon_Table_EquipQiangHua_Base() {}

  uint32_t m_dwID;    // the base attribute, 0-4
  uint32_t m_dwType;  // EBAQHT

protected:
  explicit CVLMCommon_Table_EquipQiangHua_Base(EBAQHT eType) : m_dwID(0), m_dwType(eType) {}
};

// The manager's rules, one slot per base attribute; null until loaded.
typedef CVLMCommon_Table_EquipQiangHua_Base* EQUIPQIANGHUA_BASE_RULES[CVLMCommon_ItemEquip::BASE_ATTR_MAX];

class CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0 : public CVLMCommon_Table_EquipQiangHua_Base {
public:
  CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_0() : CVLMCommon_Table_EquipQiangHua_Base(EBAQHT_0) {}
  // Reads "/common/EquipQiangHua_Base_0.txt"-style rows (attribute id, threshold,
  // increment) into the rules; see CVLMCommon_Table_EquipQiangHua_Base_Mgr::Init.
  static bool Init(const wchar_t* pszPath, EQUIPQIANGHUA_BASE_RULES& rules);
  uint16_t CalReclaimBaseAttr(uint8_t byLevel, CVLMCommon_ItemEquip::BASE_ATTR eAttr, uint16_t wBase,
                              uint16_t wBonus) const override;
  bool CheckTable() const override { return true; }

  std::vector<std::pair<uint16_t, uint16_t>> m_Steps;  // (threshold, increment), in file order
};

class CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1 : public CVLMCommon_Table_EquipQiangHua_Base {
public:
  CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_1();
  // Rows (attribute id, reclaim level 1-20, ratio).
  static bool Init(const wchar_t* pszPath, EQUIPQIANGHUA_BASE_RULES& rules);
  uint16_t CalReclaimBaseAttr(uint8_t byLevel, CVLMCommon_ItemEquip::BASE_ATTR eAttr, uint16_t wBase,
                              uint16_t wBonus) const override;
  // The ratios must not fall from one level to the next (levels never given count as 0).
  bool CheckTable() const override;

  double m_dRatios[CVLMCommon_ItemEquip::msc_dwQiangHuaLevelMax];  // reclaim levels 1-20
};

class CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2 : public CVLMCommon_Table_EquipQiangHua_Base {
public:
  CVLMCommon_Table_EquipQiangHua_Base_EBAQHT_2();
  // Rows (attribute id, reclaim level 1-20, value).
  static bool Init(const wchar_t* pszPath, EQUIPQIANGHUA_BASE_RULES& rules);
  uint16_t CalReclaimBaseAttr(uint8_t byLevel, CVLMCommon_ItemEquip::BASE_ATTR eAttr, uint16_t wBase,
                              uint16_t wBonus) const override;
  bool CheckTable() const override { return true; }

  uint16_t m_wValues[CVLMCommon_ItemEquip::msc_dwQiangHuaLevelMax];  // reclaim levels 1-20
};

class CVLMCommon_Table_EquipQiangHua_Base_Mgr {
public:
  CVLMCommon_Table_EquipQiangHua_Base_Mgr();
  CVLMCommon_Table_EquipQiangHua_Base_Mgr(const CVLMCommon_Table_EquipQiangHua_Base_Mgr&) = delete;
  CVLMCommon_Table_EquipQiangHua_Base_Mgr& operator=(const CVLMCommon_Table_EquipQiangHua_Base_Mgr&) = delete;
  ~CVLMCommon_Table_EquipQiangHua_Base_Mgr();

  // Loads "/common/EquipQiangHua_Base_0.txt", "_1.txt" and "_2.txt" in this order,
  // stopping at the first failure: an attribute id of 5 or more, an attribute that already
  // has a rule of another kind, a reclaim level outside 1-20 or given twice. Rules built
  // before the fault stay. An attribute may be left without a rule (CheckTable finds it).
  bool Init();
  // The rule of the base attribute, or null when the id is 5 or more or has no rule.
  const CVLMCommon_Table_EquipQiangHua_Base* Query(uint32_t dwID) const;
  // Every attribute must have a rule, and every rule must pass its own check.
  bool CheckTable();
  // Frees the rules and empties the slots.
  void Quit();

  EQUIPQIANGHUA_BASE_RULES m_Rules;
};
