// The game object's login session: choosing a server and logging in, the entries into the
// role screen, the connection loss, the downloads and the item lock's surroundings.
#include <boost/format.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "RXNetwork.h"

#include "RXGUI_Edit.h"
#include "RXKernel_String.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMClient_PlugPWD2.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMClient_GUI_AddNewSkill.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_CreateRole.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_Login.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_SelectRole.h"
#include "VLMClient_GUI_ServerList.h"
#include "VLMClient_GUI_Rolling.h"

namespace {

// What the item lock needs of the client, through the game object.
class CGlobalPWD2Host : public CVLMClient_PWD2_Host {
public:
  // The row's text, formatted with the argument when there is one, in the row's colour and
  // copied to chat.
  void ShowText(DWORD dwTextID, const std::wstring& strArg) override {
    g_Global.ShowRollingText(dwTextID, strArg);
  }
  std::wstring QueryText(DWORD dwTextID) override {
    // Query takes a signed id, so the DWORD is cast. An id without a table row gives an empty
    // text, not a null the caller would have to test.
    const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
    return row != nullptr ? row->m_wstrText : std::wstring();
  }
  void Send(CRXNetwork_Parser_Msg* pMsg) override { g_Global.Send(pMsg); }
  int GetState() override { return g_Global.GetState(); }
  // Without a hero the id is 0, so callers need no pointer check of their own.
  DWORD GetHeroID() override { return g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwID : 0; }
  void RefreshBag() override {}
  void CancelDrag() override { g_Global.m_GUI_Mgr.m_Chain.CancelDrag(); }
  // The second-password dialogs of the modal chain (none before its Init or after its
  // Release).
  void OpenPrompt() override {
    if (CVLMClient_GUI_PWD2Protected* prompt = Modal().m_pPWD2Protected) prompt->Open();
  }
  bool IsShown(E_DIALOG eDialog) override {
    // Dialog gives null for a value it does not map and for a dialog that does not exist; both
    // count as not shown.
    CRXGUI_Dialog* dialog = Dialog(eDialog);
    return dialog != nullptr && dialog->m_bShow != 0;
  }
  void CloseDialog(E_DIALOG eDialog) override {
    // The keypads are tried first because Dialog would return them too, and they have to go
    // through their own Close instead of a bare Show(0).
    if (CVLMClient_GUI_PWD2Dialog* keypad = Keypad(eDialog))
      keypad->Close();
    else if (CRXGUI_Dialog* dialog = Dialog(eDialog))
      dialog->Show(0);
  }
  void ResetInputs(E_DIALOG eDialog) override {
    // Values other than the three keypads give null here and are ignored.
    if (CVLMClient_GUI_PWD2Dialog* keypad = Keypad(eDialog)) keypad->ResetInputs(true);
  }
  void ShowCancelPending(bool bPending) override {
    if (CVLMClient_GUI_PWD2Cancel* cancel = Modal().m_pPWD2Cancel) cancel->SetPending(bPending);
  }
  std::wstring FormatTimeLeft(DWORD dwSeconds, int nFlag) override { return g_Global.FormatTimeLeft(dwSeconds, nFlag); }

private:
  // The chain is looked up on each call and no dialog pointer is kept, so a dialog created or
  // released later is seen correctly.
  static CVLMClient_GUI_ModalChain& Modal() { return g_Global.m_GUI_Mgr.m_ModalChain; }
  // Maps a value to one of the dialogs that take password input. The cancel and menu dialogs give
  // null, which CloseDialog and Dialog use to tell the two groups apart.
  static CVLMClient_GUI_PWD2Dialog* Keypad(E_DIALOG eDialog) {
    switch (eDialog) {
      case D_PROMPT: return Modal().m_pPWD2Protected;
      case D_SET: return Modal().m_pPWD2Setting;
      case D_CHANGE: return Modal().m_pPWD2Change;
      default: return nullptr;
    }
  }
  // Widens Keypad to the remaining dialogs. A keypad that does not exist falls through both tests
  // and ends as null like an unknown value.
  static CRXGUI_Dialog* Dialog(E_DIALOG eDialog) {
    if (CVLMClient_GUI_PWD2Dialog* keypad = Keypad(eDialog)) return keypad;
    if (eDialog == D_CANCEL) return Modal().m_pPWD2Cancel;
    if (eDialog == D_MENU) return Modal().m_pPWD2Index;
    return nullptr;
  }
};

// The host is built on the first call and lives until the program ends, so the pointer stored in
// m_PWD2.m_pHost stays valid for the whole session.
CGlobalPWD2Host& PWD2Host() {
  static CGlobalPWD2Host host;
  return host;
}

// Role selection's preselection, page and prompts, on the current server's restriction.
void RefreshSelectRole(CVLMClient_Global& g) {
  // A server without a data row counts as unrestricted, the same rule as m_fnIsRestricted in
  // SetupLoginSession.
  const CVLMCommon_Table_GSData* row = g.QueryGSData(g.m_Login.GetCurGSID());
  g.m_GUI_Mgr.m_LoginChain.SelectRole().Refresh(g.m_Login, row != nullptr && row->m_bySwitch != 0);
}

}  // namespace

