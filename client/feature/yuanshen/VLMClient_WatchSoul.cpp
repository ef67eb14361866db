/*
 * Holds the last inspected player's worn items, ids and soul records, and owns the item objects
 * made for them. SetWatchedPlayer starts a new equipment answer by freeing the old one, after
 * which SetEquipment fills the slots; SetData separately replaces all soul records and builds a
 * dressed preview model for each soul. Clearing the equipment does not touch the soul records. The
 * lookups and scores read what these calls stored.
 */
#include "VLMClient_WatchSoul.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Item.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMCommon.h"
#include "VLMCommon_FeatureRecords.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_ItemEquip.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {
constexpr BYTE kWatched = 8;  // container of a watched item
}  // namespace

// ---- CSoul ----

CVLMClient_WatchSoul::CSoul::CSoul()
    : m_byWingKind(0), m_dwTypeID(0), m_dwFightPower(0), m_byValue0{}, m_byValue1{}, m_byValue2{}, m_byValue3{},
      m_bySpirits{}, m_pItems{} {
  // The spirits are kept as raw bytes, so a row of the array must be exactly as large as the
  // record type it stands for.
  static_assert(sizeof(NLingJian::CLingJian_GS) == sizeof m_bySpirits[0], "spirit record");
}

// The other fields keep their old bytes; type id 0 is what marks the record as empty, and GetSoul
// tests it.
void CVLMClient_WatchSoul::CSoul::Clear() {
  m_dwTypeID = 0;
  for (CVLMClient_Item*& pItem : m_pItems) {
    if (pItem != nullptr) CVLMClient_Core_Global::DeleteClientItem(pItem);
    // The pointer is emptied after the delete, so a second Clear, such as the one from the
    // destructor, frees nothing twice.
    pItem = nullptr;
  }
}

// The match is on the place stored in the item, not on the array index; SetData sets both to the
// same slot.
CVLMClient_Item* CVLMClient_WatchSoul::CSoul::GetItem(DWORD dwSlot) const {
  for (CVLMClient_Item* pItem : m_pItems)
    if (pItem != nullptr && pItem->m_dwPlace == dwSlot) return pItem;
  return nullptr;
}

// ---- the watch ----

CVLMClient_WatchSoul::CVLMClient_WatchSoul() : m_pEquip{} { Reset(); }

CVLMClient_WatchSoul::~CVLMClient_WatchSoul() {
  ClearEquipment();
  for (CSoul& soul : m_Souls) soul.Clear();
}

// The pointers are dropped without a delete, so owned items must have been freed before, as
// ClearEquipment does.
void CVLMClient_WatchSoul::Reset() {
  std::fill(std::begin(m_pEquip), std::end(m_pEquip), nullptr);
  m_dwPlayerID = 0;
  m_byCurrent = 0;
  m_wValue = 0;
  m_byValue = 0;
  m_dwTypeID = 0;
  std::memset(m_byValue30, 0, sizeof m_byValue30);
}

void CVLMClient_WatchSoul::ClearEquipment() {
  for (CVLMClient_Item*& pItem : m_pEquip) {
    if (pItem != nullptr) CVLMClient_Core_Global::DeleteClientItem(pItem);
    pItem = nullptr;
  }
  // The release needs the old player id and so has to come before Reset sets it to 0. Id 0 means
  // that no player is watched and no model is held.
  if (m_dwPlayerID != 0) g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseModel(m_dwPlayerID);
  Reset();
}

void CVLMClient_WatchSoul::SetWatchedPlayer(DWORD dwPlayerID, DWORD dwTypeID, WORD wValue, BYTE byFlag1, BYTE byFlag2) {
  // This must run before the new id is stored, otherwise it would release the model of the new
  // player instead of the old one.
  ClearEquipment();
  m_dwPlayerID = dwPlayerID;
  m_dwTypeID = dwTypeID;
  m_wValue = wValue;
  g_Global.m_GUI_Mgr.m_ModelMgr.AddModel(dwTypeID, dwPlayerID, byFlag1, byFlag2);
}

