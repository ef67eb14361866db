// The leaderboard window: tabs, download, lists, pages and the row menu.
#include "VLMClient_GUI_BillBoard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_BillBoard.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_GMNames.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Animal.h"
#include "tzp_file.h"

namespace {

// Row backgrounds, selection frames and digits are all cut from this one picture, so the
// rectangles in FillRow are pixel positions within it.
constexpr char kBBPicture[] = "gui/image/billboard.tga";

// Maps a board to its control ids. OnCommand and RowMenu hold the reverse mapping in their
// switches, so a changed tab must be changed there too.
struct BBTab {
  DWORD dwBoard;
  WORD wTab;
  WORD wHeader;
};
// Boards 12 and 14 to 18 of list 3, with their tab and header.
const BBTab kBBTabs[] = {{12, 207, 308}, {14, 203, 303}, {15, 204, 304},
                         {16, 202, 302}, {17, 201, 301}, {18, 205, 305}};
// Null for boards 13, 21 and 22, which SetBoardType lays out separately.
const BBTab* BBTabOf(DWORD dwBoard) {
  for (const BBTab& t : kBBTabs)
    if (t.dwBoard == dwBoard) return &t;
  return nullptr;
}

CVLMClient_BillBoard* BBState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_BillBoard : nullptr; }

// The top rows (medal backgrounds) of a board.
DWORD BBTopRows(DWORD dwBoard) {
  // The rows counted here are laid out 55 high instead of 26 and get the dark text colour in some
  // columns.
  if (dwBoard == 21) return 0;
  if (dwBoard == 22) return 2;
  if (dwBoard == CVLMClient_BillBoard::msc_dwServerBoard) return 0;
  return 3;
}

std::wstring BBText(DWORD dwID) {
  const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwID));
  return row != nullptr ? row->m_wstrText : std::wstring();
}

bool BBAllDigits(const std::wstring& text) {
  // The length limit matches the block of control ids each row has for its digits; a longer number
  // would run into the next row's ids, so it is drawn as text instead.
  if (text.empty() || text.size() > CVLMClient_GUI_BillBoard::msc_dwDigitsPerRow) return false;
  for (wchar_t c : text)
    if (c < L'0' || c > L'9') return false;
  return true;
}

DWORD BBColour(DWORD dwBoard, size_t column, bool top) {
  if (dwBoard == 22) {
    if (column == 0) return 0xffffffff;
    if (column == 3) return 0xffd5b996;
    return top ? 0xff000000 : 0xffd5b996;
  }
  if (column == 0) return 0xffd5b996;
  if (column == 1) return 0xffffffff;
  return top ? 0xff000000 : 0xffd5b996;
}

void BBPush(CRXGUI_Container* box, CRXGUI_Control* control) {
  // A control the box refuses has no other holder and is deleted here, so callers finish setting
  // it up first and do not touch it afterwards.
  if (!box->Push(control)) RX_DELETE(control);
}

}  // namespace

// m_dwLoaded starts at 1 so that Draw requests nothing until Init, Toggle, OpenBoard or a tab
// choice sets it to 0.
CVLMClient_GUI_BillBoard::CVLMClient_GUI_BillBoard()
    : m_dwSubTab(0),
      m_dwTab(0),
      m_dwGroup(0),
      m_dwSelectedRow(0),
      m_dwPage(0),
      m_dwPages(0),
      m_dwBoard(0),
      m_dwLoaded(1) {}

void CVLMClient_GUI_BillBoard::Show(int show) { CRXGUI_Dialog::Show(show); }

