/*
 * Turns a board's downloaded ranking file into rows of text cells, finds the hero's own place in
 * it, and holds the server's own list. LoadRanking reads the file named by GetBillBoardFile and
 * takes the column count from the table; ParseRanking then splits the text into tokens and cuts
 * them into rows by a per-board count. Each parse replaces the board's rows, its own-place entry
 * and, for boards 16 and 18, the side lists whose entries follow the row order. SetServerRanking
 * needs no parsing and hands its records straight to the window.
 */
#include "VLMClient_BillBoard.h"

#include <cstdio>
#include <cwchar>

#include "VLMClient_GUI_BillBoard.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Table_Boards.h"
#include "VLMCommon_Player.h"
#include "tzp_file.h"
#include "tzp_text.h"

std::string CVLMClient_BillBoard::ms_strWorldCupPath;
std::string CVLMClient_BillBoard::ms_strShuangLongPath;
std::string CVLMClient_BillBoard::ms_strShuangLongLastPath;

namespace {

// A ranking file is read whole up to this size; a larger one is read as far as this.
constexpr size_t kBBMaxFile = 4u << 20;

// Boards 20 to 22 have a null path here because theirs come from the static strings; board 13 is
// left out, as its list arrives by message.
struct BBBoard {
  DWORD dwType;
  const char* pszPath;
  const wchar_t* pszSuffix;
};
const BBBoard kBBBoards[] = {
    {10, "/level", L"level_ranking.txt"},   {11, "/byxb", L"byxb_ranking.txt"},
    {12, "/yxb", L"yxb_ranking.txt"},       {14, "/chengjiu", L"chengjiu_ranking.txt"},
    {15, "/hua", L"hua_ranking.txt"},       {16, "/equip", L"equip_ranking.txt"},
    {17, "/strength", L"grade.txt"},        {18, "/rank/PT2", L"pt2.txt"},
    {19, "/rank/KaiFuChouJiang", L"lottery.txt"}, {20, nullptr, L"worldcup.txt"},
    {21, nullptr, L"shuangLong.txt"},       {22, nullptr, L"shuangLongLast.txt"},
};
const BBBoard* BBFind(DWORD dwType) {
  for (const BBBoard& b : kBBBoards)
    if (b.dwType == dwType) return &b;
  return nullptr;
}

// Splits at blanks (space and tab) only, dropping empty tokens.
std::vector<std::wstring> BBTokens(const std::wstring& text) {
  // Line breaks are not separators and stay inside their token, so rows are told apart by token
  // count alone.
  std::vector<std::wstring> tokens;
  std::wstring cur;
  for (wchar_t c : text) {
    if (c == L' ' || c == L'\t') {
      if (!cur.empty()) tokens.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) tokens.push_back(cur);
  return tokens;
}

// The tokens a row takes: 0 for the boards whose rows take the description's column count.
size_t BBRowTokens(DWORD dwType) {
  switch (dwType) {
    case 14:
    case 15: return 5;
    case 16:
    case 17: return 7;
    case 21:
    case 22: return 10;
    default: return 0;
  }
}

const std::wstring& BBToken(const std::vector<std::wstring>& row, size_t i) {
  static const std::wstring empty;
  return i < row.size() ? row[i] : empty;
}

}  // namespace

std::string GetBillBoardPath(DWORD dwType) {
  switch (dwType) {
    case 20: return CVLMClient_BillBoard::ms_strWorldCupPath;
    case 21: return CVLMClient_BillBoard::ms_strShuangLongPath;
    case 22: return CVLMClient_BillBoard::ms_strShuangLongLastPath;
    default: break;
  }
  const BBBoard* b = BBFind(dwType);
  return b != nullptr && b->pszPath != nullptr ? b->pszPath : std::string();
}

std::wstring GetBillBoardFile(DWORD dwType) {
  std::wstring name = L"billboard/" + std::to_wstring(g_Global.m_Config.LoginServerID) + L"_";
  // Login server 5 and board 17 give "billboard/5_grade.txt".
  if (const BBBoard* b = BBFind(dwType)) name += b->pszSuffix;
  return name;
}

CVLMClient_BillBoard::CVLMClient_BillBoard() {
  for (DWORD t = msc_dwFirstBoard; t <= msc_dwLastBoard; ++t) m_mapOwnRank[t] = 0;
}

const CVLMClient_BillBoard::ROWS* CVLMClient_BillBoard::GetRows(DWORD dwType) const {
  auto it = m_mapRows.find(dwType);
  return it != m_mapRows.end() ? &it->second : nullptr;
}

BYTE CVLMClient_BillBoard::GetOwnRank(DWORD dwType) const {
  auto it = m_mapOwnRank.find(dwType);
  return it != m_mapOwnRank.end() ? it->second : 0;
}

void CVLMClient_BillBoard::LoadRanking(DWORD dwType) {
  FILE* file = _wfopen(GetBillBoardFile(dwType).c_str(), L"rb");
  if (file == nullptr) return;
  std::string bytes;
  char buffer[8192];
  size_t got = 0;
  // The last chunk is clipped so that bytes never grows past the limit; a file cut there may end
  // in the middle of a token.
  while (bytes.size() < kBBMaxFile && (got = fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.append(buffer, got < kBBMaxFile - bytes.size() ? got : kBBMaxFile - bytes.size());
  fclose(file);
  const CVLMClient_Table_BillBoard* row = g_Global.m_TableBillBoardMgr.Query(static_cast<int>(dwType));
  if (row == nullptr) return;
  const std::wstring hero = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring();
  ParseRanking(dwType, bytes, hero, row->m_nColumnCount > 0 ? static_cast<DWORD>(row->m_nColumnCount) : 0);
}

void CVLMClient_BillBoard::ParseRanking(DWORD dwType, const std::string& bytes, const std::wstring& strHero,
                                        DWORD dwColumns) {
  const std::vector<std::wstring> tokens = BBTokens(tzp::Utf8ToWide(bytes));
  ROWS& rows = m_mapRows[dwType];
  rows.clear();
  if (dwType == 16) m_vecEquipIDs.clear();
  if (dwType == 18) m_vecFloors.clear();
  // Set before the early return below, so a loaded file that lacks the hero reads as not ranked,
  // while 0 stays for boards never parsed.
  m_mapOwnRank[dwType] = msc_byNotRanked;
  size_t take = BBRowTokens(dwType);
  if (take == 0) take = dwColumns;
  if (take == 0) return;  // a board without columns has no rows
  // With 7 tokens a row, 15 tokens give rows of 7, 7 and 1: a short tail still becomes a row.
  for (size_t at = 0; at < tokens.size(); at += take) {
    const size_t end = at + take < tokens.size() ? at + take : tokens.size();
    const std::vector<std::wstring> t(tokens.begin() + static_cast<std::ptrdiff_t>(at),
                                      tokens.begin() + static_cast<std::ptrdiff_t>(end));
    ROW row;
    switch (dwType) {
      // Token 4 is dropped and token 6 goes to m_vecEquipIDs, leaving five cells; among full rows
      // the id's index equals the row's.
      case 16:
        for (size_t i = 0; i < t.size(); ++i) {
          if (i == 4) continue;
          if (i == 6) {
            m_vecEquipIDs.push_back(static_cast<DWORD>(_wtoi(t[i].c_str())));
            continue;
          }
          row.push_back(t[i]);
        }
        break;
      case 17:
        for (size_t i = 0; i < t.size(); ++i)
          if (i != 4 && i != 6) row.push_back(t[i]);
        break;
      case 21: {
        const size_t read = rows.size();
        // Two rows share one number: rows 0 and 1 get 1, rows 2 and 3 get 2.
        row.push_back(L"第" + std::to_wstring(read / 2 + 1) + L"届");
        std::wstring name = BBToken(t, 3);
        // The name call changes its argument in place, so the server id is taken from an untouched
        // copy.
        std::wstring gsName = name;
        CVLMCommon_Player::KuaFu_NameByKuaFuName(name);
        const uint32_t gsid = CVLMCommon_Player::KuaFu_GSIDByKuaFuName(gsName);
        row.push_back(name);
        row.push_back(g_Global.GetServerNameByGS(gsid));
        row.push_back(BBToken(t, 8));
        break;
      }
      case 22: {
        const int place = _wtoi(BBToken(t, 0).c_str());
        std::wstring name = BBToken(t, 3);
        std::wstring gsName = name;
        CVLMCommon_Player::KuaFu_NameByKuaFuName(name);
        const uint32_t gsid = CVLMCommon_Player::KuaFu_GSIDByKuaFuName(gsName);
        row.push_back(name);
        row.push_back(g_Global.GetServerNameByGS(gsid));
        row.push_back(BBToken(t, 8));
        // A missing or non-numeric place reads as 0 and falls to the last text.
        row.push_back(place == 1 ? L"" : place == 2 ? L"亚军" : place == 3 ? L"四强" : L"八强");
        break;
      }
      default:
        row = t;
        if (dwType == 18) m_vecFloors.push_back(static_cast<DWORD>(_wtoi(BBToken(t, 3).c_str())));
        break;
    }
    // Token 0 is the place and token 1 the name; boards 21 and 22 keep not ranked, and a later
    // match overwrites an earlier one.
    if (dwType != 21 && dwType != 22 && t.size() > 1 && !strHero.empty() && t[1] == strHero) {
      const int rank = _wtoi(t[0].c_str());
      // A place the byte cannot hold counts as not ranked rather than as another place.
      m_mapOwnRank[dwType] = rank >= 1 && rank < msc_byNotRanked ? static_cast<BYTE>(rank) : msc_byNotRanked;
    }
    rows.push_back(std::move(row));
  }
}

// Stores the records before looking for the window, so they are kept when it does not exist; the
// window reads them from the hero's state in Refresh.
void CVLMClient_BillBoard::SetServerRanking(const CServerRank* pRecords, size_t count) {
  m_vecServerRanking.clear();
  if (pRecords != nullptr) m_vecServerRanking.assign(pRecords, pRecords + count);
  CVLMClient_GUI_BillBoard* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pBillBoard;
  if (wnd == nullptr) return;
  wnd->Show(1);
  wnd->SetBoardType(msc_dwServerBoard);
  wnd->Refresh(msc_dwServerBoard);
}

// The leading :: picks the free function; without it the member would call itself without end.
std::string CVLMClient_BillBoard::GetBillBoardPath(DWORD dwType) { return ::GetBillBoardPath(dwType); }

std::wstring CVLMClient_BillBoard::GetBillBoardFile(DWORD dwType) { return ::GetBillBoardFile(dwType); }
