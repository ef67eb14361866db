/*
 * Builds the chain of boxes that can hold input back from the other GUI chains, and routes events
 * to them. Init registers the dialog classes with Lua, then goes script by script: it loads the
 * file, runs its main function and pushes the returned dialog on a layer, while the rolling notice
 * and the new-skill popup are created directly in C++. While Init runs, s_pBuilding points at the
 * chain, so that free functions called from Lua can fill its dialogs. Afterwards the event
 * handlers forward to CRXGUI_Chain, several of them answering with IsBlocking. Release clears the
 * dialog pointers, after which CloseAll does nothing.
 */
#include "VLMClient_GUI_ModalChain.h"

#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXGraphics.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_AddNewSkill.h"
#include "VLMClient_GUI_Browse.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_ModelView.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_MsgMoneyInput.h"
#include "VLMClient_GUI_NPCTalk.h"
#include "VLMClient_GUI_PWD2.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_Vote.h"

namespace {

// The chain whose Init is running: the scripts' setters reach its dialogs.
CVLMClient_GUI_ModalChain* s_pBuilding = nullptr;

// Takes no parameters, so that its address fits both luabind's def and the template argument of
// Lua::Factory in Register.
template <class T>
T* NewBox() {
  return RX_NEW(T, 1);
}

// Works only during Init and only once m_pBrowse is set; a call at any other time is silently
// ignored. A null address is handed on as an empty string.
void SetTypeWebsite(int nType, const char* pszAddress) {
  if (s_pBuilding == nullptr || s_pBuilding->m_pBrowse == nullptr) return;
  s_pBuilding->m_pBrowse->SetTypeWebsite(nType, pszAddress != nullptr ? pszAddress : "");
}

// The same rule as SetTypeWebsite, for the vote dialog: without a running Init or before m_pVote
// is set, the call has no effect.
void SetWebsite(const char* pszAddress) {
  if (s_pBuilding == nullptr || s_pBuilding->m_pVote == nullptr) return;
  s_pBuilding->m_pVote->SetWebsite(pszAddress != nullptr ? pszAddress : "");
}

// Reaches the quick-purchase dialog, which Init builds near its end, so a script that calls this
// from an earlier step changes nothing.
void SetType2ShopIndex(BYTE byType, DWORD dwIndex) {
  if (s_pBuilding == nullptr || s_pBuilding->m_pBuyRMBShopItem == nullptr) return;
  s_pBuilding->m_pBuyRMBShopItem->SetType2ShopIndex(byType, dwIndex);
}

// The render size the loading screens' tip is placed for.
DWORD RenderWidth() {
  // Falls back to 800 when there is no graphics object yet or its back buffer width is 0. Width
  // and height fall back separately: a back buffer of 1024 by 0 yields 1024 by 600.
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr && graphics->m_Present.BackBufferWidth != 0 ? graphics->m_Present.BackBufferWidth : 800;
}
DWORD RenderHeight() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr && graphics->m_Present.BackBufferHeight != 0 ? graphics->m_Present.BackBufferHeight : 600;
}