// Hides every list, header and sub-tab first and then shows those of the board, so nothing of the
// previous board stays visible. It leaves m_dwBoard alone: Refresh sets that, and is called after
// this because the visible list decides what ShowPage clips.
void CVLMClient_GUI_BillBoard::SetBoardType(DWORD dwBoard) {
  for (WORD id : {C_SUB_LAST, C_SUB_CUR, C_LIST_MAIN, C_LIST_FINAL, C_FINAL_FRAME})
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
  for (WORD id = C_HEADER_FIRST; id <= C_HEADER_LAST; ++id)
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
  if (const BBTab* tab = BBTabOf(dwBoard)) {
    if (CRXGUI_Control* c = Query(tab->wHeader)) c->Show(1);
    if (CRXGUI_Control* c = Query(C_LIST_MAIN)) c->Show(1);
    m_dwTab = tab->wTab;
  } else if (dwBoard == 21 || dwBoard == 22) {
    // Boards 21 and 22 share tab 206 and the final list and differ in their header; the sub-tabs
    // switch between them.
    if (CRXGUI_Control* c = Query(dwBoard == 21 ? 307 : 306)) c->Show(1);
    m_dwTab = 206;
    for (WORD id : {C_SUB_LAST, C_SUB_CUR, C_LIST_FINAL, C_FINAL_FRAME})
      if (CRXGUI_Control* c = Query(id)) c->Show(1);
  } else if (dwBoard == CVLMClient_BillBoard::msc_dwServerBoard) {
    // The server's list has no header of its own; it is laid out in list 3.
    if (CRXGUI_Control* c = Query(C_LIST_MAIN)) c->Show(1);
  }
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_PAGE_TEXT))) text->SetXML(L"<Root></Root>", 0, 1, 0);
}

void CVLMClient_GUI_BillBoard::Refresh(DWORD dwBoard) {
  const CVLMClient_Table_BillBoard* row = g_Global.m_TableBillBoardMgr.Query(static_cast<int>(dwBoard));
  // A board whose table row belongs to another group is ignored, and m_dwBoard, which Draw uses
  // for its download, keeps its old value.
  if (row == nullptr || static_cast<DWORD>(row->m_nTab) != m_dwGroup) return;
  if (dwBoard != m_dwBoard) {
    // Clears the previous board's own-rank line. This matters for board 13, since FillServerList
    // does not write that line, whereas FillRanking does.
    if (dwBoard != 16)
      if (auto* own = dynamic_cast<CRXGUI_Cooking*>(Query(C_OWN_RANK))) {
        own->SetXML(L"<Root></Root>", 0, 1, 0);
        m_strOwnLine.clear();
      }
    m_dwBoard = dwBoard;
  }
  m_dwPage = 0;
  if (g_Global.m_pHero == nullptr) return;
  if (dwBoard == CVLMClient_BillBoard::msc_dwServerBoard)
    FillServerList();
  else
    FillRanking(dwBoard);
  Show(1);
}

// Ties the radio buttons to their variables before choosing the starting tabs. Buttons that share
// a variable form one group, and the variable holds the id of the chosen button.
void CVLMClient_GUI_BillBoard::Init() {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (auto* r = dynamic_cast<CRXGUI_RadioButton*>(Query(C_SUB_LAST))) {
    r->SetPin(&m_dwSubTab);
    r->SetText(L"上届", 4, 0xffffffff, gui.m_strFont, 12, 70);
  }
  if (auto* r = dynamic_cast<CRXGUI_RadioButton*>(Query(C_SUB_CUR))) {
    r->SetPin(&m_dwSubTab);
    r->SetText(L"本届", 4, 0xffffffff, gui.m_strFont, 12, 70);
  }
  for (WORD id = C_TAB_FIRST; id <= C_TAB_LAST; ++id)
    if (auto* r = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) r->SetPin(&m_dwTab);
  m_dwTab = C_TAB_FIRST;
  m_dwSubTab = C_SUB_LAST;
  // The set-up selects board 17 and leaves the window as it was (hidden after creation).
  const int shown = m_bShow;
  SetBoardType(17);
  Refresh(17);
  Show(shown);
  // Draw does nothing while the window is hidden, so the first download waits until it is shown.
  m_dwLoaded = 0;
}

// Returns 0 when the server feature is off and 1 when the window was opened or closed. Board 13
// has no download path, so its list is asked for by message each time the window opens; the other
// boards are fetched by Draw.
int CVLMClient_GUI_BillBoard::Toggle() {
  if (!g_Global.CheckServerFeature(1)) return 0;
  if (m_bShow != 0) {
    Show(0);
    return 1;
  }
  if (m_dwBoard == CVLMClient_BillBoard::msc_dwServerBoard) {
    CVLMCommon_Msg_C2G_BillBoardListQuery query;
    g_Global.Send(&query);
  }
  Show(1);
  m_dwLoaded = 0;
  return 1;
}

