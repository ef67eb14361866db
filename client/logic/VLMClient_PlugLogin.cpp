/*
 * Turns the answers of the login session into login data, game-object fields and screen changes.
 * ProcessMsg picks a handler by message type; where a missing field would do harm, the handler
 * first checks that the message is whole. Deletion and soul slot answers look up roles that a role
 * list or a creation answer stored earlier. In state F_RECONNECT3 a login answer ends the
 * reconnect, while a role list carries it on with a role choice.
 */
#include "VLMClient_PlugLogin.h"

#include "VLMClient_GUI_RMBShop.h"

#include <boost/format.hpp>

#include <cstring>

#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Received.h"
#include "VLMClient_GUI_Rolling.h"

// Results 1 to 7 share two texts, chosen by the second value: result 3 gives 2137 with a value of
// 60 and 2140 with 0. Results without a case, such as 0, 16 to 18 and 22, fall to 2130, so an
// unknown answer still gets a text.
DWORD CVLMClient_PlugLogin::LoginText(BYTE byResult, DWORD dwValue1) {
  if (byResult >= 1 && byResult <= 7) return dwValue1 != 0 ? 2137 : 2140;
  switch (byResult) {
    case 8: return dwValue1 != 0 ? 2141 : 2142;
    case 9: return 2109;
    case 10: return 2110;
    case 11: return 2111;
    case 12: return 2124;
    case 13: return 2134;
    case 14: return 2133;
    case 15: return 2132;
    case 19: return 2100;
    case 20: return 2117;
    case 21: return 2127;
    case 23: return 2136;
    case 24: return 2143;
    case 25: return 2144;
    case 26: return 2145;
    default: return 2130;
  }
}

// A type with a case counts as handled even when its handler drops the message as too short, so a
// cut message does not go on to the next plug.
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugLogin::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Global& g = g_Global;
  switch (pMsg->m_wType) {
    case 38:
      g.ReturnToRoleScreen();
      return PROCESS_MSG_HANDLED;
    case 61:
      OnDeletePlayerRet(pMsg);
      return PROCESS_MSG_HANDLED;
    case 200:
      OnLoginRet(pMsg);
      return PROCESS_MSG_HANDLED;
    case 265: {
      const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_NpcFuncResult265> msg(pMsg);
      const BYTE result = msg->m_byResult;
      g.ShowRollingText(result == 1 ? 2151 : result == 2 ? 2155 : 2150);
      return PROCESS_MSG_HANDLED;
    }
    case 392:
      g.m_Login.OnRename(pMsg);
      return PROCESS_MSG_HANDLED;
    case 484:
      OnCreatePlayerRet(pMsg);
      return PROCESS_MSG_HANDLED;
    case 504:
      OnSoulSlotIDs(pMsg);
      return PROCESS_MSG_HANDLED;
    case 515:
      OnAccountPlayers(pMsg);
      return PROCESS_MSG_HANDLED;
    case 572:
      OnCashBalance(pMsg);
      return PROCESS_MSG_HANDLED;
    case 633:
      g.ShowLoginText(2146, 3);
      g.m_Login.m_LoginTextID = 2146;
      g.m_Reconnect.m_bNoReconnect = 1;
      return PROCESS_MSG_HANDLED;
    case 689:
      OnSelectPlayerRet(pMsg);
      return PROCESS_MSG_HANDLED;
    default:
      return PROCESS_MSG_NOT_MINE;
  }
}

