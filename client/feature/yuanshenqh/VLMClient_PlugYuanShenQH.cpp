/*
 * Takes the soul, attribute and level bytes out of answers 353 and 354, drops what does not fit,
 * and lets the hero's state apply the rest.
 */
#include "VLMClient_PlugYuanShenQH.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_YuanShenQH.h"

namespace {

void HandleYuanShenQH(CRXNetwork_Parser_Msg* pMsg) {
  // Reading starts at byte 4, behind the type and length words.
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE bySoul = 0, byAttr = 0, byLevel = 0;
  cur.U8(bySoul);
  cur.U8(byAttr);
  cur.U8(byLevel);
  if (!cur.Ok() || g_Global.m_pHero == nullptr) return;
  if (bySoul >= CVLMClient_YuanShenQH::msc_bySoulCount || byAttr >= CVLMClient_YuanShenQH::msc_byAttrCount ||
      byLevel > CVLMClient_YuanShenQH::msc_byLevelMax)
    return;
  // Both answers share one layout, so the type alone tells success.
  g_Global.m_pHero->m_YuanShenQH.OnResult(pMsg->m_wType == 354, bySoul, byAttr, byLevel);
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugYuanShenQH::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, HandleYuanShenQH);
}
