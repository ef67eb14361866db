/*
 * Checks the tower messages and passes their bytes to the hero's tower state, which updates itself
 * and the window. Fields are read only after a length check, and counters only up to 140 get
 * through, which the cycle arithmetic behind them relies on.
 */
#include "VLMClient_PlugSix.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Six.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugSix::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  const WORD wType = pMsg->m_wType;
  if (wType != 297 && wType != 298 && wType != 299 && wType != 310 && wType != 311 && wType != 312)
    return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // The message is claimed even without a hero or when its fields are rejected.
  if (hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_Six& six = hero->m_Six;
  CVLMClient_MsgFields f(pMsg);
  auto inRange = [](BYTE by) { return by <= CVLMClient_Six::msc_byTop; };
  switch (wType) {
    case 297:
      if (f.Has(4, 2) && inRange(f.U8(5))) six.OnState(f.U8(4), f.U8(5));
      break;
    case 298:
      if (f.Has(4, 1) && inRange(f.U8(4))) six.OnCounter(f.U8(4));
      break;
    case 299:
      if (f.Has(4, 2) && inRange(f.U8(4)) && inRange(f.U8(5))) six.OnClimb(f.U8(4), f.U8(5));
      break;
    case 310:
      if (f.Has(4, 1) && inRange(f.U8(4))) six.OnEntered(f.U8(4));
      break;
    case 311:
      // The byte at 4 must be present but is not used; the counter and best follow it.
      if (f.Has(4, 3) && inRange(f.U8(5)) && inRange(f.U8(6))) six.OnClimbAgain(f.U8(5), f.U8(6));
      break;
    default:
      // Only 312 can arrive here, given the type test above.
      if (f.Has(4, 1)) six.OnReset(f.U8(4));
      break;
  }
  return PROCESS_MSG_HANDLED;
}