// Exposes the dialog classes and the setters to the scripts. It has to run before Init calls a
// main function, because those functions create their dialogs through the names registered here.
void Register(lua_State* L) {
  using luabind::class_;
  using luabind::constructor;
  using luabind::def;
  using Lua = CRXGUI_Scrpit_Lua;
  luabind::module(L)[
      Lua::Noted(class_<CVLMClient_GUI_MsgBoxInput, CRXGUI_Dialog>("CVLMClient_GUI_MsgBoxInput").def(constructor<>())),
      def("NewMsgBoxInput", &NewBox<CVLMClient_GUI_MsgBoxInput>),
      Lua::Noted(class_<CVLMClient_GUI_MsgBoxInfo, CRXGUI_Dialog>("CVLMClient_GUI_MsgBoxInfo").def(constructor<>())),
      def("NewMsgBoxInfo", &NewBox<CVLMClient_GUI_MsgBoxInfo>),
      Lua::Noted(class_<CVLMClient_GUI_MsgMoneyInput, CRXGUI_Dialog>("CVLMClient_GUI_MsgMoneyInput").def(constructor<>())),
      def("NewMsgMoneyInput", &NewBox<CVLMClient_GUI_MsgMoneyInput>),
      Lua::Noted(class_<CVLMClient_GUI_LoadingMap, CRXGUI_Dialog>("CVLMClient_GUI_LoadingMap")
          .def(constructor<>())
          .def("SetImagePath", &CVLMClient_GUI_LoadingMap::SetImagePath)),
      def("NewLoadingMap", &NewBox<CVLMClient_GUI_LoadingMap>),
      Lua::Noted(class_<CVLMClient_GUI_NPCTalk, CRXGUI_Dialog>("CVLMClient_GUI_NPCTalk").def(constructor<>())),
      def("NewNPCTalk", &NewBox<CVLMClient_GUI_NPCTalk>),
      Lua::Noted(class_<CVLMClient_GUI_ModelView, CRXGUI_Dialog>("CVLMClient_GUI_ModelView").def(constructor<>())),
      Lua::Noted(class_<CVLMClient_GUI_PWD2Setting, CRXGUI_Dialog>("CVLMClient_GUI_PWD2Setting").def(constructor<>())),
      Lua::Noted(class_<CVLMClient_GUI_PWD2Protected, CRXGUI_Dialog>("CVLMClient_GUI_PWD2Protected").def(constructor<>())),
      Lua::Noted(class_<CVLMClient_GUI_PWD2Index, CRXGUI_Dialog>("CVLMClient_GUI_PWD2Index").def(constructor<>())),
      Lua::Noted(class_<CVLMClient_GUI_PWD2Cancel, CRXGUI_Dialog>("CVLMClient_GUI_PWD2Cancel").def(constructor<>())),
      Lua::Noted(class_<CVLMClient_GUI_PWD2Change, CRXGUI_Dialog>("CVLMClient_GUI_PWD2Change").def(constructor<>())),
      Lua::Noted(class_<CVLMClient_GUI_Browse, CRXGUI_Dialog>("CVLMClient_GUI_Browse").def(constructor<>())),
      def("SetTypeWebsite", &SetTypeWebsite),
      Lua::Noted(class_<CVLMClient_GUI_Vote, CRXGUI_Dialog>("CVLMClient_GUI_Vote").def(constructor<>())),
      def("SetWebsite", &SetWebsite),
      Lua::Noted(class_<CVLMClient_GUI_BuyRMBShopItem, CRXGUI_Dialog>("CVLMClient_GUI_BuyRMBShopItem").def(constructor<>())),
      def("SetType2ShopIndex", &SetType2ShopIndex)
  ];
  // These five names and creator functions repeat the New... definitions in the module above; keep
  // the two lists in step when renaming or adding one. The other classes are exposed with their
  // constructor and have no New... function here.
  Lua::Factory<CVLMClient_GUI_MsgBoxInput, &NewBox<CVLMClient_GUI_MsgBoxInput>>(L, "NewMsgBoxInput");
  Lua::Factory<CVLMClient_GUI_MsgBoxInfo, &NewBox<CVLMClient_GUI_MsgBoxInfo>>(L, "NewMsgBoxInfo");
  Lua::Factory<CVLMClient_GUI_MsgMoneyInput, &NewBox<CVLMClient_GUI_MsgMoneyInput>>(L, "NewMsgMoneyInput");
  Lua::Factory<CVLMClient_GUI_LoadingMap, &NewBox<CVLMClient_GUI_LoadingMap>>(L, "NewLoadingMap");
  Lua::Factory<CVLMClient_GUI_NPCTalk, &NewBox<CVLMClient_GUI_NPCTalk>>(L, "NewNPCTalk");
}

// Runs a main function; its dialog as T (null when it returned none or another class).
template <class T>
T* Build(CRXGUI_Scrpit* pScrpit, const char* pszMain) {
  // Call takes a non-const char*, hence the cast. The names passed in are string literals, so they
  // must never be written to.
  CRXGUI_Dialog* dialog = pScrpit->Call(const_cast<char*>(pszMain));
  if (dialog == nullptr) return nullptr;
  T* box = dynamic_cast<T*>(dialog);
  // A dialog of another class cannot serve as this box; it is freed, and the step fails.
  if (box == nullptr) RX_DELETE(dialog);
  return box;
}

