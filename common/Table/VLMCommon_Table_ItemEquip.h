#pragma once
// Equipment rows ("/common/item/equip.txt", sort 5): base attribute ranges, the rules of
// the fourteen plus attributes, reclaim values and score bonuses, the equipment places
// and the suit link, with the three attribute rolls.
//
// The rolls use the library's one generator CVLMCommon::m_Random and run on the thread
// that owns it. SetBaseAttr reseeds it: the same seed and row give the same five values
// as the game server computes, so its draws must not change.
#include <cstdint>

#include "RXKernel_Vector.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_TabelValue.h"
#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_SuitEquip;

class CVLMCommon_Table_ItemEquip : public CVLMCommon_Table_Item {
public:
  static_assert(CVLMCommon_ItemEquip::msc_dwPlusAttrCount <= CVLMCommon_TabelIndexSet::msc_dwMax,
                "every plus attribute fits the index sets");
  static constexpr uint32_t msc_dwColumns = 148;
  static constexpr uint32_t msc_dwReclaimGradeCount = CVLMCommon_ItemEquip::msc_dwQiangHuaLevelMax + 1;

  // The value range of one base attribute.
  struct BASE_RANGE {
    uint16_t wMin;
    uint16_t wMax;
  };
  // The rule of one plus attribute.
  struct PLUS_RULE {
    uint16_t wWeight;  // chance among the candidates; 0 never rolls
    uint16_t wBiChu;   // non-zero: every new item has the attribute
    uint16_t wMin;     // range of the roll
    uint16_t wMax;
    uint16_t wValue5;  // kept
    uint16_t wValue6;  // kept
  };

  CVLMCommon_Table_ItemEquip();
  CVLMCommon_Table_ItemEquip(const CVLMCommon_Table_ItemEquip& other);
  CVLMCommon_Table_ItemEquip& operator=(const CVLMCommon_Table_ItemEquip& other);
  ~CVLMCommon_Table_ItemEquip() override;

  // Loads the equipment file into the item map. False after the first fault (reported);
  // rows stored before it stay.
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);

  // The base roll: reseeds CVLMCommon::m_Random with dwSeed, then draws the five base
  // values in order, each within its range.
  void SetBaseAttr(uint32_t dwSeed, uint16_t* pOut) const;
  // The weighted plus roll into pOut[14] with the generator's current state: m_byPlusCount
  // rounds, each drawing one not yet drawn attribute by weight and its value in its range.
  // The roll ends early once no weight remains to draw from. The first argument is not used.
  void CreateRandomPlusAttr(uint32_t dwUnused, uint16_t* pOut) const;
  // The must-appear plus values into pOut[14]: the minimum of each must-appear attribute,
  // 0 elsewhere.
  void CreateBiChuPlusAttr(uint16_t* pOut) const;

  bool m_bBindOnEquip;          // bound once equipped
  uint32_t m_dwColor;           // quality colour 0-5
  uint16_t m_wNaiJiuMax;        // durability maximum as shown
  uint32_t m_dwValueD;          // kept
  uint32_t m_dwHeChengMain;     // non-zero: may be the main item of the 4-in-1 combine
  bool m_bHeChengFlag[2];       // read by the 4-in-1 (0) and 8-in-1 (1) combines
  uint32_t m_dwHeCheng8Cost;    // money of the 8-in-1 combine
  uint8_t m_byReclaimLevelMax;  // highest reclaim level the item can reach
  BASE_RANGE m_BaseAttr[CVLMCommon_ItemEquip::BASE_ATTR_MAX];
  uint8_t m_byPlusCount;  // random plus attributes of a new item
  PLUS_RULE m_PlusAttr[CVLMCommon_ItemEquip::msc_dwPlusAttrCount];
  uint32_t m_dwReclaimValue[CVLMCommon_ItemEquip::msc_dwGaiZaoColumn];  // activated from reclaim level 4
  uint32_t m_dwHeCheng4Cost;                                            // money of the 4-in-1 combine
  uint32_t m_dwReclaimGrade[msc_dwReclaimGradeCount];                   // score bonus per reclaim level 0-20
  uint8_t m_bySlotCount;                                                // equipment places the item may occupy
  CRXKernel_Vector<uint32_t> m_Slots;                                   // the place numbers
  CVLMCommon_TabelIndexSet m_setRandom;                                 // plus attributes with a non-zero weight
  CVLMCommon_TabelIndexSet m_setBiChu;       // plus attributes with a non-zero must-appear value
  uint32_t m_dwTotalWeight;                  // sum of the non-zero weights
  CVLMCommon_Table_SuitEquip* m_pSuitEquip;  // set by the suit table; not owned
};
