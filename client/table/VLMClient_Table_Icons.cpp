// The icon and description tables.
#include "VLMClient_Table_Icons.h"

#include <boost/format.hpp>

// Loads five tables of the same shape: each loader allocates a row, fills it in column order and
// hands it to the map, which owns it from then on. Two replace a repeated id silently, three show
// a box first. Replacing frees the earlier row, so a pointer to it must not be kept across a load
// into the same map. Rows must come from RX_NEW, since the store helpers free them with RX_DELETE.
bool CVLMClient_Table_Buffer::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_Buffer* row = RX_NEW(CVLMClient_Table_Buffer, 1);
    row->m_nID = reader.Int();
    row->m_wstrName = reader.Text();
    row->m_wstrDesc = reader.Text();
    row->m_strIcon = reader.Ansi();
    row->m_nIconIndex = reader.Int();
    row->m_wstrPlay = reader.Text();
    VLMClient_Table::StoreReplace(rows, row->m_nID, row);
  }
  return true;
}

// Builds the markup once per row at load, so a later change to a row's fields does not reach
// m_wstrMarkup.
bool CVLMClient_Table_Smiles::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_Smiles* row = RX_NEW(CVLMClient_Table_Smiles, 1);
    row->m_nID = reader.Int();
    row->m_wstrFile = reader.Text();
    row->m_nStartFrame = reader.Int();
    row->m_nEndFrame = reader.Int();
    row->m_dInterval = reader.Double();
    row->m_byGroup = reader.Byte();
    // The text closes the open CDATA section and char element, inserts the control, then opens
    // both again, so it fits only inside such a run.
    boost::wformat markup(
        L"]]></char><control Type = smiles ID = %d IFS = %d DestWidth = 32 DestHeight = 32 SFrame = %d "
        L"EFrame = %d Path = \"%s\" /><char><![CDATA[");
    // With the error bits off, a mismatch between placeholders and arguments does not throw and
    // stop the load.
    markup.exceptions(boost::io::no_error_bits);
    // The arguments follow the placeholders, not the columns: the interval comes before the
    // frames. Boost formats by argument type, so an interval of 0.5 prints as 0.5 despite its %d.
    row->m_wstrMarkup =
        (markup % row->m_nID % row->m_dInterval % row->m_nStartFrame % row->m_nEndFrame % row->m_wstrFile).str();
    VLMClient_Table::StoreReplace(rows, row->m_nID, row);
  }
  return true;
}

bool CVLMClient_Table_JingMaiRes::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_JingMaiRes* row = RX_NEW(CVLMClient_Table_JingMaiRes, 1);
    row->m_nID = reader.Int();
    row->m_wstrName = reader.Text();
    row->m_strIcon = reader.Ansi();
    row->m_nIconIndex = reader.Int();
    row->m_wstrDesc = reader.Text();
    // The box is modal and holds up the load until it is dismissed, once for each repeat.
    VLMClient_Table::StoreReplaceReported(rows, row->m_nID, row, L"JingMaiRes ID 重复%d");
  }
  return true;
}

// Rows are keyed by the skill index, not by m_nRow, so two skills may carry the same list row
// without a report.
bool CVLMClient_Table_GuildSkillRes::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_GuildSkillRes* row = RX_NEW(CVLMClient_Table_GuildSkillRes, 1);
    row->m_nIndex = reader.Int();
    row->m_wstrName = reader.Text();
    row->m_wstrText2 = reader.Text();
    row->m_strIcon = reader.Ansi();
    row->m_nIconIndex = reader.Int();
    row->m_nRow = reader.Int();
    VLMClient_Table::StoreReplaceReported(rows, row->m_nIndex, row, L"GuildSkill ID 重复%d");
  }
  return true;
}

// A short last row is still stored, its absent cells read as empty text or 0.
bool CVLMClient_Table_FengLingRes::Load(const wchar_t* pszPath, ROWS& rows) {
  CVLMClient_Table_Reader reader;
  if (!reader.Open(pszPath, msc_dwColumns)) return false;
  while (reader.NextRow()) {
    CVLMClient_Table_FengLingRes* row = RX_NEW(CVLMClient_Table_FengLingRes, 1);
    row->m_nID = reader.Int();
    row->m_wstrName = reader.Text();
    row->m_wstrText2 = reader.Text();
    row->m_strIcon = reader.Ansi();
    row->m_nIconIndex = reader.Int();
    row->m_wstrExtra = reader.TextDot();
    VLMClient_Table::StoreReplaceReported(rows, row->m_nID, row, L"FengLingRes ID 重复%d");
  }
  return true;
}
