#pragma once
// The questions of the quiz activity, by id, each with four option texts. Rows are
// allocated through the kernel memory manager and owned by the manager.
//
// The list of kind-1 questions keeps the file's order, so that it is the same with every
// standard library (a hash map's iteration order is not).
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CVLMCommon_Table_YeYeShengGeQuestion;
typedef std::unordered_map<uint32_t, CVLMCommon_Table_YeYeShengGeQuestion*> YYSGQUESTION_MAP;
typedef std::list<std::pair<uint32_t, CVLMCommon_Table_YeYeShengGeQuestion*>> YYSGQUESTION_LIST;
typedef std::map<uint32_t, uint32_t> YYSGQUESTION_KIND_MAP;

class CVLMCommon_Table_YeYeShengGeQuestion {
public:
  static constexpr uint32_t msc_dwColumn = 7;
  static constexpr uint32_t msc_dwOptionCount = 4;

  CVLMCommon_Table_YeYeShengGeQuestion() : m_dwUnused(0), m_dwKind(0), m_nOptionValues{0, 0, 0, 0} {}
  virtual ~CVLMCommon_Table_YeYeShengGeQuestion() = default;

  // Reads the file into the map; ids in file order are appended to vecOrder. False on a
  // read failure, an id of 0 or a repeated id (the rows read before it stay).
  static bool Init(const std::wstring& path, YYSGQUESTION_MAP& mapID, std::vector<uint32_t>& vecOrder);

  uint32_t m_dwUnused;  // no loader sets it
  std::wstring m_wstrQuestion;
  std::wstring m_wstrOptions[msc_dwOptionCount];
  uint32_t m_dwKind;
  // Kind 2: the number that each option text's first character reads as (a non-digit
  // gives 0); 0 for other kinds.
  int32_t m_nOptionValues[msc_dwOptionCount];
};

class CVLMCommon_Table_YeYeShengGeQuestionMgr {
public:
  CVLMCommon_Table_YeYeShengGeQuestionMgr() = default;
  virtual ~CVLMCommon_Table_YeYeShengGeQuestionMgr() { Quit(); }
  CVLMCommon_Table_YeYeShengGeQuestionMgr(const CVLMCommon_Table_YeYeShengGeQuestionMgr&) = delete;
  CVLMCommon_Table_YeYeShengGeQuestionMgr& operator=(const CVLMCommon_Table_YeYeShengGeQuestionMgr&) = delete;

  // Loads "/common/YeYeShengGeQuestions.txt"; 1 on success, 0 on failure.
  int Init();
  const CVLMCommon_Table_YeYeShengGeQuestion* Query(uint32_t dwID) const;
  // Deletes every row and empties the id map and the kind-1 list (the kind map stays).
  void Quit();

  YYSGQUESTION_MAP m_mapID;
  YYSGQUESTION_LIST m_listKind1;     // (id, row) of the kind-1 questions, in file order
  YYSGQUESTION_KIND_MAP m_mapKind;   // id -> kind of every question
};
