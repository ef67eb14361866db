// Equipment rows: loading, equipment places and the attribute rolls.
#include "VLMCommon_Table_ItemEquip.h"

#include <cstring>

#include "VLMCommon.h"
#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

namespace {

const char kInit[] = "CVLMCommon_Table_ItemEquip::Init";

// An inclusive draw from the shared generator. A range whose minimum is above its maximum
// cannot be drawn from; it gives its minimum and leaves the generator alone.
uint16_t Roll(uint16_t wMin, uint16_t wMax) {
  if (wMin > wMax) return wMin;
  return static_cast<uint16_t>(CVLMCommon::m_Random.Die(static_cast<int>(wMin), static_cast<int>(wMax)));
}

// The equipment places of each sub-sort range; every other sub-sort is unknown.
struct PLACES {
  // Both ends of the range belong to it. Only the first byCount entries of dwPlaces are used; a 0
  // after them is filler.
  uint8_t byFirst, byLast;  // sub-sorts
  uint8_t byCount;
  uint32_t dwPlaces[2];
};
// Sub-sort 5 yields the two places 6 and 7, while 21 to 25 all yield place 11. The ranges do not
// overlap, so the order of entries does not matter. Numbers in the gaps, such as 10 to 20, are
// unknown types and make the load fail.
const PLACES kPlaces[] = {
    {1, 1, 1, {1, 0}}, {2, 2, 1, {2, 0}},    {3, 3, 1, {4, 0}},    {4, 4, 1, {3, 0}},
    {5, 5, 2, {6, 7}}, {6, 6, 1, {9, 0}},    {7, 7, 1, {8, 0}},    {8, 8, 1, {10, 0}},
    {9, 9, 1, {5, 0}}, {21, 25, 1, {11, 0}}, {41, 43, 1, {14, 0}},
};

// Appends the equipment places of a sub-sort; false for an unknown equipment type.
bool AddSlots(uint8_t bySubSort, CVLMCommon_Table_ItemEquip& row) {
  for (const PLACES& places : kPlaces) {
    if (bySubSort < places.byFirst || bySubSort > places.byLast) continue;
    row.m_bySlotCount = places.byCount;
    for (uint8_t i = 0; i < places.byCount; ++i) row.m_Slots.Append() = places.dwPlaces[i];
    return true;
  }
  return false;
}

// Columns 16 to 147 of one row.
bool FillEquip(CKindRow& r, CVLMCommon_Table_ItemEquip& row) {
  // ReadShared must have run first: it supplies the type id used in the messages and leaves the
  // reader behind the shared block and value C, at column 16. Each read moves one column on, so
  // the order of the statements below is the file format.
  const uint32_t id = row.m_dwTypeID;
  const uint32_t bind = r.U32();
  if (bind != 0 && bind != 1) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 装备[%u]的 装备是绑定[%u] 只能是set(0,1)\n", id, bind);
    return false;
  }
  row.m_bBindOnEquip = bind == 1;
  row.m_dwColor = r.U32();
  // Colours run from 0 to 5; the 6 in the message is the first value refused.
  if (row.m_dwColor >= 6) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 装备[%u]的颜色最大值[%u]\n", id, 6u);
    return false;
  }
  // The cast keeps the low 16 bits, so a cell of 65536 would be stored as 0. The other 16-bit
  // fields below behave alike.
  row.m_wNaiJiuMax = static_cast<uint16_t>(r.I32());
  row.m_dwValueD = r.U32();
  row.m_dwHeChengMain = r.U32();
  row.m_bHeChengFlag[0] = r.Flag();
  row.m_bHeChengFlag[1] = r.Flag();
  for (CVLMCommon_Table_ItemEquip::BASE_RANGE& range : row.m_BaseAttr) {
    range.wMin = static_cast<uint16_t>(r.I32());
    range.wMax = static_cast<uint16_t>(r.I32());
  }
  row.m_byPlusCount = static_cast<uint8_t>(r.I32());
  row.m_dwTotalWeight = 0;
  for (uint32_t j = 0; j < CVLMCommon_ItemEquip::msc_dwPlusAttrCount; ++j) {
    CVLMCommon_Table_ItemEquip::PLUS_RULE& rule = row.m_PlusAttr[j];
    rule.wWeight = static_cast<uint16_t>(r.I32());
    rule.wBiChu = static_cast<uint16_t>(r.I32());
    rule.wMin = static_cast<uint16_t>(r.I32());
    rule.wMax = static_cast<uint16_t>(r.I32());
    rule.wValue5 = static_cast<uint16_t>(r.I32());
    rule.wValue6 = static_cast<uint16_t>(r.I32());
    // The two sets hold indexes into m_PlusAttr. An attribute may be in both, in one or in
    // neither, since the two columns are tested separately.
    if (rule.wBiChu != 0) row.m_setBiChu.insert(j);
    // An attribute of weight 0 adds nothing to the total and can never be drawn by
    // CreateRandomPlusAttr.
    if (rule.wWeight != 0) {
      row.m_dwTotalWeight += rule.wWeight;
      row.m_setRandom.insert(j);
    }
  }
  for (uint32_t& value : row.m_dwReclaimValue) value = r.U32();
  row.m_dwHeCheng4Cost = static_cast<uint32_t>(r.I32());
  row.m_dwHeCheng8Cost = r.U32();
  row.m_byReclaimLevelMax = static_cast<uint8_t>(r.I64());
  for (uint32_t& grade : row.m_dwReclaimGrade) grade = r.U32();
  // The places come from the sub-sort within the type id, not from a column, so a new kind of
  // equipment needs an entry in kPlaces before its rows will load.
  if (!AddSlots(CVLMCommon_Item::SubSort(id), row)) {
    ITEM_TABLE_REPORT(kInit, L"函数[%s]\n文件[%s %d行]\n 未知装备[%u]类型 \n", id);
    return false;
  }
  return true;
}

}  // namespace

