// The client item classes per sort, the record mapping and the small item rules of the
// windows (slot effects, colours, icon frames, valuables, bind-on-equip).
#include "VLMClient_Item.h"

#include <cstring>
#include <ctime>

#include "RXKernel_Memory.h"
#include "VLMClient_Global.h"
#include "VLMClient_ServerTime.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemExpend.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemTuZhi.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

// Record offsets of the per-sort part.
const DWORD kEquipValue = 21, kEquipLevel = 25, kEquipAttrIndex = 26, kEquipAttrValue = 30, kEquipDword = 38,
            kEquipByte = 42;
// The same tail bytes mean different things by sort: offset 21 starts the equipment's four-byte
// value (21 to 24) but is the mount's one-byte level, with the mount's two-byte value at 22 and
// 23. Read them only after the sort is known.
const DWORD kZuoQiLevel = 21, kZuoQiValue = 22;
const DWORD kTail = 21;
// Four extra attributes fit: index bytes at 26 to 29 and 16-bit values at 30, 32, 34 and 36, which
// end just before the u32 at 38.
const DWORD kExtraEntries = 4;

// Turns a whole-record offset into a position in m_byTail, so 38 becomes index 17. The subtraction
// is unsigned, so the offset must be at least 21.
BYTE* Tail(CItem2Client* p, DWORD dwOffset) { return p->m_byTail + (dwOffset - kTail); }
const BYTE* Tail(const CItem2Client* p, DWORD dwOffset) { return p->m_byTail + (dwOffset - kTail); }

// Copies bytes instead of casting the pointer, because fields such as the u32 at 21 are not
// aligned. T decides how many bytes are read, so it must match the field's width.
template <class T>
T Get(const CItem2Client* p, DWORD dwOffset) {
  T v;
  std::memcpy(&v, Tail(p, dwOffset), sizeof v);
  return v;
}
// Callers name T explicitly; leaving it to the argument's type could write more bytes than the
// field has and spill into the next one.
template <class T>
void Put(CItem2Client* p, DWORD dwOffset, T v) {
  std::memcpy(Tail(p, dwOffset), &v, sizeof v);
}

DWORD GameServerClock() {
  return CVLMClient_ServerTime::Now(g_Global.m_dwServerTime, g_Global.m_dServerTimeElapsed);
}

// Checks both the type id's sort and the row's real class, so callers need just one null test, and
// a null row may be passed in.
const CVLMCommon_Table_ItemEquip* EquipRow(const CVLMCommon_Table_Item* pRow, DWORD dwTypeID) {
  if (pRow == nullptr || CVLMCommon_Item::Sort(dwTypeID) != CVLMCommon_Item::SORT_EQUIP) return nullptr;
  return dynamic_cast<const CVLMCommon_Table_ItemEquip*>(pRow);
}

const CVLMCommon_Table_ItemZuoQi* ZuoQiRow(const CVLMCommon_Table_Item* pRow, DWORD dwTypeID) {
  if (pRow == nullptr || CVLMCommon_Item::Sort(dwTypeID) != CVLMCommon_Item::SORT_ZUOQI) return nullptr;
  return dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(pRow);
}

// The colour of a fate-star grade.
const wchar_t* FateStarGradeColor(uint32_t dwGrade) {
  // This scale sits one step below GetQualityColor: grade 0 here has the green that quality 1 has
  // there. The two functions cannot replace each other.
  switch (dwGrade) {
    case 0: return L"ff00ff00";
    case 1: return L"ff377abe";
    case 2: return L"ffc66def";
    case 3:
    case 4: return L"ffff9600";
    default: return L"ffffffff";
  }
}