void CVLMClient_PlugLogin::OnLoginRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_Login& login = g.m_Login;
  // A short answer (result only) reads its values as 0.
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_LoginRet> msg(pMsg);
  const BYTE result = msg->m_byResult;
  const DWORD value0 = msg->m_dwValue0;
  const DWORD value1 = msg->m_dwValue1;
  if (result >= 1 && result <= 8) {
    login.m_LoginTimes[0] = value0;
    login.m_LoginTimes[1] = value1;
  } else if (result == 20) {
    login.SaveServerVersion(value0);
  } else if (result == 23) {
    login.m_LoginWait = value0;
  } else if (result == 26) {
    login.m_LoginServer = value0;
  }
  login.m_LoginTextID = LoginText(result, value1);
  // The box fills in the kept values (a date, the wait, a server's name) and picks its type.
  g.m_GUI_Mgr.MsgBoxInfo().ShowTextByID(login.m_LoginTextID);
  // In this state the answer also ends the reconnect: after OnDisconnect its step goes back to
  // idle and its no-reconnect mark is cleared.
  if (g.GetState() == F_RECONNECT3) {
    g.OnDisconnect();
    g.m_Reconnect.Reset();
  }
}

void CVLMClient_PlugLogin::OnAccountPlayers(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  CVLMClient_Login& login = g.m_Login;
  // A role list that does not hold its records is dropped whole.
  if (pMsg->m_wLength < 107) return;
  // A throwaway object parses the list first, so a broken one leaves the stored roles and the
  // account values below as they were. The real list is cleared and filled further down, after
  // this parse has succeeded.
  CVLMClient_Login probe;
  if (!probe.SetPlayers(pMsg)) return;
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_AccountPlayers> msg(pMsg);
  login.m_AccountID = msg->m_dwValues[0];
  g.m_dwAccountRights = msg->m_dwValues[1];
  g.m_dwCashBalance = msg->m_dwValues[2];
  g.m_dwAwardMarker = msg->m_dwValues[3];
  // Bit 1 is the phone mark and bit 2 belongs to the item lock: flags of 6 set both, 4 just the
  // lock.
  const BYTE flags = msg->m_byFlags;
  g.m_bPhoneBound = (flags & 2) != 0 ? 1 : 0;
  g.m_PWD2.SetFromLogin((flags & 4) != 0, msg->m_dwValues[5], msg->m_dwValues[4]);
  login.ClearPlayers();
  login.SetPlayers(pMsg);
  // The roles must be stored by now, because SelectLastRole searches them; outside a reconnect the
  // player gets the role screen instead.
  if (g.GetState() == F_RECONNECT3) {
    g.m_Reconnect.SelectLastRole();
  } else {
    g.m_GUI_Mgr.MsgBoxInfo().Show(0);
    g.EnterRoleScreen();
  }
  if ((msg->m_byValue & 1) != 0) g.ShowLoginText(1579, 2);
}

void CVLMClient_PlugLogin::OnCreatePlayerRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_CreatePlayerRet> msg(pMsg);
  const BYTE result = msg->m_byResult;
  // Refusals 1 and 2 need just the result byte, so the check for a whole message sits inside the
  // success case. Other results change nothing.
  if (result == 0) {
    // The record must be whole; a short answer changes nothing.
    if (!msg.IsWhole()) return;
    if (g.m_Login.m_PlayerCount >= CVLMCommon_Msg_G2C_AccountPlayers::msc_dwCountMax) return;
    const CPlayer2Client record = msg->m_Player;
    g.m_Login.AddPlayer(record);
    g.m_Login.m_CurPlayerID = record.m_dwID;
    g.m_GUI_Mgr.MsgBoxInfo().Show(0);
    g.m_GUI_Mgr.m_LoginChain.CreateRole().Show(0);
    g.m_GUI_Mgr.m_LoginChain.SelectRole().Show(1);
    // The new role in the list, selected.
    const CVLMCommon_Table_GSData* row = g.QueryGSData(g.m_Login.GetCurGSID());
    g.m_GUI_Mgr.m_LoginChain.SelectRole().OnRoleAdded(g.m_Login, record.m_dwID, row != nullptr && row->m_bySwitch != 0);
    g.FlyToRoleView();
  } else if (result == 1) {
    g.ShowLoginText(2118, 2);
  } else if (result == 2) {
    g.ShowLoginText(1510, 2);
  }
}

