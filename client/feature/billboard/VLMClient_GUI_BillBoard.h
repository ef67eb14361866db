#pragma once
// The leaderboard window (6400, "gui/script/BillBoard.lua"): the boards of the hero's
// rankings (VLMClient_BillBoard.h) by tab, each downloaded anew from the game web server
// whenever it is opened or switched to, laid out page by page in list 3 (boards 12, 13 and
// 14 to 18) or list 4 (boards 21 and 22), with the hero's own place above. Opened by the
// radar's leaderboard button (Toggle), by the flower windows on board 15 and by the server's
// list of board 13. Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CRXGUI_Container;
class CRXGUI_Rich;

class CVLMClient_GUI_BillBoard : public CRXGUI_Dialog {
public:
  enum : WORD {
    C_CLOSE = 0,
    C_OWN_RANK = 2,
    C_LIST_MAIN = 3,
    C_LIST_FINAL = 4,
    C_NEXT = 5,
    C_PREV = 6,
    C_FINAL_FRAME = 7,
    C_PAGE_TEXT = 8,
    C_SUB_LAST = 102,
    C_SUB_CUR = 103,
    C_TAB_FIRST = 201,
    C_TAB_LAST = 207,
    C_HEADER_FIRST = 301,
    C_HEADER_LAST = 308,
    C_ROW_BOX = 1000,
    C_ROW_RADIO = 1100,
    C_ROW_BACK = 1200,
    C_CELL = 2000,
    // Digit images of the top rows' last column: 16 a row, apart from the text cells.
    C_DIGIT = 5000,
  };
  static constexpr DWORD msc_dwDigitsPerRow = 16;

  CVLMClient_GUI_BillBoard();
  ~CVLMClient_GUI_BillBoard() override {}

  void SetBoardType(DWORD dwBoard);
  void Refresh(DWORD dwBoard);
  void Init();
  // 0 when the server does not allow the board; else hides a shown window or opens it.
  int Toggle();
  // Opens the window on a board as the flower windows do (shown, its tab checked, switched,
  // and its file fetched anew).
  void OpenBoard(DWORD dwBoard);
  void FillRanking(DWORD dwBoard);
  void FillServerList();
  // A board-13 cell's markup: the number when the text is empty, else the text (escaped).
  std::wstring AddCell(const std::wstring& strText, DWORD dwNumber, DWORD dwIndex);
  DWORD GetRowsPerPage() const;
  static const wchar_t* GetRankColour(DWORD dwIndex);
  static const wchar_t* GetRankColor(DWORD dwIndex) { return GetRankColour(dwIndex); }
  // The pages a board of so many rows takes (at least 1).
  DWORD PagesFor(DWORD dwBoard, size_t rows) const;
  int IsShow() const { return m_bShow; }

  void Show(int show) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwSubTab;
  DWORD m_dwTab;
  DWORD m_dwGroup;
  DWORD m_dwSelectedRow;
  DWORD m_dwPage;
  DWORD m_dwPages;
  DWORD m_dwBoard;
  DWORD m_dwLoaded;
  // What the window last wrote: the own-rank line, the page text and each text cell's markup
  // by its id (the lists' content, for the tests).
  std::wstring m_strOwnLine;
  std::wstring m_strPageText;
  std::map<WORD, std::wstring> m_mapCells;

private:
  void WritePageText();
  void ShowPage();
  CRXGUI_Rich* VisibleList();
  void FillRow(CRXGUI_Container* box, DWORD dwBoard, DWORD j, DWORD dwTop, const std::wstring* pCells,
               size_t nCells, DWORD& k);
  void RowMenu(DWORD row);
};
