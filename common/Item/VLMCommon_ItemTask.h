#pragma once
// The task-item part of an item instance (sort 4): no data of its own.
#include <cstdint>

class CVLMCommon_ItemTask {
public:
  CVLMCommon_ItemTask() = default;
  CVLMCommon_ItemTask(const CVLMCommon_ItemTask&) = default;
  CVLMCommon_ItemTask& operator=(const CVLMCommon_ItemTask&) = default;
  virtual ~CVLMCommon_ItemTask();

  // "任务子类型" for sub-sort 1, "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort) { return dwSubSort == 1 ? L"任务子类型" : L"未知"; }
};
