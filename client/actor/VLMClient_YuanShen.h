#pragma once
// The hero's avatar souls. Stand-in with what the hero's core layer calls: three souls, each
// with its learned skills and their remaining cooldowns, and the active soul's index; the
// souls' items, shortcuts and requests come with the local player.
#include <windows.h>

#include <map>

class CVLMClient_YuanShen {
public:
  struct CSoul {
    std::map<DWORD, double> mapSkillCD;  // skill id -> remaining cooldown (seconds)
  };
  static constexpr int msc_nSouls = 3;

  // The active soul, or null when none is active.
  CSoul* GetCurrentSoul() { return m_nActive >= 0 && m_nActive < msc_nSouls ? &m_Souls[m_nActive] : nullptr; }
  // Null above 2.
  CSoul* GetSoul(int nIndex) { return nIndex >= 0 && nIndex < msc_nSouls ? &m_Souls[nIndex] : nullptr; }

  CSoul m_Souls[msc_nSouls];
  int m_nActive = -1;
};