// Runs a script function that fills a dialog through the setters; it returns nothing.
void CallSetter(CRXGUI_Scrpit* pScrpit, const char* pszName) { pScrpit->Call(const_cast<char*>(pszName)); }

}  // namespace

// Gives code outside this file a way to the registration alone, without building any dialog.
void CVLMClient_GUI_ModalChain::RegisterClasses(lua_State* L) { Register(L); }

// The dialog pointers start as null because the setters and CloseAll test them before use, and
// either may run before a dialog has been built.
CVLMClient_GUI_ModalChain::CVLMClient_GUI_ModalChain()
    : m_pMsgBoxInput(nullptr), m_pMsgBoxInfo(nullptr), m_pMsgBoxInfo2(nullptr), m_pMsgBoxInfo3(nullptr),
      m_pMsgMoneyInput(nullptr), m_pMsgBoxInfo4(nullptr), m_pNPCTalk(nullptr), m_pLoadingMap(nullptr),
      m_pLoadingMap2(nullptr), m_pModelView(nullptr), m_pPWD2Index(nullptr), m_pPWD2Setting(nullptr),
      m_pPWD2Change(nullptr), m_pPWD2Cancel(nullptr), m_pPWD2Protected(nullptr), m_pBuyRMBShopItem(nullptr),
      m_pBrowse(nullptr), m_pVote(nullptr), m_pRolling(nullptr), m_pAddNewSkill(nullptr), m_bReleased(0) {}

CVLMClient_GUI_ModalChain::~CVLMClient_GUI_ModalChain() {}

