/*
 * Adds the once-a-day token to the base goal list: the hero's usage count decides between claim
 * button and claimed mark, and also closes the all-done test. A claim passes that test and then a
 * bag check before the request is sent. Nothing is marked taken here, so the button changes when
 * Refresh runs after the count has changed.
 */
#include "VLMClient_GUI_YunBiaoLing.h"

#include "VLMClient_CopyInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"

std::map<DWORD, DWORD>& CVLMClient_GUI_YunBiaoLing::Progress() { return g_Global.m_HeroCopyInfo.m_mapCountersA; }

void CVLMClient_GUI_YunBiaoLing::Refresh() {
  CVLMClient_GUI_GoalAward::Refresh();
  const bool bTaken = Taken(msc_byUsageKey);
  if (CRXGUI_Control* claim = Query(1)) claim->Show(bTaken ? 0 : 1);
  if (CRXGUI_Control* mark = Query(2)) mark->Show(bTaken ? 1 : 0);
}

bool CVLMClient_GUI_YunBiaoLing::IsAllDone() {
  return CVLMClient_GUI_GoalAward::IsAllDone() && !Taken(msc_byUsageKey);
}

int CVLMClient_GUI_YunBiaoLing::OnCommand(DWORD wParam, long lParam) {
  // The control's id in the high word of wParam, the event in the high word of lParam.
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return 1;
  switch (HIWORD(wParam)) {
    case 0: Show(0); break;
    case 1:
      if (!IsAllDone()) {
        // Also given when the goals are met but the token is already taken, since IsAllDone covers
        // both.
        Notice(msc_dwRefusal);
      } else if (g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Bag.IsFull()) {
        Notice(msc_dwBagFull);
      } else {
        CVLMCommon_Msg_C2G_EscortTokenClaim msg;
        g_Global.Send(&msg);
      }
      break;
    default: break;
  }
  return 1;
}
