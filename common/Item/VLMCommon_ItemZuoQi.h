#pragma once
// The mount part of an item instance: its enhancement level (0-5) and a value kept for the
// owner. The owner answers the two level values of the mount row's record for the current
// level (level 0 when the level is 6 or more).
#include <cstdint>

class CVLMCommon_ItemZuoQi {
public:
  static constexpr uint32_t msc_dwQiangHuaLevelMax = 5;  // highest enhancement level

  CVLMCommon_ItemZuoQi() = default;
  CVLMCommon_ItemZuoQi(const CVLMCommon_ItemZuoQi&) = default;
  CVLMCommon_ItemZuoQi& operator=(const CVLMCommon_ItemZuoQi&) = default;
  virtual ~CVLMCommon_ItemZuoQi();

  // "马" for sub-sort 1, "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort) { return dwSubSort == 1 ? L"马" : L"未知"; }

  virtual double LevelValue0() = 0;
  virtual double LevelValue1() = 0;

  uint8_t m_byQiangHuaLevel = 0;  // enhancement level 0-5
  uint16_t m_wValue = 0;          // kept for the owner
};
