#include "VLMClient_PlugLogin.h"

#include <cstring>

#include "VLMClient_Global.h"
#include "VLMCommon_Msg_G2C.h"

namespace {

const BYTE* Bytes(const CRXNetwork_Parser_Msg* pMsg) { return reinterpret_cast<const BYTE*>(pMsg); }

BYTE ByteAt(const CRXNetwork_Parser_Msg* pMsg, DWORD offset) {
  return pMsg->m_wLength >= offset + 1 ? Bytes(pMsg)[offset] : 0;
}

DWORD DwordAt(const CRXNetwork_Parser_Msg* pMsg, DWORD offset) {
  DWORD value = 0;
  if (pMsg->m_wLength >= offset + 4) std::memcpy(&value, Bytes(pMsg) + offset, 4);
  return value;
}

WORD WordAt(const CRXNetwork_Parser_Msg* pMsg, DWORD offset) {
  WORD value = 0;
  if (pMsg->m_wLength >= offset + 2) std::memcpy(&value, Bytes(pMsg) + offset, 2);
  return value;
}

}  // namespace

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
      const BYTE result = ByteAt(pMsg, 4);
      g.ShowRollingText(result == 1 ? 2151 : result == 2 ? 2155 : 2150);
      return PROCESS_MSG_HANDLED;
    }
    case 392:
      OnRenamed(pMsg);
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
  const BYTE result = ByteAt(pMsg, 4);
  const DWORD value0 = DwordAt(pMsg, 5);
  const DWORD value1 = DwordAt(pMsg, 9);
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
  g.ShowLoginText(login.m_LoginTextID, 2);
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
  CVLMClient_Login probe;
  if (!probe.SetPlayers(pMsg)) return;
  login.m_AccountID = DwordAt(pMsg, 4);
  g.m_dwAccountRights = DwordAt(pMsg, 8);
  g.m_dwCashBalance = DwordAt(pMsg, 12);
  g.m_dwAwardMarker = DwordAt(pMsg, 16);
  const BYTE flags = ByteAt(pMsg, 104);
  g.m_bPhoneBound = (flags & 2) != 0 ? 1 : 0;
  g.m_PWD2.SetFromLogin((flags & 4) != 0, DwordAt(pMsg, 24), DwordAt(pMsg, 20));
  login.ClearPlayers();
  login.SetPlayers(pMsg);
  if (g.GetState() == F_RECONNECT3) {
    g.m_Reconnect.SelectLastRole();
  } else {
    g.m_GUI_Mgr.m_MsgBoxInfo.Show(0);
    g.EnterRoleScreen();
  }
  if ((ByteAt(pMsg, 105) & 1) != 0) g.ShowLoginText(1579, 2);
}

void CVLMClient_PlugLogin::OnCreatePlayerRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const BYTE result = ByteAt(pMsg, 4);
  if (result == 0) {
    // The record must be whole; a short answer changes nothing.
    if (pMsg->m_wLength < 5 + CVLMClient_Login::msc_dwRecordSize) return;
    if (g.m_Login.m_PlayerCount >= CVLMCommon_Msg_G2C_AccountPlayers::msc_dwCountMax) return;
    CPlayer2Client record;
    std::memcpy(&record, Bytes(pMsg) + 5, CVLMClient_Login::msc_dwRecordSize);
    g.m_Login.AddPlayer(record);
    g.m_Login.m_CurPlayerID = record.m_dwID;
    g.m_GUI_Mgr.m_MsgBoxInfo.Show(0);
    g.m_GUI_Mgr.m_CreateRole.Show(0);
    g.m_GUI_Mgr.m_SelectRole.Show(1);
    g.StartClassesToRoles();
  } else if (result == 1) {
    g.ShowLoginText(2118, 2);
  } else if (result == 2) {
    g.ShowLoginText(1510, 2);
  }
}

void CVLMClient_PlugLogin::OnDeletePlayerRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  g.m_GUI_Mgr.m_MsgBoxInfo.Show(0);
  const BYTE result = ByteAt(pMsg, 8);
  if (result == 0) {
    g.ShowLoginText(2113, 2);
    g.m_Login.RemovePlayer(DwordAt(pMsg, 4));
  } else if (result == 1) {
    g.ShowLoginText(2114, 2);
  }
}

void CVLMClient_PlugLogin::OnSelectPlayerRet(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  switch (ByteAt(pMsg, 4)) {
    case 5: g.m_GUI_Mgr.m_MsgBoxInfo.Show(0); g.ShowLoginText(2159, 14); break;
    case 6: g.ShowLoginText(2158, 2); break;
    default: g.ShowLoginText(2112, 2); break;
  }
}

void CVLMClient_PlugLogin::OnSoulSlotIDs(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  CPlayer2Client* role = g.m_Login.FindPlayer(g.m_Login.m_CurPlayerID);
  if (role == nullptr || pMsg->m_wLength < 14) return;
  DWORD id = DwordAt(pMsg, 4);
  BYTE* record = reinterpret_cast<BYTE*>(role);
  for (DWORD soul = 0; soul < 3; ++soul) {
    const WORD mask = WordAt(pMsg, 8 + 2 * soul);
    for (DWORD slot = 0; slot < 15; ++slot) {
      BYTE* entry = record + 33 + soul * 656 + 11 + slot * 43;
      if ((mask >> slot) & 1) {
        std::memcpy(entry, &id, 4);
        ++id;
      } else {
        std::memset(entry + 8, 0, 4);
      }
    }
  }
}

void CVLMClient_PlugLogin::OnCashBalance(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const DWORD balance = DwordAt(pMsg, 4);
  if (balance > g.m_dwCashBalance && g.GetState() == F_GAME) g.ShowRollingText(1545);
  g.m_dwCashBalance = balance;
}

void CVLMClient_PlugLogin::OnRenamed(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Global& g = g_Global;
  const int state = g.GetState();
  if (state != F_SELECTROLE && state != F_GAME) return;
  const DWORD id = DwordAt(pMsg, 4);
  WCHAR name[CPlayer2Client::msc_dwNameMax] = {};
  for (DWORD i = 0; i + 1 < CPlayer2Client::msc_dwNameMax && 8 + 2 * i + 1 < pMsg->m_wLength; ++i) {
    const WCHAR c = static_cast<WCHAR>(WordAt(pMsg, 8 + 2 * i));
    if (c == 0) break;
    name[i] = c;
  }
  if (state == F_SELECTROLE) g.ShowRollingText(2149);
  CPlayer2Client* role = g.m_Login.FindPlayer(id);
  if (role == nullptr) return;
  std::memcpy(role->m_wszName, name, sizeof name);
  if (state == F_SELECTROLE) role->m_byRename = 0;
}