void CVLMClient_GUI_BillBoard::OpenBoard(DWORD dwBoard) {
  Show(1);
  if (const BBTab* tab = BBTabOf(dwBoard)) m_dwTab = tab->wTab;
  SetBoardType(dwBoard);
  // Rows already held are shown at once, and Draw replaces them when the new file has arrived.
  Refresh(dwBoard);
  m_dwLoaded = 0;
}

// The first page holds fewer rows because its top rows are taller. With the heights and gaps from
// FillRanking, board 17 gives 3*55 + 5*26 + 8*3 = 319 on page one and 11*26 + 11*3 = 319 on later
// pages, so every page has the same height. For board 22 both sums are 261.
DWORD CVLMClient_GUI_BillBoard::GetRowsPerPage() const {
  if (m_dwBoard == 21) return 9;
  if (m_dwBoard == 22) return m_dwPage == 0 ? 7 : 9;
  return m_dwPage == 0 ? 8 : 11;
}

// The index counts from 0, so places 1 to 3 get the first colour, 4 to 10 the second and the rest
// white.
const wchar_t* CVLMClient_GUI_BillBoard::GetRankColour(DWORD dwIndex) {
  if (dwIndex <= 2) return L"ffff9600";
  if (dwIndex <= 9) return L"ff00ff00";
  return L"ffffffff";
}

// Rounds up the rows left after page one. Board 17 with 20 rows leaves 12, and (12 + 10) / 11 = 2
// more pages make 3. The early return gives an empty board one page and keeps rows - first from
// wrapping below zero. The counts must agree with GetRowsPerPage.
DWORD CVLMClient_GUI_BillBoard::PagesFor(DWORD dwBoard, size_t rows) const {
  const size_t first = dwBoard == 21 ? 9 : dwBoard == 22 ? 7 : 8;
  const size_t later = dwBoard == 21 || dwBoard == 22 ? 9 : 11;
  if (rows <= first) return 1;
  return static_cast<DWORD>(1 + (rows - first + later - 1) / later);
}

void CVLMClient_GUI_BillBoard::WritePageText() {
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_PAGE_TEXT));
  if (text == nullptr) return;
  // m_dwPage counts from 0 but is shown from 1, so the first of three pages reads "1/3".
  const std::wstring markup = L"<Root><div Algin = Center><char>" + std::to_wstring(m_dwPage + 1) + L"/" +
                              std::to_wstring(m_dwPages) + L"</char></div></Root>";
  m_strPageText = markup;
  text->SetXML(markup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, 512, 128);
}

// Relies on SetBoardType having shown one list and hidden the other; the final list is the
// fallback and the result may be null.
CRXGUI_Rich* CVLMClient_GUI_BillBoard::VisibleList() {
  auto* main = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST_MAIN));
  if (main != nullptr && main->m_bShow != 0) return main;
  return dynamic_cast<CRXGUI_Rich*>(Query(C_LIST_FINAL));
}

// All rows are laid out at once, and paging just moves the clip down by whole list heights: with a
// height of 319, page index 2 starts at 638. The list's own height stands in when the scroll bar
// reports 0.
void CVLMClient_GUI_BillBoard::ShowPage() {
  CRXGUI_Rich* list = VisibleList();
  if (list != nullptr) {
    DWORD height = list->m_ScrollBar.Height();
    if (height == 0) height = list->Height();
    list->m_Cooking.SetClip(0, static_cast<int>(m_dwPage * height), list->m_Cooking.m_dwWidth, height);
  }
  WritePageText();
}

