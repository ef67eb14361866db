// The leaderboard, achievement and event tables.
#include "VLMClient_Table_Boards.h"

#include <algorithm>
#include <iterator>

#include "RXKernel.h"

// Loads the leaderboard, achievement, challenge reward, Mame slot and lottery tables, and draws
// random lottery names. Leaderboards, slots and lottery names are maps in which a later row
// replaces one with the same key, while achievements and rewards are vectors that keep file order
// and repeated ids. The lottery map is filled from its file first and can then grow through
// AddRobot, and PickRandom draws from whatever it holds at that moment.
bool CVLMClient_Table_BillBoard::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_BillBoard* row = RX_NEW(CVLMClient_Table_BillBoard, 1);
    row->m_nType = reader.Int();
    row->m_wstrName = reader.Text();
    row->m_nValue3 = reader.Int();
    row->m_nTab = reader.Int();
    for (DWORD i = 0; i < msc_dwSettings; ++i) {
      const int value = reader.Int();
      row->m_vecSettings.push_back(value);
      // The comparison adds 1 or 0. Settings 5, 0, 3 followed by eight zeros give a count of 2,
      // while the vector still holds all eleven, so positions match the columns.
      row->m_nColumnCount += value != 0;
    }
    VLMClient_Table::StoreReplace(rows, row->m_nType, row);
  }
  return true;
}

bool CVLMClient_Table_ChengJiuMgr::Init() {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(msc_pszPath, CVLMClient_Table_ChengJiu::msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_ChengJiu* row = RX_NEW(CVLMClient_Table_ChengJiu, 1);
    row->m_nID = reader.Int();
    row->m_wstrCondition = reader.Text();
    row->m_byCategory = reader.Byte();
    // The category name sits between the two byte columns, so it must be read here. It goes into
    // the category list, not into the row.
    CATEGORY category(row->m_byCategory, reader.Text());
    row->m_bySubKind = reader.Byte();
    row->m_strIcon = reader.Ansi();
    row->m_nGoal = reader.Int();
    row->m_nSource = reader.Int();
    row->m_nShow = reader.Int();
    row->m_wstrTitle = reader.Text();
    row->m_wstrTitleColour = reader.Text();
    row->m_wstrTitleType = reader.Text();
    m_vecRows.push_back(row);
    // Number and name are compared together, so one number with two different names gives two
    // entries.
    if (std::find(m_vecCategories.begin(), m_vecCategories.end(), category) == m_vecCategories.end()) {
      m_vecCategories.push_back(std::move(category));
    }
  }
  return true;
}

void CVLMClient_Table_ChengJiuMgr::Quit() {
  // The rows are owned by this vector, so pointers returned by Query end here.
  for (CVLMClient_Table_ChengJiu* row : m_vecRows) RX_DELETE(row);
  m_vecRows.clear();
  m_vecCategories.clear();
}

const CVLMClient_Table_ChengJiu* CVLMClient_Table_ChengJiuMgr::Query(int nID) const {
  for (const CVLMClient_Table_ChengJiu* row : m_vecRows) {
    if (row->m_nID == nID) return row;
  }
  return nullptr;
}

bool CVLMClient_Table_ChallengeAwardsMgr::Init() {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(msc_pszPath, CVLMClient_Table_ChallengeAwards::msc_dwColumns)) return false;
  // Rows are found by position, so the order of lines in the file matters and the id is not
  // checked for repeats.
  while (reader.NextRow()) {
    CVLMClient_Table_ChallengeAwards* row = RX_NEW(CVLMClient_Table_ChallengeAwards, 1);
    row->m_nID = reader.Int();
    row->m_wValue2 = reader.Word();
    row->m_wValue3 = reader.Word();
    row->m_byValue4 = reader.Byte();
    row->m_wstrText = reader.Text();
    m_vecRows.push_back(row);
  }
  return true;
}

void CVLMClient_Table_ChallengeAwardsMgr::Quit() {
  for (CVLMClient_Table_ChallengeAwards* row : m_vecRows) RX_DELETE(row);
  m_vecRows.clear();
}

bool CVLMClient_Table_MameSlotRes::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_MameSlotRes* row = RX_NEW(CVLMClient_Table_MameSlotRes, 1);
    row->m_bySlot = reader.Byte();
    row->m_wstrFile = reader.Text();
    row->m_fX = reader.Real();
    row->m_fY = reader.Real();
    VLMClient_Table::StoreReplace(rows, row->m_bySlot, row);
  }
  return true;
}

bool CVLMClient_Table_Lottery::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_Lottery* row = RX_NEW(CVLMClient_Table_Lottery, 1);
    row->m_nTypeID = reader.Int();
    row->m_wstrName = reader.Text();
    // The name is the key, not the type id: two lines with one name leave only the later type id.
    VLMClient_Table::StoreReplace(rows, row->m_wstrName, row);
  }
  return true;
}

void CVLMClient_Table_LotteryMgr::AddRobot(const std::wstring& wstrName, int nTypeID) {
  // The size is tested before the name is looked up, so with 200 rows even a name already in the
  // map keeps its old type id.
  if (m_mapRows.size() >= msc_nMaxRobots) return;
  CVLMClient_Table_Lottery* row = RX_NEW(CVLMClient_Table_Lottery, 1);
  row->m_nTypeID = nTypeID;
  row->m_wstrName = wstrName;
  VLMClient_Table::StoreReplace(m_mapRows, wstrName, row);
}

const CVLMClient_Table_Lottery* CVLMClient_Table_LotteryMgr::PickRandom() const {
  const size_t count = m_mapRows.size();
  // With three rows the draw gives 0 to 3: 0, 1 and 2 pick a row, 3 gives null. Callers must
  // therefore expect null even when the list has rows.
  const int index = CRXKernel::m_Random.Die(0, static_cast<int>(count));
  if (index < 0 || static_cast<size_t>(index) >= count) return nullptr;
  // Map iterators cannot jump, so this steps through the rows in name order; the range test above
  // keeps it from passing the end.
  return std::next(m_mapRows.begin(), index)->second;
}