// Takes a message exactly when AnswerIndex knows its type. What the session makes of the content
// does not change the result.
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugPWD2::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  // Any other type is not one: no call into the session's code. Its own types are taken
  // also when the state reads nothing of them (a cut answer), never passed on to the box.
  if (pMsg == nullptr || CVLMClient_PWD2::AnswerIndex(pMsg->m_wType) < 0) return PROCESS_MSG_NOT_MINE;
  g_Global.m_PWD2.ProcessMsg(pMsg);
  return PROCESS_MSG_HANDLED;
}

// Wires the session members to the game object through callbacks and reads the demo settings. The
// callbacks capture this and look at the state when they are called, so they follow later changes
// of hero, config and state.
void CVLMClient_Global::SetupLoginSession() {
  m_PWD2.m_pHost = &PWD2Host();
  // The handle is read once, here, so the window has to exist before this call; the callbacks
  // below have no such condition.
  m_Login.m_hOwner = m_hWnd;
  m_Login.m_fnLoginServerID = [this] { return m_Config.LoginServerID; };
  m_Login.m_fnIsRestricted = [this](DWORD dwGSID) -> bool {
    const CVLMCommon_Table_GSData* row = QueryGSData(dwGSID);
    return row != nullptr && row->m_bySwitch != 0;
  };
  // The role screen's return and the renames. The hero layer has no level and no soul
  // store yet, and there are no preview models, boards or social lists: those parts stay
  // unset.
  m_Login.m_fnHeroState = [this](CVLMClient_Login::CHeroState& hero) {
    // False tells the caller that there is no hero; the record is then left as it was passed in.
    if (m_pHero == nullptr) return false;
    hero.dwID = m_pHero->m_dwID;
    return true;
  };
  m_Login.m_pPlayerBases = &m_TablePlayerBaseMgr;
  m_Login.m_fnGameState = [this] { return GetState(); };
  m_Login.m_fnRollingText = [this](DWORD dwTextID) { ShowRollingText(dwTextID); };
  m_Login.m_fnRefreshRoles = [this] {
    // The list is refreshed before the dialog is shown, so it does not appear with the old roles.
    RefreshSelectRole(*this);
    m_GUI_Mgr.m_LoginChain.SelectRole().Show(1);
  };
  m_Login.m_fnHeroID = [this] { return m_pHero != nullptr ? m_pHero->m_dwID : 0; };
  m_Login.m_fnRenameInWorld = [this](DWORD dwID, const std::wstring& name, bool bHero) {
    if (bHero) {
      m_pHero->m_strName = name;
      return;
    }
    // A player who cannot be found is skipped: there is no name in the world to change.
    if (CVLMClient_Player* player = FindPlayer(dwID)) player->m_strName = name;
  };
  m_Download.m_fnHaveNetWork = [this] { return HaveNetWork(); };
  m_Download.m_fnVisitWeb = [this] { return m_Config.GetFlag(28); };
  // Compare-exchange with 0 and 0 never changes the value; it serves as an atomic read, paired
  // with the InterlockedExchange in ProcessDownloads and OnDisconnect.
  m_Download.m_fnPeerAddress = [this] { return static_cast<DWORD>(InterlockedCompareExchange(&m_lPeerIP, 0, 0)); };
  // Step 0 means that no login demo runs. It becomes 1 further down, and for that VL_DEMO_ACCOUNT
  // has to be set and not empty.
  m_nDemoStep = 0;
  if (const char* account = getenv("VL_DEMO_ACCOUNT")) {
    CRXKernel_String::UTF82Unicode(account, m_strDemoAccount);
    const char* password = getenv("VL_DEMO_PASSWORD");
    // getenv gives null for a variable that is not set, so a default stands in before the
    // conversion: an empty password here, the name Demo for the role.
    CRXKernel_String::UTF82Unicode(password != nullptr ? password : "", m_strDemoPassword);
    const char* role = getenv("VL_DEMO_ROLE");
    CRXKernel_String::UTF82Unicode(role != nullptr ? role : "Demo", m_strDemoRole);
    if (!m_strDemoAccount.empty()) m_nDemoStep = 1;
    const char* world = getenv("VL_DEMO_WORLD");
    // Just the first character is looked at: "1" or "yes" gives 1, while an unset variable, an
    // empty one, "0" and also "01" give 0.
    m_bDemoWorld = world != nullptr && world[0] != '\0' && world[0] != '0' ? 1 : 0;
  }
}

