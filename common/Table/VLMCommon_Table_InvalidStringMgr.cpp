// Forbidden words: the list, its word automaton and the checks.
#include "VLMCommon_Table_InvalidStringMgr.h"

#include <deque>
#include <utility>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"

CVLMCommon_Table_InvalidStringMgr CVLMCommon::m_TableInvalidStringMgr;

namespace {

// Packs the state into the high 32 bits and the character into the low 32, so no two pairs share a
// key. State 3 with 'A' (65) gives 3 * 4294967296 + 65 = 12884901953.
uint64_t GotoKey(uint32_t dwState, wchar_t c) {
  return (static_cast<uint64_t>(dwState) << 32) | static_cast<uint32_t>(c);
}

}  // namespace

CVLMCommon_Table_InvalidStringMgr::CVLMCommon_Table_InvalidStringMgr() {
  const wchar_t kExtra[] = {L'/', L'&', L'*', L'%', L'#', L'|', L' ', L'\\', L'\'', L'"', L'\t', 0x3000, L'\r'};
  m_wstrExtraChars.assign(kExtra, kExtra + sizeof(kExtra) / sizeof(kExtra[0]));
  // Even without words the index needs its root state, so that checks made before Init find
  // nothing.
  BuildIndex();
}

CVLMCommon_Table_InvalidStringMgr::~CVLMCommon_Table_InvalidStringMgr() { Quit(); }

bool CVLMCommon_Table_InvalidStringMgr::Init() {
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/InvalidString.txt";
  const bool ok = CVLMCommon_Table_InvalidString::Init(path.c_str(), m_listWords);
  // Runs after a failed load too, since the list may have gained rows before the failure and the
  // index must match the list.
  BuildIndex();
  return ok;
}

void CVLMCommon_Table_InvalidStringMgr::Quit() {
  while (CVLMCommon_Table_InvalidString* row = m_listWords.Head()) {
    // The row is unlinked before it is deleted, because the list's links run through the row
    // itself.
    m_listWords.Remove(row);
    RX_DELETE(row);
  }
  // m_vecWords still points at the rows just deleted; rebuilding from the empty list drops those
  // pointers.
  BuildIndex();
}

bool CVLMCommon_Table_InvalidStringMgr::CheckExtraChar(const std::wstring& wstrText) const {
  return wstrText.find_first_of(m_wstrExtraChars) == std::wstring::npos;
}

bool CVLMCommon_Table_InvalidStringMgr::CheckString(const std::wstring& wstrText, BYTE byMask) const {
  // Any counting word settles the answer, so the search may stop at its first hit.
  // ReplaceInvalidString needs the earliest word in the list and therefore searches on.
  return Find(wstrText, byMask, true) < 0;
}

bool CVLMCommon_Table_InvalidStringMgr::CheckAll(const std::wstring& wstrText, BYTE byMask) const {
  return CheckExtraChar(wstrText) && CheckString(wstrText, byMask);
}

bool CVLMCommon_Table_InvalidStringMgr::ReplaceInvalidString(std::wstring& wstrText, BYTE byMask) const {
  const int64_t at = Find(wstrText, byMask, false);
  if (at < 0) return false;
  const std::wstring& word = m_vecWords[static_cast<size_t>(at)]->m_wstrString;
  const std::wstring stars(tzp::Utf16Length(word.data(), word.size()), L'*');
  for (size_t pos = wstrText.find(word); pos != std::wstring::npos; pos = wstrText.find(word, pos)) {
    wstrText.replace(pos, word.size(), stars);
    // Going on behind the stars keeps the loop finite: a forbidden word "*" would otherwise match
    // its own replacement forever.
    pos += stars.size();
  }
  return true;
}

