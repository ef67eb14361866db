/*
 * Picks five message types out of the incoming stream and hands them to the hero's recovery state.
 * List bodies are passed on whole for the state to parse, while the short answers are decoded
 * here.
 */
#include "VLMClient_PlugItemGetBack.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_ItemGetBack.h"
#include "VLMClient_Msg_Cursor.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugItemGetBack::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  if (wType != 216 && wType != 384 && wType != 432 && wType != 667 && wType != 669) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Without a hero there is no state to update, but the message is still claimed.
  if (hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_ItemGetBack& state = hero->m_ItemGetBack;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCode = 0;
  BYTE byCount = 0;
  switch (wType) {
    case 669: state.OnItems(pMsg); break;
    case 432: state.OnFortunes(pMsg); break;
    case 667:
      if (cur.U8(byCode)) state.OnListAnswer(byCode);
      break;
    case 216:
      if (cur.U8(byCode) && cur.U8(byCount)) state.OnItemsTaken(byCode, byCount);
      break;
    // Just 384 can get here: the check above admits five types and the other four have their own
    // case.
    default:
      if (cur.U8(byCode) && cur.U8(byCount)) state.OnFortunesTaken(byCode, byCount);
      break;
  }
  return PROCESS_MSG_HANDLED;
}