// The frame of an equipment icon by the table quality and the row (0 usable, 1 level, 2
// class).
uint8_t QualityFrame(uint32_t dwQuality, int nRow) {
  // The first index is the reduced quality, the second is nRow, which is not checked and must be 0
  // to 2. Quality 5 shares row 1 with quality 1, so with nRow 2 it gives frame 12; quality 4 and
  // unknown ones give 5 whatever nRow is.
  static const uint8_t kFrames[5][3] = {{5, 10, 16}, {0, 6, 12}, {3, 9, 15}, {2, 8, 14}, {5, 5, 5}};
  int q;
  switch (dwQuality) {
    case 0: q = 0; break;
    case 1:
    case 5: q = 1; break;
    case 2: q = 2; break;
    case 3: q = 3; break;
    default: q = 4; break;
  }
  return kFrames[q][nRow];
}

}  // namespace

// ---- CVLMClient_Item ----

DWORD (*CVLMClient_Item::ms_pfnServerClock)() = GameServerClock;

// With the time value at none, Fill writes 0 for an item that never went through Init. The
// creation time comes from the local clock, not the server's.
CVLMClient_Item::CVLMClient_Item()
    : m_pItemRes(nullptr), m_dwTime(msc_dwNoTime), m_llCreateTime(static_cast<int64_t>(std::time(nullptr))) {}

CVLMClient_Item::~CVLMClient_Item() {}

int CVLMClient_Item::Init(const CItem2Client* pRecord) {
  if (pRecord == nullptr) return 0;
  m_dwTypeID = pRecord->m_dwTypeID;
  m_dwID = pRecord->m_dwID;
  m_byCount = pRecord->m_byCount;
  m_dwValue = pRecord->m_dwValue;
  // Taken as it stands, with no clock subtracted. Only 0xFFFFFFFF means none, so a 0 in the record
  // is a real time value.
  m_dwTime = pRecord->m_dwTime;
  m_byPlaceKind = pRecord->m_byValue1;
  m_byBind = pRecord->m_byFlag != 0 ? 1 : 0;
  m_pTableItem = CVLMCommon::m_TableItemMgr.Query(m_dwTypeID);
  // GetResID is virtual and runs here, so whatever an override reads must be set before this base
  // Init is called; the mount class depends on that.
  m_pItemRes = g_Global.m_TableItemResMgr.Query(static_cast<int>(GetResID()));
  return 1;
}

void CVLMClient_Item::Fill(CItem2Client* pRecord) const {
  if (pRecord == nullptr) return;
  // Runs before the other fields are set, and the sort classes write their tail only after this
  // base Fill, so that the record's own Init cannot undo those values.
  pRecord->Init(m_dwTypeID, m_dwID, m_byCount, m_dwValue);
  pRecord->m_byValue1 = m_byPlaceKind;
  pRecord->m_byFlag = m_byBind != 0 ? 1 : 0;
  pRecord->m_byValue0 = static_cast<BYTE>(m_dwPlace);
  // With the server clock at 1000, a time value of 60 is written as 1060 and a value of 0 as 1000.
  // None must be caught first, or adding 0xFFFFFFFF would wrap round to 999.
  if (m_dwTime == msc_dwNoTime)
    pRecord->m_dwTime = 0;
  else
    pRecord->m_dwTime = ms_pfnServerClock() + m_dwTime;  // 0: the clock itself
}

int CVLMClient_Item::GetAge() const {
  const double d = std::difftime(std::time(nullptr), static_cast<std::time_t>(m_llCreateTime));
  // The age is negative when the local clock has been set back past the creation time; fractions
  // are cut off.
  return d < 0.0 ? -1 : static_cast<int>(d);
}

// ---- the sorts without a part of their own in the record ----

void CVLMClient_Expend::Fill(CItem2Client* pRecord) const { CVLMClient_Item::Fill(pRecord); }

int CVLMClient_TaskItem::Init(const CItem2Client* pRecord) { return CVLMClient_Item::Init(pRecord) != 0 ? 1 : 0; }
void CVLMClient_TaskItem::Fill(CItem2Client* pRecord) const { CVLMClient_Item::Fill(pRecord); }

void CVLMClient_CaiLiaoItem::Fill(CItem2Client* pRecord) const { CVLMClient_Item::Fill(pRecord); }

