#pragma once
// The equipment-soul part of an item instance (sort 8): values kept for the owner.
#include <cstdint>

class CVLMCommon_ItemZhuangBeiZhiHun {
public:
  CVLMCommon_ItemZhuangBeiZhiHun() = default;
  CVLMCommon_ItemZhuangBeiZhiHun(const CVLMCommon_ItemZhuangBeiZhiHun&) = default;
  CVLMCommon_ItemZhuangBeiZhiHun& operator=(const CVLMCommon_ItemZhuangBeiZhiHun&) = default;
  virtual ~CVLMCommon_ItemZhuangBeiZhiHun();

  // "通用魂" for sub-sort 1, "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort) { return dwSubSort == 1 ? L"通用魂" : L"未知"; }

  uint32_t m_dwValue[3] = {};  // kept for the owner
  uint8_t m_byValue0 = 0;
  uint8_t m_byValue1 = 1;
  uint8_t m_byValue2 = 0;
  uint8_t m_byValue3;  // not set at construction
};
