/*
 * Reads the two recharge award messages and passes their values to g_Global.m_PayAward, which
 * updates its state and the window.
 */
#include "VLMClient_PlugPayAward.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PayAward.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugPayAward::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  CVLMClient_MsgCursor cur(pMsg, 4);
  switch (pMsg->m_wType) {
    case 227: {
      DWORD dwAmount = 0;
      if (cur.U32(dwAmount)) g_Global.m_PayAward.AddRecharge(dwAmount);
      return PROCESS_MSG_HANDLED;
    }
    case 519: {
      BYTE byTier = 0, byCode = 0;
      cur.U8(byTier);
      cur.U8(byCode);
      // One check covers both reads. A message that is too short changes nothing but still counts
      // as handled.
      if (cur.Ok()) g_Global.m_PayAward.OnClaimResult(byTier, byCode);
      return PROCESS_MSG_HANDLED;
    }
    default: return PROCESS_MSG_NOT_MINE;
  }
}