// Fills one row's box with a background, a selection radio and its cells, placed from the box's
// own position. k runs on across all rows of a list, so each text cell gets its own control id.
// Cells missing from pCells are drawn empty.
void CVLMClient_GUI_BillBoard::FillRow(CRXGUI_Container* box, DWORD dwBoard, DWORD j, DWORD dwTop,
                                       const std::wstring* pCells, size_t nCells, DWORD& k) {
  const CVLMClient_Table_BillBoard* desc = g_Global.m_TableBillBoardMgr.Query(static_cast<int>(dwBoard));
  if (box == nullptr || desc == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  const bool top = j < dwTop;
  const int bx = box->m_nX, by = box->m_nY;
  // The background.
  RECT back{348, 682, 847, 707};
  // The first three backgrounds lie 58 pixels apart in the picture, so row 1 takes 566 to 620.
  if (dwTop == 3 && j < 3) back = RECT{348, static_cast<LONG>(508 + 58 * j), 847, static_cast<LONG>(562 + 58 * j)};
  if (dwBoard == 22 && j < 2) back = RECT{348, 711, 847, 765};
  CRXGUI_Image* image = CRXGUI_Image::NewImage();
  // Both edges of the rectangle belong to the picture part, hence the + 1: 562 - 508 + 1 = 55 and
  // 707 - 682 + 1 = 26, the two box heights.
  image->Create(kBBPicture, static_cast<DWORD>(back.right - back.left + 1), static_cast<DWORD>(back.bottom - back.top + 1),
                static_cast<WORD>(C_ROW_BACK + j), m_dwWnd);
  image->SetSub(&back, 0);
  image->SetPos(bx, by);
  image->Show(1);
  BBPush(box, image);
  // The selection radio.
  CRXGUI_RadioButton* radio = CRXGUI_RadioButton::NewRadioButton();
  radio->Create(kBBPicture, static_cast<WORD>(C_ROW_RADIO + j), m_dwWnd);
  RECT frames = top ? RECT{522, 782, 1019, 993} : RECT{522, 839, 1019, 934};
  radio->SetSub(&frames, 0);
  RECT empty{0, 0, 0, 0};
  // Frames 0 and 1 are emptied after SetSub has filled them, leaving frame 2 as the one with a
  // picture, so the background shows through in the other states.
  radio->SetOneSub(0, &empty);
  radio->SetOneSub(1, &empty);
  RECT checked = top ? RECT{522, 782, 1019, 834} : RECT{522, 839, 1019, 862};
  radio->SetOneSub(2, &checked);
  radio->SetPos(bx + 1, by + 1);
  radio->SetPin(&m_dwSelectedRow);
  radio->Show(1);
  BBPush(box, radio);
  // The cells.
  int x = 0;
  size_t column = 0;
  const bool medals = dwBoard != 21 && dwBoard != 22 && dwBoard != CVLMClient_BillBoard::msc_dwServerBoard;
  // Limits the picture digits to the last column of top rows; values that are not plain digits
  // fall through to a text cell.
  const bool digits = top && dwBoard != 12 && dwBoard != 18 && dwBoard != 21 && dwBoard != 22;
  const size_t columns = static_cast<size_t>(desc->m_nColumnCount);
  for (int w : desc->m_vecSettings) {
    // A zero width marks an unused column. It is skipped without using up a cell, so column counts
    // the drawn ones.
    if (w == 0) continue;
    const std::wstring text = column < nCells ? pCells[column] : std::wstring();
    if (medals && j < 3 && column == 0) {
      // The medal background fills the place.
    } else if (digits && column + 1 == columns && BBAllDigits(text)) {
      // Centres the number with 16 pixels a digit: "1234" in a column of 100 starts at (100 - 64)
      // / 2 = 18.
      int start = (w - 16 * static_cast<int>(text.size())) / 2;
      for (size_t i = 0; i < text.size(); ++i) {
        const LONG d = text[i] - L'0';
        CRXGUI_Image* digit = CRXGUI_Image::NewImage();
        digit->Create(kBBPicture, 16, 22, static_cast<WORD>(C_DIGIT + j * msc_dwDigitsPerRow + i), m_dwWnd);
        // The digits stand side by side from 0 at x 782, so 3 is cut from 830 to 845.
        RECT cell{782 + 16 * d, 339, 797 + 16 * d, 360};
        digit->SetSub(&cell, 0);
        digit->SetPos(bx + x + start, by + 16);
        digit->Show(1);
        BBPush(box, digit);
        start += 16;
      }
    } else {
      CRXGUI_Cooking* cell = CRXGUI_Cooking::NewCooking();
      cell->Create(static_cast<WORD>(C_CELL + k), m_dwWnd);
      ++k;
      cell->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(9), BBColour(dwBoard, column, top),
                       static_cast<DWORD>(w));
      // Names and texts of the ranking files are outside text: escaped.
      const std::wstring markup = std::wstring(L"<Root><div Algin = Center><br Gap = ") + (top ? L"17" : L"2") +
                                  L"/><char>" + vlm_markup::MarkupText(text) + L"</char></div></Root>";
      // k has already moved on, so k - 1 is the id this cell was created with.
      m_mapCells[static_cast<WORD>(C_CELL + k - 1)] = markup;
      cell->SetXML(markup.c_str(), 0, 1, 0);
      cell->SetClip(0, 0, 512, 512);
      cell->SetPos(bx + x, by);
      cell->Show(1);
      BBPush(box, cell);
    }
    // Advances for the medal column too, although nothing is drawn there, so the later columns
    // keep their place.
    x += w;
    ++column;
  }
}

