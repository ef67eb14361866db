#pragma once
// The login chain: the front-end dialogs (login, role selection, role creation, the server
// list on the middle layer; the password keyboard and the class selection on top). Init
// registers their classes with Lua and builds each from its script under gui/script; the
// chain's lists own them (Release frees them). The accessors give a spare, control-less
// dialog while the scripts could not build one, so that callers never meet a null dialog.
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Chain.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_CreateRole.h"
#include "VLMClient_GUI_Login.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_PassWordKeyBoard.h"
#include "VLMClient_GUI_SelectRole.h"
#include "VLMClient_GUI_ServerList.h"

class CRXGUI_Scrpit;
struct lua_State;
class CVLMClient_Modal;

class CVLMClient_GUI_LoginChain : public CRXGUI_Chain {
public:
  // Registers the six classes (and the factories of the first four) and builds the dialogs
  // in the order login, role selection, role creation, server list, keyboard, class
  // selection; 1 when all six exist, 0 at the first script that fails to load or main
  // function that returns no dialog of its class (what was built stays pushed).
  int Init(CRXGUI_Scrpit* pScrpit);
  // The class registration of Init alone (what it costs beside the scripts).
  static void RegisterClasses(lua_State* L);
  // The step back to the server list: unless the login camera rests at the role view (its
  // flight back shows the list when it ends), the list opened and shown; the other
  // front-end dialogs hidden, the class selection inactive, the second-password set dialog
  // and prompt closed.
  void ShowServerList();
  // The step to role selection: refreshed and shown, the login dialog, role creation and the
  // keyboard hidden.
  void ShowSelectRole();
  // The front-end dialogs' per-frame model steps (the game object's frame).
  void ProcessFrontEnd(double dt);
  // Frees the dialogs; the accessors give the spares afterwards.
  void Release();

  CVLMClient_GUI_Login& Login() { return m_pLogin != nullptr ? *m_pLogin : m_SpareLogin; }
  CVLMClient_GUI_SelectRole& SelectRole() { return m_pSelectRole != nullptr ? *m_pSelectRole : m_SpareSelectRole; }
  CVLMClient_GUI_CreateRole& CreateRole() { return m_pCreateRole != nullptr ? *m_pCreateRole : m_SpareCreateRole; }
  CVLMClient_GUI_ServerList& ServerList() { return m_pServerList != nullptr ? *m_pServerList : m_SpareServerList; }
  CVLMClient_GUI_PassWordKeyBoard& PassWordKeyBoard() {
    return m_pPassWordKeyBoard != nullptr ? *m_pPassWordKeyBoard : m_SparePassWordKeyBoard;
  }
  CVLMClient_GUI_CreateClassSelect& CreateClassSelect() {
    return m_pCreateClassSelect != nullptr ? *m_pCreateClassSelect : m_SpareCreateClassSelect;
  }

  CVLMClient_GUI_Login* m_pLogin = nullptr;
  CVLMClient_GUI_SelectRole* m_pSelectRole = nullptr;
  CVLMClient_GUI_CreateRole* m_pCreateRole = nullptr;
  CVLMClient_GUI_ServerList* m_pServerList = nullptr;
  CVLMClient_GUI_PassWordKeyBoard* m_pPassWordKeyBoard = nullptr;
  CVLMClient_GUI_CreateClassSelect* m_pCreateClassSelect = nullptr;

private:
  CVLMClient_GUI_Login m_SpareLogin;
  CVLMClient_GUI_SelectRole m_SpareSelectRole;
  CVLMClient_GUI_CreateRole m_SpareCreateRole;
  CVLMClient_GUI_ServerList m_SpareServerList;
  CVLMClient_GUI_PassWordKeyBoard m_SparePassWordKeyBoard;
  CVLMClient_GUI_CreateClassSelect m_SpareCreateClassSelect;
};
