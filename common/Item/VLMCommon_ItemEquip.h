#pragma once
// The equipment part of an item instance: reclaim (strengthening) level, durability, the
// five base and fourteen plus attribute values with their reclaim bonuses, and the
// equipment score.
//
// Base attributes are numbered 0-4 (BASE_ATTR); plus attributes 0-13: 0 attack, 1 physical
// defence, 2 magic defence, 3 hit, 4 dodge, 5 max HP, 6 max MP, 7 strength, 8 agility,
// 9 intelligence, 10 spirit, 11 constitution, 12 all attributes, 13 critical hit.
//
// Purple equipment (rows of colour 3 and 4) carries up to three random plus attributes
// whose number, choice and size give its quality grade (TYPELEVEL). The generators and
// the grading are shared with the game server: they draw from CVLMCommon::m_Random in a
// fixed order, so the same generator state gives the same item on both sides. Plus
// attributes 7 (strength) and 9 (intelligence) exclude each other on generated items,
// except on the fine grade made by weight.
#include <cstdint>
#include <map>

class CVLMCommon_Table_ItemEquip;

class CVLMCommon_ItemEquip {
public:
  // Equipment sub-sorts (the sub-sort digits of an equipment type id).
  enum SUBSORT : uint8_t {
    SUBSORT_MAOZI = 1,      // hat
    SUBSORT_MIANJU = 2,     // mask
    SUBSORT_XIANGLIAN = 3,  // necklace
    SUBSORT_YIFU = 4,       // clothes
    SUBSORT_JIEZHI = 5,     // ring
    SUBSORT_YAODAI = 6,     // belt
    SUBSORT_KUZI = 7,       // trousers
    SUBSORT_XIE = 8,        // shoes
    SUBSORT_SHOUTAO = 9,    // gloves
    SUBSORT_DAO = 21,       // sabre
    SUBSORT_JIAN = 22,      // sword
    SUBSORT_ZHANG = 23,     // staff
    SUBSORT_WUQI_24 = 24,
    SUBSORT_CHUTOU = 25,        // hoe
    SUBSORT_FUZHUANG = 41,      // costume
    SUBSORT_FUZHUANG_NAN = 42,  // male costume
    SUBSORT_FUZHUANG_NV = 43,   // female costume
  };

  // The five base attributes (index of an equipment row's base ranges).
  enum BASE_ATTR : uint8_t {
    BASE_ATTR_0 = 0,
    BASE_ATTR_1,
    BASE_ATTR_2,
    BASE_ATTR_3,
    BASE_ATTR_4,
    BASE_ATTR_MAX,
  };

  // Quality grades of purple equipment.
  enum TYPELEVEL : uint32_t {
    TYPELEVEL_NONE = 0,
    TYPELEVEL_YOULIANG = 1,  // "优良", fine
    TYPELEVEL_ZHUOYUE = 2,   // "卓越", excellent
    TYPELEVEL_WUSHUANG = 3,  // "无双", peerless
    TYPELEVEL_CHUANSHUO = 4, // "传说", legendary
  };

  // Plus attribute -> value (results) or plus attribute -> weight (weighted choices).
  typedef std::map<uint8_t, uint16_t> ATTR_MAP;

  static constexpr uint32_t msc_dwQiangHuaLevelMax = 20;  // highest reclaim level
  static constexpr uint32_t msc_dwPlusAttrCountMax = 4;
  static constexpr uint32_t msc_dwGaiZaoColumn = 6;    // reclaim values of an equipment row
  static constexpr uint32_t msc_dwPlusAttrCount = 14;  // plus attributes 0-13

  CVLMCommon_ItemEquip();
  CVLMCommon_ItemEquip(const CVLMCommon_ItemEquip&) = default;
  CVLMCommon_ItemEquip& operator=(const CVLMCommon_ItemEquip&) = default;
  virtual ~CVLMCommon_ItemEquip();