// Writes the own-rank line, then rebuilds the list from the parsed rows and goes back to the first
// page. It runs from Refresh with the rows at hand and again from Draw after a download.
void CVLMClient_GUI_BillBoard::FillRanking(DWORD dwBoard) {
  CVLMClient_BillBoard* state = BBState();
  if (state == nullptr) return;
  // The own-rank line.
  if (auto* own = dynamic_cast<CRXGUI_Cooking*>(Query(C_OWN_RANK))) {
    const BYTE rank = state->GetOwnRank(dwBoard);
    std::wstring line;
    // Place 0 means the board was never loaded and leaves the line empty; 255 picks the not-ranked
    // text, and 1 to 254 are real places.
    if (rank != 0) {
      const bool ranked = rank != CVLMClient_BillBoard::msc_byNotRanked;
      // No null check is needed: BBState returned a state, which is part of the hero.
      CVLMClient_Hero* hero = g_Global.m_pHero;
      if (dwBoard == 16) {
        CVLMClient_TextFormat f(BBText(ranked ? 1565 : 1566));
        // The hero's own value fills the first placeholder and the place the second, which is
        // given just for the ranked text.
        f % static_cast<uint32_t>(hero->GetEquipGrade(0));
        if (ranked) f % static_cast<uint32_t>(rank);
        line = f.Str();
      } else if (dwBoard == 17) {
        CVLMClient_TextFormat f(BBText(ranked ? 1563 : 1564));
        f % static_cast<uint32_t>(hero->CalcFightPower());
        if (ranked) f % static_cast<uint32_t>(rank);
        line = f.Str();
      } else if (ranked) {
        line = (CVLMClient_TextFormat(BBText(1561)) % static_cast<uint32_t>(rank)).Str();
      } else {
        line = BBText(1562);
      }
    }
    const std::wstring markup =
        line.empty() ? std::wstring(L"<Root></Root>")
                     : L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(line) +
                           L"</char></div></Root>";
    m_strOwnLine = line;
    own->SetXML(markup.c_str(), 0, 1, 0);
    own->SetClip(0, 0, 512, 512);
  }
  const CVLMClient_BillBoard::ROWS* rows = state->GetRows(dwBoard);
  if (rows == nullptr) return;
  auto* list = dynamic_cast<CRXGUI_Rich*>(Query(dwBoard == 21 || dwBoard == 22 ? C_LIST_FINAL : C_LIST_MAIN));
  const DWORD top = BBTopRows(dwBoard);
  m_dwPage = 0;
  m_dwPages = PagesFor(dwBoard, rows->size());
  WritePageText();
  if (list == nullptr) return;
  std::wstring body;
  for (DWORD j = 0; j < rows->size(); ++j)
    body += L"<control Type = container DestWidth = 500 DestHeight = " + std::wstring(j < top ? L"55" : L"26") +
            L" ID = " + std::to_wstring(C_ROW_BOX + j) + L"/><br Gap = 3/>";
  // The boxes are created by this markup, so it has to be set before the loop below can find them
  // by id.
  list->SetXML((L"<Root><div Algin = Left>" + body + L"</div></Root>").c_str(), 0, 0);
  m_mapCells.clear();
  // Selects the first row, as the radios pinned to this variable are identified by their control
  // id.
  m_dwSelectedRow = C_ROW_RADIO;
  if (g_Global.m_TableBillBoardMgr.Query(static_cast<int>(dwBoard)) == nullptr) return;
  DWORD k = 0;
  for (DWORD j = 0; j < rows->size(); ++j) {
    auto* box = dynamic_cast<CRXGUI_Container*>(list->m_Cooking.Query(static_cast<WORD>(C_ROW_BOX + j)));
    const CVLMClient_BillBoard::ROW& row = (*rows)[j];
    FillRow(box, dwBoard, j, top, row.data(), row.size(), k);
  }
  ShowPage();
}

