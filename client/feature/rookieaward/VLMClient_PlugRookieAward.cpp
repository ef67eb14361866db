/*
 * Turns two server messages into a notice or a stored goal bit and leaves other types to other
 * plugs. Fields are read in order after the four header bytes, and a message that fails a check
 * still counts as handled.
 */
#include "VLMClient_PlugRookieAward.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_RookieAward.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_RookieAward.h"
#include "VLMCommon_Player.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugRookieAward::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  if (wType != 288 && wType != 289) return PROCESS_MSG_NOT_MINE;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byA = 0;
  BYTE byB = 0;
  if (wType == 288) {
    if (cur.U8(byA)) vlm_plug_text::ShowNotice(21050u + byA);
    return PROCESS_MSG_HANDLED;
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || !cur.U8(byA) || !cur.U8(byB)) return PROCESS_MSG_HANDLED;
  // The set and the goal come from the server: only sets 0 and 1 and goals 0-12 exist.
  if (byA > CVLMClient_RookieAward::msc_byTaken || byB >= CVLMClient_RookieAward::msc_byGoals)
    return PROCESS_MSG_HANDLED;
  // The bit must be stored before the refresh below, because RefreshEntry reads the state back
  // from the hero. A bit in set 0 needs no refresh here, as the hero's periodic check picks it up.
  hero->AddXinShouIntent(byA, static_cast<NXinShouIntent::E_Type>(byB));
  if (byA == CVLMClient_RookieAward::msc_byTaken)
    if (CVLMClient_GUI_RookieAward* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pRookieAward) wnd->RefreshEntry(byB);
  return PROCESS_MSG_HANDLED;
}
