#pragma once
// The tolerant censor over the forbidden words (CVLMCommon::m_TableInvStringMgr): a
// character tree of the words, lower-cased (ASCII letters only) and without their masks.
// Check stars out, in place, every word whose letters occur in order in the text, other
// characters between them being skipped ("ab" also matches "a-b"). Not used by the client;
// exported for hosts that censor text.
#include <windows.h>

#include <cstdint>
#include <map>
#include <vector>

class CVLMCommon_Table_InvStringMgr {
public:
  CVLMCommon_Table_InvStringMgr() {}
  virtual ~CVLMCommon_Table_InvStringMgr() {}
  CVLMCommon_Table_InvStringMgr(const CVLMCommon_Table_InvStringMgr&) = delete;
  CVLMCommon_Table_InvStringMgr& operator=(const CVLMCommon_Table_InvStringMgr&) = delete;

  // Reads "<table folder>/common/InvalidString.txt" and registers every word; false after a
  // reported read failure.
  bool Init();
  // Adds one word (null or empty adds nothing).
  void Reg(const wchar_t* pszWord);
  // Stars out every match in the NUL-terminated text (null is ignored); 1 when at least one
  // character was starred, else 0. The text keeps its length.
  int Check(wchar_t* pszText) const;

private:
  // Children by character; a node's end flag is set where a registered word ends.
  typedef std::map<wchar_t, uint32_t> CHILDREN;
  struct CNode {
    CHILDREN m_Children;
    uint32_t m_dwEnd = 0;
  };

  CHILDREN m_Root;
  std::vector<CNode> m_vecNodes;  // the tree's nodes; children refer to them by position
};