// Drives the login without a user, at most one step per call. A step whose game state has not come
// yet returns and is tried again on the next call; a failure sets the step back to 0. Steps 1 to 4
// go through the same dialogs a player uses, so their checks apply here too.
void CVLMClient_Global::ProcessDemo() {
  auto say = [](const std::string& text) { fprintf(stderr, "demo: %s\n", text.c_str()); };
  const int state = GetState();
  switch (m_nDemoStep) {
    case 1: {  // the login scene: the first server of the list, picked in the server list
      if (state != F_LOGIN) return;
      // The list has to be filled before this step runs in the login scene: an empty one ends the
      // demo instead of waiting, and the code below reads entry 0.
      if (m_Login.m_ServerOrder.empty()) {
        say("the server list offers no server");
        m_nDemoStep = 0;
        return;
      }
      CVLMClient_GUI_ServerList& list = m_GUI_Mgr.m_LoginChain.ServerList();
      list.BuildList(6, m_Login.m_ServerOrder);
      list.m_dwSelectedEntry = CVLMClient_GUI_ServerList::msc_dwFirstEntry;
      say("connecting to " + m_Login.m_ServerOrder[0]->Address[0].IP + ":" +
          std::to_string(m_Login.m_ServerOrder[0]->Address[0].Port));
      // ConnectSelected reports 0 when no connection was begun; the demo then stops instead of
      // waiting in step 2.
      m_nDemoStep = list.ConnectSelected() != 0 ? 2 : 0;
      return;
    }
    case 2: {  // connected: the account and password into the login dialog, then its submit
      // Falling back to the login scene after a connection was begun means it did not come about.
      // Any other state short of F_CONNECTED just waits.
      if (state == F_LOGIN) {
        say("the connection failed");
        m_nDemoStep = 0;
        return;
      }
      if (state != F_CONNECTED) return;
      say("logging in");
      CVLMClient_GUI_Login& login = m_GUI_Mgr.m_LoginChain.Login();
      if (CRXGUI_Edit* account = login.Edit(CVLMClient_GUI_Login::C_ACCOUNT)) account->SetString(m_strDemoAccount.c_str());
      if (CRXGUI_Edit* password = login.Edit(CVLMClient_GUI_Login::C_PASSWORD)) password->SetString(m_strDemoPassword.c_str());
      // clear alone sets the length to 0 and leaves the characters in the buffer, so they are
      // overwritten with zeros first. The string is not needed again, as the edit has been given
      // the text.
      m_strDemoPassword.assign(m_strDemoPassword.size(), L'\0');
      m_strDemoPassword.clear();
      // Submit gives 0 when the request went out, otherwise the id of the text that explains the
      // refusal.
      const DWORD refusal = login.Submit();
      m_nDemoStep = refusal == 0 ? 3 : 0;
      if (refusal != 0) say("login refused by the dialog: text " + std::to_string(refusal));
      return;
    }
    case 3: {  // the role screen: a role from the creation dialog's first entry
      // ChooseServer sets the text id to 2105. A different id while still connected therefore
      // means that an answer has replaced it, which is read as a refusal.
      if (state == F_LOGIN || (state == F_CONNECTED && m_Login.m_LoginTextID != 2105)) {
        say("login refused");
        m_nDemoStep = 0;
        return;
      }
      if (state != F_SELECTROLE) return;
      say("role screen with " + std::to_string(m_Login.m_PlayerCount) + " roles; creating a role");
      m_Login.BuildCreateScene();
      CVLMClient_GUI_CreateRole& create = m_GUI_Mgr.m_LoginChain.CreateRole();
      create.ChooseEntry(0);
      if (CRXGUI_Edit* name = create.NameEdit()) name->SetString(m_strDemoRole.c_str());
      const DWORD text = create.Create();
      // 2119 is the one result that counts as a creation under way. Any other text id is printed,
      // and the program is asked to quit.
      if (text != 2119) {
        say("role creation refused: text " + std::to_string(text));
        m_nDemoStep = 0;
        PostQuitMessage(0);
        return;
      }
      // The count before the answer is kept for step 4. With 2 roles now, that step waits until
      // the list holds 3.
      m_dwDemoCount = m_Login.m_PlayerCount;
      m_nDemoStep = 4;
      return;
    }
    case 4: {
      if (m_Login.m_PlayerCount <= m_dwDemoCount) return;
      // The new role (the creation answer made it the current one): role selection selects it.
      const DWORD id = m_Login.m_CurPlayerID;
      CVLMClient_GUI_SelectRole& select = m_GUI_Mgr.m_LoginChain.SelectRole();
      const CVLMCommon_Table_GSData* row = QueryGSData(m_Login.GetCurGSID());
      select.OnRoleAdded(m_Login, id, row != nullptr && row->m_bySwitch != 0);
      if (m_bDemoWorld != 0) {
        say("role created: " + std::to_string(id) + "; selected in the role list at position " +
            std::to_string(select.m_nSelected) + "; entering the world");
        // From step 5 on the switch takes its default branch, so the world part of the demo
        // carries on from the next call.
        m_nDemoStep = 5;
        return;
      }
      say("role created: " + std::to_string(id) + "; selected in the role list at position " +
          std::to_string(select.m_nSelected) + "; done");
      m_nDemoStep = 0;
      PostQuitMessage(0);
      return;
    }
    // Step 0 also arrives here, so ProcessDemoWorld is called even when no demo was asked for.
    default:
      ProcessDemoWorld();
      return;
  }
}