// An empty strText means the cell shows dwNumber. Text is put in a CDATA section because names
// come from outside, while a number needs no escaping.
std::wstring CVLMClient_GUI_BillBoard::AddCell(const std::wstring& strText, DWORD dwNumber, DWORD dwIndex) {
  const std::wstring colour = GetRankColour(dwIndex);
  if (strText.empty())
    return L"<Root><div Algin = Center><char Color = " + colour + L">" + std::to_wstring(dwNumber) +
           L"</char></div></Root>";
  const std::wstring open = L"<char Color = " + colour + L">";
  return L"<Root><div Algin = Center>" + open + L"<![CDATA[" + vlm_markup::CDataText(strText, open.c_str()) +
         L"]]></char></div></Root>";
}

// Lays out board 13 from the server's records instead of a file. Its rows have no background,
// radio or tall form, and their colours come from the markup AddCell builds.
void CVLMClient_GUI_BillBoard::FillServerList() {
  CVLMClient_BillBoard* state = BBState();
  if (state == nullptr) return;
  const DWORD board = CVLMClient_BillBoard::msc_dwServerBoard;
  const auto& entries = state->m_vecServerRanking;
  m_dwPage = 0;
  m_dwPages = PagesFor(board, entries.size());
  WritePageText();
  auto* list = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST_MAIN));
  const CVLMClient_Table_BillBoard* desc = g_Global.m_TableBillBoardMgr.Query(static_cast<int>(board));
  if (list == nullptr || desc == nullptr) return;
  std::wstring body;
  for (DWORD j = 0; j < entries.size(); ++j)
    body += L"<control Type = container DestWidth = 500 DestHeight = 26 ID = " + std::to_wstring(C_ROW_BOX + j) +
            L"/><br Gap = 3/>";
  list->SetXML((L"<Root><div Algin = Left>" + body + L"</div></Root>").c_str(), 0, 0);
  m_mapCells.clear();
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  DWORD k = 0;
  for (DWORD j = 0; j < entries.size(); ++j) {
    auto* box = dynamic_cast<CRXGUI_Container*>(list->m_Cooking.Query(static_cast<WORD>(C_ROW_BOX + j)));
    if (box == nullptr) continue;
    const CVLMClient_BillBoard::CServerRank& e = entries[j];
    std::wstring name;
    // Stops at the array's end as well as at a terminator, so a name that fills all 12 characters
    // is not read past.
    for (size_t i = 0; i < sizeof(e.szName) / sizeof(e.szName[0]) && e.szName[i] != 0; ++i)
      name.push_back(static_cast<wchar_t>(e.szName[i]));
    const std::wstring cells[5] = {
        AddCell(L"", e.dwValue1, j), AddCell(name, 0, j), AddCell(L"", e.dwLevel, j),
        AddCell(GetFactionName(CVLMCommon_Animal::SubSort(e.dwTypeID)), 0, j), AddCell(L"", e.dwValue2, j)};
    int x = 0;
    size_t column = 0;
    for (int w : desc->m_vecSettings) {
      if (w == 0) continue;
      // The table row may list more widths than the five cells built above; the extra ones are
      // ignored.
      if (column >= 5) break;
      CRXGUI_Cooking* cell = CRXGUI_Cooking::NewCooking();
      cell->Create(static_cast<WORD>(C_CELL + k), m_dwWnd);
      ++k;
      cell->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(9), 0xffffffff, static_cast<DWORD>(w));
      m_mapCells[static_cast<WORD>(C_CELL + k - 1)] = cells[column];
      cell->SetXML(cells[column].c_str(), 0, 1, 0);
      cell->SetClip(0, 0, 512, 512);
      cell->SetPos(box->m_nX + x, box->m_nY);
      cell->Show(1);
      BBPush(box, cell);
      x += w;
      ++column;
    }
  }
  ShowPage();
}

