// The action and creature tables.
#include "VLMClient_Table_Actions.h"

// Reads five text tables into memory: player action frames, NPC action frames, rider poses per
// mount, NPC types and special monsters. A loader opens its file with the expected column count,
// gives false if that fails, then takes the cells of a row strictly in column order, so the order
// of the reader calls is the file format. Four loaders fill a map of heap rows keyed by id; the
// rider poses are kept by value inside their own object and answered by GetAction.
bool CVLMClient_Table_PlayerAction::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_PlayerAction* row = RX_NEW(CVLMClient_Table_PlayerAction, 1);
    row->m_nTypeID = reader.Int();
    for (FRAMES& f : row->m_Frames) {
      f.first = reader.Int();
      f.second = reader.Int();
    }
    VLMClient_Table::StoreReplace(rows, row->m_nTypeID, row);
  }
  return true;
}

bool CVLMClient_Table_NPCAction::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_NPCAction* row = RX_NEW(CVLMClient_Table_NPCAction, 1);
    row->m_nResID = reader.Int();
    bool bad = false;
    for (FRAMES& f : row->m_Frames) {
      f.first = reader.Int();
      f.second = reader.Int();
      // The flag stays set once one pair fails, so a row gives at most one message box. Equal
      // frames fail too: 10 and 10 is reported, 10 and 24 passes.
      bad = bad || f.first >= f.second;
    }
    // The id is copied first, so the message below does not depend on the row after it was handed
    // to the map.
    const int id = row->m_nResID;
    VLMClient_Table::StoreReplace(rows, id, row);
    if (bad) VLMClient_Table::Box(VLMClient_Table::Format(L"%d 帧数填写有问题", id), L"");
  }
  return true;
}

bool CVLMClient_Table_PlayerZuoqiAction::Init() {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(msc_pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    const int id = reader.Int();
    // The array has no initial values; the loop fills all three entries before the copy is stored.
    CActions a;
    for (int& n : a.m_nAction) n = reader.Int();
    m_mapActions[id] = a;
  }
  return true;
}

int CVLMClient_Table_PlayerZuoqiAction::GetAction(int nMountID, int nKind) const {
  const auto it = m_mapActions.find(nMountID);
  if (it == m_mapActions.end()) return msc_nNoAction;
  // Kinds and columns run in different orders. For a row 7, 40, 41, 42, mount 7 gives 40 for kind
  // 0, 41 for kind 2 and 42 for kind 1.
  switch (nKind) {
    case 0: return it->second.m_nAction[0];
    case 2: return it->second.m_nAction[1];
    case 1: return it->second.m_nAction[2];
    default: return msc_nNoAction;
  }
}

bool CVLMClient_Table_NPC::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_NPC* row = RX_NEW(CVLMClient_Table_NPC, 1);
    row->m_nTypeID = reader.Int();
    row->m_wstrName = reader.TextDot();
    row->m_nMountID = reader.Int();
    row->m_nListNumber = reader.Int();
    row->m_nRandomDir = reader.Int();
    row->m_dPauseInterval = reader.Double();
    row->m_nMapNPCValue = reader.Int();
    row->m_nValue8 = reader.Int();
    row->m_nFemaleResID = reader.Int();
    row->m_nBoardEffect = reader.Int();
    row->m_nShowModel2 = reader.Int();
    row->m_nInList = reader.Int();
    row->m_nKeepAttacker = reader.Int();
    row->m_nNoName = reader.Int();
    // With a repeated id the new row does not enter the map, so nothing may use the pointer after
    // this call.
    VLMClient_Table::StoreKeepFirstReported(rows, row->m_nTypeID, row, L"NPCBASE表中TYPEID = %d 发现有重复的！",
                                            L"NPCBASE表格填写错误！");
  }
  return true;
}

bool CVLMClient_Table_SpecialMonster::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_SpecialMonster* row = RX_NEW(CVLMClient_Table_SpecialMonster, 1);
    row->m_nTypeID = reader.Int();
    row->m_fValue2 = reader.Real();
    row->m_fValue3 = reader.Real();
    VLMClient_Table::StoreReplace(rows, row->m_nTypeID, row);
  }
  return true;
}