CVLMClient_ItemEquipHun::CVLMClient_ItemEquipHun() {
  // The qualified name picks the soul part's array; the shared item has an m_dwValue of its own,
  // the roll value, which is left alone here.
  std::memset(CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue, 0, sizeof CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue);
  m_byValue0 = 0;
  m_byValue1 = 0;
  m_byValue2 = 0;
  m_byValue3 = 0;
}
// Writes just the shared part, so the soul values do not travel in the record.
void CVLMClient_ItemEquipHun::Fill(CItem2Client* pRecord) const { CVLMClient_Item::Fill(pRecord); }

void CVLMClient_ItemTuZhi::Fill(CItem2Client* pRecord) const { CVLMClient_Item::Fill(pRecord); }

int CVLMClient_ShenQiItem::Init(const CItem2Client* pRecord) { return CVLMClient_Item::Init(pRecord) != 0 ? 1 : 0; }
void CVLMClient_ShenQiItem::Fill(CItem2Client* pRecord) const { CVLMClient_Item::Fill(pRecord); }

// ---- equipment ----

int CVLMClient_ItemEquip::Init(const CItem2Client* pRecord) {
  // Also stops a null record before the tail reads below.
  if (!CVLMClient_Item::Init(pRecord)) return 0;
  // The record carries the roll value, not the base attributes, so they are worked out again from
  // the row. Without an equipment row m_wBaseAttr keeps what it held.
  if (const CVLMCommon_Table_ItemEquip* pRow = EquipRow(m_pTableItem, m_dwTypeID)) pRow->SetBaseAttr(m_dwValue, m_wBaseAttr);
  m_dwOwner[0] = Get<uint32_t>(pRecord, kEquipDword);
  m_dwOwner[1] = Get<uint8_t>(pRecord, kEquipByte);
  // Cleared first so that a second Init on the same item does not keep extra attributes that the
  // new record lacks.
  std::memset(m_wPlusAttr, 0, sizeof m_wPlusAttr);
  for (DWORD i = 0; i < kExtraEntries; ++i) {
    const uint8_t byAttr = Get<uint8_t>(pRecord, kEquipAttrIndex + i);
    const int16_t nValue = Get<int16_t>(pRecord, kEquipAttrValue + 2 * i);
    // The index test also guards the array against a record's out-of-range byte. If two entries
    // name the same attribute, the later one wins.
    if (nValue == 0 || byAttr >= msc_dwPlusAttrCount) continue;
    // A negative value keeps its bits: -5 is stored as 65531, and Fill's cast turns it back into
    // -5.
    m_wPlusAttr[byAttr] = static_cast<uint16_t>(nValue);
  }
  // Comes last so that the reclaim attributes are recalculated with the base and extra attributes
  // already loaded.
  SetLevel(Get<uint8_t>(pRecord, kEquipLevel), Get<uint32_t>(pRecord, kEquipValue));
  return 1;
}

void CVLMClient_ItemEquip::Fill(CItem2Client* pRecord) const {
  if (pRecord == nullptr) return;
  CVLMClient_Item::Fill(pRecord);
  Put<uint32_t>(pRecord, kEquipValue, m_dwNaiJiu);
  Put<uint8_t>(pRecord, kEquipLevel, m_byReclaimLevel);
  Put<uint32_t>(pRecord, kEquipDword, m_dwOwner[0]);
  Put<uint8_t>(pRecord, kEquipByte, static_cast<uint8_t>(m_dwOwner[1]));
  DWORD dwEntry = 0;
  // Packs the non-zero attributes without gaps: if only 2 and 5 are set, bytes 26 and 27 become 2
  // and 5, and their values go to 30 and 32. The order may therefore differ from that of the
  // record the item was read from.
  for (uint8_t byAttr = 0; byAttr < msc_dwPlusAttrCount && dwEntry < kExtraEntries; ++byAttr) {
    if (m_wPlusAttr[byAttr] == 0) continue;
    Put<uint8_t>(pRecord, kEquipAttrIndex + dwEntry, byAttr);
    Put<int16_t>(pRecord, kEquipAttrValue + 2 * dwEntry, static_cast<int16_t>(m_wPlusAttr[byAttr]));
    ++dwEntry;
  }
}

