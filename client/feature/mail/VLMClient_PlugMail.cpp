/*
 * Routes three message types to the hero's mailbox, passing the list on whole and reading just a
 * mail id from the other two.
 */
#include "VLMClient_PlugMail.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Mail.h"
#include "VLMClient_Msg_Cursor.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugMail::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  if (wType != 13 && wType != 103 && wType != 398) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // The types belong to this plug even without a hero, so the message counts as handled and is
  // dropped.
  if (hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_Mail& mail = hero->m_Mail;
  if (wType == 398) {
    mail.AddMails(pMsg);
    return PROCESS_MSG_HANDLED;
  }
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwMailID = 0;
  if (!cur.U32(dwMailID)) return PROCESS_MSG_HANDLED;
  if (wType == 13) mail.RemoveMail(dwMailID);
  else mail.ClearAttachments(dwMailID);
  return PROCESS_MSG_HANDLED;
}
