#pragma once
// The in-game chain: the dialogs of the game world, one pointer member per dialog instance.
// RegisterDialogs registers the dialog classes and their script functions with Lua and loads
// the 142 scripts under gui/script; CreateDialogs runs the scripts' main functions in a
// fixed order, keeps each dialog and pushes it into its layer (0 on top, 2 at the bottom);
// HideAll hides the middle layer's windows (not the death box, the five-day award and the
// quiz) and ends every drag; Release frees every dialog, nulls the pointers and resets the
// state. The chain owns its dialogs once pushed; the pointers only refer to them. Draw does
// nothing while m_bEnabled is 0 (the NPC talk window is open).
#include <windows.h>

#include <algorithm>
#include <iterator>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Chain.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_RevolvingTip.h"
#include "VLMClient_GUI_SkillHelper.h"
#include "VLMClient_IdIndex.h"

class CRXGUI_Scrpit;
struct lua_State;
class CVLMClient_Item;
// The dialogs of the chain (each unit includes the headers of those it calls).
class CVLMClient_GUI_4In1;
class CVLMClient_GUI_8In1;
class CVLMClient_GUI_ActivationSoul;
class CVLMClient_GUI_21Award;
class CVLMClient_GUI_ActiveCodeWnd;
class CVLMClient_GUI_Answer;
class CVLMClient_GUI_AntiAddiction;
class CVLMClient_GUI_AutoFight;
class CVLMClient_GUI_Avatar;
class CVLMClient_GUI_AvatarAddAttrs;
class CVLMClient_GUI_AvatarSouls;
class CVLMClient_GUI_Bag;
class CVLMClient_GUI_BaoShiHeCheng;
class CVLMClient_GUI_Base;
class CVLMClient_GUI_BillBoard;
class CVLMClient_GUI_Booth;
class CVLMClient_GUI_Buffer;
class CVLMClient_GUI_BuyFengLing;
class CVLMClient_GUI_BuyRMB;
class CVLMClient_GUI_Chain;
class CVLMClient_GUI_Challenge;
class CVLMClient_GUI_ChallengeAward;
class CVLMClient_GUI_ChangeFengLing;
class CVLMClient_GUI_Chat;
class CVLMClient_GUI_ChatHistroy;
class CVLMClient_GUI_ChengJiu;
class CVLMClient_GUI_ChuangGuan;
class CVLMClient_GUI_CopyInfo;
class CVLMClient_GUI_CopyTip;
class CVLMClient_GUI_CoupleHoneymoon;
class CVLMClient_GUI_CoupleInfo;
class CVLMClient_GUI_CouplePropose;
class CVLMClient_GUI_CoupleRequest;
class CVLMClient_GUI_CoupleWeddingC;
class CVLMClient_GUI_CoupleWeddingR;
class CVLMClient_GUI_CuoHe;
class CVLMClient_GUI_DanYao;
class CVLMClient_GUI_DaySign;
class CVLMClient_GUI_DeadMsgBox;
class CVLMClient_GUI_Divorce;
class CVLMClient_GUI_DrawCard;
class CVLMClient_GUI_EquipBack;
class CVLMClient_GUI_EquipBag;
class CVLMClient_GUI_EquipDurable;
class CVLMClient_GUI_EquipGaiZao;
class CVLMClient_GUI_EquipChange;
class CVLMClient_GUI_EquipHun;
class CVLMClient_GUI_EquipJianDing;
class CVLMClient_GUI_EquipQiangHuaMove;
class CVLMClient_GUI_EquipTL3TOTL4;
class CVLMClient_GUI_EquipTip;
class CVLMClient_GUI_Exit;
class CVLMClient_GUI_FaceBox;
class CVLMClient_GUI_FengLing;
class CVLMClient_GUI_FengLingAttr;
class CVLMClient_GUI_FindTeam;
class CVLMClient_GUI_FiveDayAward;
class CVLMClient_GUI_Flower;
class CVLMClient_GUI_Friend;
class CVLMClient_GUI_FriendChat;
class CVLMClient_GUI_FriendHistroy;
class CVLMClient_GUI_FriendSetting;
class CVLMClient_GUI_GMWatchItem;
class CVLMClient_GUI_GMWnd;
class CVLMClient_GUI_GaiZaoDlg;
class CVLMClient_GUI_GetAwards;
class CVLMClient_GUI_GetZhenQi;
class CVLMClient_GUI_Gift;
class CVLMClient_GUI_GuaJiMap;
class CVLMClient_GUI_Guild;
class CVLMClient_GUI_GuildChallenge;
class CVLMClient_GUI_GuildDissolution;
class CVLMClient_GUI_GuildHouse;
class CVLMClient_GUI_GuildQuery;
class CVLMClient_GUI_GuildWarShow;
class CVLMClient_GUI_HeCheng;
class CVLMClient_GUI_Head;
class CVLMClient_GUI_Help;
class CVLMClient_GUI_Horn;
class CVLMClient_GUI_HuoDongTip;
class CVLMClient_GUI_HuoDongTipTime;
class CVLMClient_GUI_ItemGetBack;
class CVLMClient_GUI_ItemLink;
class CVLMClient_GUI_JingMai;
class CVLMClient_GUI_JueZhanTianJingCheng;
class CVLMClient_GUI_KungHeiFatChoi;
class CVLMClient_GUI_LeiTaiResult;
class CVLMClient_GUI_LieMing;
class CVLMClient_GUI_Lottery;
class CVLMClient_GUI_MSYBS;
class CVLMClient_GUI_Mail;
class CVLMClient_GUI_MailMenu;
class CVLMClient_GUI_Menu;
class CVLMClient_GUI_MingGeBag;
class CVLMClient_GUI_MingGeChange;
class CVLMClient_GUI_MiniMap;
class CVLMClient_GUI_MoneyTree;
class CVLMClient_GUI_MyFlowers;
class CVLMClient_GUI_NewTitle;
class CVLMClient_GUI_NpcDlg;
class CVLMClient_GUI_NpcSearch;
class CVLMClient_GUI_PK2V2;
class CVLMClient_GUI_PayAward;
class CVLMClient_GUI_PayGift;
class CVLMClient_GUI_PoPoDlg;
class CVLMClient_GUI_PortalMap;
class CVLMClient_GUI_Progress;
class CVLMClient_GUI_RMB2YXB;
class CVLMClient_GUI_RMBShop;
class CVLMClient_GUI_Radar;
class CVLMClient_GUI_ReceiveGift;
class CVLMClient_GUI_RemoveAssets;
class CVLMClient_GUI_Report;
class CVLMClient_GUI_Rolling;
class CVLMClient_GUI_RookieAward;
class CVLMClient_GUI_RookieJoin;
class CVLMClient_GUI_SceneEffect;
class CVLMClient_GUI_SearchFriend;
class CVLMClient_GUI_SellRMB;
class CVLMClient_GUI_SettingWnd;
class CVLMClient_GUI_Shop;
class CVLMClient_GUI_ShopShenmi;
class CVLMClient_GUI_ShowText;
class CVLMClient_GUI_Six;
class CVLMClient_GUI_Storage;
class CVLMClient_GUI_Target;
class CVLMClient_GUI_Task;
class CVLMClient_GUI_TaskNeedItem;
class CVLMClient_GUI_TaskPanes;
class CVLMClient_GUI_Team;
class CVLMClient_GUI_TeamApply;
class CVLMClient_GUI_TeamMate;
class CVLMClient_GUI_TeamRaid;
class CVLMClient_GUI_Tip;
class CVLMClient_GUI_ToolTip;
class CVLMClient_GUI_Trade;
class CVLMClient_GUI_VIPShop;
class CVLMClient_GUI_Vendor;
class CVLMClient_GUI_WatchEquipAll;
class CVLMClient_GUI_WatchOther;
class CVLMClient_GUI_WatchSoul;
class CVLMClient_GUI_WorldCup;
class CVLMClient_GUI_XiBian;
class CVLMClient_GUI_YCBM;
class CVLMClient_GUI_YYSG;
class CVLMClient_GUI_YaBao;
class CVLMClient_GUI_YunBiaoLing;
class CVLMClient_GUI_ZhenQiAward;
class CVLMClient_GUI_ZuoQiQiangHua;

