// The help, tip and talk tables.
#include "VLMClient_Table_Tips.h"

#include <algorithm>

// Loads five text tables into maps keyed by id and answers the lookups on the activity list. Each
// loader opens its file before touching the map, then reads the cells strictly in column order,
// since every reader call takes the next one. Finished rows pass to the map, which owns them. Two
// loaders carry state between rows: help pages hold plain pointers to their children, so a
// replaced page must be unlinked before it is freed, and an NPC talk gathers lines until its id
// changes.
bool CVLMClient_Table_Help::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_Help* row = RX_NEW(CVLMClient_Table_Help, 1);
    row->m_wID = reader.Word();
    row->m_wstrTitle = reader.Text();
    row->m_wParentID = reader.Word();
    // The page it replaces leaves the tree first, so that no child list keeps it.
    const auto old = rows.find(row->m_wID);
    if (old != rows.end()) {
      CVLMClient_Table_Help* earlier = old->second;
      const auto parent = rows.find(earlier->m_wParentID);
      if (earlier->m_wParentID && parent != rows.end()) {
        std::vector<CVLMClient_Table_Help*>& list = parent->second->m_vecChildren;
        // The list is searched by pointer. Nothing is removed when the earlier page was read
        // before its parent and so never joined the list.
        list.erase(std::remove(list.begin(), list.end(), earlier), list.end());
      }
      rows.erase(old);
      RX_DELETE(earlier);
    }
    if (row->m_wParentID) {
      // Only pages read so far can be found, so a child listed above its parent stays out of the
      // tree. The row itself is not in the map yet, so a page naming itself as parent does not
      // become its own child.
      const auto parent = rows.find(row->m_wParentID);
      if (parent != rows.end()) parent->second->m_vecChildren.push_back(row);
    }
    row->m_wstrText = reader.TextDot();
    rows.emplace(row->m_wID, row);
  }
  return true;
}

bool CVLMClient_Table_HuoDongTip::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_HuoDongTip* row = RX_NEW(CVLMClient_Table_HuoDongTip, 1);
    row->m_nID = reader.Int();
    row->m_byType = reader.Byte();
    row->m_nActivityID = reader.Int();
    row->m_byProgress = reader.Byte();
    row->m_wstrName = reader.Text();
    row->m_wstrCount = reader.Text();
    row->m_wstrDetail = reader.Text();
    row->m_wstrDetail2 = reader.Text();
    row->m_wstrText9 = reader.Text();
    row->m_nValue10 = reader.Int();
    row->m_nValue11 = reader.Int();
    row->m_strIcon = reader.Ansi();
    row->m_nIconIndex = reader.Int();
    row->m_wstrLink = reader.TextDot();
    const std::wstring_view awards = reader.Cell();
    // For "101x205" the first pass finds x at 3 and stores 101, the second starts at 4, finds no
    // further x and stores 205. On that last pass substr cuts the oversized count to the rest of
    // the cell. An empty cell still gives one award of 0.
    for (size_t start = 0;;) {
      const size_t x = awards.find(L'x', start);
      row->m_vecAwards.push_back(_wtoi(std::wstring(awards.substr(start, x - start)).c_str()));
      if (x == std::wstring_view::npos) break;
      start = x + 1;
    }
    row->m_wstrExplain = reader.Text();
    // Each character is one day, so "135" gives 1, 3 and 5; a character that is no digit gives 0.
    for (wchar_t c : reader.Cell()) {
      const wchar_t digit[2] = {c, 0};
      row->m_vecDays.push_back(static_cast<BYTE>(_wtoi(digit)));
    }
    VLMClient_Table::StoreReplace(rows, row->m_nID, row);
  }
  return true;
}

bool CVLMClient_Table_HuoDongTip::IsOnDay(int nDay) const {
  return std::find(m_vecDays.begin(), m_vecDays.end(), nDay) != m_vecDays.end();
}

const CVLMClient_Table_HuoDongTip* CVLMClient_Table_HuoDongTipMgr::QueryByType(BYTE byType, int nIndex) const {
  // The countdown below only falls, so a negative index could not reach a row.
  if (nIndex < 0) return nullptr;
  for (const auto& entry : m_mapRows) {
    // The index drops only on rows of the wanted type, because && skips the decrement for the
    // others. With index 1 and matching ids 3 and 7, id 3 lowers it to 0 and id 7 is returned.
    if (entry.second->m_byType == byType && nIndex-- == 0) return entry.second;
  }
  return nullptr;
}

int CVLMClient_Table_HuoDongTipMgr::CountByType(BYTE byType) const {
  int n = 0;
  // Each comparison adds 0 or 1. The total is the first index for which QueryByType returns null.
  for (const auto& entry : m_mapRows) n += entry.second->m_byType == byType;
  return n;
}

const CVLMClient_Table_HuoDongTip* CVLMClient_Table_HuoDongTipMgr::QueryByActivity(int nActivityID) const {
  for (const auto& entry : m_mapRows) {
    if (entry.second->m_nActivityID == nActivityID) return entry.second;
  }
  return nullptr;
}

bool CVLMClient_Table_CopyTip::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_CopyTip* row = RX_NEW(CVLMClient_Table_CopyTip, 1);
    row->m_nID = reader.Int();
    row->m_bShow = reader.Int() != 0;
    row->m_wstrTitle = reader.Text();
    row->m_wstrText = reader.Text();
    VLMClient_Table::StoreReplace(rows, row->m_nID, row);
  }
  return true;
}

bool CVLMClient_Table_TipQuest::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_TipQuest* row = RX_NEW(CVLMClient_Table_TipQuest, 1);
    row->m_nID = reader.Int();
    row->m_nKind = reader.Int();
    row->m_wstrText = reader.Text();
    row->m_nEffectID = reader.Int();
    VLMClient_Table::StoreReplace(rows, row->m_nID, row);
  }
  return true;
}

bool CVLMClient_Table_NPCTalk::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  CVLMClient_Table_NPCTalk* current = nullptr;
  int currentID = 0;
  while (reader.NextRow()) {
    const int id = reader.Int();
    // A change of id closes the talk in hand. For ids 5, 5, 7, 5 the first talk 5 is stored when 7
    // arrives, talk 7 when 5 returns, and the last talk 5 after the loop.
    if (id != currentID) {
      if (current) {
        VLMClient_Table::StoreReplaceReported(rows, current->m_nID, current, L"NPCTALK.txt填写有重复任务对话！ID:%d");
      }
      current = RX_NEW(CVLMClient_Table_NPCTalk, 1);
      current->m_nID = currentID = id;
    }
    const int speaker = reader.Int();
    std::wstring text = reader.Text();
    // There is no talk yet while the file opens with id 0, which equals the starting currentID;
    // such lines are read and dropped.
    if (current) current->m_vecLines.emplace_back(speaker, std::move(text));
  }
  // The last talk has no following id to close it, so it is stored here. An empty file leaves
  // current null.
  if (current) VLMClient_Table::StoreReplace(rows, current->m_nID, current);
  return true;
}