// Finds the board from the chosen tab and takes the player's name from cell 1 of the row. Tabs 205
// and 206 have no menu.
void CVLMClient_GUI_BillBoard::RowMenu(DWORD row) {
  DWORD board = 0;
  switch (m_dwTab) {
    case 201: board = 17; break;
    case 202: board = 16; break;
    case 203: board = 14; break;
    case 204: board = 15; break;
    case 207: board = 12; break;
    default: return;
  }
  CVLMClient_BillBoard* state = BBState();
  CVLMClient_GUI_Menu* menu = g_Global.m_GUI_Mgr.m_Chain.m_pMenu;
  if (state == nullptr || menu == nullptr) return;
  const CVLMClient_BillBoard::ROWS* rows = state->GetRows(board);
  if (rows == nullptr || row >= rows->size() || (*rows)[row].size() < 2) return;
  const std::wstring& name = (*rows)[row][1];
  if (board == 16) {
    const DWORD* id = state->GetEquipID(static_cast<BYTE>(row));
    // GetEquipID takes a byte, so row 256 would wrap to 0 and name another player's item; such
    // rows are refused here.
    if (id == nullptr || row > 255) return;
    menu->ShowForPlayer(9, *id);
    menu->m_strTargetName = name;
  } else {
    menu->ShowForName(name, 7);
  }
}

// Escape is taken just while the window is shown; otherwise it goes to the base like the other
// keys.
int CVLMClient_GUI_BillBoard::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The base dialog gets the command first. The control's id is in the high word of wParam and the
// event in the high word of lParam.
int CVLMClient_GUI_BillBoard::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event == 1301) {
    DWORD board = 0;
    switch (id) {
      case 201: board = 17; break;
      case 202: board = 16; break;
      case 203: board = 14; break;
      case 204: board = 15; break;
      case 205: board = 18; break;
      case 207: board = 12; break;
      case C_SUB_CUR: board = 21; break;
      case C_SUB_LAST: board = 22; break;
      case 206:
        // Tab 206 opens on board 22, so the sub-tab variable is set to match.
        board = 22;
        m_dwSubTab = C_SUB_LAST;
        break;
      default: return 1;
    }
    SetBoardType(board);
    Refresh(board);
    // Choosing a tab fetches its file again, even when rows from an earlier download are on
    // screen.
    m_dwLoaded = 0;
    return 1;
  }
  // The radio ids start at C_ROW_RADIO and end before C_ROW_BACK, so the difference is the row
  // index.
  if (event == 1303 && id >= C_ROW_RADIO && id < C_ROW_BACK) {
    RowMenu(id - C_ROW_RADIO);
    return 1;
  }
  if (event != 1101) return 1;
  if (id == C_CLOSE) {
    Show(0);
  } else if (id == C_NEXT) {
    // Written as a sum because m_dwPages is unsigned and starts at 0, where m_dwPages - 1 would
    // wrap.
    if (m_dwPage + 1 < m_dwPages) {
      ++m_dwPage;
      ShowPage();
    }
  } else if (id == C_PREV) {
    if (m_dwPage > 0) {
      --m_dwPage;
      ShowPage();
    }
  }
  return 1;
}

// Polls the current board's download once a frame while the window is shown and m_dwLoaded is 0.
// Each outcome that ends the attempt sets m_dwLoaded to 1.
void CVLMClient_GUI_BillBoard::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0 || m_dwLoaded != 0) return;
  const std::string path = GetBillBoardPath(m_dwBoard);
  const std::wstring file = GetBillBoardFile(m_dwBoard);
  // Board 13, and boards 20 to 22 while their setting is empty, stop here each frame without
  // ending the attempt, so a path set later is picked up.
  if (path.empty() || file.empty()) return;
  if (g_Global.RequestDownload(path, file) == 0) return;
  // The file must also exist on disk before it is parsed; a finished download without it goes on
  // to the checks below.
  if (g_Global.IsDownloadDone(path) != 0 && GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES) {
    if (CVLMClient_BillBoard* state = BBState()) {
      state->LoadRanking(m_dwBoard);
      FillRanking(m_dwBoard);
    }
    g_Global.EraseDownload(path);
    m_dwLoaded = 1;
  } else if (g_Global.IsDownloadMarked(path, file) != 0) {
    // On this outcome and on failure nothing is parsed, so the rows shown before remain.
    m_dwLoaded = 1;
  } else if (g_Global.IsDownloadFailed(path) != 0) {
    g_Global.EraseDownload(path);
    m_dwLoaded = 1;
  }
}
