#pragma once
// The hero's matchmaking state (a member of the hero, built and destroyed with it): the last
// list of candidate players the server proposed (G2C 623), ten records of which the first
// m_byCount hold players. Every list replaces the whole of the last one. Window thread only.
#include <windows.h>

#include <string>

class CVLMClient_CuoHe {
public:
  static constexpr BYTE msc_byRecords = 10;

  struct CCandidate {
    DWORD m_dwID = 0;  // 0: an empty record
    std::wstring m_strName;
    std::wstring m_strClass;
    std::wstring m_strLevel;  // the level as decimal text
  };

  CVLMClient_CuoHe() {}
  virtual ~CVLMClient_CuoHe() {}

  // The list's record r (null past the ten).
  const CCandidate* GetCandidate(BYTE byRow) const { return byRow < msc_byRecords ? &m_Candidates[byRow] : nullptr; }
  // Whether a row holds one of the listed candidates: below the count and below ten.
  bool IsCandidateRow(BYTE byRow) const { return byRow < m_byCount && byRow < msc_byRecords && m_Candidates[byRow].m_dwID != 0; }
  // Every record emptied, the count 0.
  void Clear();

  CCandidate m_Candidates[msc_byRecords];
  // The count the last list gave (it may say more than ten, or more than arrived).
  BYTE m_byCount = 0;
};