// Change the level through here, not by assigning the field, or the reclaim attributes will still
// belong to the old level.
void CVLMClient_ItemEquip::SetLevel(uint8_t byLevel, uint32_t dwValue) {
  m_byReclaimLevel = byLevel;
  CalReclaimBaseAttr(SubSort(), byLevel, nullptr);
  CalReclaimPlusAttr(SubSort(), byLevel, nullptr);
  m_dwNaiJiu = dwValue;
}

uint8_t CVLMClient_ItemEquip::GetSlotEffectID() const {
  // Tested from the highest threshold down, so the first match decides: level 19 fails the first
  // test and gives 24.
  if (m_byReclaimLevel >= 20) return 31;
  if (m_byReclaimLevel >= 12) return 24;
  if (m_byReclaimLevel >= 8) return 23;
  if (m_byReclaimLevel >= 4) return 22;
  return 0;
}

uint32_t CVLMClient_ItemEquip::GetQuality() const {
  const CVLMCommon_Table_ItemEquip* pRow = EquipRow(m_pTableItem, m_dwTypeID);
  return pRow != nullptr ? pRow->m_dwColor : 0;
}

// An item without an equipment row counts as quality 0, so its level alone decides. Quality 5 does
// not count as valuable by itself.
bool CVLMClient_ItemEquip::IsValuable() const {
  const uint32_t dwQuality = GetQuality();
  return m_byReclaimLevel > 1 || dwQuality == 3 || dwQuality == 4;
}

// ---- mounts ----

const CVLMCommon_Table_ItemZuoQi::LEVEL* CVLMClient_ItemZuoQi::GetLevelRecord() const {
  // The result points into the shared table row; callers must not free it.
  const CVLMCommon_Table_ItemZuoQi* pRow = ZuoQiRow(m_pTableItem, m_dwTypeID);
  if (pRow == nullptr) return nullptr;
  // Keeps the index within the row's array: level 7 reads entry 0, not the last entry.
  const uint32_t dwLevel = m_byQiangHuaLevel < CVLMCommon_Table_ItemZuoQi::msc_dwLevelCount ? m_byQiangHuaLevel : 0;
  return &pRow->m_Levels[dwLevel];
}

// Uses the type id and level but not the table row, so those two must be current when the base
// Init calls it.
uint32_t CVLMClient_ItemZuoQi::GetResID() const {
  const DWORD dwLevel = m_byQiangHuaLevel < CVLMCommon_Table_ItemZuoQi::msc_dwLevelCount ? m_byQiangHuaLevel : 0;
  return GetZuoQiResID(m_dwTypeID, dwLevel);
}

int CVLMClient_ItemZuoQi::Init(const CItem2Client* pRecord) {
  if (pRecord == nullptr) return 0;
  // Level and value are read before the base Init because that calls GetResID, which depends on
  // the level. The other way round, the resource row would be that of the previous level.
  m_byQiangHuaLevel = Get<uint8_t>(pRecord, kZuoQiLevel);
  m_wValue = Get<uint16_t>(pRecord, kZuoQiValue);
  return CVLMClient_Item::Init(pRecord);
}

void CVLMClient_ItemZuoQi::Fill(CItem2Client* pRecord) const {
  if (pRecord == nullptr) return;
  CVLMClient_Item::Fill(pRecord);
  Put<uint8_t>(pRecord, kZuoQiLevel, m_byQiangHuaLevel);
  Put<uint16_t>(pRecord, kZuoQiValue, m_wValue);
}

