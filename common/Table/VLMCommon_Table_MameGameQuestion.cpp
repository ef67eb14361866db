/*
 * Loads the board game's questions from a text table into two indexes that share the same row
 * objects, one keyed by id and one of lists grouped by type. A row enters both maps only after all
 * its columns are read. Lookups by id go through a find, so an unknown id adds nothing.
 */
#include "VLMCommon_Table_MameGameQuestion.h"

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_MameGameQuestionMgr CVLMCommon::m_MameQuestionMgr;

bool CVLMCommon_Table_MameGameQuestion::Init(const std::wstring& path, MAMEQUESTION_MAP& mapID,
                                             MAMEQUESTION_TYPE_MAP& mapType) {
  const char kFunction[] = "CVLMCommon_Table_MameGameQuestion::Init";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"MameGameQuestion表读取出错\n");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint32_t dwID = row.U32();
    // Tested before the allocation, so a repeated id leaves no half-built row to free.
    if (mapID.count(dwID)) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"MameGameQuestion ID重复\n");
      return false;
    }
    CVLMCommon_Table_MameGameQuestion* q = RX_NEW(CVLMCommon_Table_MameGameQuestion, 1);
    q->m_dwID = dwID;
    q->m_byType = static_cast<uint8_t>(row.I32());
    q->m_wstrQuestion = row.Text();
    for (std::wstring& text : q->m_wstrTexts) text = row.Text();
    mapID[dwID] = q;
    mapType[q->m_byType].push_back(q);
  }
  return true;
}

int CVLMCommon_Table_MameGameQuestionMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/MameGameQuestions.txt";
  return CVLMCommon_Table_MameGameQuestion::Init(path, m_mapID, m_mapType) ? 1 : 0;
}

const CVLMCommon_Table_MameGameQuestion* CVLMCommon_Table_MameGameQuestionMgr::Query(uint32_t dwID) const {
  auto it = m_mapID.find(dwID);
  return it == m_mapID.end() ? nullptr : it->second;
}

void CVLMCommon_Table_MameGameQuestionMgr::Quit() {
  // Walks the id map alone: the type lists hold the same pointers, and deleting through both would
  // free each row twice.
  for (auto& entry : m_mapID) RX_DELETE(entry.second);
  m_mapID.clear();
  m_mapType.clear();
}