// Shows a table text in the message box. An id without a row is shown as its number, for example
// 2104, so the box never opens empty for a missing row.
void CVLMClient_Global::ShowLoginText(DWORD dwTextID, int nType) {
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  m_GUI_Mgr.MsgBoxInfo().ShowMsg(row != nullptr ? row->m_wstrText : std::to_wstring(dwTextID), nType);
}

// Adds a table text to the rolling notices; without a row or without the window nothing happens.
// An empty argument leaves the text as it stands in the table, placeholders included.
void CVLMClient_Global::ShowRollingText(DWORD dwTextID, const std::wstring& strArg, int bChat) {
  const CVLMClient_Table_ShowInfo* row = m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row == nullptr || rolling == nullptr) return;
  std::wstring text = row->m_wstrText;
  if (!strArg.empty()) {
    // A text with a placeholder is filled. One without still shows the argument, added after a
    // space: "Gained" with "Sword" becomes "Gained Sword".
    if (text.find(L"%s") != std::wstring::npos || text.find(L"%d") != std::wstring::npos) {
      text = CVLMClient_TextFormat::Fill(text, strArg);
    } else {
      text += L" " + strArg;
    }
  }
  rolling->AddText(text, static_cast<BYTE>(row->m_nKind), bChat);
}

// Connects to one of a server's three addresses and records what a later reconnect, the account
// pages and the downloads need. Returns 0 for an unknown server, a line outside 0 to 2 or a
// connection that could not be begun.
int CVLMClient_Global::ChooseServer(int nServerID, int nLine) {
  CVLMClient_Login::CServer* server = m_Login.FindServer(nServerID);
  if (server == nullptr || nLine < 0 || nLine > 2) return 0;
  // The range is checked before this, so a line such as 5 is refused even for a single-line
  // server, while 1 and 2 become 0.
  if (m_Login.IsSingleLine(nServerID)) nLine = 0;
  const CVLMClient_Login::CAddress& line = server->Address[nLine];
  m_GUI_Mgr.m_LoginChain.ServerList().m_dwServerID = static_cast<DWORD>(nServerID);
  // The server list already holds the new id at this point and keeps it on failure; everything
  // below is changed after a successful Connect only.
  if (Connect(line.IP.c_str(), line.Port) == 0) return 0;
  ShowLoginText(2103, 3);
  m_Login.m_LoginTextID = 2105;
  m_strReconnectHost = line.IP;
  m_wReconnectPort = line.Port;
  std::string web;
  CRXKernel_String::Unicode2Ansi(server->FuncServer.c_str(), web);
  // The missing web address is reported, but the login goes on: the connection has already been
  // begun.
  if (web.empty()) MessageBoxW(m_hWnd, L"配置文件中缺少网页服务器地址信息！", L"错误！", MB_OK);
  m_strWebHost = web;
  m_nWebPort = static_cast<int>(server->WebPort);
  vlm_web::SetAccountHost(web, m_nWebPort);
  m_Download.m_strWebHost = web;
  m_Download.m_nWebPort = m_nWebPort;
  return 1;
}