double CVLMClient_ItemZuoQi::LevelValue0() {
  const CVLMCommon_Table_ItemZuoQi::LEVEL* pLevel = GetLevelRecord();
  return pLevel != nullptr ? pLevel->dValue : 0.0;
}

double CVLMClient_ItemZuoQi::LevelValue1() {
  const CVLMCommon_Table_ItemZuoQi::LEVEL* pLevel = GetLevelRecord();
  return pLevel != nullptr ? pLevel->fChance2 : 0.0;
}

void CVLMClient_ItemZuoQi::GetEnhanceCosts(uint32_t* pCost0, uint32_t* pCost1) const {
  const CVLMCommon_Table_ItemZuoQi::LEVEL* pLevel = GetLevelRecord();
  // Either pointer may be null when the caller wants just one cost.
  if (pCost0 != nullptr) *pCost0 = pLevel != nullptr ? pLevel->dwValue0 : 0;
  if (pCost1 != nullptr) *pCost1 = pLevel != nullptr ? pLevel->dwValue1 : 0;
}

// A level above 5 gives no effect, in line with GetLevelRecord treating it as level 0.
uint8_t CVLMClient_ItemZuoQi::GetSlotEffectID() const {
  if (m_byQiangHuaLevel == 5) return 24;
  if (m_byQiangHuaLevel >= 3 && m_byQiangHuaLevel <= 4) return 23;
  return 0;
}

// ---- the factory and the rules ----

namespace {

template <class T>
CVLMClient_Item* Make() {
  return RX_NEW(T, 1);
}

}  // namespace

// The caller owns the result. A type without a table row still yields an item, since Init succeeds
// with a null row, so users of GetTable must expect null.
CVLMClient_Item* VLMClient_NewItem(const CItem2Client* pRecord) {
  if (pRecord == nullptr) return nullptr;
  CVLMClient_Item* pItem = nullptr;
  switch (CVLMCommon_Item::Sort(pRecord->m_dwTypeID)) {
    case CVLMCommon_Item::SORT_EXPEND: pItem = Make<CVLMClient_Expend>(); break;
    case CVLMCommon_Item::SORT_TASK: pItem = Make<CVLMClient_TaskItem>(); break;
    case CVLMCommon_Item::SORT_EQUIP: pItem = Make<CVLMClient_ItemEquip>(); break;
    case CVLMCommon_Item::SORT_CAILIAO: pItem = Make<CVLMClient_CaiLiaoItem>(); break;
    case CVLMCommon_Item::SORT_ZUOQI: pItem = Make<CVLMClient_ItemZuoQi>(); break;
    case CVLMCommon_Item::SORT_ZHUANGBEIZHIHUN: pItem = Make<CVLMClient_ItemEquipHun>(); break;
    case CVLMCommon_Item::SORT_TUZHI: pItem = Make<CVLMClient_ItemTuZhi>(); break;
    case CVLMCommon_Item::SORT_SHENQI: pItem = Make<CVLMClient_ShenQiItem>(); break;
    // Leaves before anything is allocated, so there is nothing to free.
    default: return nullptr;
  }
  // Init is virtual, so this runs the sort's own version, tail included.
  if (pItem != nullptr && pItem->Init(pRecord) == 0) {
    CVLMClient_Core_Global::DeleteClientItem(pItem);
    return nullptr;
  }
  return pItem;
}

uint8_t IsBindOnEquip(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  // Each helper accepts only its own sort, so at most one of the two rows is found.
  if (const CVLMCommon_Table_ItemEquip* pEquip = EquipRow(pRow, dwTypeID)) return pEquip->m_bBindOnEquip ? 1 : 0;
  if (const CVLMCommon_Table_ItemZuoQi* pZuoQi = ZuoQiRow(pRow, dwTypeID)) return pZuoQi->m_bBindOnEquip ? 1 : 0;
  return 0;
}

