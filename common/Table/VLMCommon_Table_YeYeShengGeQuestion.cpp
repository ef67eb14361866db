/*
 * Reads the quiz questions into an id map and derives from it a list of the kind-1 questions and
 * an id-to-kind map. The static Init of the row class allocates the rows and notes their ids in
 * file order; the manager's Init walks that order to build the rest. The id map owns the rows,
 * while the list only borrows the same pointers, so Quit has to empty both together.
 */
#include "VLMCommon_Table_YeYeShengGeQuestion.h"

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Misc_Local.h"

CVLMCommon_Table_YeYeShengGeQuestionMgr CVLMCommon::m_YeYeShengGeQuestionMgr;

bool CVLMCommon_Table_YeYeShengGeQuestion::Init(const std::wstring& path, YYSGQUESTION_MAP& mapID,
                                                std::vector<uint32_t>& vecOrder) {
  const char kFunction[] = "CVLMCommon_Table_YeYeShengGeQuestion::Init";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumn, true)) {
    VLMCOMMON_TABLE_ERROR(kFunction, L"YeYeShengGeQuestion表读取出错\n");
    return false;
  }
  for (size_t at = 0; at + msc_dwColumn <= cells.size(); at += msc_dwColumn) {
    MiscTableLocal::CRowReader row(cells, at, msc_dwColumn);
    const uint32_t dwID = row.U32();
    if (dwID == 0) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"夜夜笙歌的问题id[%u]取值范围:[1,...)\n", dwID);
      return false;
    }
    if (mapID.count(dwID)) {
      VLMCOMMON_TABLE_ERROR(kFunction, L"夜夜笙歌的问题id=[%u]重复\n", dwID);
      return false;
    }
    CVLMCommon_Table_YeYeShengGeQuestion* q = RX_NEW(CVLMCommon_Table_YeYeShengGeQuestion, 1);
    // The row enters the map before it is filled, so from here on Quit can find it and free it.
    mapID[dwID] = q;
    vecOrder.push_back(dwID);
    q->m_dwKind = row.U32();
    q->m_wstrQuestion = row.Text();
    for (uint32_t i = 0; i < msc_dwOptionCount; ++i) {
      q->m_wstrOptions[i] = row.Text();
      if (q->m_dwKind == 2) {
        // Only the first character counts: a text starting with "3" gives 3, and "12" gives 1. An
        // empty text is fine, as substr(0, 1) of it is empty and converts to 0.
        const std::wstring first = q->m_wstrOptions[i].substr(0, 1);
        q->m_nOptionValues[i] = static_cast<int32_t>(_wtoi64(first.c_str()));
      }
    }
  }
  return true;
}

int CVLMCommon_Table_YeYeShengGeQuestionMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/YeYeShengGeQuestions.txt";
  std::vector<uint32_t> order;
  // On failure the rows read so far stay in m_mapID until Quit; the list and the kind map get
  // nothing from this load.
  if (!CVLMCommon_Table_YeYeShengGeQuestion::Init(path, m_mapID, order)) return 0;
  for (uint32_t dwID : order) {
    CVLMCommon_Table_YeYeShengGeQuestion* q = m_mapID[dwID];
    if (q->m_dwKind == 1) m_listKind1.emplace_back(dwID, q);
    m_mapKind.emplace(dwID, q->m_dwKind);
  }
  return 1;
}

const CVLMCommon_Table_YeYeShengGeQuestion* CVLMCommon_Table_YeYeShengGeQuestionMgr::Query(uint32_t dwID) const {
  auto it = m_mapID.find(dwID);
  return it == m_mapID.end() ? nullptr : it->second;
}

void CVLMCommon_Table_YeYeShengGeQuestionMgr::Quit() {
  for (auto& entry : m_mapID) RX_DELETE(entry.second);
  m_mapID.clear();
  m_listKind1.clear();  // its rows are gone; the kind map holds no rows and stays
}
