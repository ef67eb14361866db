#pragma once
// One forbidden word of "/common/InvalidString.txt" (2 cells): the word and the mask of
// the checks in which it counts (a check passes a mask byte; the word counts when the two
// share a bit). Words are linked in file order into the list of their manager.
#include <windows.h>

#include <string>

#include "RXKernel_List.h"

class CVLMCommon_Table_InvalidString : public CRXKernel_List_Node<CVLMCommon_Table_InvalidString> {
public:
  typedef CRXKernel_List<CVLMCommon_Table_InvalidString> LIST;

  static constexpr DWORD msc_dwColumns = 2;

  CVLMCommon_Table_InvalidString() : m_dwMask(0) {}
  virtual ~CVLMCommon_Table_InvalidString() {}

  // Reads the file and appends one row per word, in file order, at the tail of the list
  // (the rows then belong to the list's holder). False after a reported read failure.
  // Duplicate words are kept.
  static bool Init(const wchar_t* pszPath, LIST& listWords);

  std::wstring m_wstrString;  // 1, matched case-sensitively
  DWORD m_dwMask;             // 2
};
