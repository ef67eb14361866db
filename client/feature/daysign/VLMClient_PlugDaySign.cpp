/*
 * Filters the message type first, then reads one or two bytes past the 4-byte header and hands
 * them to the hero's sign-in state, so its own types count as handled even when the hero is null
 * or a field is missing.
 */
#include "VLMClient_PlugDaySign.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_DaySign.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugDaySign::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  if (wType != 532 && wType != 574 && wType != 646 && wType != 708) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_DaySign& sign = hero->m_DaySign;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byA = 0;
  BYTE byB = 0;
  switch (wType) {
    case 532:
      if (cur.U8(byA)) sign.OnSignResult(byA);
      break;
    case 574:
      if (cur.U8(byA)) sign.OnChongJiClaimable(byA);
      break;
    case 646:
      if (cur.U8(byA) && cur.U8(byB)) sign.OnChongJiClaimResult(byA, byB);
      break;
    default:
      // Only 708 reaches the default, since the filter above admits just four types.
      if (cur.U8(byA) && cur.U8(byB)) sign.OnSignRewardResult(byA, byB);
      break;
  }
  return PROCESS_MSG_HANDLED;
}
