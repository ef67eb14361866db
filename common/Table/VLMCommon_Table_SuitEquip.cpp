// Suit rows and their links to the equipment rows.
#include "VLMCommon_Table_SuitEquip.h"

#include "VLMCommon.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_Item_Local.h"

namespace {
// Reads the suit table into suit objects and points the matching equipment rows back at their
// suit. The item table must be loaded first, because a part whose row is not found gets no link.
// Each suit joins the caller's list before its cells are parsed, so a suit that fails is still in
// that list.
const char kInit[] = "CVLMCommon_Table_SuitEquip::Init";
}  // namespace

CVLMCommon_Table_SuitEquip::~CVLMCommon_Table_SuitEquip() = default;

std::wstring CVLMCommon_Table_SuitEquip::GetAttrsName(uint32_t dwAttr) {
  static const wchar_t* const kNames[] = {
      L"攻击", L"物防", L"魔防", L"命中", L"闪避", L"血量上限", L"魔法上限",
      L"力量", L"敏捷", L"智力", L"精神", L"体质", L"全属性",   L"暴击",
  };
  // Ties the name list to the literal 14 in the bounds test below; change both together.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == 14, "one name per plus attribute");
  return dwAttr < 14 ? kNames[dwAttr] : L"";
}

bool CVLMCommon_Table_SuitEquip::Init(const wchar_t* pszPath, std::vector<CVLMCommon_Table_SuitEquip*>* pSuits) {
  CVLMCommon_TabelCells cells;
  if (!pSuits || !CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    ITEM_TABLE_REPORT(kInit, L"SuitEquip表读取出错\n");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    // The reader steps through the cells in order, so the reads below must follow the column
    // order.
    ItemTableLocal::CRowReader r(cells, at, msc_dwColumns);
    CVLMCommon_Table_SuitEquip* pSuit =
        CRXKernel_Memory::Instance().New<CVLMCommon_Table_SuitEquip>(__FILE__, __LINE__, 1);
    if (!pSuit) return false;
    pSuits->push_back(pSuit);
    pSuit->m_wstrName = r.Text();
    for (uint32_t i = 0; i < msc_dwPartCountMax; ++i) {
      const uint32_t dwTypeID = r.U32();
      // Empty slots are dropped, so the size of m_vecParts is the real number of parts.
      if (dwTypeID == 0) continue;
      // The sort test is what permits the downcast. Parts of another sort are still listed, just
      // not linked.
      if (CVLMCommon_Item::Sort(dwTypeID) == CVLMCommon_Item::SORT_EQUIP) {
        if (CVLMCommon_Table_Item* pRow = CVLMCommon::m_TableItemMgr.Query(dwTypeID)) {
          static_cast<CVLMCommon_Table_ItemEquip*>(pRow)->m_pSuitEquip = pSuit;
        }
      }
      pSuit->m_vecParts.push_back(dwTypeID);
    }
    for (uint32_t i = 0; i < msc_dwAttrCountMax; ++i) {
      SUIT_ATTR attr;
      attr.byCount = static_cast<uint8_t>(r.I32());
      // Needs the complete part list: with 3 parts, a count of 3 passes and 4 stops the load.
      if (attr.byCount > pSuit->m_vecParts.size()) {
        ITEM_TABLE_REPORT(kInit, L"套装没有这么多部件\n");
        return false;
      }
      attr.dwAttr = r.U32();
      attr.nValue = r.I32();
      // A zero count marks an unused slot; its other two cells are read anyway to keep the reader
      // aligned.
      if (attr.byCount != 0) pSuit->m_vecAttrs.push_back(attr);
    }
  }
  return true;
}
