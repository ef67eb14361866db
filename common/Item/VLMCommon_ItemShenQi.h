#pragma once
// The divine item (sort 10): a plain record of its durability, shown like equipment's.
#include <cstdint>

class CVLMCommon_ItemShenQi {
public:
  enum E_SubSort : uint8_t {
    ESS_AUTO_FIGHT = 1,  // "自动打怪"
  };

  // "自动打怪" for sub-sort 1, "未知" otherwise.
  static const wchar_t* GetSubSortStr(uint32_t dwSubSort) { return dwSubSort == 1 ? L"自动打怪" : L"未知"; }

  // 0 for 0, else ceil(durability / 100) (at most 65535).
  uint16_t GetShowNaiJiu() const {
    if (m_dwNaiJiu == 0) return 0;
    const uint32_t dwShow = m_dwNaiJiu / 100u + (m_dwNaiJiu % 100u ? 1u : 0u);
    return static_cast<uint16_t>(dwShow > 0xFFFFu ? 0xFFFFu : dwShow);
  }
  static uint32_t CalcRealNaiJiu(uint16_t wShow) { return static_cast<uint32_t>(wShow) * 100u; }

  uint32_t m_dwNaiJiu = 0;  // real durability
};
