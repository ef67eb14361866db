#pragma once
// The modal chain: the boxes that must be answered before the rest of the interface may be
// used (four confirm and info boxes, the text and money inputs, two loading screens, the
// NPC talk window, the model view, the five second-password dialogs, the web page, the
// vote, the quick purchase, the rolling notice and the new-skill popup). The GUI manager
// offers every event to this chain first; while one of its blocking dialogs is shown the
// other chains get nothing (IsBlocking). The chain owns the dialogs pushed into it;
// Release frees them.
#include <windows.h>

#include "RXGUI_Chain.h"
#include "VLMClient_GUI_LoadingMap.h"
#include "VLMClient_GUI_MsgBoxInfo.h"

class CRXGUI_Scrpit;
struct lua_State;
// The dialogs of the chain (each unit includes the headers of those it calls).
class CVLMClient_GUI_AddNewSkill;
class CVLMClient_GUI_Browse;
class CVLMClient_GUI_BuyRMBShopItem;
class CVLMClient_GUI_ModelView;
class CVLMClient_GUI_MsgBoxInput;
class CVLMClient_GUI_MsgMoneyInput;
class CVLMClient_GUI_NPCTalk;
class CVLMClient_GUI_PWD2Cancel;
class CVLMClient_GUI_PWD2Change;
class CVLMClient_GUI_PWD2Index;
class CVLMClient_GUI_PWD2Protected;
class CVLMClient_GUI_PWD2Setting;
class CVLMClient_GUI_Rolling;
class CVLMClient_GUI_Vote;

class CVLMClient_GUI_ModalChain : public CRXGUI_Chain {
public:
  // The ids whose dialogs never block: the rolling notice, the new-skill popup, and the
  // menu and death-box ids of "Mgr".
  static constexpr WORD msc_wRollingID = 3200;
  static constexpr WORD msc_wAddNewSkillID = 9952;

  CVLMClient_GUI_ModalChain();
  ~CVLMClient_GUI_ModalChain();

  // Registers the boxes' classes and builds them from their scripts, in order; 1, or 0 at
  // the first script that fails to load or main function that returns no dialog (what was
  // built stays pushed).
  int Init(CRXGUI_Scrpit* pScrpit);
  // The class registration of Init alone (what it costs beside the scripts).
  static void RegisterClasses(lua_State* L);
  // 1 while a shown dialog of any layer has an id other than 3200, 9952, 1400 and 330.
  int IsBlocking();

  int OnMouseMove(DWORD keys, long position) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD keys, long position) override;
  int OnLButtonDBClick(DWORD keys, long position) override;
  int OnRButtonDown(DWORD keys, long position) override;
  int OnRButtonUp(DWORD keys, long position) override;
  void OnChar(DWORD character, long data) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnKeyUp(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  CRXGUI_Dialog* Query(WORD id) override;
  // Frees every dialog and marks the chain released.
  virtual void Release();
  // Refuses the open boxes (world reset, lost connection); nothing after Release.
  void CloseAll();

  CVLMClient_GUI_MsgBoxInput* m_pMsgBoxInput;
  CVLMClient_GUI_MsgBoxInfo* m_pMsgBoxInfo;
  CVLMClient_GUI_MsgBoxInfo* m_pMsgBoxInfo2;
  CVLMClient_GUI_MsgBoxInfo* m_pMsgBoxInfo3;
  CVLMClient_GUI_MsgMoneyInput* m_pMsgMoneyInput;
  CVLMClient_GUI_MsgBoxInfo* m_pMsgBoxInfo4;
  CVLMClient_GUI_NPCTalk* m_pNPCTalk;
  CVLMClient_GUI_LoadingMap* m_pLoadingMap;
  CVLMClient_GUI_LoadingMap* m_pLoadingMap2;
  CVLMClient_GUI_ModelView* m_pModelView;
  CVLMClient_GUI_PWD2Index* m_pPWD2Index;
  CVLMClient_GUI_PWD2Setting* m_pPWD2Setting;
  CVLMClient_GUI_PWD2Change* m_pPWD2Change;
  CVLMClient_GUI_PWD2Cancel* m_pPWD2Cancel;
  CVLMClient_GUI_PWD2Protected* m_pPWD2Protected;
  CVLMClient_GUI_BuyRMBShopItem* m_pBuyRMBShopItem;
  CVLMClient_GUI_Browse* m_pBrowse;
  CVLMClient_GUI_Vote* m_pVote;
  CVLMClient_GUI_Rolling* m_pRolling;
  CVLMClient_GUI_AddNewSkill* m_pAddNewSkill;
  int m_bReleased;
};
