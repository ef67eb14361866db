#pragma once
// The material part of an item instance (sort 6): no data of its own.
#include <cstdint>

class CVLMCommon_ItemCaiLiao {
public:
  CVLMCommon_ItemCaiLiao() = default;
  CVLMCommon_ItemCaiLiao(const CVLMCommon_ItemCaiLiao&) = default;
  CVLMCommon_ItemCaiLiao& operator=(const CVLMCommon_ItemCaiLiao&) = default;
  virtual ~CVLMCommon_ItemCaiLiao();

  // "宝石", "矿石", "回魂玉", "钱瓶子", "活动", "挂机药" for sub-sorts 1-5 and 7; "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort);
};
