// The tolerant censor's character tree.
#include "VLMCommon_Table_InvStringMgr.h"

#include <cwchar>
#include <string>

#include "VLMCommon.h"

CVLMCommon_Table_InvStringMgr CVLMCommon::m_TableInvStringMgr;

namespace {

// Lower case as the C locale folds it: ASCII letters only.
wchar_t Lower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

}  // namespace

bool CVLMCommon_Table_InvStringMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/InvalidString.txt";
  CVLMCommon_TabelCells cells;
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, 2, true)) {
    VLMCOMMON_TABLE_ERROR("CVLMCommon_Table_InvStringMgr::Init", L"读取InvalidString表 失败\n");
    return false;
  }
  for (size_t i = 0; i + 2 <= cells.size(); i += 2) Reg(cells[i].c_str());
  return true;
}

void CVLMCommon_Table_InvStringMgr::Reg(const wchar_t* pszWord) {
  if (!pszWord) return;
  const size_t length = std::wcslen(pszWord);
  int64_t current = -1;  // -1: the root
  for (size_t i = 0; i < length; ++i) {
    const wchar_t c = Lower(pszWord[i]);
    const bool last = i + 1 == length;
    CHILDREN& children = current < 0 ? m_Root : m_vecNodes[static_cast<size_t>(current)].m_Children;
    const auto found = children.find(c);
    uint32_t node;
    if (found == children.end()) {
      node = static_cast<uint32_t>(m_vecNodes.size());
      children.emplace(c, node);  // before the pool grows: children may live in the pool
      m_vecNodes.emplace_back();
      m_vecNodes.back().m_dwEnd = last ? 1 : 0;
    } else {
      node = found->second;
      if (last) m_vecNodes[node].m_dwEnd = 1;
    }
    current = node;
  }
}

int CVLMCommon_Table_InvStringMgr::Check(wchar_t* pszText) const {
  if (!pszText) return 0;
  const size_t length = std::wcslen(pszText);
  std::wstring copy(pszText, length);
  for (wchar_t& c : copy) c = Lower(c);

  int result = 0;
  std::vector<size_t> matched;
  size_t start = 0;
  while (start < length) {
    matched.clear();
    const CHILDREN* children = &m_Root;
    bool found = false;
    for (size_t p = start; p < length; ++p) {
      const auto it = children->find(copy[p]);
      if (it == children->end()) continue;  // not the next letter: skipped
      matched.push_back(p);
      const CNode& node = m_vecNodes[it->second];
      children = &node.m_Children;
      if (node.m_dwEnd) {
        for (size_t q : matched) pszText[q] = copy[q] = L'*';
        result = 1;
        found = true;
        break;
      }
    }
    if (found) {
      ++start;
    } else if (matched.empty()) {
      break;  // no letter of any word from here on
    } else {
      // The starts up to the walk's first letter would repeat this walk on the same text.
      start = matched.front() + 1;
    }
  }
  return result;
}