  static bool IsWuQi(uint8_t bySubSort) { return bySubSort >= 21 && bySubSort <= 25; }
  static bool IsFangJu(uint8_t bySubSort) {
    return bySubSort == 1 || bySubSort == 2 || bySubSort == 4 || (bySubSort >= 6 && bySubSort <= 9);
  }
  static bool IsShouShi(uint8_t bySubSort) { return bySubSort == 3 || bySubSort == 5; }
  // Fashion (costumes). The overload below takes a type id: pass a sub-sort held in an
  // integer as SUBSORT.
  static bool IsFuZhuang(SUBSORT eSubSort) { return eSubSort >= 41 && eSubSort <= 43; }
  // Weapons, jewellery and gloves; every other sub-sort is in the defence group.
  static bool IsGongJiGroup(uint8_t bySubSort) { return IsWuQi(bySubSort) || IsShouShi(bySubSort) || bySubSort == 9; }
  static bool IsFangYuGroup(uint8_t bySubSort) { return !IsGongJiGroup(bySubSort); }
  // The group tests on a type id's sub-sort digits.
  static bool IsWuQiByTypeID(uint32_t dwTypeID);
  static bool IsFangJuByTypeID(uint32_t dwTypeID);
  static bool IsShouShiByTypeID(uint32_t dwTypeID);
  static bool IsFuZhuang(uint32_t dwTypeID);
  // "帽子" ... "服装女" for the equipment sub-sorts, "未知" for any other.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort);

  // Shown durability: 0 for 0, else ceil(durability / 100) (at most 65535).
  uint16_t GetShowNaiJiu() const;
  static uint32_t CalcRealNaiJiu(uint16_t wShow) { return static_cast<uint32_t>(wShow) * 100u; }
  // Repair cost of the item for a shown maximum and a full price: 0 when nothing is worn
  // (shown durability at or above the maximum, or a maximum of 0); otherwise
  // price * (1 - shown / max), truncated, but at least 1.
  uint32_t GetMendMoney(uint32_t dwMaxShow, uint32_t dwPrice) const;

  // How many of an equipment row's reclaim values a reclaim level activates: below 8 one,
  // below 10 two, below 12 three, below 16 four, below 20 five, from 20 six.
  static uint8_t ReclaimLevel2ActiveAttrCount(uint8_t byLevel);

  // The equipment score of the attribute totals for a player class (0-3), from the
  // equipment grade table; 0 for a class outside 0-3. pBase holds 5 values, pPlus 14.
  static uint32_t Grade(uint32_t dwClass, const uint32_t* pBase, const uint32_t* pPlus);

  // Adds this item's base values and base bonuses to pBase[5] and its plus values and plus
  // bonuses to pPlus[14]. From reclaim level 4 up it also adds the row's first four reclaim
  // values to plus entries chosen by the row's group (attack or defence), as many as
  // ReclaimLevel2ActiveAttrCount allows. A null row adds only the item's own values.
  void FillGradeAttr(const CVLMCommon_Table_ItemEquip* pRow, uint32_t* pBase, uint32_t* pPlus) const;

  // Reclaim bonuses of the base attributes at a reclaim level (255: the item's own level)
  // into pOut[5] (null: the item's own m_wBaseAttrReclaim). Level 0 clears the outputs;
  // otherwise each output whose base value is not 0 is evaluated by the strengthening
  // rule of that base attribute. The first argument (the sub-sort) is not used.
  // Defined beside the strengthening tables (VLMCommon_ItemEquip_Reclaim.cpp).
  void CalReclaimBaseAttr(uint8_t bySubSort, uint8_t byLevel = 255, uint16_t* pOut = nullptr);
  // Reclaim bonuses of the plus attributes: plus attributes gain nothing from reclaim
  // levels, so this does nothing.
  void CalReclaimPlusAttr(uint8_t bySubSort, uint8_t byLevel = 255, uint16_t* pOut = nullptr);

