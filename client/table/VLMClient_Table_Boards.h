#pragma once
// The leaderboard, achievement and event tables under "table/client/": leaderboards
// ("BillBoard.txt"), achievements and titles ("ChengJiu.txt"), challenge rewards
// ("tiaozhan.txt"), the Mame board pictures ("MameMap.txt") and the names the lottery
// shows ("LotteryRobot.txt", which also grows while the game runs).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VLMClient_Table_RowMap.h"

class CVLMClient_Table_BillBoard {
public:
  static constexpr DWORD msc_dwColumns = 15;
  static constexpr DWORD msc_dwSettings = 11;
  typedef std::map<int, CVLMClient_Table_BillBoard*> ROWS;
  virtual ~CVLMClient_Table_BillBoard() {}
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nType = 0;  // the board type, the key of its ranking data
  std::wstring m_wstrName;
  int m_nValue3 = 0;
  int m_nTab = 0;  // the dialog's tab that lists the board
  std::vector<int> m_vecSettings;  // the eleven column settings, 0 no column
  int m_nColumnCount = 0;          // the non-zero settings
};

class CVLMClient_Table_BillBoardMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_BillBoard> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/BillBoard.txt";
  bool Init() { return CVLMClient_Table_BillBoard::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_BillBoard* Query(int nType) const { return VLMClient_Table::Find(m_mapRows, nType); }
};

class CVLMClient_Table_ChengJiu {
public:
  static constexpr DWORD msc_dwColumns = 12;
  virtual ~CVLMClient_Table_ChengJiu() {}

  int m_nID = 0;
  std::wstring m_wstrCondition;
  BYTE m_byCategory = 0;  // 0: no progress bar
  BYTE m_bySubKind = 0;
  std::string m_strIcon;
  int m_nGoal = 0;
  int m_nSource = 0;  // -1 one-time, else the hero counter of the progress
  int m_nShow = 0;    // 0: not shown by the dialog
  std::wstring m_wstrTitle;  // may hold "%s" for a player's name
  std::wstring m_wstrTitleColour;  // ARGB in hexadecimal digits
  std::wstring m_wstrTitleType;
};

class CVLMClient_Table_ChengJiuMgr {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/ChengJiu.txt";
  typedef std::pair<BYTE, std::wstring> CATEGORY;  // number, name

  CVLMClient_Table_ChengJiuMgr() {}
  virtual ~CVLMClient_Table_ChengJiuMgr() { Quit(); }
  CVLMClient_Table_ChengJiuMgr(const CVLMClient_Table_ChengJiuMgr&) = delete;
  CVLMClient_Table_ChengJiuMgr& operator=(const CVLMClient_Table_ChengJiuMgr&) = delete;

  bool Init();
  void Quit();
  // The first row of the id in file order, or null.
  const CVLMClient_Table_ChengJiu* Query(int nID) const;

  std::vector<CVLMClient_Table_ChengJiu*> m_vecRows;  // file order
  std::vector<CATEGORY> m_vecCategories;              // in order of first appearance
};

class CVLMClient_Table_ChallengeAwards {
public:
  static constexpr DWORD msc_dwColumns = 5;
  virtual ~CVLMClient_Table_ChallengeAwards() {}

  int m_nID = 0;
  WORD m_wValue2 = 0;
  WORD m_wValue3 = 0;
  BYTE m_byValue4 = 0;
  std::wstring m_wstrText;  // the tool tip of the reward slot
};

// Rows by position in the file.
class CVLMClient_Table_ChallengeAwardsMgr {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/tiaozhan.txt";
  CVLMClient_Table_ChallengeAwardsMgr() {}
  virtual ~CVLMClient_Table_ChallengeAwardsMgr() { Quit(); }
  CVLMClient_Table_ChallengeAwardsMgr(const CVLMClient_Table_ChallengeAwardsMgr&) = delete;
  CVLMClient_Table_ChallengeAwardsMgr& operator=(const CVLMClient_Table_ChallengeAwardsMgr&) = delete;

  bool Init();
  void Quit();
  // The row at a position, or null.
  const CVLMClient_Table_ChallengeAwards* Query(size_t nIndex) const {
    return nIndex < m_vecRows.size() ? m_vecRows[nIndex] : nullptr;
  }
  std::vector<CVLMClient_Table_ChallengeAwards*> m_vecRows;
};

class CVLMClient_Table_MameSlotRes {
public:
  static constexpr DWORD msc_dwColumns = 4;
  typedef std::map<BYTE, CVLMClient_Table_MameSlotRes*> ROWS;
  virtual ~CVLMClient_Table_MameSlotRes() {}
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  BYTE m_bySlot = 0;  // ids repeat every 256
  std::wstring m_wstrFile;
  float m_fX = 0.0f, m_fY = 0.0f;  // the slot on the board picture
};

class CVLMClient_Table_MameSlotResMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_MameSlotRes, BYTE> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/MameMap.txt";
  bool Init() { return CVLMClient_Table_MameSlotRes::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_MameSlotRes* Query(BYTE bySlot) const { return VLMClient_Table::Find(m_mapRows, bySlot); }
};

class CVLMClient_Table_Lottery {
public:
  static constexpr DWORD msc_dwColumns = 2;
  typedef std::map<std::wstring, CVLMClient_Table_Lottery*> ROWS;
  virtual ~CVLMClient_Table_Lottery() {}
  static bool Load(const wchar_t* pszPath, ROWS& rows);

  int m_nTypeID = 0;  // the look of the name
  std::wstring m_wstrName;
};

class CVLMClient_Table_LotteryMgr : public CVLMClient_Table_RowMap<CVLMClient_Table_Lottery, std::wstring> {
public:
  static constexpr const wchar_t* msc_pszPath = L"table/client/LotteryRobot.txt";
  static constexpr size_t msc_nMaxRobots = 200;

  bool Init() { return CVLMClient_Table_Lottery::Load(msc_pszPath, m_mapRows); }
  const CVLMClient_Table_Lottery* Query(const std::wstring& wstrName) const {
    return VLMClient_Table::Find(m_mapRows, wstrName);
  }
  // Stores a name (replacing a row of that name) while the list holds fewer than 200.
  void AddRobot(const std::wstring& wstrName, int nTypeID);
  // One entry drawn with the kernel's random source: an index from 0 to the count, both
  // included; the count (and an empty list) gives null.
  const CVLMClient_Table_Lottery* PickRandom() const;
  // The lottery window's flickering names: PickRandom.
  const CVLMClient_Table_Lottery* GetRandomRow() const { return PickRandom(); }
};
