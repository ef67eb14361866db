/*
 * Shows or hides the window, requests the server's progress and turns a press on the claim button
 * into a request or a refusal notice. The goals, their layout and the all-done test live in the
 * base class, which reaches the counters through Progress(). The counters and the asked flag sit
 * in the hero's copy info, not in the window, so hiding it resets neither.
 */
#include "VLMClient_GUI_ChallengeAward.h"

#include "RXGUI_Button.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"

std::map<DWORD, DWORD>& CVLMClient_GUI_ChallengeAward::Progress() { return g_Global.m_HeroCopyInfo.m_mapCountersB; }

void CVLMClient_GUI_ChallengeAward::Open() {
  Show(m_bShow != 0 ? 0 : 1);
  if (m_bShow == 0) return;
  CVLMClient_CopyInfo& info = g_Global.m_HeroCopyInfo;
  if (info.m_bAwardCountersAsked != 0) return;
  CVLMCommon_Msg_C2G_ChallengeProgressQuery msg;
  g_Global.Send(&msg);
  info.m_bAwardCountersAsked = 1;
  Refresh();
}

int CVLMClient_GUI_ChallengeAward::OnCommand(DWORD wParam, long lParam) {
  // The control's id in the high word of wParam, the event in the high word of lParam.
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return 1;
  switch (HIWORD(wParam)) {
    case 0: Show(0); break;
    case 2:
      if (IsAllDone()) {
        CVLMCommon_Msg_C2G_ChallengeAwardClaim msg;
        g_Global.Send(&msg);
      } else {
        Notice(msc_dwRefusal);
      }
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_ChallengeAward::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Set again on each draw while shown, so the button follows the hero's daily count without a
  // separate refresh call.
  if (m_bShow != 0)
    if (auto* claim = dynamic_cast<CRXGUI_Button*>(Query(2))) claim->Disable(Taken(msc_byUsageKey) ? 1 : 0);
  CRXGUI_Dialog::Draw(dt, debug, pCache);
}
