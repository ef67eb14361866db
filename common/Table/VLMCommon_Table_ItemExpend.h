#pragma once
// Expendable rows ("/common/item/expend.txt", sort 3). An expendable of sub-sort 38 names
// a contest entrant: its name cell is a format (Boost format syntax) of one argument, the
// entrant at position (type id % 100) - 1 of the settings table's 32 entrant names.
#include <cstdint>

#include "VLMCommon_Table_Item.h"

class CVLMCommon_TabelArena;

class CVLMCommon_Table_ItemExpend : public CVLMCommon_Table_Item {
public:
  static constexpr uint32_t msc_dwColumns = 28;
  static constexpr uint32_t msc_dwParamCountMax = 7;
  static constexpr uint8_t msc_bySubSortEntrant = 38;  // names built from the entrant list

  CVLMCommon_Table_ItemExpend();
  CVLMCommon_Table_ItemExpend(const CVLMCommon_Table_ItemExpend&) = default;
  CVLMCommon_Table_ItemExpend& operator=(const CVLMCommon_Table_ItemExpend&) = default;
  ~CVLMCommon_Table_ItemExpend() override;

  // Loads the expendable file into the item map. False after the first fault (reported);
  // rows stored before it stay.
  static bool Init(const wchar_t* pszPath, ITEM_MAP& mapItems, CVLMCommon_TabelArena& rows);

  // The name of a sub-sort 38 item: wstrFormat with the entrant at position
  // (type id % 100) - 1. A position outside the entrant list gives an empty entrant; a
  // format that is ill-formed or does not take exactly one argument is used as far as it
  // goes (missing arguments empty, extra ones dropped). Either case is logged as a warning.
  static std::wstring EntrantName(uint32_t dwTypeID, const std::wstring& wstrFormat);

  // Parameter i as an unsigned 32-bit value; 0 when i is out of range or the slot is empty
  // (a row not loaded from the file).
  uint32_t GetParam(uint32_t i) const;

  double m_dCD;                              // cooldown in seconds
  bool m_bFreeUse;                           // usable where the general use rule refuses
  uint32_t m_Params[msc_dwParamCountMax];    // 0 until loaded; meaning by sub-sort
};
