#pragma once
// Private helpers of the item tables' loaders (the item kinds, suits, pills and grades):
// a reader over the cells of one row, the table error report with its trace block, the
// shared column block and the loading steps that every item kind follows.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "RXKernel_Log.h"
#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_TabelArena.h"
#include "VLMCommon_Table_Item.h"
#include "tzp_format.h"
#include "tzp_text.h"

namespace ItemTableLocal {

// Reads the cells of one row in order; a reader never reads past the row it was given.
class CRowReader {
public:
  CRowReader(const CVLMCommon_TabelCells& vecCells, size_t first, size_t count)
      : m_At(first < vecCells.size() ? &vecCells[first] : nullptr),
        m_End(first < vecCells.size() ? &vecCells[first] + std::min(count, vecCells.size() - first) : nullptr) {}
  // Over count cells of one row in an array.
  CRowReader(const CVLMCommon_TabelCell* pCells, size_t count) : m_At(pCells), m_End(pCells + count) {}

  // The next cell (an empty text past the row's end).
  const wchar_t* Cell() { return Next().c_str(); }
  std::wstring_view Text() { return Cell(); }
  // The 64-bit and 32-bit conversions; a single digit (most of the item files' cells) is
  // read here.
  int64_t I64() {
    const CVLMCommon_TabelCell cell = Next();
    const uint32_t digit = Digit(cell);
    return digit < 10 ? static_cast<int64_t>(digit) : cell.I64();
  }
  int32_t I32() {
    const CVLMCommon_TabelCell cell = Next();
    const uint32_t digit = Digit(cell);
    return digit < 10 ? static_cast<int32_t>(digit) : cell.I32();
  }
  double Real() { return Next().Real(); }
  uint32_t U32() { return static_cast<uint32_t>(I64()); }
  bool Flag() { return I64() != 0; }

private:
  CVLMCommon_TabelCell Next() { return m_At < m_End ? *m_At++ : CVLMCommon_TabelCell(L""); }
  // The value of a cell that is one digit alone, else 10 or more.
  static uint32_t Digit(const CVLMCommon_TabelCell& cell) {
    const wchar_t* const p = cell.c_str();
    const uint32_t digit = static_cast<uint32_t>(p[0]) - L'0';
    return digit < 10 && p[1] == L'\0' ? digit : 10u;
  }