CVLMCommon_Table_ItemEquip::CVLMCommon_Table_ItemEquip()
    : m_bBindOnEquip(false),
      m_dwColor(0),
      m_wNaiJiuMax(0),
      m_dwValueD(0),
      m_dwHeChengMain(0),
      m_bHeChengFlag{false, false},
      m_dwHeCheng8Cost(0),
      m_byReclaimLevelMax(0),
      m_BaseAttr(),
      m_byPlusCount(0),
      m_PlusAttr(),
      m_dwReclaimValue(),
      m_dwHeCheng4Cost(0),
      m_dwReclaimGrade(),
      m_bySlotCount(0),
      m_dwTotalWeight(0),
      m_pSuitEquip(nullptr) {}

// Leaves the copying to the assignment operator, so the list of fields is kept in one place. The
// members not initialized here get their values from that call.
CVLMCommon_Table_ItemEquip::CVLMCommon_Table_ItemEquip(const CVLMCommon_Table_ItemEquip& other)
    : CVLMCommon_Table_Item(other), m_pSuitEquip(nullptr) {
  *this = other;
}

// Copies field by field, so a field added to the class must be added here too, or both copying and
// assigning will lose it.
CVLMCommon_Table_ItemEquip& CVLMCommon_Table_ItemEquip::operator=(const CVLMCommon_Table_ItemEquip& other) {
  if (this == &other) return *this;
  CVLMCommon_Table_Item::operator=(other);
  m_bBindOnEquip = other.m_bBindOnEquip;
  m_dwColor = other.m_dwColor;
  m_wNaiJiuMax = other.m_wNaiJiuMax;
  m_dwValueD = other.m_dwValueD;
  m_dwHeChengMain = other.m_dwHeChengMain;
  std::memcpy(m_bHeChengFlag, other.m_bHeChengFlag, sizeof(m_bHeChengFlag));
  m_dwHeCheng8Cost = other.m_dwHeCheng8Cost;
  m_byReclaimLevelMax = other.m_byReclaimLevelMax;
  std::memcpy(m_BaseAttr, other.m_BaseAttr, sizeof(m_BaseAttr));
  m_byPlusCount = other.m_byPlusCount;
  std::memcpy(m_PlusAttr, other.m_PlusAttr, sizeof(m_PlusAttr));
  std::memcpy(m_dwReclaimValue, other.m_dwReclaimValue, sizeof(m_dwReclaimValue));
  m_dwHeCheng4Cost = other.m_dwHeCheng4Cost;
  std::memcpy(m_dwReclaimGrade, other.m_dwReclaimGrade, sizeof(m_dwReclaimGrade));
  m_bySlotCount = other.m_bySlotCount;
  // The size is set first because the loop below writes by index into places that must already
  // exist.
  m_Slots.Resize(other.m_Slots.Size());
  for (uint32_t i = 0; i < other.m_Slots.Size(); ++i) m_Slots[i] = other.m_Slots.Data()[i];
  m_setRandom = other.m_setRandom;
  m_setBiChu = other.m_setBiChu;
  m_dwTotalWeight = other.m_dwTotalWeight;
  // Only the pointer is copied, so both rows then refer to the same suit.
  m_pSuitEquip = other.m_pSuitEquip;
  return *this;
}