class CVLMClient_GUI_Chain : public CRXGUI_Chain {
public:
  // The source file line of the rolling notice the chain makes itself.
  static constexpr int msc_nRollingLine = 1728;
  // The width of the marquee strips.
  static constexpr int msc_nStripWidth = 560;
  static constexpr size_t msc_nPicks = 22;
  // The chain whose CreateDialogs runs: the scripts' setters reach its dialogs.
  static CVLMClient_GUI_Chain* ms_pBuilding;
  // A setter's number as its note writes it: the text of "%g".
  static std::string NoteNumber(double v);

  CVLMClient_GUI_Chain();
  ~CVLMClient_GUI_Chain();

  // Registers the classes and functions of the 142 scripts in their order, each script's
  // before it is loaded; 1, or 0 at the first script that fails to load (its box is the
  // host's; the classes of the later scripts stay unregistered).
  int RegisterDialogs(CRXGUI_Scrpit* pScrpit);
  // The registrations of RegisterDialogs alone, all in their order, without loading the
  // scripts (what the registration costs beside reading and running them).
  static void RegisterClasses(lua_State* L);
  // Creates the dialogs in their order; 1, or 0 at the first main function that returns no
  // dialog of the member's class (the dialogs made before stay pushed). A server without a
  // server-data row gets no festival dates; the rest is built all the same.
  int CreateDialogs(CRXGUI_Scrpit* pScrpit);
  // Where CreateDialogs takes what the scripts give: Main makes the dialog of a main
  // function (null for none; pfnNew makes an empty dialog of the class the chain keeps it
  // as), Help runs a help function for its effect, Text and Number read a global the chain
  // reads. The host's scripts are the game's source; a build in code (a benchmark's
  // baseline) is another, with the chain's own steps and set-ups unchanged.
  class CSource {
  public:
    virtual ~CSource() = default;
    virtual CRXGUI_Dialog* Main(const char* pszMain, CRXGUI_Dialog* (*pfnNew)()) = 0;
    virtual void Help(const char* pszName) = 0;
    virtual std::wstring Text(const char* pszGlobal) = 0;
    virtual double Number(const char* pszGlobal) = 0;
  };
  int CreateDialogs(CSource& source);
  // Hides every shown dialog of the middle layer but the death box, the five-day award and
  // the quiz, emptying their edit boxes; ends the drag and pick, hides the item tips, forces
  // the normal cursor and removes the drag icon.
  void HideAll();
  // Frees every dialog of the chain, then Reset; every dialog pointer becomes null.
  void Release();
  // Enabled again, no drag or pick (split owner kept), every dialog pointer null.
  void Reset();
  // Draws the chain while m_bEnabled is set.
  void Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnMouseMove(DWORD dwKeys, long lPos) override { return CRXGUI_Chain::OnMouseMove(dwKeys, lPos); }