  const CVLMCommon_TabelCell* m_At;
  const CVLMCommon_TabelCell* m_End;
};

// The item kinds' files are read a row at a time through the reader's cursor, which has
// the same cell readers.
typedef CVLMCommon_TabelCursor CKindRow;

// A report format that opens with the trace block takes the function, source file and line
// as its first three arguments.
inline bool HasTraceBlock(const wchar_t* pszFormat) {
  static const wchar_t kBlock[] = L"函数[%s]\n文件[%s %d行]\n";
  return std::wstring(pszFormat).compare(0, sizeof(kBlock) / sizeof(wchar_t) - 1, kBlock) == 0;
}

// The table error report of a table function; the arguments follow the message format
// (after the trace block's, which are supplied here). Arguments are plain numbers and
// wide C strings.
template <class... ARGS>
void Report(const char* pszFunction, const char* pszFile, int nLine, const wchar_t* pszFormat, ARGS... args) {
  if (HasTraceBlock(pszFormat)) {
    const std::wstring function = tzp::Utf8ToWide(pszFunction);
    const std::wstring file = tzp::Utf8ToWide(CVLMCommon::SourceName(pszFile));
    CVLMCommon::TableError(pszFunction, pszFile, nLine, pszFormat, function.c_str(), file.c_str(), nLine, args...);
  } else {
    CVLMCommon::TableError(pszFunction, pszFile, nLine, pszFormat, args...);
  }
}

#define ITEM_TABLE_REPORT(function, ...) ItemTableLocal::Report(function, __FILE__, __LINE__, __VA_ARGS__)

// Where a kind file keeps value C and the resource id.
enum SHARED_LAYOUT {
  LAYOUT_PLAIN,  // 2 resource id, 3 buy, 4 sell, ...
  LAYOUT_EQUIP,  // 2 resource id, 3 value C, 4 buy, 5 sell, ...
  LAYOUT_ZUOQI,  // 2 value C, 3 buy, 4 sell, ... (no resource id)
};

// Reads the shared block after the type id: name through the permission flags. A flag
// other than 0 or 1 is reported (as the kind's Init) and gives false.
inline bool ReadShared(CKindRow& r, CVLMCommon_Table_Item& row, SHARED_LAYOUT layout, const char* pszFunction,
                       const char* pszFile, int nLine) {
  row.m_wstrName = r.Text();
  if (layout == LAYOUT_ZUOQI) {
    row.m_dwValueC = r.U32();
  } else {
    row.m_dwResID = r.U32();
    if (layout == LAYOUT_EQUIP) row.m_dwValueC = r.U32();
  }
  row.m_dwBuyMoney = r.U32();
  row.m_dwSellMoney = r.U32();
  row.m_byClass = static_cast<uint8_t>(r.I32());
  row.m_wLevel = static_cast<uint16_t>(r.I32());
  for (uint32_t i = 0; i < CVLMCommon_Table_Item::ECD_MAX; ++i) {
    const int32_t value = r.I32();
    if (value != 0 && value != 1) {
      Report(pszFunction, pszFile, nLine,
             L"函数[%s]\n文件[%s %d行]\n CVLMCommon_Table_Item::ECD[%u]值[%d] 只能是[0,1]\n", i, value);
      return false;
    }
    row.m_bCD[i] = value == 1;
  }
  return true;
}

// How one kind file reports its faults; a null message is not reported.
struct KIND_INFO {
  const char* pszFunction;          // the kind's Init, as reports name it
  const char* pszFile;              // the kind's source file
  int nLine;                        // and the line of its Init, named by the reports
  uint32_t dwColumns;               // cells per row
  uint8_t bySort;                   // the sort every type id of the file must have
  const wchar_t* pszReadFail;       // the file cannot be read
  const wchar_t* pszWrongSort;      // argument: type id
  const wchar_t* pszDuplicate;      // argument: type id
  bool bCheckDuplicate;             // false: a repeated id replaces the earlier row
  const wchar_t* pszWrongSortLine;  // instead of a report: "<type id><this>" on the console
};

// The loading steps of every item kind: read the file, then per row check the sort and
// the id against the shared map, make the kind's row in the manager's row arena, store it
// and let fill read the rest of the row (fill reports its own faults). Rows stored before a
// fault stay.
template <class ROW, class FILL>
bool LoadKind(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows, const KIND_INFO& info,
              FILL fill) {
  // The rows are read straight from the file's units: no list of the file's cells is kept.
  bool stopped = false;  // by a row's fault, reported where it was found
  const bool read = CVLMCommon::LoadTabelCursor(pszPath, info.dwColumns, true, [&](CKindRow& r) {
    const uint32_t dwTypeID = r.U32();
    stopped = true;
    if (CVLMCommon_Item::Sort(dwTypeID) != info.bySort) {
      if (info.pszWrongSort) Report(info.pszFunction, info.pszFile, info.nLine, info.pszWrongSort, dwTypeID);
      if (info.pszWrongSortLine) CRXKernel_Log::Printf(7, std::to_wstring(dwTypeID) + info.pszWrongSortLine + L"\n");
      return false;
    }
    ITEM_MAP::iterator found = mapItems.find(dwTypeID);
    if (found != mapItems.end() && info.bCheckDuplicate) {
      if (info.pszDuplicate) Report(info.pszFunction, info.pszFile, info.nLine, info.pszDuplicate, dwTypeID);
      return false;
    }
    ROW* pRow = rows.New<ROW>();
    if (!pRow) {
      Report(info.pszFunction, info.pszFile, info.nLine, L"%S: no memory for the row of %u\n", info.pszFunction,
             dwTypeID);
      return false;
    }
    if (found != mapItems.end()) {
      // The later row replaces the earlier one, which is destroyed here (its room stays
      // taken until the arena is cleared).
      if (info.pszDuplicate) Report(info.pszFunction, info.pszFile, info.nLine, info.pszDuplicate, dwTypeID);
      CVLMCommon_TabelArena::Destroy(found->second);
      found->second = pRow;
    } else {
      mapItems[dwTypeID] = pRow;
    }
    pRow->m_dwTypeID = dwTypeID;
    if (!fill(r, *pRow)) return false;
    stopped = false;
    return true;
  });
  if (!read && !stopped && info.pszReadFail) Report(info.pszFunction, info.pszFile, info.nLine, info.pszReadFail);
  return read;
}

}  // namespace ItemTableLocal
