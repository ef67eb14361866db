/*
 * Works out each goal's state from the hero's stored bits and, when neither is set, from the
 * hero's live values. GetGoalState stores a fresh success, so a goal stays reached even if level
 * or equipment later falls. Process polls all goals and passes the result to the window and the
 * award bar. The hero is read through the global pointer, and without one every goal is not yet
 * reached.
 */
#include "VLMClient_RookieAward.h"

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_RookieAward.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_MingGe.h"
#include "VLMClient_Six.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

NXinShouIntent::E_Type GoalBit(BYTE byGoal) { return static_cast<NXinShouIntent::E_Type>(byGoal); }

// Goal 7: the active soul wears three fate stars, or three worn slots are open.
bool RookieStarsWorn(CVLMClient_Hero& hero) {
  const BYTE bySoul = static_cast<BYTE>(hero.m_YuanShen.GetCurrentIndex());
  return hero.m_MingGe.GetSoulStarCount(bySoul) >= 3 || hero.m_MingGe.m_byWornOpen >= 3;
}

// Goal 9: two of the active soul's worn stars have a table row of a grade above 0.
bool RookieGradedStars(CVLMClient_Hero& hero) {
  const BYTE bySoul = static_cast<BYTE>(hero.m_YuanShen.GetCurrentIndex());
  int n = 0;
  for (BYTE s = 0; s < CVLMClient_MingGe::msc_byWornSlots; ++s) {
    const CVLMClient_MingGe::STAR* star = hero.m_MingGe.GetSoulStar(bySoul, s);
    if (star == nullptr) continue;
    const CVLMCommon_Table_MingGe* row = CVLMCommon::m_TableMingGeMgr.Query(star->m_wID);
    // The grade is compared as a signed number, so a stored 0xFFFFFFFF counts as -1 and does not
    // qualify.
    if (row != nullptr && static_cast<int32_t>(row->m_dwGrade) > 0) ++n;
  }
  return n >= 2;
}

}  // namespace

bool CVLMClient_RookieAward::AllEquipEnhancedTo(DWORD dwLevel) const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return false;
  for (DWORD slot = 0; slot < CVLMClient_Hero::msc_dwEquipSlots; ++slot) {
    // Skipped slots are never compared. With every slot at 4 except slot 7 at 3, level 4 fails;
    // the same 3 in slot 2 would not matter.
    if (slot == 0 || slot == 2 || slot >= 12) continue;
    if (hero->m_dwPartGrade[slot] < dwLevel) return false;
  }
  return true;
}

bool CVLMClient_RookieAward::GoalReached(BYTE byGoal) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return false;
  const CVLMClient_RookieAward& self = hero->m_RookieAward;
  switch (byGoal) {
    case 0: return self.AllEquipEnhancedTo(4);
    case 1: return self.AllEquipEnhancedTo(8);
    case 2: return self.AllEquipEnhancedTo(10);
    case 3: return hero->GetLevel() >= 30;
    case 4: return hero->GetLevel() >= 45;
    // Only the low 16 bits count: 0x103E8 is read as 1000 and reaches the goal.
    case 5: return (hero->GetConditionValue(1008) & 0xFFFFu) >= 1000;
    case 6: return hero->m_Six.m_byBest >= 10;
    case 7: return RookieStarsWorn(*hero);
    case 8: return hero->CalcFightPower() >= 35000;
    case 9: return RookieGradedStars(*hero);
    case 10: return hero->GetConditionValue(1) >= 9;
    // Goals 11 and 12 end here, so only a stored bit can move them on.
    default: return false;
  }
}

BYTE CVLMClient_RookieAward::GetGoalState(BYTE byGoal) const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (byGoal >= msc_byGoals || hero == nullptr) return STATE_NOT_YET;
  // Taken is tested first, so a goal with both bits set does not become claimable again.
  if (hero->HaveXinShouIntent(msc_byTaken, GoalBit(byGoal))) return STATE_TAKEN;
  if (hero->HaveXinShouIntent(msc_byReached, GoalBit(byGoal))) return STATE_CLAIMABLE;
  if (!GoalReached(byGoal)) return STATE_NOT_YET;
  // Though the method is const, it writes to the hero's record here.
  hero->AddXinShouIntent(msc_byReached, GoalBit(byGoal));
  return STATE_CLAIMABLE;
}

void CVLMClient_RookieAward::Process(double dt) {
  m_dStep += dt;
  // Exactly 1.0 still waits. Two steps of 0.6 give 1.2, which runs the check, and the spare 0.2 is
  // dropped.
  if (!(m_dStep > 1.0)) return;
  m_dStep = 0.0;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  bool bClaimable = false;
  for (BYTE goal = 0; goal < msc_byGoals; ++goal) {
    // The call is needed even without a window, since it is what records newly reached goals.
    if (GetGoalState(goal) != STATE_CLAIMABLE) continue;
    bClaimable = true;
    if (chain.m_pRookieAward != nullptr) chain.m_pRookieAward->RefreshEntry(goal);
  }
  if (CVLMClient_GUI_GetAwards* bar = chain.m_pGetAwards) {
    // The icon is switched on at each check, even when all awards are taken; only the glow depends
    // on a waiting award.
    bar->SetRookieAwardIcon(true);
    bar->SetRookieAwardGlow(bClaimable);
  }
}