// The item belongs to this object from the call on, whatever the result: for slot 15 it is deleted
// and false comes back. Null empties the slot.
bool CVLMClient_WatchSoul::SetEquipment(DWORD dwSlot, CVLMClient_Item* pItem) {
  if (dwSlot >= msc_dwEquipCount) {
    if (pItem != nullptr) CVLMClient_Core_Global::DeleteClientItem(pItem);
    return false;
  }
  if (m_pEquip[dwSlot] != nullptr) CVLMClient_Core_Global::DeleteClientItem(m_pEquip[dwSlot]);
  m_pEquip[dwSlot] = pItem;
  return true;
}

bool CVLMClient_WatchSoul::SetData(const CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 0);
  DWORD dwPlayerID = 0;
  WORD wValue = 0;
  BYTE byValue = 0, byCount = 0, byCurrent = 0;
  // The seeks pick single fields out of the header: the id at byte 4, a word at 48, then three
  // bytes from 51. The last read ends at byte 54, where the first block starts.
  cur.Seek(4);
  cur.U32(dwPlayerID);
  cur.Seek(48);
  cur.U16(wValue);
  cur.Seek(51);
  cur.U8(byValue);
  cur.U8(byCount);
  cur.U8(byCurrent);
  // A count of 5 is cut to 3 blocks, so 3 * 1427 = 4281 bytes must be left; whatever follows them
  // is not read.
  const DWORD dwBlocks = std::min<DWORD>(byCount, msc_dwSouls);
  // Every block read must have arrived whole; a cut answer changes nothing.
  if (!cur.Ok() || cur.Left() < dwBlocks * msc_dwBlockSize) return false;

  m_dwPlayerID = dwPlayerID;
  m_byCurrent = byCurrent;
  m_wValue = wValue;
  m_byValue = byValue;
  CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
  for (DWORD i = 0; i < msc_dwSouls; ++i) {
    CSoul& soul = m_Souls[i];
    // Records beyond the received blocks are cleared too, so a player with one soul does not keep
    // the second and third of the player watched before.
    soul.Clear();
    if (i >= dwBlocks) continue;
    cur.U8(soul.m_byWingKind);
    cur.U32(soul.m_dwTypeID);
    cur.U32(soul.m_dwFightPower);
    cur.Bytes(soul.m_byValue0, sizeof soul.m_byValue0);
    cur.Bytes(soul.m_byValue1, sizeof soul.m_byValue1);
    cur.Bytes(soul.m_byValue2, sizeof soul.m_byValue2);
    cur.Bytes(soul.m_byValue3, sizeof soul.m_byValue3);
    // The items stand before the spirits in the block, so all fifteen images are read first and
    // turned into objects once the block is used up. An item's slot is its position here.
    CItem2Client packed[msc_dwEquipCount];
    for (CItem2Client& item : packed) cur.Bytes(&item, sizeof item);
    cur.Bytes(soul.m_bySpirits, sizeof soul.m_bySpirits);
    for (DWORD slot = 0; slot < msc_dwEquipCount; ++slot) {
      if (packed[slot].m_dwTypeID == 0) continue;
      packed[slot].m_byValue0 = kWatched;
      CVLMClient_Item* pItem = g_Global.NewClientItem(&packed[slot]);
      if (pItem == nullptr) continue;
      pItem->m_byPlaceKind = kWatched;
      pItem->m_dwPlace = slot;
      soul.m_pItems[slot] = pItem;
    }
    if (soul.m_dwTypeID == 0) continue;
    CVLMClient_Modal* pModel = models.AddModelByKind(static_cast<BYTE>(i), soul.m_dwTypeID, dwPlayerID, 1, 1);
    if (pModel == nullptr) continue;
    pModel->m_byWingKind = soul.m_byWingKind;
    pModel->RefreshSoulLook();
    pModel->CreateBodyModel();
    for (const CVLMClient_Item* pItem : soul.m_pItems) {
      if (pItem == nullptr || CVLMCommon_Item::Sort(pItem->m_dwTypeID) != CVLMCommon_Item::SORT_EQUIP) continue;
      // The strengthening level comes from the equipment class; an item that is not of that class
      // dresses the model with level 0.
      const auto* pEquip = dynamic_cast<const CVLMCommon_ItemEquip*>(pItem);
      CVLMClient_GUI_ModelMgr::SetModelEquip(pModel, pItem->m_dwTypeID, pItem->m_dwPlace,
                                             pEquip != nullptr ? pEquip->m_byReclaimLevel : 0);
    }
  }
  static_assert(1 + 4 + 4 + 10 + 9 + 18 + 16 + 15 * sizeof(CItem2Client) + 60 * sizeof(NLingJian::CLingJian_GS) ==
                    msc_dwBlockSize,
                "soul block");
  return true;
}

