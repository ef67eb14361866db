/*
 * Turns the server's gift messages into calls on the global gift state, reading the fields in wire
 * order and leaving the range test of the tier to the state itself.
 */
#include "VLMClient_PlugPayGift.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PayGift.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugPayGift::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  CVLMClient_MsgCursor cur(pMsg, 4);
  CVLMClient_PayGift& state = g_Global.m_PayGift;
  switch (pMsg->m_wType) {
    case 244: {
      DWORD dwWhich = 0, dwValue = 0;
      BYTE byTier = 0;
      cur.U32(dwWhich);
      cur.U32(dwValue);
      cur.U8(byTier);
      // A body cut short is still answered as handled, but none of its fields reach the state.
      if (cur.Ok()) state.SetProgress(dwWhich != 0, byTier, dwValue);
      return PROCESS_MSG_HANDLED;
    }
    case 360: {
      BYTE bySpending = 0, byCode = 0, byTier = 0;
      cur.U8(bySpending);
      cur.U8(byCode);
      cur.U8(byTier);
      if (cur.Ok()) state.OnClaimResult(bySpending != 0, byCode, byTier);
      return PROCESS_MSG_HANDLED;
    }
    case 655: state.ResetSpending(); return PROCESS_MSG_HANDLED;
    default: return PROCESS_MSG_NOT_MINE;
  }
}