  // ---- drag and pick ----
  // The picked slot of a numbered pick source (12 to 21; 255 none). A source past the
  // array is ignored (Get gives 255).
  void SetPickedSlot(BYTE bySource, BYTE bySlot);
  BYTE GetPickedSlot(BYTE bySource) const;
  int IsPicked(BYTE bySource) const { return GetPickedSlot(bySource) != 255 ? 1 : 0; }
  // 1 with a dragged item or a picked numbered source (the named pick fields do not count).
  int IsDragging() const;
  // The slot icon and button the dragged item comes from (character window 1, bag 2,
  // storage 3); null without a drag item, for another container or a missing control.
  CRXGUI_Control* GetDragSourceIcon();
  CRXGUI_Control* GetDragSourceButton();
  // Ends every drag and pick: the source icons back to their normal frame, the picked
  // shortcut's caption, icon and timer shown again, every pick field none (the fate-star
  // slot redrawn), the drag icon removed.
  void CancelDrag();
  // The input overrides in the world: a press, release or right press outside the window
  // that accepts a placement ends the pick (the source restored) or, for a picked shortcut
  // or trade slot, removes the entry; otherwise the press goes to the chain's dialogs.
  int OnLButtonDown(DWORD wParam, long lParam) override;
  int OnLButtonUp(DWORD wParam, long lParam) override;
  int OnRButtonDown(DWORD wParam, long lParam) override;

