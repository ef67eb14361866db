/*
 * Checks a course-state message for length and range before any field is stored, then passes the
 * fields to the hero's course state in one call.
 */
#include "VLMClient_PlugChuangGuan.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_ChuangGuan.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugChuangGuan::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || pMsg->m_wType != 410) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_MsgFields f(pMsg);
  // Five single bytes at 4 to 8 and a DWORD at 9 make nine.
  if (!f.Has(4, 9)) return PROCESS_MSG_HANDLED;
  const BYTE position = f.U8(6), die = f.U8(7), status = f.U8(8);
  if (position > CVLMClient_ChuangGuan::msc_bySquares || die > 6 || status > 3) return PROCESS_MSG_HANDLED;
  hero->m_ChuangGuan.OnState(f.U8(4), f.U8(5), position, die, status, f.U32(9));
  return PROCESS_MSG_HANDLED;
}
