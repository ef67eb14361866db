#pragma once
// The consumable part of an item instance (sort 3): no data of its own.
#include <cstdint>

class CVLMCommon_ItemExpend {
public:
  CVLMCommon_ItemExpend() = default;
  CVLMCommon_ItemExpend(const CVLMCommon_ItemExpend&) = default;
  CVLMCommon_ItemExpend& operator=(const CVLMCommon_ItemExpend&) = default;
  virtual ~CVLMCommon_ItemExpend();

  // "HP回复" ... "持续回MP Buff" for sub-sorts 1-11, 13, 14; "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort);
};
