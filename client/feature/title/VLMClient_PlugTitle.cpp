/*
 * Takes message 233 and applies it to the player it names. ProcessMsg reads the fields in wire
 * order through a cursor, and SetPlayerTitle stores the title, and a name for two of the ids,
 * before refreshing the board.
 */
#include "VLMClient_PlugTitle.h"

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_PlugText.h"

namespace {

constexpr DWORD kTextUnits = 10;  // the text's room at 9
constexpr DWORD kNameKeep = 9;

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugTitle::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || pMsg->m_wType != 233) return PROCESS_MSG_NOT_MINE;
  // u8 title id at 4, u32 player object id at 5, the text at 9.
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byTitleID = 0;
  DWORD dwPlayerID = 0;
  cur.U8(byTitleID);
  cur.U32(dwPlayerID);
  // The text is read only once both fixed fields were read. A short message or an absent player
  // still counts as handled, since the result of SetPlayerTitle is not used.
  if (cur.Ok()) SetPlayerTitle(byTitleID, dwPlayerID, vlm_plug_text::TailText(cur, kTextUnits, kNameKeep));
  return PROCESS_MSG_HANDLED;
}

bool CVLMClient_PlugTitle::SetPlayerTitle(BYTE byTitleID, DWORD dwPlayerID, const std::wstring& strText) {
  CVLMClient_Player* pPlayer = g_Global.GetPlayer(dwPlayerID);
  if (pPlayer == nullptr) return false;
  if (byTitleID == msc_byMasterTitle)
    pPlayer->m_strMasterName = strText;
  else if (byTitleID == msc_byCoupleTitle)
    pPlayer->m_strSpouseName = strText;
  pPlayer->m_byTitleID = byTitleID;
  pPlayer->m_Board.Refresh();
  return true;
}
