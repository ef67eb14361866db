#pragma once
// The mall table: the goods of the shop paid in the real-money currency, in file order.
// Each row keeps one sale window per game server; SetSellTime with the server's id (GSID)
// chooses the window in force, and only rows whose window holds the current time are on
// sale. Until SetSellTime runs every row's window is (0, 0).
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CVLMCommon_ShangCheng {
public:
  // The mall's pages, 0 to 4 (the mall window's five tabs).
  enum PAGE_TYPE : int32_t {
    PAGE_TYPE_MAX = 5,
  };
};

class CVLMCommon_Table_ShangCheng {
public:
  static constexpr uint32_t msc_dwColumns = 27;
  static constexpr uint32_t msc_SelltimeServerCount = 4;  // per-server windows a row can hold
  static constexpr uint32_t msc_dwPriceCount = 7;         // alternative prices
  static constexpr int32_t msc_nGoodsTypeMax = 4;
  static constexpr int32_t msc_nGoodsTypeDiscount = 2;

  CVLMCommon_Table_ShangCheng();

  // Appends the rows of the file to vecRows. False on a read failure, a bind flag other
  // than 0 or 1, a GSID named twice in a row, a goods type outside 0-4 or a page type
  // outside 0-4 (each reported with the table error report); rows appended before the
  // fault stay.
  static bool Init(const wchar_t* pszPath, std::vector<CVLMCommon_Table_ShangCheng>& vecRows);

  // True for goods type 2; otherwise true when byPriceIndex is below 7 and that price
  // differs from the normal price.
  bool IsDiscount(uint8_t byPriceIndex) const;
  // Puts the window of that game server in force, or the default window (GSID 0) when
  // the row has none for it.
  void SetSellTime(uint32_t dwGSID);

  uint32_t m_dwItemTypeID;
  bool m_bBind;                                                   // the bought item is bound
  uint32_t m_dwPrice;                                             // normal price
  uint32_t m_dwPrices[msc_dwPriceCount];                          // price under active price index 0 to 6
  uint32_t m_dwSellTime[2];                                       // begin and end of the window in force
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> m_SellTimes;  // GSID to (begin, end); 0 is the default
  int32_t m_nGoodsType;                                           // goods label 0-4; 2 marks a discounted entry
  CVLMCommon_ShangCheng::PAGE_TYPE m_ePageType;
  std::wstring m_wstrName;
  uint32_t m_dwIndex;  // position in the table
  uint32_t m_dwReserved;
  uint32_t m_dwReserveds[msc_dwPriceCount];
};

class CVLMCommon_Table_ShangChengMgr : public std::vector<CVLMCommon_Table_ShangCheng> {
public:
  // Loads "/common/shangcheng.txt" under the table folder; see the row's Init.
  bool Init();
  // SetSellTime of every row.
  void SetSellTime(uint32_t dwGSID);
  // Selects the game server's windows and returns true.
  bool CheckTable(uint32_t dwGSID);
  // Rows of the page, whatever their windows.
  uint32_t GetPageItemCount(CVLMCommon_ShangCheng::PAGE_TYPE ePageType) const;
  // The dwCount-th (from 0) row of the page whose window in force holds dwNow, in index
  // order; null when there are not that many.
  const CVLMCommon_Table_ShangCheng* GetDataByPageType(uint32_t dwCount, CVLMCommon_ShangCheng::PAGE_TYPE ePageType,
                                                       uint32_t dwNow) const;
  // The first row that sells the item type, or null.
  const CVLMCommon_Table_ShangCheng* GetDataByItemTypeID(uint32_t dwItemTypeID) const;
  // The row at the index; the index must pass CheckIndex.
  const CVLMCommon_Table_ShangCheng& GetData(uint32_t dwIndex) const;
  bool CheckIndex(uint32_t dwIndex) const;
  // Keeps the rows: they go with the manager.
  void Quit();
};