int CVLMClient_Global::RequestLogin(const std::wstring& strAccount, const std::wstring& strPassword) {
  // Credentials are stored and sent in the connected state only, and an empty account is refused
  // before anything is kept.
  if (GetState() != F_CONNECTED || strAccount.empty()) return 0;
  m_Login.SetCredentials(strAccount, strPassword);
  SendLogin();
  ShowLoginText(2104, 3);
  return 1;
}

void CVLMClient_Global::SendLogin() {
  CVLMCommon_Msg_C2G_Login msg;
  m_Login.BuildLoginRequest(static_cast<DWORD>(m_nVersion), msg);
  Send(&msg);
  // The request held the digest: it does not stay on the stack.
  volatile BYTE* bytes = reinterpret_cast<volatile BYTE*>(&msg);
  for (size_t i = 0; i < sizeof msg; ++i) bytes[i] = 0;
}

// Prepares the move to another game server without connecting: it finds the target, stores its
// address and marks the reconnect as automatic. OnDisconnect acts on that mark once the old
// connection ends.
void CVLMClient_Global::OnServerTransfer(CRXNetwork_Parser_Msg* pMsg) {
  // The leave message goes out before the target is looked up, so it is sent even when no server
  // is found.
  CVLMCommon_Msg_C2G_LeaveServer leave;
  Send(&leave);
  DWORD gsid = 0;
  // The id takes bytes 4 to 7, so the message needs at least 8; a shorter one leaves the id 0.
  // memcpy is used because the message's bytes need not be aligned.
  if (pMsg != nullptr && pMsg->m_wLength >= 8) std::memcpy(&gsid, reinterpret_cast<const BYTE*>(pMsg) + 4, 4);
  int serverID = static_cast<int>(GetGSServerID(gsid));
  CVLMClient_Login::CServer* server = m_Login.FindServer(serverID);
  if (server == nullptr) {
    // Without a server-data row, the list's own entry of that game server.
    for (auto& entry : m_Login.m_Servers) {
      if (entry.second.GS == static_cast<int>(gsid)) {
        server = &entry.second;
        serverID = entry.first;
        break;
      }
    }
  }
  if (server == nullptr) return;
  // The server of the login is remembered, and the award bar goes with the old session.
  if (const CVLMClient_Login::CServer* chosen = m_Login.FindServer(m_Config.LoginServerID))
    m_Reconnect.m_dwLoginGSID = static_cast<DWORD>(chosen->GS);
  if (CVLMClient_GUI_GetAwards* pAwards = m_GUI_Mgr.m_Chain.m_pGetAwards) pAwards->Show(0);
  int line = 0;
  if (!m_Login.IsSingleLine(serverID)) {
    std::vector<std::string> addresses;
    std::string host = server->Address[0].IP;
    if (!host.empty()) CRXNetwork::Resolve(&host[0], &addresses);
    line = !addresses.empty() && addresses[0] == server->Address[2].IP ? 1 : 2;
  }
  m_strReconnectHost = server->Address[line].IP;
  m_wReconnectPort = server->Address[line].Port;
  // This has to follow the lookup of the chosen server above, which still needs the old
  // LoginServerID to record the server of the login.
  m_Config.LoginServerID = serverID;
  m_GUI_Mgr.m_LoginChain.ServerList().m_dwServerID = static_cast<DWORD>(serverID);
  m_Login.m_LoginTextID = 2105;
  // With this mark OnDisconnect calls StartAuto instead of asking the player.
  m_Reconnect.m_dwStep = CVLMClient_Reconnect::S_AUTO;
}

