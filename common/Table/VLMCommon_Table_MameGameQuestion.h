#pragma once
// The board game's questions: by id, and lists by question type in file order. Rows are
// allocated through the kernel memory manager and owned by the manager.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CVLMCommon_Table_MameGameQuestion;
typedef std::map<uint32_t, CVLMCommon_Table_MameGameQuestion*> MAMEQUESTION_MAP;
typedef std::map<uint32_t, std::vector<CVLMCommon_Table_MameGameQuestion*>> MAMEQUESTION_TYPE_MAP;

class CVLMCommon_Table_MameGameQuestion {
public:
  static constexpr uint32_t msc_dwColumn = 11;
  static constexpr uint32_t msc_dwTextCount = 8;

  CVLMCommon_Table_MameGameQuestion() : m_dwID(0), m_byType(0) {}
  virtual ~CVLMCommon_Table_MameGameQuestion() = default;

  // Reads the file into both maps. False on a read failure or a repeated id (the rows
  // read before it stay).
  static bool Init(const std::wstring& path, MAMEQUESTION_MAP& mapID, MAMEQUESTION_TYPE_MAP& mapType);

  uint32_t m_dwID;
  uint8_t m_byType;
  std::wstring m_wstrQuestion;
  std::wstring m_wstrTexts[msc_dwTextCount];
};

class CVLMCommon_Table_MameGameQuestionMgr {
public:
  CVLMCommon_Table_MameGameQuestionMgr() = default;
  virtual ~CVLMCommon_Table_MameGameQuestionMgr() { Quit(); }
  CVLMCommon_Table_MameGameQuestionMgr(const CVLMCommon_Table_MameGameQuestionMgr&) = delete;
  CVLMCommon_Table_MameGameQuestionMgr& operator=(const CVLMCommon_Table_MameGameQuestionMgr&) = delete;

  // Loads "/common/MameGameQuestions.txt"; 1 on success, 0 on failure.
  int Init();
  const CVLMCommon_Table_MameGameQuestion* Query(uint32_t dwID) const;
  // The questions of a type in file order; an empty list is created for a type without any.
  std::vector<CVLMCommon_Table_MameGameQuestion*>& QueryByTypeID(uint32_t dwType) { return m_mapType[dwType]; }
  // Deletes every row and empties both maps.
  void Quit();

  MAMEQUESTION_MAP m_mapID;
  MAMEQUESTION_TYPE_MAP m_mapType;
};