const wchar_t* GetQualityColor(uint8_t byQuality) {
  switch (byQuality) {
    case 0: return L"ffffffff";
    case 1: return L"ff00ff00";
    case 2: return L"ff377abe";
    case 3: return L"ffc66def";
    case 4: return L"ff00ffff";
    case 5: return L"ff00ff00";
    default: return L"ff998a75";
  }
}

const wchar_t* GetItemNameColor(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  if (pRow == nullptr) return L"ffffffff";
  switch (CVLMCommon_Item::Sort(dwTypeID)) {
    case CVLMCommon_Item::SORT_EXPEND: {
      if (CVLMCommon_Item::SubSort(dwTypeID) != 28) return L"ffffffff";
      const auto* pExpend = dynamic_cast<const CVLMCommon_Table_ItemExpend*>(pRow);
      if (pExpend == nullptr) return L"ffffffff";
      // The item row's parameter 0 is the key of the fate-star row whose grade gives the colour.
      const CVLMCommon_Table_MingGe* pStar = CVLMCommon::m_TableMingGeMgr.Query(pExpend->GetParam(0));
      return pStar != nullptr ? FateStarGradeColor(static_cast<uint32_t>(pStar->m_eQuality)) : L"ffffffff";
    }
    case CVLMCommon_Item::SORT_EQUIP: {
      const CVLMCommon_Table_ItemEquip* pEquip = EquipRow(pRow, dwTypeID);
      // The cast keeps the low 8 bits, so a table colour of 256 would be treated as quality 0.
      return pEquip != nullptr ? GetQualityColor(static_cast<uint8_t>(pEquip->m_dwColor)) : L"ffffffff";
    }
    case CVLMCommon_Item::SORT_TUZHI: {
      const auto* pTuZhi = dynamic_cast<const CVLMCommon_Table_ItemTuZhi*>(pRow);
      return pTuZhi != nullptr ? GetQualityColor(static_cast<uint8_t>(pTuZhi->m_dwTuZhi[0])) : L"ffffffff";
    }
    default:
      return L"ffffffff";
  }
}

uint8_t GetItemQualityFrame(const CVLMClient_Item* pItem) {
  // The cast gives null both for a null item and for another sort, so one test covers both. The
  // frames below equal column 0 of QualityFrame; keep the two in step.
  const auto* pEquip = dynamic_cast<const CVLMClient_ItemEquip*>(pItem);
  if (pEquip == nullptr) return 5;
  switch (pEquip->GetQuality()) {
    case 1:
    case 5: return 0;
    case 2: return 3;
    case 3: return 2;
    default: return 5;
  }
}

uint8_t GetItemStateFrame(const CVLMClient_Item* pItem, DWORD dwTypeID) {
  // The item takes precedence; dwTypeID counts only when the item is null.
  const DWORD dwType = pItem != nullptr ? pItem->m_dwTypeID : dwTypeID;
  if (CVLMCommon_Item::Sort(dwType) != CVLMCommon_Item::SORT_EQUIP) return QualityFrame(0, 0);
  const CVLMCommon_Table_Item* pRow = pItem != nullptr ? pItem->GetTable() : CVLMCommon::m_TableItemMgr.Query(dwType);
  const CVLMCommon_Table_ItemEquip* pEquip = EquipRow(pRow, dwType);
  if (pEquip == nullptr) return QualityFrame(0, 0);
  int nRow = 0;
  if (CVLMClient_Hero* pHero = g_Global.m_pHero) {
    const uint8_t byClass = CVLMCommon_Animal::SubSort(pHero->GetTypeID());
    // Level is tested before class, so a hero who fails both gets the level frame. For quality 2,
    // required level 30 and a hero of level 20, nRow is 1 and the frame 9; at level 30 exactly,
    // the class test decides.
    if (pHero->GetLevel() < pEquip->m_wLevel)
      nRow = 1;
    else if (pEquip->m_byClass != CVLMCommon_Table_Item::msc_byClassAny && pEquip->m_byClass != byClass)
      nRow = 2;
  }
  return QualityFrame(pEquip->m_dwColor, nRow);
}