// Returns 1 only when each step succeeded. The first script that fails to load, or main function
// that gives no dialog of the expected class, ends it with 0; dialogs pushed by earlier steps then
// stay in the chain and their members stay set, while later members remain as they were.
int CVLMClient_GUI_ModalChain::Init(CRXGUI_Scrpit* pScrpit) {
  if (pScrpit == nullptr || pScrpit->m_pLuaState == nullptr) return 0;
  Register(pScrpit->m_pLuaState);
  s_pBuilding = this;
  // The destructor clears s_pBuilding on every way out, including the early failure returns.
  // Without it, a setter called from Lua after Init would still write into this chain.
  struct Done {
    ~Done() { s_pBuilding = nullptr; }
  } done;

  // 1: the text input. "MsgBox_Main" is defined again by MsgInfor.lua, so it runs here,
  // between the two loads.
  if (pScrpit->Load(L"gui/script/MsgInput.lua") == 0) return 0;
  // The result is stored in the member before it is tested, so a failed step leaves the member
  // null. The later steps follow the same pattern.
  if ((m_pMsgBoxInput = Build<CVLMClient_GUI_MsgBoxInput>(pScrpit, "MsgBox_Main")) == nullptr) return 0;
  Push(m_pMsgBoxInput, LAYER_MIDDLE);
  // 2: the four confirm boxes.
  if (pScrpit->Load(L"gui/script/MsgInfor.lua") == 0) return 0;
  // Pointers to the members let one loop fill the four boxes from the same main function. The ids
  // are paired by position and are not in rising order: index 2 gives m_pMsgBoxInfo3 the id 350,
  // and index 3 gives m_pMsgBoxInfo4 the id 340.
  CVLMClient_GUI_MsgBoxInfo** const infos[4] = {&m_pMsgBoxInfo, &m_pMsgBoxInfo2, &m_pMsgBoxInfo3, &m_pMsgBoxInfo4};
  const WORD infoIDs[4] = {0, 320, 350, 340};
  for (int i = 0; i < 4; ++i) {
    if ((*infos[i] = Build<CVLMClient_GUI_MsgBoxInfo>(pScrpit, "MsgBox_Main")) == nullptr) return 0;
    // A 0 in infoIDs means that the first box keeps the id it came with. The others are renumbered
    // before Push, so they enter the chain with their final id.
    if (infoIDs[i] != 0) (*infos[i])->SetID(infoIDs[i]);
    Push(*infos[i], LAYER_MIDDLE);
  }
  // 3: the money input.
  if (pScrpit->Load(L"gui/script/MsgMoneyInput.lua") == 0) return 0;
  if ((m_pMsgMoneyInput = Build<CVLMClient_GUI_MsgMoneyInput>(pScrpit, "MsgMoneyInput_Main")) == nullptr) return 0;
  Push(m_pMsgMoneyInput, LAYER_MIDDLE);
  // 4: two loading screens, the second with id 5601.
  if (pScrpit->Load(L"gui/script/LoadingMap.lua") == 0) return 0;
  // Iterates over the addresses of the members, so that each new dialog is stored in the chain
  // itself.
  for (CVLMClient_GUI_LoadingMap** screen : {&m_pLoadingMap, &m_pLoadingMap2}) {
    if ((*screen = Build<CVLMClient_GUI_LoadingMap>(pScrpit, "LoadingMap_Main")) == nullptr) return 0;
    // Compares addresses of members, not dialogs, to recognise the second pass. Both screens come
    // from the same main function, so the second one is given its own id.
    if (screen == &m_pLoadingMap2) (*screen)->SetID(5601);
    Push(*screen, LAYER_TOP);
    (*screen)->PlaceTip(RenderWidth(), RenderHeight());
  }
  // 5: the NPC talk window.
  if (pScrpit->Load(L"gui/script/NPCTalk.lua") == 0) return 0;
  if ((m_pNPCTalk = Build<CVLMClient_GUI_NPCTalk>(pScrpit, "NPCTalk_Main")) == nullptr) return 0;
  Push(m_pNPCTalk, LAYER_TOP);
  // 6-11: the model view and the second-password dialogs, bottom layer.
  if (pScrpit->Load(L"gui/script/ModelView.lua") == 0) return 0;
  if ((m_pModelView = Build<CVLMClient_GUI_ModelView>(pScrpit, "ModelView_Main")) == nullptr) return 0;
  Push(m_pModelView, LAYER_BOTTOM);
  // Each of these scripts is loaded immediately before its own main function is called, so the
  // function exists by then.
  if (pScrpit->Load(L"gui/script/PWD2Setting.lua") == 0) return 0;
  if ((m_pPWD2Setting = Build<CVLMClient_GUI_PWD2Setting>(pScrpit, "PWD2Setting_Main")) == nullptr) return 0;
  Push(m_pPWD2Setting, LAYER_BOTTOM);
  if (pScrpit->Load(L"gui/script/PWD2Protected.lua") == 0) return 0;
  if ((m_pPWD2Protected = Build<CVLMClient_GUI_PWD2Protected>(pScrpit, "PWD2Protected_Main")) == nullptr) return 0;
  Push(m_pPWD2Protected, LAYER_BOTTOM);
  if (pScrpit->Load(L"gui/script/PWD2Index.lua") == 0) return 0;
  if ((m_pPWD2Index = Build<CVLMClient_GUI_PWD2Index>(pScrpit, "PWD2Index_Main")) == nullptr) return 0;
  Push(m_pPWD2Index, LAYER_BOTTOM);
  if (pScrpit->Load(L"gui/script/PWD2Cancel.lua") == 0) return 0;
  if ((m_pPWD2Cancel = Build<CVLMClient_GUI_PWD2Cancel>(pScrpit, "PWD2Cancel_Main")) == nullptr) return 0;
  Push(m_pPWD2Cancel, LAYER_BOTTOM);
  if (pScrpit->Load(L"gui/script/PWD2Change.lua") == 0) return 0;
  if ((m_pPWD2Change = Build<CVLMClient_GUI_PWD2Change>(pScrpit, "PWD2Change_Main")) == nullptr) return 0;
  Push(m_pPWD2Change, LAYER_BOTTOM);
  // 12: the rolling notice, made here.
  m_pRolling = RX_NEW(CVLMClient_GUI_Rolling, 1);
  // IsBlocking recognises the notice by this id; with another id, a visible notice would hold
  // events back from the other chains.
  m_pRolling->SetID(msc_wRollingID);
  Push(m_pRolling, LAYER_TOP);
  // 13-15: the web page, the vote and the quick purchase, each with its setter call.
  if (pScrpit->Load(L"gui/script/Browse.lua") == 0) return 0;
  if ((m_pBrowse = Build<CVLMClient_GUI_Browse>(pScrpit, "Browse_Main")) == nullptr) return 0;
  Push(m_pBrowse, LAYER_BOTTOM);
  // Must come after m_pBrowse is assigned and while s_pBuilding is set, since SetTypeWebsite drops
  // the call otherwise. The two setter calls below depend on the same order.
  CallSetter(pScrpit, "HS_SetWebsite");
  if (pScrpit->Load(L"gui/script/Vote.lua") == 0) return 0;
  if ((m_pVote = Build<CVLMClient_GUI_Vote>(pScrpit, "Vote_Main")) == nullptr) return 0;
  Push(m_pVote, LAYER_BOTTOM);
  CallSetter(pScrpit, "HS_VoteSetWebsite");
  if (pScrpit->Load(L"gui/script/BuyRMBShopItem.lua") == 0) return 0;
  if ((m_pBuyRMBShopItem = Build<CVLMClient_GUI_BuyRMBShopItem>(pScrpit, "BuyRMBShopItem_Main")) == nullptr) return 0;
  Push(m_pBuyRMBShopItem, LAYER_TOP);
  CallSetter(pScrpit, "BuyRMBShopItemHelp");
  // 16: the new-skill popup, made here.
  m_pAddNewSkill = RX_NEW(CVLMClient_GUI_AddNewSkill, 1);
  // As with the rolling notice, this id is what keeps the visible popup from counting as blocking.
  m_pAddNewSkill->SetID(msc_wAddNewSkillID);
  Push(m_pAddNewSkill, LAYER_TOP);
  return 1;
}