void CVLMClient_Global::OnReconnectAnswer(int bYes) {
  if (bYes != 0) {
    m_Reconnect.StartAsked();
    return;
  }
  m_Reconnect.m_bNoReconnect = 0;
  // While the state is still F_RECONNECT1, OnDisconnect does not take its in-world branch, so a
  // refusal cannot bring up the same question again.
  OnDisconnect();
}

// Ends the connection in two parts: the clean-up every disconnect needs, then a choice by state
// between reconnecting, returning to the login screen with its scene, and merely setting F_LOGIN.
void CVLMClient_Global::OnDisconnect() {
  m_T.Close(&m_pSocket, 1);
  m_Parser.Release();
  m_Stuff.Release();
  InterlockedExchange(&m_lPeerIP, 0);
  m_Sessions.clear();
  m_bRecvEnable = 1;
  m_GUI_Mgr.LoadingMap().Cancel();
  m_GUI_Mgr.ChallengeLoadingMap().Cancel();
  m_PWD2.CloseDialogs();
  if (CVLMClient_GUI_AddNewSkill* popup = m_GUI_Mgr.m_ModalChain.m_pAddNewSkill) popup->Clear();
  m_Login.ClearAwardSession();
  m_WeiboBind.SetStep(CVLMClient_WeiboBind::S_IDLE);
  const int state = GetState();
  // When quitting, the connection has been cleaned up above, but no dialog or scene is brought up
  // any more.
  if (state == F_QUIT) return;
  if ((state == F_GAME || state == F_CHALLENGE) && m_Reconnect.m_bNoReconnect == 0) {
    if (CVLMClient_GUI_Browse* browse = m_GUI_Mgr.m_ModalChain.m_pBrowse) browse->Close();
    if (m_Reconnect.m_dwStep == CVLMClient_Reconnect::S_AUTO) {
      m_Reconnect.StartAuto();
    } else {
      m_GUI_Mgr.MsgBoxInfo().ShowMsg(L"和服务器的连接断开，是否尝试重新连接？", 31);
      SetState(F_RECONNECT1);
    }
    return;
  }
  // This relies on the order of the state enum: a state added to it has to stand on the correct
  // side of F_WAITTINGCONNECT. States up to that one skip the world reset and the scene load.
  if (state > F_WAITTINGCONNECT) {
    SetState(F_LOGIN);
    m_Login.ClearPlayers();
    // Back on the login screen: the account's secrets are no longer needed.
    m_Login.ClearSecrets();
    m_Reconnect.m_bNoReconnect = 0;
    m_GUI_Mgr.m_LoginChain.SelectRole().Show(0);
    m_GUI_Mgr.m_LoginChain.CreateRole().Show(0);
    m_GUI_Mgr.m_LoginChain.Login().Show(1);
    ResetWorld(0);
    m_GUICamera.Reset();
    LoadMap(6666, 0, 0.0f, 0.0f);
    m_bFrontEndScene = 1;
    ResetPostEffects();
    return;
  }
  SetState(F_LOGIN);
}