// Builds a prefix tree of the words, then links each state to its fall-back. With "he" and "she",
// the state for "she" falls back to the one for "he", so the text "she" reports both words. Call
// it after each change to the list.
void CVLMCommon_Table_InvalidStringMgr::BuildIndex() {
  m_vecWords.clear();
  m_vecStates.assign(1, CState());
  m_mapGoto.clear();
  std::vector<std::vector<std::pair<wchar_t, uint32_t>>> edges(1);
  std::vector<uint32_t> ownMasks(1, 0);

  for (const CVLMCommon_Table_InvalidString* row = m_listWords.Head(); row; row = m_listWords.Next(
           const_cast<CVLMCommon_Table_InvalidString*>(row))) {
    const uint32_t index = static_cast<uint32_t>(m_vecWords.size());
    m_vecWords.push_back(row);
    uint32_t state = 0;
    for (wchar_t c : row->m_wstrString) {
      const auto found = m_mapGoto.find(GotoKey(state, c));
      if (found != m_mapGoto.end()) {
        state = found->second;
        continue;
      }
      const uint32_t created = static_cast<uint32_t>(m_vecStates.size());
      // The three vectors are indexed by the same state number, so they must grow together.
      m_vecStates.emplace_back();
      edges.emplace_back();
      ownMasks.push_back(0);
      m_mapGoto.emplace(GotoKey(state, c), created);
      edges[state].emplace_back(c, created);
      state = created;
    }
    if (state == 0) continue;  // an empty word never matches
    // Equal words end in the same state and are all kept; appending in list order keeps the
    // positions ascending, which Find relies on.
    m_vecStates[state].m_Words.push_back(index);
    ownMasks[state] |= row->m_dwMask & 0xFFu;
  }

  // Breadth first, so that every fall-back is finished before the states that use it.
  std::deque<uint32_t> queue;
  // States one character deep keep the default fall-back 0. Working it out with Step from the root
  // would lead each of them back to itself.
  for (const auto& e : edges[0]) queue.push_back(e.second);
  while (!queue.empty()) {
    const uint32_t u = queue.front();
    queue.pop_front();
    CState& su = m_vecStates[u];
    su.m_dwOutput = su.m_Words.empty() ? m_vecStates[su.m_dwFail].m_dwOutput : u;
    su.m_dwMasks = ownMasks[u] | m_vecStates[su.m_dwFail].m_dwMasks;
    for (const auto& e : edges[u]) {
      // The search starts from the parent's fall-back, not the parent, which would find this same
      // child again.
      m_vecStates[e.second].m_dwFail = Step(su.m_dwFail, e.first);
      queue.push_back(e.second);
    }
  }
}

// Follows the edge for the character, falling back to ever shorter prefixes until one has it. The
// root takes characters no word can use there, so the loop ends.
uint32_t CVLMCommon_Table_InvalidStringMgr::Step(uint32_t dwState, wchar_t c) const {
  for (;;) {
    const auto found = m_mapGoto.find(GotoKey(dwState, c));
    if (found != m_mapGoto.end()) return found->second;
    if (dwState == 0) return 0;
    dwState = m_vecStates[dwState].m_dwFail;
  }
}

int64_t CVLMCommon_Table_InvalidStringMgr::Find(const std::wstring& wstrText, BYTE byMask, bool bFirstHit) const {
  if (m_vecStates.size() <= 1 || byMask == 0) return -1;
  int64_t best = -1;
  uint32_t state = 0;
  for (wchar_t c : wstrText) {
    state = Step(state, c);
    if (!(m_vecStates[state].m_dwMasks & byMask)) continue;
    // Visits just the states where words end, longest first. Every one must be visited, because a
    // shorter word may stand earlier in the list.
    for (uint32_t o = m_vecStates[state].m_dwOutput; o != 0; o = m_vecStates[m_vecStates[o].m_dwFail].m_dwOutput) {
      for (uint32_t index : m_vecStates[o].m_Words) {
        if (!(m_vecWords[index]->m_dwMask & byMask)) continue;
        if (best < 0 || index < best) best = index;
        break;  // later words here come later in the list
      }
    }
    // Nothing comes before position 0, so the search can end there even when the earliest word is
    // wanted.
    if (best == 0 || (bFirstHit && best >= 0)) return best;
  }
  return best;
}