// Tells whether a visible dialog in any layer should keep events from the other chains. Four ids
// are exempt: the rolling notice, the new-skill popup, 1400 and 330. With only the rolling notice
// shown the result is 0; once the confirm box with id 320 is shown as well, it is 1.
int CVLMClient_GUI_ModalChain::IsBlocking() {
  for (auto& layer : m_Layer) {
    for (CRXGUI_Dialog* d = layer.Head(); d != nullptr; d = layer.Next(d)) {
      // Hidden dialogs stay in their layer after being built, so being in the chain is not enough
      // to block.
      if (d->m_bShow == 0) continue;
      const WORD id = d->m_wID;
      if (id != msc_wRollingID && id != msc_wAddNewSkillID && id != 1400 && id != 330) return 1;
    }
  }
  return 0;
}

// Mouse moves and releases, right presses and commands reach this chain's dialogs; what
// the caller learns is whether the other chains must be kept from the event.
int CVLMClient_GUI_ModalChain::OnMouseMove(DWORD keys, long position) {
  // Taken before the event is forwarded, because a dialog may close itself while handling it. If a
  // release closes the last blocking box, the answer is still 1 and the other chains do not
  // receive that same release; asking afterwards would give 0. The four handlers below keep this
  // order for the same reason.
  const int blocking = IsBlocking();
  // The base class's own result is dropped here; the caller gets only the blocking state.
  CRXGUI_Chain::OnMouseMove(keys, position);
  return blocking;
}
int CVLMClient_GUI_ModalChain::OnLButtonUp(DWORD keys, long position) {
  const int blocking = IsBlocking();
  CRXGUI_Chain::OnLButtonUp(keys, position);
  return blocking;
}
int CVLMClient_GUI_ModalChain::OnRButtonDown(DWORD keys, long position) {
  const int blocking = IsBlocking();
  CRXGUI_Chain::OnRButtonDown(keys, position);
  return blocking;
}
int CVLMClient_GUI_ModalChain::OnRButtonUp(DWORD keys, long position) {
  const int blocking = IsBlocking();
  CRXGUI_Chain::OnRButtonUp(keys, position);
  return blocking;
}
int CVLMClient_GUI_ModalChain::OnCommand(DWORD wParam, long lParam) {
  const int blocking = IsBlocking();
  CRXGUI_Chain::OnCommand(wParam, lParam);
  return blocking;
}
// Unlike the handlers above, left presses and double clicks return the base chain's own result, so
// IsBlocking plays no part in the answer.
int CVLMClient_GUI_ModalChain::OnLButtonDown(DWORD keys, long position) {
  return CRXGUI_Chain::OnLButtonDown(keys, position);
}
int CVLMClient_GUI_ModalChain::OnLButtonDBClick(DWORD keys, long position) {
  return CRXGUI_Chain::OnLButtonDBClick(keys, position);
}
void CVLMClient_GUI_ModalChain::OnChar(DWORD character, long data) { CRXGUI_Chain::OnChar(character, data); }
// Key events also pass on the base chain's result, whether or not a blocking dialog is visible.
int CVLMClient_GUI_ModalChain::OnKeyDown(DWORD key, long data) { return CRXGUI_Chain::OnKeyDown(key, data); }
int CVLMClient_GUI_ModalChain::OnKeyUp(DWORD key, long data) { return CRXGUI_Chain::OnKeyUp(key, data); }
void CVLMClient_GUI_ModalChain::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Chain::Draw(frameSeconds, debug, pCache);
}
CRXGUI_Dialog* CVLMClient_GUI_ModalChain::Query(WORD id) { return CRXGUI_Chain::Query(id); }