  int m_bEnabled = 1;
  CVLMClient_GUI_EquipBag* m_pEquipBag = nullptr;
  CVLMClient_GUI_WatchEquipAll* m_pWatchEquipAll = nullptr;
  CVLMClient_GUI_WatchOther* m_pWatchOther = nullptr;
  CVLMClient_GUI_WatchOther* m_pWatchOther2 = nullptr;
  CVLMClient_GUI_WatchOther* m_pWatchOther3 = nullptr;
  CVLMClient_GUI_Bag* m_pBag = nullptr;
  CVLMClient_GUI_Base* m_pBase = nullptr;
  CVLMClient_GUI_Trade* m_pTrade = nullptr;
  CVLMClient_GUI_Head* m_pHead = nullptr;
  CVLMClient_GUI_Target* m_pTarget = nullptr;
  CVLMClient_GUI_Tip* m_pTip = nullptr;
  CVLMClient_GUI_Progress* m_pProgress = nullptr;
  CVLMClient_GUI_Chat* m_pChat = nullptr;
  CVLMClient_GUI_Booth* m_pBooth = nullptr;
  CVLMClient_GUI_Vendor* m_pVendor = nullptr;
  CVLMClient_GUI_SkillHelper m_SkillHelper;
  CVLMClient_GUI_Menu* m_pMenu = nullptr;
  CVLMClient_GUI_TeamMate* m_pTeamMate = nullptr;
  CVLMClient_GUI_NpcDlg* m_pNpcDlg = nullptr;
  CVLMClient_GUI_NpcDlg* m_pNpcDlg2 = nullptr;
  CVLMClient_GUI_Task* m_pTask = nullptr;
  CVLMClient_GUI_Radar* m_pRadar = nullptr;
  CVLMClient_GUI_MiniMap* m_pMiniMap = nullptr;
  CVLMClient_GUI_PortalMap* m_pPortalMap = nullptr;
  // The world transport map: a portal map of dialog id 1920 that the script makes through the
  // dialog factory; the mini map's world view opens it.
  CVLMClient_GUI_PortalMap* m_pWorldMap = nullptr;
  CVLMClient_GUI_Storage* m_pStorage = nullptr;
  CVLMClient_GUI_Shop* m_pShop = nullptr;
  CVLMClient_GUI_ShopShenmi* m_pShopShenmi = nullptr;
  CVLMClient_GUI_ToolTip* m_pToolTip = nullptr;
  CVLMClient_GUI_EquipTip* m_pEquipTip = nullptr;
  CVLMClient_GUI_EquipTip* m_pEquipTip2 = nullptr;
  CVLMClient_GUI_EquipTip* m_pEquipTip3 = nullptr;
  CVLMClient_GUI_NpcSearch* m_pNpcSearch = nullptr;
  CVLMClient_GUI_Team* m_pTeam = nullptr;
  CVLMClient_GUI_TeamApply* m_pTeamApply = nullptr;
  CVLMClient_GUI_FindTeam* m_pFindTeam = nullptr;
  CVLMClient_GUI_TeamRaid* m_pTeamRaid = nullptr;
  CVLMClient_GUI_Rolling* m_pRolling = nullptr;
  CVLMClient_GUI_MsgBoxInfo* m_pMsgBox = nullptr;
  CVLMClient_GUI_Buffer* m_pBuffer = nullptr;
  CVLMClient_GUI_ItemLink* m_pItemLink = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pRevolvingTip = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pRevolvingTip2 = nullptr;
  CVLMClient_GUI_RevolvingTip* m_pRevolvingTip3 = nullptr;
  CVLMClient_GUI_TaskPanes* m_pTaskPanes = nullptr;
  CVLMClient_GUI_CopyInfo* m_pCopyInfo = nullptr;
  CVLMClient_GUI_BaoShiHeCheng* m_pBaoShiHeCheng = nullptr;
  CVLMClient_GUI_EquipGaiZao* m_pEquipGaiZao = nullptr;
  CVLMClient_GUI_EquipChange* m_pEquipChange = nullptr;
  CVLMClient_GUI_EquipHun* m_pEquipHun = nullptr;
  CVLMClient_GUI_SceneEffect* m_pSceneEffect = nullptr;
  CVLMClient_GUI_Friend* m_pFriend = nullptr;
  CVLMClient_GUI_SearchFriend* m_pSearchFriend = nullptr;
  CVLMClient_GUI_FriendChat* m_pFriendChat = nullptr;
  CVLMClient_GUI_FriendHistroy* m_pFriendHistroy = nullptr;
  CVLMClient_GUI_LeiTaiResult* m_pLeiTaiResult = nullptr;
  CVLMClient_GUI_EquipDurable* m_pEquipDurable = nullptr;
  CVLMClient_GUI_YaBao* m_pYaBao = nullptr;
  CVLMClient_GUI_Horn* m_pHorn = nullptr;
  CVLMClient_GUI_HuoDongTip* m_pHuoDongTip = nullptr;
  CVLMClient_GUI_HuoDongTipTime* m_pHuoDongTipTime = nullptr;
  CVLMClient_GUI_Guild* m_pGuild = nullptr;
  CVLMClient_GUI_GuildQuery* m_pGuildQuery = nullptr;
  CVLMClient_GUI_GuildChallenge* m_pGuildChallenge = nullptr;
  CVLMClient_GUI_Help* m_pHelp = nullptr;
  CVLMClient_GUI_GMWnd* m_pGMWnd = nullptr;
  CVLMClient_GUI_SettingWnd* m_pSettingWnd = nullptr;
  CVLMClient_GUI_FaceBox* m_pFaceBox = nullptr;
  CVLMClient_GUI_BillBoard* m_pBillBoard = nullptr;
  CVLMClient_GUI_Avatar* m_pAvatar = nullptr;
  CVLMClient_GUI_MailMenu* m_pMailMenu = nullptr;
  CVLMClient_GUI_Mail* m_pMail = nullptr;
  CVLMClient_GUI_TaskNeedItem* m_pTaskNeedItem = nullptr;
  CVLMClient_GUI_YYSG* m_pYYSG = nullptr;
  CVLMClient_GUI_CuoHe* m_pCuoHe = nullptr;
  CVLMClient_GUI_Exit* m_pExit = nullptr;
  CVLMClient_GUI_CopyTip* m_pCopyTip = nullptr;
  CVLMClient_GUI_Challenge* m_pChallenge = nullptr;
  CVLMClient_GUI_ShowText* m_pShowText = nullptr;
  CVLMClient_GUI_PoPoDlg* m_pPoPoDlg = nullptr;
  CVLMClient_GUI_PoPoDlg* m_pPoPoDlg2 = nullptr;
  CVLMClient_GUI_PoPoDlg* m_pPoPoDlg3 = nullptr;
  CVLMClient_GUI_NewTitle* m_pNewTitle = nullptr;
  CVLMClient_GUI_DanYao* m_pDanYao = nullptr;
  CVLMClient_GUI_DanYao* m_pDanYao2 = nullptr;
  CVLMClient_GUI_DrawCard* m_pDrawCard = nullptr;
  CVLMClient_GUI_HeCheng* m_pHeCheng = nullptr;
  CVLMClient_GUI_ChengJiu* m_pChengJiu = nullptr;
  CVLMClient_GUI_GetAwards* m_pGetAwards = nullptr;
  CVLMClient_GUI_GuildWarShow* m_pGuildWarShow = nullptr;
  CVLMClient_GUI_EquipJianDing* m_pEquipJianDing = nullptr;
  CVLMClient_GUI_GaiZaoDlg* m_pGaiZaoDlg = nullptr;
  CVLMClient_GUI_EquipBack* m_pEquipBack = nullptr;
  CVLMClient_GUI_ZuoQiQiangHua* m_pZuoQiQiangHua = nullptr;
  CVLMClient_GUI_FriendSetting* m_pFriendSetting = nullptr;
  CVLMClient_GUI_AutoFight* m_pAutoFight = nullptr;
  CVLMClient_GUI_RookieJoin* m_pRookieJoin = nullptr;
  CVLMClient_GUI_MoneyTree* m_pMoneyTree = nullptr;
  CVLMClient_GUI_RMBShop* m_pRMBShop = nullptr;
  CVLMClient_GUI_AntiAddiction* m_pAntiAddiction = nullptr;
  CVLMClient_GUI_4In1* m_p4In1 = nullptr;
  CVLMClient_GUI_YunBiaoLing* m_pYunBiaoLing = nullptr;
  CVLMClient_GUI_RMB2YXB* m_pRMB2YXB = nullptr;
  CVLMClient_GUI_ChatHistroy* m_pChatHistroy = nullptr;
  CVLMClient_GUI_ChallengeAward* m_pChallengeAward = nullptr;
  CVLMClient_GUI_LieMing* m_pLieMing = nullptr;
  CVLMClient_GUI_MingGeBag* m_pMingGeBag = nullptr;
  CVLMClient_GUI_Gift* m_pGift = nullptr;
  CVLMClient_GUI_ReceiveGift* m_pReceiveGift = nullptr;
  CVLMClient_GUI_RemoveAssets* m_pRemoveAssets = nullptr;
  CVLMClient_GUI_BuyRMB* m_pBuyRMB = nullptr;
  CVLMClient_GUI_SellRMB* m_pSellRMB = nullptr;
  CVLMClient_GUI_Flower* m_pFlower = nullptr;
  CVLMClient_GUI_MyFlowers* m_pMyFlowers = nullptr;
  CVLMClient_GUI_GetZhenQi* m_pGetZhenQi = nullptr;
  CVLMClient_GUI_KungHeiFatChoi* m_pKungHeiFatChoi = nullptr;
  CVLMClient_GUI_8In1* m_p8In1 = nullptr;
  CVLMClient_GUI_GuaJiMap* m_pGuaJiMap = nullptr;
  CVLMClient_GUI_VIPShop* m_pVIPShop = nullptr;
  CVLMClient_GUI_PayAward* m_pPayAward = nullptr;
  CVLMClient_GUI_ZhenQiAward* m_pZhenQiAward = nullptr;
  CVLMClient_GUI_ChuangGuan* m_pChuangGuan = nullptr;
  CVLMClient_GUI_DaySign* m_pDaySign = nullptr;
  CVLMClient_GUI_EquipQiangHuaMove* m_pEquipQiangHuaMove = nullptr;
  CVLMClient_GUI_EquipTL3TOTL4* m_pEquipTL3TOTL4 = nullptr;
  CVLMClient_GUI_GMWatchItem* m_pGMWatchItem = nullptr;
  CVLMClient_GUI_MingGeChange* m_pMingGeChange = nullptr;
  CVLMClient_GUI_ItemGetBack* m_pItemGetBack = nullptr;
  CVLMClient_GUI_JingMai* m_pJingMai = nullptr;
  CVLMClient_GUI_XiBian* m_pXiBian = nullptr;
  CVLMClient_GUI_PayGift* m_pPayGift = nullptr;
  CVLMClient_GUI_PayGift* m_pPayGift2 = nullptr;
  CVLMClient_GUI_PK2V2* m_pPK2V2 = nullptr;
  CVLMClient_GUI_AvatarSouls* m_pAvatarSouls = nullptr;
  CVLMClient_GUI_ActivationSoul* m_pActivationSoul = nullptr;
  CVLMClient_GUI_AvatarAddAttrs* m_pAvatarAddAttrs = nullptr;
  CVLMClient_GUI_WatchSoul* m_pWatchSoul = nullptr;
  CVLMClient_GUI_DeadMsgBox* m_pDeadMsgBox = nullptr;
  CVLMClient_GUI_GuildHouse* m_pGuildHouse = nullptr;
  CVLMClient_GUI_CouplePropose* m_pCouplePropose = nullptr;
  CVLMClient_GUI_CoupleRequest* m_pCoupleRequest = nullptr;
  CVLMClient_GUI_CoupleWeddingC* m_pCoupleWeddingC = nullptr;
  CVLMClient_GUI_CoupleWeddingR* m_pCoupleWeddingR = nullptr;
  CVLMClient_GUI_CoupleInfo* m_pCoupleInfo = nullptr;
  CVLMClient_GUI_CoupleHoneymoon* m_pCoupleHoneymoon = nullptr;
  CVLMClient_GUI_Divorce* m_pDivorce = nullptr;
  CVLMClient_GUI_MSYBS* m_pMSYBS = nullptr;
  CVLMClient_GUI_GuildDissolution* m_pGuildDissolution = nullptr;
  CVLMClient_GUI_Report* m_pReport = nullptr;
  CVLMClient_GUI_Six* m_pSix = nullptr;
  CVLMClient_GUI_FengLing* m_pFengLing = nullptr;
  CVLMClient_GUI_ChangeFengLing* m_pChangeFengLing = nullptr;
  CVLMClient_GUI_BuyFengLing* m_pBuyFengLing = nullptr;
  CVLMClient_GUI_JueZhanTianJingCheng* m_pJueZhanTianJingCheng = nullptr;
  CVLMClient_GUI_FiveDayAward* m_pFiveDayAward = nullptr;
  CVLMClient_GUI_RookieAward* m_pRookieAward = nullptr;
  CVLMClient_GUI_FengLingAttr* m_pFengLingAttr = nullptr;
  CVLMClient_GUI_Answer* m_pAnswer = nullptr;
  CVLMClient_GUI_Lottery* m_pLottery = nullptr;
  CVLMClient_GUI_ActiveCodeWnd* m_pActiveCodeWnd = nullptr;
  CVLMClient_GUI_21Award* m_pLotteryAward = nullptr;
  CVLMClient_GUI_WorldCup* m_pWorldCup = nullptr;
  CVLMClient_GUI_YCBM* m_pYCBM = nullptr;
  CVLMClient_GUI_EquipTipHelper m_TipHelper;
  // The drag and pick state (255, or -1 for the skill column, is none): the dragged item,
  // the picked shortcut slot, own trade slot and skill-window column, the picked slots of
  // the forging windows, the picked slots of the numbered sources 12 to 21, and the window
  // that started a stack split (0 none, 1 bag, 2 storage).
  CVLMClient_Item* m_pDragItem = nullptr;
  BYTE m_nPickShortcut = 255;
  BYTE m_nPickTrade = 255;
  int m_nPickSkill = -1;
  BYTE m_nPickBaoShiHeCheng = 255;
  BYTE m_nPickEquipGaiZao = 255;
  BYTE m_nPickTaskNeedItem = 255;
  BYTE m_nPickEquipJianDing = 255;
  BYTE m_nPickEquipBack = 255;
  BYTE m_nPickEquipChange = 255;
  BYTE m_nPickEquipHun = 255;
  BYTE m_PickedSlot[msc_nPicks];
  BYTE m_nPickZuoQiQiangHua = 255;
  int m_nSplitOwner = 0;

private:
  // Which mouse handler runs the shared steps.
  enum class Button { LDown, LUp };
  int OnLeft(Button button, DWORD wParam, long lParam);
  // The press or release offered to a dialog: 1 when it took it (a missing dialog takes
  // nothing).
  static int Offer(CRXGUI_Dialog* pDialog, Button button, DWORD wParam, long lParam);
  static int OfferRight(CRXGUI_Dialog* pDialog, DWORD wParam, long lParam);
  // The drag icon removed (the system cursor back).
  static void RemoveDragIcon();
  // Removes the picked shortcut from the bar (request 351) or the picked trade slot from
  // the offer (request 58), after clearing the drag.
  void DropShortcut();
  void DropTrade();
  // The restorations of a cancelled pick: the source's controls as its row says, that one
  // field none and the drag icon removed.
  void RestoreSkill();
  // The named forging picks, by field.
  void RestoreNamed(BYTE& byField);
  // The numbered sources 12, 13, 15, 16, 17, 19 and 20 (the others restore through their
  // windows' own operations).
  void RestoreSource(BYTE bySource);
  void ResetPicks();
  void NullDialogs();
  // The festival window's dates and text from the current server's data row.
  void SetUpFestival();
};

