/*
 * Loads the mall goods and answers which of them are on sale at a given time. Loading fills each
 * row's map of sale windows; SetSellTime, also reached through CheckTable, then copies one window
 * per row into the pair of times in force. GetDataByPageType reads that pair, so the server has to
 * be chosen before it is called, while the other lookups ignore the windows. The manager is itself
 * the vector of rows, so pointers it returns last only until the vector grows or is destroyed.
 */
#include "VLMCommon_Table_ShangCheng.h"

#include <windows.h>

#include "VLMCommon.h"
#include "tzp_text.h"

CVLMCommon_Table_ShangChengMgr CVLMCommon::m_TableShangChengMgr;

namespace {

const char kRowInit[] = "CVLMCommon_Table_ShangCheng::Init";

// Text that is no number gives 0; larger values keep their low 32 bits.
uint32_t Cell64(const CVLMCommon_TabelCell& cell) { return static_cast<uint32_t>(_wtoi64(cell.c_str())); }

// Steps 2 and 3 of the table error report: where, then the call stack.
void TraceAt(const char* pszFunction, const char* pszFile, int nLine) {
  const std::wstring function = tzp::Utf8ToWide(pszFunction);
  const std::wstring file = tzp::Utf8ToWide(CVLMCommon::SourceName(pszFile));
  CVLMCommon::Log(CVLMCommon::LOG_FUN, L"函数[%s]\n文件[%s %d行]\n ", function.c_str(), file.c_str(), nLine);
  CVLMCommon::m_CallStack.Dump();
  CVLMCommon::m_CallStack.Printf();
}

}  // namespace

CVLMCommon_Table_ShangCheng::CVLMCommon_Table_ShangCheng()
    : m_dwItemTypeID(0),
      m_bBind(false),
      m_dwPrice(0),
      m_dwPrices(),
      m_dwSellTime(),
      m_nGoodsType(0),
      m_ePageType(static_cast<CVLMCommon_ShangCheng::PAGE_TYPE>(0)),
      m_dwIndex(0),
      m_dwReserved(0),
      m_dwReserveds() {}

bool CVLMCommon_Table_ShangCheng::Init(const wchar_t* pszPath, std::vector<CVLMCommon_Table_ShangCheng>& vecRows) {
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(pszPath, cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(kRowInit, L"%s 表读取出错", pszPath);
    return false;
  }
  for (size_t at = 0; at + msc_dwColumns <= cells.size(); at += msc_dwColumns) {
    const CVLMCommon_TabelCell* cell = &cells[at];
    const uint32_t dwLine = static_cast<uint32_t>(vecRows.size()) + 2;
    CVLMCommon_Table_ShangCheng row;
    row.m_dwItemTypeID = Cell64(*cell++);
    const int64_t nBind = _wtoi64((cell++)->c_str());
    // Tested at 64 bits, before any narrowing: 4294967296 would otherwise turn into 0 and pass.
    if (nBind != 0 && nBind != 1) {
      VLMCOMMON_TABLE_ERROR(kRowInit, L"[%s]表第[%u]行 b购买后是否绑定[%u]只能是[0,1]", pszPath, dwLine,
                            static_cast<uint32_t>(nBind));
      return false;
    }
    row.m_bBind = nBind != 0;
    row.m_dwPrice = Cell64(*cell++);
    for (uint32_t& dwPrice : row.m_dwPrices) dwPrice = Cell64(*cell++);
    const uint32_t dwBegin = Cell64(*cell++);
    const uint32_t dwEnd = Cell64(*cell++);
    // Key 0 holds the default window, which is why a GSID of 0 below can mean an unused slot.
    row.m_SellTimes[0] = std::make_pair(dwBegin, dwEnd);
    for (uint32_t j = 0; j < msc_SelltimeServerCount; ++j) {
      const uint32_t dwGSID = Cell64(*cell++);
      // The begin and end cells of an unused slot still have to be passed over. Each slot takes
      // three cells, so the four take 12 of the 27 columns, and a missed step would shift the
      // goods type, page and name.
      if (dwGSID == 0) {
        cell += 2;
        continue;
      }
      if (row.m_SellTimes.count(dwGSID)) {
        VLMCOMMON_TABLE_ERROR(kRowInit, L"[%s]表第[%u]行 售卖时间[%u]的GSID[%u]已有", pszPath, dwLine, j, dwGSID);
        return false;
      }
      const uint32_t dwServerBegin = Cell64(*cell++);
      const uint32_t dwServerEnd = Cell64(*cell++);
      row.m_SellTimes[dwGSID] = std::make_pair(dwServerBegin, dwServerEnd);
    }
    // Negative labels and pages are as wrong as ones past the top.
    row.m_nGoodsType = _wtoi((cell++)->c_str());
    if (row.m_nGoodsType < 0 || row.m_nGoodsType > msc_nGoodsTypeMax) {
      VLMCOMMON_TABLE_ERROR(kRowInit, L"[%s]表第[%u]行 b错误的商品类型[%u]", pszPath, dwLine,
                            static_cast<uint32_t>(row.m_nGoodsType));
      return false;
    }
    const int32_t nPageType = _wtoi((cell++)->c_str());
    if (nPageType < 0 || nPageType >= CVLMCommon_ShangCheng::PAGE_TYPE_MAX) {
      VLMCOMMON_TABLE_ERROR(kRowInit, L"[%s]表第[%u]行 b错误的分页类型[%u]", pszPath, dwLine,
                            static_cast<uint32_t>(nPageType));
      return false;
    }
    row.m_ePageType = static_cast<CVLMCommon_ShangCheng::PAGE_TYPE>(nPageType);
    row.m_wstrName = *cell++;
    // Taken before push_back, so it equals the row's own position: the first row gets 0. This
    // holds because rows are only appended.
    row.m_dwIndex = static_cast<uint32_t>(vecRows.size());
    vecRows.push_back(row);
  }
  return true;
}

