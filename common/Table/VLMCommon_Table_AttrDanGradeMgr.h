#pragma once
// The pill grade table ("/common/AttrDanGrade.txt"): the score that eaten attribute pills
// add to a role's grade, by class 0-3, pill type 0-4, grade 1-6 and pill count 0-7
// (cumulative over the pills). Filled once, never emptied.
#include <cstdint>

class CVLMCommon_Table_AttrDanGradeMgr {
public:
  static constexpr uint32_t msc_dwCOLUMNS_Max = 30;
  static constexpr uint32_t msc_dwClassCount = 4;
  static constexpr uint32_t msc_dwTypeCount = 5;   // pill types 0-4
  static constexpr uint32_t msc_dwGradeCount = 6;  // grades 1-6, stored at 0-5
  static constexpr uint32_t msc_dwPillCountMax = 7;

  CVLMCommon_Table_AttrDanGradeMgr();

  // Clears the table and loads the file. A row whose pill type is not 0-4 or whose grade is
  // not 1-6 is reported and gives false (rows before it stay). A later row of the same
  // type and grade overwrites the earlier.
  bool Init();
  // The sum over types and grades of the score of byCounts[type][grade - 1] pills for the
  // class. 0 for a class outside 0-3 or null counts; a count above 7 counts as 7.
  uint32_t GetGrade(uint8_t byClass, const uint8_t byCounts[msc_dwTypeCount][msc_dwGradeCount]) const;
  bool CheckTable() const { return true; }
  void Quit() {}

  // [class][type][grade - 1][pill count]; [..][0] is 0.
  uint32_t m_dwGrade[msc_dwClassCount][msc_dwTypeCount][msc_dwGradeCount][msc_dwPillCountMax + 1];
};
