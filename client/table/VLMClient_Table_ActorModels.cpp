// The actor model tables.
#include "VLMClient_Table_ActorModels.h"

#include <boost/format.hpp>

// Reads the model tables for NPCs, items, wings and player classes. The first three become maps of
// heap rows keyed by id, while the player classes stay in a vector in file order, because
// QueryPart also addresses them by position. PlayerBase lines are merged: neighbouring lines with
// one type id build a single class, and a line adds one part to it. This pointer starts as null
// and has to be set before the NPC table is loaded in check mode, otherwise the model files are
// not checked.
CVLMClient_Table_NPCRes::CHECK CVLMClient_Table_NPCResMgr::ms_pfnCheckResource = nullptr;

bool CVLMClient_Table_NPCRes::Load(const wchar_t* pszPath, ROWS& rows, CHECK pfnCheck) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  // One model name stands for two files, so both the animation and the mesh name are passed on.
  // Without a callback the loader only reads.
  auto check = [pfnCheck](const std::wstring& model, int row, int column) {
    if (!pfnCheck) return;
    pfnCheck("NPCRes.txt", model + L".a3", row, column);
    pfnCheck("NPCRes.txt", model + L".tz", row, column);
  };
  // The row number exists for the check's reports and counts from 1, while the columns passed
  // below count from 0: the first model name is column 3, the second column 9.
  for (int nRow = 1; reader.NextRow(); ++nRow) {
    CVLMClient_Table_NPCRes* row = RX_NEW(CVLMClient_Table_NPCRes, 1);
    row->m_nID = reader.Int();
    row->m_strText2 = reader.Ansi();
    row->m_nValue3 = reader.Int();
    row->m_wstrModel = reader.Text();
    check(row->m_wstrModel, nRow, 3);
    row->m_fScale = reader.Real();
    row->m_fEliteScale = reader.Real();
    row->m_fHeight = reader.Real();
    row->m_fEliteHeight = reader.Real();
    row->m_nAlign = reader.Int();
    row->m_wstrModel2 = reader.Text();
    check(row->m_wstrModel2, nRow, 9);
    row->m_fPickScale = reader.Real();
    row->m_wstrDieSound = reader.TextDot();
    row->m_fSoundRadius = reader.Real();
    row->m_fDirOffset = reader.Real();
    for (float& f : row->m_fDialogOffset) f = reader.Real();
    row->m_wstrExtra = reader.TextDot();
    VLMClient_Table::StoreKeepFirstReported(rows, row->m_nID, row, L"NPCResID重复！重复ID是%d",
                                            VLMClient_Table::kCaption);
  }
  return true;
}

bool CVLMClient_Table_ItemRes::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_ItemRes* row = RX_NEW(CVLMClient_Table_ItemRes, 1);
    row->m_nID = reader.Int();
    row->m_wstrText2 = reader.Text();
    row->m_strIcon = reader.Ansi();
    row->m_nIconIndex = reader.Int();
    row->m_strIcon2 = reader.Ansi();
    row->m_nValue6 = reader.Int();
    row->m_wstrMale = reader.TextDot();
    row->m_wstrFemale = reader.TextDot();
    row->m_wstrGround = reader.Text();
    row->m_fGroundValue = reader.RealDot();
    row->m_fGroundScale = reader.Real();
    row->m_fValue12 = reader.Real();
    row->m_nValue13 = reader.Int();
    row->m_nValue14 = reader.Int();
    row->m_wstrSound = reader.TextDot();
    VLMClient_Table::StoreReplaceReported(rows, row->m_nID, row, L"ItemRes ID 重复%d");
  }
  return true;
}

bool CVLMClient_Table_WingRes::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_WingRes* row = RX_NEW(CVLMClient_Table_WingRes, 1);
    row->m_nID = reader.Int();
    // Model and value cells alternate, so four wings take eight cells, which with the id make the
    // nine columns.
    for (int i = 0; i < msc_nWings; ++i) {
      row->m_wstrModel[i] = reader.TextDot();
      row->m_fValue[i] = reader.Real();
    }
    VLMClient_Table::StoreReplaceReported(rows, row->m_nID, row, L"WingRes ID 重复%d");
  }
  return true;
}