// With a normal price of 100 and prices of 100 and 80 at indices 0 and 1, index 0 is no discount
// and index 1 is. A higher alternative price counts as well, since the test is for difference.
bool CVLMCommon_Table_ShangCheng::IsDiscount(uint8_t byPriceIndex) const {
  if (m_nGoodsType == msc_nGoodsTypeDiscount) return true;
  return byPriceIndex < msc_dwPriceCount && m_dwPrices[byPriceIndex] != m_dwPrice;
}

// Works from the map, which stays unchanged, so it can be called again for another server.
void CVLMCommon_Table_ShangCheng::SetSellTime(uint32_t dwGSID) {
  auto it = m_SellTimes.find(dwGSID);
  if (it == m_SellTimes.end()) it = m_SellTimes.find(0);
  if (it == m_SellTimes.end()) {
    // Only a row that was never loaded has no default window.
    m_dwSellTime[0] = m_dwSellTime[1] = 0;
    return;
  }
  m_dwSellTime[0] = it->second.first;
  m_dwSellTime[1] = it->second.second;
}

bool CVLMCommon_Table_ShangChengMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/shangcheng.txt";
  // The row loader has already reported what was wrong; this adds the manager's place and the call
  // stack.
  if (!CVLMCommon_Table_ShangCheng::Init(path.c_str(), *this)) {
    TraceAt("CVLMCommon_Table_ShangChengMgr::Init", __FILE__, __LINE__);
    return false;
  }
  return true;
}

void CVLMCommon_Table_ShangChengMgr::SetSellTime(uint32_t dwGSID) {
  for (CVLMCommon_Table_ShangCheng& row : *this) row.SetSellTime(dwGSID);
}

bool CVLMCommon_Table_ShangChengMgr::CheckTable(uint32_t dwGSID) {
  SetSellTime(dwGSID);
  return true;
}

uint32_t CVLMCommon_Table_ShangChengMgr::GetPageItemCount(CVLMCommon_ShangCheng::PAGE_TYPE ePageType) const {
  uint32_t dwCount = 0;
  for (const CVLMCommon_Table_ShangCheng& row : *this) {
    if (row.m_ePageType == ePageType) ++dwCount;
  }
  return dwCount;
}

const CVLMCommon_Table_ShangCheng* CVLMCommon_Table_ShangChengMgr::GetDataByPageType(
    uint32_t dwCount, CVLMCommon_ShangCheng::PAGE_TYPE ePageType, uint32_t dwNow) const {
  uint32_t dwOpen = 0;
  for (const CVLMCommon_Table_ShangCheng& row : *this) {
    if (row.m_ePageType != ePageType) continue;
    // Both ends belong to the window: with (100, 200), the times 100 and 200 are on sale and 201
    // is not.
    if (row.m_dwSellTime[0] > dwNow || dwNow > row.m_dwSellTime[1]) continue;
    // Compared before counting, so dwCount is zero-based: with rows open, closed, open on the
    // page, dwCount 1 gives the third row.
    if (dwOpen == dwCount) return &row;
    ++dwOpen;
  }
  return nullptr;
}

// Goes through the rows in file order without looking at page or window, so the row found need not
// be on sale.
const CVLMCommon_Table_ShangCheng* CVLMCommon_Table_ShangChengMgr::GetDataByItemTypeID(uint32_t dwItemTypeID) const {
  for (const CVLMCommon_Table_ShangCheng& row : *this) {
    if (row.m_dwItemTypeID == dwItemTypeID) return &row;
  }
  return nullptr;
}

const CVLMCommon_Table_ShangCheng& CVLMCommon_Table_ShangChengMgr::GetData(uint32_t dwIndex) const {
  return (*this)[dwIndex];
}

bool CVLMCommon_Table_ShangChengMgr::CheckIndex(uint32_t dwIndex) const { return dwIndex < size(); }

void CVLMCommon_Table_ShangChengMgr::Quit() {}