void CVLMClient_PlugLogin::OnDeletePlayerRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  // Closed before the checks, so a cut or unknown answer takes the box away too.
  g.m_GUI_Mgr.MsgBoxInfo().Show(0);
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_GC_DeletePlayer> msg(pMsg);
  // An answer cut before its result says nothing about the role.
  if (!msg.IsWhole()) return;
  const BYTE result = msg->m_byResult;
  if (result == 0) {
    g.ShowLoginText(2113, 2);
    g.m_Login.RemovePlayer(msg->m_dwPlayerID);
  } else if (result == 1) {
    g.ShowLoginText(2114, 2);
  }
}

// No result counts as success here: 5 and 6 have texts of their own, and the rest, 0 included,
// show 2112.
void CVLMClient_PlugLogin::OnSelectPlayerRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_SelectPlayerRet> msg(pMsg);
  switch (msg->m_byResult) {
    case 5: g.m_GUI_Mgr.MsgBoxInfo().Show(0); g.ShowLoginText(2159, 14); break;
    case 6: {
      // The server group's name from the game-server data of the current server.
      const CVLMCommon_Table_GSData* pRow = g.QueryGSData(g.GetCurGSID());
      const std::wstring row = g.m_TableShowInfoMgr.Query(2158) != nullptr ? g.m_TableShowInfoMgr.Query(2158)->m_wstrText : L"2158";
      g.m_GUI_Mgr.MsgBoxInfo().ShowMsg(
          vlm_markup::FillInOrder(row, {vlm_markup::MarkupText(pRow != nullptr ? pRow->m_wstrName : std::wstring())}), 2);
      break;
    }
    default: g.ShowLoginText(2112, 2); break;
  }
}

void CVLMClient_PlugLogin::OnSoulSlotIDs(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_SoulSlotIDs> msg(pMsg);
  // Masks that did not arrive would clear slots the server never meant.
  if (!msg.IsWhole()) return;
  CPlayer2Client* role = g.m_Login.FindPlayer(g.m_Login.m_CurPlayerID);
  if (role == nullptr) return;
  // The message carries one id, and the others are counted up from it, one per set bit, running on
  // from soul to soul. With a first id of 1000 and masks 5 and 1, soul 0 gets 1000 in slot 0 and
  // 1001 in slot 2, and soul 1 gets 1002 in slot 0. Changing the loop order would give items the
  // wrong ids.
  DWORD id = msg->m_dwFirstID;
  for (DWORD soul = 0; soul < CVLMCommon_Msg_G2C_SoulSlotIDs::msc_dwSoulCount; ++soul) {
    const WORD mask = msg->m_wMasks[soul];
    for (DWORD slot = 0; slot < CYuanShen2Client::msc_dwEquipCount; ++slot) {
      CItem2Client& item = role->m_YuanShen[soul].m_Items[slot];
      if ((mask >> slot) & 1) {
        item.m_dwID = id;
        ++id;
      } else {
        // A clear bit uses up no id; the slot's old item id stays and just the type id goes to 0.
        item.m_dwTypeID = 0;
      }
    }
  }
}

void CVLMClient_PlugLogin::OnCashBalance(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const CVLMCommon_Msg_Received<CVLMCommon_Msg_G2C_CashBalance> msg(pMsg);
  // A message without its balance would read as a balance of 0.
  if (!msg.IsWhole()) return;
  const DWORD balance = msg->m_dwBalance;
  // The gain needs the old balance, so this runs before the new one is stored: going from 500 to
  // 800 shows 300. The comparison also keeps the unsigned subtraction from wrapping when the
  // balance falls.
  if (balance > g.m_dwCashBalance && g.GetState() == F_GAME)
    g.ShowRollingText(1545, CVLMClient_Hero::FormatMoney(3, balance - g.m_dwCashBalance));
  g.m_dwCashBalance = balance;
  if (CVLMClient_GUI_RMBShop* shop = g.m_GUI_Mgr.m_Chain.m_pRMBShop) shop->RefreshBalance();
}
