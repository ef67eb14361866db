/*
 * Takes message 453 for the game object's buff manager; anything else, a null message included, is
 * declined.
 */
#include "VLMClient_PlugBuffer.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugBuffer::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || pMsg->m_wType != 453) return PROCESS_MSG_NOT_MINE;
  g_Global.m_Buffer.OnBuffMessage(pMsg);
  return PROCESS_MSG_HANDLED;
}
