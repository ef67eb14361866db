/*
 * Brings a lost session back in steps that Process advances. StartAsked connects at the next
 * Process call, while StartAuto waits until the old socket is closed; both then sit in
 * S_CONNECTING. There an established socket sends the login and moves the game to F_RECONNECT3,
 * and a closed one puts the question to the player. The role list that answers the login leads to
 * SelectLastRole, which asks for a role or gives up.
 */
#include "VLMClient_Reconnect.h"
#include "VLMClient_GUI_Markup.h"

#include <cstring>
#include <string>
#include <vector>

#include "RXNetwork.h"
#include "VLMClient_Global.h"
#include "VLMCommon_Msg_C2G.h"

void CVLMClient_Reconnect::Reset() {
  m_dwStep = S_IDLE;
  m_bNoReconnect = 0;
}

void CVLMClient_Reconnect::StartAsked() {
  m_dwStep = S_AGREED;
  g_Global.SetState(F_RECONNECT2);
  g_Global.m_Login.ClearPlayers();
  g_Global.ResetWorld(0);
}

void CVLMClient_Reconnect::StartAuto() {
  m_dwStep = S_AUTO;
  g_Global.SetState(F_RECONNECT2);
  g_Global.m_Login.ClearPlayers();
  g_Global.ResetWorld(0);
}

int CVLMClient_Reconnect::Connect() {
  CVLMClient_Global& g = g_Global;
  g.m_Parser.Release();
  std::vector<std::string> addresses;
  std::string host = g.m_strReconnectHost;
  if (!host.empty()) CRXNetwork::Resolve(&host[0], &addresses);
  // Returns before the old socket is touched, so a caller that needs it closed after a failure has
  // to do that itself.
  if (addresses.empty()) return 0;
  sockaddr_in address;
  std::memset(&address, 0, sizeof address);
  CRXNetwork::IPPort2Addr(addresses[0].c_str(), g.m_wReconnectPort, &address);
  // A socket of an earlier attempt is closed before it is replaced.
  g.m_T.Close(&g.m_pSocket, 1);
  g.m_Stuff.Release();
  g.m_pSocket = g.m_T.Connect(&address);
  return 1;
}

void CVLMClient_Reconnect::Process(double) {
  CVLMClient_Global& g = g_Global;
  switch (m_dwStep) {
    case S_AGREED:
      if (Connect() == 0) {
        // No address: taken as a failed attempt, so the question comes back.
        g.m_T.Close(&g.m_pSocket, 1);
      }
      g.ShowLoginText(2131, 3);
      m_dwStep = S_CONNECTING;
      break;
    case S_CONNECTING: {
      const int state = g.m_pSocket != nullptr ? g.m_pSocket->State() : CRXNetwork_T_Socket::S_CLOSE;
      if (state == CRXNetwork_T_Socket::S_CLOSE) {
        std::wstring name = g.m_Login.GetServerName(g.m_Config.LoginServerID);
        if (name.empty()) {
          const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(2108);
          if (row != nullptr) name = row->m_wstrText;
        }
        g.m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_markup::MarkupText(name), 2);
        g.m_GUI_Mgr.MsgBoxInfo().ShowMsg(L"和服务器的连接断开，是否尝试重新连接？", 31);
        g.SetState(F_RECONNECT1);
      } else if (state == CRXNetwork_T_Socket::S_ESTABLISHED) {
        g.SendLogin();
        m_dwStep = S_LOGIN_SENT;
        g.SetState(F_RECONNECT3);
      }
      break;
    }
    case S_AUTO:
      if (g.m_pSocket == nullptr || g.m_pSocket->State() == CRXNetwork_T_Socket::S_CLOSE) {
        // The result can be ignored: without an address the socket is still null or closed, which
        // S_CONNECTING treats as a failed attempt.
        Connect();
        m_dwStep = S_CONNECTING;
      }
      break;
    default:
      break;
  }
}

void CVLMClient_Reconnect::SelectLastRole() {
  CVLMClient_Global& g = g_Global;
  DWORD best = 0;
  DWORD id = 0;
  for (const CPlayer2Client& role : g.m_Login.m_Players) {
    // With >= a tie goes to the later role, and a role whose time is 0 can still be chosen: times
    // 50, 70, 70 pick the third. An id still 0 afterwards, as with an empty list, ends the
    // reconnect.
    if (role.m_dwLastTime >= best) {
      best = role.m_dwLastTime;
      id = role.m_dwID;
    }
  }
  if (id != 0) {
    CVLMCommon_Msg_C2G_SelectPlayer msg;
    msg.Fill(id);
    g.m_Login.m_CurPlayerID = id;
    g.Send(&msg);
    m_dwStep = S_ROLE_SENT;
    return;
  }
  Reset();
  g.OnDisconnect();
}
