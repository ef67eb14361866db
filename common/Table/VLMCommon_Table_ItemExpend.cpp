// Expendable rows, with the entrant names of sub-sort 38.
#include "VLMCommon_Table_ItemExpend.h"

#include <boost/format.hpp>
#include <vector>

#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Item_Local.h"

using ItemTableLocal::CKindRow;

namespace {

const char kInit[] = "CVLMCommon_Table_ItemExpend::Init";

// The settings table's entrant names, in position order.
const std::vector<std::wstring>& EntrantNames() { return CVLMCommon::m_TableConfig.m_vecContestNames; }

}  // namespace

CVLMCommon_Table_ItemExpend::CVLMCommon_Table_ItemExpend() : m_dCD(0.0), m_bFreeUse(false), m_Params() {}

CVLMCommon_Table_ItemExpend::~CVLMCommon_Table_ItemExpend() = default;

// The bound is checked before indexing: i = 6 reads the last slot, while i = 7 and above give 0
// instead of reading past the array.
uint32_t CVLMCommon_Table_ItemExpend::GetParam(uint32_t i) const {
  return i < msc_dwParamCountMax ? m_Params[i] : 0;
}

std::wstring CVLMCommon_Table_ItemExpend::EntrantName(uint32_t dwTypeID, const std::wstring& wstrFormat) {
  const std::vector<std::wstring>& names = EntrantNames();
  // The last two decimal digits of the type id pick the entrant: an id ending in 05 gives position
  // 5 and so names[4]. An id ending in 00 gives 0, which the test below refuses before the
  // subtraction could wrap.
  const uint32_t position = dwTypeID % 100u;  // 1-based
  std::wstring entrant;
  if (position >= 1 && position <= names.size()) {
    entrant = names[position - 1];
  } else {
    CVLMCommon::Log(CVLMCommon::LOG_WARN,
                    L"CVLMCommon_Table_ItemExpend::EntrantName: item %u names entrant %u, the list holds %u\n",
                    dwTypeID, position, static_cast<uint32_t>(names.size()));
  }
  try {
    boost::wformat format;
    // With the exception bits cleared, Boost reports neither a malformed directive nor a wrong
    // argument count by throwing. It has to come before parse, or a bad name cell would go
    // straight to the catch block.
    format.exceptions(boost::io::no_error_bits);
    format.parse(wstrFormat);
    if (format.expected_args() != 1) {
      CVLMCommon::Log(CVLMCommon::LOG_WARN,
                      L"CVLMCommon_Table_ItemExpend::EntrantName: item %u name format [%s] takes %d arguments, not 1\n",
                      dwTypeID, wstrFormat.c_str(), format.expected_args());
    }
    // Runs even after the warning above: a format without a placeholder drops the entrant, and one
    // with two leaves the second empty.
    format % entrant;
    return format.str();
  } catch (...) {
    CVLMCommon::Log(CVLMCommon::LOG_WARN,
                    L"CVLMCommon_Table_ItemExpend::EntrantName: item %u name format [%s] unusable\n", dwTypeID,
                    wstrFormat.c_str());
    // The raw cell text becomes the name, so a failure in formatting doesn't stop the table load.
    return wstrFormat;
  }
}

bool CVLMCommon_Table_ItemExpend::Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows) {
  const ItemTableLocal::KIND_INFO info = {
      kInit,
      __FILE__,
      __LINE__,
      msc_dwColumns,
      CVLMCommon_Item::SORT_EXPEND,
      L"ItemExpend表读取出错\n",
      L"%u 不是易耗品\n",
      L"TypeID%u 重复\n",
      true,
      nullptr,
  };
  return ItemTableLocal::LoadKind<CVLMCommon_Table_ItemExpend>(pszPath, mapItems, rows, info, [](CKindRow& r, CVLMCommon_Table_ItemExpend& row) {
        if (!ItemTableLocal::ReadShared(r, row, ItemTableLocal::LAYOUT_PLAIN, kInit, __FILE__, __LINE__)) return false;
        // This needs ReadShared to have filled the type id and the name, since the name cell is
        // the format and is overwritten by the result. The settings table must be loaded earlier,
        // otherwise the entrant list is empty and these items get a blank entrant.
        if (CVLMCommon_Item::SubSort(row.m_dwTypeID) == msc_bySubSortEntrant) {
          row.m_wstrName = EntrantName(row.m_dwTypeID, row.m_wstrName);
        }
        row.m_dwValueA = r.U32();
        row.m_dwValueB = r.U32();
        row.m_byStackCount = static_cast<uint8_t>(r.I32());
        row.m_dUseTime = r.Real();
        row.m_dCD = r.Real();
        row.m_bFreeUse = r.Flag();
        for (uint32_t& param : row.m_Params) param = r.U32();
        return true;
      });
}
