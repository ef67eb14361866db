/*
 * Builds the front-end dialogs from their Lua scripts and switches between the views they form.
 * Init makes the classes known to Lua, runs one script per dialog and pushes each result into a
 * layer; from then on the member pointers only refer to what the layers own. The Show functions
 * change visibility through the accessors, so they also work on the spares. The accessors choose
 * by null, which is why Release has to clear the pointers.
 */
#include "VLMClient_GUI_LoginChain.h"

#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Global.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMClient_GUI_CreateClassSelect.h"
#include "VLMClient_GUI_CreateRole.h"
#include "VLMClient_GUI_Login.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_PassWordKeyBoard.h"
#include "VLMClient_GUI_SelectRole.h"
#include "VLMClient_GUI_ServerList.h"

namespace {

template <class T>
T* NewFrontEndDialog() {
  // The address of this function is given to Lua for a dialog class, both as a plain function and
  // as a factory. The object comes from RX_NEW, so it has to be freed with RX_DELETE.
  return RX_NEW(T, 1);
}

void RegisterLoginClasses(lua_State* L) {
  using luabind::class_;
  using luabind::def;
  using Lua = CRXGUI_Scrpit_Lua;
  // The names are what scripts call, and they do not always follow the class: the server list is
  // made by NewEntryList. luabind needs a base class registered before a class that names it, so
  // CRXGUI_Dialog must be in the state already.
  luabind::module(L)[
      Lua::Constructible<CVLMClient_GUI_Login>(class_<CVLMClient_GUI_Login, CRXGUI_Dialog>("CVLMClient_GUI_Login")),
      def("NewLogin", &NewFrontEndDialog<CVLMClient_GUI_Login>),
      Lua::Constructible<CVLMClient_GUI_SelectRole>(
          class_<CVLMClient_GUI_SelectRole, CRXGUI_Dialog>("CVLMClient_GUI_SelectRole")),
      def("NewSelectRole", &NewFrontEndDialog<CVLMClient_GUI_SelectRole>),
      Lua::Constructible<CVLMClient_GUI_CreateRole>(
          class_<CVLMClient_GUI_CreateRole, CRXGUI_Dialog>("CVLMClient_GUI_CreateRole")),
      def("NewCreateRole", &NewFrontEndDialog<CVLMClient_GUI_CreateRole>),
      Lua::Constructible<CVLMClient_GUI_ServerList>(
          class_<CVLMClient_GUI_ServerList, CRXGUI_Dialog>("CVLMClient_GUI_ServerList")),
      def("NewEntryList", &NewFrontEndDialog<CVLMClient_GUI_ServerList>),
      Lua::Constructible<CVLMClient_GUI_PassWordKeyBoard>(
          class_<CVLMClient_GUI_PassWordKeyBoard, CRXGUI_Dialog>("CVLMClient_GUI_PassWordKeyBoard")),
      Lua::Constructible<CVLMClient_GUI_CreateClassSelect>(
          class_<CVLMClient_GUI_CreateClassSelect, CRXGUI_Dialog>("CVLMClient_GUI_CreateClassSelect"))
  ];
  // The same four names as in the module above, so a rename has to be made in both lists.
  Lua::Factory<CVLMClient_GUI_Login, &NewFrontEndDialog<CVLMClient_GUI_Login>>(L, "NewLogin");
  Lua::Factory<CVLMClient_GUI_SelectRole, &NewFrontEndDialog<CVLMClient_GUI_SelectRole>>(L, "NewSelectRole");
  Lua::Factory<CVLMClient_GUI_CreateRole, &NewFrontEndDialog<CVLMClient_GUI_CreateRole>>(L, "NewCreateRole");
  Lua::Factory<CVLMClient_GUI_ServerList, &NewFrontEndDialog<CVLMClient_GUI_ServerList>>(L, "NewEntryList");
}

// Loads the script and runs its main function; its dialog as T (null when the load failed,
// it returned none or a dialog of another class, which is freed).
template <class T>
T* Build(CRXGUI_Scrpit* pScrpit, const wchar_t* pszScript, const char* pszMain) {
  if (pScrpit->Load(pszScript) == 0) return nullptr;
  CRXGUI_Dialog* dialog = pScrpit->Call(const_cast<char*>(pszMain));
  if (dialog == nullptr) return nullptr;
  // The script decides which class it creates, so the type is checked at run time. This chain has
  // not pushed the dialog yet, so one of another class has to be freed here.
  T* built = dynamic_cast<T*>(dialog);
  if (built == nullptr) RX_DELETE(dialog);
  return built;
}

}  // namespace

void CVLMClient_GUI_LoginChain::RegisterClasses(lua_State* L) { RegisterLoginClasses(L); }

