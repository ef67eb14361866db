/*
 * Moves the server's board-13 list from message 661 into the hero's rankings: Take sorts messages
 * by type, and the handler bounds the count before it reads or stores a record.
 */
#include "VLMClient_PlugBillBoard.h"

#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_BillBoard.h"
#include "VLMClient_FeaturePlug.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugBillBoard::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  return vlm_feature_plug::Take(pMsg, msc_wTypes, [](CRXNetwork_Parser_Msg* msg) {
    if (msg->m_wType != 661) return;
    CVLMClient_MsgCursor cur(msg, 4);
    DWORD dwCount = 0;
    if (!cur.U32(dwCount)) return;
    // The count the server claims, held to the records that arrived whole.
    const DWORD whole = cur.Left() / sizeof(CVLMClient_BillBoard::CServerRank);
    if (dwCount > whole) dwCount = whole;
    std::vector<CVLMClient_BillBoard::CServerRank> records(dwCount);
    if (dwCount != 0 && !cur.Bytes(records.data(), dwCount * sizeof(CVLMClient_BillBoard::CServerRank))) return;
    // A count of 0 still gets here and empties the list; a message cut in its count does not.
    g_Global.m_pHero->m_BillBoard.SetServerRanking(records.data(), records.size());
  });
}
