#pragma once
// The login chain: the front-end dialogs (server list, login, role selection and creation,
// class selection). Stand-in until the front-end dialogs come with their scripts: Init only
// reports success and the dialogs are the stand-ins the game object shows and hides.
#include <windows.h>

#include <map>

#include "RXGUI_Chain.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_CreateRole.h"
#include "VLMClient_GUI_Login.h"
#include "VLMClient_GUI_PassWordKeyBoard.h"
#include "VLMClient_GUI_SelectRole.h"
#include "VLMClient_GUI_ServerList.h"

class CRXGUI_Scrpit;
class CVLMClient_Modal;

class CVLMClient_GUI_LoginChain : public CRXGUI_Chain {
public:
  // Builds the front-end dialogs; 1.
  int Init(CRXGUI_Scrpit* pScrpit) {
    (void)pScrpit;
    m_PassWordKeyBoard.Init();
    return 1;
  }
  // The step back to the server list: the list opened and shown, the other front-end
  // dialogs hidden, the second-password set dialog and prompt closed.
  void ShowServerList();
  // The step to role selection: refreshed and shown, the login dialog, role creation and the
  // keyboard hidden.
  void ShowSelectRole();
  // The front-end dialogs' per-frame steps.
  void ProcessFrontEnd(double dt) {
    m_SelectRole.Process(dt);
    m_CreateRole.Process(dt);
    m_CreateClassSelect.Process(dt);
  }

  CVLMClient_GUI_Login m_Login;
  CVLMClient_GUI_ServerList m_ServerList;
  CVLMClient_GUI_SelectRole m_SelectRole;
  CVLMClient_GUI_CreateRole m_CreateRole;
  CVLMClient_GUI_CreateClassSelect m_CreateClassSelect;
  CVLMClient_GUI_PassWordKeyBoard m_PassWordKeyBoard;
};

// The model-preview manager: the preview characters of the front end and the model views.
class CVLMClient_GUI_ModelMgr {
public:
  int Init() {
    m_bInit = 1;
    return 1;
  }
  // Frees every preview character.
  void ReleaseAll() { ++m_nReleased; }
  // The preview model of a player's object id, or null (stand-in: the previews by id).
  CVLMClient_Modal* FindModel(DWORD dwID) const {
    auto it = m_mapModels.find(dwID);
    return it != m_mapModels.end() ? it->second : nullptr;
  }
  int m_bInit = 0;
  int m_nReleased = 0;
  std::map<DWORD, CVLMClient_Modal*> m_mapModels;  // not owned
};

// The floating text tips over the controls.
class CVLMClient_GUI_FlyTextTip {
public:
  void Process(double dt) { m_dTime += dt; }
  void Draw() { ++m_nDrawn; }
  double m_dTime = 0.0;
  int m_nDrawn = 0;
};
