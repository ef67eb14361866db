// The dungeon and activity plug: the microblog reward's answer and the award notice; the rest
// waits for the feature.
#include "VLMClient_PlugCopyInfo.h"

#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugCopyInfo::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg != nullptr && pMsg->m_wType == 550) {
    return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* msg) {
      CVLMClient_MsgCursor cursor(msg, sizeof(CRXNetwork_Parser_Msg));
      BYTE byCode = 0;
      if (cursor.U8(byCode)) g_Global.m_WeiboBind.OnRewardAnswer(byCode);
    });
  }
  if (pMsg != nullptr && pMsg->m_wType == 370) {
    // The award notice: u8 id at 4, u8 value at 5, u8 count at 6.
    return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* msg) {
      CVLMClient_MsgCursor cursor(msg, sizeof(CRXNetwork_Parser_Msg));
      BYTE byID = 0, byValue = 0, byCount = 0;
      if (cursor.U8(byID) && cursor.U8(byValue) && cursor.U8(byCount))
        g_Global.m_HeroCopyInfo.SetActivityNotice(byID, byCount, byValue);
    });
  }
  return vlm_feature_plug::StandIn(pMsg, msc_wTypes);
}
