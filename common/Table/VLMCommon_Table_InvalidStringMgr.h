#pragma once
// Forbidden words and name checks (CVLMCommon::m_TableInvalidStringMgr).
//   The words keep file order; a check with a mask looks only at words whose mask shares
//   a bit with it, and always answers as if the list were walked from its head: the
//   first such word in file order is the one that counts. Matching is case-sensitive.
//   The checks cost time in proportion to the text, not to the number of words.
//   Masks in use: 7 for chat and most text boxes, 3 for role names and GM text.
#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "VLMCommon_Table_InvalidString.h"

class CVLMCommon_Table_InvalidStringMgr {
public:
  // Builds the forbidden-character set.
  CVLMCommon_Table_InvalidStringMgr();
  // Calls Quit.
  virtual ~CVLMCommon_Table_InvalidStringMgr();
  CVLMCommon_Table_InvalidStringMgr(const CVLMCommon_Table_InvalidStringMgr&) = delete;
  CVLMCommon_Table_InvalidStringMgr& operator=(const CVLMCommon_Table_InvalidStringMgr&) = delete;

  // Reads "<table folder>/common/InvalidString.txt" and appends its words; false after a
  // reported read failure.
  bool Init();
  // Unlinks and deletes every word.
  void Quit();

  // False when the text holds a character of the forbidden-character set ('/', '&', '*',
  // '%', '#', '|', space, '\', apostrophe, double quote, TAB, U+3000, CR).
  bool CheckExtraChar(const std::wstring& wstrText) const;
  // False when a word counting for the mask occurs in the text.
  bool CheckString(const std::wstring& wstrText, BYTE byMask) const;
  // CheckExtraChar, then (only when it passed) CheckString.
  bool CheckAll(const std::wstring& wstrText, BYTE byMask) const;
  // Replaces every occurrence (left to right, without overlap) of the first word in file
  // order that counts for the mask and occurs in the text by as many '*' as the word has
  // UTF-16 units; true when it replaced. Other words wait for the next call.
  bool ReplaceInvalidString(std::wstring& wstrText, BYTE byMask) const;

  // Character classes (ASCII only, no full-width forms).
  static bool IsNumber(wchar_t c) { return c >= L'0' && c <= L'9'; }
  static bool IsUppercase(wchar_t c) { return c >= L'A' && c <= L'Z'; }
  static bool IsLowercase(wchar_t c) { return c >= L'a' && c <= L'z'; }
  // The characters of account names: ASCII letters, digits and '_'.
  static bool IsAccountString(wchar_t c) { return c == L'_' || IsLowercase(c) || IsUppercase(c) || IsNumber(c); }

  const CVLMCommon_Table_InvalidString::LIST& Words() const { return m_listWords; }
  const std::wstring& ExtraChars() const { return m_wstrExtraChars; }

private:
  // The words of the list in one automaton: every state is a prefix of some word; its
  // fall-back is the longest proper suffix that is also a state.
  struct CState {
    uint32_t m_dwFail = 0;
    uint32_t m_dwOutput = 0;     // nearest state on the fall-back chain (or itself) where words end; 0: none
    uint32_t m_dwMasks = 0;      // masks of every word ending here or along the fall-back chain
    std::vector<uint32_t> m_Words;  // list positions of the words ending exactly here, ascending
  };

  void BuildIndex();
  uint32_t Step(uint32_t dwState, wchar_t c) const;
  // List position of the first counting word found in the text, or -1 (stops at the first
  // hit when bFirstHit).
  int64_t Find(const std::wstring& wstrText, BYTE byMask, bool bFirstHit) const;

  CVLMCommon_Table_InvalidString::LIST m_listWords;
  std::wstring m_wstrExtraChars;

  std::vector<const CVLMCommon_Table_InvalidString*> m_vecWords;  // list order
  std::vector<CState> m_vecStates;                               // [0] is the empty prefix
  std::unordered_map<uint64_t, uint32_t> m_mapGoto;              // (state, character) -> state
};