// The index is tested before the array is read. GetCurrentSoul passes on the server's index as it
// came and relies on this test.
CVLMClient_WatchSoul::CSoul* CVLMClient_WatchSoul::GetSoul(DWORD dwIndex) {
  return dwIndex < msc_dwSouls && m_Souls[dwIndex].m_dwTypeID != 0 ? &m_Souls[dwIndex] : nullptr;
}

CVLMClient_WatchSoul::CSoul* CVLMClient_WatchSoul::FindSoulByItemID(DWORD dwItemID) {
  for (CSoul& soul : m_Souls)
    for (const CVLMClient_Item* pItem : soul.m_pItems)
      if (pItem != nullptr && pItem->m_dwID == dwItemID) return &soul;
  return nullptr;
}

// With powers 1000, 503 and 207 the shares are 100 (from 100.6) and 41 (from 41.4), so the result
// is 1141. Cutting the sum of the shares instead would give 1142.
DWORD CVLMClient_WatchSoul::GetFightPower() {
  DWORD dwPower = m_Souls[0].m_dwFightPower;
  for (DWORD i = 1; i < msc_dwSouls; ++i)
    if (m_Souls[i].m_dwTypeID != 0) dwPower += static_cast<DWORD>(m_Souls[i].m_dwFightPower * 0.2);
  return dwPower;
}

DWORD CVLMClient_WatchSoul::EquipGrade(CVLMClient_Item* const* pItems, DWORD dwClass) {
  uint32_t dwBase[5] = {};
  uint32_t dwPlus[CVLMCommon_ItemEquip::msc_dwPlusAttrCount] = {};
  double dFactor = 1.0;  // the quality-3 factors are not in the configuration yet
  DWORD dwBonus = 0;
  for (DWORD slot = 0; slot < msc_dwEquipCount; ++slot) {
    const CVLMClient_Item* pItem = pItems[slot];
    if (pItem == nullptr || CVLMCommon_Item::Sort(pItem->m_dwTypeID) != CVLMCommon_Item::SORT_EQUIP) continue;
    const auto* pEquip = dynamic_cast<const CVLMCommon_ItemEquip*>(pItem);
    if (pEquip == nullptr) continue;
    const auto* pRow = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID));
    // Each item adds to the same two arrays, and the grade is worked out once from the totals
    // after the loop. The strengthening bonus is summed apart and added last, outside the factor
    // and the clamp.
    pEquip->FillGradeAttr(pRow, dwBase, dwPlus);
    if (pRow != nullptr && pEquip->m_byReclaimLevel < CVLMCommon_Table_ItemEquip::msc_dwReclaimGradeCount)
      dwBonus += pRow->m_dwReclaimGrade[pEquip->m_byReclaimLevel];
  }
  return ClampTruncate(CVLMCommon_ItemEquip::Grade(dwClass, dwBase, dwPlus) * dFactor) + dwBonus;
}

DWORD CVLMClient_WatchSoul::ClampTruncate(double d) {
  // Written as a negated test so that NaN, for which any comparison is false, also gives 0. The
  // bounds matter because converting a double outside the DWORD range is undefined.
  if (!(d > 0.0)) return 0;
  if (d > 4294967295.0) return 4294967295u;
  return static_cast<DWORD>(d);
}

DWORD CVLMClient_WatchSoul::GetEquipGrade() { return EquipGrade(m_pEquip, CVLMCommon_Animal::SubSort(m_dwTypeID)); }
