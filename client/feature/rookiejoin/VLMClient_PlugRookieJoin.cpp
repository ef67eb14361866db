/*
 * Routes three server messages to the newcomer-join state and its window. A room list is checked
 * against the bytes that arrived, copied into local rooms and handed to the hero's SetRooms, which
 * also shows the window. A join reply goes to the hero as a single result byte, and a close
 * message hides the window directly. List and reply are dropped when there is no hero, yet still
 * count as handled.
 */
#include "VLMClient_PlugRookieJoin.h"

#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_RookieJoin.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Received.h"

namespace {

using CRoomInfo = CVLMCommon_Msg_G2C_HuoDong_MapAI22_LuanRuInfo;
constexpr DWORD kRoomsAt = 5;
// OnRooms copies each room as raw bytes, so both types must keep the same size.
static_assert(sizeof(CRoomInfo::CInfo) == sizeof(CVLMClient_RookieJoin::CRoom), "newcomer room");

// 465: u8 n at 4, n rooms of 33 bytes from 5; a count beyond the rooms that arrived takes
// those that did.
void OnRooms(CRXNetwork_Parser_Msg* pMsg) {
  if (g_Global.m_pHero == nullptr) return;
  CVLMCommon_Msg_Received<CRoomInfo> msg(pMsg);
  // Without this check the unsigned subtraction below would wrap for a 4-byte message and yield a
  // huge room count.
  if (msg.Size() <= 4) return;
  // Whole rooms only: 81 bytes give (81 - 5) / 33 = 2, and the 10 bytes left over are ignored. A
  // count byte of 3 is then cut to 2.
  const DWORD dwArrived = (msg.Size() - kRoomsAt) / sizeof(CRoomInfo::CInfo);
  DWORD dwCount = msg->m_byCount < dwArrived ? msg->m_byCount : dwArrived;
  if (dwCount > CRoomInfo::msc_dwCountMax) dwCount = CRoomInfo::msc_dwCountMax;
  CVLMClient_RookieJoin::CRoom rooms[CRoomInfo::msc_dwCountMax];
  for (DWORD i = 0; i < dwCount; ++i) std::memcpy(static_cast<void*>(&rooms[i]), msg->m_Infos[i].m_byData, sizeof rooms[i]);
  // A count of 0 is passed on too; it empties the list and still shows the window.
  g_Global.m_pHero->m_RookieJoin.SetRooms(rooms, dwCount);
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugRookieJoin::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  switch (pMsg->m_wType) {
    case 69:
      if (CVLMClient_GUI_RookieJoin* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pRookieJoin) pWnd->Show(0);
      break;
    case 465: OnRooms(pMsg); break;
    case 535: {
      CVLMClient_MsgCursor cur(pMsg, 4);
      BYTE byResult = 0;
      if (cur.U8(byResult) && g_Global.m_pHero != nullptr) g_Global.m_pHero->m_RookieJoin.OnJoinReply(byResult);
      break;
    }
    default: return PROCESS_MSG_NOT_MINE;
  }
  return PROCESS_MSG_HANDLED;
}