void CVLMClient_Global::EnterRoleScreen() {
  SetState(F_SELECTROLE);
  m_GUI_Mgr.m_LoginChain.ShowSelectRole();
  m_GUICamera.Reset();
  m_Map.LoadScene(6667, 0);
  m_bFrontEndScene = 1;
  ResetPostEffects();
}

// The way back from the world; unlike EnterRoleScreen it has a world to clear. UpdateCurPlayer
// comes first, before ResetWorld touches what the current role's entry may be taken from.
void CVLMClient_Global::ReturnToRoleScreen() {
  m_Login.UpdateCurPlayer();
  SetState(F_SELECTROLE);
  ResetWorld(0);
  m_GUI_Mgr.m_LoginChain.ShowSelectRole();
  m_GUICamera.Reset();
  LoadMap(6667, 0, 0.0f, 0.0f);
  m_bFrontEndScene = 1;
  ResetPostEffects();
}

// ---- downloads ----

int CVLMClient_Global::RequestDownload(std::string url, std::wstring path) {
  return m_Download.RequestDownload(std::move(url), std::move(path));
}
int CVLMClient_Global::IsDownloadDone(std::string url) { return m_Download.IsDownloadDone(std::move(url)); }
int CVLMClient_Global::IsDownloadFailed(std::string url) { return m_Download.IsDownloadFailed(std::move(url)); }
int CVLMClient_Global::IsDownloadMarked(std::string url, std::wstring path) {
  return m_Download.IsDownloadMarked(std::move(url), std::move(path));
}
void CVLMClient_Global::EraseDownload(std::string url) { m_Download.EraseDownload(std::move(url)); }
size_t CVLMClient_Global::DownloadWrite(void* data, size_t size, size_t count, void* file) {
  return CVLMClient_Download::DownloadWrite(data, size, count, file);
}

void CVLMClient_Global::ProcessDownloads(double dt) {
  // The peer address is published before the downloads are processed, so they see the current
  // connection; without a socket it is 0.
  InterlockedExchange(&m_lPeerIP, m_pSocket != nullptr ? static_cast<LONG>(m_pSocket->m_dwRemoteIP) : 0);
  m_Download.ProcessDownloads(dt);
}

DWORD WINAPI CVLMClient_Global::DownloadThread(LPVOID pParam) {
  // The thread's parameter has to be the game object itself, since a void pointer may only be cast
  // back to the type it came from.
  return CVLMClient_Download::DownloadThread(&static_cast<CVLMClient_Global*>(pParam)->m_Download);
}

// Ends the download thread and waits for it, so that it no longer uses m_Download afterwards. The
// null test and the reset at the end make a second call do nothing.
void CVLMClient_Global::StopDownloadThread() {
  if (m_hDownloadThread == nullptr) return;
  // The signal has to come before the wait: the wait has no time limit and would otherwise block
  // on a thread that was never told to end.
  m_Download.SignalQuit();
  WaitForSingleObject(m_hDownloadThread, INFINITE);
  CloseHandle(m_hDownloadThread);
  m_hDownloadThread = nullptr;
}