// The scene chain: the overhead name boards. Stand-in for the boards: until the boards are
// dialogs of their own, the chain keeps them by id with their layer (0 the hero's own
// board, 1 the others') and draws nothing of them. Nothing walks the boards: they are kept
// in a hashed table by id, so that an actor's board comes and goes without a tree's descent
// and rebalancing or an allocation.
class CVLMClient_GUI_SceneChain : public CRXGUI_Chain {
public:
  static constexpr DWORD msc_dwFirstID = 10000;
  static constexpr DWORD msc_dwIDs = 2048;
  CVLMClient_GUI_SceneChain() { std::fill(std::begin(m_byUsed), std::end(m_byUsed), 0); }
  // Gives the board the lowest free id (10000 + n) and puts it on the layer; a board already
  // in the chain only changes its layer. With every id in use the board is refused (logged)
  // and stays outside the chain; false then.
  bool Push(CVLMClient_GUI_Board* pBoard, int nLayer);
  using CRXGUI_Chain::Push;  // other dialogs keep their own ids
  // Takes the board of the id out and frees its id; nothing for an id the chain does not hold.
  void Pop(DWORD dwID);
  void PushBoard(CVLMClient_GUI_Board* pBoard, int nLayer) { Push(pBoard, nLayer); }
  void RemoveBoard(DWORD dwID) { Pop(dwID); }
  // The boards belong to their owners: the chain lets go of them all without deleting any.
  void Release();
  CVLMClient_IdIndex<CVLMClient_GUI_Board*> m_Boards;
  BYTE m_byUsed[msc_dwIDs];
};