int CVLMClient_GUI_LoginChain::Init(CRXGUI_Scrpit* pScrpit) {
  if (pScrpit == nullptr || pScrpit->m_pLuaState == nullptr) return 0;
  RegisterLoginClasses(pScrpit->m_pLuaState);
  // The creation scene's entry models are the preview manager's role models.
  g_Global.m_Login.m_pCreateModels = &g_Global.m_GUI_Mgr.m_ModelMgr;
  // The member is assigned before the test, so after a failure it is null and its accessor gives
  // the spare. The dialogs further down are then not tried.
  if ((m_pLogin = Build<CVLMClient_GUI_Login>(pScrpit, L"gui/script/Login.lua", "Login_Main")) == nullptr) return 0;
  // Taken while the dialog still has its 800 x 600 layout: the manager resizes the chains only
  // after they are built.
  m_pLogin->InitAnchors();
  Push(m_pLogin, LAYER_MIDDLE);
  if ((m_pSelectRole = Build<CVLMClient_GUI_SelectRole>(pScrpit, L"gui/script/SelectRole.lua", "SelectRole_Main")) ==
      nullptr)
    return 0;
  m_pSelectRole->InitPins();
  Push(m_pSelectRole, LAYER_MIDDLE);
  if ((m_pCreateRole = Build<CVLMClient_GUI_CreateRole>(pScrpit, L"gui/script/CreateRole.lua", "CreateRole_Main")) ==
      nullptr)
    return 0;
  Push(m_pCreateRole, LAYER_MIDDLE);
  if ((m_pServerList = Build<CVLMClient_GUI_ServerList>(pScrpit, L"gui/script/ServerList.lua", "ServerList_Main")) ==
      nullptr)
    return 0;
  Push(m_pServerList, LAYER_MIDDLE);
  if ((m_pPassWordKeyBoard = Build<CVLMClient_GUI_PassWordKeyBoard>(pScrpit, L"gui/script/PassWordKeyBoard.lua",
                                                                    "PassWordKeyBoard_Main")) == nullptr)
    return 0;
  m_pPassWordKeyBoard->Init();
  Push(m_pPassWordKeyBoard, LAYER_TOP);
  if ((m_pCreateClassSelect = Build<CVLMClient_GUI_CreateClassSelect>(pScrpit, L"gui/script/CreateClassSelect.lua",
                                                                      "CreateClassSelect_Main")) == nullptr)
    return 0;
  Push(m_pCreateClassSelect, LAYER_TOP);
  return 1;
}

void CVLMClient_GUI_LoginChain::Release() {
  // The layers free their dialogs here, so the member pointers must not be used again before they
  // are cleared below.
  CRXGUI_Chain::Release();
  // Skipped when m_pCreateModels points to another model set or was already cleared by an earlier
  // Release.
  if (g_Global.m_Login.m_pCreateModels == &g_Global.m_GUI_Mgr.m_ModelMgr) {
    g_Global.m_GUI_Mgr.m_ModelMgr.ReleaseRoleModels();
    g_Global.m_Login.m_pCreateModels = nullptr;
  }
  m_pLogin = nullptr;
  m_pSelectRole = nullptr;
  m_pCreateRole = nullptr;
  m_pServerList = nullptr;
  m_pPassWordKeyBoard = nullptr;
  m_pCreateClassSelect = nullptr;
}

// Only the list depends on the phase: in phase 2 it is left as it is, while the other dialogs are
// still hidden at once.
void CVLMClient_GUI_LoginChain::ShowServerList() {
  // At the role view the list waits for the end of the camera's flight back to it.
  if (g_Global.m_nFrontPhase != 2) {
    ServerList().Open();
    ServerList().Show(1);
  }
  Login().Show(0);
  SelectRole().Show(0);
  CreateRole().Show(0);
  PassWordKeyBoard().Show(0);
  CreateClassSelect().Show(0);
  CreateClassSelect().m_bActive = 0;
  CVLMClient_GUI_ModalChain& modal = g_Global.m_GUI_Mgr.m_ModalChain;
  // These two belong to the modal chain and are plain pointers without a spare, so each is tested
  // first.
  if (modal.m_pPWD2Setting != nullptr) modal.m_pPWD2Setting->Close();
  if (modal.m_pPWD2Protected != nullptr) modal.m_pPWD2Protected->Close();
}

void CVLMClient_GUI_LoginChain::ShowSelectRole() {
  // The lookup may find no row for the current id; Refresh then gets false, the same as for a row
  // whose m_bySwitch is 0. Refresh comes before Show so that the view does not appear with old
  // contents.
  const CVLMCommon_Table_GSData* row = g_Global.QueryGSData(g_Global.m_Login.GetCurGSID());
  SelectRole().Refresh(g_Global.m_Login, row != nullptr && row->m_bySwitch != 0);
  SelectRole().Show(1);
  Login().Show(0);
  CreateRole().Show(0);
  PassWordKeyBoard().Show(0);
}

// The three dialogs are stepped without a test for visibility here; a missing one is replaced by
// its spare.
void CVLMClient_GUI_LoginChain::ProcessFrontEnd(double dt) {
  SelectRole().UpdateModel(dt);
  CreateRole().UpdateModel(dt);
  CreateClassSelect().UpdateModels(dt);
}