CVLMCommon_Table_ItemEquip::~CVLMCommon_Table_ItemEquip() = default;

bool CVLMCommon_Table_ItemEquip::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  const ItemTableLocal::KIND_INFO info = {
      kInit,
      __FILE__,
      __LINE__,
      msc_dwColumns,
      CVLMCommon_Item::SORT_EQUIP,
      L"函数[%s]\n文件[%s %d行]\n 装备表读取出错\n",
      L"函数[%s]\n文件[%s %d行]\n 物品%u不是装备\n",
      L"函数[%s]\n文件[%s %d行]\n 物品%u重复\n",
      true,
      nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemEquip>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemEquip& row) {
        // The order matters: FillEquip runs only when the shared columns were read, and it
        // continues from where they ended.
        return ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_EQUIP, kInit, __FILE__, __LINE__) &&
               FillEquip(r, row);
      });
}

// Seeds the shared generator and draws each attribute in index order, so the same row and seed
// give the same values again. pOut needs room for BASE_ATTR_MAX values. A range with its minimum
// above its maximum uses no draw, so a change to one range can shift the values after it.
void CVLMCommon_Table_ItemEquip::SetBaseAttr(uint32_t dwSeed, uint16_t* pOut) const {
  if (!pOut) return;
  // This restarts the generator for its other users too: draws made after this call continue from
  // this seed.
  CVLMCommon::m_Random.Seed(dwSeed);
  for (uint32_t i = 0; i < CVLMCommon_ItemEquip::BASE_ATTR_MAX; ++i) {
    pOut[i] = Roll(m_BaseAttr[i].wMin, m_BaseAttr[i].wMax);
  }
}

// Draws attributes by weight, taking each chosen one out of the pool. With weights 10, 20 and 30
// the first draw is from 1 to 60; a 25 passes the sum 10 and falls within 30, so the second is
// chosen. If it rolls a value above 0, the next draw is from 1 to 40 over weights 10 and 30. It
// does not seed the generator, and pOut needs msc_dwPlusAttrCount entries.
void CVLMCommon_Table_ItemEquip::CreateRandomPlusAttr(uint32_t /*dwUnused*/, uint16_t* pOut) const {
  if (!pOut) return;
  const uint32_t count = CVLMCommon_ItemEquip::msc_dwPlusAttrCount;
  std::memset(pOut, 0, count * sizeof(uint16_t));
  uint32_t remaining = m_dwTotalWeight;
  for (uint32_t round = 0; round < m_byPlusCount; ++round) {
    // An attribute that drew 0 stays open after its weight has left remaining, and more
    // rounds than weighted attributes use it all up: with nothing left there is no draw.
    if (remaining == 0) break;
    const int b = CVLMCommon::m_Random.Die(1, static_cast<int>(remaining));
    int sum = 0;
    for (uint32_t j = 0; j < count; ++j) {
      // A value other than 0 marks an attribute as taken. Its weight is left out of the sum, as it
      // was taken out of remaining.
      if (pOut[j] != 0) continue;
      const PLUS_RULE& rule = m_PlusAttr[j];
      sum += rule.wWeight;
      // Draws start at 1, so an attribute of weight w covers exactly w of them and one of weight 0
      // covers none.
      if (b <= sum) {
        pOut[j] = Roll(rule.wMin, rule.wMax);
        // The guard matters when an attribute rolled 0 and is picked again. With weights 20 and
        // 10, the first rolling 0 leaves 10; picking it once more would take 20 from 10, and the
        // unsigned result would wrap to a huge number.
        remaining = rule.wWeight > remaining ? 0 : remaining - rule.wWeight;
        break;
      }
    }
  }
}

void CVLMCommon_Table_ItemEquip::CreateBiChuPlusAttr(uint16_t* pOut) const {
  if (!pOut) return;
  std::memset(pOut, 0, CVLMCommon_ItemEquip::msc_dwPlusAttrCount * sizeof(uint16_t));
  // Each listed attribute gets its minimum without a draw, so the result is fixed by the row and
  // the generator is not touched. Weights and m_byPlusCount play no part; the attributes not in
  // the set stay 0.
  for (uint32_t j : m_setBiChu) pOut[j] = m_PlusAttr[j].wMin;
}