// The vector owns its rows. Clearing it afterwards makes a second call harmless, such as the one
// from the destructor.
void CVLMClient_Table_PlayerBaseMgr::Quit() {
  for (CPlayerBase* row : m_vecRows) RX_DELETE(row);
  m_vecRows.clear();
}

bool CVLMClient_Table_PlayerBaseMgr::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  CPlayerBase* current = nullptr;
  int currentID = 0;
  while (reader.NextRow()) {
    const int id = reader.Int();
    // Only neighbouring lines are merged. Type ids 1, 1, 2, 1 give three classes, and Query then
    // returns the first of the two with id 1. A finished class is pushed when the next id appears,
    // so the last one is pushed after the loop.
    if (!current || id != currentID) {
      if (current) rows.push_back(current);
      current = RX_NEW(CPlayerBase, 1);
      current->m_nTypeID = currentID = id;
    }
    current->m_fHeight = reader.Real();
    current->m_fScale = reader.Real();
    const std::wstring_view column4 = reader.Cell();
    // A dot leaves both slots alone. Values a, b, c over three lines end as a in slot 0 and c in
    // slot 1, since later values overwrite the second slot.
    if (column4 != L".") {
      if (current->m_wstrColumn4[0].empty()) current->m_wstrColumn4[0] = column4;
      else current->m_wstrColumn4[1] = column4;
    }
    const BYTE kind = reader.Byte();
    CPart part;
    part.m_wstrModel = reader.TextDot();
    part.m_wstrText = reader.Text();
    // Both branches consume exactly one cell, which keeps the following columns aligned whatever
    // the part kind.
    if (kind == msc_byItemPart) part.m_nItemTypeID = reader.Int();
    else part.m_wstrText8 = reader.Text();
    for (std::wstring& anim : part.m_wstrAnim) anim = reader.Text();
    for (std::wstring& text : current->m_wstrText) {
      const std::wstring_view cell = reader.Cell();
      // A dot keeps what an earlier line of the group set; otherwise the latest line wins.
      if (cell != L".") text = cell;
    }
    // The cell is read on each line, but once a non-empty value is stored, later lines no longer
    // change it.
    const std::wstring_view show = reader.Cell();
    if (current->m_wstrShowModel.empty()) current->m_wstrShowModel = show;
    // A kind repeated within the group replaces the earlier part. The part is moved from here and
    // must not be read afterwards.
    current->m_mapParts[kind] = std::move(part);
  }
  if (current) rows.push_back(current);
  return true;
}

const CVLMClient_Table_PlayerBaseMgr::CPlayerBase* CVLMClient_Table_PlayerBaseMgr::Query(int nTypeID) const {
  for (const CPlayerBase* row : m_vecRows) {
    if (row->m_nTypeID == nTypeID) return row;
  }
  return nullptr;
}

const CVLMClient_Table_PlayerBaseMgr::CPart* CVLMClient_Table_PlayerBaseMgr::QueryPart(int nTypeID, BYTE byKind,
                                                                                     BYTE byHair, BYTE byFace) const {
  const CPlayerBase* row = Query(nTypeID);
  if (byHair && byFace) {
    // The 1-based numbers become vector positions; neither can wrap, as both are non-zero here.
    // Their limit is the number of classes loaded, not the parts of one class.
    const size_t hair = byHair - 1u, face = byFace - 1u;
    if (hair >= m_vecRows.size() || face >= m_vecRows.size()) {
      boost::wformat text(L"错误的发型[%d]脸型[%d]!");
      // Turns off the exceptions boost::format throws when the arguments do not match the text.
      text.exceptions(boost::io::no_error_bits);
      const std::wstring box = (text % hair % face).str();
      ::MessageBoxW(CVLMClient_Table_Reader::ms_hWndOwner, box.c_str(), box.c_str(), MB_OK);
      return nullptr;
    }
    // Only the face changes its source: type 1 with hair 2 and face 3 takes kind 1 from the third
    // class in the file, and other kinds from type 1. This also works when the type id itself is
    // unknown.
    if (byKind == 1) row = m_vecRows[face];
  }
  if (!row) return nullptr;
  const auto it = row->m_mapParts.find(byKind);
  // The pointer leads into the class's own map, so it is valid only until Quit deletes the class.
  return it == row->m_mapParts.end() ? nullptr : &it->second;
}
