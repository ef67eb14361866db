#pragma once
// The hero's rankings (a member of the hero): the rows of the boards that the leaderboard
// window downloads as ranking files from the game web server into "billboard/", parsed here
// by each board's token rule, the hero's own place on each board, the equipment ids of the
// equipment board (16), and the server's own list of board 13 (G2C 661, kept as it came).
// Window thread only.
#include <windows.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CVLMClient_BillBoard {
public:
  typedef std::vector<std::wstring> ROW;
  typedef std::vector<ROW> ROWS;
  // One record of the server's list (G2C 661), 40 bytes as the message carries it.
#pragma pack(push, 1)
  struct CServerRank {
    DWORD dwTypeID;     // the player's creature type (its class in the sub-sort)
    DWORD dwLevel;
    DWORD dwValue1;     // the first number shown
    DWORD dwValue2;     // the second number shown
    WCHAR szName[12];   // the name, cut to leave its terminator
  };
#pragma pack(pop)
  static_assert(sizeof(CServerRank) == 40, "a server ranking record is 40 bytes");
  static constexpr BYTE msc_byNotRanked = 255;
  static constexpr DWORD msc_dwFirstBoard = 10;
  static constexpr DWORD msc_dwLastBoard = 22;
  static constexpr DWORD msc_dwServerBoard = 13;

  CVLMClient_BillBoard();
  virtual ~CVLMClient_BillBoard() {}

  // Parses the downloaded file of a board: a file that cannot be opened, or a board without
  // its row of BillBoard.txt, changes nothing; otherwise the board's rows are replaced.
  void LoadRanking(DWORD dwType);
  // The same from the file's bytes (UTF-8), with the hero's name (the parse itself).
  void ParseRanking(DWORD dwType, const std::string& bytes, const std::wstring& strHero, DWORD dwColumns);
  // G2C 661: the records that arrived whole replace the list; the window shows board 13.
  void SetServerRanking(const CServerRank* pRecords, size_t count);

  // The i-th equipment id of board 16, or null past the end.
  const DWORD* GetEquipID(BYTE i) const { return i < m_vecEquipIDs.size() ? &m_vecEquipIDs[i] : nullptr; }
  // The rows of a board, null when it has none.
  const ROWS* GetRows(DWORD dwType) const;
  // The hero's place on a board: 0 unknown, 255 not in the last loaded file.
  BYTE GetOwnRank(DWORD dwType) const;

  std::map<DWORD, ROWS> m_mapRows;
  std::vector<CServerRank> m_vecServerRanking;
  std::vector<DWORD> m_vecEquipIDs;
  std::map<DWORD, BYTE> m_mapOwnRank;
  // The floor numbers that the tower board (18) lists, one per row.
  std::vector<DWORD> m_vecFloors;

  // The download paths of boards 20, 21 and 22, which the client keeps as settings (empty
  // until set: those boards are then not fetched).
  // The board's web path and local file (the free functions below, under the state's name).
  static std::string GetBillBoardPath(DWORD dwType);
  static std::wstring GetBillBoardFile(DWORD dwType);
  static std::string ms_strWorldCupPath;
  static std::string ms_strShuangLongPath;
  static std::string ms_strShuangLongLastPath;
};

// The HTTP path of a board on the game web server (empty for board 13 and unknown boards).
std::string GetBillBoardPath(DWORD dwType);
// The local file of a board: "billboard/<login server id>_" and the board's suffix (the bare
// prefix for board 13 and unknown boards).
std::wstring GetBillBoardFile(DWORD dwType);
