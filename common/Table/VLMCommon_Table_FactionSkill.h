#pragma once
// One guild level of the guild-skill table "/common/FactionSkill.txt": four values (A, B,
// C, D) for each of the five guild skills. A file row holds five groups of four cells,
// group i giving A[i], B[i], C[i] and D[i]; B[i] is what a member's own value is compared
// with to enable guild skill i.
#include <windows.h>

class CVLMCommon_Table_FactionSkill {
public:
  static constexpr DWORD msc_dwSkills = 5;

  DWORD m_dwA[msc_dwSkills] = {};
  DWORD m_dwB[msc_dwSkills] = {};
  DWORD m_dwC[msc_dwSkills] = {};
  DWORD m_dwD[msc_dwSkills] = {};
};
