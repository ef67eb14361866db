#pragma once
// The in-game chain: one pointer member per in-game dialog. Stand-in until the in-game
// dialogs come with their scripts: RegisterDialogs only reports success, CreateDialogs
// makes the dialogs that the hotkeys and the GUI manager address, in code, each hidden
// with its id.
#include <windows.h>

#include <map>

#include "RXGUI_Chain.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_RevolvingTip.h"

class CRXGUI_Scrpit;

class CVLMClient_GUI_Chain : public CRXGUI_Chain {
public:
  // Registers the in-game dialog classes and loads their scripts; 1.
  int RegisterDialogs(CRXGUI_Scrpit* pScrpit);
  // Creates the in-game dialogs; 1.
  int CreateDialogs(CRXGUI_Scrpit* pScrpit);
  // The width of the marquee strips made in code.
  static constexpr int msc_nStripWidth = 560;
  // Hides every in-game dialog.
  void HideAll();
  // Frees every in-game dialog; the members become null.
  void Release();

  CVLMClient_GUI_Base* m_pBase = nullptr;
  CVLMClient_GUI_Bag* m_pBag = nullptr;
  CVLMClient_GUI_EquipBag* m_pEquipBag = nullptr;
  CVLMClient_GUI_Target* m_pTarget = nullptr;
  CVLMClient_GUI_Head* m_pHead = nullptr;
  CVLMClient_GUI_Chat* m_pChat = nullptr;
  CVLMClient_GUI_Exit* m_pExit = nullptr;
  CVLMClient_GUI_DanYao* m_pDanYao = nullptr;
  CVLMClient_GUI_Guild* m_pGuild = nullptr;
  CVLMClient_GUI_Help* m_pHelp = nullptr;
  CVLMClient_GUI_ChengJiu* m_pChengJiu = nullptr;
  CVLMClient_GUI_JingMai* m_pJingMai = nullptr;
  CVLMClient_GUI_YCBM* m_pYCBM = nullptr;
  CVLMClient_GUI_FengLing* m_pFengLing = nullptr;
  CVLMClient_GUI_MiniMap* m_pMiniMap = nullptr;
  CVLMClient_GUI_LeiTaiResult* m_pLeiTaiResult = nullptr;
  CVLMClient_GUI_Task* m_pTask = nullptr;
  CVLMClient_GUI_SkillHelper* m_pSkillHelper = nullptr;
  CVLMClient_GUI_PoPoDlg* m_pPoPoDlg = nullptr;
  CVLMClient_GUI_Team* m_pTeam = nullptr;
  CVLMClient_GUI_GaiZaoDlg* m_pGaiZaoDlg = nullptr;
  CVLMClient_GUI_MingGeBag* m_pMingGeBag = nullptr;
  CVLMClient_GUI_GMWnd* m_pGMWnd = nullptr;
  CVLMClient_GUI_Friend* m_pFriend = nullptr;
  // The windows of the friends, the currency exchange and gifts, and the newcomer rooms.
  CVLMClient_GUI_SearchFriend* m_pSearchFriend = nullptr;
  CVLMClient_GUI_FriendChat* m_pFriendChat = nullptr;
  CVLMClient_GUI_RMB2YXB* m_pRMB2YXB = nullptr;
  CVLMClient_GUI_Gift* m_pGift = nullptr;
  CVLMClient_GUI_ReceiveGift* m_pReceiveGift = nullptr;
  CVLMClient_GUI_RookieJoin* m_pRookieJoin = nullptr;
  // The item results' windows: the warehouse and the durability warning.
  CVLMClient_GUI_Storage* m_pStorage = nullptr;
  CVLMClient_GUI_EquipDurable* m_pEquipDurable = nullptr;
  // The three marquee strips: the first (3700), the upper (3701) and the lower (3702).
  CVLMClient_GUI_RevolvingTip* m_pRevolvingTip = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pRevolvingTip2 = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pRevolvingTip3 = nullptr;
  // The windows of the server's notices and texts.
  CVLMClient_GUI_Tip* m_pTip = nullptr;
  CVLMClient_GUI_TeamMate* m_pTeamMate = nullptr;
  CVLMClient_GUI_NpcDlg* m_pNpcDlg = nullptr;
  CVLMClient_GUI_Radar* m_pRadar = nullptr;
  CVLMClient_GUI_ShowText* m_pShowText = nullptr;
  CVLMClient_GUI_AntiAddiction* m_pAntiAddiction = nullptr;
  CVLMClient_GUI_GMWatchItem* m_pGMWatchItem = nullptr;
  CVLMClient_GUI_DeadMsgBox* m_pDeadMsgBox = nullptr;
  CVLMClient_GUI_JueZhanTianJingCheng* m_pJueZhanTianJingCheng = nullptr;
  CVLMClient_GUI_DaySign* m_pDaySign = nullptr;
  // Cleared while the NPC talk window is open.
  int m_bEnabled = 1;
};

// The scene chain: the overhead name boards. Stand-in for the boards: until the boards are
// dialogs of their own, the chain keeps them by id with their layer (0 the hero's own
// board, 1 the others') and draws nothing of them.
class CVLMClient_GUI_SceneChain : public CRXGUI_Chain {
public:
  // Puts the board into the chain on the layer (again: only the layer changes).
  void PushBoard(CVLMClient_GUI_Board* pBoard, int nLayer) {
    if (pBoard == nullptr) return;
    pBoard->m_nLayer = nLayer;
    m_Boards[pBoard->m_dwID] = pBoard;
  }
  // Takes the board of the id out; nothing for an id the chain does not hold.
  void RemoveBoard(DWORD dwID) {
    auto it = m_Boards.find(dwID);
    if (it == m_Boards.end()) return;
    it->second->m_nLayer = -1;
    m_Boards.erase(it);
  }
  std::map<DWORD, CVLMClient_GUI_Board*> m_Boards;
};

// The item tool tips.
class CVLMClient_GUI_EquipTipHelper {
public:
  static void HideAll() { ++ms_nHideAll; }
  static int ms_nHideAll;
};