// The base class releases the chain first; the members are then cleared, because they refer to the
// same dialogs that were pushed into it. A new dialog member needs its line here too, or it would
// keep its old pointer.
void CVLMClient_GUI_ModalChain::Release() {
  CRXGUI_Chain::Release();
  m_pMsgBoxInput = nullptr;
  m_pMsgBoxInfo = m_pMsgBoxInfo2 = m_pMsgBoxInfo3 = m_pMsgBoxInfo4 = nullptr;
  m_pMsgMoneyInput = nullptr;
  m_pNPCTalk = nullptr;
  m_pLoadingMap = m_pLoadingMap2 = nullptr;
  m_pModelView = nullptr;
  m_pPWD2Index = nullptr;
  m_pPWD2Setting = nullptr;
  m_pPWD2Change = nullptr;
  m_pPWD2Cancel = nullptr;
  m_pPWD2Protected = nullptr;
  m_pBuyRMBShopItem = nullptr;
  m_pBrowse = nullptr;
  m_pVote = nullptr;
  m_pRolling = nullptr;
  m_pAddNewSkill = nullptr;
  // Makes later calls of CloseAll return at once.
  m_bReleased = 1;
}

// Dismisses the open boxes, touching only those that exist and are shown. Input, confirm and money
// boxes go through Cancel, while the NPC talk window is merely hidden. Loading screens, the
// second-password dialogs and the web windows are not touched.
void CVLMClient_GUI_ModalChain::CloseAll() {
  if (m_bReleased != 0) return;
  if (m_pMsgBoxInput != nullptr && m_pMsgBoxInput->m_bShow != 0) m_pMsgBoxInput->Cancel();
  if (m_pMsgBoxInfo != nullptr && m_pMsgBoxInfo->m_bShow != 0) {
    // For these six types the first confirm box stays open: a shown box of type 7 is left alone,
    // while one of type 3 is cancelled.
    const int type = m_pMsgBoxInfo->m_nType;
    if (type != 1 && type != 2 && type != 7 && type != 8 && type != 17 && type != 31) m_pMsgBoxInfo->Cancel();
  }
  if (m_pMsgMoneyInput != nullptr && m_pMsgMoneyInput->m_bShow != 0) m_pMsgMoneyInput->Cancel();
  // These two boxes are cancelled whatever their type; the exception by type applies to the first
  // box only.
  for (CVLMClient_GUI_MsgBoxInfo* box : {m_pMsgBoxInfo2, m_pMsgBoxInfo4}) {
    if (box != nullptr && box->m_bShow != 0) box->Cancel();
  }
  if (m_pNPCTalk != nullptr && m_pNPCTalk->m_bShow != 0) m_pNPCTalk->Show(0);
}