  // ---- Purple attributes (VLMCommon_ItemEquip_Purple.cpp). A null row answers 0/false.
  // Whether a plus attribute is good for the row's equipment: 0, 3, 13 on the attack
  // group; 1, 2, 4 on the defence group; 7 on jewellery or strength classes (0, 2); 9 on
  // jewellery or intelligence classes (1, 3); 12 always.
  static int IsGoodPlug(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr);
  // value >= min + trunc((max - min) * the Config's good-attribute ratio).
  static int IsGoodAttr(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, uint16_t wValue);
  // The item has the attribute and its value >= min + trunc((max - min) * fRatio).
  int IsGoodAttr(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, float fRatio) const;
  // The quality grade of this item; TYPELEVEL_NONE for a missing or non-purple row.
  TYPELEVEL GetEquipTypeLevel(const CVLMCommon_Table_ItemEquip* pRow, float fRatio) const;
  // A value around the threshold p = min + trunc((max - min) * fRatio): mode 0 below p,
  // mode 1 from p to max, mode 2 anywhere in [min, max], other modes min. 0 when the
  // attribute has no weight (or no valid rule).
  static uint16_t GetAttrByPlug(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, float fRatio, uint8_t byMode);
  // A value for a grade: kind 0 below the good threshold, kind 1 from it to the grade's
  // ratio, kind 2 from min to the grade's ratio; the legendary grade draws one of three
  // weighted bands. 0 when nothing valid can be drawn.
  static uint16_t GetRandomAttrValue(const CVLMCommon_Table_ItemEquip* pRow, uint8_t byAttr, TYPELEVEL eLevel,
                                     uint8_t byKind);
  // A weighted choice of an attribute; 255 for a null or empty map (or no weight at all).
  static uint8_t GetRandomAttrPlug(const ATTR_MAP* pWeights);
  // Removes byAttr from the three maps (nothing when any is null); with bPartner, a 7 or
  // 9 also removes the other of the two.
  static void ModiftyAttrPlug(uint8_t byAttr, bool bPartner, ATTR_MAP* pA, ATTR_MAP* pB, ATTR_MAP* pC);
  // Fills pOut for a grade by fixed ratios (grades 2 to 4; colour-3 rows only). False when
  // the row cannot give the grade; what was stored stays and the caller discards it.
  static bool CreateEquipTypeLevelItem(const CVLMCommon_Table_ItemEquip* pRow, TYPELEVEL eLevel, ATTR_MAP* pOut,
                                       float fRatio);
  // Fills pOut for a grade (1 to 4) by the row's weights (colour-3 rows only); false as
  // above, also when a drawn value is 0.
  static bool CreateEquipTypeLevelItemByWeight(const CVLMCommon_Table_ItemEquip* pRow, TYPELEVEL eLevel,
                                               ATTR_MAP* pOut);
  // Legendary only: re-rolls every non-zero entry of pPlus[14] in the legendary bands.
  static bool CreateEquipTypeLevelItemSaveAttr(const CVLMCommon_Table_ItemEquip* pRow, TYPELEVEL eLevel,
                                               uint16_t* pPlus);

  uint8_t m_byReclaimLevel;                          // reclaim level 0-20
  uint32_t m_dwNaiJiu;                               // durability (shown: ceil(/ 100))
  uint16_t m_wBaseAttr[BASE_ATTR_MAX];               // base attribute values
  uint16_t m_wPlusAttr[msc_dwPlusAttrCount];         // plus attribute values; 0: not present
  uint16_t m_wBaseAttrReclaim[BASE_ATTR_MAX];        // reclaim bonus of each base attribute
  uint16_t m_wPlusAttrReclaim[msc_dwPlusAttrCount];  // reclaim bonus of each plus attribute
  uint32_t m_dwOwner[2];                             // kept for the owner
};
