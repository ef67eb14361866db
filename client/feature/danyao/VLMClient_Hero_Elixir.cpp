// The hero's elixir levels: per soul 30 level bytes, attribute a (0-4) and grade g (0-5)
// at a x 6 + g, kept by the soul store (whose grades count from 1).
#include <cstring>

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {

constexpr DWORD kAttrs = CVLMClient_YuanShen::msc_dwAddAttrCount;
constexpr DWORD kGrades = CVLMClient_YuanShen::msc_dwAddAttrGrades;
// The product must stay 30, the size of the level block that SetSoulAddAttr takes.
static_assert(kAttrs * kGrades == 30, "elixir levels");

}  // namespace

BYTE CVLMClient_Hero::GetAddAttrLevel(DWORD dwAttr, DWORD dwGrade) {
  if (dwAttr >= kAttrs || dwGrade >= kGrades) return 0;
  // Grade indexes start at 0 here and at 1 in the store, so index 2 reads the store's grade 3.
  // Setting a level shifts it the same way.
  return m_YuanShen.GetAddAttrLevel(dwAttr, dwGrade + 1);
}

bool CVLMClient_Hero::SetAddAttrLevel(DWORD dwAttr, DWORD dwGrade, BYTE byLevel) {
  if (dwAttr >= kAttrs || dwGrade >= kGrades) return false;
  return m_YuanShen.SetAddAttrLevel(dwAttr, dwGrade + 1, byLevel);
}

bool CVLMClient_Hero::SetSoulAddAttr(DWORD dwSoul, const BYTE (&byLevels)[30]) {
  if (dwSoul >= CVLMClient_YuanShen::GetSoulCount()) return false;
  m_YuanShen.SetAddAttrBlock(dwSoul, byLevels);
  // The window shows the active soul, so levels stored for another soul need no redraw.
  if (m_YuanShen.GetCurrentSoul() != nullptr && m_YuanShen.GetCurrentIndex() == dwSoul) {
    if (CVLMClient_GUI_DanYao* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pDanYao) pWnd->Refresh();
  }
  return true;
}

// Counts of 2 3 4 5 6 1 become 0 0 0 0 0 2. The lower grades are not checked for being full; the
// caller decides when a merge is due.
bool CVLMClient_Hero::MergeAddAttrGrades(DWORD dwAttr) {
  if (dwAttr >= kAttrs || m_YuanShen.GetCurrentSoul() == nullptr) return false;
  for (DWORD g = 0; g + 1 < kGrades; ++g) SetAddAttrLevel(dwAttr, g, 0);
  SetAddAttrLevel(dwAttr, kGrades - 1, static_cast<BYTE>(GetAddAttrLevel(dwAttr, kGrades - 1) + 1));
  return true;
}
