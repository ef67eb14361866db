/*
 * Loads the level-rush rows, each with item groups for four professions, and validates them. Init
 * appends rows in file order and gives each its claim bit from its position. CheckTable walks the
 * rows once, checking their order and items, and fills the index from level to row position as it
 * goes.
 */
#include "VLMCommon_Table_ChongJiAward.h"

#include <string>

#include "VLMCommon.h"
#include "VLMCommon_Table_Award_Local.h"

CVLMCommon_Table_ChongJiAwardMgr CVLMCommon::m_TableChongJiAwardMgr;

CVLMCommon_Table_ChongJiAwardMgr::CVLMCommon_Table_ChongJiAwardMgr() {
  // The marker is beyond any row position, so Query turns an unfilled level into null.
  for (uint32_t& entry : m_dwLevelIndex) entry = msc_dwNoRow;
}

bool CVLMCommon_Table_ChongJiAwardMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/ChongJiAward.txt";
  CVLMCommon_TabelCells cells;
  if (!AwardTableLocal::Load("CVLMCommon_Table_ChongJiAwardMgr::Init", path, cells, msc_dwColumn)) return false;
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    CVLMCommon_Table_ChongJiAward r;
    r.m_wLevel = row.U16();
    r.m_dwSeconds = row.U32();
    for (AWARDITEM_VECTOR& group : r.m_vecItems) AwardTableLocal::ReadGroup(row, group);
    // The size is taken before the row is added: the first row gets 1, the third gets 4.
    // Reordering the file's rows changes their bits.
    r.m_dwBit = 1u << (m_vecRows.size() % 32);
    m_vecRows.push_back(r);
  }
  return true;
}

bool CVLMCommon_Table_ChongJiAwardMgr::CheckTable() {
  const char kFunction[] = "CVLMCommon_Table_ChongJiAwardMgr::CheckTable";
  if (m_vecRows.size() > 8) {
    MISC_TABLE_REPORT_BLOCK(kFunction, L"最大冲级奖励档次[%u]必须[0,%u)\n", static_cast<uint32_t>(m_vecRows.size()), 8u);
    return false;
  }
  uint32_t prevLevel = 0;
  uint32_t prevSeconds = 0;
  for (size_t k = 0; k < m_vecRows.size(); ++k) {
    const CVLMCommon_Table_ChongJiAward& r = m_vecRows[k];
    const uint32_t level = r.m_wLevel;
    if (level > msc_dwLevelMax - 1) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"冲级需要的等级[%u]必须[1,%u]\n", level, msc_dwLevelMax - 1);
      return false;
    }
    // Starting from 0, this rejects level 0 as well as repeats, so a level maps to one row.
    if (level <= prevLevel) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"冲级需要的等级[%u]必须>前一档次需要的等级[%u]\n", level, prevLevel);
      return false;
    }
    // Written before the row's remaining checks, so a table that fails later leaves the index
    // partly filled.
    m_dwLevelIndex[level] = static_cast<uint32_t>(k);
    if (r.m_dwSeconds < prevSeconds) {
      MISC_TABLE_REPORT_BLOCK(kFunction, L"冲级总秒数[%u]比前一档次总秒数[%u]还少\n", r.m_dwSeconds, prevSeconds);
      return false;
    }
    for (uint32_t p = 0; p < CVLMCommon_Table_ChongJiAward::msc_dwProfessionCount; ++p) {
      if (!AwardTableLocal::CheckGroup(kFunction, r.m_vecItems[p], static_cast<int>(p))) return false;
    }
    prevLevel = level;
    prevSeconds = r.m_dwSeconds;
  }
  return true;
}
